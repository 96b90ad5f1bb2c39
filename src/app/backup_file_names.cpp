#include "app/backup_file_names.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{

QString DatePart(TDateTime now)
{
  return FormatDateTime(QStringLiteral("yyyymmdd"), now);
}

QString DateTimePart(TDateTime now)
{
  return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), now);
}

QString BackupName(const QString &folder, const QString &stamp)
{
  return WithFolderSeparator(folder) + QStringLiteral("Vn") + stamp + QStringLiteral(".FBK");
}

} // namespace

QString WithFolderSeparator(const QString &folder)
{
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
    return folder;
  return folder + QLatin1Char('/');
}

QString DatedBackupFileName(const QString &folder, TDateTime now)
{
  const QString dated = BackupName(folder, DatePart(now));
  if (!QFileInfo::exists(dated))
    return dated;
  return BackupName(folder, DateTimePart(now));
}

QString BackupTarget(const QString &folder, const QString &fileName, TDateTime now)
{
  if (!fileName.isEmpty() && fileName != QStringLiteral("*"))
    return WithFolderSeparator(folder) + fileName;
  return DatedBackupFileName(folder, now);
}

QString ProposedRestoreFileName(const QString &folder, TDateTime now)
{
  // The newest backup: the one a restore is nearly always meant to take.
  // The oldest is often the empty database kept at the first start.
  QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.fbk")}, QDir::Files, QDir::NoSort);
  if (files.isEmpty())
    return BackupName(folder, DatePart(now));
  const auto newest = std::max_element(files.begin(), files.end(),
                                       [](const QFileInfo &a, const QFileInfo &b)
                                       {
                                         if (a.lastModified() != b.lastModified())
                                           return a.lastModified() < b.lastModified();
                                         return a.fileName() < b.fileName();
                                       });
  return WithFolderSeparator(folder) + newest->fileName();
}

QString UnusedBackupFileName(const QString &folder, TDateTime now)
{
  const QString name = DatedBackupFileName(folder, now);
  if (!QFileInfo::exists(name))
    return name;
  for (int counter = 2;; ++counter)
  {
    const QString numbered = BackupName(folder, DateTimePart(now) + QStringLiteral("-%1").arg(counter));
    if (!QFileInfo::exists(numbered))
      return numbered;
  }
}

QString BackupFileDialogFilter()
{
  return QStringLiteral("Firebird backup files (*.fbk);;All Files (*.*)");
}

QString BackupFileDefaultSuffix()
{
  return QStringLiteral("fbk");
}
