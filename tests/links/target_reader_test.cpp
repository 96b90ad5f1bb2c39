// The target-reader registry, the shot and settings records, and the DISAG
// RM III line readers, the readers talking over socat pseudo-terminal pairs
// to the test, which plays the card reader.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app/local_settings.h"
#include "framework/exceptions.h"
#include "links/comm_port_driver.h"
#include "links/disag_rm3_reader.h"
#include "links/target_reader.h"
#include "support/pty_pair.h"
#include "support/qt_printers.h"

namespace target_reader_test
{

namespace
{
// Delivers received bytes when the test says so; remembers its pace.
class TManualClock : public TPortDeliveryClock
{
public:
  // Only stores the pace and the callback; received bytes are delivered solely when the test calls
  // Tick.
  void Start(int intervalMs, std::function<void()> tick) override
  {
    Interval = intervalMs;
    FTick = std::move(tick);
  }
  // After Stop, Tick does nothing until Start is called again.
  void Stop() override { FTick = nullptr; }
  void Tick()
  {
    if (FTick)
      FTick();
  }
  // Stays -1 until the port starts the clock, so a test can check both that it started and at what
  // pace.
  int Interval = -1;

private:
  std::function<void()> FTick;
};

// A reader that records what happens to it.
class TProbeReader : public TCustomTargetReader
{
public:
  // Logs create, open, close and free; free is logged "with events" when any event slot is still
  // set at destruction.
  explicit TProbeReader(QStringList &log) : FLog(log) { FLog << QStringLiteral("create"); }
  ~TProbeReader() override
  {
    FLog << QStringLiteral("free%1").arg(OnShot || OnData || OnInitMessage ? " with events" : "");
  }
  void Open() override
  {
    FOpen = true;
    FLog << QStringLiteral("open");
  }
  bool Connected() const override { return FOpen; }
  void Close() override
  {
    FOpen = false;
    FLog << QStringLiteral("close");
  }
  QString GetName() const override { return QStringLiteral("Probe"); }

private:
  // A reference, so the log must outlive every probe, including the manager's last one.
  QStringList &FLog;
  bool FOpen = false;
};

// What a reader raised.
struct TRaised
{
  // The slots capture this, so the TRaised must stay in place and alive as long as the reader can
  // raise events.
  explicit TRaised(TCustomTargetReader &reader)
  {
    reader.OnData = [this](TCustomTargetReader &, const QString &text) { Lines << text; };
    reader.OnShot = [this](TCustomTargetReader &, const TTargetReaderShot &shot) { Shots.push_back(shot); };
  }
  QStringList Lines;
  std::vector<TTargetReaderShot> Shots;
};

// The reader's 1-based ComPortNumber; the driver's ComPort for the same port is KPort - 1.
constexpr int KPort = 7;

// A reader on the system end of a fresh pseudo-terminal pair, delivering by
// the test's clock.
class PtyReaderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pair.Started()) << "socat is needed for the serial tests";
    ASSERT_TRUE(Pair.OpenDevice());
    VinterLocalSettings().TargetReader.PortDevices[KPort] = Pair.SystemEnd();
  }
  void TearDown() override { VinterLocalSettings().TargetReader.PortDevices.remove(KPort); }

  // Swaps in the manual clock before Open, so received bytes reach the reader only on
  // Clock->Tick(); Clock points into the reader's port and is valid only while the reader lives.
  template <class T> std::unique_ptr<T> NewReader()
  {
    auto reader = std::make_unique<T>();
    reader->ComPortNumber = KPort;
    auto clock = std::make_unique<TManualClock>();
    Clock = clock.get();
    reader->Port().SetDeliveryClock(std::move(clock));
    return reader;
  }

  // Ticks the clock until done() holds, for at most two seconds.
  bool DeliverUntil(const std::function<bool()> &done)
  {
    // Events are processed before each tick so that data arriving from the pseudo-terminal can be
    // read in; false after two seconds.
    const QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired())
    {
      QCoreApplication::processEvents();
      Clock->Tick();
      if (done())
        return true;
      QThread::msleep(5);
    }
    return false;
  }

  // Ticks the clock for a while.
  void Pump(int ms)
  {
    // Like DeliverUntil without a condition, to show that nothing is raised within the time.
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
    {
      QCoreApplication::processEvents();
      Clock->Tick();
      QThread::msleep(5);
    }
  }

  TPtyPair Pair;
  TManualClock *Clock = nullptr;
};
} // namespace

