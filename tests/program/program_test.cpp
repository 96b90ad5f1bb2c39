#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/ini_file.h"
#include "app/sql_metadata_manager.h"
#include "framework/sql_connection.h"
#include "support/qt_printers.h"
#include "support/template_database.h"
#include "support/test_paths.h"

namespace program_test
{

// The program itself, started as a scheduled job starts it: no display (the
// offscreen platform), a home of its own with the ini the first run writes,
// an embedded database with the installed schema, and a backup switch. It
// connects, upgrades the database, makes the backup and ends by itself.
TEST(Program, AnUnattendedBackupRunsWithoutADisplayAndEndsByItself)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString home = root.filePath(QStringLiteral("home"));
  const QString dataHome = home + QStringLiteral("/.local/share");
  const QString iniFolder = dataHome + QStringLiteral("/Corvane/Vinter");
  ASSERT_TRUE(QDir().mkpath(iniFolder));
  ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("fblock"))));
  const QString database = root.filePath(QStringLiteral("Vinter.fdb"));
  ASSERT_TRUE(QFile::copy(VinterBaseDatabasePath(), database));
  QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner);

  // As the first run writes it; the program reads the per-user copy first.
  TIniFile ini(iniFolder + QStringLiteral("/vinter.ini"));
  ini.WriteString(QStringLiteral("General"), QStringLiteral("DefaultLanguage"), QStringLiteral("nl-NL"));
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("LayerName"), QStringLiteral("UIB"));
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("UserName"), QStringLiteral("sysdba"));
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("DatabaseName"), database);
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("ServerName"), QString());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  environment.insert(QStringLiteral("FIREBIRD_LOCK"), root.filePath(QStringLiteral("fblock")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.remove(QStringLiteral("DISPLAY"));

  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(root.path());
  program.start(VinterProgramPath(),
                {QStringLiteral("-backup"), root.filePath(QStringLiteral("backups")) + QLatin1Char('/')});
  ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();
  const bool ended = program.waitForFinished(180000);
  if (!ended)
    program.kill();
  ASSERT_TRUE(ended) << "the program did not end by itself";
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
  // The automatic name in the folder given.
  const QStringList made =
      QDir(root.filePath(QStringLiteral("backups"))).entryList({QStringLiteral("Vn*.FBK")}, QDir::Files);
  ASSERT_EQ(made.size(), 1) << errors.toStdString();
  EXPECT_GT(QFileInfo(root.filePath(QStringLiteral("backups/")) + made[0]).size(), 0);

  // The program's connect upgraded the installed schema.
  const QString checkIni = root.filePath(QStringLiteral("check.ini"));
  TIniFile(checkIni).WriteString(QStringLiteral("Database"), QStringLiteral("DatabaseName"), database);
  TIniFile(checkIni).WriteString(QStringLiteral("Database"), QStringLiteral("ServerName"), QString());
  TVnDatabase check(checkIni);
  ASSERT_TRUE(check.TryConnect(false));
  ASSERT_TRUE(check.IsConnected());
  TVnSQLMetaDataManager metadata(check.GetConnection());
  EXPECT_DOUBLE_EQ(metadata.GetCurrentVersion(), 5.8);
}

} // namespace program_test
