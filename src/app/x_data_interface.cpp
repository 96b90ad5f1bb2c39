/*
 * Reads and writes tabular files row by row behind one cursor interface. TXDataInterface keeps the
 * open, closed, read and write state; the CSV and workbook subclasses supply the DoOpenRead,
 * DoOpenWrite, DoFirst, DoNext, DoPrior, DoAppend, DoSave and DoClose steps. A TXField holds only
 * its column index and asks the interface for its value, so it always reads the row the cursor is
 * on. Reading loads the whole file into memory first; writing collects every row in memory, and
 * Close saves them in one atomic file write. Every error is raised as an Exception whose message
 * names the file.
 */
#include "app/x_data_interface.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QXmlStreamWriter>
#include <freexl.h>
#include <quazip/quazipnewinfo.h>

#include <cmath>
#include <map>

#include "app/message_texts.h"
#include "app/xlsx_package.h"
#include "framework/atomic_file.h"
#include "framework/csv_text.h"
#include "framework/number_format.h"
#include "framework/windows_1252.h"

namespace
{
// Every failure in this file is raised through here as an Exception carrying the message.
[[noreturn]] void Fail(const QString &message)
{
  throw Exception(message);
}

// Shows paths in messages with the platform's separators.
QString Native(const QString &file)
{
  return QDir::toNativeSeparators(file);
}

// Every read error names the file once, whatever part of the file it was in.
[[noreturn]] void FailReading(const QString &file, const QString &reason)
{
  Fail(QStringLiteral("Het bestand \"%1\" kan niet gelezen worden: %2").arg(Native(file), reason));
}

// A file written whole or not at all: the former file stays when this raises.
[[noreturn]] void WriteFailed(const TFwFileWriteFailure &failure)
{
  // Serves as WriteFileAtomically's failure handler; the message takes the file and reason from
  // the failure.
  Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden: %2")
           .arg(Native(failure.FileName), failure.Reason));
}

// Reads the whole file in one go. A file that cannot be opened, a read error and a file of zero
// bytes all raise, so a caller always gets at least one byte.
QByteArray ReadWholeFile(const QString &file)
{
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    FailReading(file, in.errorString());
  QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError)
    FailReading(file, in.errorString());
  if (data.isEmpty())
    FailReading(file, QStringLiteral("het bestand is leeg."));
  return data;
}

// Invalid and null variants both give an empty string, so an unset cell and an empty text read the
// same.
QString VariantText(const QVariant &value)
{
  if (!value.isValid() || value.isNull())
    return QString();
  return value.toString();
}
} // namespace

// ---- fields -----------------------------------------------------------------

QVariant TXField::GetValue() const
{
  // The value comes from the interface's current row, not from the field itself.
  return FInterface.GetFieldValue(*this);
}

void TXField::SetValue(const QVariant &value)
{
  // Writes into the interface's current row; the base interface drops the value, and each subclass
  // decides how it is kept.
  FInterface.SetFieldValue(*this, value);
}

QString TXField::GetAsString() const
{
  return VariantText(GetValue());
}

// Doubles round to the nearest whole number with halves away from zero (2.5 gives 3, -2.5 gives
// -3). Ints, long longs and bools convert directly. Any other type goes through its trimmed text,
// where a blank text gives 0 and the rest goes to StrToInt.
int TXField::GetAsInteger() const
{
  const QVariant value = GetValue();
  if (!value.isValid() || value.isNull())
    return 0;
  const int type = value.typeId();
  if (type == QMetaType::Double)
    return static_cast<int>(std::lround(value.toDouble()));
  if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Bool)
    return value.toInt();
  const QString text = value.toString().trimmed();
  if (text.isEmpty())
    return 0;
  return StrToInt(text);
}

TXField *TXFieldList::AddField()
{
  // A new field's index is the count before it is added, so fields 0, 1, 2 match the columns in
  // order.
  FItems.push_back(std::make_unique<TXField>(FInterface, GetCount()));
  return FItems.back().get();
}

TXField *TXFieldList::GetItem(int index) const
{
  // An index outside 0 to count-1 raises rather than giving null.
  if (index < 0 || index >= GetCount())
    Fail(QStringLiteral("Out of range"));
  return FItems[static_cast<size_t>(index)].get();
}

// ---- interface ---------------------------------------------------------------

TXDataInterface::TXDataInterface() : FFields(*this)
{
}

TXDataInterface::~TXDataInterface() = default;

// A second call does nothing and returns true, even when the interface is open for writing. Field
// names are read and the cursor put on the first data row only after DoOpenRead succeeds. FOpen is
// set last, so an exception leaves the interface closed.
bool TXDataInterface::OpenRead()
{
  if (!FOpen && DoOpenRead())
  {
    ReadFieldNames();
    DoFirst();
    FOpen = true;
  }
  return FOpen;
}

// Refuses to write over an interface open for reading, and returns true at once when it is already
// open for writing. Both subclasses size their rows by the field list, so the fields must be
// defined before this call.
bool TXDataInterface::OpenWrite()
{
  if (FOpen && FReadMode)
    Fail(QStringLiteral("Interface already open, but not for write"));
  if (FOpen)
    return true;
  if (DoOpenWrite())
  {
    DoFirst();
    FOpen = true;
    FReadMode = false;
  }
  return FOpen;
}

