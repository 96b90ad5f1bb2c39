/*
 * Builds the team match result workbook. LookUpGebTemplate and FindGebTemplate locate the .xlsx
 * template in a folder, CollectGebCells reads each team position's licence and total-0 shots into
 * a list of cells, and NewGebExportFileName picks a free target name. ExportGebWorkbook runs these
 * in that order, so a missing template fails before any database read and no file is written until
 * the data is read.
 */
#include "entry/geb_export.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>
#include <utility>

#include "entry/team_match.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

namespace
{
// The positions that the sheet has rows for; a sixth one is never written.
constexpr int KSheetPositions = 5;
// Shot numbers above this have no column on the sheet and are skipped, both in the query and when
// filling.
constexpr int KSheetShots = 20;
// The column of the licence on each slot's row (column B, counted from 1).
constexpr int KLicenseColumn = 2;

// One row per team match participant of teams 1 and 2 at positions 1 to 5. HasTotal counts that
// participant's Totals rows of total 0. The licence comes from a left join, so a participant still
// gets a row when the procedure yields none.
const char *const KSlotsSQL =
    "SELECT tmpa.TeamNumber, tmpa.TeamPosition, tmpa.ParticipantID, csl.CompetitionLicense, "
    "(SELECT COUNT(*) FROM Totals t WHERE t.ParticipantID = p.ParticipantID and t.TotalNumber = 0) AS "
    "HasTotal FROM TeamMatchParticipants tmpa JOIN Participants p ON (p.ParticipantID = tmpa.ParticipantID) "
    "JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0) JOIN CompetitionDisciplines cd ON "
    "(cd.CompetitionDisciplineID = p.CompetitionDisciplineID) LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1) WHERE tmpa.CompetitionID = "
    ":CompetitionID and tmpa.TeamNumber IN (1, 2) and tmpa.TeamPosition BETWEEN 1 AND 5 ";

const char *const KShotsSQL = "SELECT ShotNumber, Shot FROM Shots WHERE ParticipantID = :ParticipantID and "
                              "TotalNumber = 0 and ShotNumber BETWEEN 1 AND 20 ORDER BY ShotNumber";
} // namespace

TGebTemplateLookup LookUpGebTemplate(const QString &folder)
{
  const QDir dir(folder);
  TGebTemplateLookup lookup;
  lookup.FileName = dir.filePath(QStringLiteral("GEBTemplate.xlsx"));
  lookup.OldFileName = dir.filePath(QStringLiteral("GEBTemplate.xls"));
  // The .xlsx file is checked first, so when both files exist the state is gtFound. With neither
  // file, State keeps its default gtMissing.
  if (QFileInfo(lookup.FileName).isFile())
    lookup.State = TGebTemplateLookup::gtFound;
  else if (QFileInfo(lookup.OldFileName).isFile())
    lookup.State = TGebTemplateLookup::gtOldBinary;
  return lookup;
}

QString FindGebTemplate(const QString &folder)
{
  const TGebTemplateLookup lookup = LookUpGebTemplate(folder);
  if (lookup.State == TGebTemplateLookup::gtFound)
    return lookup.FileName;
  // Only the .xlsx workbook is ever returned. The .xls one raises with a message naming both
  // paths, the old file and the name to save it under.
  if (lookup.State == TGebTemplateLookup::gtOldBinary)
    throw Exception(
        QStringLiteral("De sjabloon \"%1\" is een oud Excel-bestand (.xls) en kan niet worden "
                       "gevuld. Sla het in het spreadsheetprogramma op als \"%2\".")
            .arg(QDir::toNativeSeparators(lookup.OldFileName), QDir::toNativeSeparators(lookup.FileName)));
  throw Exception(
      QStringLiteral("De sjabloon \"%1\" is niet gevonden.").arg(QDir::toNativeSeparators(lookup.FileName)));
}

std::vector<TXlsxCell> CollectGebCells(TFwCustomSQLTransaction &transaction, int competitionID)
{
  struct TSlot
  {
    int ParticipantID = 0;
    QString License;
  };
  std::map<std::pair<int, int>, TSlot> filled;
  {
    std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QString::fromLatin1(KSlotsSQL));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), competitionID);
    for (query->Open(); !query->Eof(); query->Next())
    {
      // Without a result of total 0 the position stays empty on the sheet.
      if (query->AsInteger(QStringLiteral("HasTotal")) <= 0)
        continue;
      const std::pair<int, int> key{query->AsInteger(QStringLiteral("TeamNumber")),
                                    query->AsInteger(QStringLiteral("TeamPosition"))};
      // Only the first qualifying row for a team and position is kept; later rows for the same
      // slot are skipped.
      if (filled.count(key))
        continue;
      filled[key] = {query->AsInteger(QStringLiteral("ParticipantID")),
                     query->AsString(QStringLiteral("CompetitionLicense"))};
    }
    query->Close();
  }
  std::vector<TXlsxCell> cells;
  std::unique_ptr<TFwQuery> shots = transaction.CreateQuery(QString::fromLatin1(KShotsSQL));
  // The map is ordered by team, then position, so cells come out for team 1 first, then team 2.
  for (const auto &[key, slot] : filled)
  {
    const auto [team, position] = key;
    if (position < 1 || position > KSheetPositions)
      continue;
    const int row = GebRow(team, position);
    cells.push_back({row, KLicenseColumn, slot.License});
    // The one shots query is reused: its parameter changes per slot and it is opened and closed
    // each time.
    shots->SetParamAsInteger(QStringLiteral("ParticipantID"), slot.ParticipantID);
    for (shots->Open(); !shots->Eof(); shots->Next())
    {
      const int shot = shots->AsInteger(QStringLiteral("ShotNumber"));
      // Null shots and numbers outside 1 to 20 add no cell, so those columns keep whatever the
      // template has there.
      if (shot < 1 || shot > KSheetShots || shots->IsNull(QStringLiteral("Shot")))
        continue;
      cells.push_back(
          {row, GebShotColumn(shot), static_cast<int>(TruncGuarded(shots->AsFloat(QStringLiteral("Shot"))))});
    }
    shots->Close();
  }
  return cells;
}

QString NewGebExportFileName(const QString &folder)
{
  QDir().mkpath(folder);
  const QDir dir(folder);
  const QString stem =
      QStringLiteral("GEB ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmm"));
  // Names are to the minute: a second export in the same minute tries " (2)", then " (3)" and so
  // on until a name is free.
  QString name = dir.filePath(stem + QStringLiteral(".xlsx"));
  // An earlier copy may still be open in the spreadsheet program: never
  // written over.
  for (int n = 2; QFileInfo::exists(name); ++n)
    name = dir.filePath(stem + QStringLiteral(" (%1).xlsx").arg(n));
  return name;
}

QString ExportGebWorkbook(TFwCustomSQLConnection &connection, const QString &templateFolder,
                          const QString &exportFolder, int competitionID)
{
  const QString templateFile = FindGebTemplate(templateFolder);
  std::vector<TXlsxCell> cells;
  {
    // The cells are read in a read-only transaction that is committed before the target file is
    // named or written.
    TFwTransactionScope scope(connection, TFwTransactionScope::ReadOnly);
    cells = CollectGebCells(*scope, competitionID);
    scope.Commit();
  }
  const QString target = NewGebExportFileName(exportFolder);
  FillXlsxTemplateCopy(templateFile, target, cells);
  return target;
}
