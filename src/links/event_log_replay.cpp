/*
 * Feeds event log lines back into shot and total calls at a replay pace. TEventLogReplayTimer
 * strips each fetched line's time stamp and picks its delay from the "TM" values, a random draw or
 * the fixed delay. Parse splits the rest into "key=value" fields and builds a TReplayEvent, which
 * ProcessReplayLine hands to the shot or total handler or reports through Progress.
 * TProcessLogThread alternates two blocking steps on its host's thread, fetching a line (which
 * sets FDelay) and replaying it, and waits out FDelay on its own thread in between.
 */
#include "links/event_log_replay.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace
{
// "[dd-mm-yy hh:mm] " in front of a line of the event log.
bool HasTimeStamp(const QString &line)
{
  // Only the separators are checked: the dashes at 3 and 6, the space at 9 and the colon at 12;
  // the digits are not.
  return line.size() >= 20 && line.at(3) == u'-' && line.at(6) == u'-' && line.at(9) == u' ' &&
         line.at(12) == u':';
}

// The integer between "TM=" and the next ";", 0 when there is none.
qint64 TimeValue(const QString &line)
{
  // Takes the first "TM=": "Log=SE; TM=100; SS=104" gives 100. Without a ";" the value runs to the
  // end of the line, and an unreadable value gives 0.
  const qsizetype start = line.indexOf(QStringLiteral("TM="));
  if (start < 0)
    return 0;
  const qsizetype from = start + 3;
  qsizetype end = line.indexOf(u';', from);
  if (end < 0)
    end = line.size();
  bool ok = false;
  const qint64 value = line.mid(from, end - from).trimmed().toLongLong(&ok);
  return ok ? value : 0;
}
} // namespace

TEventLogReplayTimer::TEventLogReplayTimer(bool originalDelays, bool randomDelays, int fixedDelay)
    : FOriginalDelays(originalDelays), FRandomDelays(randomDelays), FFixedDelay(std::max(0, fixedDelay))
{
  Random = [](int bound) { return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0; };
}

int TEventLogReplayTimer::Delay(QString &line)
{
  // Lines that are too short, too long or unstamped keep their text and get no delay.
  if (line.size() < 20 || line.size() > KMaxLineLength)
    return 0;
  if (!HasTimeStamp(line))
    return 0;
  const qsizetype close = line.indexOf(u']');
  // Skips "] "; when there is no ']' the line becomes empty, and ReplayLine then skips it.
  line = close >= 0 ? line.mid(close + 2) : QString();
  const qint64 t = TimeValue(line);
  FPrevious = FLast;
  // FLast moves only on the first time, a later time, or a drop of at least KRestartSpan. With
  // FLast 100 and t 130 the delay is 30000 ms; with t 90 FLast stays and the delay is 0. On the
  // first line FPrevious is set to FLast, so that delay is 0 too.
  if (FLast == 0 || t > FLast || t <= FLast - KRestartSpan)
  {
    FLast = t;
    if (FPrevious == 0)
      FPrevious = FLast;
  }
  if (FOriginalDelays)
  {
    // Seconds of the installation; a long pause is bounded by the int.
    const qint64 delay = (FLast - FPrevious) * 1000;
    // A restart makes FLast smaller than FPrevious; the negative delay is clamped to 0.
    return int(std::clamp<qint64>(delay, 0, std::numeric_limits<int>::max()));
  }
  if (FRandomDelays)
    return Random(FFixedDelay);
  return FFixedDelay;
}

