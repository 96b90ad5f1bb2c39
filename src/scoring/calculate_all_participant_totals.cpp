#include "scoring/calculate_all_participant_totals.h"

#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/competition_row_lookup.h"
#include "scoring/open_match_team_totals.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/pooled_statement.h"
#include "scoring/totals_shots_reader.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
struct TTotalsRow
{
  int ParticipantID;
  int TotalNumber;
};

bool IsOpenMatchKind(TCompetitionType kind)
{
  return kind == ctOpenMatch || kind == ctInternationalMatch || kind == ctLeagueMatch ||
         kind == ctSimpleMatch || kind == ctTeamMatch;
}
} // namespace

void TCalculateAllParticipantTotals::Execute(TFwCustomSQLTransaction &transaction)
{
  TCompetitionManagement &holder = FHolder ? *FHolder : CompetitionManagement();
  const TCompetitionBO &competition = holder.GetCompetition();

  std::vector<TTotalsRow> rows;
  {
    TPooledStatement query(
        transaction,
        QStringLiteral("SELECT p.RegisterID, p.ParticipantID,  t.TotalNumber FROM Participants p "
                       " JOIN Totals t ON (t.ParticipantID = p.ParticipantID) WHERE "
                       "p.CompetitionID = :CompetitionID ORDER BY p.RegisterID, p.ParticipantID "));
    query->SetParamAsInteger(QStringLiteral("CompetitionID"), competition.GetCompetitionID());
    for (query->Open(); !query->Eof(); query->Next())
      rows.push_back(TTotalsRow{query->AsInteger(QStringLiteral("ParticipantID")),
                                query->AsInteger(QStringLiteral("TotalNumber"))});
    query->Close();
  }
  if (OnStart)
    OnStart(*this, static_cast<int>(rows.size()) + 1);

  // What every participant's calculation reads the same: the competition's
  // settings and its disciplines with categories and classes, copied once.
  TParticipantCalculateTotals calculation(&holder, FCache);
  calculation.OnChampionshipFormulaError = OnChampionshipFormulaError;
  std::unique_ptr<TOpenMatchCompetitionSettings> settings;
  std::unique_ptr<TLongCompetitionSettings> longSettings;
  std::unique_ptr<TCompetitionDisciplinesBO> tree;
  TCompetitionRowLookup known;
  TCompetitionTotalsShots shots;
  // Every team once, after all its members: rebuilt after each member it
  // would end the same.
  std::vector<int> teams;
  std::set<int> seenTeams;
  const TCompetitionType kind = competition.GetCompetitionType();
  if (IsOpenMatchKind(kind))
  {
    settings = std::make_unique<TOpenMatchCompetitionSettings>();
    CopyCachedSettings(FCache, *settings);
    tree = std::make_unique<TCompetitionDisciplinesBO>();
    CopyCachedDisciplines(FCache, *tree);
    calculation.SetOpenMatchSettings(settings.get());
    calculation.SetDisciplineTree(tree.get());
    known.Load(transaction, competition.GetCompetitionID());
    calculation.SetRowLookup(&known);
    // The open-match calculation reads totals row 0 of each participant.
    shots.Read(transaction, competition.GetCompetitionID(), 0);
    calculation.SetCompetitionShots(&shots);
    calculation.OnTeamChanged = [&](int teamID)
    {
      if (seenTeams.insert(teamID).second)
        teams.push_back(teamID);
    };
  }
  else if (kind == ctPeriodCompetition)
  {
    longSettings = std::make_unique<TLongCompetitionSettings>();
    CopyCachedLongCompetitionSettings(FCache, *longSettings);
    calculation.SetLongCompetitionSettings(longSettings.get());
  }

  for (const TTotalsRow &row : rows)
  {
    calculation.Execute(transaction, row.ParticipantID, row.TotalNumber);
    if (OnProgress)
      OnProgress(*this);
  }
  TOpenMatchTeamTotals team;
  team.SetDisciplineTree(tree.get());
  team.SetRowLookup(&known);
  for (int teamID : teams)
  {
    team.SetTeamID(teamID);
    team.CalculateTeamTotals(transaction);
  }
  if (OnProgress)
    OnProgress(*this);
}