void TXDataInterface::Close()
{
  if (!FOpen)
    return;
  // The mode is taken before the flags are reset, since it decides whether DoSave runs; the flags
  // are reset first so the interface counts as closed even when the save throws.
  const bool writing = !FReadMode;
  FOpen = false;
  FReadMode = true;
  // A failed save still drops the rows: the interface is closed either way
  // and the error tells the caller the file was not written.
  try
  {
    if (writing)
      DoSave();
  }
  catch (...)
  {
    DoClose();
    throw;
  }
  DoClose();
}

// Activating always opens for reading; deactivating closes, and saves first when the interface was
// open for writing.
void TXDataInterface::SetActive(bool active)
{
  if (active == FOpen)
    return;
  if (active)
    OpenRead();
  else
    Close();
}

QVariant TXDataInterface::GetFieldValue(const TXField &) const
{
  // The base interface has no rows: every value reads as invalid, and writes are dropped.
  return QVariant();
}

void TXDataInterface::SetFieldValue(const TXField &, const QVariant &)
{
}

void TXDataInterface::ReadFieldNames()
{
  // Subclasses call this first, so the field list is rebuilt from nothing on every open.
  FFields.Clear();
}

// ---- CSV ---------------------------------------------------------------------

void TCSVDataInterface::SetFieldNamesInFirstRow(bool value)
{
  // The two settings stay coupled: names in the first row means exactly one header row, and none
  // means zero.
  if (value == FNamesInFirstRow)
    return;
  FNamesInFirstRow = value;
  FHeaderRowCount = value ? 1 : 0;
}

void TCSVDataInterface::SetHeaderRowCount(int count)
{
  // A negative count becomes 0. Any positive count also marks names in the first row; for example,
  // 3 gives three header rows, with the names taken from the first.
  count = std::max(count, 0);
  if (count == FHeaderRowCount)
    return;
  FHeaderRowCount = count;
  FNamesInFirstRow = count > 0;
}

int TCSVDataInterface::GetRowCount() const
{
  // Counts every stored row, header rows included; 0 while closed.
  return Active() ? static_cast<int>(FRows.size()) : 0;
}

int TCSVDataInterface::CurrentLineNumber() const
{
  // The source line where the current row began; 0 outside the rows and for rows added while
  // writing.
  if (FCurrent < 0 || FCurrent >= static_cast<int>(FRows.size()))
    return 0;
  return FRows[static_cast<size_t>(FCurrent)].Line;
}

QStringList TCSVDataInterface::ParseLine(const QString &line, QChar delimiter, QChar quote)
{
  QStringList cells;
  ParseCsvCells(line, delimiter, quote, cells);
  return cells;
}

QString TCSVDataInterface::FormatLine(const QStringList &cells, int fieldCount, QChar delimiter, QChar quote)
{
  // Cuts or pads the cells to exactly fieldCount; for example, three cells with fieldCount 5 gain
  // two empty ones.
  QStringList row = cells.mid(0, fieldCount);
  while (row.size() < fieldCount)
    row.append(QString());
  return CsvLine(row, QString(delimiter), quote);
}

// Reads, decodes and splits the whole file before any row is served. Every problem raises, so the
// method returns only true.
bool TCSVDataInterface::DoOpenRead()
{
  FRows.clear();
  FCells.clear();
  const QByteArray bytes = ReadWholeFile(FFileName);
  QString text;
  if (TEightBitProblem problem; !DecodeEightBitFile(bytes, text, problem))
  {
    // With no character, the message gives the line and the encoding; otherwise it shows the
    // character and its code point.
    if (problem.Character == 0)
      FailReading(FFileName,
                  Format(GetMessageText(QStringLiteral("FileTextDamaged"),
                                        QStringLiteral("regel %d: de bytes zijn geen geldige %s-tekst.")),
                         {problem.Line, problem.Encoding}));
    // The code point as at least four upper-case hex digits; for example, 233 becomes "00E9".
    const QString hex =
        QStringLiteral("%1").arg(static_cast<uint>(problem.Character), 4, 16, QLatin1Char('0')).toUpper();
    FailReading(
        FFileName,
        Format(GetMessageText(QStringLiteral("CharacterWithoutEightBitForm"),
                              QStringLiteral("regel %d: het teken \"%s\" (U+%s) heeft geen 8-bits vorm.")),
               {problem.Line, QString::fromUcs4(&problem.Character, 1), hex}));
  }
  // A quoted field may run over several lines; a quote that is never
  // closed is a damaged file, refused as a whole rather than read into
  // shifted columns.
  std::vector<TCsvRecord> records;
  const int open = ParseCsvRecords(text, FDelimiter, FQuoteChar, records);
  // A positive result is the line named in the message about the unclosed quote.
  if (open > 0)
    FailReading(FFileName,
                QStringLiteral("regel %1 heeft een aanhalingsteken zonder sluitend teken.").arg(open));
  FRows.reserve(records.size());
  // Each row keeps the line its record started on, which CurrentLineNumber reports.
  for (TCsvRecord &record : records)
    FRows.push_back({std::move(record.Cells), record.Line});
  return true;
}