namespace EventLogReplay
{
TReplayEvent Parse(const QString &line)
{
  TReplayEvent event;
  if (line.trimmed().isEmpty())
    return event;
  if (line.size() > TEventLogReplayTimer::KMaxLineLength)
  {
    event.Kind = TReplayEvent::Invalid;
    event.Reason = QStringLiteral("line too long");
    return event;
  }
  QHash<QString, QString> values;
  // A ";" always ends a value, parts without "=" are ignored, and a repeated key keeps its last
  // value.
  for (const QString &part : line.split(u';'))
  {
    const qsizetype equals = part.indexOf(u'=');
    if (equals < 0)
      continue;
    values.insert(part.left(equals).trimmed(), part.mid(equals + 1).trimmed());
  }
  const QString log = values.value(QStringLiteral("Log"));
  // Checked by presence, so an empty "Log=" counts as an event line and ends as None.
  if (!values.contains(QStringLiteral("Log")))
  {
    event.Kind = TReplayEvent::Invalid;
    event.Reason = QStringLiteral("no event line");
    return event;
  }
  const auto integer = [&](const char *name, int otherwise, bool *ok = nullptr)
  {
    bool read = false;
    const int value = values.value(QLatin1String(name)).toInt(&read);
    if (ok)
      *ok = read;
    return read ? value : otherwise;
  };
  const auto number = [&](const char *name)
  {
    bool read = false;
    const double value = values.value(QLatin1String(name)).toDouble(&read);
    return read ? value : 0.0;
  };
  if (log == QLatin1String("SE"))
  {
    bool ok = false;
    // SS is in tenths: SS=104 gives Value 10.4.
    const int tenths = integer("SS", 0, &ok);
    // A shot without a readable value would be stored as a zero.
    if (!ok)
    {
      event.Kind = TReplayEvent::Invalid;
      event.Reason = QStringLiteral("shot value \"%1\" unreadable").arg(values.value(QStringLiteral("SS")));
      return event;
    }
    event.Kind = TReplayEvent::Shot;
    const QString kind = values.value(QStringLiteral("PT"));
    // Any other PT value, or none, gives 0.
    event.ShotKind = kind == QLatin1String("Qualification") ? 1 : kind == QLatin1String("Final") ? 2 : 0;
    event.ShotNumber = integer("SNr", -1);
    event.Value = tenths / 10.0;
    event.X = number("X");
    event.Y = number("Y");
    event.Time = integer("TM", 0);
    event.Lane = integer("C", -1);
    return event;
  }
  if (log == QLatin1String("PT"))
  {
    bool ok = false;
    // T=1043 gives TotalValue 104.3.
    const int tenths = integer("T", -1, &ok);
    if (!ok)
    {
      event.Kind = TReplayEvent::Invalid;
      event.Reason = QStringLiteral("total \"%1\" unreadable").arg(values.value(QStringLiteral("T")));
      return event;
    }
    event.Kind = TReplayEvent::TotalEvent;
    event.TotalValue = tenths / 10.0;
    event.Lane = integer("C", -1);
    return event;
  }
  // Other Log kinds give None, which ProcessReplayLine ignores without a message.
  return event;
}
} // namespace EventLogReplay

void TEventLogReplayHandlers::ProcessReplayLine(const QString &line) const
{
  const TReplayEvent event = EventLogReplay::Parse(line);
  switch (event.Kind)
  {
  case TReplayEvent::Shot:
    if (HandleShotEvent)
      HandleShotEvent(event.Lane, event.ShotNumber, event.Value, event.X, event.Y, event.Time, event.ShotKind);
    break;
  case TReplayEvent::TotalEvent:
    if (HandleTotalEvent)
      HandleTotalEvent(event.Lane, event.TotalValue);
    break;
  case TReplayEvent::Invalid:
    if (Progress)
      Progress(3, QStringLiteral("Replay: line skipped (%1): %2").arg(event.Reason, line.left(80)));
    break;
  case TReplayEvent::None:
    break;
  }
}

TProcessLogThread::TProcessLogThread(QObject *host, TSteps steps, bool originalDelays, bool randomDelays,
                                     int fixedDelay)
    : FHost(host), FSteps(std::move(steps)), FTimer(originalDelays, randomDelays, fixedDelay)
{
  // The object frees itself once run returns, so a pointer kept after Stop is left dangling when
  // the thread ends.
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TProcessLogThread::~TProcessLogThread() = default;

qint64 TProcessLogThread::Ticks() const
{
  if (TickCount)
    return TickCount();
  // One clock shared by all instances; the comma expression starts it on the first call only.
  static QElapsedTimer clock;
  static const bool started = (clock.start(), true);
  Q_UNUSED(started);
  return clock.elapsed();
}

void TProcessLogThread::run()
{
  // The steps run on the host's thread and wait for it; a host that is
  // gone leaves them undone.
  const auto onMain = [this](void (TProcessLogThread::*step)())
  {
    QObject *host = FHost.data();
    if (host)
      QMetaObject::invokeMethod(host, [this, step] { (this->*step)(); }, Qt::BlockingQueuedConnection);
  };
  // The mark is set before each replay, so a delay is counted from the start of the previous
  // replay, fetch included.
  qint64 mark = Ticks();
  while (!isInterruptionRequested())
  {
    onMain(&TProcessLogThread::FetchReplayLine);
    // Polls every 10 ms so Stop is noticed quickly; FDelay is atomic because the host thread
    // writes it.
    while (!isInterruptionRequested() && Ticks() < mark + FDelay.load())
      msleep(10);
    // A line fetched just before Stop is not replayed.
    if (isInterruptionRequested())
      break;
    mark = Ticks();
    onMain(&TProcessLogThread::ReplayLine);
  }
}

void TProcessLogThread::FetchReplayLine()
{
  if (!FHost)
    return;
  QString line;
  // With no line the current one is cleared and the next look comes after NoLineDelay.
  if (!FSteps.TakeLine || !FSteps.TakeLine(line))
  {
    FCurrentLine.clear();
    FDelay = FTimer.NoLineDelay();
    return;
  }
  // Delay removes the time stamp in place, so FCurrentLine holds only the fields.
  FDelay = FTimer.Delay(line);
  FCurrentLine = line;
}

void TProcessLogThread::ReplayLine()
{
  if (!FHost || FCurrentLine.isEmpty())
    return;
  if (FSteps.ReplayLine)
    FSteps.ReplayLine(FCurrentLine);
}
