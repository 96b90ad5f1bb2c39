#pragma once

// A sighting shot of a finalist (table FinalSighterShots, key FinalID,
// FinalNumber and ShotNumber); it counts for nothing.

#include "framework/custom_object.h"

class TFinalSighterShotWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalSighterShotWrapper)

public:
  TFinalSighterShotWrapper();

  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FieldByName(u"FinalNumber").SetAsInteger(value); }
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FieldByName(u"Shot").SetAsFloat(value); }
  double GetXOffset() const { return FieldByName(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FieldByName(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FieldByName(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FieldByName(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FieldByName(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FieldByName(u"InnerTen").SetAsBoolean(value); }
  TDateTime GetDuration() const { return FieldByName(u"Duration").GetAsDateTime(); }
  void SetDuration(TDateTime value) { FieldByName(u"Duration").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalSighterShotBO : public TFinalSighterShotWrapper
{
  FW_CLASS(TFinalSighterShotBO)

public:
  bool IsDurationNull() const { return FieldByName(u"Duration").IsNull(); }
  bool IsXOffsetNull() const { return FieldByName(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FieldByName(u"Yoffset").IsNull(); }
  void ClearDuration() { FieldByName(u"Duration").Clear(); }
  void ClearXOffset() { FieldByName(u"Xoffset").Clear(); }
  void ClearYOffset() { FieldByName(u"Yoffset").Clear(); }
};
