/*
 * Exercises the framework against a Firebird server process reached over TCP, instead of the
 * fixture database used elsewhere. Each test starts a TFirebirdTestServer and works on its own
 * copy of the template database. The tests cover attaching through a host/port:path connection
 * string and round-tripping text and blob data; login failures and their message; password changes
 * through TFbServices; and backup and restore, both read and written by the server and streamed
 * through the client. A failed restore, whether from a bogus or a truncated backup, must leave the
 * database file and its contents as they were.
 */
#include <gtest/gtest.h>

#include "framework/fb_attachment.h"
#include "framework/fb_services.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "support/firebird_test_server.h"
#include "support/template_database.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace fb_server_test
{

namespace
{

// The exact text expected from every failed login in these tests: a wrong password, an empty
// password, and a services call made with a password that is no longer valid.
const QString KLoginFailed = QStringLiteral("Your user name and password are not defined. Ask your database "
                                            "administrator to set up a Firebird login.");

class FbServerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The server has to run before the template copy is handed to it by path. Each test gets a
    // fresh database at FPath.
    FServer.Start();
    FPath = VinterCopyTemplateDatabase();
  }

  TFbParams Login(const QString &password) const
  {
    // Connection parameters for the server's SYSDBA account with the given password.
    return {{QStringLiteral("user_name"), QStringLiteral("sysdba")},
            {QStringLiteral("password"), password},
            {QStringLiteral("lc_ctype"), QStringLiteral("NONE")}};
  }

  // Returns an empty string when the login succeeds. On failure it returns the server's message,
  // after checking that the attachment stayed detached and that the error carries KLoginFailed.
  // Callers compare the result with KLoginFailed or with an empty string.
  QString LoginError(const QString &password)
  {
    TFbAttachment attachment;
    try
    {
      attachment.Attach(FServer.ConnectionString(FPath), Login(password));
    }
    catch (const EFirebirdError &e)
    {
      EXPECT_FALSE(attachment.Attached());
      EXPECT_TRUE(e.HasCode(EFirebirdError::KLoginFailed));
      return e.Message();
    }
    return QString();
  }

  // Started in SetUp; supplies the server name, port, password and connection strings.
  TFirebirdTestServer FServer;
  // Path of this test's copy of the template database on the server's side.
  QString FPath;
};

