/*
 * Fills one lane-link item from a single participant row of the competition database. KFillSQL
 * joins the participant with the shooter, the discipline, an optional link discipline chosen by
 * position number, the class and team categories, and the licence. TLinkCodeTables loads the three
 * code tables into the caller's transaction, and ApplyRow copies the row into the item and picks
 * its discipline code, each later table overriding the earlier one when it has a nonblank code.
 * FillLinkItemFromParticipant runs the table loads and the query in one transaction scope, then
 * adds positions, tenths and the first shot number before committing.
 */
#include "links/link_item_filling.h"

#include "app/local_settings.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_item.h"
#include "links/haering_link_tables.h"

#include <algorithm>

namespace
{

// :PositionNumber selects LinkDisciplineID1 to 3 of the main discipline. Any other number joins no
// link discipline, so the COALESCE expressions fall back to the main discipline's target, code and
// MultiDiscipline, and the description gets no " - " suffix. MainMultiDiscipline always comes from
// the main discipline. The licence procedure is joined on 1 = 1, so every row it returns for the
// competition and shooter is joined, and none leaves the licence null.
const QString KFillSQL = QStringLiteral(
    "SELECT p.ParticipantID, p.RegisterID, s.LastName || ', ' || s.FirstName AS ParticipantFullName, "
    "csl.CompetitionLicense, cat.PersonalShots, cat.PersonalTenth, tca.TeamShots, tca.TeamTenth, "
    "COALESCE(lcd.TargetReaderTargetID, cd.TargetReaderTargetID) AS TargetReaderTargetID, cd.Description || "
    "COALESCE(' - ' || lcd.Description, '') AS DisciplineDescription, COALESCE(lcd.DisciplineCode, "
    "cd.DisciplineCode) AS DisciplineCode, COALESCE(lcd.MultiDiscipline, cd.MultiDiscipline) AS "
    "MultiDiscipline, cd.MultiDiscipline AS MainMultiDiscipline, lcd.Description AS "
    "LinkDisciplineDescription FROM Participants p  JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN "
    "CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID)  LEFT JOIN "
    "CompetitionDisciplines lcd ON    (lcd.CompetitionDisciplineID = CASE :PositionNumber     WHEN 1 THEN "
    "cd.LinkDisciplineID1 WHEN 2 THEN cd.LinkDisciplineID2    WHEN 3 THEN cd.LinkDisciplineID3 ELSE NULL "
    "END)  "
    "LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN Categories cat ON (cat.CategoryID = "
    "cla.CategoryID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  "
    "LEFT JOIN Teams t ON (t.TeamID = p.TeamID) LEFT JOIN Classes tcl ON (tcl.ClassID = t.ClassID) LEFT JOIN "
    "Categories tca ON (tca.CategoryID = tcl.CategoryID) WHERE p.ParticipantID = :ParticipantID ");
} // namespace

// The tables are held through unique_ptr, so the header needs only forward declarations of their
// classes.
TLinkCodeTables::TLinkCodeTables()
    : FTargetLinks(std::make_unique<THaeringTRTLinks>()),
      FDisciplineLinks(std::make_unique<THaeringCDLinks>()),
      FDetailLinks(std::make_unique<THaeringItemSettings>())
{
}

TLinkCodeTables::~TLinkCodeTables() = default;

// ApplyRow looks codes up in these tables, so Load must run first. It reads all three through the
// caller's transaction.
void TLinkCodeTables::Load(TFwCustomSQLTransaction &transaction)
{
  transaction.Load(*FTargetLinks);
  transaction.Load(*FDisciplineLinks);
  transaction.Load(*FDetailLinks);
}

