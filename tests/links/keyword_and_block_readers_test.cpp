// The DISAG RM III keyword reader and the polled block readers (SAM4000,
// RIKA SAG1), each talking over a socat pseudo-terminal pair to a device the
// test plays from a thread of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app/local_settings.h"
#include "fake_serial_device.h"
#include "links/comm_port_driver.h"
#include "links/disag_rm3_win_reader.h"
#include "links/polled_block_readers.h"
#include "links/target_reader.h"
#include "support/pty_pair.h"
#include "support/qt_printers.h"

#include <atomic>

namespace keyword_and_block_readers_test
{

namespace
{
// ASCII control codes used by the fake devices and expected in the bytes the readers send. From
// the expectations below, the rika reader polls with KSyn, asks for a repeated card with
// KBackspace and confirms a card with KFormFeed.
constexpr char KEnq = 5;
constexpr char KStx = 2;
constexpr char KAck = 6;
constexpr char KNak = 21;
constexpr char KEtb = 23;
constexpr char KSyn = 22;
constexpr char KEot = 4;
constexpr char KFormFeed = 12;
constexpr char KBackspace = 8;
constexpr char KEscape = 27;

// Stands in for the port's delivery clock: received bytes reach the reader only when the test
// calls Tick. Start records the interval so tests can check it, and after Stop a Tick does
// nothing.
class TTestClock : public TPortDeliveryClock
{
public:
  void Start(int intervalMs, std::function<void()> tick) override
  {
    Interval = intervalMs;
    FTick = std::move(tick);
  }
  void Stop() override { FTick = nullptr; }
  void Tick()
  {
    if (FTick)
      FTick();
  }
  int Interval = -1;

private:
  std::function<void()> FTick;
};

struct TShots
{
  // Collects every text line passed to OnData and every shot passed to OnShot, in the order the
  // reader raises them.
  explicit TShots(TCustomTargetReader &reader)
  {
    reader.OnData = [this](TCustomTargetReader &, const QString &text) { Lines << text; };
    reader.OnShot = [this](TCustomTargetReader &, const TTargetReaderShot &shot) { Shots.push_back(shot); };
  }
  QStringList Lines;
  std::vector<TTargetReaderShot> Shots;
};

QByteArray Checked(const QByteArray &line)
{
  // Frames a line as the keyword device does: the reader's own checksum character, then CR. For
  // the default command line this ends in "z\r".
  return line + TDISAG_RM3_WIN::LineChecksum(line) + '\r';
}

constexpr int KPort = 9;

class SerialDeviceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Without socat there is no pseudo-terminal pair, and the assertion stops the test here.
    ASSERT_TRUE(Pair.Started()) << "socat is needed for the serial tests";
    Device = std::make_unique<TFakeSerialDevice>(Pair.DeviceEnd());
    ASSERT_TRUE(Device->Opened());
    // A reader with ComPortNumber 9 is sent to the system end of the pair, while the fake device
    // holds the other end.
    VinterLocalSettings().TargetReader.PortDevices[KPort] = Pair.SystemEnd();
  }
  void TearDown() override
  {
    // The device script's thread is joined before the port mapping is removed and the fixture is
    // destroyed.
    Device->Join();
    VinterLocalSettings().TargetReader.PortDevices.remove(KPort);
  }

  template <class T> std::unique_ptr<T> NewReader()
  {
    auto reader = std::make_unique<T>();
    reader->ComPortNumber = KPort;
    // The reader owns the clock and Clock only points at it, so Clock is valid while that reader
    // lives. A later NewReader repoints it, as in the loops below.
    auto clock = std::make_unique<TTestClock>();
    Clock = clock.get();
    reader->Port().SetDeliveryClock(std::move(clock));
    return reader;
  }

