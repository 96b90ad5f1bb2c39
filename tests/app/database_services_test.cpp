#include "database_test_support.h"

#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/backup_file_names.h"
#include "app/database_services.h"
#include "framework/backup_files.h"
#include "framework/exceptions.h"
#include "framework/fb_services.h"
#include "support/firebird_test_server.h"
#include "support/test_env.h"

namespace database_services_test
{

namespace
{

// 7 March 2024, 09:05:04: the dated names are Vn20240307.FBK and Vn20240307090504.FBK.
// (A function: the date routines' own tables may not be set up yet while
// this file's constants are.)
TDateTime Now7March()
{
  return EncodeDateTime(2024, 3, 7, 9, 5, 4, 0);
}

QString TestName()
{
  return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A database with a Marker row, its connection open, an empty backup folder,
// and the services on a recording user side.
class DatabaseServicesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FPath = VinterCopyTemplateDatabase();
    FConnection = MakeConnection(FPath);
    ASSERT_TRUE(FConnection->Open());
    RunScript(*FConnection, QStringLiteral("CREATE TABLE Marker (Name VARCHAR(20));"
                                           "COMMIT;"
                                           "INSERT INTO Marker VALUES ('before');"));
    FFolder = VinterTestProcessDir() + QStringLiteral("/backup-") + TestName();
    QDir(FFolder).removeRecursively();
    QDir().mkpath(FFolder);
    FServices = std::make_unique<TVnDatabaseServices>(*FConnection, &FUi);
    FServices->SetClock([] { return Now7March(); });
  }

  void TearDown() override
  {
    FServices.reset();
    FConnection.reset();
  }

  QString Marker() { return QueryValue(*FConnection, QStringLiteral("SELECT Name FROM Marker")).toString(); }
  void SetMarker(const QString &name)
  {
    RunScript(*FConnection, QStringLiteral("UPDATE Marker SET Name = '%1';").arg(name));
  }
  QStringList BackupFiles() const { return QDir(FFolder).entryList(QDir::Files, QDir::Name); }

  // The Marker of a backup file, read from a scratch restore of it.
  QString MarkerIn(const QString &backup)
  {
    const QString scratch = VinterTestProcessDir() + QStringLiteral("/scratch-") + TestName() +
                            QString::number(++FScratch) + QStringLiteral(".fdb");
    TFbServices(QString(), QStringLiteral("SYSDBA"), QString()).Restore(backup, scratch);
    const auto connection = MakeConnection(scratch);
    connection->Open();
    return QueryValue(*connection, QStringLiteral("SELECT Name FROM Marker")).toString();
  }

  TVnDatabaseServices::TReconnect Reconnect()
  {
    return [this] { FConnection->Open(); };
  }

  QString FPath;
  QString FFolder;
  std::unique_ptr<TFwUIBConnection> FConnection;
  TRecordingBackupUi FUi;
  std::unique_ptr<TVnDatabaseServices> FServices;
  int FScratch = 0;
};

TEST_F(DatabaseServicesTest, BackupWithoutANameAsksForTheFileInTheFolder)
{
  FServices->BackupDatabase(FFolder, QString());
  EXPECT_EQ(FUi.BackupOffers, QStringList{FFolder + QStringLiteral("/Vn20240307.FBK")});
  EXPECT_TRUE(FUi.Windows.empty());
  EXPECT_TRUE(BackupFiles().isEmpty());

  FUi.BackupAnswer = FFolder + QStringLiteral("/chosen.fbk");
  FServices->BackupDatabase(FFolder, QString());
  EXPECT_EQ(BackupFiles(), QStringList{QStringLiteral("chosen.fbk")});
  ASSERT_EQ(FUi.Windows.size(), 1u);
  EXPECT_TRUE(FUi.Windows[0]->Begun);
  EXPECT_TRUE(FUi.Windows[0]->Ended);
  EXPECT_TRUE(FUi.Windows[0]->Lines.join(QLatin1Char('\n')).contains(QStringLiteral("MARKER")));
  // The database stays connected, and the backup holds it.
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(MarkerIn(FUi.BackupAnswer), QStringLiteral("before"));
}

TEST_F(DatabaseServicesTest, StarAndGivenNamesBackUpWithoutADialog)
{
  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  FServices->BackupDatabase(FFolder, QStringLiteral("given.fbk"));
  EXPECT_TRUE(FUi.BackupOffers.isEmpty());
  EXPECT_EQ(BackupFiles(),
            (QStringList{QStringLiteral("Vn20240307.FBK"), QStringLiteral("Vn20240307090504.FBK"),
                         QStringLiteral("given.fbk")}));
  EXPECT_EQ(FUi.Windows.size(), 3u);
}

TEST_F(DatabaseServicesTest, AFailedBackupLeavesNoFileAndTheOldOneAsItWas)
{
  const QString existing = FFolder + QStringLiteral("/Vn20240307.FBK");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an older backup");
  }
  FUi.BackupAnswer = existing;
  FConnection->SetDatabaseName(FPath + QStringLiteral(".missing"));
  EXPECT_THROW(FServices->BackupDatabase(FFolder, QString()), Exception);
  EXPECT_EQ(BackupFiles(), QStringList{QStringLiteral("Vn20240307.FBK")});
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("an older backup"));
  ASSERT_EQ(FUi.Windows.size(), 1u);
  EXPECT_FALSE(FUi.Windows[0]->Ended);
}

