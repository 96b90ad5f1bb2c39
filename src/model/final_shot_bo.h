#pragma once

// A final shot of a finalist (table FinalShots, key FinalID, FinalNumber and
// ShotNumber). Unlike a match shot it may be stored without a value: a shot
// not yet fired between fired ones.

#include "model/custom_serie_shot_wrapper.h"

class TFinalShotWrapper : public TCustomSerieShotWrapper
{
  FW_CLASS(TFinalShotWrapper)

public:
  TFinalShotWrapper();

  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FW_FIELD(u"FinalNumber").SetAsInteger(value); }
  double GetPenalty() const { return FW_FIELD(u"Penalty").GetAsFloat(); }
  void SetPenalty(double value) { FW_FIELD(u"Penalty").SetAsFloat(value); }

protected:
  // The key, the value columns every shot has, then Penalty. A new shot is
  // empty: no value, position or duration, no inner ten.
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalShotBO : public TFinalShotWrapper
{
  FW_CLASS(TFinalShotBO)

public:
  bool IsShotNull() const { return FW_FIELD(u"Shot").IsNull(); }
  bool IsPenaltyNull() const { return FW_FIELD(u"Penalty").IsNull(); }
  // Either offset NULL.
  bool IsPositionNull() const { return IsXOffsetNull() || IsYOffsetNull(); }
  void ClearPenalty() { FW_FIELD(u"Penalty").Clear(); }
  // Value and position NULL.
  void ClearShotValues();
  // The tenths digit of the value (its fraction times ten, halves to even).
  int GetShotTenth() const;
  // The whole ring of the value.
  int GetShotRing() const;
};