  // Delivers received bytes until done() holds, for at most three seconds.
  bool DeliverUntil(const std::function<bool()> &done)
  {
    // processEvents lets Qt timers fire, such as the rika reader's pause, and Tick hands over
    // buffered bytes. A false result after three seconds lets the caller fail instead of hanging.
    const QDeadlineTimer deadline(3000);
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

  // Delivers, and so drops, what arrives outside a poll.
  void DeliverFor(int ms)
  {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
    {
      QCoreApplication::processEvents();
      Clock->Tick();
      QThread::msleep(10);
    }
  }

  TPtyPair Pair;
  std::unique_ptr<TFakeSerialDevice> Device;
  TTestClock *Clock = nullptr;
};

// ---------------------------------------------------------------- keyword

struct TCommandCase
{
  const char *Name;
  std::function<void(TTargetReaderInitSettings &)> Change;
  QString Line;
};

TEST(DisagRm3WinReader, CommandLines)
{
  // The tail the default settings give: TEG from the divisor limit, SGE from the shot count, plus
  // the SSC and SZI fields.
  const QString tail = QStringLiteral("TEA=HT;TEG=100;SSC=1;SGE=40;SZI=10");
  // SCH follows the target type and RIA becomes ZR for tenths. KAL is added only on targets that
  // take it and only with a calibre unit. The case names say what each one changes.
  const std::vector<TCommandCase> cases = {
      {"defaults", [](TTargetReaderInitSettings &) {}, "SCH=LGES;RIA=GR;" + tail},
      {"tenth", [](TTargetReaderInitSettings &s) { s.Tenth = true; }, "SCH=LGES;RIA=ZR;" + tail},
      {"calibre ignored on target 1",
       [](TTargetReaderInitSettings &s)
       {
         s.Caliber = 5.7;
         s.CaliberUnit = 1;
       },
       "SCH=LGES;RIA=GR;" + tail},
      {"5.7 mm on target 9",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 9;
         s.Caliber = 5.7;
         s.CaliberUnit = 1;
       },
       "SCH=GK10;RIA=GR;KAL=6MM;" + tail},
      {"6.35 mm on target 19",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 19;
         s.Caliber = 6.35;
         s.CaliberUnit = 1;
       },
       "SCH=GK10;RIA=GR;KAL=6.5MM;" + tail},
      {"7.62 mm on target 21",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 21;
         s.Caliber = 7.62;
         s.CaliberUnit = 1;
       },
       "SCH=GK5;RIA=GR;KAL=30;" + tail},
      {"no unit, no calibre",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 20;
         s.Caliber = 7.62;
       },
       "SCH=GK10;RIA=GR;" + tail},
      {"limits and caps",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 99;
         s.DivisorLimit = 30000;
         s.ShotsOnVisual = 0;
         s.Shots = 150;
         s.SerieSize = 25;
       },
       "SCH=1;RIA=GR;TEA=HT;TEG=25000;SSC=15;SGE=120;SZI=0"},
      {"no limit, no shots",
       [](TTargetReaderInitSettings &s)
       {
         s.DivisorLimit = 0;
         s.Shots = 0;
         s.SerieSize = 20;
       },
       "SCH=LGES;RIA=GR;TEA=HT;SSC=1;SGE=1;SZI=20"},
      {"printer off and print text",
       [](TTargetReaderInitSettings &s)
       {
         s.TargetType = 22;
         s.PrinterEnabled = false;
         s.PrintText = QStringLiteral("CLUBKAMPIOENSCHAP");
       },
       "SCH=ZS;RIA=GR;" + tail + ";KSD;DRT=CLUBKAMPIO"},
  };
  for (const TCommandCase &c : cases)
  {
    TTargetReaderInitSettings settings;
    c.Change(settings);
    TDISAG_RM3_WIN reader;
    reader.TargetType = settings.TargetType;
    EXPECT_EQ(reader.CommandLine(settings), c.Line) << c.Name;
  }
}

TEST(DisagRm3WinReader, CaliberCodesAndChecksums)
{
  struct TCase
  {
    double Caliber;
    int Unit;
    const char *Code;
  };
  // Unit 1 codes from millimetres, so 5.6001 gives 22 and 7.6201 still gives 30. Unit 2 gives the
  // same codes from fractions such as 0.22, and unit 0 gives no code.
  for (const TCase &c :
       {TCase{5.6001, 1, "22"}, TCase{5.7, 1, "6MM"}, TCase{6.35, 1, "6.5MM"}, TCase{7.62, 1, "30"},
        TCase{7.6201, 1, "30"}, TCase{7.65, 1, "303"}, TCase{13.8, 1, "58"}, TCase{0.22, 2, "22"},
        TCase{0.303, 2, "303"}, TCase{0.6, 2, "58"}, TCase{7.62, 0, ""}})
    EXPECT_EQ(TDISAG_RM3_WIN::CaliberCode(c.Caliber, c.Unit), QString::fromLatin1(c.Code))
        << c.Caliber << " unit " << c.Unit;
  EXPECT_EQ(TDISAG_RM3_WIN::LineChecksum("SCH=LGES"), 'x');
  EXPECT_EQ(TDISAG_RM3_WIN::LineChecksum("SCH=LGES;RIA=GR;TEA=HT;TEG=100;SSC=1;SGE=40;SZI=10"), 'z');
  EXPECT_EQ(TDISAG_RM3_WIN::LineChecksum("SCH=1;10.2;250;90;"), 'w');
  // Below 32 the sum is raised into the printable range.
  EXPECT_EQ(TDISAG_RM3_WIN::LineChecksum("AA"), ' ');
  // "A" gives 0 while "AA" gives a space, so the raise into the printable range does not cover
  // every sum below 32.
  EXPECT_EQ(TDISAG_RM3_WIN::LineChecksum("A"), 0);
}

TEST(DisagRm3WinReader, PositionsFromDivisorAndAngle)
{
  struct TCase
  {
    double Angle;
    double X;
    double Y;
  };
  // The divisor in hundredths is the distance and the angle runs clockwise from the top, with y
  // growing downwards: x = d·sin a and y = -d·cos a. For 250 at 30° that gives x = 2.5·0.5 = 1.25
  // and y = -2.5·cos 30°.
  for (const TCase &c : {TCase{0, 0, -2.5}, TCase{90, 2.5, 0}, TCase{180, 0, 2.5}, TCase{270, -2.5, 0},
                         TCase{30, 1.25, -2.5 * std::sqrt(3.0) / 2},
                         TCase{120, 2.5 * std::sqrt(3.0) / 2, 1.25}, TCase{360, 0, -2.5}})
  {
    double x = 0;
    double y = 0;
    TDISAG_RM3_WIN::ShotPosition(250, c.Angle, x, y);
    EXPECT_NEAR(x, c.X, 1e-9) << c.Angle;
    EXPECT_NEAR(y, c.Y, 1e-9) << c.Angle;
  }
}

