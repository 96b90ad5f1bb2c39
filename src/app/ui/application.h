#pragma once

#include <QApplication>
#include <QMutex>
#include <QString>

#include <exception>
#include <memory>

class TCvLogger;

// The program's application object. No exception leaves an event handler,
// a slot or a timer into the event loop: notify catches it, writes it to the
// error log and shows its message through the message-box helpers (on the
// error output in unattended runs), and the program goes on with the next
// event. A handler therefore wraps its work only where it adds something to
// the message.
class TVnApplication : public QApplication
{
  Q_OBJECT

public:
  TVnApplication(int &argc, char **argv);
  ~TVnApplication() override;

  // The process's application object when it is one of these, else null.
  static TVnApplication *Instance();

  bool notify(QObject *receiver, QEvent *event) override;

  // The error log; empty (the default) means the program's own log, its
  // name with ".log". The file is opened at the first error.
  const QString &GetLogFileName() const { return FLogFileName; }
  void SetLogFileName(const QString &fileName);

  // What happens with an exception that left the handler of event (both
  // may be null) for receiver: logged, and shown on the main thread; while
  // one error is being shown, the next ones are only logged, so that a
  // failing timer cannot stack boxes without end.
  void HandleEventException(const std::exception_ptr &error, QObject *receiver, QEvent *event);

  // Writes a stamped line to the program's log (the error log).
  void WriteLog(const QString &line);

private:
  QString FLogFileName;
  QMutex FLogLock;
  std::unique_ptr<TCvLogger> FLog;
  bool FShowing = false;
};
