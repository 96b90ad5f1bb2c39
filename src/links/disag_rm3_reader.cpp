#include "links/disag_rm3_reader.h"

#include "links/comm_port_driver.h"

#include <QStringList>

#include <cmath>
#include <mutex>

namespace
{
constexpr char KCarriageReturn = '\r';

bool KeptInLine(char c)
{
  return c == '-' || c == '.' || c == ';' || c == '?' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

char ShotsCode(int shots)
{
  if (shots <= 1)
    return '0';
  if (shots <= 10)
    return '1';
  if (shots <= 20)
    return '2';
  if (shots <= 30)
    return '3';
  if (shots <= 40)
    return '4';
  if (shots <= 50)
    return '5';
  if (shots <= 60)
    return '6';
  if (shots <= 80)
    return '7';
  if (shots <= 100)
    return '8';
  return '9';
}

char ScoringCode(bool tenth, bool divisor)
{
  if (tenth && divisor)
    return '5';
  if (tenth)
    return '2';
  if (divisor)
    return '4';
  return '1';
}

const char *DivisorLimitCode(int limit)
{
  struct TStep
  {
    int UpTo;
    const char *Code;
  };
  static constexpr TStep KSteps[] = {{50, "01"},   {75, "02"},   {100, "03"},  {125, "04"},
                                     {150, "05"},  {200, "06"},  {250, "07"},  {300, "08"},
                                     {400, "09"},  {500, "10"},  {600, "11"},  {800, "12"},
                                     {1000, "13"}, {2000, "14"}, {4000, "15"}};
  for (const TStep &step : KSteps)
    if (limit <= step.UpTo)
      return step.Code;
  return "16";
}

bool OneOf(int value, std::initializer_list<int> values)
{
  return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

void TDISAG_RM3::ApplyPortSettings()
{
  TCustomTargetReaderComDevice::ApplyPortSettings();
  TCommPortDriver &port = Port();
  port.ComPortSpeed = 2400;
  port.ComPortDataBits = 8;
  port.ComPortParity = TComPortParity::None;
  port.ComPortStopBits = 1;
  port.ComPortHwHandshaking = TComPortHwHandshaking::RtsCts;
  port.ComPortSwHandshaking = TComPortSwHandshaking::None;
  port.ComPortInBufSize = 2048;
  port.ComPortOutBufSize = 2048;
  port.ComPortPollingDelay = 50;
  port.EnableDTROnOpen = true;
  port.InputTimeout = 200;
  port.OutputTimeout = 500;
  port.CheckLineStatus = false;
  port.PacketSize = -1;
  port.PacketTimeout = -1;
  port.PacketMode = TComPortPacketMode::Discard;
  FBuffer.clear();
  FOverrun = false;
}

void TDISAG_RM3::Open()
{
  TCustomTargetReaderComDevice::Open();
  if (Connected())
    SendText(QByteArrayLiteral("V\r"));
}

QString TDISAG_RM3::GetName() const
{
  return QStringLiteral("DISAG RMIII");
}

bool TDISAG_RM3::SupportsTarget(int targetType) const
{
  return OneOf(targetType, {1, 2, 3, 4, 6, 7, 9, 16, 17, 22});
}

char TDISAG_RM3::TargetKindCode(int targetType) const
{
  switch (targetType)
  {
  case 4:
  case 6:
    return '2';
  case 16:
    return '6';
  case 17:
    return '4';
  case 22:
    return '5';
  default:
    return '1';
  }
}

char TDISAG_RM3::ShotsOnVisualCode(int shotsOnVisual) const
{
  if (shotsOnVisual >= 2 && shotsOnVisual <= 4)
    return static_cast<char>('0' + shotsOnVisual);
  if (shotsOnVisual >= 5)
    return '5';
  return '1';
}

QByteArray TDISAG_RM3::InitLine(const TTargetReaderInitSettings &settings) const
{
  QByteArray line;
  line += TargetKindCode(settings.TargetType);
  line += settings.TargetType == 2 ? '2' : settings.TargetType == 3 ? '3' : '1';
  line += ShotsCode(settings.Shots);
  line += ScoringCode(settings.Tenth, settings.Divisor);
  line += DivisorLimitCode(settings.DivisorLimit);
  line += '2';
  line += settings.PrinterEnabled ? '1' : '2';
  line += ShotsOnVisualCode(settings.ShotsOnVisual);
  line += settings.PrintText.left(10).toLatin1();
  line += KCarriageReturn;
  return line;
}

void TDISAG_RM3::Initialize(const TTargetReaderInitSettings &settings)
{
  TCustomTargetReaderComDevice::Initialize(settings);
  const QString line = InitMessage(QString::fromLatin1(InitLine(settings)));
  SendText(line.toLatin1());
}

double TDISAG_RM3::Scale(double value) const
{
  switch (TargetType)
  {
  case 1:
  case 2:
  case 3:
    if (value >= 1)
      return 2.5 * value + 0.25;
    if (value > -1)
      return 2.75 * value;
    return 2.5 * value - 0.25;
  case 4:
  case 6:
  case 16:
    return 8 * value;
  case 7:
    return 2.1 * value;
  case 9:
  case 19:
    return 25 * value;
  case 20:
    return 17 * value;
  default:
    return value;
  }
}

bool TDISAG_RM3::ParseShotLine(const QString &line, TTargetReaderShot &shot) const
{
  const QStringList fields = line.split(QLatin1Char(';'));
  if (fields.size() != 6)
    return false;
  bool isNumber = false;
  const int number = fields[0].toInt(&isNumber);
  shot.SetNumber(isNumber ? number : TTargetReaderShot::KNoNumber);
  if (fields[1] == QLatin1String("?.?"))
    shot.SetUnknown(true);
  else
  {
    const double value = TargetReaderDecimalOr(fields[1], TTargetReaderShot::KNoValue);
    shot.SetValue(value);
    if (value == TTargetReaderShot::KNoValue)
      shot.SetUnknown(true);
  }
  shot.SetDivisor(TargetReaderDecimalOr(fields[2], TTargetReaderShot::KNoValue));
  shot.SetX(Scale(TargetReaderDecimalOr(fields[3], 0.0)));
  shot.SetY(Scale(TargetReaderDecimalOr(fields[4], 0.0)));
  if (fields[5].compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
    shot.SetDoCheck(true);
  return true;
}

void TDISAG_RM3::DataReceived(const QByteArray &data, int size)
{
  const int count = std::min(size, static_cast<int>(data.size()));
  for (int i = 0; i < count; ++i)
  {
    const char c = data[i];
    if (c == KCarriageReturn)
    {
      const QString line = QString::fromLatin1(FBuffer);
      const bool overrun = FOverrun;
      FBuffer.clear();
      FOverrun = false;
      // What is left of an overlong run is no line of the reader.
      if (overrun)
        continue;
      DoData(line);
      TTargetReaderShot shot;
      if (ParseShotLine(line, shot))
        DoShot(shot);
      continue;
    }
    if (!KeptInLine(c))
      continue;
    // No reader line comes near this length: a run this long is noise, and
    // keeping it would let the buffer grow without end.
    if (FOverrun)
      continue;
    if (FBuffer.size() >= KMaxLineLength)
    {
      FBuffer.clear();
      FOverrun = true;
      continue;
    }
    FBuffer += c;
  }
}

QString TDISAG_RM3_Universeel::GetName() const
{
  return QStringLiteral("DISAG RMIII Universal");
}

bool TDISAG_RM3_Universeel::SupportsTarget(int targetType) const
{
  return OneOf(targetType, {1, 2, 3, 4, 6, 7, 9, 16, 17, 19, 20, 21, 22});
}

char TDISAG_RM3_Universeel::TargetKindCode(int targetType) const
{
  switch (targetType)
  {
  case 9:
  case 19:
  case 20:
    return '7';
  case 21:
    return '8';
  default:
    return TDISAG_RM3::TargetKindCode(targetType);
  }
}

char TDISAG_RM3_Universeel::ShotsOnVisualCode(int shotsOnVisual) const
{
  if (shotsOnVisual >= 1 && shotsOnVisual <= 9)
    return static_cast<char>('0' + shotsOnVisual);
  if (shotsOnVisual >= 10 && shotsOnVisual <= 15)
    return static_cast<char>('A' + shotsOnVisual - 10);
  return '1';
}

void RegisterDisagRm3Readers()
{
  static std::once_flag registered;
  std::call_once(registered,
                 []
                 {
                   TTargetReaderManager &manager = TargetReaderManager();
                   manager.RegisterReader(QStringLiteral("DISAG RMIII"),
                                          [] { return std::make_unique<TDISAG_RM3>(); });
                   manager.RegisterReader(QStringLiteral("DISAG RMIII universal"),
                                          [] { return std::make_unique<TDISAG_RM3_Universeel>(); });
                 });
}
