#pragma once

// The round totals of one participant of a period competition (every
// participant's while the participant is 0), in round order after a load.

#include "model/parent_key_container.h"
#include "model/round_total_bo.h"

class TParticipantRoundResults : public TParentKeyContainer
{
  FW_CLASS(TParticipantRoundResults)

public:
  TParticipantRoundResults();

  int GetParticipantID() const { return GetParentKey(); }
  void SetParticipantID(int value) { SetParentKey(value); }

  TRoundTotalBO *GetRoundTotal(int index) const { return ItemAs<TRoundTotalBO>(index); }
  // The first round total of that round, or nullptr.
  TRoundTotalBO *FindByTotalNumber(int totalNumber) const;
  // Best first.
  void SortBySortKey();
  void SortByTotalNumber();

  // After the inherited hook: in round order.
  void AfterLoad() override;
};
