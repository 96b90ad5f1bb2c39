#include "links/disag_rm3_win_reader.h"

#include "links/comm_port_driver.h"

#include <QDeadlineTimer>

#include <cmath>
#include <initializer_list>
#include <mutex>

namespace
{
constexpr char KEnq = 5;
constexpr char KStx = 2;
constexpr char KAck = 6;
constexpr char KNak = 21;
constexpr char KCarriageReturn = 13;

bool OneOf(int value, std::initializer_list<int> values)
{
  for (const int v : values)
    if (v == value)
      return true;
  return false;
}

const char *TargetCode(int targetType)
{
  switch (targetType)
  {
  case 1:
  case 7:
    return "LGES";
  case 2:
    return "LG5";
  case 3:
    return "LG10";
  case 4:
  case 6:
    return "LP";
  case 5:
    return "LPSF";
  case 8:
    return "SCHFE";
  case 9:
  case 19:
  case 20:
    return "GK10";
  case 16:
    return "KK50";
  case 17:
    return "LS2";
  case 18:
    return "LS1";
  case 21:
    return "GK5";
  case 22:
    return "ZS";
  default:
    return "1";
  }
}

struct TCaliberStep
{
  double UpTo;
  const char *Code;
};

const char *StepCode(double caliber, std::initializer_list<TCaliberStep> steps, const char *above)
{
  for (const TCaliberStep &step : steps)
    if (caliber <= step.UpTo)
      return step.Code;
  return above;
}

} // namespace

void TDISAG_RM3_WIN::ApplyPortSettings()
{
  TCustomTargetReaderComDevice::ApplyPortSettings();
  TCommPortDriver &port = Port();
  port.ComPortSpeed = 38400;
  port.ComPortDataBits = 8;
  port.ComPortParity = TComPortParity::None;
  port.ComPortStopBits = 1;
  port.ComPortHwHandshaking = TComPortHwHandshaking::None;
  port.ComPortSwHandshaking = TComPortSwHandshaking::None;
  port.ComPortInBufSize = 2048;
  port.ComPortOutBufSize = 2048;
  port.ComPortPollingDelay = 100;
  port.EnableDTROnOpen = true;
  port.InputTimeout = 200;
  port.OutputTimeout = 500;
  port.CheckLineStatus = false;
  port.PacketSize = -1;
  port.PacketTimeout = -1;
  port.PacketMode = TComPortPacketMode::Discard;
  FBuffer.clear();
}

QString TDISAG_RM3_WIN::GetName() const
{
  return QStringLiteral("DISAG RMIII Windows");
}

bool TDISAG_RM3_WIN::SupportsTarget(int targetType) const
{
  return (targetType >= 1 && targetType <= 9) || (targetType >= 16 && targetType <= 22);
}

QString TDISAG_RM3_WIN::CaliberCode(double caliber, int caliberUnit)
{
  if (caliberUnit == 1)
    return QString::fromLatin1(StepCode(caliber,
                                        {{5.6001, "22"},
                                         {6.0001, "6MM"},
                                         {6.5001, "6.5MM"},
                                         {7.0001, "7MM"},
                                         {7.6201, "30"},
                                         {7.6971, "303"},
                                         {8.0001, "8MM"},
                                         {8.1291, "32"},
                                         {8.3891, "33"},
                                         {9.0001, "9MM"},
                                         {9.0681, "357"},
                                         {9.1441, "36"},
                                         {9.6521, "38"},
                                         {10.162, "40"},
                                         {11.177, "44"},
                                         {11.431, "45"},
                                         {12.711, "50"},
                                         {13.211, "52"},
                                         {13.721, "54"}},
                                        "58"));
  if (caliberUnit == 2)
    return QString::fromLatin1(StepCode(caliber,
                                        {{0.221, "22"},
                                         {0.301, "30"},
                                         {0.304, "303"},
                                         {0.321, "32"},
                                         {0.331, "33"},
                                         {0.358, "357"},
                                         {0.361, "36"},
                                         {0.381, "38"},
                                         {0.401, "40"},
                                         {0.441, "44"},
                                         {0.451, "45"},
                                         {0.501, "50"},
                                         {0.521, "52"},
                                         {0.541, "54"}},
                                        "58"));
  return QString();
}

QString TDISAG_RM3_WIN::CommandLine(const TTargetReaderInitSettings &settings) const
{
  QStringList parts;
  parts << QStringLiteral("SCH=") + QLatin1String(TargetCode(TargetType));
  parts << QStringLiteral("RIA=") + (settings.Tenth ? QStringLiteral("ZR") : QStringLiteral("GR"));
  if (OneOf(TargetType, {9, 19, 20, 21}))
  {
    const QString caliber = CaliberCode(settings.Caliber, settings.CaliberUnit);
    if (!caliber.isEmpty())
      parts << QStringLiteral("KAL=") + caliber;
  }
  parts << QStringLiteral("TEA=HT");
  if (settings.DivisorLimit >= 1)
    parts << QStringLiteral("TEG=%1").arg(std::min(settings.DivisorLimit, 25000));
  parts << QStringLiteral("SSC=%1").arg(
      settings.ShotsOnVisual >= 1 && settings.ShotsOnVisual <= 15 ? settings.ShotsOnVisual : 15);
  parts << QStringLiteral("SGE=%1").arg(settings.Shots >= 1 ? std::min(settings.Shots, 120) : 1);
  parts << QStringLiteral("SZI=%1").arg(settings.SerieSize > 20 ? 0 : settings.SerieSize);
  if (!settings.PrinterEnabled)
    parts << QStringLiteral("KSD");
  if (!settings.PrintText.isEmpty())
    parts << QStringLiteral("DRT=") + settings.PrintText.left(10);
  return parts.join(QLatin1Char(';'));
}

