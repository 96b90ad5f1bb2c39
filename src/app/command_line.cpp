#include "app/command_line.h"

#include <QFileInfo>

#include "app/backup_file_names.h"

bool TVinterCommandLine::IsSwitch(const QString &argument, const QString &keyword)
{
  return !argument.isEmpty() && argument.mid(1).compare(keyword, Qt::CaseInsensitive) == 0;
}

TVinterCommandLine TVinterCommandLine::Parse(const QStringList &arguments)
{
  TVinterCommandLine result;
  for (qsizetype i = 1; i < arguments.size(); ++i)
  {
    const QString &argument = arguments.at(i);
    const bool hasNext = i + 1 < arguments.size();
    if (IsSwitch(argument, QStringLiteral("admin")))
      result.AdminMode = true;
    else if (IsSwitch(argument, QStringLiteral("p")) || IsSwitch(argument, QStringLiteral("password")))
    {
      result.PasswordGiven = true;
      result.Password.clear();
      if (hasNext)
      {
        const QString &password = arguments.at(++i);
        // A lone dash or slash is the way to write an empty password.
        if (password != QLatin1String("-") && password != QLatin1String("/") &&
            password != QLatin1String("\\"))
          result.Password = password;
      }
    }
    else if (IsSwitch(argument, QStringLiteral("backup")))
    {
      QString target;
      if (hasNext)
        target = arguments.at(++i);
      result.BackupTargets << (target.isEmpty() ? QStringLiteral("*") : target);
    }
  }
  return result;
}

TBackupTarget BackupTargetOf(const QString &target, const QString &documentsFolder)
{
  const qsizetype separator =
      std::max(target.lastIndexOf(QLatin1Char('/')), target.lastIndexOf(QLatin1Char('\\')));
  TBackupTarget result;
  result.Folder = target.left(separator + 1);
  result.FileName = target.mid(separator + 1);
  if (result.Folder.isEmpty())
    result.Folder = documentsFolder + QStringLiteral("Backup");
  if (!target.isEmpty() && result.FileName.isEmpty())
    result.FileName = QStringLiteral("*");
  // A scheduled job names its folder with or without the closing separator:
  // an existing folder is never taken for the name of the backup file.
  else if (!result.FileName.isEmpty() && result.FileName != QStringLiteral("*"))
  {
    const QString named = WithFolderSeparator(result.Folder) + result.FileName;
    if (QFileInfo(named).isDir())
    {
      result.Folder = WithFolderSeparator(named);
      result.FileName = QStringLiteral("*");
    }
  }
  return result;
}
