/*
 * Fills a copy of a workbook template and reads cells back out of workbooks. FillXlsxTemplateCopy
 * reads the package through TXlsxPackage and streams the first sheet's XML through a reader and
 * writer pair (WriteCells), which merges the sorted cells into existing rows and cells. It then
 * rewrites the workbook part so its calcPr asks for a full recalculation on load, zips every part
 * in memory, and passes the bytes to WriteFileAtomically. Both rewrites run without namespace
 * processing, so prefixes copy through as written, and every reader here stops on a DTD through
 * CheckToken. The functions at the end read one entry, the first sheet's path, or the first
 * sheet's cells with shared strings resolved.
 */
#include "entry/xlsx_template.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <climits>

#include "app/xlsx_package.h"
#include "framework/atomic_file.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"

namespace
{
// Marked noreturn so it can end any branch; it throws the plain Exception that WriteCells catches
// and wraps with a cell address.
[[noreturn]] void Fail(const QString &message)
{
  throw Exception(message);
}

// A reader that refuses a DTD: no entity of the workbook is ever expanded.
void CheckToken(const QXmlStreamReader &reader, const QString &part)
{
  // Called after every readNext. A DTD token comes before the root element, so a workbook part
  // that has one is refused before any of its content is copied or used.
  if (reader.tokenType() == QXmlStreamReader::DTD)
    Fail(
        QStringLiteral("Het onderdeel \"%1\" van de werkmap bevat een DTD en wordt niet gelezen.").arg(part));
}

void CheckReader(const QXmlStreamReader &reader, const QString &part)
{
  // Called once a read loop has ended, so a parse error found while reading becomes an Exception
  // that names the part.
  if (reader.hasError())
    Fail(QStringLiteral("Het onderdeel \"%1\" van de werkmap is geen geldige XML: %2")
             .arg(part, reader.errorString()));
}

// Column number of a cell address ("AB12" -> 28); 0 when it is none.
int ColumnOf(QStringView address)
{
  // Bijective base 26 with no zero digit, where A to Z stand for 1 to 26. For "AB12", A gives 1,
  // then B gives 1*26+2 = 28, and '1' stops the loop. An address that starts with a digit or a
  // lowercase letter gives 0.
  int column = 0;
  for (const QChar ch : address)
  {
    if (ch < u'A' || ch > u'Z')
      break;
    column = column * 26 + (ch.unicode() - u'A' + 1);
  }
  return column;
}

QString NumberText(const QVariant &value)
{
  if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
    return QString::number(value.toLongLong());
  // The file format's own notation: '.' whatever the user's locale.
  return FloatToStr(value.toDouble(), FixedFormatSettings());
}

// Only these three types are written as numeric cells. Any other variant, a bool or a date
// included, goes through toString in WriteCell and becomes an inline string.
bool IsNumber(const QVariant &value)
{
  const int type = value.typeId();
  return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
}

// Local name of an element read without namespace processing ("x:c" -> "c").
QStringView LocalName(const QXmlStreamReader &reader)
{
  const QStringView name = reader.qualifiedName();
  // For "x:c" the colon is at index 1 and mid(2) is "c". A name with no colon is returned whole.
  const qsizetype colon = name.indexOf(u':');
  return colon >= 0 ? name.mid(colon + 1) : name;
}

QString PrefixOf(const QXmlStreamReader &reader)
{
  const QStringView name = reader.qualifiedName();
  const qsizetype colon = name.indexOf(u':');
  // The colon is kept, so "x:sheetData" gives "x:" and a name with no prefix gives an empty
  // string. Callers put it straight in front of a local name.
  return colon >= 0 ? name.left(colon + 1).toString() : QString();
}

// Sheets are rewritten without namespace processing, so every element keeps
// the prefix (mostly none) it had: spreadsheet programs read the names as
// written. New elements take the prefix of the sheet's own elements.
void WriteCell(QXmlStreamWriter &writer, const TXlsxCell &cell, const QString &style, const QString &prefix)
{
  // The address comes from XlsxCellAddress. The s attribute is written only when a style is given,
  // so a new cell carries no style attribute. A number becomes a v element; text becomes an
  // inlineStr cell with is/t elements, so the shared string table is never touched.
  writer.writeStartElement(prefix + QStringLiteral("c"));
  writer.writeAttribute(QStringLiteral("r"), XlsxCellAddress(cell.Row, cell.Column));
  if (!style.isEmpty())
    writer.writeAttribute(QStringLiteral("s"), style);
  if (IsNumber(cell.Value))
    writer.writeTextElement(prefix + QStringLiteral("v"), NumberText(cell.Value));
  else
  {
    writer.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    writer.writeStartElement(prefix + QStringLiteral("is"));
    writer.writeStartElement(prefix + QStringLiteral("t"));
    const QString text = cell.Value.toString();
    // The text differs from its trimmed form only when it has leading or trailing whitespace.
    // xml:space="preserve" then keeps readers from dropping that whitespace.
    if (text != text.trimmed())
      writer.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    writer.writeCharacters(text);
    writer.writeEndElement();
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

void WriteStartDocument(const QXmlStreamReader &reader, QXmlStreamWriter &writer)
{
  // The rewritten part keeps the source's XML version, or "1.0" when none is declared, and its
  // standalone flag.
  const QString version =
      reader.documentVersion().isEmpty() ? QStringLiteral("1.0") : reader.documentVersion().toString();
  if (reader.isStandaloneDocument())
    writer.writeStartDocument(version, true);
  else
    writer.writeStartDocument(version);
}

// Copies the element the reader stands on, with everything inside it.
void CopyElement(QXmlStreamReader &reader, QXmlStreamWriter &writer, const QString &part)
{
  // The first token is the start element and raises depth to 1. The loop ends when the matching
  // end element brings depth back to 0. That leaves the reader on the end element, so the caller's
  // next readNext moves past it and nothing is copied twice.
  int depth = 0;
  do
  {
    CheckToken(reader, part);
    writer.writeCurrentToken(reader);
    if (reader.isStartElement())
      ++depth;
    else if (reader.isEndElement())
      --depth;
    if (depth == 0)
      break;
    reader.readNext();
  } while (!reader.atEnd());
}

// The sheet with the cells written into it. Cells are sorted by row, then
// column; existing cells keep their style, new ones take the row's style.
QByteArray WriteCells(const QByteArray &sheet, const QString &part, std::vector<TXlsxCell> cells)
{
  // Sorted by row and then column, so one forward pass over the sheet can merge the cells. The
  // sort is stable, so two requests for one address keep their given order, and the "last value
  // wins" step relies on that.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const TXlsxCell &a, const TXlsxCell &b)
                   { return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column; });
  // next indexes the first requested cell not yet written. pending holds the address of the last
  // replaced cell, and pendingAddress falls back to it once every cell has been consumed.
  size_t next = 0;
  QString pending;
  QByteArray result;
  QXmlStreamReader reader(sheet);
  reader.setNamespaceProcessing(false);
  QXmlStreamWriter writer(&result);
  QString prefix;
  // Rows and cells are handled only inside sheetData. row holds the number of the existing row the
  // reader is in, and 0 between rows.
  bool inSheetData = false;
  int row = 0;
  const auto pendingAddress = [&]
  { return next < cells.size() ? XlsxCellAddress(cells[next].Row, cells[next].Column) : pending; };
  // Emits whole new row elements for requested rows below beforeRow that the sheet lacks. For
  // example, with requested rows 2 and 5 and the sheet's first row 7, rows 2 and 5 are written
  // before row 7 is copied. New rows carry only their r attribute.
  const auto writeRowsBefore = [&](int beforeRow)
  {
    while (next < cells.size() && cells[next].Row < beforeRow)
    {
      const int newRow = cells[next].Row;
      writer.writeStartElement(prefix + QStringLiteral("row"));
      writer.writeAttribute(QStringLiteral("r"), QString::number(newRow));
      while (next < cells.size() && cells[next].Row == newRow)
        WriteCell(writer, cells[next++], QString(), prefix);
      writer.writeEndElement();
    }
  };
  try
  {
    while (!reader.atEnd())
    {
      reader.readNext();
      CheckToken(reader, part);
      // On a parse error the loop stops, and the check after it raises the error.
      if (reader.hasError())
        break;
      if (reader.isStartDocument())
      {
        // The declaration is written here instead of being copied by writeCurrentToken below.
        WriteStartDocument(reader, writer);
        continue;
      }
      if (reader.isStartElement())
      {
        const QStringView name = LocalName(reader);
        if (name == u"sheetData")
        {
          inSheetData = true;
          // The sheetData prefix is the one given to new row, c, v, is and t elements.
          prefix = PrefixOf(reader);
        }
        else if (inSheetData && name == u"row")
        {
          bool ok = false;
          row = reader.attributes().value(QStringLiteral("r")).toInt(&ok);
          // Requested cells are matched to rows by the r number. A row without r, or with 0 or a
          // negative number, stops the whole fill.
          if (!ok || row <= 0)
            Fail(QStringLiteral("rij zonder nummer"));
          // Requested rows numbered below this row are written first, so the sheet's rows stay in
          // ascending order.
          writeRowsBefore(row);
          // Only a row that receives cells loses its spans attribute. Every other row start tag is
          // copied unchanged.
          if (next < cells.size() && cells[next].Row == row)
          {
            // The row's column span is a hint that the new cells may
            // outgrow; without it the spreadsheet program works it out.
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
              if (attribute.qualifiedName() != u"spans")
                writer.writeAttribute(attribute);
          }
          else
            writer.writeCurrentToken(reader);
          // The start tag was written just above, so the general copy at the end of the loop is
          // skipped.
          continue;
        }
        else if (inSheetData && name == u"c")
        {
          // A cell's column comes from its own r attribute.
          const QStringView address = reader.attributes().value(QStringLiteral("r"));
          const int column = ColumnOf(address);
          // New cells of this row with a lower column are written before the existing cell, which
          // keeps the columns in ascending order.
          while (next < cells.size() && cells[next].Row == row && cells[next].Column < column)
            WriteCell(writer, cells[next++], QString(), prefix);
          // The existing cell is replaced as a whole: its value, formula and type are dropped, and
          // only its s style carries over to the new cell.
          if (next < cells.size() && cells[next].Row == row && cells[next].Column == column)
          {
            const QString style = reader.attributes().value(QStringLiteral("s")).toString();
            pending = pendingAddress();
            // The same cell may be asked twice: the last value wins.
            size_t last = next;
            // For example, two requests for B3 with values 1 and then 2 sit next to each other
            // after the stable sort. last ends on the second, 2 is written, and next moves past
            // both.
            while (last + 1 < cells.size() && cells[last + 1].Row == row && cells[last + 1].Column == column)
              ++last;
            WriteCell(writer, cells[last], style, prefix);
            next = last + 1;
            // The old cell's content is skipped and the reader is left on its end tag. The
            // continue keeps that end tag from being copied.
            reader.skipCurrentElement();
            continue;
          }
          // An untouched cell is copied whole, so its children never reach the row and c branches
          // above.
          CopyElement(reader, writer, part);
          continue;
        }
      }
      if (reader.isEndElement())
      {
        if (inSheetData && LocalName(reader) == u"row")
        {
          // Requested cells still left for this row go after its last existing cell, before the
          // row's end tag is copied at the end of the loop.
          while (next < cells.size() && cells[next].Row == row)
            WriteCell(writer, cells[next++], QString(), prefix);
          row = 0;
        }
        else if (LocalName(reader) == u"sheetData")
        {
          // INT_MAX takes every remaining requested row, so rows numbered beyond the sheet's last
          // existing row are added at the end of sheetData.
          writeRowsBefore(INT_MAX);
          inSheetData = false;
        }
      }
      writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
      Fail(reader.errorString());
    // Cells still left here mean the sheet had no sheetData element to hold them.
    if (next < cells.size())
      Fail(QStringLiteral("het werkblad heeft geen celgegevens"));
  }
  catch (const Exception &error)
  {
    // Every Exception raised above, parse errors included, is rethrown with the address of the
    // next unwritten cell (or the last replaced one), followed by " : ", "\n\r" and the inner
    // message.
    throw Exception(QStringLiteral("Fout tijdens toewijzen waarden aan Excel in Cell ") + pendingAddress() +
                    QStringLiteral(" : ") + QStringLiteral("\n\r") + error.Message());
  }
  return result;
}

// The workbook with a full recalculation on opening: the sheet's formulas
// over the written cells hold old results until then.
QByteArray MarkFullRecalculation(const QByteArray &workbook, const QString &part)
{
  // Elements that come after calcPr in a workbook.
  static const QStringList later = {QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                    QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                    QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                    QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                    QStringLiteral("extLst")};
  QByteArray result;
  QXmlStreamReader reader(workbook);
  reader.setNamespaceProcessing(false);
  QXmlStreamWriter writer(&result);
  // written records whether a calcPr with fullCalcOnLoad has been output yet. depth counts open
  // elements, and the root element is depth 1.
  bool written = false;
  int depth = 0;
  QString prefix;
  const auto writeCalcPr = [&]
  {
    // A new calcPr has only fullCalcOnLoad="1" and takes the root element's prefix.
    writer.writeStartElement(prefix + QStringLiteral("calcPr"));
    writer.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
    writer.writeEndElement();
    written = true;
  };
  while (!reader.atEnd())
  {
    reader.readNext();
    CheckToken(reader, part);
    if (reader.hasError())
      break;
    if (reader.isStartDocument())
    {
      WriteStartDocument(reader, writer);
      continue;
    }
    if (reader.isStartElement())
    {
      ++depth;
      if (depth == 1)
        prefix = PrefixOf(reader);
      if (depth == 2)
      {
        // An existing calcPr keeps its other attributes. Any fullCalcOnLoad it has is dropped and
        // written again as "1", so the attribute appears exactly once. The continue skips the copy
        // of the start tag, while its children and end tag are copied by the general path.
        if (LocalName(reader) == u"calcPr")
        {
          writer.writeStartElement(reader.qualifiedName().toString());
          for (const QXmlStreamAttribute &attribute : reader.attributes())
            if (attribute.name() != u"fullCalcOnLoad")
              writer.writeAttribute(attribute);
          writer.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
          written = true;
          continue;
        }
        // A workbook that has no calcPr gets one just before the first of these top-level
        // elements, which come after calcPr in a workbook.
        if (!written && later.contains(LocalName(reader).toString()))
          writeCalcPr();
      }
    }
    else if (reader.isEndElement())
    {
      // When none of those elements appears, calcPr is written as the root's last child, just
      // before the root's end tag is copied.
      if (depth == 1 && !written)
        writeCalcPr();
      --depth;
    }
    writer.writeCurrentToken(reader);
  }
  // A parse error is raised only after the loop, and the partly written result is then dropped.
  CheckReader(reader, part);
  return result;
}

// The package is built in memory; only a complete one reaches the file.
QByteArray PackageBytes(const QString &file, const std::vector<TXlsxPart> &entries)
{
  // The zip is built in a QBuffer, so a failure partway through leaves no file behind.
  QBuffer package;
  package.open(QIODevice::WriteOnly);
  QuaZip zip(&package);
  if (!zip.open(QuaZip::mdCreate))
    Fail(
        QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.").arg(QDir::toNativeSeparators(file)));
  for (const TXlsxPart &entry : entries)
  {
    QuaZipFile out(&zip);
    QuaZipNewInfo info(entry.Name);
    // An entry without a valid time keeps the default time of QuaZipNewInfo.
    if (entry.Time.isValid())
      info.dateTime = entry.Time;
    // A short write counts as a failure, just as a failed open does.
    if (!out.open(QIODevice::WriteOnly, info) || out.write(entry.Data) != entry.Data.size())
      Fail(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
               .arg(QDir::toNativeSeparators(file)));
    out.close();
    // Errors that only show when an entry is closed are checked here, before the next entry
    // starts.
    if (out.getZipError() != ZIP_OK)
      Fail(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
               .arg(QDir::toNativeSeparators(file)));
  }
  // Closing the archive finishes it, so the buffer holds a complete package only after this check
  // passes.
  zip.close();
  if (zip.getZipError() != ZIP_OK)
    Fail(
        QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.").arg(QDir::toNativeSeparators(file)));
  return package.data();
}
} // namespace

// The inverse of ColumnOf. For column 28: (27 % 26) gives 'B' and n becomes 1; then (0 % 26) gives
// 'A' and n becomes 0, so the result is "AB". Column 26 gives "Z", and a column of 0 or less gives
// no letters, only the row number.
QString XlsxCellAddress(int row, int column)
{
  QString letters;
  for (int n = column; n > 0; n = (n - 1) / 26)
    letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters + QString::number(row);
}

void FillXlsxTemplateCopy(const QString &templateFile, const QString &targetFile,
                          const std::vector<TXlsxCell> &cells)
{
  // canonicalFilePath resolves links and "..", so any spelling of the template's path is refused
  // as the target. It is empty for a file that does not exist, so the exists check keeps two
  // absent paths from counting as the same.
  if (QFileInfo(templateFile).canonicalFilePath() == QFileInfo(targetFile).canonicalFilePath() &&
      QFileInfo::exists(targetFile))
    Fail(QStringLiteral("De sjabloon \"%1\" wordt nooit overschreven.")
             .arg(QDir::toNativeSeparators(templateFile)));
  // The whole package is read, because every part is written back into the copy. The template file
  // is only read.
  TXlsxPackage package(templateFile, TXlsxPackage::xpAll);
  // Null when the first sheet's part is not in the package.
  TXlsxPart *sheet = package.Find(package.FirstSheetPart());
  if (!sheet)
    Fail(QStringLiteral("De werkmap heeft geen werkblad."));
  // The sheet and the workbook part are both changed in memory before anything is written, so a
  // failure in either one writes nothing.
  sheet->Data = WriteCells(sheet->Data, sheet->Name, cells);
  TXlsxPart *workbook = package.Find(QStringLiteral("xl/workbook.xml"));
  workbook->Data = MarkFullRecalculation(workbook->Data, workbook->Name);

  // A failure leaves no half-written workbook under the target's name, and
  // a former file there as it was.
  WriteFileAtomically(targetFile, PackageBytes(targetFile, package.Parts()),
                      [](const TFwFileWriteFailure &failure)
                      {
                        // Raised from the failure callback. The target keeps whatever it was
                        // before the call.
                        Fail(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                                 .arg(QDir::toNativeSeparators(failure.FileName)));
                      });
}

QByteArray ReadXlsxPackageEntry(const QString &file, const QString &entryName)
{
  // An empty array comes back both for an absent entry and for an empty one.
  const TXlsxPackage package(file, TXlsxPackage::xpAll);
  const TXlsxPart *entry = package.Find(entryName);
  return entry ? entry->Data : QByteArray();
}

QString XlsxFirstSheetEntry(const QString &file)
{
  // The package is opened with xpXml, as ReadXlsxFirstSheetCells does, unlike the fill, which
  // opens it with xpAll.
  return TXlsxPackage(file, TXlsxPackage::xpXml).FirstSheetPart();
}

std::map<QString, TXlsxStoredCell> ReadXlsxFirstSheetCells(const QString &file)
{
  const TXlsxPackage package(file, TXlsxPackage::xpXml);
  const TXlsxPart *sheet = package.Find(package.FirstSheetPart());
  QStringList shared;
  if (const TXlsxPart *strings = package.Find(QStringLiteral("xl/sharedStrings.xml")))
  {
    // This reader keeps namespace processing on, so name() is the local name whatever the prefix.
    QXmlStreamReader reader(strings->Data);
    while (!reader.atEnd())
    {
      reader.readNext();
      CheckToken(reader, strings->Name);
      // Each si starts a new string, and every t inside it is appended to that string, so a string
      // split into runs is joined. A t found before any si is ignored.
      if (reader.isStartElement() && reader.name() == u"si")
        shared << QString();
      else if (reader.isStartElement() && reader.name() == u"t" && !shared.isEmpty())
        shared.last() += reader.readElementText();
    }
    CheckReader(reader, strings->Name);
  }
  std::map<QString, TXlsxStoredCell> cells;
  // A workbook without a first sheet gives an empty map, even after its shared strings were read.
  if (!sheet)
    return cells;
  QXmlStreamReader reader(sheet->Data);
  // address holds the r of the last c element seen. The f, v and t elements that follow attach to
  // it, and operator[] creates the entry when it is missing.
  QString address;
  while (!reader.atEnd())
  {
    reader.readNext();
    CheckToken(reader, sheet->Name);
    if (!reader.isStartElement())
      continue;
    if (reader.name() == u"c")
    {
      address = reader.attributes().value(QStringLiteral("r")).toString();
      TXlsxStoredCell &cell = cells[address];
      cell.Type = reader.attributes().value(QStringLiteral("t")).toString();
      cell.Style = reader.attributes().value(QStringLiteral("s")).toString();
    }
    else if (reader.name() == u"f")
      cells[address].HasFormula = true;
    else if (reader.name() == u"v")
    {
      TXlsxStoredCell &cell = cells[address];
      cell.Value = reader.readElementText();
      // For type "s" the value is an index into the shared strings. shared.value returns an empty
      // string for an index outside the list.
      if (cell.Type == u"s")
        cell.Value = shared.value(cell.Value.toInt());
    }
    else if (reader.name() == u"t")
      cells[address].Value += reader.readElementText();
  }
  CheckReader(reader, sheet->Name);
  return cells;
}
