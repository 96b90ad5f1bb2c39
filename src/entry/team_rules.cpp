/*
 * Deletes or stores teams inside the caller's transaction and then recalculates the participants
 * involved. It also answers how many members a class allows or needs and how many cards a
 * participant uses. The delete and store functions depend on order: members are read or rows
 * written before any recalculation runs.
 */
#include "entry/team_rules.h"

#include <algorithm>
#include <vector>

#include "entry/team_edit_bo.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/participant_bo.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/team_calculate_totals.h"

void DeleteTeamAndRecalculate(TFwCustomSQLTransaction &transaction, int teamID)
{
  // The member ids are read before the delete, because once the row is gone the database has
  // cleared their TeamID and this query would find none.
  std::vector<int> members;
  {
    const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(
        QStringLiteral("SELECT ParticipantID FROM Participants WHERE TeamID = :TeamID"));
    transaction.SetParamAsInteger(*query, QStringLiteral("TeamID"), teamID);
    for (query->Open(); !query->Eof(); query->Next())
      members.push_back(query->AsInteger(QStringLiteral("ParticipantID")));
    query->Close();
  }
  TTeamBO team;
  team.SetTeamID(teamID);
  // Marked existing and then deleted, the bare key is enough for Store to remove the row without
  // it being loaded.
  team.MarkExisting();
  team.MarkDeleted();
  transaction.Store(team);
  TParticipantCalculateTotals calculate;
  for (const int participantID : members)
    calculate.Execute(transaction, participantID, -1);
}

void StoreTeamAndRecalculate(TFwCustomSQLTransaction &transaction, TTeamEditBO &team)
{
  // The store comes first so the recalculations read the members' new TeamID; the team total runs
  // last, after every participant total.
  transaction.Store(team);
  TParticipantCalculateTotals calculate;
  for (int i = 0; i < team.GetParticipantCount(); ++i)
    calculate.Execute(transaction, team.GetParticipant(i)->GetParticipantID(), -1);
  TTeamCalculateTotals teamTotals;
  teamTotals.Execute(transaction, team.GetTeamID());
}

int TeamMemberMaximum(TFwCustomSQLTransaction &transaction, int classID)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT   cat.MaxShootersInTeam FROM   Classes cla   JOIN Categories cat ON (cat.CategoryID "
      "= cla.CategoryID) WHERE   cla.ClassID = :ClassID "));
  transaction.SetParamAsInteger(*query, QStringLiteral("ClassID"), classID);
  query->Open();
  const int maximum = query->Eof() ? 10000 : query->AsInteger(QStringLiteral("MaxShootersInTeam"));
  query->Close();
  return maximum;
}

int TeamMemberRequired(TFwCustomSQLTransaction &transaction, int classID)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(QStringLiteral(
      "SELECT   cat.ShootersInTeam FROM   Classes cla   JOIN Categories cat ON (cat.CategoryID "
      "= cla.CategoryID) WHERE   cla.ClassID = :ClassID "));
  transaction.SetParamAsInteger(*query, QStringLiteral("ClassID"), classID);
  query->Open();
  const int required = query->Eof() ? 0 : query->AsInteger(QStringLiteral("ShootersInTeam"));
  query->Close();
  return required;
}

int CardCount(int shots, int shotsOnVisual)
{
  // Integer division: 25 shots at 10 per card gives 2.
  return shotsOnVisual > 0 ? shots / shotsOnVisual : 0;
}

int LastCardNumber(int firstCard, int personalCards, int teamCards)
{
  const int cards = std::max(personalCards, teamCards);
  // First card 5, with 3 personal and 4 team cards, gives 5 + 4 - 1 = 8.
  return cards > 0 ? firstCard + cards - 1 : 0;
}
