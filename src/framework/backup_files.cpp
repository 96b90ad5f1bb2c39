#include "framework/backup_files.h"

#include "framework/file_errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace
{

QString RandomHex()
{
  return QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

void RemoveStale(const QString &folder, const QRegularExpression &name)
{
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-KStaleLeftoverSeconds);
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo &file : files)
    if (name.match(file.fileName()).hasMatch() && file.lastModified().toUTC() < before)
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
  static const QRegularExpression partial(QStringLiteral("\\.part-[0-9a-f]{8}$"));
  RemoveStale(folder, partial);
}

void RemoveStaleRestoreFiles(const QString &database)
{
  const QFileInfo info(database);
  RemoveStale(info.path(),
              QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                 QStringLiteral("\\.restore-[0-9a-f]{8}\\.tmp$")));
}

void CreateOwnerOnlyFile(const QString &file)
{
  QFile created(file);
  if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    RaiseFileCreateError(file, created.errorString());
}
