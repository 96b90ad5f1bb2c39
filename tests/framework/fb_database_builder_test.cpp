/*
 * Tests TFbDatabaseBuilder, which creates a Firebird database file from a folder of .sql scripts,
 * and the template database copies used by other tests. Each test starts with an emptied builder
 * folder that has a db subfolder for scripts. WriteText writes a script there as UTF-8, and Row
 * returns the first result row of a query as trimmed strings. The checks cover which scripts are
 * picked and in what order, the progress callback, the new database's dialect, page size and
 * default character set, and what a failing script reports and leaves behind.
 */
#include <gtest/gtest.h>

#include "framework/fb_attachment.h"
#include "framework/fb_database_builder.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"
#include "support/template_database.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fb_database_builder_test
{

namespace
{

void WriteText(const QString &path, const QString &text)
{
  QFile file(path);
  // An ASSERT inside a void helper returns only from the helper, so the calling test carries on
  // without the file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

// Reads only the first row; if there is none, the loop stops at once and the list is empty.
// Trimming removes the blank padding of values such as the character set name.
QStringList Row(TFbAttachment &attachment, const QString &sql)
{
  TFbTransaction transaction(attachment);
  transaction.Start();
  TFbStatement statement(attachment);
  statement.Prepare(transaction, sql);
  statement.Open(transaction);
  QStringList values;
  for (int i = 0; !statement.Eof() && i < statement.ColumnCount(); ++i)
    values.append(statement.AsString(i).trimmed());
  transaction.Commit();
  return values;
}

const char *const KDatabaseFacts = "SELECT m.MON$SQL_DIALECT, m.MON$PAGE_SIZE, d.RDB$CHARACTER_SET_NAME "
                                   "FROM MON$DATABASE m CROSS JOIN RDB$DATABASE d";

class FbDatabaseBuilderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FFolder = VinterTestProcessDir() + QStringLiteral("/builder");
    // Clearing the folder keeps scripts and built files from one test out of the next.
    QDir(FFolder).removeRecursively();
    QDir().mkpath(FFolder + QStringLiteral("/db"));
  }

  QString SchemaFolder() const { return FFolder + QStringLiteral("/db"); }
  QString DatabasePath() const { return FFolder + QStringLiteral("/built.fdb"); }

  QString FFolder;
};

TEST_F(FbDatabaseBuilderTest, CreatesTheDatabaseAndRunsTheScriptsInNameOrder)
{
  // 10_ needs the table of 02_; ordinal order runs 02_ first.
  WriteText(SchemaFolder() + QStringLiteral("/10_data.sql"),
            QStringLiteral("INSERT INTO Countries (CountryID, Name) VALUES ('NL', 'Nederland');\n"
                           "INSERT INTO Countries (CountryID, Name) VALUES ('DE', 'Deutschland');\n"));
  WriteText(
      SchemaFolder() + QStringLiteral("/02_tables.sql"),
      QStringLiteral("CREATE TABLE Countries (CountryID VARCHAR(2) NOT NULL PRIMARY KEY, Name VARCHAR(40));\n"
                     "COMMIT;\n"));
  // notes.txt must be ignored: SchemaFiles lists only the .sql files, with full paths, sorted by
  // name.
  WriteText(SchemaFolder() + QStringLiteral("/notes.txt"), QStringLiteral("not a script"));
  EXPECT_EQ(TFbDatabaseBuilder::SchemaFiles(SchemaFolder()),
            (QStringList{SchemaFolder() + QStringLiteral("/02_tables.sql"),
                         SchemaFolder() + QStringLiteral("/10_data.sql")}));

  QStringList progress;
  // The callback receives each script's bare file name, in run order.
  TFbDatabaseBuilder::Build(DatabasePath(), SchemaFolder(), {},
                            [&](const QString &file) { progress.append(file); });
  EXPECT_EQ(progress, (QStringList{QStringLiteral("02_tables.sql"), QStringLiteral("10_data.sql")}));

  TFbAttachment attachment;
  attachment.Attach(DatabasePath());
  EXPECT_EQ(Row(attachment, QString::fromLatin1(KDatabaseFacts)),
            (QStringList{QStringLiteral("3"), QStringLiteral("8192"), QStringLiteral("ISO8859_1")}));
  EXPECT_EQ(Row(attachment, QStringLiteral("SELECT COUNT(*) FROM Countries")),
            QStringList{QStringLiteral("2")});
  attachment.Detach();
}

TEST_F(FbDatabaseBuilderTest, FailingScriptNamesFileLineAndStatementAndLeavesNoFile)
{
  WriteText(SchemaFolder() + QStringLiteral("/01_ok.sql"), QStringLiteral("CREATE TABLE A (X INTEGER);\n"));
  WriteText(SchemaFolder() + QStringLiteral("/02_bad.sql"),
            QStringLiteral("-- broken on purpose\n\nCREATE TABLE B (X NOTATYPE);\n"));
  try
  {
    TFbDatabaseBuilder::Build(DatabasePath(), SchemaFolder());
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("02_bad.sql, line 3:\nCREATE TABLE B (X NOTATYPE)\n\n")))
        << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("NOTATYPE"))) << e.what();
  }
  EXPECT_FALSE(QFileInfo::exists(DatabasePath()));

  // A missing schema folder is also an EFirebirdError and leaves no file behind.
  EXPECT_THROW(TFbDatabaseBuilder::Build(DatabasePath(), FFolder + QStringLiteral("/missing")),
               EFirebirdError);
  EXPECT_FALSE(QFileInfo::exists(DatabasePath()));
}

TEST(FbTemplateDatabase, CopyIsAFreshDatabaseOfTheRightKind)
{
  // Each call gives a new path under the test process directory, and the copy has the same
  // dialect, page size and character set as a freshly built database.
  const QString first = VinterCopyTemplateDatabase();
  const QString second = VinterCopyTemplateDatabase();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.startsWith(VinterTestProcessDir()));
  TFbAttachment attachment;
  attachment.Attach(first);
  EXPECT_EQ(Row(attachment, QString::fromLatin1(KDatabaseFacts)),
            (QStringList{QStringLiteral("3"), QStringLiteral("8192"), QStringLiteral("ISO8859_1")}));
  attachment.Detach();
}

} // namespace

} // namespace fb_database_builder_test
