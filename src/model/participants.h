#pragma once

// The participants of one competition (all participants of the database
// while the competition is 0).

#include "model/parent_key_container.h"
#include "model/participant_bo.h"

class TParticipants : public TParentKeyContainer
{
  FW_CLASS(TParticipants)

public:
  TParticipants();

  int GetCompetitionID() const { return GetParentKey(); }
  void SetCompetitionID(int value) { SetParentKey(value); }
  TParticipantBO *GetParticipant(int index) const { return ItemAs<TParticipantBO>(index); }
};
