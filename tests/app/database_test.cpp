#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/database_settings.h"
#include "app/notify_event_list.h"
#include "app/sql_metadata_manager.h"
#include "direct_database.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "support/firebird_test_server.h"
#include "support/template_database.h"

namespace database_test
{

namespace
{

class DatabaseTest : public ::testing::Test
{
protected:
  QString WriteIni(const QByteArray &content)
  {
    const QString fileName = FDir.filePath(QStringLiteral("vinter.ini"));
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return fileName;
  }

  QTemporaryDir FDir;
};

QString ConnectError(TVnDatabase &db)
{
  try
  {
    db.Connect(false);
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QString();
}

} // namespace

// Without an ini file: the default server and database, user sysdba, and no
// password (none is built into the program).
TEST_F(DatabaseTest, WithoutIniFileTheConnectionGetsTheDefaults)
{
  TVnDatabase db(FDir.filePath(QStringLiteral("missing.ini")));
  TFwCustomSQLConnection &connection = db.GetConnection();
  EXPECT_EQ(connection.GetUserName(), QStringLiteral("sysdba"));
  EXPECT_EQ(connection.GetPassword(), QString());
  EXPECT_EQ(connection.GetCharacterSet(), QStringLiteral("NONE"));
  EXPECT_EQ(connection.GetDatabaseName(), QStringLiteral("D:\\Databases\\Corvane\\Vinter2006.FDB"));
  EXPECT_EQ(connection.GetServerName(), QStringLiteral("127.0.0.1/3051"));
  EXPECT_FALSE(db.IsConnected());
  EXPECT_EQ(db.GetMetaDataManager(), nullptr);
}

TEST_F(DatabaseTest, IniSettingsGoToTheConnectionWithThePlaceholderExpanded)
{
  TVnDatabase db(WriteIni("[database]\r\n"
                          "username=Wedstrijd\r\n"
                          "PASSWORD=Geheim\r\n"
                          "CharacterSet=ISO8859_1\r\n"
                          "DATABASENAME=<PROGRAMFILES>/Data/Vinter.fdb\r\n"
                          "servername=db.local/3050\r\n"));
  TFwCustomSQLConnection &connection = db.GetConnection();
  EXPECT_EQ(connection.GetUserName(), QStringLiteral("Wedstrijd"));
  EXPECT_EQ(connection.GetPassword(), QStringLiteral("Geheim"));
  EXPECT_EQ(connection.GetCharacterSet(), QStringLiteral("ISO8859_1"));
  EXPECT_EQ(connection.GetDatabaseName(), GetProgramFilesFolder() + QStringLiteral("/Data/Vinter.fdb"));
  EXPECT_EQ(connection.GetServerName(), QStringLiteral("db.local/3050"));
}

TEST_F(DatabaseTest, ConnectRereadsTheIniWhenAsked)
{
  const QString path = VinterCopyTemplateDatabase();
  const QString ini =
      WriteIni("[Database]\nServerName=\nDatabaseName=" + FDir.filePath("none.fdb").toUtf8() + "\n");
  TVnDatabase db(ini);
  WriteIni("[Database]\nServerName=\nDatabaseName=" + path.toUtf8() + "\n");
  EXPECT_TRUE(db.Connect(true));
  EXPECT_TRUE(db.IsConnected());
  ASSERT_NE(db.GetMetaDataManager(), nullptr);
  EXPECT_DOUBLE_EQ(db.GetMetaDataManager()->GetCurrentVersion(), 5.8);
}

// A database file that is not there: the second attempt's error is
// reported, and nothing is connected.
TEST_F(DatabaseTest, MissingDatabaseFileFailsTheConnect)
{
  TVnDatabase db(WriteDatabaseIni(FDir, FDir.filePath(QStringLiteral("none.fdb"))));
  int notified = 0;
  db.GetAfterConnectListeners().Add([&](TVnDatabase &) { ++notified; });
  EXPECT_FALSE(ConnectError(db).isEmpty());
  EXPECT_FALSE(db.IsConnected());
  EXPECT_EQ(db.GetMetaDataManager(), nullptr);
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("none.fdb"))));
}

TEST_F(DatabaseTest, UnknownLayerIsReportedOnConnect)
{
  TVnDatabase db(WriteIni("[Database]\nLayerName=ODBC\n"));
  EXPECT_EQ(ConnectError(db), QStringLiteral("No connection available for layer "));
  EXPECT_FALSE(db.IsConnected());
  // Not a refused login: the login loop goes on to Connect, which reports it.
  EXPECT_TRUE(db.TryConnect(false));
}

// Listeners run after the upgrade, in the order of registration, with the
// database object; connecting again tells them again. A listener that
// raises makes Connect raise; the connection stays open.
TEST_F(DatabaseTest, AfterConnectListenersRunInOrderOnEveryConnect)
{
  const QString path = VinterCopyTemplateDatabase();
  TVnDatabase db(WriteDatabaseIni(FDir, path));
  QStringList calls;
  bool fail = false;
  db.GetAfterConnectListeners().Add(
      [&](TVnDatabase &d)
      {
        EXPECT_EQ(&d, &db);
        EXPECT_TRUE(d.IsConnected());
        EXPECT_NE(d.GetMetaDataManager(), nullptr);
        calls.append(QStringLiteral("first"));
      });
  db.GetAfterConnectListeners().Add(
      [&](TVnDatabase &)
      {
        calls.append(QStringLiteral("second"));
        if (fail)
          throw Exception(QStringLiteral("listener failed"));
      });
  db.GetAfterConnectListeners().Add(TVnNotifyEvent());
  EXPECT_EQ(db.GetAfterConnectListeners().Count(), 2);

  EXPECT_TRUE(db.Connect(false));
  EXPECT_TRUE(db.Connect(false));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("first"),
                                QStringLiteral("second")}));

  fail = true;
  EXPECT_EQ(ConnectError(db), QStringLiteral("listener failed"));
  EXPECT_TRUE(db.IsConnected());
}

