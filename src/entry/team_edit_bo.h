#pragma once

// A team with its members, as the team editor handles it: loading the team
// loads the participants whose TeamID is the team's (relation
// "Participants"), storing it stores them in the same transaction.
//
// A row of the relation is a member while it is not marked deleted and its
// TeamID is not NULL. A member added in the editor and not yet stored carries
// TeamID 0 (the team being edited); a member removed in the editor carries
// TeamID NULL and stays in the relation until the team is stored, so that it
// is written and recalculated as well.

#include "model/team_bo.h"

class TFwCustomContainer;
class TParticipantBO;

class TTeamEditBO : public TTeamBO
{
  FW_CLASS(TTeamEditBO)

public:
  TTeamEditBO();

  TFwCustomContainer &GetParticipants() const;
  // A new participant row appended to the relation.
  TParticipantBO *AddParticipant();
  TParticipantBO *GetParticipant(int index) const;
  // Rows of the relation, removed members included.
  int GetParticipantCount() const;
  // Rows that are members: not marked deleted, TeamID not NULL.
  int GetMemberCount() const;
  void MoveParticipant(int fromIndex, int toIndex);
  // The row of that participant, or nullptr.
  TParticipantBO *FindParticipant(int participantID) const;

  // After the team's own stamps: every member gets the team's key, which a
  // new team has drawn by now; removed members keep NULL.
  void BeforeStore() override;
};
