#pragma once

// The league participants of one competition (of every competition while
// the competition is 0). After a load the two paired shooters of each
// position follow each other: ordered by position, then team number.

#include "model/liga_participant_bo.h"
#include "model/parent_key_container.h"

class TLigaParticipants : public TParentKeyContainer
{
  FW_CLASS(TLigaParticipants)

public:
  TLigaParticipants();

  // After the inherited hook: sorted by "TeamPosition ASC, TeamNumber ASC".
  void AfterLoad() override;

  int GetCompetitionID() const { return GetParentKey(); }
  // Does nothing when unchanged; otherwise the next load filters on it.
  void SetCompetitionID(int value) { SetParentKey(value); }

  // A new row with the container's competition, the team and the position;
  // the caller sets the participant.
  TLigaParticipantBO *AddParticipant(int teamPosition, int teamNumber);
  // The first row with both the position and the team; nullptr when none.
  TLigaParticipantBO *FindByTeamPosition(int teamPosition, int teamNumber) const;
  TLigaParticipantBO *GetParticipant(int index) const { return ItemAs<TLigaParticipantBO>(index); }
  // For a copy of the rows: no keys, so the store takes new ones from the
  // generator ...
  void ClearKeys();
  // ... and every row inserted.
  void MarkAllNew();
};
