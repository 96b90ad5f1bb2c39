// Filling a copy of a spreadsheet template: a small workbook is made here
// as a zip package, filled, and read back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <utility>
#include <vector>

#include "entry/geb_export.h"
#include "entry/team_match.h"
#include "entry/xlsx_template.h"
#include "framework/exceptions.h"

namespace xlsx_template_test
{

namespace
{
using TParts = std::vector<std::pair<QString, QByteArray>>;

const char *const KContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

const char *const KRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The first sheet in the workbook's order is the second part: the filler
// must follow the workbook, not the part names.
const char *const KWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Uitslag" sheetId="1" r:id="rId2"/><sheet name="Lijst" sheetId="2" r:id="rId1"/></sheets>)"
    R"(<calcPr calcId="191029"/></workbook>)";

// With KWorkbook, the first sheet "Uitslag" carries r:id rId2, which these relationships resolve
// to worksheets/sheet2.xml, so xl/worksheets/sheet2.xml is the sheet the filler must write.
const char *const KWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// The other sheet also has a B11 cell. A filler that picked sheets by part name would write here,
// and the test compares this part byte for byte with the template.
const char *const KOtherSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="11"><c r="B11"><v>5</v></c></row></sheetData></worksheet>)";

// The result sheet: a title, row 11 with a styled licence cell and a sum
// formula in L11, row 12 styled, nothing from row 13 on.
const char *const KResultSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1:L12"/><sheetData>)"
    R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Uitslag</t></is></c></row>)"
    R"(<row r="11" spans="1:12"><c r="A11" s="1"><v>1</v></c><c r="B11" s="2"/><c r="L11" s="3"><f>SUM(G11:K11)</f><v>0</v></c></row>)"
    R"(<row r="12" s="4" customFormat="1"><c r="B12" s="2"/></row>)"
    R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

// The style sheet is empty, so the s="1".."4" indexes in the result sheet point at nothing. The
// tests only check that these attributes survive the fill.
const char *const KStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)";

// The order matters: parts[2] is the workbook, which one test edits in place. resultSheet lets the
// failure tests swap in a broken sheet or one with a DTD.
TParts TemplateParts(const QByteArray &resultSheet = KResultSheet)
{
  return {{QStringLiteral("[Content_Types].xml"), KContentTypes},
          {QStringLiteral("_rels/.rels"), KRootRels},
          {QStringLiteral("xl/workbook.xml"), KWorkbook},
          {QStringLiteral("xl/_rels/workbook.xml.rels"), KWorkbookRels},
          {QStringLiteral("xl/worksheets/sheet1.xml"), KOtherSheet},
          {QStringLiteral("xl/worksheets/sheet2.xml"), resultSheet},
          {QStringLiteral("xl/styles.xml"), KStyles}};
}

// Each part becomes one zip entry under its own name. An ASSERT here only returns from this
// helper, so the calling test goes on with whatever was written.
void WritePackage(const QString &file, const TParts &parts)
{
  QuaZip zip(file);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto &[name, data] : parts)
  {
    QuaZipFile out(&zip);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    out.write(data);
    out.close();
  }
  zip.close();
}

// Returns an empty array when the file cannot be opened.
QByteArray FileBytes(const QString &file)
{
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Returns the message of an Exception thrown by action, or an empty string when nothing is thrown.
// Other exception types are not caught and fail the test.
QString Message(const std::function<void()> &action)
{
  try
  {
    action();
  }
  catch (const Exception &error)
  {
    return error.Message();
  }
  return QString();
}
} // namespace

