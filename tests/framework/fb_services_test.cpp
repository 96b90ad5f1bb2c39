#include "fb_test_database.h"

#include "framework/fb_services.h"
#include "framework/firebird_error.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

using FbServicesTest = FbDatabaseTest;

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
  EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList(QDir::Files), QStringList{QFileInfo(FPath).fileName()});
  FAttachment.Attach(FPath);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT Name FROM Kept WHERE ID = 1")).toString(),
            QStringLiteral("Ëlise"));
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT Photo FROM Kept WHERE ID = 1")).toByteArray(),
            QByteArray("bytes"));
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 8192);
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
  EXPECT_EQ(QDir(QFileInfo(FPath).path()).entryList(QDir::Files), QStringList{QFileInfo(FPath).fileName()});
  FAttachment.Attach(FPath);
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT ID FROM Kept")).toInt(), 7);
}

} // namespace