TEST(DisagRm3WinReader, ShotRecordGroups)
{
  TDISAG_RM3_WIN reader;
  TShots raised(reader);
  // Records come in groups of five fields: number, value, divisor, angle and a flag. The K flag
  // sets DoCheck, and the trailing "4;7;" is not a whole group, so it yields no shot.
  reader.ShotRecords(QStringLiteral("2;9.1;100;0;K;x;abc;q;zz;u;4;7;"));
  ASSERT_EQ(raised.Shots.size(), 2u);
  EXPECT_EQ(raised.Shots[0].GetNumber(), 2);
  EXPECT_TRUE(raised.Shots[0].GetDoCheck());
  EXPECT_FALSE(raised.Shots[0].GetUnknown());
  // Divisor 100 at angle 0 places the shot 1.0 above the centre.
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetY(), -1.0);
  // Fields that are no numbers.
  EXPECT_EQ(raised.Shots[1].GetNumber(), TTargetReaderShot::KNoNumber);
  EXPECT_TRUE(raised.Shots[1].GetUnknown());
  EXPECT_DOUBLE_EQ(raised.Shots[1].GetValue(), TTargetReaderShot::KNoValue);
  EXPECT_DOUBLE_EQ(raised.Shots[1].GetDivisor(), TTargetReaderShot::KNoValue);
  EXPECT_FALSE(raised.Shots[1].GetDoCheck());
}

TEST_F(SerialDeviceTest, KeywordInitializeSendsUnderTheHandshakeAndRepeatsOnNak)
{
  auto reader = NewReader<TDISAG_RM3_WIN>();
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  // Opening sets the speed to 38400 and starts the delivery clock at a 100 ms interval.
  EXPECT_EQ(reader->Port().ComPortSpeed, 38400);
  EXPECT_EQ(Clock->Interval, 100);
  const QByteArray line = Checked("SCH=LGES;RIA=GR;TEA=HT;TEG=100;SSC=1;SGE=40;SZI=10");
  // The default command line's checksum is z, as the checksum test also expects.
  ASSERT_TRUE(line.endsWith("z\r"));
  QByteArray first;
  QByteArray second;
  // The script plays the device side: it waits for ENQ, answers STX, refuses the first line with
  // NAK, and accepts the repeat with ACK.
  Device->Play(
      [&](TFakeSerialDevice &device)
      {
        if (device.Read(1) != QByteArray(1, KEnq))
          return;
        device.Write(QByteArray(1, KStx));
        first = device.ReadUntil('\r');
        device.Write(QByteArray(1, KNak));
        second = device.ReadUntil('\r');
        device.Write(QByteArray(1, KAck));
        // Nothing more once acknowledged.
        device.ReadFor(300);
      });
  QStringList seen;
  reader->OnInitMessage = [&seen](TCustomTargetReader &, QString &text) { seen << text; };
  // Initialize runs the handshake itself and returns only when it ends, so the script can be
  // joined without ticking the clock.
  reader->Initialize(TTargetReaderInitSettings());
  Device->Join();
  EXPECT_EQ(first, line);
  EXPECT_EQ(second, line);
  // After the ACK nothing more is sent: only ENQ and the line twice.
  EXPECT_EQ(Device->Received, QByteArray(1, KEnq) + line + line);
  // The handler sees the line once, without checksum and CR, although it was sent twice.
  EXPECT_EQ(seen, QStringList{QString::fromLatin1(line.chopped(2))});
}

TEST_F(SerialDeviceTest, KeywordWithoutStxNothingIsSent)
{
  auto reader = NewReader<TDISAG_RM3_WIN>();
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  // The device stays silent, so the reader's wait for STX runs out.
  Device->Play([](TFakeSerialDevice &device) { device.ReadFor(1500); });
  // A handler may change the line: what it leaves is what would be sent.
  reader->OnInitMessage = [](TCustomTargetReader &, QString &text) { text = QStringLiteral("SCH=LP"); };
  reader->Initialize(TTargetReaderInitSettings());
  Device->Join();
  EXPECT_EQ(Device->Received, QByteArray(1, KEnq));
}

