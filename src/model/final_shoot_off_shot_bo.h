#pragma once

// A shoot-off shot of a finalist (table FinalShootOffShots, key FinalID,
// FinalNumber, ShotNumber and ShootOffNumber): ties at final shot ShotNumber
// are broken by the shoot-off shots numbered from 1 there.

#include "framework/custom_object.h"

class TFinalShootOffShotWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalShootOffShotWrapper)

public:
  TFinalShootOffShotWrapper();

  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FW_FIELD(u"FinalNumber").SetAsInteger(value); }
  // The final shot the shoot-off belongs to.
  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FW_FIELD(u"ShotNumber").SetAsInteger(value); }
  // 1-based within the shoot-off at that final shot.
  int GetShootOffNumber() const { return FW_FIELD(u"ShootOffNumber").GetAsInteger(); }
  void SetShootOffNumber(int value) { FW_FIELD(u"ShootOffNumber").SetAsInteger(value); }
  double GetShot() const { return FW_FIELD(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FW_FIELD(u"Shot").SetAsFloat(value); }
  double GetXOffset() const { return FW_FIELD(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FW_FIELD(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FW_FIELD(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FW_FIELD(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FW_FIELD(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FW_FIELD(u"InnerTen").SetAsBoolean(value); }
  void SetDuration(TDateTime value) { FW_FIELD(u"Duration").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalShootOffShotBO : public TFinalShootOffShotWrapper
{
  FW_CLASS(TFinalShootOffShotBO)

public:
  bool IsShotNull() const { return FW_FIELD(u"Shot").IsNull(); }
  bool IsXOffsetNull() const { return FW_FIELD(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FW_FIELD(u"Yoffset").IsNull(); }
  // Either offset NULL.
  bool IsPositionNull() const { return IsXOffsetNull() || IsYOffsetNull(); }
  void ClearDuration() { FW_FIELD(u"Duration").Clear(); }
  void ClearXOffset() { FW_FIELD(u"Xoffset").Clear(); }
  void ClearYOffset() { FW_FIELD(u"Yoffset").Clear(); }
  // Value and position NULL.
  void ClearShotValues();
};