TEST(TeamMatchRules, HandicapKeysBuildTheText)
{
  // Feeds the keys one by one. The text moves on only when the key yields NewText; any other
  // result keeps the previous text.
  const auto type = [](const QString &start, const QString &keys)
  {
    QString text = start;
    for (const QChar key : keys)
    {
      QString next;
      if (TeamHandicapKey(text, key, next) == TTeamHandicapKeyResult::NewText)
        text = next;
    }
    return text;
  };
  EXPECT_EQ(type(QString(), QStringLiteral("-3")), QStringLiteral("-3"));
  // The second minus on "-3" removes the sign again, leaving "3".
  EXPECT_EQ(type(QString(), QStringLiteral("-3-")), QStringLiteral("3"));
  // Each backspace removes one character: "2,5" becomes "2," and then "2".
  EXPECT_EQ(type(QStringLiteral("2,5"), QStringLiteral("\b\b")), QStringLiteral("2"));
  EXPECT_EQ(type(QString(), QStringLiteral("\b")), QString());
  QString text;
  // Keys that build no text leave the stored value alone.
  for (const QChar key : {QChar(u'\r'), QChar(u'\x1b'), QChar(u'a'), QChar(u','), QChar(u'.')})
    EXPECT_EQ(TeamHandicapKey(QStringLiteral("3"), key, text), TTeamHandicapKeyResult::Ignored)
        << static_cast<int>(key.unicode());

  // Values are read with ',' as the decimal separator. "-" alone reads as 0, and "2,57" reads as
  // 2.5, so only one decimal is kept and it is not rounded up. Empty text and "1x" are refused.
  const struct
  {
    const char *Text;
    bool Ok;
    double Value;
  } values[] = {{"-3", true, -3},    {"-", true, 0}, {"97", true, 97}, {"2,5", true, 2.5},
                {"2,57", true, 2.5}, {"", false, 0}, {"1x", false, 0}, {"999", true, 999}};
  for (const auto &c : values)
  {
    // The preset -1 is only compared when the read succeeds.
    double value = -1;
    EXPECT_EQ(TeamHandicapValue(QString::fromLatin1(c.Text), u',', value), c.Ok) << c.Text;
    if (c.Ok)
    {
      EXPECT_NEAR(value, c.Value, 1e-9) << c.Text;
    }
  }
}

TEST(TeamMatchRules, TeamTotalAddsTheWholePartsOfTheBest)
{
  // Whole parts of the best three: 97.5, 96.9 and 90 give 97 + 96 + 90 = 283, and 80 is dropped.
  EXPECT_EQ(TeamMatchTotal({97.5, 90, 96.9, 80}, 3), 97 + 96 + 90);
  // With fewer values than asked for, all of them are added.
  EXPECT_EQ(TeamMatchTotal({50, 60}, 3), 110);
  EXPECT_EQ(TeamMatchTotal({}, 3), 0);
  // Sorted by whole part: 96.9 and 96.1 tie as 96.
  EXPECT_EQ(TeamMatchTotal({96.1, 96.9, 95.9}, 2), 192);
}

TEST(TeamMatchRules, SheetColumnsAndRows)
{
  const struct
  {
    int Column;
    const char *Name;
  } names[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {32, "AF"}, {52, "AZ"}};
  for (const auto &c : names)
  {
    EXPECT_EQ(SpreadsheetColumnName(c.Column), QLatin1String(c.Name));
    EXPECT_EQ(XlsxCellAddress(11, c.Column), QLatin1String(c.Name) + QStringLiteral("11"));
  }
  // Shots fill blocks of five adjacent columns with two columns skipped between blocks. Shots 1-5
  // go to 7-11 (G-K), shots 6-10 to 14-18, and shot 20 to 32 (AF).
  const int expected[20] = {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32};
  for (int shot = 1; shot <= 20; ++shot)
    EXPECT_EQ(GebShotColumn(shot), expected[shot - 1]) << shot;
  // A first argument of 1 starts at row 11 and 2 starts at row 25. The second argument adds its
  // value minus one, so (2, 5) is row 29.
  EXPECT_EQ(GebRow(1, 1), 11);
  EXPECT_EQ(GebRow(1, 5), 15);
  EXPECT_EQ(GebRow(2, 1), 25);
  EXPECT_EQ(GebRow(2, 5), 29);
}

