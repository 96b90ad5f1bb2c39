#pragma once

// The value columns of a shot, shared by the shots of unlimited series
// (table Unlimitedserieshots), of divisor series (table DivisorSerieShots),
// of totals rows (TCustomShotWrapper) and of finals (table FinalShots): value,
// offsets, inner ten and duration. Each table class declares its own key
// columns before them. The sighter and shoot-off shots of finals declare the
// same value columns through DefineShotValueFields.

#include "framework/custom_object.h"

class TCustomSerieShotWrapper : public TFwCustomObject
{
public:
  // 1-based within the series.
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  // The value with tenths.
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

  // Shot, Xoffset, Yoffset, InnerTen and Duration, in this order.
  static void DefineShotValueFields(TFwFieldList &fields);

protected:
  // Value, offsets and duration start NULL, the inner-ten flag false.
  void InitFields(TFwFieldList &fields) override;
};