// Registered out of order, listed sorted; lookups ignore case but need the whole name, and a name
// differing only in case is refused.
TEST(TargetReaderManager, FindsWithoutCaseListsSortedAndRefusesDuplicates)
{
  // Outlives the manager, whose last reader writes to it.
  QStringList log;
  TTargetReaderManager manager;
  const auto probe = [&log] { return std::make_unique<TProbeReader>(log); };
  manager.RegisterReader(QStringLiteral("RIKA SAG1"), probe);
  manager.RegisterReader(QStringLiteral("DISAG RMIII universal"), probe);
  manager.RegisterReader(QStringLiteral("DISAG RMIII"), probe);
  ASSERT_EQ(manager.Count(), 3);
  QStringList names;
  for (int i = 0; i < manager.Count(); ++i)
  {
    QString name;
    manager.GetName(i, name);
    names << name;
  }
  EXPECT_EQ(names, (QStringList{"DISAG RMIII", "DISAG RMIII universal", "RIKA SAG1"}));
  EXPECT_EQ(manager.IndexOf(QStringLiteral("disag rmiii UNIVERSAL")), 1);
  EXPECT_EQ(manager.IndexOf(QStringLiteral("DISAG")), -1);
  EXPECT_TRUE(manager.FindReaderClass(QStringLiteral("rika sag1")));
  EXPECT_FALSE(manager.FindReaderClass(QStringLiteral("RIKA")));
  // The refused duplicate leaves the count at 3.
  EXPECT_THROW(manager.RegisterReader(QStringLiteral("Rika Sag1"), probe), EListError);
  EXPECT_EQ(manager.Count(), 3);
  // Neither registering nor looking up creates a reader.
  EXPECT_TRUE(log.isEmpty());
}

TEST(TargetReaderManager, BeforeAnySelectionTheReaderDoesNothing)
{
  TTargetReaderManager manager;
  // Before any selection the manager hands out a reader named "Unknown" whose every call does
  // nothing, and the same object each time.
  TCustomTargetReader &reader = manager.CurrentReader();
  EXPECT_EQ(reader.GetName(), QStringLiteral("Unknown"));
  EXPECT_FALSE(reader.Connected());
  reader.Open();
  reader.Initialize(TTargetReaderInitSettings());
  reader.Stop();
  reader.Close();
  EXPECT_FALSE(reader.Connected());
  EXPECT_FALSE(reader.SupportsTarget(1));
  EXPECT_EQ(&manager.CurrentReader(), &reader);
}

// Selection ignores case and copies the manager's three slots onto the new reader.
TEST(TargetReaderManager, SelectingReplacesTheReaderAndCopiesTheSlots)
{
  // Outlives the manager, whose last reader writes to it.
  QStringList log;
  TTargetReaderManager manager;
  manager.RegisterReader(QStringLiteral("Probe"), [&log] { return std::make_unique<TProbeReader>(log); });
  QStringList events;
  manager.OnShot = [&](TCustomTargetReader &, const TTargetReaderShot &) { events << "shot"; };
  manager.OnData = [&](TCustomTargetReader &, const QString &) { events << "data"; };
  manager.OnInitMessage = [&](TCustomTargetReader &, QString &) { events << "init"; };

  ASSERT_TRUE(manager.SelectReader(QStringLiteral("probe")));
  TCustomTargetReader *first = &manager.CurrentReader();
  EXPECT_EQ(first->GetName(), QStringLiteral("Probe"));
  ASSERT_TRUE(first->OnShot && first->OnData && first->OnInitMessage);
  // Calling the reader's slots reaches the manager's handlers, in the order called.
  first->OnShot(*first, TTargetReaderShot());
  QString text;
  first->OnInitMessage(*first, text);
  first->OnData(*first, text);
  EXPECT_EQ(events, (QStringList{"shot", "init", "data"}));
  first->Open();

  // An unknown name leaves the open reader as it is.
  EXPECT_FALSE(manager.SelectReader(QStringLiteral("Nobody")));
  EXPECT_EQ(&manager.CurrentReader(), first);
  EXPECT_TRUE(first->Connected());

  // The old reader is closed and freed, its events silenced, before the new
  // one exists.
  ASSERT_TRUE(manager.SelectReader(QStringLiteral("PROBE")));
  EXPECT_EQ(log, (QStringList{"create", "open", "free", "create"}));
  EXPECT_TRUE(manager.CurrentReader().OnShot);
}

