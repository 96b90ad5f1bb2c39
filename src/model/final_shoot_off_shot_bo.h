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

  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }
  void SetFinalNumber(int value) { FieldByName(u"FinalNumber").SetAsInteger(value); }
  // The final shot the shoot-off belongs to.
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FieldByName(u"ShotNumber").SetAsInteger(value); }
  // 1-based within the shoot-off at that final shot.
  int GetShootOffNumber() const { return FieldByName(u"ShootOffNumber").GetAsInteger(); }
  void SetShootOffNumber(int value) { FieldByName(u"ShootOffNumber").SetAsInteger(value); }
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FieldByName(u"Shot").SetAsFloat(value); }
  double GetXOffset() const { return FieldByName(u"Xoffset").GetAsFloat(); }
  void SetXOffset(double value) { FieldByName(u"Xoffset").SetAsFloat(value); }
  double GetYOffset() const { return FieldByName(u"Yoffset").GetAsFloat(); }
  void SetYOffset(double value) { FieldByName(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FieldByName(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FieldByName(u"InnerTen").SetAsBoolean(value); }
  void SetDuration(TDateTime value) { FieldByName(u"Duration").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalShootOffShotBO : public TFinalShootOffShotWrapper
{
  FW_CLASS(TFinalShootOffShotBO)

public:
  bool IsShotNull() const { return FieldByName(u"Shot").IsNull(); }
  bool IsXOffsetNull() const { return FieldByName(u"Xoffset").IsNull(); }
  bool IsYOffsetNull() const { return FieldByName(u"Yoffset").IsNull(); }
  // Either offset NULL.
  bool IsPositionNull() const { return IsXOffsetNull() || IsYOffsetNull(); }
  void ClearDuration() { FieldByName(u"Duration").Clear(); }
  void ClearXOffset() { FieldByName(u"Xoffset").Clear(); }
  void ClearYOffset() { FieldByName(u"Yoffset").Clear(); }
  // Value and position NULL.
  void ClearShotValues();
};
