#pragma once

// Reading an .xlsx workbook as a package of parts: the one reader behind the
// tabular import and the filled copies of workbook templates. A workbook is
// outside input, so the package is bounded before it can fill the memory and
// no part's DTD is ever read.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

// Bounds on a workbook read from outside; tests lower them.
struct TWorkbookReadLimits
{
  int MaxEntries = 4000;
  qint64 MaxUnpackedSize = 256LL * 1024 * 1024;
  qint64 MaxCells = 20LL * 1000 * 1000;
};
TWorkbookReadLimits &WorkbookReadLimits();

struct TXlsxPart
{
  QString Name;
  QByteArray Data;
  QDateTime Time;
};

// Every error raises Exception 'Het bestand "<file>" kan niet gelezen worden:
// <reason>'.
class TXlsxPackage
{
public:
  enum TParts
  {
    xpXml, // only the XML parts, which a sheet's values need
    xpAll, // every part as stored, to write the package anew
  };
  TXlsxPackage(const QString &file, TParts parts);

  const QString &FileName() const { return FFile; }
  std::vector<TXlsxPart> &Parts() { return FParts; }
  // The part of that name in any case, or nothing.
  TXlsxPart *Find(const QString &name);
  const TXlsxPart *Find(const QString &name) const;
  // The data of a part that must be there.
  const QByteArray &Part(const QString &name) const;
  // The package path of the workbook's first sheet ("xl/worksheets/sheet1.xml").
  QString FirstSheetPart() const;
  // Whether the workbook counts its dates from 1904.
  bool Date1904() const;

  [[noreturn]] void Fail(const QString &reason) const;

private:
  QString FFile;
  std::vector<TXlsxPart> FParts;
};

// Reads the XML of a part without namespace processing: names are compared
// without their prefix. A DTD is refused, so no entity is ever expanded.
class TXlsxPartReader
{
public:
  TXlsxPartReader(const TXlsxPackage &package, const QString &part);
  TXlsxPartReader(const TXlsxPackage &package, const QString &part, const QByteArray &data);

  bool Next();
  QStringView Name() const;
  QString Attribute(QStringView localName) const;
  bool IsStart(QStringView localName) const { return FReader.isStartElement() && Name() == localName; }
  bool IsEnd(QStringView localName) const { return FReader.isEndElement() && Name() == localName; }
  bool IsCharacters() const { return FReader.isCharacters(); }
  QString Text() const { return FReader.text().toString(); }

private:
  void Check();

  const TXlsxPackage &FPackage;
  QString FPart;
  QXmlStreamReader FReader;
};
