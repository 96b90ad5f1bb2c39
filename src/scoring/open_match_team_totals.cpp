#include "scoring/open_match_team_totals.h"

#include "framework/sql_transaction.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/team_bo.h"
#include "model/team_result.h"
#include "model/team_total_bo.h"
#include "scoring/competition_row_lookup.h"
#include "scoring/pooled_statement.h"
#include "scoring/rank_order.h"
#include "scoring/sortkey_manager.h"

#include <algorithm>
#include <vector>

namespace
{
struct TMemberTotal
{
  int ParticipantID = 0;
  QString SortKey;
};
} // namespace

TOpenMatchTeamTotals::TOpenMatchTeamTotals() : FTeam(std::make_unique<TTeamBO>())
{
}

TOpenMatchTeamTotals::~TOpenMatchTeamTotals() = default;

void TOpenMatchTeamTotals::SetTeamID(int id)
{
  FTeam->SetTeamID(id);
}

int TOpenMatchTeamTotals::GetTeamID() const
{
  return FTeam->GetTeamID();
}

void TOpenMatchTeamTotals::CalculateTeamTotals(TFwCustomSQLTransaction &transaction)
{
  const int teamID = FTeam->GetTeamID();
  FTeam = std::make_unique<TTeamBO>();
  if (const TTeamBO *known = FRows ? FRows->FindTeam(teamID) : nullptr)
    FTeam->Assign(*known);
  else
  {
    FTeam->SetTeamID(teamID);
    transaction.Load(*FTeam);
  }
  {
    // Two workstations storing two members of one team at the same time
    // would each see only their own member's total and write a team total
    // without the other (or none, the team looking incomplete). The team
    // row is locked first, so the later of the two waits for the earlier
    // one and then fails with an update conflict instead of writing a wrong
    // total; its store is run again on a fresh snapshot.
    TPooledStatement lock(transaction,
                          QStringLiteral("SELECT TeamID FROM Teams WHERE TeamID = :TeamID WITH LOCK"));
    lock->SetParamAsInteger(QStringLiteral("TeamID"), teamID);
    lock->Open();
    lock->Close();
  }
  {
    // Its series and counted members go with it (cascade).
    TTeamTotalBO old;
    old.SetTeamID(teamID);
    old.MarkDeleted();
    transaction.Store(old);
  }
  const int classID = FTeam->GetClassID();
  if (classID <= 0)
    return;
  // What the tree does not hold is read.
  const TCategoryBO *category = FTree ? FTree->FindCategoryByClassID(classID) : nullptr;
  TCategoryBO loadedCategory;
  if (!category)
  {
    TClassesBO teamClass;
    teamClass.SetClassID(classID);
    transaction.Load(teamClass);
    if (teamClass.IsExisting())
    {
      loadedCategory.SetCategoryID(teamClass.GetCategoryID());
      transaction.Load(loadedCategory);
      category = &loadedCategory;
    }
  }
  if (!category)
    return;

  std::vector<TMemberTotal> members;
  {
    TPooledStatement query(
        transaction, QStringLiteral("SELECT tpt.ParticipantID, tpt.Total, tpt.SortKey FROM "
                                    "TeamParticipantTotals tpt WHERE tpt.TeamID = :TeamID ORDER BY ") +
                         RankOrderBy(QStringLiteral("tpt.SortKey"), QStringLiteral("tpt.ParticipantID")));
    query->SetParamAsInteger(QStringLiteral("TeamID"), teamID);
    for (query->Open(); !query->Eof(); query->Next())
      members.push_back(TMemberTotal{query->AsInteger(QStringLiteral("ParticipantID")),
                                     query->AsString(QStringLiteral("SortKey"))});
    query->Close();
  }
  const int shooters = category->GetShootersInTeam();
  const int count = static_cast<int>(members.size());
  // A team counts only once it has its full number of member totals (and at
  // least one).
  if (count < shooters || count < 1)
    return;

  const TCompetitionDisciplineBO *discipline =
      FTree ? FTree->FindByCompetitionDisciplineID(category->GetCompetitionDisciplineID()) : nullptr;
  TCompetitionDisciplineBO loadedDiscipline;
  if (!discipline)
  {
    loadedDiscipline.SetCompetitionDisciplineID(category->GetCompetitionDisciplineID());
    transaction.Load(loadedDiscipline);
    discipline = &loadedDiscipline;
  }
  TSortkeyManager manager;
  manager.TieBreakingMethod = discipline->GetTieBreakingMethod();
  TTeamResult result;
  result.SetTeamID(teamID);

  // The best members by their keys: the first key is read as it is, the
  // others are added to it.
  const int counted = std::max(shooters, 1);
  for (int i = 0; i < counted; ++i)
  {
    if (i == 0)
      manager.LoadSortkey(members[0].SortKey);
    else
      manager.ParseSortkey(members[static_cast<size_t>(i)].SortKey);
    TTeamTotalParticipantBO *member = result.AddParticipant();
    member->SetTeamID(teamID);
    member->SetParticipantID(members[static_cast<size_t>(i)].ParticipantID);
  }
  for (int j = 0; j < manager.GetSerieCount(); ++j)
  {
    TTeamSerieBO *serie = result.AddSerie();
    serie->SetTeamID(teamID);
    serie->SetSerieNumber(j + 1);
    serie->SetSerie(manager.GetSerieAt(j).GetValue());
  }
  result.SetTotal(manager.Total);
  result.SetSortkey(manager.BuildSortkey());
  transaction.Store(result);
}
