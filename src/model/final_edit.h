#pragma once

// A final with its finalist positions (relation "FinalTotals"), each with
// its shots and shoot-off shots: one load brings the whole final, one store
// writes it.

#include "model/final_bo.h"
#include "model/final_total.h"

class TFwCustomContainer;

class TFinalEdit : public TFinalBO
{
  FW_CLASS(TFinalEdit)

public:
  TFinalEdit();

  TFwCustomContainer &GetFinalTotals() const;
  // A new finalist position appended.
  TFinalTotal *AddFinalTotal();
  int GetFinalTotalCount() const;
  TFinalTotal *GetFinalTotal(int index) const;
  // Takes the position out of the final and frees it.
  void RemoveFinalTotal(TFinalTotal *total);
  TFinalTotal *FindByFinalNumber(int finalNumber) const;
  TFinalTotal *FindByParticipantID(int participantID) const;
  // The trailing shots without a value of every finalist marked deleted.
  void TrimTrailingEmptyShots();
  // Every finalist's Total := the sum of its final shots 1 to Shots.
  void RecalculateTotals();

  // After the inherited hook: the positions by number, and the shots of
  // each in order (positions loaded with the final do not get a load hook
  // of their own).
  void AfterLoad() override;
  // After the inherited hook, from the last position to the first: the
  // final's key into the position; a position without participant is
  // marked deleted when stored before (its row and shots go) or dropped at
  // once when new (it is never stored).
  void BeforeStore() override;
  // After the inherited hook: the deleted positions are dropped.
  void AfterStore() override;
};
