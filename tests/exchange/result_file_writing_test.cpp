/*
 * Tests the result-file writers end to end on disk: the Windows-1252 conversion, the quoting of
 * awkward names in the CSV, KNSA and text files, folder creation with replacement of an older
 * file, and the errors raised when a folder cannot be made or written. Each test builds a one-row
 * tree with OneRow, points a writer at a temporary folder through SetExportDirectory and calls
 * Execute. It then reads the bytes back with ReadAll, and Records splits CSV bytes into rows.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "exchange/export_result_lists_csv.h"
#include "exchange/export_result_lists_knsa.h"
#include "exchange/export_result_lists_sdf_xml.h"
#include "exchange/export_result_lists_text.h"
#include "exchange/export_result_lists_uuf.h"
#include "framework/exceptions.h"
#include "framework/windows_1252.h"
#include "result_tree.h"

namespace result_file_writing_test
{

namespace
{
// The rows of a CSV file, split at line feeds outside quotes (a quoted
// value keeps its line breaks); each row keeps its CR.
QList<QByteArray> Records(const QByteArray &bytes)
{
  // A quote toggles the state even when doubled: the pair "" flips it twice, so an escaped quote
  // inside a quoted value never ends that value.
  QList<QByteArray> records;
  QByteArray current;
  bool quoted = false;
  for (const char c : bytes)
  {
    if (c == '"')
      quoted = !quoted;
    if (c == '\n' && !quoted)
    {
      records << current;
      current.clear();
      continue;
    }
    current += c;
  }
  // The tail after the last line feed is always appended, even when empty. A file ending in CR LF
  // therefore gives one extra empty record: nine line feeds make ten records.
  records << current;
  return records;
}

QByteArray ReadAll(const QString &path)
{
  QFile file(path);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. On failure
  // readAll gives an empty array, so the caller's comparison fails with the path printed here.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

void OneRow(TDisciplineTypeList &tree, const QString &name)
{
  // The empty group title hangs the list on the discipline itself, with no category/class group.
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  // Only rank, name and total are filled, so every other column is written empty between
  // delimiters in the expected rows below.
  AddPersonalRow(list, {.Rank = QStringLiteral("1"), .Name = name, .Total = QStringLiteral("99")});
}
} // namespace

TEST(Windows1252, TheHighControlBlockAndCharactersOutsideTheCodePage)
{
  // The expected bytes are those of the 0x80–0x9F block, where Windows-1252 places these
  // characters.
  EXPECT_EQ(ToWindows1252(QStringLiteral("a€é‘’“”–—™Ÿ")),
            QByteArray("a\x80\xE9\x91\x92\x93\x94\x96\x97\x99\x9F"));
  // Each character without a Windows-1252 byte becomes one '?'.
  EXPECT_EQ(ToWindows1252(QStringLiteral("Ł中")), QByteArray("??"));
  // A character outside the BMP takes two UTF-16 units in a QString but still yields one '?'.
  EXPECT_EQ(ToWindows1252(QString::fromUcs4(U"\U0001F3AF")), QByteArray("?"));
  EXPECT_EQ(FromWindows1252(QByteArray("\x80\xE9\x8A")), QStringLiteral("€éŠ"));
  // The round trip checks further characters of the same block in both directions.
  EXPECT_EQ(FromWindows1252(ToWindows1252(QStringLiteral("Œuvre ƒ … Ž"))), QStringLiteral("Œuvre ƒ … Ž"));
}

// Hostile names stay one row in every line-based file: a line break becomes
// a blank, the quoting rule of the file holds, "€" is the byte 0x80 and a
// character outside the code page a "?".
TEST(ResultFiles, HostileValuesStayOneRowOfTheirFile)
{
  // The expected bytes of the name field in the semicolon CSV, the comma CSV and the KNSA file.
  struct TCase
  {
    const char *Name;
    QString Value;
    QByteArray CsvSemicolon;
    QByteArray CsvComma;
    QByteArray Knsa;
  };
  // A value is quoted when it holds a quote, a line break or the delimiter of that file. The comma
  // case is quoted only in the comma CSV, and the semicolon case in the semicolon CSV and in KNSA.
  const std::vector<TCase> cases = {
      {"quote", QStringLiteral("Jan \"de\" Wit"), "\"Jan \"\"de\"\" Wit\"", "\"Jan \"\"de\"\" Wit\"",
       "\"Jan \"\"de\"\" Wit\""},
      {"semicolon", QStringLiteral("Wit;Jan"), "\"Wit;Jan\"", "Wit;Jan", "\"Wit;Jan\""},
      {"comma", QStringLiteral("Wit, Jan"), "Wit, Jan", "\"Wit, Jan\"", "Wit, Jan"},
      {"line break", QStringLiteral("Wit\r\nJan\nvan\rDam"), "\"Wit\r\nJan\nvan\rDam\"",
       "\"Wit\r\nJan\nvan\rDam\"", "\"Wit\r\nJan\nvan\rDam\""},
      {"euro", QStringLiteral("€uro"), "\x80uro", "\x80uro", "\x80uro"},
      {"outside", QStringLiteral("Łódź"),
       "?\xF3"
       "d?",
       "?\xF3"
       "d?",
       "?\xF3"
       "d?"},
      {"all", QStringLiteral("\"€;,\n"), "\"\"\"\x80;,\n\"", "\"\"\"\x80;,\n\"", "\"\"\"\x80;,\n\""},
  };
  // One folder serves all cases; each Execute writes its file again over the previous case's file.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    TDisciplineTypeList tree;
    OneRow(tree, c.Value);
    for (const auto &[delimiter, expected] :
         {std::pair{QStringLiteral(";"), c.CsvSemicolon}, std::pair{QStringLiteral(","), c.CsvComma}})
    {
      TExportResultListsAsCsv csv;
      csv.SetExportDirectory(folder.path());
      csv.Delimiter = delimiter;
      // With start number and license off, the row is: empty prize mark, rank, name, empty club,
      // total, then two empty fields.
      csv.IncludingStartNumber = false;
      csv.IncludingLicense = false;
      csv.Execute(tree);
      const QByteArray bytes = ReadAll(folder.filePath(QStringLiteral("results.csv")));
      const QList<QByteArray> lines = Records(bytes);
      // Ten records: eight structure lines, the row and the empty tail. A quoted value with line
      // breaks must still be one record.
      ASSERT_EQ(lines.size(), 10);
      const QByteArray d = delimiter.toLatin1();
      // The trailing "\r" is the CR of the row's CR LF end, which Records leaves in place.
      EXPECT_EQ(lines.at(8), d + "1" + d + expected + d + d + "99" + d + d + "\r");
    }
    TExportResultListsAsCsvKNSA knsa;
    knsa.SetExportDirectory(folder.path());
    knsa.Execute(tree);
    const QList<QByteArray> knsaLines = Records(ReadAll(folder.filePath(QStringLiteral("knsa.csv"))));
    ASSERT_EQ(knsaLines.size(), 10);
    // The KNSA row is written with semicolons and carries the discipline "LG" that OneRow gave the
    // list.
    EXPECT_EQ(knsaLines.at(8), "-;" + c.Knsa + ";;;LG;;99;;;;;;;\r");

    TExportResultListsAsText text;
    text.SetExportDirectory(folder.path());
    text.Execute(tree);
    // Nine line feeds show that the name's line breaks added no lines to the text file.
    EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("results.txt"))).count('\n'), 9);
  }
}

// Every writer: the folder made with its parents, one complete file with
// CR LF ends and no byte-order mark, an older file replaced.
TEST(ResultFiles, TheFolderIsCreatedAndAnOlderFileReplaced)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.filePath(QStringLiteral("a/b/c"));
  TDisciplineTypeList tree;
  OneRow(tree, QStringLiteral("Wit, Jan"));
  // The folder is made first only so that an older file can be planted in it.
  QDir().mkpath(folder);
  {
    QFile old(folder + QStringLiteral("/results.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is longer than the new one, so a leftover tail would show if the new file were
    // written over it in place.
    old.write(QByteArray(5000, 'x'));
  }
  TExportResultListsAsCsv csv;
  csv.SetExportDirectory(folder);
  // The getter returns the folder with a '/' appended.
  EXPECT_EQ(csv.GetExportDirectory(), folder + u'/');
  csv.CompetitionTitle = QStringLiteral("Kampioenschap");
  csv.Execute(tree);
  const QByteArray bytes = ReadAll(folder + QStringLiteral("/results.csv"));
  EXPECT_TRUE(bytes.startsWith(";Kampioenschap\r\n;\r\n"));
  EXPECT_TRUE(bytes.endsWith("99;;\r\n"));
  // Every line feed is part of a CR LF pair.
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  // results.csv is the only file left, so no temporary or backup file remains.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(u' ').toStdString(), "results.csv");

  // x/y is not created beforehand; the XML writer must make it with its parent.
  const QString xmlFolder = root.filePath(QStringLiteral("x/y"));
  TExportResultListsAsSDFOpenXML xml;
  xml.SetExportDirectory(xmlFolder);
  xml.Execute(tree);
  const QByteArray document = ReadAll(xmlFolder + QStringLiteral("/Results.xml"));
  EXPECT_TRUE(document.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << document.toStdString();
  // Either spelling of an empty ResultList element is accepted.
  EXPECT_TRUE(document.contains("<rl:ResultList/>") || document.contains("<rl:ResultList></rl:ResultList>"))
      << document.toStdString();
  TDisciplineTypeList empty;
  xml.Execute(empty);
  // Writing an empty tree over the existing file gives the same bytes, so the file is replaced and
  // not appended to.
  EXPECT_EQ(ReadAll(xmlFolder + QStringLiteral("/Results.xml")), document);
}

// An empty folder, a folder that is a file, and a folder below a file: the
// error names the file, and nothing is written.
TEST(ResultFiles, AFolderThatCannotBeMadeWritesNothing)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A plain file stands in the place of a folder, and also as the parent of one.
  const QString aFile = root.filePath(QStringLiteral("file"));
  {
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
  }
  TDisciplineTypeList tree;
  OneRow(tree, QStringLiteral("Wit"));
  const std::vector<std::function<void(const QString &)>> writers = {
      [&](const QString &f)
      {
        TExportResultListsAsCsv w;
        w.SetExportDirectory(f);
        w.Execute(tree);
      },
      [&](const QString &f)
      {
        TExportResultListsAsText w;
        w.SetExportDirectory(f);
        w.Execute(tree);
      },
      [&](const QString &f)
      {
        TExportResultListsAsCsvKNSA w;
        w.SetExportDirectory(f);
        w.Execute(tree);
      },
      [&](const QString &f)
      {
        TExportResultListsAsCsvUUF w;
        w.SetExportDirectory(f);
        w.Execute(tree);
      },
      [&](const QString &f)
      {
        TExportResultListsAsSDFOpenXML w;
        w.SetExportDirectory(f);
        w.Execute(tree);
      },
  };
  for (const auto &write : writers)
  {
    try
    {
      // With an empty folder the message is exactly "Unable to create directory".
      write(QString());
      ADD_FAILURE() << "no error for an empty folder";
    }
    catch (const Exception &e)
    {
      EXPECT_EQ(e.Message().toStdString(), "Unable to create directory");
    }
    for (const QString &folder : {aFile, aFile + QStringLiteral("/below")})
    {
      try
      {
        write(folder);
        ADD_FAILURE() << "no error for " << folder.toStdString();
      }
      catch (const Exception &e)
      {
        // The message starts with the path of the file the writer would create inside the folder.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"") + folder + u'/'))
            << e.Message().toStdString();
      }
    }
  }
  // After all five writers failed three times each, the file still holds its content and nothing
  // else exists in the root.
  EXPECT_EQ(ReadAll(aFile), "keep");
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString(),
            "file");
}

// A read-only folder keeps its old file and gets no temporary file.
TEST(ResultFiles, AReadOnlyFolderKeepsItsOldFile)
{
  // The superuser ignores the permission bits, so the failure could not happen.
  if (geteuid() == 0)
    GTEST_SKIP() << "the superuser writes into read-only folders";
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  {
    QFile old(root.filePath(QStringLiteral("results.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // Owner read and execute only: the folder can be listed but no entry can be created in it.
  QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner);
  TDisciplineTypeList tree;
  OneRow(tree, QStringLiteral("Wit"));
  TExportResultListsAsText writer;
  writer.SetExportDirectory(root.path());
  try
  {
    writer.Execute(tree);
    ADD_FAILURE() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \""))) << e.Message().toStdString();
  }
  // Write permission comes back before the checks so QTemporaryDir can remove the folder.
  QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadAll(root.filePath(QStringLiteral("results.txt"))), "old");
  // Exactly one file, so the failed write left no temporary file behind.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 1);
}

} // namespace result_file_writing_test
