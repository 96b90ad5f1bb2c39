/*
 * Tests the row-by-row data interfaces for CSV files and spreadsheet workbooks. Fields are set up
 * through Fields(), then OpenRead or OpenWrite is called; First, Next and Eof walk the rows or
 * Append adds one, and Close ends the pass. CSV is checked for quoting, byte-order marks, 8-bit
 * encoding and header rows. Workbooks written by openpyxl, an old .xls sample and the interface's
 * own xlsx output are read back with typed cells. A last test feeds damaged or missing files to
 * both readers and expects one error naming the file and an interface left closed and empty.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "app/x_data_interface.h"
#include "framework/csv_text.h"
#include "framework/windows_1252.h"
#include "support/qt_printers.h"
#include "support/test_paths.h"

namespace x_data_interface_test
{

namespace
{
// Uses EXPECT rather than ASSERT because the helper returns a value. A file that fails to open
// yields an empty array, so the caller's comparison fails as well.
QByteArray ReadBytes(const QString &file)
{
  QFile in(file);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  return in.readAll();
}

void WriteBytes(const QString &file, const QByteArray &data)
{
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(data);
}

// Names in field order from index 0, used to compare the header a reader derived or made up.
QStringList FieldNames(const TXDataInterface &data)
{
  QStringList names;
  for (int i = 0; i < data.Fields().GetCount(); ++i)
    names << data.Fields().GetItem(i)->Name();
  return names;
}

// Every data row as the cells' texts.
QList<QStringList> Rows(TXDataInterface &data)
{
  QList<QStringList> rows;
  // Walks from First until Eof, so it moves the cursor. Afterwards the interface sits at Eof and a
  // caller must call First again before reading.
  for (data.First(); !data.Eof(); data.Next())
  {
    QStringList row;
    for (int i = 0; i < data.Fields().GetCount(); ++i)
      row << data.Fields().GetItem(i)->GetAsString();
    rows << row;
  }
  return rows;
}

// Workbooks as another spreadsheet program writes them.
void RunOpenpyxl(const QString &script)
{
  // Uses /usr/bin/python3 when it exists and otherwise leaves the lookup to PATH. A non-zero exit
  // fails the test and prints Python's stderr, where an import error or a failed assert in the
  // script shows up.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                           : QStringLiteral("python3");
  QProcess process;
  process.start(python, {QStringLiteral("-c"), script});
  // waitForFinished also returns false when the process never started, so a missing interpreter
  // fails here rather than at the exit code.
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// A header whose second cell is empty, then ten rows. Column B holds Club only on odd rows, C
// holds dates formatted DD-MM-YYYY, and D holds 90.5 plus the row index. Callers replace the
// save-path expression with the target file before running it.
const char *const KSampleWorkbook = R"(
import openpyxl, datetime, sys
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['Naam', None, 'Geboren', 'Score'])
for i in range(10):
    ws.append(['Schutter %d' % i, 'Club' if i % 2 else None, datetime.date(1980, 1, 1 + i), 90 + i + 0.5])
for row in ws.iter_rows(min_row=2, min_col=3, max_col=3):
    for cell in row:
        cell.number_format = 'DD-MM-YYYY'
wb.save(sys.argv[1] if len(sys.argv) > 1 else 'x')
)";
} // namespace

TEST(CsvDataInterface, QuotedCellsReadAndWriteBackTheSameLine)
{
  // Cells: a, then b;c, quoted because of the delimiter, then zei "ja", whose inner quotes are
  // doubled. FormatLine over those 3 cells must give the very same line back.
  const QString line = QStringLiteral("a;\"b;c\";\"zei \"\"ja\"\"\"");
  const QStringList cells = TCSVDataInterface::ParseLine(line, u';', u'"');
  EXPECT_EQ(cells, (QStringList{"a", "b;c", "zei \"ja\""}));
  EXPECT_EQ(TCSVDataInterface::FormatLine(cells, 3, u';', u'"'), line);
  // A quote may open quoting in the middle of a cell; an empty line is one empty cell.
  EXPECT_EQ(TCSVDataInterface::ParseLine(QStringLiteral("ab\"c;d\"e;f"), u';', u'"'),
            (QStringList{"abc;de", "f"}));
  EXPECT_EQ(TCSVDataInterface::ParseLine(QString(), u';', u'"'), QStringList{QString()});
}

// Every CSV the program writes goes through one writer: a value with a line
// break, the delimiter or a quote is quoted, and the reader takes such a
// field over several lines, so the rows come back as they were written.
TEST(CsvDataInterface, LineBreaksDelimitersAndQuotesRoundTripInQuotedFields)
{
  // Value is the cell text, Field its expected written form with ; as delimiter. A value is quoted
  // for the delimiter, a quote, CR or LF, with inner quotes doubled.
  const struct
  {
    const char *Value;
    const char *Field;
  } cases[] = {
      {"plain", "plain"},
      {"a;b", "\"a;b\""},
      {"zei \"ja\"", "\"zei \"\"ja\"\"\""},
      {"regel 1\r\nregel 2", "\"regel 1\r\nregel 2\""},
      {"eind\n", "\"eind\n\""},
      {"\rbegin", "\"\rbegin\""},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(CsvQuoted(QString::fromLatin1(c.Value), QStringLiteral(";")), QString::fromLatin1(c.Field));
  }
  // A comma is only special when it is the delimiter in use.
  EXPECT_EQ(CsvQuoted(QStringLiteral("a,b"), QStringLiteral(";")), QStringLiteral("a,b"));
  EXPECT_EQ(CsvQuoted(QStringLiteral("a,b"), QStringLiteral(",")), QStringLiteral("\"a,b\""));

  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("breaks.csv"));
  TCSVDataInterface out;
  out.SetFileName(file);
  for (int i = 0; i < 3; ++i)
    out.Fields().AddField()->SetName(QStringLiteral("F%1").arg(i));
  ASSERT_TRUE(out.OpenWrite());
  // One cell holds CRLF, one a lone LF and one nothing but CRLF, so each row needs the reader to
  // join lines inside a quoted field.
  const QList<QStringList> written = {
      {"Jansen", "Straat 1\r\n1234 AB Dorp", "\"De Schutter\"; club"},
      {"Pietersen", "Laan 2\nStad", "x"},
      {"Klaassen", "", "\r\n"},
  };
  for (const QStringList &row : written)
  {
    out.Append();
    for (int i = 0; i < row.size(); ++i)
      out.Fields().GetItem(i)->SetValue(row.at(i));
  }
  out.Close();

  TCSVDataInterface in;
  in.SetFileName(file);
  ASSERT_TRUE(in.OpenRead());
  // The count is of rows, not physical lines: three rows over six lines.
  EXPECT_EQ(in.GetRowCount(), 3);
  EXPECT_EQ(Rows(in), written);
  // Each row knows the line of the file it starts on.
  QList<int> lines;
  for (in.First(); !in.Eof(); in.Next())
    lines << in.CurrentLineNumber();
  EXPECT_EQ(lines, (QList<int>{1, 3, 5}));
}

// A spreadsheet's "CSV UTF-8" and UTF-16 files carry a byte-order mark that
// says what they are: they are read in that encoding into the 8-bit text; a
// character without an 8-bit form is refused naming its line.
TEST(CsvDataInterface, FilesWithAByteOrderMarkAreReadInTheirEncoding)
{
  QTemporaryDir folder;
  // Both ü and € have an 8-bit form, € as byte 0x80, so every encoding below can be read into the
  // 8-bit text.
  const QString text = QStringLiteral("Licentie;Naam\r\nA1;M\u00fcller \u20ac\r\n");
  // Builds UTF-16 by hand: FF FE marks little-endian and FE FF big-endian, then each 16-bit unit
  // is split into high and low byte in that order. All characters here fit in one unit.
  const auto utf16 = [](const QString &value, bool little)
  {
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar ch : value)
    {
      const char high = static_cast<char>(ch.unicode() >> 8);
      const char low = static_cast<char>(ch.unicode() & 0xFF);
      if (little)
        bytes.append(low).append(high);
      else
        bytes.append(high).append(low);
    }
    return bytes;
  };
  const struct
  {
    const char *Name;
    QByteArray Bytes;
  } readable[] = {
      {"utf8.csv", "\xEF\xBB\xBF" + text.toUtf8()},
      {"utf16le.csv", utf16(text, true)},
      {"utf16be.csv", utf16(text, false)},
      {"plain.csv", ToWindows1252(text)},
  };
  // The file without a mark is written through ToWindows1252 and must read the same as the three
  // marked ones.
  for (const auto &c : readable)
  {
    SCOPED_TRACE(c.Name);
    const QString file = folder.filePath(QString::fromLatin1(c.Name));
    WriteBytes(file, c.Bytes);
    TCSVDataInterface csv;
    csv.SetFileName(file);
    csv.SetFieldNamesInFirstRow(true);
    ASSERT_TRUE(csv.OpenRead());
    EXPECT_EQ(FieldNames(csv), (QStringList{"Licentie", "Naam"}));
    EXPECT_EQ(Rows(csv), (QList<QStringList>{{"A1", QStringLiteral("M\u00fcller \u20ac")}}));
  }

  // Ł and Ω have no 8-bit form. The message names the line of the first such character, counting
  // from 1 with the header line included. Invalid UTF-8 after a UTF-8 mark is refused the same
  // way, and the Dutch texts are compared word for word.
  const struct
  {
    const char *Name;
    QByteArray Bytes;
    const char *Reason;
  } refused[] = {
      {"polish.csv", "\xEF\xBB\xBF" + QStringLiteral("A;B\r\nC;\u0141\u00f3d\u017a\r\n").toUtf8(),
       "regel 2: het teken \"\u0141\" (U+0141) heeft geen 8-bits vorm."},
      {"greek16.csv", utf16(QStringLiteral("A\r\nB\r\n\u03a9\r\n"), true),
       "regel 3: het teken \"\u03a9\" (U+03A9) heeft geen 8-bits vorm."},
      {"broken.csv",
       QByteArray("\xEF\xBB\xBF"
                  "A;B\nC;\xC3(\n"),
       "regel 2: de bytes zijn geen geldige UTF-8-tekst."},
  };
  for (const auto &c : refused)
  {
    SCOPED_TRACE(c.Name);
    const QString file = folder.filePath(QString::fromLatin1(c.Name));
    WriteBytes(file, c.Bytes);
    TCSVDataInterface csv;
    csv.SetFileName(file);
    try
    {
      // OpenRead must throw; reaching ADD_FAILURE means it returned normally.
      csv.OpenRead();
      ADD_FAILURE() << "no error";
    }
    catch (const Exception &e)
    {
      EXPECT_EQ(e.Message().toStdString(),
                QStringLiteral("Het bestand \"%1\" kan niet gelezen worden: %2")
                    .arg(QDir::toNativeSeparators(file), QString::fromUtf8(c.Reason))
                    .toStdString());
    }
    // Whether or not it threw, a refused file must not leave the interface active.
    EXPECT_FALSE(csv.Active());
  }
}

TEST(CsvDataInterface, ReadsNamesFieldsAndRows)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("data.csv"));
  // The header ends in CRLF but the rows end in LF alone. Each row holds bytes E9 and 80, which
  // must read back as é and €.
  QByteArray bytes = "Naam;Plaats\r\n";
  for (int i = 0; i < 10; ++i)
    bytes += "Schutter " + QByteArray::number(i) + ";Caf\xe9 \x80\n";
  WriteBytes(file, bytes);

  TCSVDataInterface named;
  named.SetFileName(file);
  named.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(named.OpenRead());
  EXPECT_EQ(FieldNames(named), (QStringList{"Naam", "Plaats"}));
  // For CSV the count includes the header line: 11, against the 10 rows that Rows walks. The
  // workbook reader below counts 10 for the same kind of file.
  EXPECT_EQ(named.GetRowCount(), 11);
  const QList<QStringList> rows = Rows(named);
  ASSERT_EQ(rows.size(), 10);
  EXPECT_EQ(rows.first(), (QStringList{"Schutter 0", QStringLiteral("Caf\u00e9 \u20ac")}));
  named.Close();
  EXPECT_EQ(named.GetRowCount(), 0);

  TCSVDataInterface unnamed;
  unnamed.SetFileName(file);
  ASSERT_TRUE(unnamed.OpenRead());
  // Without names the fields are called Field0 and Field1 from index 0, and the header line
  // becomes the first data row.
  EXPECT_EQ(FieldNames(unnamed), (QStringList{"Field0", "Field1"}));
  EXPECT_EQ(Rows(unnamed).first(), (QStringList{"Naam", "Plaats"}));
  // A cell beyond the row reads empty, never an error.
  unnamed.Fields().AddField();
  unnamed.First();
  EXPECT_FALSE(unnamed.Fields().GetItem(2)->GetValue().isValid());
  EXPECT_EQ(unnamed.Fields().GetItem(2)->GetAsInteger(), 0);
}

TEST(CsvDataInterface, HeaderOnlyFileHasNoFieldsAndIsAtEof)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("header.csv"));
  WriteBytes(file, "Naam;Plaats\r\n");
  TCSVDataInterface data;
  data.SetFileName(file);
  data.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(data.OpenRead());
  // A file holding only a header gives no fields at all, not two named ones, and the cursor is at
  // Bof and Eof at once.
  EXPECT_EQ(data.Fields().GetCount(), 0);
  EXPECT_TRUE(data.Eof());
  EXPECT_TRUE(data.Bof());
}

TEST(CsvDataInterface, HeaderRowCountGoesWithNamesInFirstRow)
{
  TCSVDataInterface data;
  // The two settings are tied. A header count above 0 means names in the first row, and turning
  // names off sets the count to 0. Turning names on sets 1 only when the count is 0, so an
  // existing 2 is kept and a zeroed count becomes 1.
  data.SetHeaderRowCount(2);
  EXPECT_TRUE(data.FieldNamesInFirstRow());
  data.SetFieldNamesInFirstRow(true);
  EXPECT_EQ(data.HeaderRowCount(), 2);
  data.SetFieldNamesInFirstRow(false);
  EXPECT_EQ(data.HeaderRowCount(), 0);
  data.SetFieldNamesInFirstRow(true);
  EXPECT_EQ(data.HeaderRowCount(), 1);
  data.SetHeaderRowCount(0);
  EXPECT_FALSE(data.FieldNamesInFirstRow());
}

TEST(CsvDataInterface, WritesHeaderRowsShortRowsInCrLfAndWindows1252)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("out.csv"));
  TCSVDataInterface data;
  data.SetFileName(file);
  // Two header rows: the names line, then an empty line. A row set only in part is written with
  // empty cells, keeping every delimiter.
  data.SetHeaderRowCount(2);
  data.Fields().AddField()->SetName(QStringLiteral("Naam"));
  data.Fields().AddField()->SetName(QStringLiteral("Plaats;Land"));
  data.Fields().AddField()->SetName(QStringLiteral("Score"));
  ASSERT_TRUE(data.OpenWrite());
  data.Append();
  data.Fields().GetItem(0)->SetValue(QStringLiteral("M\u00fcller \u20ac"));
  data.Append();
  data.Fields().GetItem(0)->SetValue(QStringLiteral("=1+1"));
  data.Fields().GetItem(2)->SetValue(12);
  data.Close();
  // Expected bytes: the name with ; is quoted, ü and € become FC and 80, =1+1 is written as plain
  // text, and every line ends in CRLF.
  EXPECT_EQ(ReadBytes(file), QByteArray("Naam;\"Plaats;Land\";Score\r\n"
                                        "\r\n"
                                        "M\xfcller \x80;;\r\n"
                                        "=1+1;;12\r\n"));
}

TEST(CsvDataInterface, OpenWriteWhileReadingAndNegativeIndexAreRefused)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("data.csv"));
  WriteBytes(file, "a;b\r\n");
  TCSVDataInterface data;
  data.SetFileName(file);
  // While the interface is open for reading, OpenWrite throws instead of reopening it.
  ASSERT_TRUE(data.OpenRead());
  try
  {
    data.OpenWrite();
    FAIL() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Interface already open, but not for write"));
  }
  data.Close();

  TCSVDataInterface writer;
  writer.SetFileName(folder.filePath(QStringLiteral("out.csv")));
  ASSERT_TRUE(writer.OpenWrite());
  TXFieldList other(writer);
  // A field of index -1 cannot be made through AddField; a stray one is refused.
  TXField stray(writer, -1);
  try
  {
    stray.SetValue(QStringLiteral("x"));
    FAIL() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Out of range"));
  }
}

TEST(XlsDataInterface, ReadsTypedCellsAndNamesEmptyHeaderCells)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("sample.xlsx"));
  // Swaps the script's save-path expression for a raw Python string holding the file path, so
  // openpyxl saves there.
  RunOpenpyxl(QString::fromUtf8(KSampleWorkbook).replace(QStringLiteral("sys.argv[1] if len(sys.argv) > 1 else 'x'"),
                                                           QStringLiteral("r'%1'").arg(file)));
  TXLSDataInterface data;
  data.SetFileName(file);
  data.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(data.OpenRead());
  // The empty header cell is named by its 1-based column, Col2.
  EXPECT_EQ(FieldNames(data), (QStringList{"Naam", "Col2", "Geboren", "Score"}));
  EXPECT_EQ(data.GetRowCount(), 10);
  data.First();
  EXPECT_EQ(data.Fields().GetItem(0)->GetValue(), QVariant(QStringLiteral("Schutter 0")));
  EXPECT_FALSE(data.Fields().GetItem(1)->GetValue().isValid());
  EXPECT_EQ(data.Fields().GetItem(2)->GetValue(), QVariant(QDate(1980, 1, 1)));
  // Cells keep their type: text is a string, an empty cell an invalid variant, a date cell a QDate
  // and the score a double.
  EXPECT_EQ(data.Fields().GetItem(3)->GetValue().typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(data.Fields().GetItem(3)->GetValue().toDouble(), 90.5);
  data.Next();
  EXPECT_EQ(data.Fields().GetItem(1)->GetAsString(), QStringLiteral("Club"));
  // Next returns true once it runs past the last row. Counting the false results from row 2
  // onwards therefore ends at 10.
  int count = 2;
  while (!data.Next())
    ++count;
  EXPECT_EQ(count, 10);
  data.Close();

  TXLSDataInterface unnamed;
  unnamed.SetFileName(file);
  ASSERT_TRUE(unnamed.OpenRead());
  // Without names the columns are Col1 to Col4, and the header row counts as a data row: 11.
  EXPECT_EQ(FieldNames(unnamed), (QStringList{"Col1", "Col2", "Col3", "Col4"}));
  EXPECT_EQ(unnamed.GetRowCount(), 11);
}

TEST(XlsDataInterface, ReadsAnOldXlsWorkbook)
{
  TXLSDataInterface data;
  // An old .xls sample file kept with the tests' sources.
  data.SetFileName(VinterSourceDir() + QStringLiteral("/tests/app/data/participants.xls"));
  data.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(data.OpenRead());
  EXPECT_EQ(FieldNames(data), (QStringList{"Naam", "Score", "Geboren"}));
  EXPECT_EQ(data.GetRowCount(), 3);
  const QList<QStringList> rows = Rows(data);
  EXPECT_EQ(rows.at(2).first(), QStringLiteral("M\u00fcller"));
  data.First();
  data.Next();
  EXPECT_EQ(data.Fields().GetItem(1)->GetAsInteger(), 100);
  EXPECT_EQ(data.Fields().GetItem(2)->GetValue(), QVariant(QDate(1975, 12, 31)));
}

TEST(XlsDataInterface, WritesManyRowsWithDatesAndTextsThatLookLikeFormulas)
{
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("out.xlsx"));
  TXLSDataInterface data;
  data.SetFileName(file);
  data.SetHeaderRowCount(1);
  data.Fields().AddField()->SetName(QStringLiteral("Naam"));
  data.Fields().AddField()->SetName(QStringLiteral("Datum"));
  data.Fields().AddField()->SetName(QStringLiteral("Nummer"));
  ASSERT_TRUE(data.OpenWrite());
  // Row 0 and row 1 hold texts starting with = and @. Row 2 gets an empty string in the date
  // column, and every other row a date one day later per row. The number column is given as text.
  for (int i = 0; i < 5000; ++i)
  {
    data.Append();
    const QString text = i == 0 ? QStringLiteral("=1+1") : i == 1 ? QStringLiteral("@SUM(A1)") : QStringLiteral("Rij %1").arg(i);
    data.Fields().GetItem(0)->SetValue(text);
    data.Fields().GetItem(1)->SetValue(i == 2 ? QVariant(QString()) : QVariant(QDate(2026, 1, 1).addDays(i)));
    data.Fields().GetItem(2)->SetValue(QString::number(i));
  }
  // Checked while still open: 8192 is the smallest power of two not below 5000.
  EXPECT_EQ(data.Capacity(), 8192);
  data.Close();
  // After Close only the workbook is in the folder, with no other file beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"out.xlsx"});

  // Texts are string cells, never formulas: the sheet holds no <f>.
  QuaZip zip(file);
  ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
  ASSERT_TRUE(zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")));
  QuaZipFile sheet(&zip);
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  EXPECT_FALSE(sheet.readAll().contains("<f>"));
  sheet.close();
  zip.close();

  TXLSDataInterface reader;
  reader.SetFileName(file);
  reader.SetFieldNamesInFirstRow(true);
  ASSERT_TRUE(reader.OpenRead());
  EXPECT_EQ(FieldNames(reader), (QStringList{"Naam", "Datum", "Nummer"}));
  // With names in the first row, the 5000 written rows come back as 5000; the header is not
  // counted.
  EXPECT_EQ(reader.GetRowCount(), 5000);
  reader.First();
  EXPECT_EQ(reader.Fields().GetItem(0)->GetValue(), QVariant(QStringLiteral("=1+1")));
  EXPECT_EQ(reader.Fields().GetItem(1)->GetValue(), QVariant(QDate(2026, 1, 1)));
  reader.Next();
  EXPECT_EQ(reader.Fields().GetItem(0)->GetValue(), QVariant(QStringLiteral("@SUM(A1)")));
  reader.Next();
  // The empty string written to a date cell reads back as no value.
  EXPECT_FALSE(reader.Fields().GetItem(1)->GetValue().isValid());
  reader.Close();
  // Another spreadsheet program sees date cells and string cells.
  RunOpenpyxl(QStringLiteral("import openpyxl, datetime\n"
                             "ws = openpyxl.load_workbook(r'%1').active\n"
                             "assert ws['B2'].is_date and ws['B2'].value == datetime.datetime(2026, 1, 1), ws['B2'].value\n"
                             "assert ws['A2'].data_type == 's' and ws['A2'].value == '=1+1'\n"
                             "assert ws['A3'].value == '@SUM(A1)' and ws.max_row == 5001\n")
                  .arg(file));
  // Reopened after Close to walk the rows again. After Next runs past the last row the fields
  // still hold that row, so its number text reads back as the integer 4999.
  reader.OpenRead();
  reader.First();
  reader.Next();
  reader.Next();
  int count = 3;
  while (!reader.Next())
    ++count;
  EXPECT_EQ(count, 5000);
  EXPECT_EQ(reader.Fields().GetItem(0)->GetAsString(), QStringLiteral("Rij 4999"));
  EXPECT_EQ(reader.Fields().GetItem(2)->GetAsInteger(), 4999);
}

TEST(XlsDataInterface, ExcelVersionMakesXlsxExports)
{
  EXPECT_EQ(ExcelVersion(), 12);
}

namespace
{
// Writes the given entries into a new zip in list order, so each test chooses every part of a
// workbook by hand.
void WriteZip(const QString &file, const QList<QPair<QString, QByteArray>> &entries)
{
  QuaZip zip(file);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto &[name, data] : entries)
  {
    QuaZipFile entry(&zip);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    entry.write(data);
    entry.close();
  }
  zip.close();
}

// A workbook part with one sheet whose relation rId1 leads, through KRels, to
// worksheets/sheet1.xml. Sheet wraps the given row XML in a worksheet element.
const QByteArray KWorkbook = R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="a" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const QByteArray KRels = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
QByteArray Sheet(const QByteArray &rows)
{
  return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         rows + "</sheetData></worksheet>";
}
} // namespace

TEST(DataInterfaceBadFiles, EachRaisesOneErrorNamingTheFileAndHoldsNoRows)
{
  QTemporaryDir folder;
  struct TCase
  {
    const char *Name;
    bool Csv;
    // Creates the case's file. missing.csv writes nothing, so its reader meets a file that does
    // not exist.
    std::function<void(const QString &)> Make;
  };
  const QString good = folder.filePath(QStringLiteral("good.xlsx"));
  RunOpenpyxl(QString::fromUtf8(KSampleWorkbook).replace(QStringLiteral("sys.argv[1] if len(sys.argv) > 1 else 'x'"),
                                                          QStringLiteral("r'%1'").arg(good)));
  const std::vector<TCase> cases = {
      {"truncated.xlsx", false, [&](const QString &f) { WriteBytes(f, ReadBytes(good).left(ReadBytes(good).size() / 2)); }},
      {"noworkbook.xlsx", false, [](const QString &f) { WriteZip(f, {{"readme.txt", "hallo"}}); }},
      {"dtd.xlsx", false,
       [](const QString &f) {
         WriteZip(f, {{"xl/workbook.xml", "<?xml version=\"1.0\"?><!DOCTYPE workbook [<!ENTITY a \"aaaa\">]>" +
                                              KWorkbook.mid(KWorkbook.indexOf("<workbook"))},
                      {"xl/_rels/workbook.xml.rels", KRels},
                      {"xl/worksheets/sheet1.xml", Sheet("")}});
       }},
      {"toolarge.xlsx", false,
       [](const QString &f) {
         WriteZip(f, {{"xl/workbook.xml", KWorkbook},
                      {"xl/_rels/workbook.xml.rels", KRels},
                      {"xl/worksheets/sheet1.xml", Sheet(QByteArray(200000, ' '))}});
       }},
      {"farcell.xlsx", false,
       [](const QString &f) {
         WriteZip(f, {{"xl/workbook.xml", KWorkbook},
                      {"xl/_rels/workbook.xml.rels", KRels},
                      {"xl/worksheets/sheet1.xml", Sheet("<row r=\"1000000\"><c r=\"XFD1000000\"><v>1</v></c></row>")}});
       }},
      {"text.xlsx", false, [](const QString &f) { WriteBytes(f, "Naam;Plaats\r\n"); }},
      {"empty.xlsx", false, [](const QString &f) { WriteBytes(f, ""); }},
      {"quotes.csv", true, [](const QString &f) { WriteBytes(f, "a;b\r\n\"c;d\r\ne;f\r\n"); }},
      {"empty.csv", true, [](const QString &f) { WriteBytes(f, ""); }},
      {"missing.csv", true, [](const QString &) {}},
  };
  // The limit object is shared and changed in place. A 100000-byte limit puts the 200000-byte
  // sheet over it, and the object is reset to a default-made one after the loop.
  WorkbookReadLimits().MaxUnpackedSize = 100000;
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const QString file = folder.filePath(QString::fromLatin1(c.Name));
    c.Make(file);
    // Held through the base type, so the checks after a failed open use only TXDataInterface.
    std::unique_ptr<TXDataInterface> data;
    if (c.Csv)
    {
      auto csv = std::make_unique<TCSVDataInterface>();
      csv->SetFileName(file);
      data = std::move(csv);
    }
    else
    {
      auto xls = std::make_unique<TXLSDataInterface>();
      xls->SetFileName(file);
      data = std::move(xls);
    }
    try
    {
      data->OpenRead();
      ADD_FAILURE() << "no error";
    }
    catch (const Exception &e)
    {
      // The native path must appear exactly once, so a message that repeats the name fails just
      // like one that lacks it.
      EXPECT_EQ(e.Message().count(QDir::toNativeSeparators(file)), 1) << e.Message().toStdString();
    }
    // After the failed open nothing is left behind: the interface is not active, has no fields and
    // reports Eof.
    EXPECT_FALSE(data->Active());
    EXPECT_EQ(data->Fields().GetCount(), 0);
    EXPECT_TRUE(data->Eof());
  }
  WorkbookReadLimits() = TWorkbookReadLimits();
}

} // namespace x_data_interface_test
