/*
 * Implements two serial-port target readers, DISAG SAM4000 and RIKA SAG1, on top of the
 * timer-driven TPolledBlockReader. The base class owns a repeating QTimer whose timeout calls
 * Poll. It gathers bytes into FBuffer with ReadUntil and, in ReadBlock, cuts a received block into
 * fixed-length records that each subclass's ReadRecord turns into a shot for DoShot. Each Poll
 * stops the timer first and restarts it when finished, so no two polls overlap on the port. The
 * RIKA waits between status reads run as single-shot timers guarded by FAlive and FPollNumber.
 */
#include "links/polled_block_readers.h"

#include "links/comm_port_driver.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
constexpr char KEnq = 5;
constexpr char KStx = 2;
constexpr char KAck = 6;
constexpr char KEtb = 23;
constexpr char KSyn = 22;
constexpr char KEot = 4;
constexpr char KFormFeed = 12;
constexpr char KBackspace = 8;
constexpr char KCarriageReturn = 13;
constexpr char KEscape = 27;

// The fixed pause between two status reads of the RIKA poll.
constexpr int KRikaStatusPauseMs = 50;

// Empty or non-numeric text gives the fallback.
int IntegerOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// The characters first to last (1-based, inclusive) of a record.
QString Field(const QString &record, int first, int last)
{
  // For example, Field(r, 6, 11) is mid(5, 6). A record that is too short yields a shorter or
  // empty result.
  return record.mid(first - 1, last - first + 1);
}

// Both readers use 9600 baud, 8 data bits, no parity and 1 stop bit, with no handshaking. Only the
// timeout differs: 2000 ms for DISAG and 1500 ms for RIKA.
void SetPortSettings(TCommPortDriver &port, int timeoutMs)
{
  port.ComPortSpeed = 9600;
  port.ComPortDataBits = 8;
  port.ComPortParity = TComPortParity::None;
  port.ComPortStopBits = 1;
  port.ComPortHwHandshaking = TComPortHwHandshaking::None;
  port.ComPortSwHandshaking = TComPortSwHandshaking::None;
  port.ComPortInBufSize = 2048;
  port.ComPortOutBufSize = 2048;
  port.ComPortPollingDelay = 50;
  port.EnableDTROnOpen = false;
  port.InputTimeout = timeoutMs;
  port.OutputTimeout = timeoutMs;
  port.CheckLineStatus = false;
  port.PacketSize = -1;
  port.PacketTimeout = -1;
  port.PacketMode = TComPortPacketMode::Discard;
}
} // namespace

TPolledBlockReader::TPolledBlockReader() : FPollTimer(std::make_unique<QTimer>())
{
  FPollTimer->setSingleShot(false);
  QObject::connect(FPollTimer.get(), &QTimer::timeout, [this] { Poll(); });
}

TPolledBlockReader::~TPolledBlockReader()
{
  // No poll may reach a reader that is half gone.
  FPollTimer->stop();
  FPollTimer->disconnect();
  FPollTimer.reset();
}

bool TPolledBlockReader::SupportsTarget(int targetType) const
{
  return (targetType >= 1 && targetType <= 9) || targetType == 16 || targetType == 17 || targetType == 18 ||
         targetType == 21 || targetType == 22;
}

// Bytes are fetched by polling, so data notifications are ignored.
void TPolledBlockReader::DataReceived(const QByteArray &, int)
{
}

void TPolledBlockReader::Stop()
{
  StopPolling();
}

bool TPolledBlockReader::Polling() const
{
  return FPollTimer && FPollTimer->isActive();
}

int TPolledBlockReader::PollInterval() const
{
  return FPollTimer ? FPollTimer->interval() : 0;
}

void TPolledBlockReader::StartPolling(int intervalMs)
{
  if (!FPollTimer)
    return;
  // Setting the interval and calling start restarts the countdown. Poll passes PollInterval() back
  // in to keep the current rate.
  FPollTimer->setInterval(intervalMs);
  FPollTimer->start();
}

void TPolledBlockReader::StopPolling()
{
  if (FPollTimer)
    FPollTimer->stop();
}

// A carriage return is stored as ";" so that records can be split like fields, while raw gets the
// bytes unchanged for checksums. The end byte is appended too, so callers chop it. Returns false
// when a read fails or the buffer exceeds KMaxBlockLength.
bool TPolledBlockReader::ReadUntil(char end, QByteArray *raw)
{
  char c = 0;
  while (ReadByte(c))
  {
    if (raw)
      raw->append(c);
    FBuffer.append(c == KCarriageReturn ? ';' : c);
    if (c == end)
      return true;
    if (FBuffer.size() > KMaxBlockLength)
      return false;
  }
  return false;
}

