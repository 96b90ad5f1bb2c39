/*
 * Tests backup, restore and password change through the program's database object rather than
 * through the services beneath it. Each test gets a copy of the template database with a Marker
 * table holding 'before', a connected database object, a per-test backup folder and a recording
 * dialog side. That side's RestoreAnswer stands for the user's choice. An after-connect listener
 * counts connects and reads Marker, so a restored database without that table fails its connect.
 */
#include "database_test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/notify_event_list.h"
#include "app/sql_metadata_manager.h"
#include "direct_database.h"
#include "framework/exceptions.h"
#include "framework/fb_services.h"
#include "framework/sql_connection.h"
#include "support/test_env.h"

namespace database_backup_test
{

namespace
{

// Installs a recording user side for backup and restore for one test.
class TInstalledBackupUi : public TRecordingBackupUi
{
public:
  // The constructor installs this recorder and keeps the one it replaced, and the destructor puts
  // that one back.
  TInstalledBackupUi() : FPrevious(SetBackupRestoreUi(this)) {}
  ~TInstalledBackupUi() override { SetBackupRestoreUi(FPrevious); }

private:
  TVnBackupRestoreUi *FPrevious;
};

// The program's database object on a copy of the template database that has
// a Marker row, connected; its connects are counted.
class VnDatabaseBackupTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FPath = VinterCopyTemplateDatabase();
    TDirectDatabase(FPath).Run(QStringLiteral("CREATE TABLE Marker (Name VARCHAR(20));"
                                              "COMMIT;"
                                              "INSERT INTO Marker VALUES ('before');"));
    FDatabase = std::make_unique<TVnDatabase>(WriteDatabaseIni(FIniDir, FPath));
    // Added before Connect so the first connect is counted too.
    FDatabase->GetAfterConnectListeners().Add(
        [this](TVnDatabase &database)
        {
          ++FConnects;
          // As the reference data would: a database without the program's
          // tables fails the connect.
          QueryValue(database.GetConnection(), QStringLiteral("SELECT COUNT(*) FROM Marker"));
        });
    ASSERT_TRUE(FDatabase->Connect(false));
    FFolder = VinterTestProcessDir() + QStringLiteral("/vn-backup-") +
              QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(FFolder).removeRecursively();
    QDir().mkpath(FFolder);
  }

  QString Marker() const
  {
    return QueryValue(FDatabase->GetConnection(), QStringLiteral("SELECT Name FROM Marker")).toString();
  }
  void SetMarker(const QString &name) const
  {
    RunScript(FDatabase->GetConnection(), QStringLiteral("UPDATE Marker SET Name = '%1';").arg(name));
  }

  QTemporaryDir FIniDir;
  QString FPath;
  QString FFolder;
  // Declared before FDatabase, so the database object is destroyed while this recorder is still
  // installed.
  TInstalledBackupUi FUi;
  std::unique_ptr<TVnDatabase> FDatabase;
  int FConnects = 0;
};

TEST_F(VnDatabaseBackupTest, BackupAndRestoreReconnectAndUpgradeTheRestoredDatabase)
{
  FDatabase->BackupDatabase(FFolder, QStringLiteral("*"));
  const QStringList files = QDir(FFolder).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  // A * target gets the automatic name: Vn, eight digits and .FBK.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Vn\\d{8}\\.FBK$")).match(files[0]).hasMatch())
      << files[0].toStdString();
  EXPECT_TRUE(FDatabase->IsConnected());
  SetMarker(QStringLiteral("after"));

  // Cancelled in the dialog: nothing happens.
  EXPECT_FALSE(FDatabase->RestoreDatabase(FFolder));
  EXPECT_EQ(FConnects, 1);
  EXPECT_EQ(Marker(), QStringLiteral("after"));

  FUi.RestoreAnswer = FFolder + QLatin1Char('/') + files[0];
  EXPECT_TRUE(FDatabase->RestoreDatabase(FFolder));
  // The restore reconnects once, and the data is back as it was at the backup.
  EXPECT_EQ(FConnects, 2);
  EXPECT_TRUE(FDatabase->IsConnected());
  ASSERT_NE(FDatabase->GetMetaDataManager(), nullptr);
  EXPECT_GE(FDatabase->GetMetaDataManager()->GetCurrentVersion(), 5.8);
  EXPECT_EQ(Marker(), QStringLiteral("before"));
  EXPECT_EQ(QDir(FFolder).entryList(QDir::Files).size(), 2);
}

TEST_F(VnDatabaseBackupTest, ARestoredDatabaseThatFailsTheConnectIsPutBack)
{
  const QString other = VinterCopyTemplateDatabase(QStringLiteral("no-marker.fdb"));
  FUi.RestoreAnswer = FFolder + QStringLiteral("/no-marker.fbk");
  // A backup of a template copy without the Marker table, made directly with the Firebird
  // services.
  TFbServices(QString(), QStringLiteral("SYSDBA"), QString()).Backup(other, FUi.RestoreAnswer);
  SetMarker(QStringLiteral("kept"));
  try
  {
    FDatabase->RestoreDatabase(FFolder);
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("MARKER"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("De vorige database is teruggezet")))
        << e.Message().toStdString();
  }
  // Three connects: the first one, the restored database failing in the listener, and the
  // reconnect to the database that was put back.
  EXPECT_EQ(FConnects, 3);
  EXPECT_TRUE(FDatabase->IsConnected());
  EXPECT_EQ(Marker(), QStringLiteral("kept"));
}

TEST_F(VnDatabaseBackupTest, PasswordChangeChecksTheCurrentPassword)
{
  FDatabase->GetConnection().SetPassword(QStringLiteral("secret"));
  try
  {
    // The current password is compared with case, so SECRET is refused and the password stays as
    // it was.
    FDatabase->ChangePassword(QStringLiteral("SECRET"), QStringLiteral("n3w"));
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Error, current password incorrect"));
  }
  EXPECT_EQ(FDatabase->GetConnection().GetPassword(), QStringLiteral("secret"));
}

} // namespace

} // namespace database_backup_test
