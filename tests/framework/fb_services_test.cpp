#include "fb_test_database.h"

#include "framework/fb_services.h"
#include "framework/firebird_error.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fb_services_test
{

namespace
{

using FbServicesTest = FbDatabaseTest;

// The files beside the database whose names start with its own.
QStringList FilesBeside(const QString &database)
{
  return QDir(QFileInfo(database).path())
      .entryList({QFileInfo(database).fileName() + QLatin1Char('*')}, QDir::Files);
}

TEST_F(FbServicesTest, BackupAndRestoreRoundTrip)
{
  RunScript(
      QStringLiteral("CREATE TABLE Kept (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(30), Photo BLOB);"
                     "COMMIT;"
                     "INSERT INTO Kept VALUES (1, 'Ëlise', 'bytes');"));
  const TFbServices services{QString(), QString(), QString()};
  const QString backup = VinterTestProcessDir() + QStringLiteral("/kept.fbk");
  QStringList backupLines;
  // The database stays attached during a backup.
  services.Backup(FPath, backup, [&](const QString &line) { backupLines.append(line); });
  EXPECT_TRUE(QFileInfo(backup).size() > 0);
  EXPECT_TRUE(backupLines.size() > 5);
  EXPECT_TRUE(backupLines.join(QLatin1Char('\n')).contains(QStringLiteral("KEPT")))
      << backupLines.join('\n').toStdString();

  RunScript(QStringLiteral("DELETE FROM Kept;"));
  FAttachment.Detach();
  QStringList restoreLines;
  services.Restore(backup, FPath, {}, [&](const QString &line) { restoreLines.append(line); });
  EXPECT_TRUE(restoreLines.size() > 5);
  EXPECT_EQ(FilesBeside(FPath), QStringList{QFileInfo(FPath).fileName()});
  FAttachment.Attach(FPath);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT Name FROM Kept WHERE ID = 1")).toString(),
            QStringLiteral("Ëlise"));
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT Photo FROM Kept WHERE ID = 1")).toByteArray(),
            QByteArray("bytes"));
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192);
  // Online, not in the single-user mode the restore works in.
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
}

// A backup cut short (a copy that broke off, a full disk) holds only part of
// the database: restoring it must fail and keep the database as it was,
// however little is missing. (The last 512-byte block of a backup is filled
// up behind its end: a cut within that filling loses nothing, and the
// restore may succeed, but never with less than the whole database.)
TEST_F(FbServicesTest, ATruncatedBackupFailsAndLeavesTheDatabaseAsItWas)
{
  RunScript(QStringLiteral("CREATE TABLE Kept (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(60));"
                           "COMMIT;"
                           "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < 20000) DO BEGIN "
                           "INSERT INTO Kept VALUES (:I, 'shooter number ' || :I); I = I + 1; END END;"));
  const TFbServices services{QString(), QString(), QString()};
  const QString backup = VinterTestProcessDir() + QStringLiteral("/whole.fbk");
  services.Backup(FPath, backup);
  QFile whole(backup);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  whole.close();
  RunScript(QStringLiteral("DELETE FROM Kept WHERE ID >= 3;"));
  FAttachment.Detach();

  const struct
  {
    const char *Name;
    qsizetype Size;
    bool MayBeWhole;
  } cuts[] = {
      {"cut by 10 %", bytes.size() * 9 / 10, false},
      {"cut by 100 bytes of its content", bytes.size() - 512 - 100, false},
      {"cut by 100 bytes", bytes.size() - 100, true},
  };
  for (const auto &cut : cuts)
  {
    SCOPED_TRACE(cut.Name);
    const QString truncated = VinterTestProcessDir() + QStringLiteral("/truncated.fbk");
    {
      QFile file(truncated);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes.left(cut.Size));
    }
    QStringList lines;
    bool failed = false;
    try
    {
      services.Restore(truncated, FPath, {}, [&](const QString &line) { lines.append(line); });
    }
    catch (const EFirebirdError &e)
    {
      failed = true;
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Backup incomplete"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(failed || cut.MayBeWhole) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FilesBeside(FPath), QStringList{QFileInfo(FPath).fileName()});
    FAttachment.Attach(FPath);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM Kept")).toInt(), failed ? 3 : 20000);
    EXPECT_EQ(QueryValue(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
    if (!failed)
      RunScript(QStringLiteral("DELETE FROM Kept WHERE ID >= 3;"));
    FAttachment.Detach();
  }
  // The whole backup still restores.
  services.Restore(backup, FPath);
  FAttachment.Attach(FPath);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT COUNT(*) FROM Kept")).toInt(), 20000);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
}

TEST_F(FbServicesTest, FailedRestoreLeavesTheDatabaseAsItWas)
{
  RunScript(QStringLiteral("CREATE TABLE Kept (ID INTEGER);COMMIT;INSERT INTO Kept VALUES (7);"));
  const QString bogus = VinterTestProcessDir() + QStringLiteral("/bogus.fbk");
  {
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no backup");
  }
  FAttachment.Detach();
  const TFbServices services{QString(), QString(), QString()};
  try
  {
    services.Restore(bogus, FPath);
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_EQ(e.Message(),
              QStringLiteral("expected backup description record\n-Exiting before completion due to errors"));
  }
  EXPECT_THROW(services.Restore(VinterTestProcessDir() + QStringLiteral("/missing.fbk"), FPath),
               EFirebirdError);
  // Nothing of the attempts is left beside the database.
  EXPECT_EQ(FilesBeside(FPath), QStringList{QFileInfo(FPath).fileName()});
  FAttachment.Attach(FPath);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT ID FROM Kept")).toInt(), 7);
}

} // namespace

} // namespace fb_services_test