void TPolledBlockReader::ReadBlock(const QString &block)
{
  // The records begin where the seventh header field begins.
  int start = 0;
  int shots = 0;
  // The sixth header field is the shot count: in "a;b;c;d;e;3;...", shots is 3 and the records
  // start after the sixth ";". A block with fewer than six separators is ignored.
  for (int field = 1; field <= 6; ++field)
  {
    const int separator = block.indexOf(QLatin1Char(';'), start);
    if (separator < 0)
      return;
    if (field == 6)
      shots = IntegerOr(block.mid(start, separator - start), 0);
    start = separator + 1;
  }
  const QString records = block.mid(start);
  // The whole block is dropped when the count is below 1 or the records are too short for every
  // shot. Characters beyond the counted records are ignored.
  if (shots < 1 || records.size() / KRecordLength < shots)
    return;
  for (int i = 0; i < shots; ++i)
  {
    TTargetReaderShot shot;
    shot.SetNumber(TTargetReaderShot::KNoNumber);
    shot.SetDoCheck(false);
    shot.SetUnknown(false);
    ReadRecord(records.mid(i * KRecordLength, KRecordLength), shot);
    DoShot(shot);
  }
}

void TDISAG_SAM4000::ApplyPortSettings()
{
  TPolledBlockReader::ApplyPortSettings();
  // The base settings are applied first, and this device's values then overwrite them.
  SetPortSettings(Port(), 2000);
  FBuffer.clear();
}

void TDISAG_SAM4000::Open()
{
  TPolledBlockReader::Open();
  SendByte(static_cast<char>(178));
  StartPolling(300);
}

QString TDISAG_SAM4000::GetName() const
{
  return QStringLiteral("DISAG RMIV & SAM4000");
}

void TDISAG_SAM4000::Stop()
{
  StopPolling();
  if (Connected())
    SendByte(static_cast<char>(176));
}

void TDISAG_SAM4000::Poll()
{
  StopPolling();
  char c = 0;
  // One ENQ is sent, and one answer byte is awaited within the 2000 ms input timeout.
  const bool answered = SendByte(KEnq) && ReadByte(c);
  if (!answered)
  {
    // Once the device has answered, a silence only skips a round. Silence before the first answer
    // closes the port.
    if (FAnswered)
      StartPolling(PollInterval());
    else
      // A device that never answered is not there.
      Close();
    return;
  }
  FAnswered = true;
  // Any answer byte other than STX leaves nothing to read, and polling simply resumes.
  if (c == KStx)
  {
    FBuffer.clear();
    if (ReadUntil(KEtb, nullptr))
    {
      char blockCheck = 0;
      ReadByte(blockCheck);
      // This removes the ETB that ReadUntil appended. The ACK is sent before the block is parsed,
      // and a failed read sends no ACK.
      FBuffer.chop(1);
      SendByte(KAck);
      const QString block = QString::fromLatin1(FBuffer);
      FBuffer.clear();
      ReadBlock(block);
    }
    else
      FBuffer.clear();
  }
  StartPolling(PollInterval());
}

void TDISAG_SAM4000::ReadRecord(const QString &record, TTargetReaderShot &shot) const
{
  const QString value = Field(record, 1, 4);
  // "?.?" marks the value as unknown. Text that fails to parse also ends as unknown through
  // KNoValue.
  if (value.trimmed() == QStringLiteral("?.?"))
    shot.SetUnknown(true);
  else
  {
    shot.SetValue(TargetReaderDecimalOr(value.trimmed(), TTargetReaderShot::KNoValue));
    if (shot.GetValue() == TTargetReaderShot::KNoValue)
      shot.SetUnknown(true);
  }
  const QString divisor = Field(record, 6, 11);
  const QString horizontal = Field(record, 13, 17);
  const QString vertical = Field(record, 19, 23);
  // This exact set of fields means no position, so the position is cleared and no divisor is set.
  if (horizontal == QStringLiteral("+0001") && vertical == QStringLiteral("-0001") &&
      divisor == QStringLiteral("????.?"))
  {
    shot.ClearPosition();
    return;
  }
  shot.SetDivisor(TargetReaderDecimalOr(divisor.trimmed(), TTargetReaderShot::KNoValue));
  double x = IntegerOr(horizontal, 0) / 100.0;
  double y = -(IntegerOr(vertical, 0) / 100.0);
  // Air rifle strips lie turned in the device.
  if (TargetType == 2 || TargetType == 3)
  {
    // This is a quarter turn: x 1.0 and y 2.0 become x 2.0 and y -1.0.
    const double oldX = x;
    x = y;
    y = -oldX;
  }
  shot.SetX(x);
  shot.SetY(y);
}