TEST_F(SerialDeviceTest, KeywordLinesAreCheckedAcknowledgedAndRead)
{
  auto reader = NewReader<TDISAG_RM3_WIN>();
  TShots raised(*reader);
  reader->Open();
  ASSERT_TRUE(reader->Connected());

  std::atomic<bool> done{false};
  QByteArray edi;
  // Each good line is answered with ACK and the bad one with NAK. After WSC=-1 the reader sends
  // EDI=0;0 under the same ENQ, STX and ACK exchange, and WSC=5 is just acknowledged.
  Device->Play(
      [&](TFakeSerialDevice &device)
      {
        device.Write("SCH=1;10.2;250;90;w\r");
        device.Read(1);
        // A wrong checksum is refused.
        device.Write("SCH=5;10.0;0;0;;Q\r");
        device.Read(1);
        // This line holds three whole groups, 2, 3 and 4, and the incomplete "5;6" is dropped.
        // With one shot from the first line and two from the last, that makes six shots.
        device.Write(Checked("SCH=2;9.1;100;0;K;3;8.0;200;180;U;4;7.0;100;270;;5;6"));
        device.Read(1);
        device.Write(Checked("SCH=6;9.9;250;270;;7;9.8;250;0;"));
        device.Read(1);
        // The reader asks the system for the next card.
        device.Write(Checked("WSC=-1"));
        device.Read(1);
        if (device.Read(1) == QByteArray(1, KEnq))
        {
          device.Write(QByteArray(1, KStx));
          edi = device.ReadUntil('\r');
          device.Write(QByteArray(1, KAck));
        }
        device.Write(Checked("WSC=5"));
        device.ReadFor(300);
        done = true;
      });
  // Lines from the device reach the reader only through Tick, so the test must keep delivering
  // until the script ends.
  ASSERT_TRUE(DeliverUntil([&] { return done.load(); }));
  Device->Join();
  EXPECT_EQ(Device->Received, QByteArray(1, KAck) + QByteArray(1, KNak) + QByteArray(3, KAck) +
                                  QByteArray(1, KEnq) + Checked("EDI=0;0") + QByteArray(1, KAck));
  EXPECT_EQ(edi, Checked("EDI=0;0"));
  ASSERT_EQ(raised.Shots.size(), 6u);
  const TTargetReaderShot &first = raised.Shots[0];
  EXPECT_EQ(first.GetNumber(), 1);
  EXPECT_DOUBLE_EQ(first.GetValue(), 10.2);
  EXPECT_DOUBLE_EQ(first.GetDivisor(), 250);
  EXPECT_NEAR(first.GetX(), 2.5, 1e-9);
  EXPECT_NEAR(first.GetY(), 0, 1e-9);
  EXPECT_FALSE(first.GetNoPosition());
  EXPECT_TRUE(raised.Shots[1].GetDoCheck());
  EXPECT_NEAR(raised.Shots[1].GetY(), -1.0, 1e-9);
  EXPECT_TRUE(raised.Shots[2].GetUnknown());
  EXPECT_DOUBLE_EQ(raised.Shots[2].GetValue(), TTargetReaderShot::KNoValue);
  // The U flag drops the value and marks the shot unknown but keeps its position: 200 at 180° puts
  // it 2.0 below the centre.
  EXPECT_NEAR(raised.Shots[2].GetY(), 2.0, 1e-9);
  EXPECT_EQ(raised.Shots[3].GetNumber(), 4);
  EXPECT_NEAR(raised.Shots[3].GetX(), -1.0, 1e-9);
  EXPECT_EQ(raised.Shots[4].GetNumber(), 6);
  EXPECT_NEAR(raised.Shots[4].GetX(), -2.5, 1e-9);
  EXPECT_NEAR(raised.Shots[5].GetY(), -2.5, 1e-9);
  // The line refused for its checksum is not passed to OnData.
  EXPECT_EQ(raised.Lines,
            (QStringList{"SCH=1;10.2;250;90;", "SCH=2;9.1;100;0;K;3;8.0;200;180;U;4;7.0;100;270;;5;6",
                         "SCH=6;9.9;250;270;;7;9.8;250;0;", "WSC=-1", "WSC=5"}));
}

// ---------------------------------------------------------------- blocks

constexpr const char *KSamRecord = "10.4 0012.3 +0150 -0075 ";
// Fields are value in tenths, divisor in thousandths, and x and y in hundredths with y's sign
// reversed: 098 gives 9.8, 01234 gives 1.234, +00150 gives x 1.5 and -00075 gives y 0.75.
constexpr const char *KRikaRecord = "098 01234 +00150 -00075 ";

QByteArray Header(int shots)
{
  // Five filler lines, then the shot count, each ended by CR, as the device puts them before the
  // records.
  return QByteArrayLiteral("A1\rB2\rC3\rD4\rE5\r") + QByteArray::number(shots) + '\r';
}

QByteArray SamBlock(const QByteArray &body)
{
  // The block is framed by STX and by ETB with one byte after it.
  return QByteArray(1, KStx) + body + KEtb + 'c';
}

QByteArray RikaCard(const QByteArray &body, bool goodChecksum = true)
{
  // A start byte of 1, the body, EOT, then the XOR of all those bytes. XOR with 0x55 always
  // changes the sum, so the bad copy always fails the check.
  const QByteArray raw = QByteArray(1, 1) + body + KEot;
  const quint8 sum = TCustomTargetReaderComDevice::XorChecksum(raw);
  return raw + static_cast<char>(goodChecksum ? sum : sum ^ 0x55);
}

