/*
 * Proposes and creates consecutive programs of a competition. ProposePreparePrograms reads the
 * highest program number and the lane span of the programs with that number. PreparePrograms then
 * builds one program object per number with its lanes, stores each one separately in the caller's
 * transaction and reports progress after every store.
 */
#include "setup/prepare_programs.h"

#include <algorithm>

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "setup/program_edit_bo.h"

TPrepareProgramsSettings ProposePreparePrograms(TFwCustomSQLTransaction &transaction, int competitionID)
{
  TPrepareProgramsSettings settings;
  // The subquery picks the highest number; the LEFT JOIN keeps those programs when they have no
  // lanes, so MIN and MAX come back NULL and the default lanes 1 to 20 stay.
  std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT p.ProgramNumber, MIN(l.LaneNumber) AS MinLaneNumber, MAX(l.LaneNumber) AS MaxLaneNumber FROM "
      "Programs p LEFT JOIN Lanes l ON (l.ProgramID = p.ProgramID) WHERE p.CompetitionID = :CompetitionID1 "
      "and p.ProgramNumber =   (SELECT MAX(p2.ProgramNumber) FROM Programs p2 WHERE p2.CompetitionID = "
      ":CompetitionID2) GROUP BY p.ProgramNumber"));
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID1"), competitionID);
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID2"), competitionID);
  query->Open();
  if (!query->Eof())
  {
    const int highest = query->AsInteger(QStringLiteral("ProgramNumber"));
    // Example: highest program 4 with lanes 3 to 12 gives programs 5 and 6, each with lanes 3 to
    // 12.
    settings.ProgramFrom = highest + 1;
    settings.ProgramTo = highest + 2;
    if (!query->IsNull(QStringLiteral("MinLaneNumber")))
    {
      settings.LaneFrom = query->AsInteger(QStringLiteral("MinLaneNumber"));
      settings.LaneTo = query->AsInteger(QStringLiteral("MaxLaneNumber"));
    }
  }
  query->Close();
  return settings;
}

void PreparePrograms(TFwCustomSQLTransaction &transaction, int competitionID,
                     const TPrepareProgramsSettings &settings,
                     const std::function<void(int done, int total)> &progress)
{
  // Clamped at 0 for a reversed range, in which the loop stores nothing.
  const int total = std::max(0, settings.ProgramTo - settings.ProgramFrom + 1);
  int done = 0;
  for (int number = settings.ProgramFrom; number <= settings.ProgramTo; ++number)
  {
    TProgramEditBO program;
    program.SetCompetitionID(competitionID);
    program.SetProgramNumber(number);
    program.SetProgramCode(IntToStr(number));
    program.SetDescription(QString());
    program.SetCreated(Now());
    // Modified takes the very moment stored in Created rather than a second Now() reading.
    program.SetModified(program.GetCreated());
    program.ClearProgramDate();
    program.ClearBeginTime();
    program.ClearEndTime();
    for (int lane = settings.LaneFrom; lane <= settings.LaneTo; ++lane)
      program.AddLane()->SetLaneNumber(lane);
    transaction.Store(program);
    if (progress)
      progress(++done, total);
  }
}