// An open serial reader that is replaced closes its port.
TEST_F(PtyReaderTest, ReplacingAnOpenReaderClosesItsPort)
{
  QStringList log;
  TTargetReaderManager manager;
  manager.RegisterReader(QStringLiteral("DISAG RMIII"), [] { return std::make_unique<TDISAG_RM3>(); });
  manager.RegisterReader(QStringLiteral("Probe"), [&log] { return std::make_unique<TProbeReader>(log); });
  ASSERT_TRUE(manager.SelectReader(QStringLiteral("disag rmiii")));
  // A reference dynamic_cast throws std::bad_cast if the selected reader is not a com device.
  auto &reader = dynamic_cast<TCustomTargetReaderComDevice &>(manager.CurrentReader());
  reader.ComPortNumber = KPort;
  reader.Open();
  ASSERT_TRUE(reader.Connected());
  EXPECT_EQ(Pair.Read(2), QByteArray("V\r"));
  // A port is opened exclusively: a second opener gets it only once the
  // reader let go of it.
  TCommPortDriver other;
  // KPort - 1 names the same port as the reader's ComPortNumber KPort, as the refused Connect
  // shows.
  other.ComPort = KPort - 1;
  EXPECT_FALSE(other.Connect());
  ASSERT_TRUE(manager.SelectReader(QStringLiteral("Probe")));
  // Selecting Probe frees the DISAG reader, which lets go of the port.
  EXPECT_TRUE(other.Connect());
}

// Unset value, number and divisor are -100 and the position is 32000; Unknown and NoPosition start
// true.
TEST(TargetReaderShot, SentinelsAndCoupledSetters)
{
  TTargetReaderShot shot;
  EXPECT_DOUBLE_EQ(shot.GetValue(), -100);
  EXPECT_EQ(shot.GetNumber(), -100);
  EXPECT_DOUBLE_EQ(shot.GetDivisor(), -100);
  EXPECT_DOUBLE_EQ(shot.GetX(), 32000);
  EXPECT_DOUBLE_EQ(shot.GetY(), 32000);
  EXPECT_TRUE(shot.GetUnknown());
  EXPECT_TRUE(shot.GetNoPosition());
  EXPECT_FALSE(shot.GetMissed());
  EXPECT_FALSE(shot.GetDoCheck());

  // SetValue clears both Missed and Unknown, and SetUnknown resets the value to -100.
  shot.SetMissed(true);
  shot.SetValue(9.5);
  EXPECT_FALSE(shot.GetMissed());
  EXPECT_FALSE(shot.GetUnknown());
  shot.SetUnknown(true);
  EXPECT_DOUBLE_EQ(shot.GetValue(), -100);
  shot.SetX(1.5);
  EXPECT_FALSE(shot.GetNoPosition());
  // ClearPosition sets NoPosition but keeps X; setting either coordinate clears NoPosition again.
  shot.ClearPosition();
  EXPECT_TRUE(shot.GetNoPosition());
  EXPECT_DOUBLE_EQ(shot.GetX(), 1.5);
  shot.SetY(-2);
  EXPECT_FALSE(shot.GetNoPosition());
  EXPECT_DOUBLE_EQ(shot.GetY(), -2);
}

TEST(TargetReaderInitSettings, Defaults)
{
  const TTargetReaderInitSettings s;
  EXPECT_DOUBLE_EQ(s.Caliber, 0);
  EXPECT_EQ(s.CaliberUnit, 0);
  EXPECT_EQ(s.TargetType, 1);
  EXPECT_FALSE(s.Divisor);
  EXPECT_EQ(s.DivisorLimit, 100);
  EXPECT_TRUE(s.PrinterEnabled);
  EXPECT_TRUE(s.PrintText.isEmpty());
  EXPECT_EQ(s.ShotsOnVisual, 1);
  EXPECT_EQ(s.Shots, 40);
  EXPECT_FALSE(s.Tenth);
  EXPECT_EQ(s.SerieSize, 10);
}