void TCSVDataInterface::ParseRow(int row)
{
  // Copies the row's cells into the edit buffer and marks it clean; at() raises for a row past the
  // end.
  FCells = FRows.at(static_cast<size_t>(row)).Cells;
  FDirty = false;
}

void TCSVDataInterface::ReadFieldNames()
{
  TXDataInterface::ReadFieldNames();
  if (FRows.empty())
    return;
  // Row 0 sets the number of columns even when it is a header row. Fields are made only when a row
  // follows the header block, named from row 0 or as Field0, Field1 and so on. The buffer is
  // cleared because DoFirst parses the first data row again.
  ParseRow(0);
  if (static_cast<int>(FRows.size()) > FHeaderRowCount)
    for (int i = 0; i < FCells.size(); ++i)
      Fields().AddField()->SetName(FNamesInFirstRow ? FCells.at(i) : QStringLiteral("Field%1").arg(i));
  FCells.clear();
}

// Stores the edit buffer into the current row only when it changed, cut or padded to the field
// count. Any missing rows before the current one are added as empty rows.
void TCSVDataInterface::WriteRow()
{
  if (!FDirty)
    return;
  QStringList row = FCells.mid(0, Fields().GetCount());
  while (row.size() < Fields().GetCount())
    row.append(QString());
  while (static_cast<int>(FRows.size()) <= FCurrent)
    FRows.push_back({QStringList(), 0});
  FRows[static_cast<size_t>(FCurrent)].Cells = row;
  FDirty = false;
}

void TCSVDataInterface::DoFirst()
{
  WriteRow();
  FBof = FEof = true;
  // Data starts after the header rows; for example, one header row and five rows put the cursor at
  // index 1. With no data row, Bof and Eof stay true and the buffer is emptied.
  FCurrent = FHeaderRowCount;
  if (static_cast<int>(FRows.size()) > FHeaderRowCount)
  {
    FBof = FEof = false;
    ParseRow(FCurrent);
  }
  else
    FCells.clear();
}

bool TCSVDataInterface::DoNext()
{
  // Pending edits are stored before the cursor moves. At the last row the cursor stays and Eof
  // becomes true, so a loop over DoNext ends after visiting the last row.
  WriteRow();
  FBof = FRows.empty();
  if (FCurrent + 1 < static_cast<int>(FRows.size()))
  {
    FEof = false;
    ++FCurrent;
    ParseRow(FCurrent);
  }
  else
    FEof = true;
  return FEof;
}

bool TCSVDataInterface::DoPrior()
{
  WriteRow();
  FEof = FRows.empty();
  // Stops at the first data row, not at the header rows, and sets Bof there.
  if (FCurrent - 1 < FHeaderRowCount)
    FBof = true;
  else
  {
    FBof = false;
    --FCurrent;
    ParseRow(FCurrent);
  }
  return FBof;
}

QVariant TCSVDataInterface::GetFieldValue(const TXField &field) const
{
  // Columns past the row's cells read as invalid, so a short line gives empty values for its
  // missing columns.
  if (field.Index() < 0 || field.Index() >= FCells.size())
    return QVariant();
  return FCells.at(field.Index());
}

void TCSVDataInterface::SetFieldValue(const TXField &field, const QVariant &value)
{
  if (field.Index() < 0)
    Fail(QStringLiteral("Out of range"));
  // The buffer grows for any index, and only negative ones raise. The value is stored as text, and
  // the row is marked dirty.
  while (FCells.size() <= field.Index())
    FCells.append(QString());
  FCells[field.Index()] = VariantText(value);
  FDirty = true;
}

bool TCSVDataInterface::DoOpenWrite()
{
  FRows.clear();
  FCells.clear();
  FDirty = false;
  // When names go in the first row, FHeaderRowCount empty rows are made and the field names fill
  // row 0. For example, a count of 2 gives names in row 0 and an empty row 1. DoFirst then puts
  // the cursor after the header block.
  if (FNamesInFirstRow)
  {
    for (int i = 0; i < FHeaderRowCount; ++i)
      FRows.push_back({QStringList(), 0});
    for (int i = 0; i < Fields().GetCount(); ++i)
      FCells.append(Fields().GetItem(i)->Name());
    FCurrent = 0;
    FDirty = true;
    WriteRow();
    FCells.clear();
  }
  DoFirst();
  return true;
}

// Stores the current row, then adds an empty row at the end and makes it current. It is marked
// dirty, so even with no values set it is stored later as a row of empty cells.
void TCSVDataInterface::DoAppend()
{
  WriteRow();
  FCurrent = static_cast<int>(FRows.size());
  FRows.push_back({QStringList(), 0});
  FCells.clear();
  FDirty = true;
}