// FAlive is shared with pending pause timers. The destructor sets it to false, so a timer that
// fires later does nothing.
TRIKA_SAG1::TRIKA_SAG1() : FAlive(std::make_shared<bool>(true))
{
}

TRIKA_SAG1::~TRIKA_SAG1()
{
  *FAlive = false;
}

void TRIKA_SAG1::ApplyPortSettings()
{
  TPolledBlockReader::ApplyPortSettings();
  SetPortSettings(Port(), 1500);
  FBuffer.clear();
}

void TRIKA_SAG1::Open()
{
  TPolledBlockReader::Open();
  if (!SendByte(static_cast<char>(213)))
  {
    Close();
    return;
  }
  TCommPortDriver &port = Port();
  port.InputTimeout = 150;
  // Up to three bytes are read with a short 150 ms timeout before 1500 ms is restored. Bytes "2",
  // "1" and "5" give "V2.15", and any other count gives an empty version.
  const QByteArray answer = ReadBytes(3);
  port.InputTimeout = 1500;
  Version = answer.size() == 3 ? QStringLiteral("V") + QLatin1Char(answer[0]) + QLatin1Char('.') +
                                     QString::fromLatin1(answer.mid(1, 2))
                               : QString();
  StartPolling(350);
}

QString TRIKA_SAG1::GetName() const
{
  return QStringLiteral("RIKA SAG1");
}

QList<QByteArray> TRIKA_SAG1::InitCommands(const TTargetReaderInitSettings &settings)
{
  // Three digits is all the device takes.
  const int shots = std::clamp(settings.Shots, 0, 999);
  // For example, 40 shots give ESC "S040" CR, and 1500 shots are clamped to "S999". ShotsOnVisual
  // 0 becomes 1.
  const int perMark = std::clamp(settings.ShotsOnVisual, 1, 5);
  return {KEscape + QByteArrayLiteral("S") + QByteArray::number(shots).rightJustified(3, '0') +
              KCarriageReturn,
          KEscape + QByteArrayLiteral("U") + QByteArray::number(perMark) + KCarriageReturn,
          KEscape + (settings.Tenth ? QByteArrayLiteral("Z3") : QByteArrayLiteral("Z0")) + KCarriageReturn};
}

void TRIKA_SAG1::Initialize(const TTargetReaderInitSettings &settings)
{
  TPolledBlockReader::Initialize(settings);
  // Sending stops at the first unconfirmed command, which has already closed the port.
  for (const QByteArray &command : InitCommands(settings))
    if (!ConfirmedCommand(command))
      return;
}

bool TRIKA_SAG1::ConfirmedCommand(const QByteArray &command)
{
  bool confirmed = false;
  char c = 1;
  // An ACK confirms the command, and a 0 answer triggers one resend. Any other byte, or no answer,
  // closes the port.
  if (SendText(command) && ReadByte(c))
  {
    if (c == KAck)
      confirmed = true;
    else if (c == 0)
      confirmed = SendText(command) && ReadByte(c) && c == KAck;
  }
  if (!confirmed)
    Close();
  return confirmed;
}

void TRIKA_SAG1::Stop()
{
  StopPolling();
  // The increment makes pending pause steps stale, so none of them sends anything after a stop.
  ++FPollNumber;
  if (Connected())
    SendByte(static_cast<char>(208));
}

bool TRIKA_SAG1::ReadCardRecord(char status, QByteArray &raw, char &checksum)
{
  // raw starts with the status byte and collects the unchanged bytes up to and including EOT for
  // the checksum. The checksum byte itself is read afterwards, and FBuffer loses the EOT.
  raw = QByteArray(1, status);
  FBuffer.clear();
  if (!ReadUntil(KEot, &raw) || !ReadByte(checksum))
  {
    FBuffer.clear();
    return false;
  }
  FBuffer.chop(1);
  return true;
}