TEST(TargetReaderComDevice, XorChecksum)
{
  EXPECT_EQ(TCustomTargetReaderComDevice::XorChecksum(QByteArray()), 0);
  // XOR of all bytes, 0 when empty: '1' (0x31) ^ '2' (0x32) = 3.
  EXPECT_EQ(TCustomTargetReaderComDevice::XorChecksum(QByteArray("12")), 3);
  EXPECT_EQ(TCustomTargetReaderComDevice::XorChecksum(QByteArray("V\r")), 'V' ^ '\r');
}

TEST(DisagRm3Readers, RegisteredOnceUnderTheirNames)
{
  // Registering twice does not throw, though a duplicate name otherwise raises EListError.
  RegisterDisagRm3Readers();
  RegisterDisagRm3Readers();
  TTargetReaderManager &manager = TargetReaderManager();
  EXPECT_GE(manager.IndexOf(QStringLiteral("DISAG RMIII")), 0);
  // Sorted order puts the universal reader directly after the classic one.
  EXPECT_EQ(manager.IndexOf(QStringLiteral("disag rmiii universal")),
            manager.IndexOf(QStringLiteral("DISAG RMIII")) + 1);
  EXPECT_EQ(manager.FindReaderClass(QStringLiteral("DISAG RMIII"))()->GetName(), QStringLiteral("DISAG RMIII"));
  // The universal reader's own name differs in case from the name it is registered under.
  EXPECT_EQ(manager.FindReaderClass(QStringLiteral("DISAG RMIII universal"))()->GetName(),
            QStringLiteral("DISAG RMIII Universal"));
}

namespace
{
struct TInitCase
{
  const char *Name;
  bool Universal;
  std::function<void(TTargetReaderInitSettings &)> Change;
  const char *Line;
};
} // namespace

// Cases equal to the defaults' line show where a setting leaves the line unchanged: 16 per mark on
// the universal reader, and targets 21 and 9 on the classic reader.
TEST(DisagRm3Readers, InitialisationLines)
{
  const TInitCase cases[] = {
      {"defaults", false, [](TTargetReaderInitSettings &) {}, "114103211\r"},
      {"defaults universal", true, [](TTargetReaderInitSettings &) {}, "114103211\r"},
      {"universal club card", true,
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 20;
         s.ShotsOnVisual = 12;
         s.Tenth = true;
         // The expected line keeps only the first ten characters of this print text.
         s.PrintText = QStringLiteral("CLUBKAMPIOENSCHAP");
       },
       "71420321CCLUBKAMPIO\r"},
      {"12 per mark classic", false, [](TTargetReaderInitSettings &s) { s.ShotsOnVisual = 12; }, "114103215\r"},
      {"16 per mark universal", true, [](TTargetReaderInitSettings &s) { s.ShotsOnVisual = 16; },
       "114103211\r"},
      {"strip of 5, one shot, divisor, printer off", false,
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 2;
         s.Shots = 1;
         s.Divisor = true;
         s.PrinterEnabled = false;
       },
       "120403221\r"},
      {"pistol strip of 10, 101 shots, both, limit 4001", false,
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 3;
         s.Shots = 101;
         s.Tenth = true;
         s.Divisor = true;
         s.DivisorLimit = 4001;
       },
       "139516211\r"},
      {"50 m rifle, 61 shots, limit 50", false,
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 16;
         s.Shots = 61;
         s.DivisorLimit = 50;
       },
       "617101211\r"},
      {"sport pistol classic and universal", false, [](TTargetReaderInitSettings &s) { s.TargetType = 21; },
       "114103211\r"},
      {"sport pistol universal", true, [](TTargetReaderInitSettings &s) { s.TargetType = 21; }, "814103211\r"},
      {"precision pistol classic", false, [](TTargetReaderInitSettings &s) { s.TargetType = 9; },
       "114103211\r"},
      {"room rifle", false, [](TTargetReaderInitSettings &s) { s.TargetType = 22; }, "514103211\r"},
  };
  for (const TInitCase &c : cases)
  {
    TTargetReaderInitSettings settings;
    c.Change(settings);
    // The universal reader is held as a TDISAG_RM3, so InitLine is reached through the base type.
    const std::unique_ptr<TDISAG_RM3> reader =
        c.Universal ? std::make_unique<TDISAG_RM3_Universeel>() : std::make_unique<TDISAG_RM3>();
    EXPECT_EQ(reader->InitLine(settings), QByteArray(c.Line)) << c.Name;
  }
}

