/*
 * Fills a link list from the database from three sources: a program's lanes, a final's finalists
 * and the league line-up. Each import runs its query through RunImport, which loads the code
 * tables and reads the rows in one transaction, appends one item per row and sorts the list
 * afterwards. The per-import lambdas set the lane and the fields that differ by source on top of
 * what the code tables apply. The dummy and moved-copy helpers also append and then sort.
 */
#include "links/lane_link_imports.h"

#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/link_item_filling.h"

#include <memory>

namespace
{
// The CASE selector is the constant 1, so only LinkDisciplineID1 is joined. The linked
// discipline's target, code and multi-discipline win over the main one through COALESCE, and the
// description becomes "main - linked" when a linked one exists.
const QString KProgramSQL = QStringLiteral(
    "SELECT l.LaneNumber, l.ParticipantID, p.RegisterID, s.LastName || ', ' || s.FirstName AS "
    "ParticipantFullName, csl.CompetitionLicense, cat.PersonalShots, cat.PersonalTenth, tca.TeamShots, "
    "tca.TeamTenth, COALESCE(lcd.TargetReaderTargetID, cd.TargetReaderTargetID) AS TargetReaderTargetID, "
    "cd.Description || COALESCE(' - ' || lcd.Description, '') AS DisciplineDescription, "
    "COALESCE(lcd.DisciplineCode, cd.DisciplineCode) AS DisciplineCode, COALESCE(lcd.MultiDiscipline, "
    "cd.MultiDiscipline) AS MultiDiscipline, cd.MultiDiscipline AS MainMultiDiscipline FROM Programs pr JOIN "
    "Lanes l ON (l.ProgramID = pr.ProgramID)  JOIN Participants p ON (p.ParticipantID = l.ParticipantID)  "
    "JOIN "
    "Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON "
    "(cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN CompetitionDisciplines lcd ON    "
    "(lcd.CompetitionDisciplineID = CASE 1     WHEN 1 THEN cd.LinkDisciplineID1 WHEN 2 THEN "
    "cd.LinkDisciplineID2    WHEN 3 THEN cd.LinkDisciplineID3 ELSE NULL END)  LEFT JOIN Classes cla ON "
    "(cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  LEFT JOIN "
    "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Teams t ON "
    "(t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID) LEFT JOIN Categories tca ON "
    "(tca.CategoryID = tcl.CategoryID) WHERE pr.ProgramID = :ProgramID ");

const QString KFinalSQL = QStringLiteral(
    "SELECT ft.FinalNumber, ft.ParticipantID, ft.TotalNumber, p.RegisterID, s.LastName || ', ' || "
    "s.FirstName AS ParticipantFullName, csl.CompetitionLicense, cat.PersonalShots, tca.TeamShots, "
    "cd.TargetReaderTargetID, cd.DisciplineCode AS DisciplineCode, cd.Description AS DisciplineDescription,  "
    "f.FinalType FROM FinalTotals ft JOIN Finals f ON (f.FinalID = ft.FinalID)  JOIN Participants p ON "
    "(p.ParticipantID = ft.ParticipantID)  JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
    "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN "
    "Classes "
    "cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = cla.CategoryID)  LEFT "
    "JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Teams t ON "
    "(t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID) LEFT JOIN Categories tca ON "
    "(tca.CategoryID = tcl.CategoryID) WHERE ft.FinalID = :FinalID ");

// The ORDER BY fixes the row index that ImportLigaLinks turns into lanes.
const QString KLigaSQL = QStringLiteral(
    "SELECT lp.ParticipantID, p.RegisterID, s.LastName || ', ' || s.FirstName AS ParticipantFullName, "
    "csl.CompetitionLicense, cat.PersonalShots, cat.PersonalTenth, tca.TeamShots, tca.TeamTenth, "
    "cd.TargetReaderTargetID, cd.DisciplineCode AS DisciplineCode, cd.Description AS DisciplineDescription "
    "FROM LigaParticipants lp  JOIN Participants p ON (p.ParticipantID = lp.ParticipantID)  JOIN Shooters s "
    "ON "
    "(s.ShooterID = p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID)  LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories "
    "cat "
    "ON (cat.CategoryID = cla.CategoryID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, "
    "s.ShooterID) csl ON (1 = 1)  LEFT JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON "
    "(tcl.ClassID = t.ClassID) LEFT JOIN Categories tca ON (tca.CategoryID = tcl.CategoryID) WHERE "
    "p.CompetitionID = :CompetitionID ORDER BY lp.TeamPosition, lp.TeamNumber ");

// The elimination final over three positions.
constexpr int KThreePositionFinalType = 4;

// Runs the import's query over the loaded code tables; fill gets every row
// and the new link. The links appended before an error stay in the list:
// the operator sees what was read and may import again.
template <class TSetParams, class TFill>
void RunImport(TFwCustomSQLConnection &connection, THaeringLinkList &list, const QString &sql,
               TSetParams setParams, TFill fill)
{
  TLinkCodeTables tables;
  {
    TFwTransactionScope scope(connection);
    // The code tables are loaded inside the same transaction as the query, before any row is
    // applied.
    tables.Load(*scope);
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    setParams(*query);
    query->Open();
    // index counts the rows from 0 in query order; only the league import uses it.
    for (int index = 0; !query->Eof(); query->Next(), ++index)
    {
      THaeringLinkItem *item = list.Add();
      fill(*item, *query, tables, index);
    }
    // The query is closed and released before the commit, while the scope's transaction still
    // exists.
    query->Close();
    query.reset();
    scope.Commit();
  }
  // Sorted once, after all rows, rather than after each item.
  list.Sort();
}
} // namespace

