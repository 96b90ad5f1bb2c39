/*
 * Names the leftover files of backups and restores, clears the stale ones and guards the ones in
 * use. A partial backup counts as stale once it is old, or once Unheld can take the lock that a
 * live writer's TPartialBackupLock holds on it; restore files count as stale by age only.
 */
#include "framework/backup_files.h"

#include "framework/file_errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace
{

QString RandomHex()
{
  return QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// Whether no process on this machine holds the file's TPartialBackupLock.
bool Unheld(const QString &file)
{
#ifdef Q_OS_UNIX
  const int handle = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  if (handle < 0)
    return false;
  // The lock is taken only when no writer holds it, and closing the handle drops it again at once.
  const bool free = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
  ::close(handle);
  return free;
#else
  // Without flock a file never counts as unheld, so only its age removes it.
  Q_UNUSED(file);
  return false;
#endif
}

void RemoveStale(const QString &folder, const QRegularExpression &name, bool whenUnheld)
{
  // At 12:00 UTC the cutoff is 11:50, so a matching file last changed at 11:49 is removed; a
  // removal that fails is not reported.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-KStaleLeftoverSeconds);
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo &file : files)
    if (name.match(file.fileName()).hasMatch() &&
        (file.lastModified().toUTC() < before || (whenUnheld && Unheld(file.filePath()))))
      QFile::remove(file.filePath());
}

} // namespace

QString PartialBackupFileName(const QString &file)
{
  return file + QStringLiteral(".part-") + RandomHex();
}

QString RestoreStagingFileName(const QString &database)
{
  return database + QStringLiteral(".restore-") + RandomHex() + QStringLiteral(".tmp");
}

void RemoveStalePartialBackups(const QString &folder)
{
  // Anchored at the end only: any file in folder ending in ".part-" and 8 lowercase hex digits
  // matches, whatever its base name.
  static const QRegularExpression partial(QStringLiteral("\\.part-[0-9a-f]{8}$"));
  RemoveStale(folder, partial, true);
}

void RemoveStaleRestoreFiles(const QString &database)
{
  const QFileInfo info(database);
  RemoveStale(info.path(),
              QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                 QStringLiteral("\\.restore-[0-9a-f]{8}\\.tmp$")),
              false);
}

void CreateOwnerOnlyFile(const QString &file)
{
  QFile created(file);
  if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    RaiseFileCreateError(file, created.errorString());
}

TPartialBackupLock::TPartialBackupLock(const QString &file)
{
#ifdef Q_OS_UNIX
  FHandle = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
  // A lock that cannot be taken leaves FHandle at -1, and the constructor does not raise.
  if (FHandle >= 0 && ::flock(FHandle, LOCK_EX | LOCK_NB) != 0)
  {
    ::close(FHandle);
    FHandle = -1;
  }
#else
  Q_UNUSED(file);
#endif
}

TPartialBackupLock::~TPartialBackupLock()
{
#ifdef Q_OS_UNIX
  if (FHandle >= 0)
    ::close(FHandle);
#endif
}