TEST(DisagRm3Readers, SupportedTargets)
{
  TDISAG_RM3 classic;
  TDISAG_RM3_Universeel universal;
  QList<int> classicIds;
  QList<int> universalIds;
  // Ids 0 to 23; the universal reader adds 19, 20 and 21 to the classic set.
  for (int id = 0; id <= 23; ++id)
  {
    if (classic.SupportsTarget(id))
      classicIds << id;
    if (universal.SupportsTarget(id))
      universalIds << id;
  }
  EXPECT_EQ(classicIds, (QList<int>{1, 2, 3, 4, 6, 7, 9, 16, 17, 22}));
  EXPECT_EQ(universalIds, (QList<int>{1, 2, 3, 4, 6, 7, 9, 16, 17, 19, 20, 21, 22}));
}

TEST(DisagRm3Readers, ShotLines)
{
  TDISAG_RM3 reader;
  reader.TargetType = 1;
  TRaised raised(reader);
  // Two lines in one delivery; each is split off at its carriage return and raised as data without
  // it.
  reader.Port().OnReceiveData(QByteArray("3;9.8;123.4;1.0;-0.5;M\r1;?.?;0;0;0;\r"));
  ASSERT_EQ(raised.Shots.size(), 2u);
  const TTargetReaderShot &shot = raised.Shots[0];
  EXPECT_EQ(shot.GetNumber(), 3);
  EXPECT_DOUBLE_EQ(shot.GetValue(), 9.8);
  EXPECT_FALSE(shot.GetUnknown());
  EXPECT_DOUBLE_EQ(shot.GetDivisor(), 123.4);
  // X 1.0 and Y -0.5 scale by 2.75 for target 1.
  EXPECT_DOUBLE_EQ(shot.GetX(), 2.75);
  EXPECT_DOUBLE_EQ(shot.GetY(), -1.375);
  EXPECT_FALSE(shot.GetNoPosition());
  // The "M" in the sixth field sets DoCheck.
  EXPECT_TRUE(shot.GetDoCheck());
  const TTargetReaderShot &unknown = raised.Shots[1];
  EXPECT_EQ(unknown.GetNumber(), 1);
  // A value "?.?" makes the shot unknown with value -100, while its coordinates are still read.
  EXPECT_TRUE(unknown.GetUnknown());
  EXPECT_DOUBLE_EQ(unknown.GetValue(), -100);
  EXPECT_DOUBLE_EQ(unknown.GetX(), 0);
  EXPECT_DOUBLE_EQ(unknown.GetY(), 0);
  EXPECT_FALSE(unknown.GetDoCheck());
  EXPECT_EQ(raised.Lines, (QStringList{"3;9.8;123.4;1.0;-0.5;M", "1;?.?;0;0;0;"}));
}

namespace
{
struct TScaleCase
{
  int TargetType;
  double Reader;
  double Millimetres;
};
} // namespace

TEST(DisagRm3Readers, CoordinatesFollowTheTarget)
{
  // Each case sends X = Y = Reader, so the factor is Millimetres / Reader: 2.75 for targets 1 and
  // 3, 2.625 for 2, 8 for 4, 6 and 16, 2.1 for 7, 25 for 9 and 19, 17 for 20, and 1 for 0, 17, 21
  // and 22.
  const TScaleCase cases[] = {
      {1, 1.0, 2.75},  {1, -0.5, -1.375}, {3, -1.0, -2.75}, {2, 2.0, 5.25}, {22, 3.5, 3.5},
      {17, 3.5, 3.5},  {0, 3.5, 3.5},     {4, 1.5, 12.0},   {6, -1, -8},    {16, 2, 16},
      {7, 10, 21},     {9, 2, 50},        {19, -1, -25},    {20, 2, 34},    {21, 2, 2},
  };
  for (const TScaleCase &c : cases)
  {
    TDISAG_RM3_Universeel reader;
    reader.TargetType = c.TargetType;
    TRaised raised(reader);
    const QByteArray line = QStringLiteral("1;9;0;%1;%1;\r").arg(c.Reader).toLatin1();
    // Goes straight to DataReceived, past the port.
    reader.DataReceived(line, static_cast<int>(line.size()));
    ASSERT_EQ(raised.Shots.size(), 1u) << c.TargetType;
    EXPECT_DOUBLE_EQ(raised.Shots[0].GetX(), c.Millimetres) << c.TargetType << " " << c.Reader;
    EXPECT_DOUBLE_EQ(raised.Shots[0].GetY(), c.Millimetres) << c.TargetType << " " << c.Reader;
  }
}