void TCSVDataInterface::DoSave()
{
  // The dirty current row is stored first. The whole file is then built in memory, each row
  // encoded to Windows-1252 and ended with CR LF, before the one write.
  WriteRow();
  const QString delimiter(FDelimiter);
  QByteArray data;
  for (const TRow &row : FRows)
  {
    // An empty row of a header block stays an empty line.
    data.append(ToWindows1252(row.Cells.isEmpty() ? QString() : CsvLine(row.Cells, delimiter, FQuoteChar)));
    data.append("\r\n");
  }
  // A failed export leaves the former file (or none), never half a file.
  WriteFileAtomically(FFileName, data, WriteFailed);
}

void TCSVDataInterface::DoClose()
{
  // Back to an empty, clean state with the cursor at 0 and Bof and Eof both true.
  FRows.clear();
  FCells.clear();
  FBof = FEof = true;
  FCurrent = 0;
  FDirty = false;
}

// ---- Excel -------------------------------------------------------------------

int ExcelVersion()
{
  return 12;
}

namespace
{
const QString KMainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// Fixed parts of every written package: the content types, the package's link to the workbook, a
// workbook of one sheet, and its links to that sheet and to KStyles, where the cell formats at
// indexes 1 and 2 are the ones DoSave writes for dates.
const QByteArray KContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
const QByteArray KPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
const QByteArray KWorkbookXml =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const QByteArray KWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
// Style 1 shows a date, style 2 a date with its time.
const QByteArray KStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd\-mm\-yyyy"/><numFmt numFmtId="165" formatCode="dd\-mm\-yyyy\ hh:mm:ss"/></numFmts>)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(</styleSheet>)";

// "A", "Z", "AA" of columns 1, 26, 27.
QString ColumnName(int column)
{
  QString name;
  // Each step takes (column - 1) % 26 as the next letter to the left and goes on with (column - 1)
  // / 26. For example, 28 gives "B", then 1 gives "A", so "AB"; a column of 0 or less gives an
  // empty name.
  for (; column > 0; column = (column - 1) / 26)
    name.prepend(QChar(u'A' + (column - 1) % 26));
  return name;
}

// Characters XML 1.0 cannot hold (control characters) are left out.
QString XmlSafe(const QString &text)
{
  QString safe;
  safe.reserve(text.size());
  for (const QChar ch : text)
    if (ch.unicode() >= 0x20 || ch == u'\t' || ch == u'\n' || ch == u'\r')
      if (ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF)
        safe.append(ch);
  return safe;
}

constexpr int KMaxSheetRows = 1048576;
constexpr int KMaxSheetColumns = 16384;

// One cell as read, with its row and column counted from 1.
struct TReadCell
{
  int Row;
  int Column;
  QVariant Value;
};

// Collects the cells sparsely and tracks the largest row and column seen; the grid built from them
// later is Rows by Columns.
struct TReadSheet
{
  std::vector<TReadCell> Cells;
  int Rows = 0;
  int Columns = 0;