TEST(VnDatabase, IsOneObjectReadingTheProgramIni)
{
  TVnDatabase &db = VnDatabase();
  EXPECT_EQ(&db, &VnDatabase());
  EXPECT_EQ(QFileInfo(db.GetIniFileName()).fileName(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));
  EXPECT_FALSE(db.IsConnected());
  FreeVnDatabase();
}

// Against a server: a refused login is the only failure TryConnect reports
// as false; the password never appears in a message.
TEST(DatabaseServerTest, TryConnectRecognisesARefusedLogin)
{
  TFirebirdTestServer server;
  server.Start();
  const QString path = VinterCopyTemplateDatabase();
  QTemporaryDir dir;
  auto ini = [&](const QString &password, const QString &database)
  {
    const QString fileName = dir.filePath(QStringLiteral("vinter.ini"));
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[Database]\nUserName=%1\nPassword=%2\nServerName=%3\nDatabaseName=%4\n")
                   .arg(server.UserName(), password, server.ServerName(), database)
                   .toUtf8());
    return fileName;
  };

  const QString wrongPassword = QStringLiteral("Wrong%1Password").arg(server.Port());
  {
    TVnDatabase db(ini(wrongPassword, path));
    EXPECT_FALSE(db.TryConnect(false));
    EXPECT_FALSE(db.IsConnected());
    const QString message = ConnectError(db);
    EXPECT_TRUE(message.contains(QString::fromLatin1(TVnDatabase::LoginFailedText))) << message.toStdString();
    EXPECT_FALSE(message.contains(wrongPassword));
  }
  {
    // Another failure than the login: true, so the full connect reports it.
    TVnDatabase db(ini(server.Password(), dir.filePath(QStringLiteral("none.fdb"))));
    EXPECT_TRUE(db.TryConnect(false));
    EXPECT_FALSE(db.IsConnected());
  }
  {
    TVnDatabase db(ini(server.Password(), path));
    EXPECT_TRUE(db.TryConnect(false));
    EXPECT_TRUE(db.IsConnected());
    // TryConnect neither upgrades nor tells listeners; Connect does.
    EXPECT_EQ(db.GetMetaDataManager(), nullptr);
    EXPECT_TRUE(db.Connect(false));
    ASSERT_NE(db.GetMetaDataManager(), nullptr);
    EXPECT_DOUBLE_EQ(db.GetMetaDataManager()->GetCurrentVersion(), 5.8);
  }
}

namespace
{

int CountCompetitions(TVnDatabase &db)
{
  const std::unique_ptr<TFwCustomSQLTransaction> transaction = db.GetConnection().CreateTransaction();
  transaction->Start();
  const std::unique_ptr<TFwQuery> query =
      transaction->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM Competitions"));
  query->Open();
  const int count = query->AsInteger(QStringLiteral("N"));
  query->Close();
  transaction->Commit();
  return count;
}

} // namespace

// After the server restarted, the program no longer reports itself
// connected once an action met the broken connection, that action's error
// says the connection was lost, and both the next action and a connect
// (Database settings, OK) attach again by themselves.
TEST(DatabaseServerTest, ServerRestartIsNoticedAndRecovered)
{
  TFirebirdTestServer server;
  server.Start();
  const QString path = VinterCopyTemplateDatabase();
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("vinter.ini"));
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Database]\nUserName=%1\nPassword=%2\nServerName=%3\nDatabaseName=%4\n")
                   .arg(server.UserName(), server.Password(), server.ServerName(), path)
                   .toUtf8());
  }
  TVnDatabase db(ini);
  ASSERT_TRUE(db.Connect(false));
  const int competitions = CountCompetitions(db);

  // Connect on a connection that broke unnoticed.
  server.Restart();
  EXPECT_TRUE(db.Connect(true));
  EXPECT_TRUE(db.IsConnected());
  EXPECT_EQ(CountCompetitions(db), competitions);

  // An action in the middle of which the server went away.
  {
    const std::unique_ptr<TFwCustomSQLTransaction> transaction = db.GetConnection().CreateTransaction();
    transaction->Start();
    server.Restart();
    try
    {
      transaction->ExecSQL(QStringLiteral("UPDATE Competitions SET CompetitionID = CompetitionID"));
      ADD_FAILURE() << "no error";
    }
    catch (const Exception &e)
    {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The connection to the database server was lost.")))
          << e.Message().toStdString();
    }
    transaction->Rollback();
  }
  EXPECT_FALSE(db.IsConnected());
  EXPECT_EQ(CountCompetitions(db), competitions);
  EXPECT_TRUE(db.IsConnected());

  // Noticed, then Database settings, OK.
  EXPECT_THROW(
      {
        const std::unique_ptr<TFwCustomSQLTransaction> transaction = db.GetConnection().CreateTransaction();
        transaction->Start();
        server.Restart();
        transaction->ExecSQL(QStringLiteral("DELETE FROM Competitions WHERE CompetitionID < 0"));
      },
      Exception);
  EXPECT_FALSE(db.IsConnected());
  EXPECT_TRUE(db.Connect(true));
  EXPECT_TRUE(db.IsConnected());
  EXPECT_EQ(CountCompetitions(db), competitions);
}

} // namespace database_test
