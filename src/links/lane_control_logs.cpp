/*
 * Wraps one event logger and an optional communication logger behind a single mutex, so that
 * writes from several threads come out as whole lines. The event logger is either made and owned
 * here or borrowed from another object, and every write goes through FEvents either way. Which
 * lines reach the communication log depends on the link kind: received messages for both kinds,
 * sent ones only for Häring.
 */
#include "links/lane_control_logs.h"

#include "app/ini_file.h"

#include <QMutexLocker>

TLaneControlLogs::TLaneControlLogs(TLaneLinkKind kind, const QString &eventLogName,
                                   const QString &communicationLogName, TCvLogger::TClock clock)
    : FKind(kind), FOwnedEvents(std::make_unique<TCvLogger>(eventLogName, clock)), FEvents(FOwnedEvents.get())
{
  if (!communicationLogName.isEmpty())
    FCommunication = std::make_unique<TCvLogger>(communicationLogName, clock);
}

TLaneControlLogs::TLaneControlLogs(TLaneLinkKind kind, TCvLogger &eventLog,
                                   const QString &communicationLogName, TCvLogger::TClock clock)
    : FKind(kind), FEvents(&eventLog)
{
  if (!communicationLogName.isEmpty())
    FCommunication = std::make_unique<TCvLogger>(communicationLogName, std::move(clock));
}

TLaneControlLogs::~TLaneControlLogs()
{
  // Held so that the closing lines cannot interleave with a write still running on a lane thread.
  QMutexLocker lock(&FLock);
  // A full disk must not keep the window from closing.
  try
  {
    FEvents->WriteLine(QStringLiteral("Application closed"), true);
    if (FCommunication)
      FCommunication->WriteLine(QStringLiteral("[Application]: Closed"), true);
  }
  catch (...)
  {
    // Only the closing line is lost; the logs written so far are whole.
  }
}

QString TLaneControlLogs::EventLogFileName() const
{
  return FEvents->FileName();
}

QString TLaneControlLogs::CommunicationLogFileName() const
{
  return FCommunication ? FCommunication->FileName() : QString();
}

void TLaneControlLogs::CompetitionActivated(const QString &title)
{
  QMutexLocker lock(&FLock);
  // A line of 70 dashes without a time stamp separates competitions in the event log.
  FEvents->WriteLine(QString(70, QLatin1Char('-')), false);
  FEvents->WriteLine(QStringLiteral("Competition '") + title + QStringLiteral("' activated"), true);
  if (FCommunication)
    FCommunication->WriteLine(
        QStringLiteral("[Application]: Competition '") + title + QStringLiteral("' activated"), true);
}

void TLaneControlLogs::Received(int lane, const QString &text, int code)
{
  QMutexLocker lock(&FLock);
  if (!FCommunication)
    return;
  // Intarso lines carry the command code: lane 3, code 12 and text "abc" give "[Receive]: Lane=3,
  // Command=12, Parameters=abc". Other kinds leave the code out.
  if (FKind == TLaneLinkKind::Intarso)
    FCommunication->WriteLine(ReceivedMemoLine(lane, text, code), true);
  else
    FCommunication->WriteLine(QStringLiteral("[Receive]: Lane=%1, Message=%2").arg(lane).arg(text), true);
}

void TLaneControlLogs::Sent(int lane, const QString &text)
{
  QMutexLocker lock(&FLock);
  if (FCommunication && FKind == TLaneLinkKind::Haering)
    FCommunication->WriteLine(QStringLiteral("[Send]: Lane=%1, Message=%2").arg(lane).arg(text), true);
}

void TLaneControlLogs::Event(const QString &text, bool stamp)
{
  QMutexLocker lock(&FLock);
  FEvents->WriteLine(text, stamp);
}

QString TLaneControlLogs::ReceivedMemoLine(int lane, const QString &text, int code)
{
  return QStringLiteral("[Receive]: Lane=%1, Command=%2, Parameters=%3").arg(lane).arg(code).arg(text);
}

QString TLaneControlLogs::SentMemoLine(int lane, const QString &text, int code)
{
  return QStringLiteral("[Send]: Lane=%1, Command=%2, Parameters=%3").arg(lane).arg(code).arg(text);
}

bool CommunicationLogSwitchedOn(const QString &iniFileName, TLaneLinkKind kind)
{
  const TIniFile ini(iniFileName);
  return ini.ReadBool(QStringLiteral("Log"),
                      kind == TLaneLinkKind::Intarso ? QStringLiteral("IntarsoCommunication")
                                                     : QStringLiteral("HaeringCommunication"),
                      false);
}