TEST_F(DatabaseServicesTest, RestoreKeepsTheCurrentDatabaseAndReconnects)
{
  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  SetMarker(QStringLiteral("after"));

  FUi.RestoreAnswer = FFolder + QStringLiteral("/Vn20240307.FBK");
  int reconnects = 0;
  EXPECT_TRUE(FServices->RestoreDatabase(FFolder,
                                         [&]
                                         {
                                           ++reconnects;
                                           FConnection->Open();
                                         }));
  EXPECT_EQ(FUi.RestoreOffers, QStringList{FFolder + QStringLiteral("/Vn20240307.FBK")});
  EXPECT_EQ(reconnects, 1);
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(Marker(), QStringLiteral("before"));
  EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList({QFileInfo(FPath).fileName() + QLatin1Char('*')}),
            QStringList{QFileInfo(FPath).fileName()});

  // The database as it was before the restore is kept under an unused dated name.
  EXPECT_EQ(BackupFiles(),
            (QStringList{QStringLiteral("Vn20240307.FBK"), QStringLiteral("Vn20240307090504.FBK")}));
  EXPECT_EQ(MarkerIn(FFolder + QStringLiteral("/Vn20240307090504.FBK")), QStringLiteral("after"));
  // The restore's window names it first.
  ASSERT_EQ(FUi.Windows.size(), 2u);
  const QStringList lines = FUi.Windows.back()->Lines;
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().endsWith(QStringLiteral("Vn20240307090504.FBK"))) << lines.first().toStdString();
}

TEST_F(DatabaseServicesTest, ACancelledRestoreLeavesTheConnectionAlone)
{
  int reconnects = 0;
  EXPECT_FALSE(FServices->RestoreDatabase(FFolder, [&] { ++reconnects; }));
  EXPECT_EQ(reconnects, 0);
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_TRUE(FUi.Windows.empty());
  EXPECT_TRUE(BackupFiles().isEmpty());
}

TEST_F(DatabaseServicesTest, AnUnreadableBackupReconnectsToTheOldDatabaseAndReportsTheError)
{
  SetMarker(QStringLiteral("kept"));
  FUi.RestoreAnswer = FFolder + QStringLiteral("/bogus.fbk");
  {
    QFile file(FUi.RestoreAnswer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no backup");
  }
  try
  {
    FServices->RestoreDatabase(FFolder, Reconnect());
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("expected backup description record")))
        << e.Message().toStdString();
  }
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(Marker(), QStringLiteral("kept"));
}