TEST(PolledBlockReaders, SamRecords)
{
  TDISAG_SAM4000 reader;
  TShots raised(reader);
  // A record holds value, divisor, x and y, with x and y in hundredths and y's sign reversed:
  // +0150 gives x 1.5 and -0075 gives y 0.75.
  reader.ReadBlock(QString::fromLatin1(QByteArray("a;b;c;d;e;3;") + KSamRecord + " ?.? ????.? +0001 -0001 " +
                                       "abcd efghij klmno pqrst "));
  ASSERT_EQ(raised.Shots.size(), 3u);
  const TTargetReaderShot &shot = raised.Shots[0];
  EXPECT_DOUBLE_EQ(shot.GetValue(), 10.4);
  EXPECT_DOUBLE_EQ(shot.GetDivisor(), 12.3);
  EXPECT_DOUBLE_EQ(shot.GetX(), 1.5);
  EXPECT_DOUBLE_EQ(shot.GetY(), 0.75);
  EXPECT_EQ(shot.GetNumber(), TTargetReaderShot::KNoNumber);
  EXPECT_FALSE(shot.GetUnknown());
  EXPECT_TRUE(raised.Shots[1].GetUnknown());
  // An unreadable value and divisor mark the shot as having no position.
  EXPECT_TRUE(raised.Shots[1].GetNoPosition());
  EXPECT_DOUBLE_EQ(raised.Shots[1].GetDivisor(), TTargetReaderShot::KNoValue);
  // Letters where digits belong: an unreadable shot at the centre.
  EXPECT_TRUE(raised.Shots[2].GetUnknown());
  EXPECT_DOUBLE_EQ(raised.Shots[2].GetDivisor(), TTargetReaderShot::KNoValue);
  EXPECT_DOUBLE_EQ(raised.Shots[2].GetX(), 0);

  // Air rifle strips lie turned.
  raised.Shots.clear();
  reader.TargetType = 2;
  // On target type 2 the same record comes out turned by a quarter: x takes the y value and y
  // takes -x.
  reader.ReadBlock(QString::fromLatin1(QByteArray("a;b;c;d;e;1;") + KSamRecord));
  ASSERT_EQ(raised.Shots.size(), 1u);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetX(), 0.75);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetY(), -1.5);

  // The position mark needs all three texts.
  raised.Shots.clear();
  reader.TargetType = 1;
  reader.ReadBlock(QStringLiteral("a;b;c;d;e;1;10.0 ????.? +0001 -0002 "));
  ASSERT_EQ(raised.Shots.size(), 1u);
  EXPECT_FALSE(raised.Shots[0].GetNoPosition());
  // Here the divisor alone is unreadable, so the position stays and -0002 gives y 0.02.
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetY(), 0.02);
}

TEST(PolledBlockReaders, BlocksThatMakeNoShots)
{
  // The blocks are: a count of 3 with two and a half records, a count that is a letter, a count of
  // 0, a count field missing, an empty block, and a count of 999. Each yields no shot at all, not
  // even for its whole records.
  for (const char *block : {"a;b;c;d;e;3;10.4 0012.3 +0150 -0075 10.4 0012.3 +0150 -0075 10.4 0012.3 ",
                            "a;b;c;d;e;x;10.4 0012.3 +0150 -0075 ", "a;b;c;d;e;0;10.4 0012.3 +0150 -0075 ",
                            "a;b;c;d;10.4 0012.3 +0150 -0075 ", "", "a;b;c;d;e;999;10.4 0012.3 +0150 -0075 "})
  {
    TDISAG_SAM4000 sam;
    TRIKA_SAG1 rika;
    TShots samShots(sam);
    TShots rikaShots(rika);
    sam.ReadBlock(QString::fromLatin1(block));
    rika.ReadBlock(QString::fromLatin1(block));
    EXPECT_TRUE(samShots.Shots.empty()) << block;
    EXPECT_TRUE(rikaShots.Shots.empty()) << block;
  }
}

TEST(PolledBlockReaders, RikaRecords)
{
  TRIKA_SAG1 reader;
  TShots raised(reader);
  reader.ReadBlock(QString::fromLatin1(QByteArray("a;b;c;d;e;3;") + KRikaRecord + "?.? 01000 +00010 +00010 " +
                                       "105 65530 -00001 -00001 "));
  ASSERT_EQ(raised.Shots.size(), 3u);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetValue(), 9.8);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetDivisor(), 1.234);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetX(), 1.5);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetY(), 0.75);
  EXPECT_TRUE(raised.Shots[1].GetUnknown());
  EXPECT_DOUBLE_EQ(raised.Shots[1].GetValue(), TTargetReaderShot::KNoValue);
  EXPECT_DOUBLE_EQ(raised.Shots[2].GetValue(), 10.5);
  EXPECT_TRUE(raised.Shots[2].GetNoPosition());
  EXPECT_DOUBLE_EQ(raised.Shots[2].GetDivisor(), TTargetReaderShot::KNoValue);
  // With default settings the init commands are three ESC-led lines, each ended by CR.
  EXPECT_EQ(TRIKA_SAG1::InitCommands(TTargetReaderInitSettings()),
            (QList<QByteArray>{"\x1bS040\r", "\x1bU1\r", "\x1bZ0\r"}));
}

