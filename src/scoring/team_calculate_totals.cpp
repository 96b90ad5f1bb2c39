#include "scoring/team_calculate_totals.h"

#include "framework/exceptions.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "scoring/open_match_team_totals.h"

void TTeamCalculateTotals::Execute(TFwCustomSQLTransaction &transaction, int teamID)
{
  FTeamID = teamID;
  TCompetitionManagement &holder = FHolder ? *FHolder : CompetitionManagement();
  switch (holder.GetCompetition().GetCompetitionType())
  {
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctLeagueMatch:
  case ctSimpleMatch:
  case ctTeamMatch:
  {
    TOpenMatchTeamTotals totals;
    totals.SetTeamID(teamID);
    totals.CalculateTeamTotals(transaction);
    break;
  }
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in team calculate totals"));
  }
}
