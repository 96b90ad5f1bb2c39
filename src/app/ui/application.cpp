#include "app/ui/application.h"

#include <QEvent>
#include <QMetaEnum>
#include <QThread>

#include <cstdio>
#include <cxxabi.h>

#include "app/database_refusal.h"
#include "app/error_log.h"
#include "app/logger.h"
#include "app/message_boxes.h"
#include "framework/exceptions.h"

namespace
{
// Where the error came from, for the log: the receiver's class and name and
// the kind of event.
QString Origin(QObject *receiver, QEvent *event)
{
  QString origin;
  if (receiver)
  {
    origin = QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty())
      origin += QStringLiteral(" \"%1\"").arg(receiver->objectName());
  }
  if (event)
  {
    const char *kind = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    origin += QStringLiteral(" (%1)").arg(kind ? QString::fromLatin1(kind) : QString::number(event->type()));
  }
  return origin.trimmed();
}
// What the user's box says: a refusal by the database as its sentence (the
// log above holds the technical message), any other error as its message.
QString UserMessage(const std::exception_ptr &error, const QString &message)
{
  try
  {
    if (error)
      std::rethrow_exception(error);
  }
  catch (const std::exception &e)
  {
    const QString refusal = DatabaseRefusalText(e);
    if (!refusal.isEmpty())
      return refusal;
  }
  catch (...)
  {
    // Not one of ours: the plain message below says all there is.
  }
  return message;
}
} // namespace

TVnApplication::TVnApplication(int &argc, char **argv) : QApplication(argc, argv)
{
  SetErrorLogWriter([this](const QString &line) { WriteLog(line); });
}

TVnApplication::~TVnApplication()
{
  SetErrorLogWriter({});
}

TVnApplication *TVnApplication::Instance()
{
  return qobject_cast<TVnApplication *>(QCoreApplication::instance());
}

bool TVnApplication::notify(QObject *receiver, QEvent *event)
{
  try
  {
    return QApplication::notify(receiver, event);
  }
  catch (abi::__forced_unwind &)
  {
    // A thread being cancelled must go on unwinding.
    throw;
  }
  catch (...)
  {
    HandleEventException(std::current_exception(), receiver, event);
    return false;
  }
}

void TVnApplication::SetLogFileName(const QString &fileName)
{
  const QMutexLocker lock(&FLogLock);
  FLogFileName = fileName;
  FLog.reset();
}

void TVnApplication::WriteLog(const QString &line)
{
  const QMutexLocker lock(&FLogLock);
  try
  {
    if (!FLog)
      FLog = std::make_unique<TCvLogger>(FLogFileName);
    FLog->WriteLine(line, true);
  }
  catch (const std::exception &e)
  {
    // A log that cannot be written must not take the message with it.
    std::fprintf(stderr, "%s\n%s\n", e.what(), qUtf8Printable(line));
  }
}

void TVnApplication::HandleEventException(const std::exception_ptr &error, QObject *receiver, QEvent *event)
{
  const QString message = ExceptionMessage(error);
  const QString origin = Origin(receiver, event);
  WriteLog((origin.isEmpty() ? QString() : origin + QStringLiteral(": ")) + message);
  // A box belongs to the main thread; and one at a time.
  if (QThread::currentThread() != thread() || FShowing)
    return;
  FShowing = true;
  try
  {
    ShowErrorBox(UserMessage(error, message));
  }
  catch (...)
  {
    // Nothing more can be done with an error the box itself raised.
  }
  FShowing = false;
}