TEST_F(SerialDeviceTest, SamOpensPollsReadsAndStops)
{
  auto reader = NewReader<TDISAG_SAM4000>();
  TShots raised(*reader);
  // The device thread takes the single byte that Open writes.
  Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
  reader->Open();
  Device->Join();
  ASSERT_TRUE(reader->Connected());
  EXPECT_EQ(Device->Received, QByteArray(1, char(178)));
  EXPECT_TRUE(reader->Polling());
  EXPECT_EQ(reader->PollInterval(), 300);
  // Opening sets a 300 ms poll, a two-second input timeout and no DTR on open.
  EXPECT_EQ(reader->Port().InputTimeout, 2000);
  EXPECT_FALSE(reader->Port().EnableDTROnOpen);

  Device->Received.clear();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        if (device.Read(1) == QByteArray(1, KEnq))
          device.Write(SamBlock(Header(1) + KSamRecord));
        device.Read(1);
      });
  reader->Poll();
  Device->Join();
  // A poll sends ENQ and, after a whole block, ACK.
  EXPECT_EQ(Device->Received, QByteArray(1, KEnq) + KAck);
  ASSERT_EQ(raised.Shots.size(), 1u);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetValue(), 10.4);
  EXPECT_TRUE(reader->Polling());

  // Later silences do not close the reader.
  reader->Port().InputTimeout = 200;
  Device->Received.clear();
  Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
  reader->Poll();
  Device->Join();
  EXPECT_EQ(Device->Received, QByteArray(1, KEnq));
  EXPECT_TRUE(reader->Connected());
  EXPECT_TRUE(reader->Polling());

  Device->Received.clear();
  Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
  reader->Stop();
  Device->Join();
  EXPECT_FALSE(reader->Polling());
  EXPECT_EQ(Device->Received, QByteArray(1, char(176)));
}

TEST_F(SerialDeviceTest, SamSilentAtTheFirstPollCloses)
{
  auto reader = NewReader<TDISAG_SAM4000>();
  reader->Open();
  ASSERT_TRUE(reader->Connected());
  reader->Port().InputTimeout = 200;
  // No Play is started, so the first poll gets no answer; that closes the reader and stops
  // polling.
  reader->Poll();
  EXPECT_FALSE(reader->Connected());
  EXPECT_FALSE(reader->Polling());
  EXPECT_FALSE(reader->Answered());
}

TEST_F(SerialDeviceTest, RikaOpensInitialisesPollsAndStops)
{
  auto reader = NewReader<TRIKA_SAG1>();
  TShots raised(*reader);
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        // Open writes one byte and reads three digits back, which become the version text with a
        // point after the first digit.
        if (device.Read(1) == QByteArray(1, char(213)))
          device.Write("123");
      });
  reader->Open();
  Device->Join();
  ASSERT_TRUE(reader->Connected());
  EXPECT_EQ(reader->Version, QStringLiteral("V1.23"));
  // Opening sets a 1500 ms input timeout and a 350 ms poll.
  EXPECT_EQ(reader->Port().InputTimeout, 1500);
  EXPECT_EQ(reader->PollInterval(), 350);
  EXPECT_TRUE(reader->Polling());

  Device->Received.clear();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        for (int i = 0; i < 3; ++i)
        {
          device.ReadUntil('\r');
          // The device may ask for a command once more.
          device.Write(QByteArray(1, i == 1 ? '\0' : KAck));
        }
        device.ReadUntil('\r');
        device.Write(QByteArray(1, KAck));
      });
  TTargetReaderInitSettings settings;
  settings.Shots = 40;
  settings.ShotsOnVisual = 7;
  settings.Tenth = true;
  reader->Initialize(settings);
  Device->Join();
  EXPECT_TRUE(reader->Connected());
  EXPECT_EQ(Device->Received, QByteArray("\x1bS040\r\x1bU5\r\x1bU5\r\x1bZ3\r"));

  // No card: the poll keeps its slow pace.
  Device->Received.clear();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        device.Read(1);
        device.Write(QByteArray(1, '\0'));
      });
  reader->Poll();
  Device->Join();
  EXPECT_EQ(reader->PollInterval(), 350);

  // A card whose first copy is spoilt on the line.
  Device->Received.clear();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        device.Read(1);
        device.Write(RikaCard(Header(1) + KRikaRecord, false));
        if (device.Read(1) == QByteArray(1, KBackspace))
          device.Write(RikaCard(Header(1) + KRikaRecord));
        device.Read(1);
      });
  reader->Poll();
  Device->Join();
  // The reader polls with SYN, asks again with backspace after the bad checksum, and confirms the
  // good copy with form feed.
  EXPECT_EQ(Device->Received, QByteArray(1, KSyn) + KBackspace + KFormFeed);
  ASSERT_EQ(raised.Shots.size(), 1u);
  EXPECT_DOUBLE_EQ(raised.Shots[0].GetValue(), 9.8);
  // After a card the poll drops to 50 ms, while a poll without a card keeps 350.
  EXPECT_EQ(reader->PollInterval(), 50);
  EXPECT_TRUE(reader->Polling());

  // Both copies spoilt: no shot, but the card is done.
  Device->Received.clear();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        device.Read(1);
        device.Write(RikaCard(Header(1) + KRikaRecord, false));
        if (device.Read(1) == QByteArray(1, KBackspace))
          device.Write(RikaCard(Header(1) + KRikaRecord, false));
        device.Read(1);
      });
  reader->Poll();
  Device->Join();
  // The second bad copy is not asked for again; the card is still confirmed with form feed, and
  // the shot count stays at one.
  EXPECT_EQ(Device->Received, QByteArray(1, KSyn) + KBackspace + KFormFeed);
  EXPECT_EQ(raised.Shots.size(), 1u);

  Device->Received.clear();
  Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
  reader->Stop();
  Device->Join();
  EXPECT_FALSE(reader->Polling());
  // Stop writes a single byte and ends polling.
  EXPECT_EQ(Device->Received, QByteArray(1, char(208)));
}

