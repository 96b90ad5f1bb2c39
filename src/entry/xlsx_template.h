#pragma once

// Fills a copy of an .xlsx workbook: the package is unpacked, the cells are
// written into the XML of its first sheet, and the package is written anew
// under another name. The template itself is only read. Everything else of
// the workbook (other sheets, styles, formulas) is carried over unchanged;
// the workbook is marked for a full recalculation when it is opened, so its
// own formulas follow the new values.

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

// One cell to write: a number (int or double) or a plain text, never a formula.
struct TXlsxCell
{
  int Row = 0;
  int Column = 0;
  QVariant Value;
};

// "B11" of row 11, column 2.
QString XlsxCellAddress(int row, int column);

// Raises Exception when the template is no readable workbook (too large,
// too many entries, a DTD, no sheet), or with "Fout tijdens toewijzen
// waarden aan Excel in Cell " and the cell's address when a cell cannot be
// written. On any error the target is as it was before: absent, or the
// former file.
void FillXlsxTemplateCopy(const QString &templateFile, const QString &targetFile,
                          const std::vector<TXlsxCell> &cells);

// One entry of a package as it is stored (bounded like the template).
QByteArray ReadXlsxPackageEntry(const QString &file, const QString &entryName);
// The package path of the first sheet of the workbook ("xl/worksheets/sheet1.xml").
QString XlsxFirstSheetEntry(const QString &file);

// A cell as it stands in a sheet: its value text (the number, or the inline
// or shared string), its type attribute and its style attribute.
struct TXlsxStoredCell
{
  QString Value;
  QString Type;
  QString Style;
  bool HasFormula = false;
};

// The cells of the first sheet by address.
std::map<QString, TXlsxStoredCell> ReadXlsxFirstSheetCells(const QString &file);