TEST_F(DatabaseServicesTest, ARestoredDatabaseThatCannotBeOpenedIsReplacedByTheOneBefore)
{
  // A backup of a database without the table the program needs.
  const QString other = VinterCopyTemplateDatabase(QStringLiteral("other.fdb"));
  const QString otherBackup = FFolder + QStringLiteral("/other.fbk");
  TFbServices(QString(), QStringLiteral("SYSDBA"), QString()).Backup(other, otherBackup);
  SetMarker(QStringLiteral("kept"));

  FUi.RestoreAnswer = otherBackup;
  int reconnects = 0;
  const auto openAndCheck = [&]
  {
    ++reconnects;
    FConnection->Open();
    // As the schema upgrade does: the restored database must be one of ours.
    QueryValue(*FConnection, QStringLiteral("SELECT COUNT(*) FROM Marker"));
  };
  try
  {
    FServices->RestoreDatabase(FFolder, openAndCheck);
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("MARKER"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("De vorige database is teruggezet")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(FFolder + QStringLiteral("/Vn20240307.FBK")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(reconnects, 2);
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(Marker(), QStringLiteral("kept"));
}

TEST_F(DatabaseServicesTest, NoRestoreWhenTheCurrentDatabaseCannotBeBackedUp)
{
  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  SetMarker(QStringLiteral("kept"));
  FUi.RestoreAnswer = FFolder + QStringLiteral("/Vn20240307.FBK");
  int reconnects = 0;
  // A folder that does not exist cannot take the safety backup.
  const QString missingFolder = FFolder + QStringLiteral("/missing");
  try
  {
    FServices->RestoreDatabase(missingFolder, [&] { ++reconnects; });
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("De huidige database kon niet worden veiliggesteld")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(reconnects, 0);
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(Marker(), QStringLiteral("kept"));
}

// Another engine holds the database, as the server may for a moment after a
// restore: the reconnect waits until it lets go, and says so when that takes
// longer than the limit.
TEST_F(DatabaseServicesTest, TheReconnectWaitsWhileAnotherEngineHoldsTheDatabase)
{
  const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
  if (isql.isEmpty())
    GTEST_SKIP() << "isql-fb is not installed";
  const TVnServiceConnection service = TVnServiceConnection::Of(*FConnection);
  FConnection->Close();
  const int limit = TVnDatabaseServices::OpenWaitLimit();

  QProcess holder;
  holder.setProcessChannelMode(QProcess::MergedChannels);
  holder.start(isql, {QStringLiteral("-q"), FPath, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
  ASSERT_TRUE(holder.waitForStarted());
  // It holds the database once it has answered.
  holder.write("SELECT 'attached' FROM RDB$DATABASE;\n");
  QByteArray output;
  const QDeadlineTimer attached(60000);
  while (!output.contains("attached") && !attached.hasExpired() && holder.state() == QProcess::Running)
  {
    holder.waitForReadyRead(1000);
    output += holder.readAllStandardOutput();
  }
  ASSERT_TRUE(output.contains("attached")) << output.toStdString();

  TVnDatabaseServices::SetOpenWaitLimit(200);
  try
  {
    TVnDatabaseServices::WaitUntilDatabaseOpens(service);
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().startsWith(
        QStringLiteral("De database is niet binnen 0.2 seconden vrijgegeven en kon niet worden geopend:")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("already opened"))) << e.Message().toStdString();
  }

  // The other engine lets go while the reconnect waits (its end of input
  // makes it quit, which takes a moment): the wait goes on as soon as it can.
  TVnDatabaseServices::SetOpenWaitLimit(60000);
  holder.closeWriteChannel();
  TVnDatabaseServices::WaitUntilDatabaseOpens(service);
  TVnDatabaseServices::SetOpenWaitLimit(limit);
  EXPECT_TRUE(holder.state() == QProcess::NotRunning || holder.waitForFinished(30000));
  ASSERT_TRUE(FConnection->Open());
  EXPECT_EQ(Marker(), QStringLiteral("before"));

  // A database that is not there is the reconnect's to report, at once.
  TVnServiceConnection missing = service;
  missing.DatabaseName = FFolder + QStringLiteral("/missing.fdb");
  TVnDatabaseServices::WaitUntilDatabaseOpens(missing);
}

// A backup cut short restores only part of the database: the restore fails,
// nothing of it is left, and the user goes on with the database as it was.
TEST_F(DatabaseServicesTest, ATruncatedBackupIsNeverRestored)
{
  RunScript(*FConnection,
            QStringLiteral("CREATE TABLE Bulk (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(60));"
                           "COMMIT;"
                           "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < 20000) DO BEGIN "
                           "INSERT INTO Bulk VALUES (:I, 'shooter ' || :I); I = I + 1; END END;"));
  FServices->BackupDatabase(FFolder, QStringLiteral("whole.fbk"));
  QFile whole(FFolder + QStringLiteral("/whole.fbk"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  whole.close();
  SetMarker(QStringLiteral("kept"));

  const struct
  {
    const char *Name;
    qsizetype Size;
  } cuts[] = {
      {"cut-10-percent.fbk", bytes.size() * 9 / 10},
      // The last 512-byte block is filled up behind the end of the backup.
      {"cut-100-bytes-of-content.fbk", bytes.size() - 512 - 100},
  };
  for (const auto &cut : cuts)
  {
    SCOPED_TRACE(cut.Name);
    FUi.RestoreAnswer = FFolder + QLatin1Char('/') + QLatin1String(cut.Name);
    {
      QFile file(FUi.RestoreAnswer);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes.left(cut.Size));
    }
    EXPECT_THROW(FServices->RestoreDatabase(FFolder, Reconnect()), Exception);
    EXPECT_TRUE(FConnection->GetConnected());
    EXPECT_EQ(Marker(), QStringLiteral("kept"));
    EXPECT_EQ(QueryValue(*FConnection, QStringLiteral("SELECT COUNT(*) FROM Bulk")).toInt(), 20000);
    EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList({QFileInfo(FPath).fileName() + QLatin1Char('*')}),
              QStringList{QFileInfo(FPath).fileName()});
  }

  // The whole backup restores, and the database is online for every user.
  FUi.RestoreAnswer = FFolder + QStringLiteral("/whole.fbk");
  EXPECT_TRUE(FServices->RestoreDatabase(FFolder, Reconnect()));
  EXPECT_EQ(Marker(), QStringLiteral("before"));
  EXPECT_EQ(QueryValue(*FConnection, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(),
            0);
}

// Backups hold names, addresses and bank data: only their owner reads them.
TEST_F(DatabaseServicesTest, BackupsAreReadableByTheirOwnerOnly)
{
  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  // Also over an existing file that others could read.
  const QString given = FFolder + QStringLiteral("/given.fbk");
  {
    QFile file(given);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an older backup");
  }
  QFile::setPermissions(given, QFile::permissions(given) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  FServices->BackupDatabase(FFolder, QStringLiteral("given.fbk"));
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  for (const QString &name : BackupFiles())
  {
    SCOPED_TRACE(name.toStdString());
    const QFileDevice::Permissions permissions = QFile::permissions(FFolder + QLatin1Char('/') + name);
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & others);
  }
  EXPECT_EQ(BackupFiles().size(), 2);
}

// A backup or restore that was killed leaves its unfinished file behind, as
// large as the backup or the database; the next backup removes a partial
// backup that no running backup holds, however young, the next restore its
// stale staging files; the file of a backup that still runs, and every
// other file, stay.
TEST_F(DatabaseServicesTest, StaleLeftoversOfKilledBackupsAndRestoresAreRemoved)
{
  const QString databaseFolder = QFileInfo(FPath).path();
  const QString database = QFileInfo(FPath).fileName();
  const QDateTime old = QDateTime::currentDateTime().addSecs(-2 * 3600);
  const auto make = [&](const QString &file, bool stale)
  {
    QFile leftover(file);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(1000, 'x'));
    ASSERT_TRUE(leftover.flush());
    if (stale)
    {
      ASSERT_TRUE(leftover.setFileTime(old, QFileDevice::FileModificationTime));
    }
  };
  make(FFolder + QStringLiteral("/Vn20240301.FBK.part-0123abcd"), true);
  make(FFolder + QStringLiteral("/nightly.fbk.part-89abcdef"), true);
  make(FFolder + QStringLiteral("/Vn20240306.FBK.part-456789ab"), false);
  // Killed a moment ago, as the safety backup of an upgrade that is started
  // again at once: nobody holds it.
  make(FFolder + QStringLiteral("/Vn20240305.FBK.part-fedcba98"), false);
  make(FFolder + QStringLiteral("/notes.part-1"), true);
  const TPartialBackupLock running(FFolder + QStringLiteral("/Vn20240306.FBK.part-456789ab"));
  make(FPath + QStringLiteral(".restore-0123abcd.tmp"), true);
  make(FPath + QStringLiteral(".restore-89abcdef.tmp"), false);
  make(databaseFolder + QStringLiteral("/other.fdb.restore-456789ab.tmp"), true);

  FServices->BackupDatabase(FFolder, QStringLiteral("*"));
  EXPECT_EQ(BackupFiles(), (QStringList{QStringLiteral("Vn20240306.FBK.part-456789ab"),
                                        QStringLiteral("Vn20240307.FBK"), QStringLiteral("notes.part-1")}));

  FUi.RestoreAnswer = FFolder + QStringLiteral("/Vn20240307.FBK");
  EXPECT_TRUE(FServices->RestoreDatabase(FFolder, Reconnect()));
  EXPECT_EQ(QDir(databaseFolder).entryList({database + QStringLiteral(".restore-*")}, QDir::Files),
            QStringList{database + QStringLiteral(".restore-89abcdef.tmp")});
  EXPECT_TRUE(QFileInfo::exists(databaseFolder + QStringLiteral("/other.fdb.restore-456789ab.tmp")));
}

TEST_F(DatabaseServicesTest, PasswordChangeChecksTheCurrentAndRefusesAnEmptyNewPassword)
{
  FConnection->SetPassword(QStringLiteral("secret"));
  struct Case
  {
    QString Current;
    QString New;
    QString Message;
  };
  const Case cases[] = {
      {QStringLiteral("Secret"), QStringLiteral("other"),
       QStringLiteral("Error, current password incorrect")},
      {QString(), QStringLiteral("other"), QStringLiteral("Error, current password incorrect")},
      {QStringLiteral("secret"), QString(), QStringLiteral("Error, new password empty")},
  };
  for (const Case &c : cases)
  {
    try
    {
      FServices->ChangePassword(c.Current, c.New);
      ADD_FAILURE() << "no error for " << c.Current.toStdString();
    }
    catch (const Exception &e)
    {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(FConnection->GetPassword(), QStringLiteral("secret"));
  }
}

// The same operations on a database of a server: backups travel to and from
// the client's folder, the password changes on the server.
class DatabaseServicesServerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FServer.Start();
    FPath = VinterCopyTemplateDatabase();
    FConnection = MakeConnection(FPath, FServer.ServerName(), FServer.Password());
    ASSERT_TRUE(FConnection->Open());
    RunScript(*FConnection, QStringLiteral("CREATE TABLE Marker (Name VARCHAR(20));"
                                           "COMMIT;"
                                           "INSERT INTO Marker VALUES ('before');"));
    FFolder = VinterTestProcessDir() + QStringLiteral("/server-backup-") + TestName();
    QDir(FFolder).removeRecursively();
    QDir().mkpath(FFolder);
  }
  void TearDown() override { FConnection.reset(); }

  TFirebirdTestServer FServer;
  QString FPath;
  QString FFolder;
  std::unique_ptr<TFwUIBConnection> FConnection;
  TRecordingBackupUi FUi;
};

TEST_F(DatabaseServicesServerTest, BackupAndRestoreTravelBetweenServerAndClientFolder)
{
  TVnDatabaseServices services(*FConnection, &FUi);
  services.SetClock([] { return Now7March(); });
  services.BackupDatabase(FFolder, QStringLiteral("*"));
  EXPECT_EQ(QDir(FFolder).entryList(QDir::Files), QStringList{QStringLiteral("Vn20240307.FBK")});
  EXPECT_TRUE(FConnection->GetConnected());
  // Only the owner reads it.
  EXPECT_EQ(QFile::permissions(FFolder + QStringLiteral("/Vn20240307.FBK")) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                 QFileDevice::WriteOther),
            QFileDevice::Permissions());

  RunScript(*FConnection, QStringLiteral("UPDATE Marker SET Name = 'after';"));
  FUi.RestoreAnswer = FFolder + QStringLiteral("/Vn20240307.FBK");
  EXPECT_TRUE(services.RestoreDatabase(FFolder, [&] { FConnection->Open(); }));
  EXPECT_TRUE(FConnection->GetConnected());
  EXPECT_EQ(QueryValue(*FConnection, QStringLiteral("SELECT Name FROM Marker")).toString(),
            QStringLiteral("before"));
  EXPECT_TRUE(FUi.AllLines().join(QLatin1Char('\n')).contains(QStringLiteral("MARKER")));
  // The database from before the restore came to the client's folder.
  EXPECT_EQ(QDir(FFolder).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("Vn20240307.FBK"), QStringLiteral("Vn20240307090504.FBK")}));
  EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList({QFileInfo(FPath).fileName() + QLatin1Char('*')}),
            QStringList{QFileInfo(FPath).fileName()});
}

TEST_F(DatabaseServicesServerTest, PasswordChangeOnTheServer)
{
  TVnDatabaseServices services(*FConnection, &FUi);
  EXPECT_THROW(services.ChangePassword(QStringLiteral("wrong"), QStringLiteral("n3w-Secret")), Exception);
  EXPECT_EQ(FConnection->GetPassword(), FServer.Password());

  services.ChangePassword(FServer.Password(), QStringLiteral("n3w-Secret"));
  EXPECT_EQ(FConnection->GetPassword(), QStringLiteral("n3w-Secret"));
  EXPECT_TRUE(FConnection->GetConnected());

  const auto withNew = MakeConnection(FPath, FServer.ServerName(), QStringLiteral("n3w-Secret"));
  EXPECT_TRUE(withNew->Open());
  const auto withOld = MakeConnection(FPath, FServer.ServerName(), FServer.Password());
  EXPECT_THROW(withOld->Open(), Exception);
}

} // namespace

} // namespace database_services_test