int TLinkCodeTables::ApplyRow(THaeringLinkItem &item, const TFwQuery &row, int defaultShootingTime)
{
  // With neither a personal nor a team category both columns read as 0, so shots is 0.
  const int shots = std::max(LinkRowInteger(row, QStringLiteral("PersonalShots")),
                             LinkRowInteger(row, QStringLiteral("TeamShots")));
  // This is the link discipline's code when the position selected one, otherwise the main
  // discipline's code. It is the key for both the discipline and the detail link lookups.
  const QString code = row.AsString(QStringLiteral("DisciplineCode"));
  item.SetParticipantID(row.AsInteger(QStringLiteral("ParticipantID")));
  item.License = row.AsString(QStringLiteral("CompetitionLicense")).trimmed();
  item.RegisterID = LinkRowInteger(row, QStringLiteral("RegisterID"));
  item.DisciplineName = row.AsString(QStringLiteral("DisciplineDescription")).trimmed();
  item.Name = row.AsString(QStringLiteral("ParticipantFullName"));
  item.Shots = shots;
  item.ShootingTime = defaultShootingTime;
  // The appended target row is never stored: it only stands for "no code".
  item.DisciplineCode = FTargetLinks->FindOrAdd(LinkRowInteger(row, QStringLiteral("TargetReaderTargetID")))
                            .GetHaeringDisciplineCode();
  // A blank code never replaces the one already set. For example, the target link gives "A", the
  // discipline link "B" and the detail link a blank code, so the item keeps "B".
  if (const THaeringCDLinkBO *link = FDisciplineLinks->Find(code))
    if (!link->GetHaeringDisciplineCode().trimmed().isEmpty())
      item.DisciplineCode = link->GetHaeringDisciplineCode();
  // The detail link is matched by code and shot count. Its shooting time and series size are taken
  // only when they are not null and above 0; otherwise the default shooting time stays and
  // SubSerieShots keeps its earlier value.
  if (const THaeringItemSettingBO *detail = FDetailLinks->Find(code, shots))
  {
    if (!detail->GetHaeringDisciplineCode().trimmed().isEmpty())
      item.DisciplineCode = detail->GetHaeringDisciplineCode();
    if (!detail->IsShootingTimeNull() && detail->GetShootingTime() > 0)
      item.ShootingTime = detail->GetShootingTime();
    if (!detail->IsSerieSizeNull() && detail->GetSerieSize() > 0)
      item.SubSerieShots = detail->GetSerieSize();
  }
  return shots;
}

int LinkRowInteger(const TFwQuery &row, const QString &name)
{
  return row.IsNull(name) ? 0 : row.AsInteger(name);
}

int LinkRowPositions(const TFwQuery &row, const QString &multiDisciplineColumn)
{
  // MultiDiscipline 0 gives 1 position and 2 gives 3, while a null column or a value such as 5 or
  // -3 gives 1.
  const int positions = LinkRowInteger(row, multiDisciplineColumn) + 1;
  return positions >= 1 && positions <= 3 ? positions : 1;
}

bool LinkRowTenth(const TFwQuery &row)
{
  // Only a flag exactly equal to 1 counts, so other nonzero values do not mean tenths.
  return LinkRowInteger(row, QStringLiteral("PersonalTenth")) == 1 ||
         LinkRowInteger(row, QStringLiteral("TeamTenth")) == 1;
}

int LinkDefaultShootingTime()
{
  return VinterLocalSettings().HaeringControl.DefaultShootingTime;
}

void FillLinkItemFromParticipant(TFwCustomSQLConnection &connection, THaeringLinkItem &item,
                                 int participantID, int positionNumber, int totalNumber)
{
  // These are set before the transaction starts, so they hold even when the query returns no row.
  item.SetParticipantID(participantID);
  item.TotalNumber = totalNumber;
  item.SetFinalID(0);

  // The code tables are reloaded on every call, in the same transaction as the participant query.
  TLinkCodeTables tables;
  TFwTransactionScope scope(connection);
  tables.Load(*scope);
  std::unique_ptr<TFwQuery> query = scope->CreateQuery(KFillSQL);
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  query->SetParamAsInteger(QStringLiteral("PositionNumber"), positionNumber);
  query->Open();
  if (!query->Eof())
  {
    const int shots = tables.ApplyRow(item, *query, LinkDefaultShootingTime());
    item.Positions = LinkRowPositions(*query, QStringLiteral("MultiDiscipline"));
    item.PositionsMainDiscipline = LinkRowPositions(*query, QStringLiteral("MainMultiDiscipline"));
    item.PositionNumber = positionNumber;
    item.Tenth = LinkRowTenth(*query);
    // For example, 10 shots at position 3 start at shot 21, and position 1 or below starts at shot
    // 1.
    item.StartShotNr = positionNumber > 1 ? shots * (positionNumber - 1) + 1 : 1;
  }
  // The query is closed and destroyed before Commit, so it is finished with the transaction before
  // the transaction ends.
  query->Close();
  query.reset();
  scope.Commit();
}