  void Add(const QString &file, int row, int column, QVariant value)
  {
    // Refuses addresses outside the sheet's limits. It stops once the bounding grid passes
    // WorkbookReadLimits().MaxCells, so one far cell such as row 100000, column 100 counts as ten
    // million cells.
    if (row < 1 || column < 1 || row > KMaxSheetRows || column > KMaxSheetColumns)
      FailReading(file, QStringLiteral("een cel ligt buiten het werkblad."));
    Rows = std::max(Rows, row);
    Columns = std::max(Columns, column);
    if (static_cast<qint64>(Rows) * Columns > WorkbookReadLimits().MaxCells)
      FailReading(file, QStringLiteral("het werkblad is te groot."));
    Cells.push_back({row, column, std::move(value)});
  }
};

// Number formats that show a date or time: Excel's built-in ones and any own
// format with a day, month, year, hour or second outside quoted text.
bool IsDateFormat(int id, const QString &code)
{
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
    return true;
  if (code.isEmpty())
    return false;
  bool quoted = false;
  bool bracket = false;
  // Letters are compared in lower case. Quoted text is skipped, a backslash, underscore or
  // asterisk also skips the next character, and bracketed parts are ignored. So "0.00" is no date,
  // and "dd-mm" is one.
  for (qsizetype i = 0; i < code.size(); ++i)
  {
    const QChar ch = code.at(i).toLower();
    if (ch == u'"')
      quoted = !quoted;
    else if (quoted)
      continue;
    else if (ch == u'\\' || ch == u'_' || ch == u'*')
      ++i;
    else if (ch == u'[')
      bracket = true;
    else if (ch == u']')
      bracket = false;
    else if (!bracket && (ch == u'd' || ch == u'm' || ch == u'y' || ch == u'h' || ch == u's'))
      return true;
  }
  return false;
}

QVariant SerialToDate(double serial, bool date1904)
{
  QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
  // Excel counts a 29 February 1900 that never was.
  if (!date1904 && serial < 61)
    base = QDate(1899, 12, 31);
  // Whole days count from the base date, and the fraction becomes milliseconds. For example, 1
  // gives 1 January 1900, 61.5 gives 1 March 1900 12:00, and in the 1904 system 0 gives 1 January
  // 1904. A fraction that rounds to 0 ms gives a plain QDate.
  const double days = std::floor(serial);
  const QDate date = base.addDays(static_cast<qint64>(days));
  const qint64 msecs = std::llround((serial - days) * 86400000.0);
  if (msecs == 0)
    return date;
  return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

// "AB12" -> column 28, row 12; false when it is no cell address.
bool ParseAddress(const QString &address, int &row, int &column)
{
  column = 0;
  qsizetype i = 0;
  for (; i < address.size() && address.at(i).isLetter(); ++i)
  {
    // Letters add up in base 26 with A as 1 and are refused past the column limit. The rest must
    // be an integer, so "AB" with no digits fails. The row is not range-checked here;
    // TReadSheet::Add checks it.
    column = column * 26 + (address.at(i).toUpper().unicode() - u'A' + 1);
    if (column > KMaxSheetColumns)
      return false;
  }
  bool ok = false;
  row = address.mid(i).toInt(&ok);
  return ok && column > 0;
}

// Works in three passes over the package's parts. The styles decide which style indexes show
// dates, and the shared strings give the texts that cells point to. Then the first sheet part
// gives the cells.
void ReadXlsx(const QString &file, TReadSheet &sheet)
{
  const TXlsxPackage package(file, TXlsxPackage::xpXml);
  const bool date1904 = package.Date1904();
  const QString sheetPart = package.FirstSheetPart();

  // Styles: which cell formats show dates.
  std::vector<bool> dateStyles;
  if (package.Find(QStringLiteral("xl/styles.xml")))
  {
    std::map<int, QString> codes;
    TXlsxPartReader reader(package, QStringLiteral("xl/styles.xml"));
    bool inCellXfs = false;
    while (reader.Next())
    {
      // codes holds only the formats met so far, so each xf is matched against numFmt elements
      // earlier in the part. Each xf's position in cellXfs is the style index that cells use, and
      // xf elements outside cellXfs are not counted.
      if (reader.IsStart(u"numFmt"))
        codes[reader.Attribute(u"numFmtId").toInt()] = reader.Attribute(u"formatCode");
      else if (reader.IsStart(u"cellXfs"))
        inCellXfs = true;
      else if (reader.IsEnd(u"cellXfs"))
        inCellXfs = false;
      else if (inCellXfs && reader.IsStart(u"xf"))
      {
        const int id = reader.Attribute(u"numFmtId").toInt();
        const auto code = codes.find(id);
        dateStyles.push_back(IsDateFormat(id, code == codes.end() ? QString() : code->second));
      }
    }
  }

  QStringList shared;
  if (package.Find(QStringLiteral("xl/sharedStrings.xml")))
  {
    TXlsxPartReader reader(package, QStringLiteral("xl/sharedStrings.xml"));
    QString text;
    bool inItem = false;
    bool inText = false;
    bool inPhonetic = false;
    while (reader.Next())
    {
      // Each si item becomes one entry, its t runs joined and its phonetic runs left out; a list
      // position is what an "s" cell holds.
      if (reader.IsStart(u"si"))
      {
        inItem = true;
        text.clear();
      }
      else if (reader.IsEnd(u"si"))
      {
        inItem = false;
        shared.append(text);
      }
      else if (reader.IsStart(u"rPh"))
        inPhonetic = true;
      else if (reader.IsEnd(u"rPh"))
        inPhonetic = false;
      else if (reader.IsStart(u"t"))
        inText = true;
      else if (reader.IsEnd(u"t"))
        inText = false;
      else if (inItem && inText && !inPhonetic && reader.IsCharacters())
        text.append(reader.Text());
    }
  }

  TXlsxPartReader reader(package, sheetPart);
  int row = 0;
  int column = 0;
  QString type;
  int style = 0;
  QString value;
  QString inlineText;
  bool inCell = false;
  bool inValue = false;
  bool inInline = false;
  bool hasValue = false;
  while (reader.Next())
  {
    // A row without r follows the previous one. An r that is no number gives row 0, which Add
    // later refuses.
    if (reader.IsStart(u"row"))
    {
      const QString r = reader.Attribute(u"r");
      row = r.isEmpty() ? row + 1 : r.toInt();
      column = 0;
    }
    else if (reader.IsStart(u"c"))
    {
      const QString r = reader.Attribute(u"r");
      int addressRow = row;
      // A cell without r takes the next column, so after B3 comes C3. A cell address also sets the
      // current row.
      if (r.isEmpty())
        ++column;
      else if (!ParseAddress(r, addressRow, column))
        FailReading(file, QStringLiteral("de cel \"%1\" heeft geen geldig adres.").arg(r));
      row = addressRow;
      type = reader.Attribute(u"t");
      style = reader.Attribute(u"s").toInt();
      value.clear();
      inlineText.clear();
      // Only cells with a v or is element are kept; a cell with neither is dropped at its end.
      hasValue = false;
      inCell = true;
    }
    else if (inCell && reader.IsStart(u"v"))
      inValue = hasValue = true;
    else if (reader.IsEnd(u"v"))
      inValue = false;
    else if (inCell && reader.IsStart(u"is"))
      inInline = hasValue = true;
    else if (reader.IsEnd(u"is"))
      inInline = false;
    else if (inValue && reader.IsCharacters())
      value.append(reader.Text());
    else if (inInline && reader.IsCharacters())
      inlineText.append(reader.Text());
    else if (reader.IsEnd(u"c"))
    {
      inCell = false;
      if (!hasValue)
        continue;
      QVariant cell;
      // "s" indexes the shared strings, "inlineStr" takes the inline text, "str" and "e" keep the
      // raw text, and "b" is true only for "1". Any other type is tried as a number and becomes a
      // date when its style shows one.
      if (type == u"s")
      {
        bool ok = false;
        const int index = value.toInt(&ok);
        // A shared-string index that is no number, negative or past the list raises, naming the
        // row.
        if (!ok || index < 0 || index >= shared.size())
          FailReading(file,
                      QStringLiteral("de cel in rij %1 verwijst naar een tekst die er niet is.").arg(row));
        cell = shared.at(index);
      }
      else if (type == u"inlineStr")
        cell = inlineText;
      else if (type == u"str" || type == u"e")
        cell = value;
      else if (type == u"b")
        cell = value.trimmed() == u"1";
      else
      {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that is no number stays text instead of failing.
        if (!ok)
          cell = value;
        else if (style >= 0 && style < static_cast<int>(dateStyles.size()) && dateStyles[style])
          cell = SerialToDate(number, date1904);
        else
          cell = number;
      }
      sheet.Add(file, row, column, std::move(cell));
    }
  }
}

// Reads the first worksheet with FreeXL. The closer holds the handle by reference, so it sees the
// handle freexl_open sets and frees it on every exit, the thrown ones included.
void ReadXls(const QString &file, TReadSheet &sheet)
{
  const void *handle = nullptr;
  // FreeXL gets the path in the file system's 8-bit encoding.
  const QByteArray path = QFile::encodeName(file);
  struct TCloser
  {
    const void *&Handle;
    ~TCloser()
    {
      if (Handle)
        freexl_close(Handle);
    }
  } closer{handle};
  if (freexl_open(path.constData(), &handle) != FREEXL_OK)
    FailReading(file, QStringLiteral("het is geen Excel werkmap."));
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    FailReading(file, QStringLiteral("de werkmap heeft geen leesbaar werkblad."));
  // The size is checked up front from the dimensions, so an oversized sheet fails before any cell
  // is read.
  if (rows > static_cast<unsigned>(KMaxSheetRows) || columns > KMaxSheetColumns ||
      static_cast<qint64>(rows) * columns > WorkbookReadLimits().MaxCells)
    FailReading(file, QStringLiteral("het werkblad is te groot."));
  // Every cell of the grid is asked for, and the indexes from 0 become the rows and columns from 1
  // that Add takes.
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < columns; ++c)
    {
      FreeXL_CellValue value;
      if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
        FailReading(file, QStringLiteral("de cel in rij %1 is niet leesbaar.").arg(r + 1));
      QVariant cell;
      switch (value.type)
      {
      case FREEXL_CELL_INT:
        // Integers are stored as doubles, the same type the xlsx reader gives numbers.
        cell = static_cast<double>(value.value.int_value);
        break;
      case FREEXL_CELL_DOUBLE:
        cell = value.value.double_value;
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
        cell = QString::fromUtf8(value.value.text_value);
        break;
      case FREEXL_CELL_DATE:
        // FreeXL gives dates and times as text, which is parsed back into Qt types; text that does
        // not fit the pattern gives an invalid date or time.
        cell = QDate::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("yyyy-MM-dd"));
        break;
      case FREEXL_CELL_DATETIME:
        cell = QDateTime::fromString(QString::fromLatin1(value.value.text_value),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
      case FREEXL_CELL_TIME:
        cell = QTime::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("HH:mm:ss"));
        break;
      // Other cell types, such as empty cells, are not stored and read back as invalid values.
      default:
        continue;
      }
      sheet.Add(file, static_cast<int>(r) + 1, c + 1, std::move(cell));
    }
}
} // namespace

