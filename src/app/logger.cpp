#include "app/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

#include "app/folders.h"
#include "framework/file_errors.h"

namespace
{
QString DefaultLogFileName()
{
  const QFileInfo program(QCoreApplication::applicationFilePath());
  const QString name = program.completeBaseName().isEmpty() ? program.fileName() : program.completeBaseName();
  return TProgramFileLocation::Default().WritePath(name + QStringLiteral(".log"));
}

[[noreturn]] void RaiseCreateError(const QString &fileName, const QString &reason)
{
  throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
}

// Opens the file for appending (creating it when missing) and takes an
// exclusive lock on it. Returns null when the file is held by another logger;
// raises when the file cannot be created.
std::unique_ptr<QFile> OpenLocked(const QString &fileName, bool truncate)
{
  auto file = std::make_unique<QFile>(fileName);
  const bool existed = file->exists();
  if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
  {
    if (existed)
      return nullptr;
    RaiseCreateError(fileName, file->errorString());
  }
  if (::flock(file->handle(), LOCK_EX | LOCK_NB) != 0)
    return nullptr;
  // Truncate only once the lock is ours, so a file in use is never emptied.
  if (truncate && !file->resize(0))
    RaiseCreateError(fileName, file->errorString());
  return file;
}

// The name without its extension, "-", the time as year, day, month, hour,
// minutes, seconds, from the second try on "-" and the try's number, and the
// old extension.
QString FallbackName(const QString &fileName, const QDateTime &now, int attempt)
{
  const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const bool hasExtension = dot > slash;
  const QString stem = hasExtension ? fileName.left(dot) : fileName;
  const QString extension = hasExtension ? fileName.mid(dot) : QString();
  QString name = stem + QLatin1Char('-') + now.toString(QStringLiteral("yyyyddMMhhmmss"));
  if (attempt > 1)
    name += QLatin1Char('-') + QString::number(attempt);
  return name + extension;
}
} // namespace

TCvLogger::TCvLogger(const QString &fileName, TClock clock)
    : FFileName(fileName.isEmpty() ? DefaultLogFileName() : fileName), FClock(std::move(clock))
{
  FFile = OpenLocked(FFileName, false);
  if (FFile)
    return;
  // Held by another running copy of the program (or not writable): start a
  // new file. Two more holders within one second (two lane windows opened
  // together) each get a numbered name rather than failing to open.
  const QString wanted = FFileName;
  const QDateTime now = Now();
  constexpr int KAttempts = 9;
  for (int attempt = 1; !FFile && attempt <= KAttempts; ++attempt)
  {
    FFileName = FallbackName(wanted, now, attempt);
    FFile = OpenLocked(FFileName, true);
  }
  if (!FFile)
    RaiseCreateError(FFileName, QStringLiteral("The file is in use."));
}

TCvLogger::~TCvLogger() = default;

QDateTime TCvLogger::Now() const
{
  return FClock ? FClock() : QDateTime::currentDateTime();
}

void TCvLogger::WriteLine(const QString &message, bool stamp)
{
  QString line;
  if (stamp)
    line = QLatin1Char('[') + Now().toString(QStringLiteral("dd-MM-yy hh:mm")) + QStringLiteral("] ");
  line += message;
  line += QLatin1String("\r\n");
  const QByteArray data = line.toUtf8();
  std::lock_guard lock(FWriteLock);
  if (FFile->write(data) != data.size() || !FFile->flush())
    throw EInOutError(QStringLiteral("Cannot write to file \"%1\". %2").arg(FFileName, FFile->errorString()));
}
