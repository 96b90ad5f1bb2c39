/*
 * Drives TIntarsoCommunication against fake lane controllers on loopback and checks the frames it
 * writes, the events it raises and the files it logs to. The fixture's Link() builds a fresh
 * manager with a fixed clock and a pacer hook, and records every callback in vectors that the
 * tests poll with WaitUntil. Lanes are added through AddLane, which activates them unless told not
 * to, so commands can be queued first and drained later. Each pacer call is recorded per lane, so
 * the recorded pauses count a lane's passes; when FPaceTo is 0 or more, every pause is shortened
 * to that value. SetUp and TearDown insist that no lane thread outlives a test: the manager is
 * destroyed before the wait for RunningCount to reach zero.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "app/logger.h"
#include "fake_installation.h"
#include "fake_lane_controller.h"
#include "framework/exceptions.h"
#include "links/haering_lane_communication.h"
#include "links/intarso_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_journal.h"
#include "support/qt_printers.h"

namespace intarso_communication_test
{

namespace
{
// A code-255 shot text that the tests read back as shot number 5, value 10.4, X -2.5, Y -1.25,
// time 37 and a match shot; the burst and journal tests build frames of the same layout with
// another shot number in that place.
const QByteArray KShot = "20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0;0";
// A total text whose decimal comma is read as 98.7, as the received-frames test expects.
const QByteArray KTotal = "22;0;0;0;0;0;98,7;0;0;0;0;0";

// One OnShot call as recorded, with the fields in the handler's argument order.
struct TShotRecord
{
  int Lane;
  int ShotNumber;
  double Value;
  double X;
  double Y;
  int Time;
  bool IsMatch;
};

// One OnMessage or OnSend call: lane, text and the frame's code.
struct TMessageRecord
{
  int Lane;
  QString Text;
  int Code;
};

class IntarsoCommunication : public ::testing::Test
{
protected:
  // A lane thread left by an earlier test would upset every count here, so the test stops at once.
  void SetUp() override { ASSERT_EQ(TIntarsoLaneCommunication::RunningCount(), 0); }

  // The manager is reset first because its lane threads end with it; only then can RunningCount
  // reach zero.
  void TearDown() override
  {
    FLink.reset();
    EXPECT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  }

  // A path in the per-fixture temporary folder, which is removed with the fixture.
  QString File(const QString &name) const { return FDir.filePath(name); }

  // A manager with its events recorded and its pauses seen (and, when
  // FPaceTo is set, shortened) by the test.
  TIntarsoCommunication &Link()
  {
    // The manager logs to vinterComm.log in that folder and takes its time from a clock that
    // always returns one fixed moment, so logged times do not vary between runs.
    FLink = std::make_unique<TIntarsoCommunication>(
        File(QStringLiteral("vinterComm.log")), [] { return QDateTime(QDate(2024, 2, 1), QTime(9, 5, 30)); });
    // Runs on lane threads, hence the lock; the returned value is the pause the lane really takes.
    // Example: with FPaceTo at 1, a requested 1550 ms is recorded as 1550 and shortened to 1 ms.
    FLink->SetPacer(
        [this](int lane, int milliseconds)
        {
          std::lock_guard lock(FLock);
          FPauses.emplace_back(lane, milliseconds);
          return FPaceTo < 0 ? milliseconds : FPaceTo.load();
        });
    FLink->OnMessage = [this](TIntarsoCommunication *, int lane, const QString &text, int code)
    {
      // Stays true only while every message arrives on the application's thread; one call from a
      // lane thread makes it false for the rest of the test.
      FOnMainThread = FOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      FMessages.push_back({lane, text, code});
    };
    FLink->OnShot = [this](TIntarsoCommunication *, int lane, int shotNumber, double value, double x,
                           double y, int time, bool isMatch)
    {
      FOnMainThread = FOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      ++FShotCalls;
      // While FFailShots is above zero each call throws and counts down, so a value of 4 fails
      // four deliveries and lets the fifth store the shot.
      if (FFailShots > 0)
      {
        --FFailShots;
        throw Exception(QStringLiteral("Opslaan mislukt"));
      }
      FShots.push_back({lane, shotNumber, value, x, y, time, isMatch});
      // Runs after the shot is recorded, so a test can queue commands or destroy the manager from
      // inside a handler.
      if (FOnShot)
        FOnShot();
    };
    FLink->OnTotal = [this](TIntarsoCommunication *, int lane, double total)
    { FTotals.emplace_back(lane, total); };
    FLink->OnLog = [this](TIntarsoCommunication *, const QString &text) { FLogEvents << text; };
    // FSentInPass stays parallel to FSent: for each sent command it keeps how many passes the lane
    // had made at that moment.
    FLink->OnSend = [this](TIntarsoCommunication *, int lane, const QString &text, int code)
    {
      FSentOnMainThread =
          FSentOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      FSent.push_back({lane, text, code});
      FSentInPass.push_back(Passes(lane));
    };
    FLink->OnConnected = [this](TIntarsoLaneCommunication *, int lane) { FConnects.push_back(lane); };
    FLink->OnDisconnected = [this](TIntarsoLaneCommunication *, int lane) { FDisconnects.push_back(lane); };
    return *FLink;
  }

  // A lane on the controller, active.
  TIntarsoLaneCommunication *AddLane(int number, quint16 port, int department = 0, bool activate = true)
  {
    TIntarsoLaneSettings settings;
    settings.Number = number;
    settings.DepartmentNumber = department;
    settings.IPAddress = QStringLiteral("127.0.0.1");
    settings.Port = port;
    TIntarsoLaneCommunication *lane = FLink->AddOrUpdateLane(settings);
    // With activate false the lane stays inactive and commands sent to it wait in its queue until
    // Activate.
    if (activate)
      FLink->Activate(number);
    return lane;
  }

  // Counts the recorded pauses of one lane; each pause marks one pass, so the result is the lane's
  // pass number.
  int Passes(int lane)
  {
    std::lock_guard lock(FLock);
    return static_cast<int>(std::count_if(FPauses.begin(), FPauses.end(),
                                          [lane](const auto &pause) { return pause.first == lane; }));
  }

  // The requested pauses of one lane in call order, before any shortening by FPaceTo.
  std::vector<int> PausesOf(int lane)
  {
    std::lock_guard lock(FLock);
    std::vector<int> pauses;
    for (const auto &[number, pause] : FPauses)
      if (number == lane)
        pauses.push_back(pause);
    return pauses;
  }

  // Splits the manager's log on CRLF and drops empty strings, such as the one after the final
  // CRLF; a file that cannot be opened gives an empty list.
  QStringList LogLines() const
  {
    QFile file(File(QStringLiteral("vinterComm.log")));
    if (!file.open(QIODevice::ReadOnly))
      return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TIntarsoCommunication> FLink;

  // Guards FPauses, which the pacer fills from lane threads while the test thread reads it.
  std::mutex FLock;
  std::vector<std::pair<int, int>> FPauses;
  // Below zero, pauses are taken as asked; otherwise every pause lasts this many milliseconds.
  // Atomic because lane threads read it.
  std::atomic<int> FPaceTo{-1};

  std::vector<TMessageRecord> FMessages;
  std::vector<TShotRecord> FShots;
  // Optional hook run after each recorded shot.
  std::function<void()> FOnShot;
  // Counts every OnShot call, the failed ones included.
  int FShotCalls = 0;
  int FFailShots = 0;
  std::vector<std::pair<int, double>> FTotals;
  std::vector<TMessageRecord> FSent;
  std::vector<int> FSentInPass;
  std::vector<int> FConnects;
  std::vector<int> FDisconnects;
  QStringList FLogEvents;
  bool FOnMainThread = true;
  bool FSentOnMainThread = true;
};
} // namespace

// One command on an active lane: the controller must receive exactly 15 bytes, OnSend reports code
// 255 on the main thread, and the lane connected once.
TEST_F(IntarsoCommunication, SendMatchPutsTheFrameOnTheWire)
{
  TFakeLaneController controller;
  Link();
  AddLane(3, controller.Port());
  FLink->SendMatch(3);
  ASSERT_TRUE(WaitUntil([&] { return controller.Received().size() >= 15; }));
  EXPECT_EQ(controller.Received(), QByteArray("\x55\x55\xFF\x08\x00\x00\x00"
                                              "70 Match",
                                              15));
  ASSERT_TRUE(WaitUntil([&] { return FSent.size() == 1; }));
  EXPECT_EQ(FSent[0].Lane, 3);
  EXPECT_EQ(FSent[0].Text, QStringLiteral("70 Match"));
  EXPECT_EQ(FSent[0].Code, 255);
  EXPECT_TRUE(FSentOnMainThread);
  EXPECT_EQ(FConnects, std::vector<int>({3}));
}

TEST_F(IntarsoCommunication, EveryCommandTextByteForByte)
{
  THaeringLinkItem item;
  // The name's semicolon and double quotes do not reach the wire: the expected setup text has a
  // comma in place of the semicolon and no quotes.
  item.Name = QStringLiteral("Jan; \"de\" Vries");
  item.SetParticipantID(17);
  item.DisciplineCode = QStringLiteral("LG");
  item.DisciplineName = QStringLiteral("Luchtgeweer");
  item.Shots = 40;
  // Each case pairs a command with the code and text the controller should read; code -1 marks a
  // command that must produce no frame at all.
  const std::vector<std::pair<std::function<void(TIntarsoCommunication &)>, QPair<int, QByteArray>>> cases = {
      {[](TIntarsoCommunication &link) { link.SendStart(2); }, {255, "13 Starten"}},
      {[](TIntarsoCommunication &link) { link.SendHalt(2); }, {255, "52 Anhalten"}},
      {[](TIntarsoCommunication &link) { link.SendEnd(2); }, {255, "53 Beenden"}},
      {[](TIntarsoCommunication &link) { link.SendUnlock(2); }, {255, "66 Entsperren"}},
      {[](TIntarsoCommunication &link) { link.SendMatch(2); }, {255, "70 Match"}},
      {[](TIntarsoCommunication &link) { link.SendSighters(2); }, {255, "71 Probe"}},
      {[](TIntarsoCommunication &link) { link.SendBlockOff(2); }, {255, "74 Block aus"}},
      {[](TIntarsoCommunication &link) { link.SendFinalMode(2); }, {255, "22   "}},
      {[](TIntarsoCommunication &link) { link.SendQualificationMode(2); }, {255, "23   "}},
      {[](TIntarsoCommunication &link) { link.SendPosition(2, 7); }, {255, "257"}},
      {[](TIntarsoCommunication &link) { link.SendPosition(2, -1); }, {255, "25 "}},
      {[&item](TIntarsoCommunication &link) { link.SendSetup(2, item); },
       {255, "67 1 ; 2 ; 17 ; Jan, de Vries ; 10 ; LG ; Luchtgeweer ; 1 ; 0 ; 40 ; 120 ; 10 ; 0 ; 15 "}},
      {[](TIntarsoCommunication &link) { link.SendText(2, 33, QStringLiteral("2 09:05:30")); },
       {33, "2 09:05:30"}},
      {[](TIntarsoCommunication &link) { link.SendText(2, 0, QString()); }, {0, ""}},
      // Lanes without a thread take nothing.
      {[](TIntarsoCommunication &link) { link.SendMatch(9); }, {-1, ""}},
  };
  // The setup text is the other link's setup text with one more field appended.
  EXPECT_EQ(TIntarsoLaneCommunication::SetupMessage(2, item),
            THaeringLaneCommunication::SetupMessage(2, item) + QStringLiteral("; 15 "));

  TFakeLaneController controller;
  Link();
  // Inactive, so every command is queued first and the order on the wire is the queue order.
  AddLane(2, controller.Port(), 0, false);
  QList<QPair<int, QByteArray>> expected;
  for (const auto &[command, frame] : cases)
  {
    command(*FLink);
    // Lane 9 was never added, so its command is dropped rather than queued and adds nothing to
    // expected.
    if (frame.first >= 0)
      expected << frame;
  }
  // Queued while inactive, in order.
  EXPECT_EQ(FLink->Lanes(2)->SendQueueCount(), expected.size());
  FLink->Activate(2);
  // Activation connects and drains the queue; the wait uses >= so any extra frame shows up in the
  // comparison below.
  ASSERT_TRUE(WaitUntil([&] { return controller.Frames().size() >= expected.size(); }));
  EXPECT_EQ(controller.Frames(), expected);
}

// A pass sends at most five queued commands. FSentInPass holds the pass count at each send, so the
// first five share one value and the sixth has one more; its text is position 5, that is "25"
// followed by the number.
TEST_F(IntarsoCommunication, SixCommandsGoOutAsFiveInOnePassAndOneInTheNext)
{
  TFakeLaneController controller;
  Link();
  AddLane(1, controller.Port(), 0, false);
  for (int i = 0; i < 6; ++i)
    FLink->SendPosition(1, i);
  FLink->Activate(1);
  ASSERT_TRUE(WaitUntil([&] { return FSent.size() == 6; }));
  const int first = FSentInPass[0];
  EXPECT_EQ(FSentInPass, std::vector<int>({first, first, first, first, first, first + 1}));
  EXPECT_EQ(FSent[5].Text, QStringLiteral("255"));
}

TEST_F(IntarsoCommunication, ReceivedFramesBecomeShotsTotalsAndMessages)
{
  TFakeLaneController controller;
  Link();
  AddLane(4, controller.Port());
  // Data is written only once the lane is connected, so none of it can be lost before a socket
  // exists.
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  // Leading bytes without a mark are skipped silently, as the empty FLogEvents at the end
  // confirms.
  QByteArray data = "\x01\x02garbage";
  data += TFakeLaneController::Frame(255, KShot);
  // A lone mark and the byte after it are lost; the frame after them is not.
  data += "\x55\x01" + TFakeLaneController::Frame(255, KTotal);
  // An empty text still produces a message carrying its code.
  data += TFakeLaneController::Frame(17, "");
  // Only code 255 is read as a shot.
  data += TFakeLaneController::Frame(33, KShot);
  // Code 255 with unknown content becomes a message but neither a shot nor a total.
  data += TFakeLaneController::Frame(255, "99;unknown");
  controller.Send(data);
  // Five frames reach OnMessage; the garbage and the two lost bytes make none.
  ASSERT_TRUE(WaitUntil([&] { return FMessages.size() == 5; }));

  ASSERT_EQ(FShots.size(), 1u);
  const TShotRecord &shot = FShots[0];
  EXPECT_EQ(shot.Lane, 4);
  EXPECT_EQ(shot.ShotNumber, 5);
  EXPECT_DOUBLE_EQ(shot.Value, 10.4);
  // The test expects the X field -250 as -2.5 and the Y field 125 as -1.25.
  EXPECT_DOUBLE_EQ(shot.X, -2.5);
  EXPECT_DOUBLE_EQ(shot.Y, -1.25);
  EXPECT_EQ(shot.Time, 37);
  EXPECT_TRUE(shot.IsMatch);
  EXPECT_EQ(FTotals, (std::vector<std::pair<int, double>>{{4, 98.7}}));
  EXPECT_EQ(FMessages[0].Text, QString::fromLatin1(KShot));
  EXPECT_EQ(FMessages[1].Text, QString::fromLatin1(KTotal));
  EXPECT_EQ(FMessages[2].Text, QString());
  EXPECT_EQ(FMessages[2].Code, 17);
  EXPECT_EQ(FMessages[3].Code, 33);
  EXPECT_EQ(FMessages[4].Text, QStringLiteral("99;unknown"));
  EXPECT_TRUE(FOnMainThread);
  EXPECT_TRUE(FLogEvents.isEmpty());
}

// Each case gets its own manager and controller. Broken cases expect one logged framing error, one
// disconnect and a second connection; the others keep one connection and expect Frames shots.
TEST_F(IntarsoCommunication, MalformedInput)
{
  struct TCase
  {
    const char *Name;
    // Writes the input; may close the connection.
    std::function<void(TFakeLaneController &)> Input;
    // True: a framing error, logged, and a new connection.
    bool Broken;
    // Expected shots and messages; zero for a broken connection.
    int Frames;
    // Part of the logged error.
    const char *Error = "";
  };
  const TCase cases[] = {
      {"length above 64 KiB: skipped whole, the frame after it arrives",
       [](TFakeLaneController &controller)
       {
         QByteArray frame = TFakeLaneController::Frame(255, QByteArray(100000, 'x'));
         // The oversized frame is logged and skipped while the connection stays open, so the shot
         // behind it is still read.
         controller.Send(frame + TFakeLaneController::Frame(255, KShot));
       },
       false, 1, "Framing error: a message of 100000 bytes announced, at most 65536 allowed; skipped."},
      {"cut off by the peer closing",
       [](TFakeLaneController &controller)
       {
         // Twenty bytes is less than a whole frame, so the close comes in the middle of a message.
         controller.Send(TFakeLaneController::Frame(255, KShot).left(20));
         controller.Disconnect();
       },
       true, 0, "Connection closed in the middle of a message."},
      {"split over many small writes",
       [](TFakeLaneController &controller)
       {
         const QByteArray frame = TFakeLaneController::Frame(255, KShot);
         // Three bytes per write, each confirmed at the controller before the next, so the reader
         // sees the frame in pieces.
         for (qsizetype i = 0; i < frame.size(); i += 3)
         {
           const int written = controller.Written();
           controller.Send(frame.mid(i, 3));
           WaitWithoutEvents([&] { return controller.Written() > written; });
         }
       },
       false, 1},
      {"burst of 100 frames",
       [](TFakeLaneController &controller)
       {
         QByteArray burst;
         for (int i = 1; i <= 100; ++i)
           burst += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(i) +
                                                        ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
         controller.Send(burst);
       },
       false, 100},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // The fixture's vectors outlive each iteration, so the previous case's records are cleared
    // here.
    FShots.clear();
    FMessages.clear();
    FLogEvents.clear();
    FDisconnects.clear();
    FConnects.clear();
    // A 1 ms pause lets a broken lane reconnect quickly.
    FPaceTo = 1;
    TFakeLaneController controller;
    Link();
    AddLane(2, controller.Port());
    ASSERT_TRUE(WaitUntil([&] { return controller.Connections() == 1 && FConnects.size() == 1; }));
    // Cleared after the first connect so a broken case sees only the reconnection.
    FConnects.clear();
    c.Input(controller);
    if (c.Broken)
    {
      ASSERT_TRUE(WaitUntil([&] { return controller.Connections() == 2 && !FConnects.empty(); }));
      ASSERT_EQ(FLogEvents.size(), 1);
      EXPECT_EQ(FLogEvents[0], QStringLiteral("Lane 2: ") + QLatin1String(c.Error));
      EXPECT_EQ(FDisconnects, std::vector<int>({2}));
      // The logged event text is also the last line of the manager's log file.
      EXPECT_TRUE(LogLines().last().endsWith(FLogEvents[0]));
    }
    else
    {
      ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(FShots.size()) == c.Frames; }));
      // A single-frame case is KShot with shot number 5; the burst numbers its shots 1 to 100 in
      // order.
      for (int i = 0; i < c.Frames; ++i)
        EXPECT_EQ(FShots[static_cast<size_t>(i)].ShotNumber, c.Frames == 1 ? 5 : i + 1);
      if (*c.Error)
        EXPECT_EQ(FLogEvents, QStringList{QStringLiteral("Lane 2: ") + QLatin1String(c.Error)});
      else
        EXPECT_TRUE(FLogEvents.isEmpty());
      EXPECT_EQ(controller.Connections(), 1);
    }
    EXPECT_EQ(static_cast<int>(FMessages.size()), c.Frames);
    // Each case ends with the manager gone and no lane thread running, the state SetUp demands at
    // a test's start.
    FLink.reset();
    ASSERT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  }
}

TEST_F(IntarsoCommunication, ControllerThatIsDownIsTriedOncePerPassUntilItComesBack)
{
  // A port where nothing listens, so every connect attempt fails.
  const quint16 port = TFakeLaneController::FreePort();
  Link();
  FPaceTo = 1;
  TIntarsoLaneCommunication *lane = AddLane(5, port);
  // Forty passes, each pause shortened to 1 ms.
  ASSERT_TRUE(WaitUntil([&] { return Passes(5) >= 40; }));
  FLink->Deactivate(5);
  // Requested pauses grow by 50 ms per attempt, capped at 1500, plus 50: pass 1 asks 100 ms, pass
  // 30 asks 1500 + 50 = 1550, and every later pass stays at 1550.
  const std::vector<int> pauses = PausesOf(5);
  // Each pass one attempt more: count x 50, at most 1500, plus 50.
  for (size_t i = 0; i < 40; ++i)
    EXPECT_EQ(pauses[i], std::min(static_cast<int>(i + 1) * 50, 1500) + 50) << i;
  // Deactivation reports a disconnect even though the lane never connected.
  EXPECT_EQ(FDisconnects, std::vector<int>({5}));
  EXPECT_TRUE(FConnects.empty());
  EXPECT_TRUE(FLogEvents.isEmpty());

  // Commands queued while the controller is down are kept and delivered in order once it listens.
  FLink->SendMatch(5);
  FLink->SendSighters(5);
  TFakeLaneController controller(port);
  FLink->Activate(5);
  ASSERT_TRUE(WaitUntil([&] { return controller.Frames().size() == 2; }));
  EXPECT_EQ(controller.Frames()[1].second, QByteArray("71 Probe"));
  EXPECT_EQ(FConnects, std::vector<int>({5}));
  EXPECT_EQ(FDisconnects, std::vector<int>({5}));
  // A successful connect resets the failure count.
  EXPECT_EQ(lane->FailureCount(), 0);
}

// A store that fails (another workstation holds the row) is tried again
// after a growing pause, never given up, and what came after it waits.
TEST_F(IntarsoCommunication, ShotWhoseStoreFailsStaysFirstAndIsTriedUntilStored)
{
  TFakeLaneController controller;
  Link();
  FPaceTo = 1;
  AddLane(1, controller.Port());
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));

  // The first four store attempts throw; the fifth stores the shot.
  FFailShots = 4;
  std::vector<size_t> shotsAtTotals;
  // Records how many shots were stored when the total arrived; a value of 1 shows the total waited
  // behind the failing shot.
  FLink->OnTotal = [&](TIntarsoCommunication *, int lane, double total)
  {
    shotsAtTotals.push_back(FShots.size());
    FTotals.emplace_back(lane, total);
  };
  controller.Send(TFakeLaneController::Frame(255, KShot) + TFakeLaneController::Frame(255, KTotal));
  ASSERT_TRUE(WaitUntil([&] { return !FTotals.empty(); }));
  EXPECT_EQ(FShotCalls, 5);
  ASSERT_EQ(FShots.size(), 1u);
  EXPECT_EQ(shotsAtTotals, std::vector<size_t>({1}));
  // Each failure is logged with its attempt number and a doubling pause: 100, 200, 400 and 800 ms
  // for attempts 1 to 4, that is 100 << i.
  ASSERT_EQ(FLogEvents.size(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(FLogEvents[i],
              QStringLiteral("Lane 1: Error during processing receive commands: Opslaan mislukt "
                             "(attempt %1, next in %2 ms)")
                  .arg(i + 1)
                  .arg(100 << i));
  // A failing store neither drops the connection nor leaves a retry pending once it has succeeded.
  EXPECT_EQ(controller.Connections(), 1);
  EXPECT_TRUE(FDisconnects.empty());
  EXPECT_EQ(FLink->Lanes(1)->RetryCount(), 0);
}

// Every frame is in the journal, flushed, before it is handed on, and
// marked once handled; a store that cannot keep up leaves the backlog in
// the journal, not in the socket.
TEST_F(IntarsoCommunication, EveryFrameIsJournalledBeforeItIsHandedOn)
{
  const QString logName = File(QStringLiteral("HaeringData.log"));
  auto journal = std::make_shared<TLaneJournal>(std::make_shared<TCvLogger>(logName));
  // Counts RX lines in the journal; -1 while the file cannot be opened.
  const auto received = [&]
  {
    QFile file(logName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(QStringLiteral("Log=RX;"))
                                          : -1;
  };
  TFakeLaneController controller;
  Link();
  FLink->SetJournal(journal);
  FPaceTo = 1;
  AddLane(1, controller.Port());
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  std::vector<int> journalled;
  // Samples the journal each time a shot is handed on.
  FOnShot = [&] { journalled.push_back(received()); };
  QByteArray frames;
  for (int shot = 1; shot <= 5; ++shot)
    frames += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(shot) +
                                                  ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
  controller.Send(frames);
  ASSERT_TRUE(WaitUntil([&] { return FShots.size() == 5; }));
  // Shot i (from 0) finds at least i + 1 RX lines, so its own frame was written before it reached
  // the handler.
  for (size_t i = 0; i < journalled.size(); ++i)
    EXPECT_GE(journalled[i], static_cast<int>(i) + 1);
  // Pending empties once every frame has been marked handled.
  ASSERT_TRUE(WaitUntil([&] { return TLaneJournal::Pending(logName).empty(); }));

  // The store fails for ever: the lane reads on, everything is journalled
  // and nothing is marked handled.
  FFailShots = 1000000;
  frames.clear();
  for (int shot = 6; shot <= 40; ++shot)
    frames += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(shot) +
                                                  ";10.4;0;-250;125;0;0;0;37;0;0;0;0");
  controller.Send(frames);
  // All 40 RX lines appear although nothing after shot 5 is stored, so reading went on while the
  // store kept failing.
  ASSERT_TRUE(WaitUntil([&] { return received() == 40; }));
  const std::vector<TLaneJournalEntry> pending = TLaneJournal::Pending(logName);
  // Shots 6 to 40: 35 entries, the oldest first.
  ASSERT_EQ(pending.size(), 35u);
  EXPECT_EQ(pending.front().Lane, 1);
  EXPECT_EQ(pending.front().Code, 255);
  EXPECT_TRUE(pending.front().Text.startsWith(QStringLiteral("20;0;0;0;0;Match;0;6;")));
  EXPECT_EQ(FShots.size(), 5u);
}

// A stray mark byte before a frame makes the framing swallow what follows
// (a limit of the framing itself): the swallowed bytes are in the journal.
TEST_F(IntarsoCommunication, BytesSwallowedByAStrayMarkAreJournalled)
{
  const QString logName = File(QStringLiteral("HaeringData.log"));
  TFakeLaneController controller;
  Link();
  FLink->SetJournal(std::make_shared<TLaneJournal>(std::make_shared<TCvLogger>(logName)));
  // A short read time-out so the incomplete frame is given up quickly.
  TIntarsoTimeouts timeouts;
  timeouts.Read = 300;
  FLink->SetTimeouts(timeouts);
  FPaceTo = 1;
  AddLane(4, controller.Port());
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  const QByteArray frame = TFakeLaneController::Frame(255, KShot);
  // The stray mark makes the reader take everything after it as one incomplete frame.
  controller.Send("\x55" + frame + frame + frame);
  // Giving up at the time-out costs the connection, so a second one is opened.
  ASSERT_TRUE(WaitUntil([&] { return controller.Connections() == 2; }));
  QFile file(logName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(file.readAll());
  // N counts the swallowed bytes: the mark plus three frames, 1 + 3 * frame.size().
  EXPECT_TRUE(log.contains(QStringLiteral("Log=SKIP; C=4; N=%1; P=0; Reason=frame incomplete at the read "
                                          "time-out; B=55 ")
                               .arg(1 + 3 * frame.size())))
      << log.toStdString();
  // The shot text is in the journal as space-separated hex, so the swallowed bytes are still
  // recorded.
  EXPECT_TRUE(log.contains(QString::fromLatin1(KShot.toHex(' '))));
  EXPECT_TRUE(FShots.empty());
}

TEST_F(IntarsoCommunication, HandlersMayQueueCommandsForAnyLane)
{
  TFakeLaneController first;
  TFakeLaneController second;
  Link();
  AddLane(1, first.Port());
  AddLane(2, second.Port());
  // Queues commands from inside OnShot, for its own lane and for another.
  FOnShot = [this]
  {
    FLink->SendHalt(1);
    FLink->SendHalt(2);
  };
  ASSERT_TRUE(WaitUntil([&] { return first.Connected(); }));
  first.Send(TFakeLaneController::Frame(255, KShot));
  // Each controller receives exactly one frame: the halt queued from the handler.
  ASSERT_TRUE(WaitUntil([&] { return first.Frames().size() == 1 && second.Frames().size() == 1; }));
  EXPECT_EQ(second.Frames()[0].second, QByteArray("52 Anhalten"));
}

TEST_F(IntarsoCommunication, ClosingWhileALaneWaitsForTheMainThreadEndsEveryLane)
{
  TFakeLaneController controller;
  Link();
  AddLane(1, controller.Port());
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  controller.Send(TFakeLaneController::Frame(255, KShot));
  // The main thread does not look at its events: the lane waits for it.
  ASSERT_TRUE(WaitWithoutEvents([&] { return FLink->LanesWaiting() == 1; }));
  // Destroyed while a lane waits; every lane thread must still stop.
  FLink.reset();
  EXPECT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  // The waiting shot is never delivered.
  EXPECT_TRUE(FShots.empty());
}

TEST_F(IntarsoCommunication, LanesAreFoundByNumberAndTwoDepartmentsSharingOneAreLogged)
{
  Link();
  TIntarsoLaneSettings settings;
  settings.Number = 4;
  settings.DepartmentNumber = 1;
  settings.IPAddress = QStringLiteral("127.0.0.1");
  TIntarsoLaneCommunication *lane = FLink->AddOrUpdateLane(settings);
  FLink->Activate(4);
  settings.DepartmentNumber = 2;
  settings.IPAddress = QStringLiteral("127.0.0.2");
  // The same lane number returns the existing object, updated with the new host, and the clash of
  // departments is logged once.
  EXPECT_EQ(FLink->AddOrUpdateLane(settings), lane);
  EXPECT_EQ(lane->Host(), QStringLiteral("127.0.0.2"));
  ASSERT_EQ(FLogEvents.size(), 1);
  EXPECT_EQ(FLogEvents[0],
            QStringLiteral("Lane 4: lane 4 of department 1 (127.0.0.1) and lane 4 of department 2 "
                           "(127.0.0.2) share one connection; only 127.0.0.2 is contacted"));

  settings.Number = 6;
  FLink->AddOrUpdateLane(settings);
  // A new number adds a second lane, at index 1.
  EXPECT_EQ(FLink->LaneCount(), 2);
  EXPECT_EQ(FLink->LaneByIndex(1)->Lane(), 6);
  // Lane 6 was never activated.
  FLink->RemoveInactiveLanes();
  EXPECT_EQ(FLink->LaneCount(), 1);
  EXPECT_EQ(FLink->Lanes(6), nullptr);
  // Trimming to zero removes the last lane without another log line.
  FLink->TrimLanes(0);
  EXPECT_EQ(FLink->LaneCount(), 0);
  EXPECT_EQ(FLogEvents.size(), 1);
}

TEST_F(IntarsoCommunication, HandlerThatClosesTheManagerEndsEveryLane)
{
  TFakeLaneController controller;
  Link();
  AddLane(1, controller.Port());
  AddLane(2, TFakeLaneController::FreePort());
  // The first shot's handler destroys the manager, so the second shot has no receiver.
  FOnShot = [this] { FLink.reset(); };
  ASSERT_TRUE(WaitUntil([&] { return controller.Connected(); }));
  controller.Send(TFakeLaneController::Frame(255, KShot) + TFakeLaneController::Frame(255, KShot));
  ASSERT_TRUE(WaitUntil([&] { return !FLink; }));
  EXPECT_TRUE(WaitWithoutEvents([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
  // Only the shot whose handler closed the manager was recorded.
  EXPECT_EQ(FShots.size(), 1u);
}

} // namespace intarso_communication_test