TLaneLinkImports LaneLinkImportsForKind(int competitionType)
{
  TLaneLinkImports imports;
  // Numbers not listed offer no import; all three flags stay false.
  switch (competitionType)
  {
  case 0:
  case 2:
  case 4:
    imports.Program = true;
    imports.Final = true;
    break;
  case 3:
    imports.Liga = true;
    break;
  default:
    break;
  }
  return imports;
}

void ImportProgramLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int programID,
                        int defaultShootingTime)
{
  RunImport(
      connection, list, KProgramSQL,
      [programID](TFwQuery &query) { query.SetParamAsInteger(QStringLiteral("ProgramID"), programID); },
      [defaultShootingTime](THaeringLinkItem &item, const TFwQuery &row, TLinkCodeTables &tables, int)
      {
        // The code tables fill the common fields first; the lines below then override the lane,
        // final and position fields.
        tables.ApplyRow(item, row, defaultShootingTime);
        item.Lane = LinkRowInteger(row, QStringLiteral("LaneNumber"));
        item.TotalNumber = 0;
        item.SetFinalID(0);
        item.Tenth = LinkRowTenth(row);
        item.Positions = LinkRowPositions(row, QStringLiteral("MultiDiscipline"));
        // Positions comes from the joined discipline and PositionsMainDiscipline from the main
        // one, so the two differ when a link discipline exists.
        item.PositionsMainDiscipline = LinkRowPositions(row, QStringLiteral("MainMultiDiscipline"));
        item.PositionNumber = 1;
      });
}

void ImportFinalLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int finalID, int startLane,
                      int defaultShootingTime)
{
  RunImport(
      connection, list, KFinalSQL,
      [finalID](TFwQuery &query) { query.SetParamAsInteger(QStringLiteral("FinalID"), finalID); },
      [=](THaeringLinkItem &item, const TFwQuery &row, TLinkCodeTables &tables, int)
      {
        tables.ApplyRow(item, row, defaultShootingTime);
        // Example: with startLane 5, finalist 1 lands on lane 5 and finalist 3 on lane 7.
        item.Lane = LinkRowInteger(row, QStringLiteral("FinalNumber")) + startLane - 1;
        item.TotalNumber = LinkRowInteger(row, QStringLiteral("TotalNumber"));
        item.SetFinalID(finalID);
        // Final links always count tenths, whatever the category says.
        item.Tenth = true;
        // Other final types leave the position fields as the code tables or the new item set them.
        if (LinkRowInteger(row, QStringLiteral("FinalType")) == KThreePositionFinalType)
        {
          item.PositionsMainDiscipline = 3;
          item.PositionNumber = 1;
        }
      });
}

void ImportLigaLinks(TFwCustomSQLConnection &connection, THaeringLinkList &list, int competitionID,
                     int startLane, int defaultShootingTime)
{
  RunImport(
      connection, list, KLigaSQL,
      [competitionID](TFwQuery &query)
      { query.SetParamAsInteger(QStringLiteral("CompetitionID"), competitionID); },
      [=](THaeringLinkItem &item, const TFwQuery &row, TLinkCodeTables &tables, int index)
      {
        tables.ApplyRow(item, row, defaultShootingTime);
        // Example: with startLane 10, the third row (index 2) goes to lane 12.
        item.Lane = startLane + index;
        item.TotalNumber = 0;
        item.SetFinalID(0);
        item.Tenth = LinkRowTenth(row);
      });
}

int AddDummyLinks(THaeringLinkList &list, const THaeringLinkItem &templateItem, int firstLane, int lastLane,
                  bool onlyUnusedLanes)
{
  THaeringLinkItem dummy;
  // One dummy is prepared once and copied to each lane; only its Lane changes per copy.
  dummy.Assign(templateItem);
  dummy.SetParticipantID(-1);
  dummy.SetFinalID(-1);
  dummy.SetDummy(true);
  int added = 0;
  // With first 1, last 4, lane 2 already linked and onlyUnusedLanes set, lanes 1, 3 and 4 are
  // added and 3 is returned. A first lane above the last adds nothing and returns 0.
  for (int lane = firstLane; lane <= lastLane; ++lane)
  {
    if (onlyUnusedLanes && list.IndexOfLane(lane) >= 0)
      continue;
    dummy.Lane = lane;
    list.Add()->Assign(dummy);
    ++added;
  }
  list.Sort();
  return added;
}

void AddMovedLinkCopy(THaeringLinkList &list, const THaeringLinkItem &link, int newLane, int startShotNr)
{
  // Copied first: the list may move its items when it grows or sorts.
  THaeringLinkItem copy;
  copy.Assign(link);
  copy.Lane = newLane;
  copy.StartShotNr = startShotNr;
  list.Add()->Assign(copy);
  // The new copy is sorted into place among the existing links.
  list.Sort();
}
