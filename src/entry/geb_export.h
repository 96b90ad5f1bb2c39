#pragma once

// The team match's result sheet as a spreadsheet: a copy of the template
// "GEBTemplate.xlsx" from the program folder, filled with the licences and
// shots of both teams, written to a new file under Documents/Vinter/Export.

#include <QString>

#include <vector>

#include "entry/xlsx_template.h"

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;

// What the folder holds of the template, so that the panel can say, before
// an export, which file it looks for and where.
struct TGebTemplateLookup
{
  enum TState
  {
    gtFound,     // "GEBTemplate.xlsx" is there
    gtMissing,   // neither file is there
    gtOldBinary, // only the old binary "GEBTemplate.xls" is there
  };
  TState State = gtMissing;
  // The workbook looked for ("GEBTemplate.xlsx" in the folder) and the old
  // one that is refused.
  QString FileName;
  QString OldFileName;
};
TGebTemplateLookup LookUpGebTemplate(const QString &folder);

// The template in the folder: "GEBTemplate.xlsx", else "GEBTemplate.xls".
// Raises when there is none (naming the file looked for) or when only the
// old binary workbook is there, which cannot be filled here.
QString FindGebTemplate(const QString &folder);

// The cells of the sheet for the competition's slots: per team positions 1
// to 5 with a participant and a result of total 0, the licence in column B
// and the whole values of shots 1 to 20 in their columns; empty shots stay
// out.
std::vector<TXlsxCell> CollectGebCells(TFwCustomSQLTransaction &transaction, int competitionID);

// A file name in the folder that no file has yet ("GEB 2026-12-13 0812.xlsx",
// then with " (2)", " (3)", ...); the folder is created when missing.
QString NewGebExportFileName(const QString &folder);

// Fills a new copy of the folder's template for the competition (read in a
// read-only transaction of the connection) and returns the copy's name.
// Raises as FindGebTemplate and FillXlsxTemplateCopy do; nothing is left
// behind then.
QString ExportGebWorkbook(TFwCustomSQLConnection &connection, const QString &templateFolder,
                          const QString &exportFolder, int competitionID);
