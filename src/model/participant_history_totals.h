#pragma once

// The yearly history totals of one participant (every participant's while
// the participant is 0), in ascending years after a load: the record medal
// of the individual result print counts the years that improved.

#include "model/history_total_bo.h"
#include "model/parent_key_container.h"

class TParticipantHistoryTotals : public TParentKeyContainer
{
  FW_CLASS(TParticipantHistoryTotals)

public:
  TParticipantHistoryTotals();

  // After the inherited hook: sorted by "HistoryYear ASC".
  void AfterLoad() override;

  int GetParticipantID() const { return GetParentKey(); }
  void SetParticipantID(int value) { SetParentKey(value); }
  THistoryTotalBO *GetHistoryTotal(int index) const { return ItemAs<THistoryTotalBO>(index); }
  // The highest HistoryYear held, -1 when there is none.
  int GetLastYear() const;
  // Over the rows in their order: the number of years up to the given year
  // whose average (Total / Shots) beat every earlier year, when the given
  // year itself did so, and 0 when it did not; a year without row counts
  // every improvement held. Fewer than two rows give 0. A year without shots
  // has no average: it is passed over, and asked for itself it gives 0; the
  // first year has nothing to improve on and gives 0 as well.
  int CountImprovements(int year) const;
};
