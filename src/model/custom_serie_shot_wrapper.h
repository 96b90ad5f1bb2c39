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
  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FW_FIELD(u"ShotNumber").SetAsInteger(value); }
  // The value with tenths.
  double GetShot() const { return FW_FIELD(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FW_FIELD(u"Shot").SetAsFloat(value); }
  // Offsets from the centre of the target in mm; a shot has a position only
  // when both are not NULL.
  double GetXOffset() const { return FW_FIELD(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FW_FIELD(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FW_FIELD(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FW_FIELD(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FW_FIELD(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FW_FIELD(u"InnerTen").SetAsBoolean(value); }
  TDateTime GetDuration() const { return FW_FIELD(u"Duration").GetAsDateTime(); }
  void SetDuration(TDateTime value) { FW_FIELD(u"Duration").SetAsDateTime(value); }

  bool IsDurationNull() const { return FW_FIELD(u"Duration").IsNull(); }
  bool IsXOffsetNull() const { return FW_FIELD(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FW_FIELD(u"Yoffset").IsNull(); }
  void ClearDuration() { FW_FIELD(u"Duration").Clear(); }
  void ClearXOffset() { FW_FIELD(u"Xoffset").Clear(); }
  void ClearYOffset() { FW_FIELD(u"Yoffset").Clear(); }
  bool HasPosition() const { return !IsXOffsetNull() && !IsYOffsetNull(); }

  // Shot, Xoffset, Yoffset, InnerTen and Duration, in this order.
  static void DefineShotValueFields(TFwFieldList &fields);

protected:
  // Value, offsets and duration start NULL, the inner-ten flag false.
  void InitFields(TFwFieldList &fields) override;
};