void TXLSDataInterface::SetFieldNamesInFirstRow(bool value)
{
  // Keeps the same coupling of names and header rows as the CSV interface.
  if (value == FNamesInFirstRow)
    return;
  FNamesInFirstRow = value;
  FHeaderRowCount = value ? 1 : 0;
}

void TXLSDataInterface::SetHeaderRowCount(int count)
{
  count = std::max(count, 0);
  if (count == FHeaderRowCount)
    return;
  FHeaderRowCount = count;
  FNamesInFirstRow = count > 0;
}

int TXLSDataInterface::GetRowCount() const
{
  // Unlike the CSV row count, the header rows are left out; for example, ten rows with one header
  // row give 9.
  return Active() ? std::max(FRowsInUse - FHeaderRowCount, 0) : 0;
}

bool TXLSDataInterface::DoOpenRead()
{
  // DoClose first drops any earlier grid. The whole file is read once, so a missing or empty file
  // fails here. Only its first eight bytes pick the reader, which then opens the file itself.
  DoClose();
  const QByteArray head = [&]
  {
    QByteArray data = ReadWholeFile(FFileName);
    return data.left(8);
  }();
  TReadSheet sheet;
  // A head starting with "PK" goes to the xlsx reader, and the eight-byte signature below goes to
  // the xls reader; anything else is refused.
  if (head.startsWith("PK"))
    ReadXlsx(FFileName, sheet);
  else if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
    ReadXls(FFileName, sheet);
  else
    FailReading(FFileName, QStringLiteral("het is geen Excel werkmap."));
  FColumns = sheet.Columns;
  // The sparse cells become a dense grid of Rows by Columns values; cells never read stay invalid.
  FCells.assign(static_cast<size_t>(sheet.Rows) * sheet.Columns, QVariant());
  for (TReadCell &cell : sheet.Cells)
    Cell(cell.Row - 1, cell.Column - 1) = std::move(cell.Value);
  // Rows count from 0 here, so the sheet's row 1 is index 0, and the capacity is exactly the rows
  // read.
  FFirstRow = 0;
  FLastRow = sheet.Rows - 1;
  FRowsInUse = sheet.Rows;
  FCapacity = sheet.Rows;
  return true;
}

