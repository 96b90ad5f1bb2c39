#include "links/haering_lane_communication.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include "framework/atomic_file.h"
#include "framework/exceptions.h"
#include "framework/file_errors.h"
#include "links/haering_link_item.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

namespace
{
// A shot message equal to the last one read within this time is the installation repeating itself.
const qint64 KRepeatWindow = 30000;
// How often the thread looks again for a control file to go or a message file to appear.
const int KFileStep = 250;
// How soon it tries again to open a message file that exists but is still held.
const int KRetryStep = 10;

// Written under a temporary name and renamed, so the installation never sees half a file.
void WriteWhole(const QString &fileName, const QString &text)
{
  const QByteArray data = EncodeLinkText(text);
  WriteFileAtomically(fileName, data,
                      [](const TFwFileWriteFailure &failure)
                      { RaiseFileCreateError(failure.FileName, failure.Reason); });
}

QString Unquoted(const QString &text)
{
  if (text.size() > 1 && text.startsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}
} // namespace

std::shared_ptr<THaeringLaneCommunication>
THaeringLaneCommunication::Start(int lane, const QString &path, int pollDelay,
                                 std::shared_ptr<TLinkHandOver> handOver,
                                 const std::function<void(THaeringLaneCommunication &)> &prepare)
{
  return Launch(std::shared_ptr<THaeringLaneCommunication>(
                    new THaeringLaneCommunication(lane, path, pollDelay, std::move(handOver))),
                prepare);
}

THaeringLaneCommunication::THaeringLaneCommunication(int lane, const QString &path, int pollDelay,
                                                     std::shared_ptr<TLinkHandOver> handOver)
    : TLaneThread(lane, std::move(handOver)), FPollDelay(pollDelay)
{
  SetPath(path);
}

void THaeringLaneCommunication::SetPath(const QString &path)
{
  std::lock_guard lock(FStateLock);
  FPath = path;
  if (!FPath.isEmpty() && !FPath.endsWith(QLatin1Char('/')) && !FPath.endsWith(QLatin1Char('\\')))
    FPath += QLatin1Char('/');
}

void THaeringLaneCommunication::ClearEvents()
{
  std::lock_guard lock(FStateLock);
  FOnMessage = nullptr;
  FOnUnreadable = nullptr;
  FOnError = nullptr;
  FOnSent = nullptr;
}

// ---- commands ------------------------------------------------------------------------

QString THaeringLaneCommunication::CommandText(TLaneCommand command)
{
  switch (command)
  {
  case TLaneCommand::Start:
    return QStringLiteral("13 - Starten");
  case TLaneCommand::Halt:
    return QStringLiteral("52 - Anhalten");
  case TLaneCommand::End:
    return QStringLiteral("53 - Beenden");
  case TLaneCommand::Unlock:
    return QStringLiteral("66 - Entsperren");
  case TLaneCommand::Match:
    return QStringLiteral("70 - Match");
  case TLaneCommand::Sighters:
    return QStringLiteral("71 - Probe");
  case TLaneCommand::BlockOff:
    return QStringLiteral("74Block aus");
  case TLaneCommand::FinalMode:
    return QStringLiteral("22  ");
  case TLaneCommand::QualificationMode:
    return QStringLiteral("23  ");
  }
  return QString();
}

void THaeringLaneCommunication::SendText(const QString &text)
{
  QueueCommand(Unquoted(text));
}

QString THaeringLaneCommunication::SetupMessage(int lane, const THaeringLinkItem &item)
{
  const QStringList fields = {
      QStringLiteral("1"),
      QString::number(lane),
      QString::number(item.GetParticipantID()),
      LinkSafeField(item.Name),
      QStringLiteral("10"),
      LinkSafeField(item.DisciplineCode),
      LinkSafeField(item.DisciplineName),
      QString::number(item.Positions),
      item.GetFinalID() > 0 || item.Tenth ? QStringLiteral("1") : QStringLiteral("0"),
      QString::number(item.Shots),
      QString::number(item.ShootingTime < 1 ? 120 : item.ShootingTime),
      QString::number(item.SubSerieShots),
      QStringLiteral("0"),
  };
  QString text = QStringLiteral("67 ") + fields.first() + QLatin1Char(' ');
  for (qsizetype i = 1; i < fields.size(); ++i)
    text += QStringLiteral("; ") + fields[i] + QLatin1Char(' ');
  return text;
}

// ---- the thread ----------------------------------------------------------------------

qint64 THaeringLaneCommunication::Now() const
{
  THaeringClock clock;
  {
    std::lock_guard lock(FStateLock);
    clock = FClock;
  }
  return clock ? clock() : LinkSteadyNow();
}

void THaeringLaneCommunication::Execute()
{
  while (!Stopping())
  {
    bool activity = false;
    try
    {
      activity = ReceiveStep();
    }
    catch (...)
    {
      ReportError(QStringLiteral("Error on receive: ") + ExceptionMessage(std::current_exception()));
    }
    if (Stopping())
      break;
    try
    {
      activity = SendStep() || activity;
    }
    catch (...)
    {
      ReportError(QStringLiteral("Error on send: ") + ExceptionMessage(std::current_exception()));
    }
    const int q = std::max(FPollDelay.load(), 200) / 4;
    Pause(Paced(activity ? 2 * q : 4 * q));
  }
}

bool THaeringLaneCommunication::ReceiveStep()
{
  std::lock_guard lock(FReceiveLock);
  bool activity = false;
  // A message read before stays until it was handled; its control file stays
  // too, so the installation sends nothing new meanwhile.
  if (FActive && FReceiveQueue.empty())
    ReadFromFiles();
  while (!FReceiveQueue.empty() && !Stopping())
  {
    TReceived &message = FReceiveQueue.front();
    if (message.Text.isEmpty())
    {
      // An empty message is acknowledged and not passed on.
      const QString controlFile = message.ControlFile;
      FReceiveQueue.pop_front();
      Acknowledge(controlFile);
      activity = true;
      continue;
    }
    // A message whose store failed waits for its pause.
    if (FRetryAt > 0 && LinkSteadyNow() < FRetryAt)
      break;
    bool handled = false;
    try
    {
      handled = PassOn(message);
    }
    catch (...)
    {
      // The message stays first and its control file in place: the
      // installation sends nothing new meanwhile, and nothing is lost. A
      // message that can never be stored is set aside by the window itself.
      ++FRetries;
      FRetryAt = LinkSteadyNow() + RetryPause(FRetries);
      throw;
    }
    FRetries = 0;
    FRetryAt = 0;
    if (!handled)
      break;
    const QString controlFile = message.ControlFile;
    FReceiveQueue.pop_front();
    // Only now is the message safe (stored by the window): the installation may send the next one.
    Acknowledge(controlFile);
    activity = true;
  }
  return activity;
}

void THaeringLaneCommunication::ReadFromFiles()
{
  const QString path = Path();
  if (path.isEmpty())
    return;
  const QString lane = QString::number(FLane);
  const QString controlFile = path + QStringLiteral("HSlav") + lane + QStringLiteral(".ctl");
  const QString messageFile = path + QStringLiteral("HSlav") + lane + QStringLiteral(".nrt");
  if (!QFileInfo::exists(controlFile))
    return;
  std::optional<QString> read;
  bool tooLarge = false;
  {
    QFile control(controlFile);
    // Held open during the read, as the installation expects. A file that
    // cannot be read now stays with its control file and is read in a later
    // pass: it is never given up.
    if (!control.open(QIODevice::ReadOnly))
      RaiseFileOpenError(controlFile, control.errorString());
    read = ReadMessageFile(messageFile, tooLarge);
  }
  if (!read)
    return;
  const qint64 now = Now();
  if (tooLarge)
  {
    // Kept for the operator, never deleted: the control file goes once the
    // window has set the message aside.
    FReceiveQueue.push_back({*read, controlFile, true});
    return;
  }
  FLastReadTime = now;
  QString text = read->trimmed();
  if (text.startsWith(QLatin1Char('"')))
    text = Unquoted(text);
  // Repeats are dropped here, where the message is read, not where it is
  // handled: a message that failed and is tried again is no repeat.
  if (text.startsWith(QLatin1String("20")))
  {
    if (text == FLastShot && now - FLastShotTime <= KRepeatWindow)
    {
      Acknowledge(controlFile);
      return;
    }
    FLastShot = text;
    FLastShotTime = now;
  }
  FReceiveQueue.push_back({text, controlFile, false});
}

std::optional<QString> THaeringLaneCommunication::ReadMessageFile(const QString &fileName, bool &tooLarge)
{
  tooLarge = false;
  const qint64 deadline = LinkSteadyNow() + FExchangeTimeout;
  for (;;)
  {
    QString error;
    int step = KFileStep;
    QFile file(fileName);
    if (file.exists())
    {
      step = KRetryStep;
      if (file.open(QIODevice::ReadOnly))
      {
        QByteArray data = file.read(KMaxMessageSize + 1);
        if (file.error() == QFileDevice::NoError)
        {
          if (data.size() > KMaxMessageSize)
          {
            tooLarge = true;
            data.truncate(KMaxMessageSize);
          }
          return DecodeLinkText(data);
        }
      }
      error = file.errorString();
    }
    else
      error = QStringLiteral("The file does not exist.");
    const qint64 left = deadline - LinkSteadyNow();
    if (left <= 0)
      RaiseFileOpenError(fileName, error);
    if (Pause(static_cast<int>(std::min<qint64>(step, left))))
      return std::nullopt;
  }
}

bool THaeringLaneCommunication::PassOn(TReceived &message)
{
  const QString text = message.Text;
  const bool unreadable = message.Unreadable;
  const auto result = RunOnMain(
      [text, unreadable](THaeringLaneCommunication &self)
      {
        const TMessageEvent handler = self.LockedGet(unreadable ? self.FOnUnreadable : self.FOnMessage);
        if (handler)
          handler(&self, self.FLane, text);
      });
  return result == TLinkHandOver::TResult::Done;
}

void THaeringLaneCommunication::Acknowledge(const QString &controlFile)
{
  if (controlFile.isEmpty() || !QFileInfo::exists(controlFile))
    return;
  QFile file(controlFile);
  if (!file.remove())
    throw EInOutError(QStringLiteral("Cannot delete file \"%1\". %2").arg(controlFile, file.errorString()));
}

bool THaeringLaneCommunication::SendStep()
{
  if (!FActive || Path().isEmpty())
    return false;
  const std::optional<TOutgoing> first = NextOutgoing();
  if (!first)
    return false;
  // Waiting for the installation can take seconds: the main thread queues
  // commands meanwhile.
  if (!WriteMessage(first->Text))
    return false;
  Sent(*first);
  return true;
}

bool THaeringLaneCommunication::WriteMessage(const QString &text)
{
  const QString path = Path();
  const QString lane = QString::number(FLane);
  const QString controlFile = path + QStringLiteral("HServ") + lane + QStringLiteral(".ctl");
  const QString messageFile = path + QStringLiteral("HServ") + lane + QStringLiteral(".nrt");
  const qint64 deadline = LinkSteadyNow() + FExchangeTimeout;
  while (QFileInfo::exists(controlFile))
  {
    const qint64 left = deadline - LinkSteadyNow();
    if (left <= 0)
      return false;
    if (Pause(static_cast<int>(std::min<qint64>(KFileStep, left))))
      return false;
  }
  // The message file is complete before the control file tells that it is there.
  WriteWhole(messageFile, QLatin1Char('"') + text + QLatin1Char('"'));
  WriteWhole(controlFile, text);
  const TMessageEvent handler = LockedGet(FOnSent);
  if (handler)
    handler(this, FLane, text);
  return true;
}
