#pragma once

// The two start-list readers that fill an import manager: a table (a CSV
// file or an Excel workbook) with the columns mapped by the user, and an
// XML start list (root "Startlist", one "StarterRecord" per starter). Clubs
// and shooters are matched by licences of the open competition's licence
// type.

#include "framework/number_format.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCvSimpleXMLElement;
class TImportManager;
class TXDataInterface;

// The 0-based column of each value, -1 when it is not mapped.
struct TImportCSVMappings
{
  int ClubName = -1;
  int ClubCity = -1;
  int Gender = -1;
  int CategoryCode = -1;
  int FirstName = -1;
  int License = -1;
  int ClubLicense = -1;
  int LastName = -1;
  int StartNumber = -1;
  int ClassCode = -1;
  int DisciplineCode = -1;
  int Birthday = -1;
  int ProgramNumber = -1;
  int LaneNumber = -1;
  int StartDateTime = -1;
};

// The open competition's licence type (read in the import's transaction),
// without surrounding blanks; empty when it has none.
QString LookupCompetitionLicenseType(TImportManager &manager);

class TImportCSVStartlist
{
public:
  TImportCSVStartlist();
  ~TImportCSVStartlist();
  TImportCSVStartlist(const TImportCSVStartlist &) = delete;
  TImportCSVStartlist &operator=(const TImportCSVStartlist &) = delete;

  // Opens the file for reading (".csv" as CSV, anything else as a workbook),
  // without header rows and on its first row; no interface when the file
  // does not exist.
  void SetFileName(const QString &fileName);
  const QString &FileName() const { return FFileName; }
  // The order of day, month and year; the separator stays "-".
  void SetDateFormat(const QString &format);
  const TFormatSettings &DateSettings() const { return FDateSettings; }

  TImportCSVMappings &Mappings() { return FMappings; }
  TXDataInterface *Interface() const { return FInterface.get(); }
  // The header rows the interface skips, and all its rows including them.
  int HeaderRowCount() const;
  void SetHeaderRowCount(int count);
  int RowCount() const;

  void Read(TImportManager &manager);
  // The rows not imported, their cells joined by ";".
  const QStringList &NotImported() const { return FNotImported; }

  // Called after every row with the rows read and the data rows in all.
  std::function<void(int done, int total)> Progress;

private:
  void ReadLine(TImportManager &manager, int fileLine);
  QString CellText(int column) const;
  TDateTime CellDate(int column, bool withTime) const;
  int CellInteger(int column) const;

  QString FFileName;
  std::unique_ptr<TXDataInterface> FInterface;
  TImportCSVMappings FMappings;
  TFormatSettings FDateSettings;
  QString FLicenseType;
  bool FLicenseTypeRead = false;
  QStringList FNotImported;
};

class TImportOpenXMLStartlist
{
public:
  TImportOpenXMLStartlist();
  ~TImportOpenXMLStartlist();

  void SetFileName(const QString &fileName) { FFileName = fileName; }
  const QString &FileName() const { return FFileName; }

  void Read(TImportManager &manager);

private:
  void ReadRecord(TImportManager &manager, const TCvSimpleXMLElement *record);

  QString FFileName;
  TFormatSettings FDateSettings;
  QString FLicenseType;
  bool FLicenseTypeRead = false;
};