TEST(XlsxTemplate, CellsGoIntoACopyAndTheRestStaysAsItWas)
{
  QTemporaryDir dir;
  const QString templateFile = dir.filePath(QStringLiteral("GEBTemplate.xlsx"));
  WritePackage(templateFile, TemplateParts());
  const QByteArray templateBytes = FileBytes(templateFile);
  const QString copy = dir.filePath(QStringLiteral("copy.xlsx"));

  // Each cell is given as row, column and a text or number. The cells cover a template row (11), a
  // styled row (12), a row the template lacks (13), one far below (25), and text with XML-special
  // characters.
  FillXlsxTemplateCopy(templateFile, copy,
                       {{11, 2, QStringLiteral("L123 & <x>")},
                        {11, 7, 10},
                        {11, 11, 9},
                        {13, 32, 8},
                        {12, 3, 7.5},
                        {25, 2, QStringLiteral(" padded ")}});

  // The template file itself must not change; only the copy is written.
  EXPECT_EQ(FileBytes(templateFile), templateBytes);
  // The first sheet follows the workbook's sheet order, so it is sheet2.xml and not sheet1.xml.
  EXPECT_EQ(XlsxFirstSheetEntry(copy), QStringLiteral("xl/worksheets/sheet2.xml"));
  const std::map<QString, TXlsxStoredCell> cells = ReadXlsxFirstSheetCells(copy);
  const auto cell = [&cells](const char *address)
  {
    const auto found = cells.find(QLatin1String(address));
    return found == cells.end() ? TXlsxStoredCell{QStringLiteral("<none>"), {}, {}, false} : found->second;
  };
  // The licence as plain text in the cell's own style.
  EXPECT_EQ(cell("B11").Value, QStringLiteral("L123 & <x>"));
  // Text goes in as an inline string and keeps the template cell's style index 2. Numbers carry no
  // type attribute (G11).
  EXPECT_EQ(cell("B11").Type, QStringLiteral("inlineStr"));
  EXPECT_EQ(cell("B11").Style, QStringLiteral("2"));
  EXPECT_FALSE(cell("B11").HasFormula);
  EXPECT_EQ(cell("G11").Value, QStringLiteral("10"));
  EXPECT_EQ(cell("G11").Type, QString());
  EXPECT_EQ(cell("K11").Value, QStringLiteral("9"));
  EXPECT_EQ(cell("C12").Value, QStringLiteral("7.5"));
  EXPECT_EQ(cell("AF13").Value, QStringLiteral("8"));
  // Leading and trailing spaces are kept in the text.
  EXPECT_EQ(cell("B25").Value, QStringLiteral(" padded "));
  // The template's own cells and formula are kept.
  EXPECT_EQ(cell("A1").Value, QStringLiteral("Uitslag"));
  EXPECT_EQ(cell("A11").Value, QStringLiteral("1"));
  EXPECT_EQ(cell("A11").Style, QStringLiteral("1"));
  EXPECT_TRUE(cell("L11").HasFormula);
  EXPECT_EQ(cell("L11").Style, QStringLiteral("3"));
  EXPECT_EQ(cell("B12").Style, QStringLiteral("2"));

  // Cells come in column order within their row, rows in order.
  const QString sheet =
      QString::fromUtf8(ReadXlsxPackageEntry(copy, QStringLiteral("xl/worksheets/sheet2.xml")));
  // The marks must appear in this order. "r=\"13\"" is the start of the new row 13, which must
  // fall between C12 and AF13. Each indexOf takes the first hit, which must lie past the previous
  // one.
  const QStringList order = {QStringLiteral("r=\"A11\""),  QStringLiteral("r=\"B11\""),
                             QStringLiteral("r=\"G11\""),  QStringLiteral("r=\"K11\""),
                             QStringLiteral("r=\"L11\""),  QStringLiteral("r=\"B12\""),
                             QStringLiteral("r=\"C12\""),  QStringLiteral("r=\"13\""),
                             QStringLiteral("r=\"AF13\""), QStringLiteral("r=\"25\"")};
  qsizetype at = 0;
  for (const QString &mark : order)
  {
    const qsizetype next = sheet.indexOf(mark);
    EXPECT_GT(next, at) << mark.toStdString();
    at = next;
  }
  // No generated namespace prefix may show up on the rewritten elements.
  EXPECT_FALSE(sheet.contains(QStringLiteral("n1:"))) << "elements keep their names";
  EXPECT_TRUE(sheet.contains(QStringLiteral("<pageMargins")));
  // A written row loses its span hint; other row attributes stay.
  EXPECT_FALSE(sheet.contains(QStringLiteral("spans=")));
  // Row 12 received C12 but keeps its own attributes in their order.
  EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"12\" s=\"4\" customFormat=\"1\">")));

  // Other parts unchanged; the workbook recalculates on opening.
  for (const char *part : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "[Content_Types].xml", "_rels/.rels"})
    EXPECT_EQ(ReadXlsxPackageEntry(copy, QLatin1String(part)),
              ReadXlsxPackageEntry(templateFile, QLatin1String(part)))
        << part;
  const QString workbook = QString::fromUtf8(ReadXlsxPackageEntry(copy, QStringLiteral("xl/workbook.xml")));
  // fullCalcOnLoad is added after the existing calcId, and the sheet entries stay as they were.
  EXPECT_TRUE(workbook.contains(QStringLiteral("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>")))
      << workbook.toStdString();
  EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"Uitslag\" sheetId=\"1\" r:id=\"rId2\"/>")));
}

