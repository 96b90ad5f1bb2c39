#include "app/database_settings.h"

#include "app/folders.h"
#include "app/ini_file.h"

#include <QDir>

const char *const DatabaseIniSection = "Database";
const char *const ProgramFilesPlaceholder = "<programfiles>";

TVnDatabaseSettings ReadVnDatabaseSettings(const TIniFile &ini)
{
  const QString section = QString::fromLatin1(DatabaseIniSection);
  TVnDatabaseSettings s;
  s.LayerName = ini.ReadString(section, QStringLiteral("LayerName"), QStringLiteral("UIB"));
  s.UserName = ini.ReadString(section, QStringLiteral("UserName"), QStringLiteral("sysdba"));
  s.Password = ini.ReadString(section, QStringLiteral("Password"), QString());
  s.CharacterSet = ini.ReadString(section, QStringLiteral("Characterset"), QStringLiteral("NONE"));
  s.DatabaseName = ini.ReadString(section, QStringLiteral("DatabaseName"),
                                  QStringLiteral("D:\\Databases\\Corvane\\Vinter2006.FDB"));
  s.ServerName = ini.ReadString(section, QStringLiteral("ServerName"), QStringLiteral("127.0.0.1/3051"));
  return s;
}

QString ExpandProgramFilesPlaceholder(const QString &databaseName, const QString &programFilesFolder)
{
  QString result = databaseName;
  return result.replace(QString::fromLatin1(ProgramFilesPlaceholder), programFilesFolder,
                        Qt::CaseInsensitive);
}

QString ProgramFilesFolderOf(const QString &programFolder)
{
  QString folder = QDir::fromNativeSeparators(programFolder);
  while (folder.endsWith(QLatin1Char('/')))
    folder.chop(1);
  const qsizetype last = folder.lastIndexOf(QLatin1Char('/'));
  return last < 0 ? QString() : folder.left(last);
}

QString GetProgramFilesFolder()
{
  return ProgramFilesFolderOf(GetExecutableFolder());
}
