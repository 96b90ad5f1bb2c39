#include "scoring/team_competition_results.h"

#include "scoring/participant_result.h"

TTeamCompetitionParticipantResult::TTeamCompetitionParticipantResult()
    : Result(std::make_unique<TParticipantResult>())
{
}

TTeamCompetitionParticipantResult::~TTeamCompetitionParticipantResult() = default;
