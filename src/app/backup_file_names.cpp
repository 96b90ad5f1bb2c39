#include "app/backup_file_names.h"

#include <QFileInfo>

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
  return BackupName(folder, DatePart(now));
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