void TXLSDataInterface::ReadFieldNames()
{
  TXDataInterface::ReadFieldNames();
  // Fields are made only when a data row follows the header, one for every column of the grid. A
  // missing or empty header cell gives Col1, Col2 and so on, counted from 1, unlike the CSV
  // Field0.
  if (FRowsInUse <= FHeaderRowCount)
    return;
  for (int column = 0; column < FColumns; ++column)
  {
    QString name;
    if (FNamesInFirstRow)
      name = VariantText(Cell(FFirstRow, column));
    if (name.isEmpty())
      name = QStringLiteral("Col%1").arg(column + 1);
    Fields().AddField()->SetName(name);
  }
}

void TXLSDataInterface::DoFirst()
{
  FBof = FEof = true;
  // The cursor goes to FFirstRow + FHeaderRowCount even with no data rows; Bof and Eof then stay
  // true.
  FCurrent = FFirstRow + FHeaderRowCount;
  if (FRowsInUse > FHeaderRowCount)
    FBof = FEof = false;
}

bool TXLSDataInterface::DoNext()
{
  // FLastRow bounds the move: at the last row Eof is set and the cursor stays. Bof is true only
  // when there are no data rows.
  FBof = FRowsInUse == FHeaderRowCount;
  if (FCurrent + 1 > FLastRow)
    FEof = true;
  else
    ++FCurrent;
  return FEof;
}

bool TXLSDataInterface::DoPrior()
{
  // The header rows bound the move back: at the first data row Bof is set and the cursor stays.
  FEof = FRowsInUse == FHeaderRowCount;
  if (FCurrent - 1 < FFirstRow + FHeaderRowCount)
    FBof = true;
  else
    --FCurrent;
  return FBof;
}

QVariant TXLSDataInterface::GetFieldValue(const TXField &field) const
{
  // A column or row outside the grid reads as invalid.
  if (field.Index() < 0 || field.Index() >= FColumns || FCurrent < FFirstRow || FCurrent > FLastRow)
    return QVariant();
  return Cell(FCurrent, field.Index());
}

void TXLSDataInterface::SetFieldValue(const TXField &field, const QVariant &value)
{
  // The grid holds FCapacity + 1 rows, so a current row equal to FCapacity still falls inside it.
  if (field.Index() < 0 || field.Index() >= FColumns || FCurrent < 0 || FCurrent > FCapacity)
    Fail(QStringLiteral("Out of range"));
  Cell(FCurrent, field.Index()) = value;
}

bool TXLSDataInterface::DoOpenWrite()
{
  // The columns come from the field list, so the fields must exist before opening. The grid starts
  // with room for 4097 rows.
  constexpr int KStep = 4096;
  FCapacity = KStep;
  FColumns = Fields().GetCount();
  FCells.assign(static_cast<size_t>(FCapacity + 1) * FColumns, QVariant());
  FFirstRow = 0;
  FRowsInUse = 0;
  // Without a header, the cursor and last row start at -1, so the first DoAppend makes row 0. With
  // names, row 0 holds them and the counters start after the header rows; for example, a count of
  // 1 gives last row 0 and one row in use.
  FCurrent = FLastRow = FFirstRow - 1;
  if (FNamesInFirstRow)
  {
    FCurrent += FHeaderRowCount;
    FLastRow += FHeaderRowCount;
    FRowsInUse += FHeaderRowCount;
    for (int column = 0; column < FColumns; ++column)
      Cell(FFirstRow, column) = Fields().GetItem(column)->Name();
  }
  DoFirst();
  return true;
}

void TXLSDataInterface::DoAppend()
{
  // Grows the grid by 4096 rows whenever the rows in use pass its capacity; for example, the
  // 4097th row raises it to 8192. The new row, all invalid, becomes current.
  constexpr int KStep = 4096;
  ++FLastRow;
  ++FRowsInUse;
  if (FRowsInUse > FCapacity)
  {
    FCapacity += KStep;
    FCells.resize(static_cast<size_t>(FCapacity + 1) * FColumns);
  }
  FCurrent = FLastRow;
}