TEST_F(SerialDeviceTest, RikaRefusedCommandCloses)
{
  auto reader = NewReader<TRIKA_SAG1>();
  Device->Play(
      [](TFakeSerialDevice &device)
      {
        device.Read(1);
        device.Write("100");
        device.ReadUntil('\r');
        device.Write(QByteArray(1, KAck));
        device.ReadUntil('\r');
        device.Write(QByteArray(1, KNak));
        device.ReadFor(300);
      });
  // Initialize is called without Open, and the received bytes show that it opens the port first,
  // with the same byte as Open.
  reader->Initialize(TTargetReaderInitSettings());
  Device->Join();
  EXPECT_FALSE(reader->Connected());
  // The NAK for the second command closes the reader, so the third command is never sent.
  EXPECT_EQ(Device->Received, QByteArray("\xd5\x1bS040\r\x1bU1\r"));
}

// A RIKA that does not answer the status request is asked once more after
// a pause and then fed on; the poll hands the pause to a timer instead of
// holding the application, and a stop during the pause ends the poll.
TEST_F(SerialDeviceTest, RikaSilentOnStatusIsAskedAgainAfterAPause)
{
  for (const bool stopInPause : {false, true})
  {
    SCOPED_TRACE(stopInPause ? "stopped in the pause" : "fed on");
    auto reader = NewReader<TRIKA_SAG1>();
    Device->Play(
        [](TFakeSerialDevice &device)
        {
          device.Read(1);
          device.Write("100");
        });
    reader->Open();
    Device->Join();
    ASSERT_TRUE(reader->Connected());
    // The timeout is made shorter so that the first read runs out quickly.
    reader->Port().InputTimeout = 200;
    // The interval is saved so the fed-on branch can check that polling comes back at the same
    // pace.
    const int interval = reader->PollInterval();
    Device->Received.clear();
    Device->Play(
        [](TFakeSerialDevice &device)
        {
          device.Read(1);
          device.ReadFor(1500);
        });
    reader->Poll();
    // Back from the poll within the first read's time-out: the rest waits.
    EXPECT_FALSE(reader->Polling());
    if (stopInPause)
    {
      reader->Stop();
      DeliverFor(600);
      EXPECT_FALSE(reader->Polling());
    }
    else
    {
      // Polling resumes only through the timer, so events must be processed until it does.
      EXPECT_TRUE(DeliverUntil([&reader] { return reader->Polling(); }));
      EXPECT_EQ(reader->PollInterval(), interval);
    }
    Device->Join();
    // The stopped case ends with the stop byte, the fed-on case with form feed.
    EXPECT_EQ(Device->Received, QByteArray(1, KSyn) + (stopInPause ? char(208) : KFormFeed));
  }
}

// One malformed output of a device, then a good card.
struct TMalformedCase
{
  const char *Name;
  QByteArray Sam;
  QByteArray Rika;
};