TEST(XlsxTemplate, AWorkbookWithoutCalcPropertiesGetsThem)
{
  QTemporaryDir dir;
  const QString templateFile = dir.filePath(QStringLiteral("t.xlsx"));
  TParts parts = TemplateParts();
  // parts[2] is xl/workbook.xml. Its calcPr is swapped for an extLst, so the workbook has no
  // calculation properties.
  parts[2].second.replace(R"(<calcPr calcId="191029"/>)", R"(<extLst/>)");
  WritePackage(templateFile, parts);
  const QString copy = dir.filePath(QStringLiteral("c.xlsx"));
  FillXlsxTemplateCopy(templateFile, copy, {});
  const QString workbook = QString::fromUtf8(ReadXlsxPackageEntry(copy, QStringLiteral("xl/workbook.xml")));
  // Even with no cells to fill, the workbook is rewritten: calcPr goes straight after </sheets>
  // and before extLst.
  EXPECT_TRUE(workbook.contains(QStringLiteral("</sheets><calcPr fullCalcOnLoad=\"1\"/><extLst/>")))
      << workbook.toStdString();
}

TEST(XlsxTemplate, FailuresLeaveNoCopyBehind)
{
  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("c.xlsx"));
  // Rebuilds the template for each case and runs the fill. It returns the message and checks that
  // no file is left under the copy's name or under that name with ".part" added.
  const auto fails = [&](const TParts &parts, const std::vector<TXlsxCell> &cells)
  {
    const QString templateFile = dir.filePath(QStringLiteral("t.xlsx"));
    QFile::remove(templateFile);
    WritePackage(templateFile, parts);
    const QString message = Message([&] { FillXlsxTemplateCopy(templateFile, copy, cells); });
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));
    return message;
  };
  // A sheet that breaks off inside the rows: the cell being written is named.
  QByteArray broken = KResultSheet;
  // Cuts the sheet where row 12 begins and adds an unclosed row and cell, so the XML ends inside
  // the c element. The fill of B12 then fails, and the message must name B12.
  broken.truncate(broken.indexOf("<row r=\"12\""));
  broken += "<row r=\"12\"><c r=\"B12\"";
  const QString message = fails(TemplateParts(broken), {{12, 2, QStringLiteral("L1")}});
  EXPECT_TRUE(
      message.startsWith(QStringLiteral("Fout tijdens toewijzen waarden aan Excel in Cell B12 : \n\r")))
      << message.toStdString();

  // A DTD is never read: no entity of outside input is expanded.
  QByteArray dtd = KResultSheet;
  // An internal entity is declared before the root. The fill must refuse the sheet with a message
  // that mentions the DTD.
  dtd.replace("<worksheet ", "<!DOCTYPE worksheet [<!ENTITY x \"boom\">]><worksheet ");
  EXPECT_TRUE(fails(TemplateParts(dtd), {{11, 2, QStringLiteral("L1")}}).contains(QStringLiteral("DTD")));

  // No workbook at all.
  QFile junk(dir.filePath(QStringLiteral("junk.xlsx")));
  // A file that is not a zip package at all only needs some message and no copy.
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a zip");
  junk.close();
  EXPECT_FALSE(Message([&] { FillXlsxTemplateCopy(junk.fileName(), copy, {}); }).isEmpty());
  EXPECT_FALSE(QFile::exists(copy));
}

TEST(XlsxTemplate, TheTemplateIsLookedUpAsXlsxThenXls)
{
  QTemporaryDir dir;
  // In an empty folder, the message gives the native path of the .xlsx name it looked for.
  const QString missing = Message([&] { FindGebTemplate(dir.path()); });
  EXPECT_TRUE(missing.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("GEBTemplate.xlsx")))))
      << missing.toStdString();

  QFile old(dir.filePath(QStringLiteral("GEBTemplate.xls")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("\xD0\xCF\x11\xE0");
  old.close();
  // With only the .xls name present, the message still mentions .xlsx and quotes the .xls file
  // name.
  const QString binary = Message([&] { FindGebTemplate(dir.path()); });
  EXPECT_TRUE(binary.contains(QStringLiteral(".xlsx"))) << binary.toStdString();
  EXPECT_TRUE(binary.contains(QStringLiteral("GEBTemplate.xls\""))) << binary.toStdString();

  WritePackage(dir.filePath(QStringLiteral("GEBTemplate.xlsx")), TemplateParts());
  // Once the .xlsx exists, it is returned even though the .xls is still there.
  EXPECT_EQ(FindGebTemplate(dir.path()), dir.filePath(QStringLiteral("GEBTemplate.xlsx")));

  // New copies never take an existing file's name.
  const QString exportFolder = dir.filePath(QStringLiteral("Export"));
  // The first call also creates the export folder. Creating the returned file makes the next call
  // choose another name, still ending in .xlsx.
  const QString first = NewGebExportFileName(exportFolder);
  EXPECT_TRUE(QDir(exportFolder).exists());
  QFile taken(first);
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  const QString second = NewGebExportFileName(exportFolder);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second.endsWith(QStringLiteral(".xlsx")));
}

} // namespace xlsx_template_test
