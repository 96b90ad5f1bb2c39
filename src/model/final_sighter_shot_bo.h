#pragma once

// A sighting shot of a finalist (table FinalSighterShots, key FinalID,
// FinalNumber and ShotNumber); it counts for nothing.

#include "framework/custom_object.h"

class TFinalSighterShotWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalSighterShotWrapper)

public:
  TFinalSighterShotWrapper();

  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FW_FIELD(u"FinalNumber").SetAsInteger(value); }
  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FW_FIELD(u"ShotNumber").SetAsInteger(value); }
  double GetShot() const { return FW_FIELD(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FW_FIELD(u"Shot").SetAsFloat(value); }
  double GetXOffset() const { return FW_FIELD(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FW_FIELD(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FW_FIELD(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FW_FIELD(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FW_FIELD(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FW_FIELD(u"InnerTen").SetAsBoolean(value); }
  TDateTime GetDuration() const { return FW_FIELD(u"Duration").GetAsDateTime(); }
  void SetDuration(TDateTime value) { FW_FIELD(u"Duration").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalSighterShotBO : public TFinalSighterShotWrapper
{
  FW_CLASS(TFinalSighterShotBO)

public:
  bool IsDurationNull() const { return FW_FIELD(u"Duration").IsNull(); }
  bool IsXOffsetNull() const { return FW_FIELD(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FW_FIELD(u"Yoffset").IsNull(); }
  void ClearDuration() { FW_FIELD(u"Duration").Clear(); }
  void ClearXOffset() { FW_FIELD(u"Xoffset").Clear(); }
  void ClearYOffset() { FW_FIELD(u"Yoffset").Clear(); }
};
