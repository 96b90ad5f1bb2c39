/*
 * Unpacks an .xlsx zip into memory as named parts and finds the first sheet through the workbook
 * and its relationships. The package refuses a workbook with too many entries or too much unpacked
 * data; the size is counted from the bytes actually read. TXlsxPartReader walks one part's XML
 * with QXmlStreamReader and routes every XML error or DTD to the package's Fail, which always
 * throws. The read limits are one shared static object, so values lowered by a test hold for every
 * later package.
 */
#include "app/xlsx_package.h"

#include <QDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "app/message_texts.h"
#include "framework/exceptions.h"

namespace
{
// Example: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/x.xml" becomes
// "xl/x.xml"; cleanPath also folds "../" steps.
QString PartPath(const QString &target)
{
  // Targets are relative to "xl/" unless they start at the package root.
  const QString path = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
  return QDir::cleanPath(path);
}
} // namespace

TWorkbookReadLimits &WorkbookReadLimits()
{
  static TWorkbookReadLimits limits;
  return limits;
}

TXlsxPackage::TXlsxPackage(const QString &file, TParts parts) : FFile(file)
{
  const TWorkbookReadLimits &limits = WorkbookReadLimits();
  QuaZip zip(file);
  if (!zip.open(QuaZip::mdUnzip))
    Fail(QStringLiteral("het is geen Excel werkmap."));
  // This is checked before any entry is unpacked.
  if (zip.getEntriesCount() > limits.MaxEntries)
    Fail(QStringLiteral("de werkmap bevat te veel onderdelen."));
  qint64 total = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
  {
    QuaZipFileInfo64 info;
    zip.getCurrentFileInfo(&info);
    const QString lower = info.name.toLower();
    // With xpXml, other entries are neither read nor counted toward the size limit.
    if (parts == xpXml && !lower.endsWith(QStringLiteral(".xml")) && !lower.endsWith(QStringLiteral(".rels")))
      continue;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
      Fail(QStringLiteral("het onderdeel \"%1\" is niet leesbaar.").arg(info.name));
    TXlsxPart part{info.name, QByteArray(), info.dateTime};
    char buffer[65536];
    // The sizes in the package are not trusted: the read itself is counted.
    for (;;)
    {
      const qint64 n = entry.read(buffer, sizeof buffer);
      if (n < 0)
        Fail(QStringLiteral("het onderdeel \"%1\" is beschadigd.").arg(info.name));
      if (n == 0)
        break;
      // The total runs over all parts read, so the limit bounds the whole package, not each part.
      total += n;
      if (total > limits.MaxUnpackedSize)
        Fail(QStringLiteral("de werkmap is uitgepakt te groot."));
      part.Data.append(buffer, static_cast<int>(n));
    }
    entry.close();
    // An error the zip library reports only when the entry is closed is caught here, after the
    // data was already read.
    if (entry.getZipError() != UNZ_OK)
      Fail(QStringLiteral("het onderdeel \"%1\" is beschadigd.").arg(info.name));
    FParts.push_back(std::move(part));
  }
  // The loop also ends when moving to the next entry fails; the error code tells a damaged
  // directory from the normal end.
  if (zip.getZipError() != UNZ_OK)
    Fail(QStringLiteral("het is geen Excel werkmap."));
}

void TXlsxPackage::Fail(const QString &reason) const
{
  throw Exception(GetMessageText(QStringLiteral("XlsxCannotBeRead"),
                                 QStringLiteral("Het bestand \"%1\" kan niet gelezen worden: %2"))
                      .arg(QDir::toNativeSeparators(FFile), reason));
}

TXlsxPart *TXlsxPackage::Find(const QString &name)
{
  for (TXlsxPart &part : FParts)
    if (part.Name.compare(name, Qt::CaseInsensitive) == 0)
      return &part;
  return nullptr;
}

const TXlsxPart *TXlsxPackage::Find(const QString &name) const
{
  return const_cast<TXlsxPackage *>(this)->Find(name);
}

const QByteArray &TXlsxPackage::Part(const QString &name) const
{
  const TXlsxPart *part = Find(name);
  if (!part)
    Fail(QStringLiteral("het onderdeel \"%1\" ontbreekt.").arg(name));
  return part->Data;
}

QString TXlsxPackage::FirstSheetPart() const
{
  // Only the first sheet's id is kept, but the whole part is still read, so an XML error anywhere
  // in it still raises.
  QString sheetId;
  {
    TXlsxPartReader reader(*this, QStringLiteral("xl/workbook.xml"));
    while (reader.Next())
      if (reader.IsStart(u"sheet") && sheetId.isEmpty())
        sheetId = reader.Attribute(u"id");
  }
  QString sheetPart;
  if (!sheetId.isEmpty())
  {
    TXlsxPartReader reader(*this, QStringLiteral("xl/_rels/workbook.xml.rels"));
    while (reader.Next())
      if (reader.IsStart(u"Relationship") && reader.Attribute(u"Id") == sheetId && sheetPart.isEmpty())
        sheetPart = PartPath(reader.Attribute(u"Target"));
  }
  // This covers both a workbook with no sheet and an id with no matching relationship.
  if (sheetPart.isEmpty())
    Fail(QStringLiteral("de werkmap heeft geen werkblad."));
  return sheetPart;
}

bool TXlsxPackage::Date1904() const
{
  TXlsxPartReader reader(*this, QStringLiteral("xl/workbook.xml"));
  while (reader.Next())
    if (reader.IsStart(u"workbookPr"))
    {
      const QString value = reader.Attribute(u"date1904");
      // Only the first workbookPr counts; a missing attribute or any other value gives false.
      return value == u"1" || value == u"true";
    }
  return false;
}

TXlsxPartReader::TXlsxPartReader(const TXlsxPackage &package, const QString &part)
    : TXlsxPartReader(package, part, package.Part(part))
{
}

TXlsxPartReader::TXlsxPartReader(const TXlsxPackage &package, const QString &part, const QByteArray &data)
    : FPackage(package), FPart(part), FReader(data)
{
}

bool TXlsxPartReader::Next()
{
  if (FReader.atEnd())
  {
    // An error set by the last read is still raised here, not silently taken as the end.
    Check();
    return false;
  }
  FReader.readNext();
  if (FReader.tokenType() == QXmlStreamReader::DTD)
    FPackage.Fail(QStringLiteral("het onderdeel \"%1\" bevat een DTD.").arg(FPart));
  Check();
  // False when this read reached the end of the document, so a caller's while loop stops without
  // handling an end token.
  return !FReader.atEnd();
}

void TXlsxPartReader::Check()
{
  if (FReader.hasError())
    FPackage.Fail(
        QStringLiteral("het onderdeel \"%1\" is geen geldige XML: %2").arg(FPart, FReader.errorString()));
}

QStringView TXlsxPartReader::Name() const
{
  // For example, "x:sheet" gives "sheet".
  const QStringView name = FReader.qualifiedName();
  const qsizetype colon = name.indexOf(u':');
  return colon >= 0 ? name.mid(colon + 1) : name;
}

QString TXlsxPartReader::Attribute(QStringView localName) const
{
  // The first attribute whose local name matches wins, whatever its prefix: "r:id" matches "id". A
  // missing attribute gives an empty string.
  for (const QXmlStreamAttribute &attribute : FReader.attributes())
  {
    const QStringView name = attribute.qualifiedName();
    const qsizetype colon = name.indexOf(u':');
    if ((colon >= 0 ? name.mid(colon + 1) : name) == localName)
      return attribute.value().toString();
  }
  return QString();
}
