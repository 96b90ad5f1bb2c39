/*
 * Tests the multi-lane file-exchange manager against a fake installation in a temporary folder.
 * The fixture builds a manager whose pacer, clock, send hook and event handlers all record into
 * fixture fields. From these, tests follow how each lane reads HSlav<n> files, hands the results
 * to the main thread as messages, shots and totals, and writes commands as HServ<n> files. Tests
 * wait with WaitUntil, which runs the event loop the handlers need. Pass counts taken from the
 * recorded pauses let a test wait for a lane to cycle a given number of times.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "app/local_settings.h"
#include "fake_installation.h"
#include "framework/exceptions.h"
#include "links/haering_communication.h"
#include "links/haering_link_item.h"
#include "support/qt_printers.h"

namespace haering_communication_test
{

namespace
{
const QByteArray KShot = "20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0;0";
// Differs from KShot in shot number and value, so the repeat rule treats it as another shot.
const QByteArray KOtherShot = "20;0;0;0;0;Match;0;6;9.8;0;10;10;0;0;0;52;0;0;0;0";
// The prefix of every log-file line, built from the fixed time the fixture passes to the manager.
const QString KStamp = QStringLiteral("[01-02-24 09:05] ");

QByteArray ReadAll(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &fileName, const QByteArray &data)
{
  QFile file(fileName);
  // An ASSERT in a void helper returns only from this helper; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(data);
}

// One call of OnShot, with its arguments in order.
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

class HaeringCommunication : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A lane thread still running from an earlier test would distort the thread counts, so the
    // test stops here.
    ASSERT_EQ(THaeringLaneCommunication::RunningCount(), 0);
    FInstallation = std::make_unique<TFakeInstallation>(FDir.path());
  }

  void TearDown() override
  {
    // Manager first, so that its lane threads end while the fake installation and the folder still
    // exist.
    FLink.reset();
    FInstallation.reset();
  }

  QString File(const QString &name) const { return FDir.filePath(name); }

  // A manager on the test's control folder with its lanes active, its
  // events recorded and the repeat rule on the test's clock.
  THaeringCommunication &Link(int lanes, int pollDelay = 100)
  {
    FLink = std::make_unique<THaeringCommunication>(
        File(QStringLiteral("vinterComm.log")), [] { return QDateTime(QDate(2024, 2, 1), QTime(9, 5, 30)); });
    FLink->SetPath(FDir.path());
    FLink->SetPollDelay(pollDelay);
    FLink->SetExchangeTimeout(200);
    // The repeat rule reads FNow in milliseconds, and the tests move it by hand.
    FLink->SetClock([this] { return FNow.load(); });
    FLink->SetPacer(
        [this](int lane, int milliseconds)
        {
          std::lock_guard lock(FPaceLock);
          FPauses.emplace_back(lane, milliseconds);
          // Records the pause the lane asks for and returns it, unless FPaceTo replaces it with a
          // shorter one.
          return FPaceTo < 0 ? milliseconds : FPaceTo;
        });
    FLink->OnMessage = [this](THaeringCommunication *, int lane, const QString &text)
    {
      // Stays true only if every call arrives on the main thread.
      FOnMainThread = FOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      FMessages.emplace_back(lane, text);
      if (FOnMessage)
        FOnMessage();
    };
    FLink->OnShot = [this](THaeringCommunication *, int lane, int shotNumber, double value, double x,
                           double y, int time, bool isMatch)
    {
      // Records whether the lane's control file still exists while the handler runs.
      FCtlDuringShot = QFile::exists(File(QStringLiteral("HSlav%1.ctl").arg(lane)));
      ++FShotCalls;
      if (FFailShots > 0)
      {
        --FFailShots;
        // Throwing makes the manager log the error and hand the message over again, as the
        // failing-store tests show.
        throw Exception(QStringLiteral("Opslaan mislukt"));
      }
      FShots.push_back({lane, shotNumber, value, x, y, time, isMatch});
    };
    FLink->OnTotal = [this](THaeringCommunication *, int lane, double total)
    { FTotals.emplace_back(lane, total); };
    FLink->OnLog = [this](THaeringCommunication *, const QString &text) { FLogEvents << text; };
    FLink->SetOnSend(
        [this](THaeringCommunication *, int lane, const QString &text)
        {
          std::lock_guard lock(FPaceLock);
          // Becomes true if any send runs on the main thread.
          FSentOnMainThread =
              FSentOnMainThread || QThread::currentThread() == QCoreApplication::instance()->thread();
          FSent.emplace_back(lane, text);
        });
    FLink->SetLaneCount(lanes);
    for (int lane = 1; lane <= lanes; ++lane)
      FLink->Lanes(lane)->SetActive(true);
    return *FLink;
  }

  QStringList LogLines() const
  {
    QString text = QString::fromUtf8(ReadAll(File(QStringLiteral("vinterComm.log"))));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The trailing CRLF leaves an empty last piece; removing empty pieces gives one entry per
    // line, and a missing file gives an empty list.
    lines.removeAll(QString());
    return lines;
  }

  int Passes(int lane)
  {
    std::lock_guard lock(FPaceLock);
    // Each pause the pacer recorded marks one pass of that lane.
    return static_cast<int>(std::count_if(FPauses.begin(), FPauses.end(),
                                          [lane](const auto &pause) { return pause.first == lane; }));
  }

  // Waits until the lane has made `count` more passes.
  bool WaitPasses(int lane, int count)
  {
    // Counted from the current total, so passes made earlier do not satisfy the wait.
    const int start = Passes(lane);
    return WaitUntil([&] { return Passes(lane) >= start + count; });
  }

  QTemporaryDir FDir;
  std::unique_ptr<TFakeInstallation> FInstallation;
  std::unique_ptr<THaeringCommunication> FLink;
  // Atomic because the lane threads read it through the clock.
  std::atomic<qint64> FNow{1000000};

  std::mutex FPaceLock;
  std::vector<std::pair<int, int>> FPauses;
  // -1 lets the pacer pass on the requested pause unchanged.
  int FPaceTo = -1;
  std::vector<std::pair<int, QString>> FSent;
  bool FSentOnMainThread = false;

  std::vector<std::pair<int, QString>> FMessages;
  std::function<void()> FOnMessage;
  std::vector<TShotRecord> FShots;
  int FShotCalls = 0;
  int FFailShots = 0;
  bool FCtlDuringShot = false;
  std::vector<std::pair<int, double>> FTotals;
  QStringList FLogEvents;
  bool FOnMainThread = true;
};
} // namespace

TEST_F(HaeringCommunication, ReceivedMessagesReachTheMainThreadAsShotsAndTotals)
{
  Link(4);
  // Quoted and ending in CRLF; the text handed over has neither, as FMessages[0] shows.
  FInstallation->Send(4, '"' + KShot + "\"\r\n");
  // Also waits for the lane to remove its control file, which acknowledges the message.
  ASSERT_TRUE(WaitUntil([&] { return FShots.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].first, 4);
  EXPECT_EQ(FMessages[0].second, QString::fromLatin1(KShot));
  const TShotRecord &shot = FShots[0];
  EXPECT_EQ(shot.Lane, 4);
  EXPECT_EQ(shot.ShotNumber, 5);
  EXPECT_DOUBLE_EQ(shot.Value, 10.4);
  EXPECT_DOUBLE_EQ(shot.X, -2.5);
  EXPECT_DOUBLE_EQ(shot.Y, -1.25);
  EXPECT_EQ(shot.Time, 37);
  EXPECT_TRUE(shot.IsMatch);
  // The message is acknowledged only once its handler has returned; the message file stays.
  EXPECT_TRUE(FCtlDuringShot);
  EXPECT_TRUE(QFile::exists(File("HSlav4.nrt")));

  // Nineteen fields: a message, no shot. Then a total, and a message of another kind.
  FInstallation->Send(4, "20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0");
  // A total written with a decimal comma: 98,7 becomes 98.7.
  FInstallation->Send(4, "22;0;0;0;0;0;98,7;0;0;0;0;0");
  // Neither shot nor total, so it reaches OnMessage only.
  FInstallation->Send(4, "84 900");
  ASSERT_TRUE(WaitUntil([&] { return FMessages.size() == 4; }));
  EXPECT_EQ(FShots.size(), 1u);
  ASSERT_EQ(FTotals.size(), 1u);
  EXPECT_EQ(FTotals[0].first, 4);
  EXPECT_DOUBLE_EQ(FTotals[0].second, 98.7);
  EXPECT_EQ(FMessages[3].second, QStringLiteral("84 900"));
  EXPECT_TRUE(FOnMainThread);
  // No error occurred, so no log line was written.
  EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(HaeringCommunication, RepeatedShotWithinThirtySecondsCountsOnce)
{
  Link(2);
  auto send = [&](const QByteArray &message, qint64 at)
  {
    // Moves the test clock before the message goes out: 0 and 10000 lie within thirty seconds of
    // each other, while 40000 does not.
    FNow = 1000000 + at;
    FInstallation->Send(2, message);
    // Waits until the fake has written the message and the lane has acknowledged it.
    return WaitUntil([&] { return FInstallation->Waiting() == 0 && !QFile::exists(File("HSlav2.ctl")); });
  };
  ASSERT_TRUE(send(KShot, 0));
  ASSERT_TRUE(send(KShot, 10000));
  // The repeat counts neither as a shot nor as a message.
  EXPECT_EQ(FShots.size(), 1u);
  EXPECT_EQ(FMessages.size(), 1u);
  ASSERT_TRUE(send(KShot, 40000));
  EXPECT_EQ(FShots.size(), 2u);
  // Another shot in between makes the first one count again.
  ASSERT_TRUE(send(KOtherShot, 41000));
  ASSERT_TRUE(send(KShot, 42000));
  // Four shots: the two earlier ones, KOtherShot at 41000 and KShot at 42000, although the last
  // comes only two seconds after the KShot at 40000.
  ASSERT_EQ(FShots.size(), 4u);
  EXPECT_EQ(FShots[2].ShotNumber, 6);
  EXPECT_EQ(FShots[3].ShotNumber, 5);
}

TEST_F(HaeringCommunication, ShotWhoseStoreFailedIsHandedOverAgain)
{
  Link(4);
  // Only the first call throws.
  FFailShots = 1;
  FInstallation->Send(4, KShot);
  ASSERT_TRUE(WaitUntil([&] { return FShots.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
  // The repeat rule does not swallow the second attempt.
  EXPECT_EQ(FShotCalls, 2);
  // The message handler also runs again for the retry.
  EXPECT_EQ(FMessages.size(), 2u);
  // The log-file line carries the stamp; the OnLog event gets the same text without it.
  EXPECT_EQ(LogLines(), QStringList{KStamp + "Lane 4: Error on receive: Opslaan mislukt"});
  EXPECT_EQ(FLogEvents, QStringList{"Lane 4: Error on receive: Opslaan mislukt"});
}

// A store that keeps failing is tried again after growing pauses and never
// given up; its control file stays, so the installation sends nothing new.
TEST_F(HaeringCommunication, MessageWhoseStoreKeepsFailingIsNeverDropped)
{
  Link(4);
  // Four failures and then a success: five calls in all and four error lines.
  FFailShots = 4;
  bool ctlWhileFailing = true;
  // Runs on every attempt; from the second attempt on, it checks that the control file is still
  // there.
  FOnMessage = [&]
  {
    if (FShotCalls > 0)
      ctlWhileFailing = ctlWhileFailing && QFile::exists(File("HSlav4.ctl"));
  };
  FInstallation->Send(4, KShot);
  ASSERT_TRUE(WaitUntil([&] { return FShots.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
  EXPECT_EQ(FShotCalls, 5);
  EXPECT_TRUE(ctlWhileFailing);
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 4);
  for (const QString &line : lines)
    EXPECT_EQ(line, KStamp + "Lane 4: Error on receive: Opslaan mislukt");
}

// A message file that cannot be read stays with its control file until it
// can; one too large to be a message is set aside (its beginning), its
// control file goes and the file itself stays.
TEST_F(HaeringCommunication, UnreadableMessageFilesAreKept)
{
  Link(4);
  std::vector<std::pair<int, QString>> unreadable;
  FLink->OnUnreadable = [&](THaeringCommunication *, int lane, const QString &text)
  { unreadable.emplace_back(lane, text); };
  const QString message = File("HSlav4.nrt");
  // A directory with the message file's name cannot be opened as a file, so each pass fails to
  // read it.
  QDir().mkpath(message);
  WriteAll(File("HSlav4.ctl"), QByteArray());
  // Several error lines show the lane kept retrying while the control file stayed.
  ASSERT_TRUE(WaitUntil([&] { return LogLines().size() >= 4; }));
  for (const QString &line : LogLines())
    EXPECT_TRUE(line.startsWith(KStamp + "Lane 4: Error on receive: Cannot open file \""))
        << line.toStdString();
  EXPECT_TRUE(QFile::exists(File("HSlav4.ctl")));
  QDir(message).removeRecursively();
  WriteAll(message, "84");
  ASSERT_TRUE(WaitUntil([&] { return FMessages.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
  EXPECT_EQ(FMessages[0].second, QStringLiteral("84"));

  // 2 + 65535 = 65537 bytes, one over 64 KiB; OnUnreadable then gets the first 65536 characters.
  WriteAll(message, "84" + QByteArray(64 * 1024 - 1, ' '));
  WriteAll(File("HSlav4.ctl"), QByteArray());
  ASSERT_TRUE(WaitUntil([&] { return unreadable.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
  EXPECT_EQ(unreadable[0].first, 4);
  EXPECT_EQ(unreadable[0].second.size(), 64 * 1024);
  EXPECT_TRUE(QFile::exists(message));
  EXPECT_EQ(FMessages.size(), 1u);

  // A message file of exactly 64 KiB is still read.
  WriteAll(message, "84" + QByteArray(64 * 1024 - 2, ' '));
  WriteAll(File("HSlav4.ctl"), QByteArray());
  ASSERT_TRUE(WaitUntil([&] { return FMessages.size() == 2; }));
  // The trailing spaces are not part of the text handed over.
  EXPECT_EQ(FMessages[1].second, QStringLiteral("84"));
}

TEST_F(HaeringCommunication, CommandWaitsUntilTheInstallationTookTheOneBefore)
{
  Link(12);
  // The fake leaves lane 12's files lying, so its first control file stays.
  FInstallation->SetTaking(12, false);
  FLink->SendHalt(12);
  FLink->SendEnd(12);
  // Only the first command is written; the second waits in the lane's queue.
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(File("HServ12.ctl")); }));
  // The message file holds the command in double quotes; the control file holds it bare.
  EXPECT_EQ(ReadAll(File("HServ12.nrt")), QByteArray("\"52 - Anhalten\""));
  EXPECT_EQ(ReadAll(File("HServ12.ctl")), QByteArray("52 - Anhalten"));

  // While the installation does not take it, lane 12 writes nothing more, and
  // the other lanes and the main thread go on.
  FLink->SendHalt(3);
  ASSERT_TRUE(WaitUntil([&] { return FInstallation->TakenOf(3).size() == 1; }));
  // Three passes of lane 12 while its file is untaken, and still no second command is written.
  ASSERT_TRUE(WaitPasses(12, 3));
  FLink->SendStart(12);
  // The first one is written (and gone from the queue); two wait behind it.
  EXPECT_EQ(FLink->Lanes(12)->SendQueueCount(), 2);
  EXPECT_EQ(ReadAll(File("HServ12.ctl")), QByteArray("52 - Anhalten"));
  EXPECT_EQ(ReadAll(File("HServ12.nrt")), QByteArray("\"52 - Anhalten\""));

  FInstallation->SetTaking(12, true);
  ASSERT_TRUE(WaitUntil([&] { return FInstallation->TakenOf(12).size() == 3; }));
  // Taken in the order they were sent.
  EXPECT_EQ(FInstallation->TakenOf(12),
            (std::vector<QByteArray>{"52 - Anhalten", "53 - Beenden", "13 - Starten"}));
  EXPECT_EQ(FLink->Lanes(12)->SendQueueCount(), 0);
  std::lock_guard lock(FPaceLock);
  // Every send ran on a lane thread, never on the main thread.
  EXPECT_FALSE(FSentOnMainThread);
  // Three sends for lane 12 and one for lane 3.
  EXPECT_EQ(FSent.size(), 4u);
}

TEST_F(HaeringCommunication, EveryCommandTextByteForByte)
{
  THaeringLinkItem setup;
  setup.SetParticipantID(123);
  setup.Name = QStringLiteral("Jansen, Piet");
  setup.DisciplineCode = QStringLiteral("AR_10m");
  setup.DisciplineName = QStringLiteral("Luchtgeweer 10m");
  setup.Tenth = true;
  setup.ShootingTime = 0;
  THaeringLinkItem final;
  final.SetParticipantID(7);
  final.SetFinalID(2);
  // The expected setup text shows the semicolon turned into a comma, the quotes and tab dropped
  // and ü written as one Latin-1 byte; "LP;10" becomes "LP,10" likewise.
  final.Name = QStringLiteral("Müller; \"Jan\"\t");
  final.DisciplineCode = QStringLiteral("LP;10");
  final.DisciplineName = QStringLiteral("Pistool");
  final.Positions = 3;
  final.Shots = 24;
  final.ShootingTime = 75;
  final.SubSerieShots = 5;

  struct TCase
  {
    std::function<void(THaeringCommunication &link)> Command;
    QByteArray Text;
  };
  // Each case gives the exact control-file text, and the message file must hold the same text in
  // double quotes; SendText drops enclosing quotes, while a lone quote stays.
  const TCase cases[] = {
      {[](auto &link) { link.SendStart(2); }, "13 - Starten"},
      {[](auto &link) { link.SendHalt(2); }, "52 - Anhalten"},
      {[](auto &link) { link.SendEnd(2); }, "53 - Beenden"},
      {[](auto &link) { link.SendUnlock(2); }, "66 - Entsperren"},
      {[](auto &link) { link.SendMatch(2); }, "70 - Match"},
      {[](auto &link) { link.SendSighters(2); }, "71 - Probe"},
      {[](auto &link) { link.SendBlockOff(2); }, "74Block aus"},
      {[](auto &link) { link.SendFinalMode(2); }, "22  "},
      {[](auto &link) { link.SendQualificationMode(2); }, "23  "},
      {[](auto &link) { link.SendPosition(2, 3); }, "253"},
      {[](auto &link) { link.SendPosition(2, 12); }, "2512"},
      {[](auto &link) { link.SendPosition(2, -1); }, "25 "},
      {[](auto &link) { link.SendText(2, QStringLiteral("\"83 900\"")); }, "83 900"},
      {[](auto &link) { link.SendText(2, QStringLiteral("\"")); }, "\""},
      {[](auto &link) { link.SendText(2, QStringLiteral("84")); }, "84"},
      {[&](auto &link) { link.SendSetup(2, setup); },
       "67 1 ; 2 ; 123 ; Jansen, Piet ; 10 ; AR_10m ; Luchtgeweer 10m ; 1 ; 1 ; 60 ; 120 ; 10 ; 0 "},
      {[&](auto &link) { link.SendSetup(2, final); },
       "67 1 ; 2 ; 7 ; M\xFCller, Jan ; 10 ; LP,10 ; Pistool ; 3 ; 1 ; 24 ; 75 ; 5 ; 0 "},
  };
  EXPECT_EQ(
      THaeringLaneCommunication::SetupMessage(4, setup),
      QStringLiteral(
          "67 1 ; 4 ; 123 ; Jansen, Piet ; 10 ; AR_10m ; Luchtgeweer 10m ; 1 ; 1 ; 60 ; 120 ; 10 ; 0 "));

  Link(2);
  // An inactive lane only queues, so every command piles up and goes out in order once the lane is
  // active again.
  FLink->Lanes(2)->SetActive(false);
  for (const TCase &c : cases)
    c.Command(*FLink);
  // Commands for a lane that does not exist do nothing.
  FLink->SendHalt(3);
  FLink->SendSetup(0, setup);
  // Only lane 2 queued anything, because lanes 3 and 0 do not exist with two lanes.
  EXPECT_EQ(FLink->Lanes(2)->SendQueueCount(), static_cast<int>(std::size(cases)));
  FLink->Lanes(2)->SetActive(true);
  ASSERT_TRUE(WaitUntil([&] { return FInstallation->Taken().size() == std::size(cases); }));
  const auto taken = FInstallation->Taken();
  for (size_t i = 0; i < std::size(cases); ++i)
  {
    EXPECT_EQ(taken[i].Lane, 2);
    EXPECT_EQ(taken[i].Control, cases[i].Text) << i;
    EXPECT_EQ(taken[i].Message, '"' + cases[i].Text + '"') << i;
  }

  FLink->Lanes(2)->SetActive(false);
  FLink->SendHalt(2);
  FLink->SendEnd(2);
  // Empties the queue of the inactive lane before anything is written.
  FLink->ClearSendQueue(2);
  EXPECT_EQ(FLink->Lanes(2)->SendQueueCount(), 0);
}

TEST_F(HaeringCommunication, PollDelayGivesTheIdleAndBusyPauses)
{
  struct TCase
  {
    int PollDelay;
    int Idle;
    int Busy;
  };
  // Poll delay, then the idle and busy pauses the lane asks for: 100 gives 200 and 100, 1001 gives
  // 1000 and 500; in each case the busy pause is half the idle one.
  const TCase cases[] = {{3000, 3000, 1500}, {100, 200, 100}, {1001, 1000, 500}};
  // The pacer returns 5 ms, so the requested pauses are recorded without being waited out.
  FPaceTo = 5;
  Link(1, 3000);
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.PollDelay);
    FLink->SetPollDelay(c.PollDelay);
    // Two passes let the new delay take effect before the recorded pauses are cleared.
    ASSERT_TRUE(WaitPasses(1, 2));
    {
      std::lock_guard lock(FPaceLock);
      FPauses.clear();
    }
    ASSERT_TRUE(WaitPasses(1, 2));
    {
      std::lock_guard lock(FPaceLock);
      for (const auto &pause : FPauses)
        EXPECT_EQ(pause.second, c.Idle);
    }
    // The pass that writes a message is followed by the short pause.
    FLink->SendHalt(1);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
          std::lock_guard lock(FPaceLock);
          return std::any_of(FPauses.begin(), FPauses.end(),
                             [&](const auto &pause) { return pause.second == c.Busy; });
        }));
  }
}

TEST_F(HaeringCommunication, ClosingWhileALaneWaitsForTheMainThreadEndsEveryLane)
{
  Link(4);
  FInstallation->Send(4, KShot);
  // The main thread is busy elsewhere: the lane waits for it.
  ASSERT_TRUE(WaitWithoutEvents([&] { return FLink->LanesWaiting() == 1; }));
  // Destroying the manager while lane 4 waits for the main thread still ends every lane thread at
  // once.
  FLink.reset();
  EXPECT_EQ(THaeringLaneCommunication::RunningCount(), 0);
  // Any event the lane posted is delivered now, yet none reaches OnMessage because the manager is
  // gone.
  QCoreApplication::processEvents();
  EXPECT_TRUE(FMessages.empty());
  // Not acknowledged, so the installation's message is read at the next start.
  EXPECT_TRUE(QFile::exists(File("HSlav4.ctl")));

  // A new manager reads the message that was left behind.
  Link(4);
  ASSERT_TRUE(WaitUntil([&] { return FShots.size() == 1 && !QFile::exists(File("HSlav4.ctl")); }));
}

TEST_F(HaeringCommunication, HandlerThatClosesTheManagerEndsEveryLane)
{
  Link(4);
  // The handler destroys the manager from inside OnMessage.
  FOnMessage = [&] { FLink.reset(); };
  FInstallation->Send(4, KShot);
  ASSERT_TRUE(WaitUntil([&] { return !FLink && THaeringLaneCommunication::RunningCount() == 0; }));
  EXPECT_EQ(FMessages.size(), 1u);
  // The manager was gone before the message was read as a shot.
  EXPECT_EQ(FShotCalls, 0);
}

TEST_F(HaeringCommunication, LaneCountAddsAndEndsLanes)
{
  Link(5);
  EXPECT_EQ(FLink->LaneCount(), 5);
  EXPECT_EQ(FLink->Lanes(5)->Lane(), 5);
  // Lanes are numbered from 1 to LaneCount; any other number gives null.
  EXPECT_EQ(FLink->Lanes(0), nullptr);
  EXPECT_EQ(FLink->Lanes(6), nullptr);
  FLink->SetLaneCount(2);
  EXPECT_EQ(FLink->LaneCount(), 2);
  EXPECT_EQ(FLink->Lanes(3), nullptr);
  // The dropped lanes' threads need not have ended yet, so the count is waited for.
  ASSERT_TRUE(WaitUntil([] { return THaeringLaneCommunication::RunningCount() == 2; }));
  // Lane 5 no longer exists, so this command goes nowhere and nothing is taken for lane 5 below.
  FLink->SendHalt(5);

  FLink->SetLaneCount(3);
  THaeringLaneCommunication *lane = FLink->Lanes(3);
  EXPECT_EQ(lane->Lane(), 3);
  // A new lane takes the manager's path with a slash appended and its poll delay, and starts
  // inactive.
  EXPECT_EQ(lane->Path(), FDir.path() + QLatin1Char('/'));
  EXPECT_EQ(lane->PollDelay(), 100);
  EXPECT_FALSE(lane->Active());
  lane->SetActive(true);
  FLink->SendHalt(3);
  ASSERT_TRUE(WaitUntil([&] { return FInstallation->TakenOf(3).size() == 1; }));
  EXPECT_TRUE(FInstallation->TakenOf(5).empty());
  FLink->DeactivateAll();
  EXPECT_FALSE(FLink->Lanes(1)->Active());
}

TEST_F(HaeringCommunication, SettingsGiveTheLanesAndWhichAreActive)
{
  Link(2);
  THaeringControlSettings settings;
  settings.CommunicationPath = FDir.filePath(QStringLiteral("banen"));
  // LanesTo gives the lane count and LanesFrom the first active lane: 12 lanes, of which 5 to 12
  // are active.
  settings.LanesFrom = 5;
  settings.LanesTo = 12;
  settings.ThreadPollDelay = 1500;
  FLink->ApplySettings(settings);
  ASSERT_EQ(FLink->LaneCount(), 12);
  for (int lane = 1; lane <= 12; ++lane)
  {
    EXPECT_EQ(FLink->Lanes(lane)->Active(), lane >= 5) << lane;
    EXPECT_EQ(FLink->Lanes(lane)->PollDelay(), 1500);
    EXPECT_EQ(FLink->Lanes(lane)->Path(), settings.CommunicationPath + QLatin1Char('/'));
  }
  // LanesTo 0 removes every lane.
  settings.LanesTo = 0;
  FLink->ApplySettings(settings);
  EXPECT_EQ(FLink->LaneCount(), 0);
}

TEST(HaeringCommunicationLog, DefaultLogIsTheProgramNameWithComm)
{
  const QString name = QFileInfo(THaeringCommunication::DefaultLogFileName()).fileName();
  // The default name is the program's base name followed by "Comm.log".
  EXPECT_EQ(name, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + "Comm.log");
}

} // namespace haering_communication_test