TEST_F(FbServerTest, ConnectsAsHostPortPathAndQueries)
{
  TFbAttachment attachment;
  const QString connection = TFbAttachment::ConnectionString(FServer.ServerName(), FPath);
  EXPECT_EQ(connection, QStringLiteral("127.0.0.1/%1:%2").arg(FServer.Port()).arg(FPath));
  attachment.Attach(connection, Login(FServer.Password()));

  TFbTransaction transaction(attachment);
  transaction.Start();
  // The COMMIT inside the script lets the following insert use the new table in the same
  // transaction.
  transaction.ExecuteScript(QStringLiteral("CREATE TABLE Remote (ID INTEGER NOT NULL PRIMARY KEY, "
                                           "Name VARCHAR(30), Photo BLOB);"
                                           "COMMIT;"));
  TFbStatement insert(attachment);
  insert.Prepare(transaction, QStringLiteral("INSERT INTO Remote VALUES (:ID, :Name, :Photo)"));
  insert.SetInteger(QStringLiteral("ID"), 1);
  insert.SetString(QStringLiteral("Name"), QStringLiteral("Ëlise Müller-Ñúñez"));
  QByteArray photo(200000, '\0');
  // Multiplying by 7 walks through all 256 byte values, because 7 and 256 share no factor. A
  // byte-order or truncation error in blob transfer would therefore show.
  for (qsizetype i = 0; i < photo.size(); ++i)
    photo[i] = char(i * 7);
  insert.SetBlob(QStringLiteral("Photo"), photo);
  EXPECT_EQ(insert.Execute(transaction), 1u);

  TFbStatement select(attachment);
  // Joining MON$ATTACHMENTS on CURRENT_CONNECTION picks this attachment's own row. Its protocol
  // being TCPv4 shows the connection really went through the network.
  select.Prepare(transaction, QStringLiteral("SELECT r.Name, r.Photo, a.MON$REMOTE_PROTOCOL, CURRENT_USER "
                                             "FROM Remote r CROSS JOIN MON$ATTACHMENTS a "
                                             "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
  select.Open(transaction);
  ASSERT_FALSE(select.Eof());
  EXPECT_EQ(select.AsString(QStringLiteral("Name")), QStringLiteral("Ëlise Müller-Ñúñez"));
  EXPECT_TRUE(select.AsBlob(QStringLiteral("Photo")) == photo);
  // The monitoring and user columns come back padded, so they are trimmed before comparing.
  EXPECT_EQ(select.AsString(2).trimmed(), QStringLiteral("TCPv4"));
  EXPECT_EQ(select.AsString(3).trimmed(), QStringLiteral("SYSDBA"));
  transaction.Commit();
  attachment.Detach();
}

TEST_F(FbServerTest, WrongPasswordGivesTheLoginText)
{
  EXPECT_EQ(LoginError(FServer.Password() + QStringLiteral("x")), KLoginFailed);
  EXPECT_EQ(LoginError(QString()), KLoginFailed);
}

TEST_F(FbServerTest, PasswordChangeThroughTheSecurityService)
{
  const QString newPassword = QStringLiteral("Changed-%1").arg(FServer.Port());
  // The services object logs in as SYSDBA with the password the server started with.
  const TFbServices services(FServer.ServerName(), QStringLiteral("SYSDBA"), FServer.Password());
  services.ChangePassword(QStringLiteral("SYSDBA"), newPassword);
  // After the change the old password is refused and the new one logs in, which LoginError reports
  // as an empty string.
  EXPECT_EQ(LoginError(FServer.Password()), KLoginFailed);
  EXPECT_EQ(LoginError(newPassword), QString());

  // Constructing services with the outdated password does not throw. The login failure only
  // surfaces at the ChangePassword call, with the same login text as an attachment.
  const TFbServices wrong(FServer.ServerName(), QStringLiteral("SYSDBA"), FServer.Password());
  try
  {
    wrong.ChangePassword(QStringLiteral("SYSDBA"), QStringLiteral("other"));
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_EQ(e.Message(), KLoginFailed);
  }
}

TEST_F(FbServerTest, BackupAndRestoreThroughTheServer)
{
  const TFbServices services(FServer.ServerName(), QStringLiteral("SYSDBA"), FServer.Password());
  const QString backup = VinterTestProcessDir() + QStringLiteral("/server.fbk");
  const QString folder = VinterTestProcessDir() + QStringLiteral("/restore");
  QDir().mkpath(folder);
  const QString restored = folder + QStringLiteral("/restored.fdb");
  QStringList lines;
  // The callback receives the backup's progress lines. More than five are expected.
  services.Backup(FPath, backup, [&](const QString &line) { lines.append(line); });
  EXPECT_TRUE(lines.size() > 5);
  lines.clear();
  services.Restore(backup, restored, {}, [&](const QString &line) { lines.append(line); });
  EXPECT_TRUE(lines.size() > 5);
  // Restoring again replaces the database.
  services.Restore(backup, restored);

  // A backup the server cannot read leaves the database it would replace.
  const QString bogus = VinterTestProcessDir() + QStringLiteral("/bogus.fbk");
  {
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no backup");
  }
  EXPECT_THROW(services.Restore(bogus, restored), EFirebirdError);
  // After the failed restore only restored.fdb is in the folder, with no partial or temporary file
  // beside it.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("restored.fdb")});

  TFbAttachment attachment;
  attachment.Attach(FServer.ConnectionString(restored), Login(FServer.Password()));
  TFbTransaction transaction(attachment);
  transaction.Start();
  TFbStatement select(attachment);
  select.Prepare(transaction, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE"));
  select.Open(transaction);
  // The restored database is attached over the server and reports a page size of 8192.
  EXPECT_EQ(select.AsInteger(0), 8192);
  transaction.Commit();
}

TEST_F(FbServerTest, BackupAndRestoreStreamedThroughTheClient)
{
  // Slightly more than 3 MB, so the streamed backup must cross at least three whole megabytes of
  // progress.
  QByteArray photo(3 * 1024 * 1024 + 17, '\0');
  for (qsizetype i = 0; i < photo.size(); ++i)
    photo[i] = char((i * 31) >> 3);
  // Each use attaches, runs work in a started transaction, commits and detaches. No connection
  // stays open while the services calls back up or replace the database.
  const auto withDatabase = [&](const QString &path, const std::function<void(TFbTransaction &)> &work)
  {
    TFbAttachment attachment;
    attachment.Attach(FServer.ConnectionString(path), Login(FServer.Password()));
    TFbTransaction transaction(attachment);
    transaction.Start();
    work(transaction);
    transaction.Commit();
    attachment.Detach();
  };
  withDatabase(FPath,
               [&](TFbTransaction &transaction)
               {
                 transaction.ExecuteScript(
                     QStringLiteral("CREATE TABLE Streamed (ID INTEGER NOT NULL PRIMARY KEY, Photo BLOB);"
                                    "COMMIT;"));
                 TFbStatement insert(*transaction.Attachment());
                 insert.Prepare(transaction, QStringLiteral("INSERT INTO Streamed VALUES (1, :Photo)"));
                 insert.SetBlob(QStringLiteral("Photo"), photo);
                 insert.Execute(transaction);
               });

  const TFbServices services(FServer.ServerName(), QStringLiteral("SYSDBA"), FServer.Password());
  const QString backup = VinterTestProcessDir() + QStringLiteral("/streamed.fbk");
  QStringList lines;
  services.BackupToClientFile(FPath, backup, [&](const QString &line) { lines.append(line); });
  EXPECT_GT(QFileInfo(backup).size(), photo.size());
  EXPECT_EQ(lines.value(0), QStringLiteral("1 MB received"));
  EXPECT_EQ(lines.value(2), QStringLiteral("3 MB received"));

  // A failing streamed backup leaves the file that was there.
  EXPECT_THROW(services.BackupToClientFile(FPath + QStringLiteral(".missing"), backup), EFirebirdError);
  EXPECT_GT(QFileInfo(backup).size(), photo.size());

  withDatabase(FPath,
               [](TFbTransaction &transaction) { transaction.ExecuteScript("DELETE FROM Streamed;"); });
  lines.clear();
  // The restore is fed from the client file. Its progress lines name the STREAMED table.
  services.RestoreFromClientFile(backup, FPath, {}, [&](const QString &line) { lines.append(line); });
  EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("STREAMED")))
      << lines.join('\n').toStdString();
  withDatabase(FPath,
               [&](TFbTransaction &transaction)
               {
                 TFbStatement select(*transaction.Attachment());
                 select.Prepare(transaction, QStringLiteral("SELECT Photo FROM Streamed WHERE ID = 1"));
                 select.Open(transaction);
                 ASSERT_FALSE(select.Eof());
                 EXPECT_TRUE(select.AsBlob(0) == photo);
               });

  // A streamed file that is no backup leaves the database as it was.
  const QString bogus = VinterTestProcessDir() + QStringLiteral("/bogus-streamed.fbk");
  {
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100000, 'x'));
  }
  EXPECT_THROW(services.RestoreFromClientFile(bogus, FPath), EFirebirdError);
  // Only the database file itself matches "<name>*" in its folder, so no leftover of the aborted
  // restore lies beside it.
  EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList({QFileInfo(FPath).fileName() + QLatin1Char('*')}),
            QStringList{QFileInfo(FPath).fileName()});
  withDatabase(FPath,
               [&](TFbTransaction &transaction)
               {
                 TFbStatement count(*transaction.Attachment());
                 count.Prepare(transaction, QStringLiteral("SELECT COUNT(*) FROM Streamed"));
                 count.Open(transaction);
                 // The table still holds the single row put back by the good restore.
                 EXPECT_EQ(count.AsInteger(0), 1);
               });
}

