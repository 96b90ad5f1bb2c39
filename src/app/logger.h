#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QFile;

// An append-only text log: one file opened at creation, one line per call,
// closed when the logger is destroyed. The logger holds an exclusive lock on
// its file; a second logger on a file in use (another running copy of the
// program) writes to a new file whose name carries the date and time.
//
// There is no lock around writes: callers that write from several threads
// hold their own lock around every call.
class TCvLogger
{
public:
  using TClock = std::function<QDateTime()>;

  // An empty file name means the program's own path with the extension ".log"
  // (beside the program, or in the per-user folder when that is not writable).
  // `clock` gives the local time; empty means the system clock.
  explicit TCvLogger(const QString &fileName = QString(), TClock clock = TClock());
  ~TCvLogger();
  TCvLogger(const TCvLogger &) = delete;
  TCvLogger &operator=(const TCvLogger &) = delete;

  // The file written to; differs from the name asked for when that file was in use.
  const QString &FileName() const { return FFileName; }

  // Writes "[dd-mm-yy hh:mm] " + message when stamped, else the message alone,
  // followed by a carriage return and line feed. A write error raises EInOutError.
  // Lines written from several threads never interleave.
  void WriteLine(const QString &message, bool stamp);

private:
  QDateTime Now() const;

  QString FFileName;
  std::unique_ptr<QFile> FFile;
  TClock FClock;
  std::mutex FWriteLock;
};