namespace
{
struct TNoiseCase
{
  const char *Name;
  std::vector<QByteArray> Deliveries;
  QStringList Lines;
  // Value of each shot, in order.
  std::vector<double> Values;
};
} // namespace

TEST(DisagRm3Readers, BadInput)
{
  // 10 KiB without a carriage return.
  const QByteArray longRun(10 * 1024, '7');
  const TNoiseCase cases[] = {
      {"seven fields", {"1;9;0;0;0;;x\r"}, {"1;9;0;0;0;;x"}, {}},
      {"blank and comma vanish", {"2; 9.5;0,0;0;0;\r"}, {"2;9.5;00;0;0;"}, {9.5}},
      {"split over two deliveries", {"4;8.", "5;0;0;0;\r"}, {"4;8.5;0;0;0;"}, {8.5}},
      {"zero byte drops the whole chunk", {QByteArray("5;7;0;0;0;\r6;", 13) + QByteArray(1, '\0') + "x\r"},
       {},
       {}},
      {"value no number", {"3;abc;0;0;0;\r"}, {"3;abc;0;0;0;"}, {-100}},
      {"long run without a carriage return", {longRun, longRun, "\r", "6;9;0;0;0;\r"}, {"6;9;0;0;0;"}, {9}},
      {"other bytes", {QByteArray("\x01\x7f\xff" "7;10;0;0;0;\n\r")}, {"7;10;0;0;0;"}, {10}},
  };
  for (const TNoiseCase &c : cases)
  {
    TDISAG_RM3 reader;
    reader.TargetType = 1;
    TRaised raised(reader);
    for (const QByteArray &delivery : c.Deliveries)
      reader.Port().OnReceiveData(delivery);
    EXPECT_EQ(raised.Lines, c.Lines) << c.Name;
    std::vector<double> values;
    for (const TTargetReaderShot &shot : raised.Shots)
      values.push_back(shot.GetValue());
    EXPECT_EQ(values, c.Values) << c.Name;
  }
}

TEST(DisagRm3Readers, UnreadableValueIsAnUnknownShot)
{
  TDISAG_RM3 reader;
  TRaised raised(reader);
  // A lower-case "m" also sets DoCheck.
  reader.Port().OnReceiveData("x;abc;y;z;w;m\r");
  ASSERT_EQ(raised.Shots.size(), 1u);
  const TTargetReaderShot &shot = raised.Shots[0];
  // An unreadable number and divisor become -100, but an unreadable X becomes 0, not the 32000
  // default.
  EXPECT_EQ(shot.GetNumber(), -100);
  EXPECT_TRUE(shot.GetUnknown());
  EXPECT_DOUBLE_EQ(shot.GetDivisor(), -100);
  EXPECT_DOUBLE_EQ(shot.GetX(), 0);
  EXPECT_TRUE(shot.GetDoCheck());
}

TEST_F(PtyReaderTest, OpenGreetsAndInitializeSendsTheCard)
{
  auto reader = NewReader<TDISAG_RM3>();
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  // Opening starts delivery at a 50 ms pace on a 2400 baud port with RTS/CTS handshaking.
  EXPECT_EQ(Clock->Interval, 50);
  EXPECT_EQ(reader->Port().ComPortSpeed, 2400);
  EXPECT_EQ(reader->Port().ComPortHwHandshaking, TComPortHwHandshaking::RtsCts);
  EXPECT_EQ(Pair.Read(2), QByteArray("V\r"));
  QStringList seen;
  // The slot receives each line with its carriage return before it is sent.
  reader->OnInitMessage = [&seen](TCustomTargetReader &, QString &text) { seen << text; };
  reader->Initialize(TTargetReaderInitSettings());
  EXPECT_EQ(Pair.Read(10), QByteArray("114103211\r"));
  reader->OnInitMessage = [&seen](TCustomTargetReader &, QString &text)
  {
    seen << text;
    // Text set by the slot is sent instead of the computed line.
    text = QStringLiteral("999\r");
  };
  TTargetReaderInitSettings settings;
  settings.TargetType = 4;
  reader->Initialize(settings);
  EXPECT_EQ(Pair.Read(4), QByteArray("999\r"));
  EXPECT_EQ(seen, (QStringList{"114103211\r", "214103211\r"}));
  // Initialize keeps the target type, which later decides how coordinates are scaled.
  EXPECT_EQ(reader->TargetType, 4);
}