// A backup cut short fails on a server too, whether the server reads it or
// the client streams it, and the database stays as it was.
TEST_F(FbServerTest, ATruncatedBackupFailsThroughTheServerAndLeavesTheDatabase)
{
  // SQL starting with SELECT is opened and its first column returned as a 64-bit integer. Anything
  // else runs as a script and yields 0. Every call uses its own attachment and commits, so the
  // services calls between them find the database detached.
  const auto run = [&](const QString &sql) -> qint64
  {
    TFbAttachment attachment;
    attachment.Attach(FServer.ConnectionString(FPath), Login(FServer.Password()));
    TFbTransaction transaction(attachment);
    transaction.Start();
    qint64 result = 0;
    if (sql.startsWith(QStringLiteral("SELECT")))
    {
      TFbStatement select(attachment);
      select.Prepare(transaction, sql);
      select.Open(transaction);
      result = select.AsInt64(0);
      select.Close();
    }
    else
      transaction.ExecuteScript(sql);
    transaction.Commit();
    attachment.Detach();
    return result;
  };
  // Fills Bulk with rows 0 to 19999 so the backup is large enough to cut at different points.
  run(QStringLiteral("CREATE TABLE Bulk (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(60));"
                     "COMMIT;"
                     "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                     "WHILE (I < 20000) DO BEGIN "
                     "INSERT INTO Bulk VALUES (:I, 'shooter ' || :I); I = I + 1; END END;"));
  const TFbServices services(FServer.ServerName(), QStringLiteral("SYSDBA"), FServer.Password());
  const QString backup = VinterTestProcessDir() + QStringLiteral("/server-whole.fbk");
  services.BackupToClientFile(FPath, backup);
  QFile whole(backup);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  whole.close();
  // After this only IDs 0, 1 and 2 remain. A count of 3 shows that the database was left alone,
  // while 20000 would mean the backup had been restored.
  run(QStringLiteral("DELETE FROM Bulk WHERE ID >= 3;"));

  const QString truncated = VinterTestProcessDir() + QStringLiteral("/server-truncated.fbk");
  // 10 %, and 100 bytes of the content (the last 512-byte block is filled
  // up behind the end of the backup).
  for (const qsizetype size : {bytes.size() * 9 / 10, bytes.size() - 512 - 100})
    for (const bool streamed : {false, true})
    {
      SCOPED_TRACE(std::to_string(size) + (streamed ? " streamed" : " on the server"));
      {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.left(size));
      }
      if (streamed)
        EXPECT_THROW(services.RestoreFromClientFile(truncated, FPath), EFirebirdError);
      else
        EXPECT_THROW(services.Restore(truncated, FPath), EFirebirdError);
      // After every failed attempt: no file beside the database, still three rows, and a shutdown
      // mode of 0, meaning online.
      EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList({QFileInfo(FPath).fileName() + QLatin1Char('*')}),
                QStringList{QFileInfo(FPath).fileName()});
      EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM Bulk")), 3);
      EXPECT_EQ(run(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")), 0);
    }
  // The untouched full backup still restores all 20000 rows and leaves the database online.
  services.RestoreFromClientFile(backup, FPath);
  EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM Bulk")), 20000);
  EXPECT_EQ(run(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")), 0);
}

} // namespace

} // namespace fb_server_test
