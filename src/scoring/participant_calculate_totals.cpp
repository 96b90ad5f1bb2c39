#include "scoring/participant_calculate_totals.h"

#include "framework/exceptions.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/competition_row_lookup.h"
#include "scoring/long_competition_participant_totals.h"
#include "scoring/open_match_participant_totals.h"
#include "scoring/open_match_team_totals.h"

TParticipantCalculateTotals::TParticipantCalculateTotals(TCompetitionManagement *holder,
                                                         TVnCompetitionCache *cache)
    : FHolder(holder), FCache(cache)
{
}

TParticipantCalculateTotals::~TParticipantCalculateTotals() = default;

TCompetitionManagement &TParticipantCalculateTotals::Holder() const
{
  return FHolder ? *FHolder : CompetitionManagement();
}

void TParticipantCalculateTotals::Execute(TFwCustomSQLTransaction &transaction, int participantID,
                                          int totalNumber)
{
  FParticipantID = participantID;
  FTotalNumber = totalNumber;
  FParticipantRow = FRows ? FRows->FindParticipant(participantID) : nullptr;
  if (!FParticipantRow)
  {
    // A participant that is not found reads as a new one, with no values of
    // the participant before.
    FParticipant = std::make_unique<TParticipantBO>();
    FParticipant->SetParticipantID(participantID);
    transaction.Load(*FParticipant);
    FParticipantRow = FParticipant.get();
  }

  switch (Holder().GetCompetition().GetCompetitionType())
  {
  case ctPeriodCompetition:
    CalculatePeriodTotals(transaction);
    break;
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctLeagueMatch:
  case ctSimpleMatch:
  case ctTeamMatch:
    CalculateOpenMatchTotals(transaction);
    break;
  default:
    throw Exception(QStringLiteral("Unknown competitiontype in participant calculate totals"));
  }
}

void TParticipantCalculateTotals::CalculatePeriodTotals(TFwCustomSQLTransaction &transaction)
{
  TLongCompetitionParticipantTotals totals;
  totals.SetParticipantID(FParticipantID);
  totals.SetTotalNumber(FTotalNumber);
  totals.SetCompetitionCache(FCache);
  totals.SetLongCompetitionSettings(FSharedLongSettings);
  totals.Calculate(transaction, Holder().GetCompetition(), 0);
}

void TParticipantCalculateTotals::CalculateOpenMatchTotals(TFwCustomSQLTransaction &transaction)
{
  const TCompetitionBO &competition = Holder().GetCompetition();
  std::unique_ptr<TOpenMatchCompetitionSettings> copied;
  const TOpenMatchCompetitionSettings *settings = FSharedSettings;
  if (!settings)
  {
    copied = std::make_unique<TOpenMatchCompetitionSettings>();
    CopyCachedSettings(FCache, *copied);
    settings = copied.get();
  }

  TOpenMatchParticipantTotals totals;
  totals.SetParticipantID(FParticipantID);
  totals.SetLoadedParticipant(FParticipantRow);
  totals.SetDisciplineTree(FTree);
  totals.SetRowLookup(FRows);
  totals.SetCompetitionShots(FShots);
  totals.OnChampionshipFormulaError = OnChampionshipFormulaError;
  totals.CalculateParticipantTotals(transaction, competition, *settings);

  if (FParticipantRow->IsTeamIDNull())
    return;
  if (OnTeamChanged)
  {
    OnTeamChanged(FParticipantRow->GetTeamID());
    return;
  }
  TOpenMatchTeamTotals team;
  team.SetTeamID(FParticipantRow->GetTeamID());
  team.SetDisciplineTree(FTree);
  team.SetRowLookup(FRows);
  team.CalculateTeamTotals(transaction);
}