TEST_F(PtyReaderTest, InitializeOpensAClosedReaderFirst)
{
  auto reader = NewReader<TDISAG_RM3_Universeel>();
  ASSERT_FALSE(reader->Connected());
  TTargetReaderInitSettings settings;
  settings.TargetType = 20;
  settings.ShotsOnVisual = 12;
  settings.Tenth = true;
  settings.PrintText = QStringLiteral("CLUBKAMPIOENSCHAP");
  reader->Initialize(settings);
  EXPECT_TRUE(reader->Connected());
  // 22 bytes: the 2-byte greeting from the implied Open, then the 20-byte card line.
  EXPECT_EQ(Pair.Read(22), QByteArray("V\r71420321CCLUBKAMPIO\r"));
}

TEST_F(PtyReaderTest, ShotsArriveFromTheLine)
{
  auto reader = NewReader<TDISAG_RM3>();
  TRaised raised(*reader);
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  reader->Initialize(TTargetReaderInitSettings());
  ASSERT_TRUE(Pair.Write("3;9.8;123.4;1.0;-0.5;M\r"));
  ASSERT_TRUE(DeliverUntil([&] { return !raised.Shots.empty(); }));
  EXPECT_EQ(raised.Shots[0].GetNumber(), 3);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetX(), 2.75);
  // A line in two pieces with a pause between them.
  ASSERT_TRUE(Pair.Write("4;10.1;5"));
  // Half a line raises nothing, however long the pause.
  Pump(200);
  EXPECT_EQ(raised.Shots.size(), 1u);
  ASSERT_TRUE(Pair.Write(";0;0;\r"));
  ASSERT_TRUE(DeliverUntil([&] { return raised.Shots.size() == 2; }));
  EXPECT_DOUBLE_EQ(raised.Shots[1].GetValue(), 10.1);
  // After closing nothing more is delivered.
  reader->Close();
  EXPECT_FALSE(reader->Connected());
  // After Close a tick delivers nothing more.
  Clock->Tick();
  EXPECT_EQ(raised.Shots.size(), 2u);
}

TEST_F(PtyReaderTest, ReadsWaitAtMostTheInputTimeout)
{
  auto reader = NewReader<TDISAG_RM3>();
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  TCommPortDriver &port = reader->Port();
  // Reads wait at most 100 ms; the loop keeps reading because part of the bytes may come later.
  port.InputTimeout = 100;
  ASSERT_TRUE(Pair.Write("AB"));
  QByteArray read;
  const QDeadlineTimer deadline(2000);
  while (read.size() < 2 && !deadline.hasExpired())
    read += port.ReadBytes(2 - read.size());
  EXPECT_EQ(read, QByteArray("AB"));
  char c = 0;
  // With nothing left, ReadByte returns false and ReadBytes returns an empty array.
  EXPECT_FALSE(port.ReadByte(c));
  EXPECT_TRUE(port.ReadBytes(4).isEmpty());
}

TEST_F(PtyReaderTest, APortThatCannotBeOpenedStaysClosedQuietly)
{
  // A device path that does not exist: Open, Initialize and Close do not throw and leave the
  // reader closed.
  VinterLocalSettings().TargetReader.PortDevices[KPort] = Pair.SystemEnd() + QStringLiteral("-missing");
  auto reader = NewReader<TDISAG_RM3>();
  reader->Open();
  EXPECT_FALSE(reader->Connected());
  reader->Initialize(TTargetReaderInitSettings());
  EXPECT_FALSE(reader->Connected());
  reader->Close();
  // A port number that names no device at all.
  TDISAG_RM3 nowhere;
  // A port number with no mapped device.
  nowhere.ComPortNumber = 100000;
  nowhere.Open();
  EXPECT_FALSE(nowhere.Connected());
}

} // namespace target_reader_test
