#pragma once

// A final shot of a finalist (table FinalShots, key FinalID, FinalNumber and
// ShotNumber). Unlike a match shot it may be stored without a value: a shot
// not yet fired between fired ones.

#include "framework/custom_object.h"

class TFinalShotWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalShotWrapper)

public:
  TFinalShotWrapper();

  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FieldByName(u"FinalNumber").SetAsInteger(value); }
  // 1-based.
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  // The decimal value.
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FieldByName(u"Shot").SetAsFloat(value); }
  // Position of the hit in mm from the centre.
  double GetXOffset() const { return FieldByName(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FieldByName(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FieldByName(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FieldByName(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FieldByName(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FieldByName(u"InnerTen").SetAsBoolean(value); }
  // Time taken for the shot.
  TDateTime GetDuration() const { return FieldByName(u"Duration").GetAsDateTime(); }
  void SetDuration(TDateTime value) { FieldByName(u"Duration").SetAsDateTime(value); }
  double GetPenalty() const { return FieldByName(u"Penalty").GetAsFloat(); }
  void SetPenalty(double value) { FieldByName(u"Penalty").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
  // A new shot is empty: no value, position or duration, no inner ten.
  void InitFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalShotBO : public TFinalShotWrapper
{
  FW_CLASS(TFinalShotBO)

public:
  bool IsShotNull() const { return FieldByName(u"Shot").IsNull(); }
  bool IsXOffsetNull() const { return FieldByName(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FieldByName(u"Yoffset").IsNull(); }
  bool IsDurationNull() const { return FieldByName(u"Duration").IsNull(); }
  bool IsPenaltyNull() const { return FieldByName(u"Penalty").IsNull(); }
  // Either offset NULL.
  bool IsPositionNull() const { return IsXOffsetNull() || IsYOffsetNull(); }
  void ClearDuration() { FieldByName(u"Duration").Clear(); }
  void ClearPenalty() { FieldByName(u"Penalty").Clear(); }
  void ClearXOffset() { FieldByName(u"Xoffset").Clear(); }
  void ClearYOffset() { FieldByName(u"Yoffset").Clear(); }
  // Value and position NULL.
  void ClearShotValues();
  // The tenths digit of the value (its fraction times ten, halves to even).
  int GetShotTenth() const;
  // The whole ring of the value.
  int GetShotRing() const;
};