void TXLSDataInterface::DoSave()
{
  const QFileInfo target(FFileName);
  // Too many rows are refused before anything is built. Every row from FFirstRow to FLastRow,
  // header rows included, gets a row element numbered from 1.
  if (FLastRow - FFirstRow + 1 > KMaxSheetRows)
    Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden: te veel rijen voor een werkblad.")
             .arg(Native(FFileName)));
  // Texts always go in as string cells: a name starting with "=" or "@"
  // stays a name and never becomes a formula in the reader's spreadsheet.
  QByteArray sheet;
  QXmlStreamWriter xml(&sheet);
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeStartElement(QStringLiteral("worksheet"));
  xml.writeDefaultNamespace(KMainNamespace);
  xml.writeStartElement(QStringLiteral("sheetData"));
  for (int row = FFirstRow; row <= FLastRow; ++row)
  {
    const int sheetRow = row - FFirstRow + 1;
    xml.writeStartElement(QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("r"), QString::number(sheetRow));
    for (int column = 0; column < FColumns; ++column)
    {
      const QVariant &value = Cell(row, column);
      // An empty text leaves the cell empty, as an empty date does.
      if (!value.isValid() || value.isNull() ||
          (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        continue;
      const QString address = ColumnName(column + 1) + QString::number(sheetRow);
      xml.writeStartElement(QStringLiteral("c"));
      xml.writeAttribute(QStringLiteral("r"), address);
      switch (value.typeId())
      {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        // Integer types are written as their 64-bit value with no type attribute, so they read
        // back as numbers.
        xml.writeTextElement(QStringLiteral("v"), QString::number(value.toLongLong()));
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        // Seventeen significant digits keep the double exact when it is read back.
        xml.writeTextElement(QStringLiteral("v"), QString::number(value.toDouble(), 'g', 17));
        break;
      case QMetaType::Bool:
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
        xml.writeTextElement(QStringLiteral("v"), value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      case QMetaType::QDate:
      case QMetaType::QDateTime:
      {
        const QDateTime moment =
            value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        // A date becomes the days since 30 December 1899 plus its time as a fraction of a day; for
        // example, 1 March 1900 12:00 gives 61.5. A time other than midnight takes style 2,
        // otherwise style 1.
        const double serial =
            QDate(1899, 12, 30).daysTo(moment.date()) + moment.time().msecsSinceStartOfDay() / 86400000.0;
        const bool hasTime = moment.time() != QTime(0, 0);
        xml.writeAttribute(QStringLiteral("s"), hasTime ? QStringLiteral("2") : QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("v"), QString::number(serial, 'g', 17));
        break;
      }
      default:
        // Every other type, texts included, is written through toString as an inline string, with
        // its spaces kept and control characters removed by XmlSafe.
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        xml.writeStartElement(QStringLiteral("is"));
        xml.writeStartElement(QStringLiteral("t"));
        xml.writeAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("space"),
                           QStringLiteral("preserve"));
        xml.writeCharacters(XmlSafe(value.toString()));
        xml.writeEndElement();
        xml.writeEndElement();
        break;
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();

  // Written beside the target and renamed at the end: a failed export
  // leaves the former file (or none), never half a file.
  QBuffer package;
  package.open(QIODevice::WriteOnly);
  {
    // The package is built in memory. The block ends the QuaZip objects before the buffer's bytes
    // are taken.
    QuaZip zip(&package);
    if (!zip.open(QuaZip::mdCreate))
      Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden.").arg(Native(FFileName)));
    // Six parts in a fixed order, with the content types first; only the sheet part changes from
    // file to file.
    const QList<QPair<QString, QByteArray>> parts = {
        {QStringLiteral("[Content_Types].xml"), KContentTypes},
        {QStringLiteral("_rels/.rels"), KPackageRels},
        {QStringLiteral("xl/workbook.xml"), KWorkbookXml},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), KWorkbookRels},
        {QStringLiteral("xl/styles.xml"), KStyles},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
    for (const auto &[name, data] : parts)
    {
      QuaZipFile entry(&zip);
      // A part that fails to open, to be written in full or to close raises, and nothing reaches
      // the target file.
      if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || entry.write(data) != data.size())
        Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden.").arg(Native(FFileName)));
      entry.close();
      if (entry.getZipError() != ZIP_OK)
        Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden.").arg(Native(FFileName)));
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK)
      Fail(QStringLiteral("Het bestand \"%1\" kan niet geschreven worden.").arg(Native(FFileName)));
  }
  const QByteArray &bytes = package.data();
  // Only the finished package goes to the atomic write.
  WriteFileAtomically(FFileName, bytes, WriteFailed);
}

void TXLSDataInterface::DoClose()
{
  // Back to an empty grid with FLastRow -1, so no row is current and Bof and Eof both hold.
  FCells.clear();
  FColumns = 0;
  FFirstRow = 0;
  FLastRow = -1;
  FRowsInUse = 0;
  FCapacity = 0;
  FCurrent = 0;
  FBof = FEof = true;
}
