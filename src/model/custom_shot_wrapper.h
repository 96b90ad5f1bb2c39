#pragma once

// The columns of a shot of a totals row, shared by the match shots (table
// Shots) and the sighter shots (table SighterShots), which have the same
// layout.

#include "framework/custom_object.h"

class TCustomShotWrapper : public TFwCustomObject
{
public:
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FieldByName(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  // 1-based within the total.
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  // The value with tenths (10.4); whole-point scoring uses its integer part.
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FieldByName(u"Shot").SetAsFloat(value); }
  // Offsets from the centre of the target in mm; a shot has a position only
  // when both are not NULL.
  double GetXOffset() const { return FieldByName(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FieldByName(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FieldByName(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FieldByName(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FieldByName(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FieldByName(u"InnerTen").SetAsBoolean(value); }
  TDateTime GetDuration() const { return FieldByName(u"Duration").GetAsDateTime(); }
  void SetDuration(TDateTime value) { FieldByName(u"Duration").SetAsDateTime(value); }

  bool IsDurationNull() const { return FieldByName(u"Duration").IsNull(); }
  bool IsXOffsetNull() const { return FieldByName(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FieldByName(u"Yoffset").IsNull(); }
  void ClearDuration() { FieldByName(u"Duration").Clear(); }
  void ClearXOffset() { FieldByName(u"Xoffset").Clear(); }
  void ClearYOffset() { FieldByName(u"Yoffset").Clear(); }
  bool HasPosition() const { return !IsXOffsetNull() && !IsYOffsetNull(); }

protected:
  void DefineFields(TFwFieldList &fields) override;
  // Value, offsets and duration start NULL, the inner-ten flag false.
  void InitFields(TFwFieldList &fields) override;
};