void TRIKA_SAG1::Poll()
{
  StopPolling();
  // A poll started anew (or a stop) ends the pauses of the one before.
  ++FPollNumber;
  const int interval = PollInterval();
  // A failed send is simply retried at the next interval.
  if (!SendByte(KSyn))
  {
    StartPolling(interval);
    return;
  }
  char status = 0;
  if (ReadByte(status))
  {
    StatusRead(status, interval);
    return;
  }
  // A device that has not answered yet is asked again after a pause; the
  // pause is a timer, so the application goes on meanwhile.
  AfterStatusPause(
      [this, interval]
      {
        char status = 0;
        if (ReadByte(status))
        {
          StatusRead(status, interval);
          return;
        }
        AfterStatusPause(
            [this, interval]
            {
              // After two pauses with no status byte, a form feed is sent and regular polling
              // resumes.
              SendByte(KFormFeed);
              StartPolling(interval);
            });
      });
}

void TRIKA_SAG1::AfterStatusPause(std::function<void()> step)
{
  // The step runs only if the reader still exists and no newer poll or stop has happened since.
  // The captured this is used only after that check.
  QTimer::singleShot(KRikaStatusPauseMs,
                     [alive = FAlive, poll = FPollNumber, this, step = std::move(step)]
                     {
                       if (*alive && FPollNumber == poll)
                         step();
                     });
}

void TRIKA_SAG1::StatusRead(char status, int interval)
{
  // Status 0 returns to a 350 ms interval, and status 1 reads a card and polls again after 50 ms.
  // Any other status keeps the current interval.
  if (status == 0)
    interval = 350;
  else if (status == 1)
  {
    QByteArray raw;
    char checksum = 0;
    // A record cut off by a silent device is dropped without form feed, so
    // the device keeps the card and sends it again.
    if (ReadCardRecord(status, raw, checksum))
    {
      if (XorChecksum(raw) == static_cast<quint8>(checksum))
      {
        SendByte(KFormFeed);
        ReadBlock(QString::fromLatin1(FBuffer));
      }
      else
      {
        // On a checksum mismatch, a backspace is sent and the record is read once more. That
        // second record gets a form feed either way, but it is parsed only if its checksum
        // matches.
        SendByte(KBackspace);
        if (ReadByte(status) && status == 1 && ReadCardRecord(status, raw, checksum))
        {
          SendByte(KFormFeed);
          if (XorChecksum(raw) == static_cast<quint8>(checksum))
            ReadBlock(QString::fromLatin1(FBuffer));
        }
      }
    }
    FBuffer.clear();
    interval = 50;
  }
  StartPolling(interval);
}

void TRIKA_SAG1::ReadRecord(const QString &record, TTargetReaderShot &shot) const
{
  const QString value = Field(record, 1, 3);
  if (value.trimmed() == QStringLiteral("?.?"))
    shot.SetUnknown(true);
  else
  {
    // The value is in tenths, so "095" gives 9.5. Unparseable text gives -100.0, and the shot is
    // marked unknown when the result equals KNoValue.
    shot.SetValue(IntegerOr(value, -1000) / 10.0);
    if (shot.GetValue() == TTargetReaderShot::KNoValue)
      shot.SetUnknown(true);
  }
  const QString divisor = Field(record, 5, 9);
  const QString horizontal = Field(record, 11, 16);
  const QString vertical = Field(record, 18, 23);
  // This exact set of fields means no position, so the position is cleared and no divisor is set.
  if (divisor == QStringLiteral("65530") && horizontal == QStringLiteral("-00001") &&
      vertical == QStringLiteral("-00001"))
  {
    shot.ClearPosition();
    return;
  }
  // The divisor is in thousandths, so "12345" gives 12.345, and unparseable text gives -100.0. The
  // coordinates are in hundredths, with Y's sign flipped.
  shot.SetDivisor(IntegerOr(divisor, -100000) / 1000.0);
  shot.SetX(IntegerOr(horizontal, 0) / 100.0);
  shot.SetY(-(IntegerOr(vertical, 0) / 100.0));
}

void RegisterPolledBlockReaders()
{
  // call_once registers both readers a single time, however often and from however many threads
  // this is called.
  static std::once_flag registered;
  std::call_once(registered,
                 []
                 {
                   TTargetReaderManager &manager = TargetReaderManager();
                   manager.RegisterReader(QStringLiteral("DISAG RMIV & SAM4000"),
                                          [] { return std::make_unique<TDISAG_SAM4000>(); });
                   manager.RegisterReader(QStringLiteral("RIKA SAG1"),
                                          [] { return std::make_unique<TRIKA_SAG1>(); });
                 });
}
