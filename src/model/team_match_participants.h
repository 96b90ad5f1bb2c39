#pragma once

// The team-match participants of one competition (of every competition while
// the competition is 0). After a load ordered by position, then team number.

#include "model/parent_key_container.h"
#include "model/team_match_participant_bo.h"

class TTeamMatchParticipants : public TParentKeyContainer
{
  FW_CLASS(TTeamMatchParticipants)

public:
  TTeamMatchParticipants();

  // After the inherited hook: sorted by "TeamPosition ASC, TeamNumber ASC".
  void AfterLoad() override;

  int GetCompetitionID() const { return GetParentKey(); }
  // Does nothing when unchanged; otherwise the next load filters on it.
  void SetCompetitionID(int value) { SetParentKey(value); }

  using TParentKeyContainer::Add;
  // A new row with the container's competition, the team and the position.
  TTeamMatchParticipantBO *Add(int teamPosition, int teamNumber);
  // The first row with both the position and the team; nullptr when none.
  TTeamMatchParticipantBO *Find(int teamPosition, int teamNumber) const;
  TTeamMatchParticipantBO *GetItem(int index) const { return ItemAs<TTeamMatchParticipantBO>(index); }
};
