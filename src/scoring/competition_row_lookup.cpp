#include "scoring/competition_row_lookup.h"

#include "framework/sql_transaction.h"
#include "model/parent_key_container.h"
#include "model/participants.h"
#include "model/team_bo.h"

TCompetitionRowLookup::TCompetitionRowLookup()
    : FParticipants(std::make_unique<TParticipants>()),
      FTeams(std::make_unique<TParentKeyContainer>(FwClassOf<TTeamBO>(), QStringLiteral("CompetitionID")))
{
}

TCompetitionRowLookup::~TCompetitionRowLookup() = default;

void TCompetitionRowLookup::Load(TFwCustomSQLTransaction &transaction, int competitionID)
{
  FParticipantByID.clear();
  FTeamByID.clear();
  // A competition of 0 would select the rows of every competition.
  if (competitionID <= 0)
  {
    FParticipants->Clear();
    FTeams->Clear();
    return;
  }
  FParticipants->SetCompetitionID(competitionID);
  transaction.Load(*FParticipants);
  FTeams->SetParentKey(competitionID);
  transaction.Load(*FTeams);
  for (int i = 0; i < FParticipants->GetCount(); ++i)
  {
    const TParticipantBO *participant = FParticipants->GetParticipant(i);
    FParticipantByID.emplace(participant->GetParticipantID(), participant);
  }
  for (int i = 0; i < FTeams->GetCount(); ++i)
  {
    const TTeamBO *team = FTeams->ItemAs<TTeamBO>(i);
    FTeamByID.emplace(team->GetTeamID(), team);
  }
}

const TParticipantBO *TCompetitionRowLookup::FindParticipant(int participantID) const
{
  const auto found = FParticipantByID.find(participantID);
  return found == FParticipantByID.end() ? nullptr : found->second;
}

const TTeamBO *TCompetitionRowLookup::FindTeam(int teamID) const
{
  const auto found = FTeamByID.find(teamID);
  return found == FTeamByID.end() ? nullptr : found->second;
}
