/*
 * Tests the reading of the database settings from an ini file and the expansion of the
 * program-files placeholder. The fixture gives each test a fresh temporary directory and an ini
 * path inside it. Write fills that file before ReadVnDatabaseSettings reads it through TIniFile; a
 * test that never writes reads a missing file. The placeholder tests check
 * ExpandProgramFilesPlaceholder against a fixed folder, then check ProgramFilesFolderOf and
 * GetProgramFilesFolder against the application's own directory.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/database_settings.h"
#include "app/ini_file.h"

namespace database_settings_test
{

namespace
{

class DatabaseSettingsTest : public ::testing::Test
{
protected:
  QTemporaryDir FDir;
  // FDir is declared before FFileName, so it is built first; this initializer depends on that
  // member order.
  QString FFileName = FDir.filePath(QStringLiteral("vinter.ini"));

  void Write(const QByteArray &content)
  {
    QFile file(FFileName);
    // A failed ASSERT here leaves only Write, not the test. The file is closed when file goes out
    // of scope, so the content is on disk before the read.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
};

} // namespace

TEST_F(DatabaseSettingsTest, MissingFileGivesTheDefaultsWithoutAPassword)
{
  const TVnDatabaseSettings s = ReadVnDatabaseSettings(TIniFile(FFileName));
  EXPECT_EQ(s.LayerName, QStringLiteral("UIB"));
  EXPECT_EQ(s.UserName, QStringLiteral("sysdba"));
  EXPECT_EQ(s.Password, QString());
  EXPECT_EQ(s.CharacterSet, QStringLiteral("NONE"));
  EXPECT_EQ(s.DatabaseName, QStringLiteral("D:\\Databases\\Corvane\\Vinter2006.FDB"));
  EXPECT_EQ(s.ServerName, QStringLiteral("127.0.0.1/3051"));
}

TEST_F(DatabaseSettingsTest, KeysAreFoundWithoutRegardToCaseAndMissingKeysKeepTheirDefaults)
{
  // The section and keys are written in different case, and ServerName appears only under
  // [General], so the default server shows that keys are looked up only in the database section.
  Write("[DATABASE]\r\n"
        "layername=uib\r\n"
        "USERNAME=ADMIN\r\n"
        "password=secret\r\n"
        "CHARACTERSET=ISO8859_1\r\n"
        "databasename=/data/vinter.fdb\r\n"
        "[General]\r\n"
        "ServerName=not this section\r\n");
  const TVnDatabaseSettings s = ReadVnDatabaseSettings(TIniFile(FFileName));
  EXPECT_EQ(s.LayerName, QStringLiteral("uib"));
  EXPECT_EQ(s.UserName, QStringLiteral("ADMIN"));
  EXPECT_EQ(s.Password, QStringLiteral("secret"));
  EXPECT_EQ(s.CharacterSet, QStringLiteral("ISO8859_1"));
  EXPECT_EQ(s.DatabaseName, QStringLiteral("/data/vinter.fdb"));
  EXPECT_EQ(s.ServerName, QStringLiteral("127.0.0.1/3051"));
}

// An empty ServerName is the embedded engine on a local file: it must not
// fall back to the default server.
TEST_F(DatabaseSettingsTest, AnEmptyServerNameStaysEmpty)
{
  Write("[Database]\nServerName=\nDatabaseName=/data/vinter.fdb\n");
  EXPECT_EQ(ReadVnDatabaseSettings(TIniFile(FFileName)).ServerName, QString());
}

TEST(ProgramFilesPlaceholder, EveryOccurrenceInAnyCaseIsReplaced)
{
  const struct
  {
    const char *name;
    const char *expected;
  } cases[] = {
      {"<programfiles>/Corvane/Vinter.fdb", "/opt/Corvane/Vinter.fdb"},
      {"<PROGRAMFILES>/Corvane/Vinter.fdb", "/opt/Corvane/Vinter.fdb"},
      {"<ProgramFiles>/a/<programFILES>/b.fdb", "/opt/a//opt/b.fdb"},
      {"/data/<programfiles", "/data/<programfiles"},
      {"/data/vinter.fdb", "/data/vinter.fdb"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExpandProgramFilesPlaceholder(QString::fromLatin1(c.name), QStringLiteral("/opt")),
              QString::fromLatin1(c.expected))
        << c.name;
}

TEST(ProgramFilesPlaceholder, StandsForTheFolderThatHoldsTheProgramFolder)
{
  EXPECT_EQ(ProgramFilesFolderOf(QStringLiteral("/opt/corvane/vinter/")), QStringLiteral("/opt/corvane"));
  EXPECT_EQ(ProgramFilesFolderOf(QStringLiteral("/opt/corvane/vinter")), QStringLiteral("/opt/corvane"));
  // Directly below the root: the root, written without its separator.
  EXPECT_EQ(ProgramFilesFolderOf(QStringLiteral("/vinter/")), QString());

  const QString expected = QFileInfo(QCoreApplication::applicationDirPath()).absolutePath();
  // A program folder directly below the root has "/" as its parent, which is expected as an empty
  // string, matching the /vinter/ case above.
  EXPECT_EQ(GetProgramFilesFolder(), expected == QStringLiteral("/") ? QString() : expected);
  EXPECT_EQ(ExpandProgramFilesPlaceholder(QStringLiteral("<programfiles>/x.fdb"), GetProgramFilesFolder()),
            GetProgramFilesFolder() + QStringLiteral("/x.fdb"));
}

} // namespace database_settings_test