char TDISAG_RM3_WIN::LineChecksum(const QByteArray &line)
{
  if (line.size() < 2)
    return 0;
  quint8 sum = XorChecksum(line);
  if (sum < 32)
    sum += 32;
  return static_cast<char>(sum);
}

void TDISAG_RM3_WIN::Initialize(const TTargetReaderInitSettings &settings)
{
  TCustomTargetReaderComDevice::Initialize(settings);
  const QString line = InitMessage(CommandLine(settings));
  SendCommandLine(line.toLatin1());
}

bool TDISAG_RM3_WIN::SendCommandLine(const QByteArray &line)
{
  if (!Connected())
    return false;
  const QDeadlineTimer stxDeadline(HandshakeTimeout);
  if (!SendByte(KEnq))
    return false;
  bool ready = false;
  char c = 0;
  while (!ready && !stxDeadline.hasExpired())
    ready = ReadByte(c) && c == KStx;
  if (!ready)
    return false;
  const QByteArray framed = line + LineChecksum(line) + KCarriageReturn;
  const QDeadlineTimer ackDeadline(HandshakeTimeout);
  if (!SendText(framed))
    return false;
  while (!ackDeadline.hasExpired())
  {
    if (!ReadByte(c))
      continue;
    if (c == KAck)
      return true;
    if (c == KNak && !SendText(framed))
      return false;
  }
  return false;
}

void TDISAG_RM3_WIN::DataReceived(const QByteArray &data, int size)
{
  for (int i = 0; i < size && i < data.size(); ++i)
  {
    const quint8 c = static_cast<quint8>(data[i]);
    if (c == KCarriageReturn)
    {
      // A lone character may be the start of a line whose rest is late.
      if (FBuffer.size() <= 1)
        continue;
      const QByteArray line = FBuffer;
      FBuffer.clear();
      LineReceived(line);
    }
    else if (c >= 32)
    {
      if (FBuffer.size() >= KMaxLineLength)
        FBuffer.clear();
      FBuffer.append(static_cast<char>(c));
    }
  }
}

void TDISAG_RM3_WIN::LineReceived(const QByteArray &received)
{
  const QByteArray line = received.left(received.size() - 1);
  if (LineChecksum(line) != received.back())
  {
    // The reader repeats a refused line.
    SendByte(KNak);
    return;
  }
  SendByte(KAck);
  const QString text = QString::fromLatin1(line);
  DoData(text);
  if (text.startsWith(QStringLiteral("SCH="), Qt::CaseInsensitive))
    ShotRecords(text.mid(4) + QLatin1Char(';'));
  else if (text.startsWith(QStringLiteral("WSC="), Qt::CaseInsensitive))
  {
    bool ok = false;
    const int value = text.mid(4, 2).toInt(&ok);
    if (ok && value < 0)
      SendCommandLine(QByteArrayLiteral("EDI=0;0"));
  }
}

void TDISAG_RM3_WIN::ShotPosition(double divisor, double angle, double &x, double &y)
{
  // Angles outside a turn do not come from the reader; they are folded into
  // one so that every record has a position.
  if (!std::isfinite(angle))
    angle = 0;
  angle = std::fmod(angle, 360.0);
  if (angle < 0)
    angle += 360.0;
  double a = angle;
  if (a >= 270)
    a -= 270;
  if (a >= 180)
    a -= 180;
  if (a >= 90)
    a -= 90;
  a = a * M_PI / 180.0;
  const double s = std::fabs(std::sin(a) * divisor);
  const double c = std::fabs(std::cos(a) * divisor);
  const int q = static_cast<int>(angle);
  if (q < 90)
  {
    x = s;
    y = -c;
  }
  else if (q < 180)
  {
    x = c;
    y = s;
  }
  else if (q < 270)
  {
    x = -s;
    y = c;
  }
  else
  {
    x = -c;
    y = -s;
  }
  x /= 100.0;
  y /= 100.0;
}

void TDISAG_RM3_WIN::ShotRecords(const QString &text)
{
  QStringList fields;
  int start = 0;
  for (int i = 0; i < text.size(); ++i)
  {
    if (text[i] != QLatin1Char(';'))
      continue;
    fields << text.mid(start, i - start);
    start = i + 1;
    if (fields.size() < 5)
      continue;
    TTargetReaderShot shot;
    bool ok = false;
    const int number = fields[0].toInt(&ok);
    shot.SetNumber(ok ? number : TTargetReaderShot::KNoNumber);
    shot.SetValue(TargetReaderDecimalOr(fields[1], TTargetReaderShot::KNoValue));
    const double divisor = TargetReaderDecimalOr(fields[2], TTargetReaderShot::KNoValue);
    shot.SetDivisor(divisor);
    double x = 0;
    double y = 0;
    ShotPosition(divisor, TargetReaderDecimalOr(fields[3], 0), x, y);
    shot.SetX(x);
    shot.SetY(y);
    if (fields[4].compare(QStringLiteral("K"), Qt::CaseInsensitive) == 0)
      shot.SetDoCheck(true);
    shot.SetUnknown(fields[4].compare(QStringLiteral("U"), Qt::CaseInsensitive) == 0);
    DoShot(shot);
    fields.clear();
  }
}

void RegisterDisagRm3WinReader()
{
  static std::once_flag registered;
  std::call_once(registered,
                 []
                 {
                   TargetReaderManager().RegisterReader(QStringLiteral("DISAG RMIII windows"),
                                                        [] { return std::make_unique<TDISAG_RM3_WIN>(); });
                 });
}
