// vinter-dbinit: creates a Vinter database (dialect 3, page size 8192,
// default character set ISO8859_1) and runs the base schema into it; with
// --upgrade it then connects as the program does, which upgrades the schema
// to the latest version (an existing database is then only upgraded).
//
//   vinter-dbinit [--replace] [--upgrade] [--schema <folder>] <database>
//
// <database> is a local file (embedded engine) or "host/port:path" on a
// server; a server login comes from ISC_USER and ISC_PASSWORD, which the
// client library reads itself, so no password appears on a command line or
// in the ini file that the upgrade connects with.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "app/backup_restore_ui.h"
#include "app/database.h"
#include "app/ini_file.h"
#include "refdata/vinter_system_data.h"
#include "app/schema_statements.h"
#include "app/sql_metadata_manager.h"
#include "app/message_boxes.h"
#include "framework/fb_database_builder.h"
#include "framework/firebird_error.h"

namespace
{

bool IsLocalPath(const QString &database)
{
  const qsizetype colon = database.indexOf(QLatin1Char(':'));
  return colon < 0 || colon == 1;
}

void Print(FILE *stream, const QString &text)
{
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

// The user side of the upgrade's safety backup in a tool without windows:
// the backup's progress goes nowhere, and nobody answers a question (the
// failed upgrade's message names the backup).
class TConsoleBackupUi : public TVnBackupRestoreUi
{
public:
  QString AskBackupFile(const QString &) override { return QString(); }
  QString AskRestoreFile(const QString &) override { return QString(); }
  std::unique_ptr<TVnBackupProgress> ShowProgress() override { return std::make_unique<TSilentProgress>(); }
  void RepaintWindows() override {}
  bool AskQuestion(const QString &) override { return false; }

private:
  class TSilentProgress : public TVnBackupProgress
  {
  public:
    void BeginProgress() override {}
    void AddLine(const QString &) override {}
    void EndProgress() override {}
  };
};

// Connects to the database through the program's database object, with an
// ini of its own naming it, so that the schema is upgraded and the reference
// data brought up to date exactly as on the program's connect. Returns the
// schema version reached. The reference data reports a failure through a
// message box, after rolling its run back; here that message fails the
// upgrade, so that no half-made database passes for a finished one.
// backupFolder takes the safety backup of an existing database before its
// upgrade; empty for a database just created, which has nothing to lose.
QString UpgradeDatabase(const QString &database, const QString &backupFolder)
{
  QString server;
  QString path = database;
  if (!IsLocalPath(database))
  {
    const qsizetype colon = database.indexOf(QLatin1Char(':'), 2);
    server = database.left(colon);
    path = database.mid(colon + 1);
  }
  QTemporaryDir folder;
  if (!folder.isValid())
    throw Exception(QStringLiteral("Cannot create a temporary folder: ") + folder.errorString());
  TIniFile ini(folder.filePath(QStringLiteral("vinter-dbinit.ini")));
  const QString section = QStringLiteral("Database");
  const QString user = qEnvironmentVariable("ISC_USER");
  ini.WriteString(section, QStringLiteral("UserName"), user.isEmpty() ? QStringLiteral("sysdba") : user);
  ini.WriteString(section, QStringLiteral("DatabaseName"), path);
  ini.WriteString(section, QStringLiteral("ServerName"), server);

  TVnDatabase vnDatabase(ini.FileName());
  vnDatabase.SetUpgradeBackupFolder(backupFolder);
  RegisterVinterSystemData(vnDatabase);
  QString failure;
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&failure](const TMessageBoxRequest &request)
      {
        failure = request.Text;
        return mrOk;
      });
  const bool connected = vnDatabase.Connect(false);
  SetMessageBoxHandler(previous);
  if (!connected)
    throw Exception(QStringLiteral("Cannot connect to ") + database);
  if (!failure.isEmpty())
    throw Exception(failure);
  return SchemaVersionText(vnDatabase.GetMetaDataManager()->GetCurrentVersion());
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vinter-dbinit"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Creates a Vinter database from the base schema."));
  parser.addHelpOption();
  const QCommandLineOption replace(QStringLiteral("replace"),
                                   QStringLiteral("Remove an existing local database file first."));
  const QCommandLineOption upgrade(QStringLiteral("upgrade"),
                                   QStringLiteral("Upgrade the database to the latest schema version as the "
                                                  "program does on connect; an existing database is only "
                                                  "upgraded."));
  const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Folder of the schema scripts."),
                                  QStringLiteral("folder"), QStringLiteral(VINTER_SCHEMA_DIR));
  parser.addOption(replace);
  parser.addOption(upgrade);
  parser.addOption(schema);
  parser.addPositionalArgument(QStringLiteral("database"),
                               QStringLiteral("Database file or host/port:path."));
  parser.process(app);

  const QStringList args = parser.positionalArguments();
  if (args.size() != 1)
  {
    Print(stderr, parser.helpText());
    return 2;
  }
  const QString database = args.first();
  const bool upgradeOnly =
      parser.isSet(upgrade) && !parser.isSet(replace) && IsLocalPath(database) && QFileInfo::exists(database);
  if (IsLocalPath(database) && QFileInfo::exists(database) && !upgradeOnly)
  {
    if (!parser.isSet(replace))
    {
      Print(stderr, QStringLiteral("Database \"%1\" already exists").arg(database));
      return 1;
    }
    if (!QFile::remove(database))
    {
      Print(stderr, QStringLiteral("Cannot remove \"%1\"").arg(database));
      return 1;
    }
  }
  if (IsLocalPath(database))
    QDir().mkpath(QFileInfo(database).absolutePath());
  static TConsoleBackupUi backupUi;
  SetBackupRestoreUi(&backupUi);
  try
  {
    if (!upgradeOnly)
    {
      TFbDatabaseBuilder::Build(database, parser.value(schema), {},
                                [](const QString &file)
                                { Print(stdout, QStringLiteral("Running ") + file); });
      Print(stdout, QStringLiteral("Created ") + database);
    }
    if (parser.isSet(upgrade))
    {
      // An existing database keeps its backup beside it.
      const QString schemaVersion =
          UpgradeDatabase(database, upgradeOnly ? QFileInfo(database).absolutePath() : QString());
      Print(stdout, QStringLiteral("Upgraded %1 to schema version %2 and reference data version %3")
                        .arg(database, schemaVersion,
                             TVinterSystemData::VersionText(VinterSystemData().GetVersion())));
    }
  }
  catch (const Exception &e)
  {
    Print(stderr, e.Message());
    return 1;
  }
  return 0;
}
