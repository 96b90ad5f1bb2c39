#pragma once

// Every totals row of one participant with its shots, ordered by total
// number (the all-round shot editor works on them together).

#include "model/parent_key_container.h"
#include "scoring/participant_result.h"

class TParticipantResultCollection : public TParentKeyContainer
{
  FW_CLASS(TParticipantResultCollection)

public:
  TParticipantResultCollection();

  int GetParticipantID() const { return GetParentKey(); }
  void SetParticipantID(int value) { SetParentKey(value); }
  TParticipantResult *GetResult(int index) const { return ItemAs<TParticipantResult>(index); }
  // The first row with that total number, or nullptr.
  TParticipantResult *FindByTotalNumber(int totalNumber) const;

  // After the inherited hook: ordered by total number.
  void AfterLoad() override;
};