TEST_F(SerialDeviceTest, MalformedOutputGivesNoShotAndTheNextCardReads)
{
  const QByteArray letters = "a;b;c;d;e;ab\r";
  // Each case gives a byte sequence for both readers: a card cut short, letters for the count, an
  // oversized count, and bytes outside any frame.
  const std::vector<TMalformedCase> cases = {
      {"cut off by silence", QByteArray(1, KStx) + Header(2) + KSamRecord + "10.",
       QByteArray(1, 1) + Header(2) + KRikaRecord + "09"},
      {"letters for the shot count", SamBlock(letters + KSamRecord), RikaCard(letters + KRikaRecord)},
      {"999 shots announced", SamBlock(Header(999) + KSamRecord), RikaCard(Header(999) + KRikaRecord)},
      {"random bytes", QByteArray("\x13\xff\x7f garbage", 11), QByteArray("\x07\xfe\x7f garbage", 11)},
  };
  for (const TMalformedCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    {
      auto reader = NewReader<TDISAG_SAM4000>();
      TShots raised(*reader);
      Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
      reader->Open();
      Device->Join();
      ASSERT_TRUE(reader->Connected());
      reader->Port().InputTimeout = 200;
      // These flags pick the case in which bytes arrive outside a poll and the case in which no
      // acknowledgement is expected.
      const bool between = QByteArray(c.Name) == "random bytes";
      const bool cutOff = QByteArray(c.Name) == "cut off by silence";
      Device->Received.clear();
      if (between)
      {
        // Bytes that come outside a poll are delivered and dropped. The
        // reader is stopped, so that no poll of its timer takes them; the
        // next poll starts it again.
        Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
        reader->Stop();
        Device->Join();
        Device->Received.clear();
        // The test thread writes from the device end directly, with no script running, so the
        // reader receives the bytes while it is stopped.
        Device->Write(c.Sam);
        DeliverFor(300);
      }
      else
      {
        Device->Play(
            [&c](TFakeSerialDevice &device)
            {
              device.Read(1);
              device.Write(c.Sam);
              device.ReadFor(400);
            });
        reader->Poll();
        Device->Join();
      }
      // Whatever the malformed output, it must raise no shot; the poll below then shows that the
      // reader recovers.
      EXPECT_TRUE(raised.Shots.empty());
      // A cut-off block is not acknowledged, so the device sends it again; a
      // whole one is, even when it yields nothing.
      EXPECT_EQ(Device->Received.contains(KAck), !cutOff && !between);
      Device->Play(
          [](TFakeSerialDevice &device)
          {
            device.Read(1);
            device.Write(SamBlock(Header(1) + KSamRecord));
            device.Read(1);
          });
      // This poll also restarts the reader stopped in the random-bytes case.
      reader->Poll();
      Device->Join();
      EXPECT_EQ(raised.Shots.size(), 1u);
      EXPECT_TRUE(reader->Connected());
    }
    {
      auto reader = NewReader<TRIKA_SAG1>();
      TShots raised(*reader);
      Device->Play(
          [](TFakeSerialDevice &device)
          {
            device.Read(1);
            device.Write("100");
          });
      reader->Open();
      Device->Join();
      ASSERT_TRUE(reader->Connected());
      reader->Port().InputTimeout = 200;
      // The same two flags as for the sam reader, with form feed as the rika reader's
      // confirmation.
      const bool between = QByteArray(c.Name) == "random bytes";
      const bool cutOff = QByteArray(c.Name) == "cut off by silence";
      Device->Received.clear();
      if (between)
      {
        Device->Play([](TFakeSerialDevice &device) { device.Read(1); });
        reader->Stop();
        Device->Join();
        Device->Received.clear();
        Device->Write(c.Rika);
        DeliverFor(300);
      }
      else
      {
        Device->Play(
            [&c](TFakeSerialDevice &device)
            {
              device.Read(1);
              device.Write(c.Rika);
              device.ReadFor(400);
            });
        reader->Poll();
        Device->Join();
      }
      EXPECT_TRUE(raised.Shots.empty());
      // Likewise a cut-off card stays in the device.
      EXPECT_EQ(Device->Received.contains(KFormFeed), !cutOff && !between);
      Device->Play(
          [](TFakeSerialDevice &device)
          {
            device.Read(1);
            device.Write(RikaCard(Header(1) + KRikaRecord));
            device.Read(1);
          });
      // A good card after the malformed one must give exactly one shot and leave the reader
      // connected.
      reader->Poll();
      Device->Join();
      EXPECT_EQ(raised.Shots.size(), 1u);
      EXPECT_TRUE(reader->Connected());
    }
  }
}

TEST(PolledBlockReaders, AllFiveReadersAreRegisteredInSortedOrder)
{
  // Both register functions are called twice before the names are checked.
  RegisterDisagRm3WinReader();
  RegisterPolledBlockReaders();
  RegisterDisagRm3WinReader();
  RegisterPolledBlockReaders();
  TTargetReaderManager &manager = TargetReaderManager();
  QStringList names;
  for (int i = 0; i < manager.Count(); ++i)
  {
    QString name;
    manager.GetName(i, name);
    names << name;
  }
  for (const char *name : {"DISAG RMIII windows", "DISAG RMIV & SAM4000", "RIKA SAG1"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // The manager lists its names sorted without regard to case.
  EXPECT_EQ(names, sorted);
  // The lookup name differs from the GetName result only in case, yet the class is found.
  EXPECT_EQ(manager.FindReaderClass(QStringLiteral("DISAG RMIII windows"))()->GetName(),
            QStringLiteral("DISAG RMIII Windows"));
  EXPECT_EQ(manager.FindReaderClass(QStringLiteral("RIKA SAG1"))()->GetName(), QStringLiteral("RIKA SAG1"));
  TDISAG_SAM4000 sam;
  TDISAG_RM3_WIN keyword;
  // The sam reader takes target 18 but not 19, and the keyword reader takes 19 but not 23.
  EXPECT_TRUE(sam.SupportsTarget(18));
  EXPECT_FALSE(sam.SupportsTarget(19));
  EXPECT_TRUE(keyword.SupportsTarget(19));
  EXPECT_FALSE(keyword.SupportsTarget(23));
}
} // namespace

} // namespace keyword_and_block_readers_test
