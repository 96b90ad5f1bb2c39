#pragma once

// A ring of a target face (table TargetRings). RingWidth is the diameter of
// the ring's outer edge in mm, so the ring's radius is half of it.

#include "framework/custom_object.h"

class TTargetRingWrapper : public TFwCustomObject
{
  FW_CLASS(TTargetRingWrapper)

public:
  TTargetRingWrapper();

  int GetRingID() const { return FW_FIELD(u"RingID").GetAsInteger(); }
  void SetRingID(int value) { FW_FIELD(u"RingID").SetAsInteger(value); }
  int GetTargetID() const { return FW_FIELD(u"TargetID").GetAsInteger(); }
  void SetTargetID(int value) { FW_FIELD(u"TargetID").SetAsInteger(value); }
  // The ring's value (10 for the ten ring); a negative number keeps the ring
  // out of scoring. Drawn as the ring number.
  int GetRingNumber() const { return FW_FIELD(u"RingNumber").GetAsInteger(); }
  void SetRingNumber(int value) { FW_FIELD(u"RingNumber").SetAsInteger(value); }
  bool GetTextVisible() const { return FW_FIELD(u"TextVisible").GetAsBoolean(); }
  void SetTextVisible(bool value) { FW_FIELD(u"TextVisible").SetAsBoolean(value); }
  bool GetRingVisible() const { return FW_FIELD(u"RingVisible").GetAsBoolean(); }
  void SetRingVisible(bool value) { FW_FIELD(u"RingVisible").SetAsBoolean(value); }
  double GetRingWidth() const { return FW_FIELD(u"RingWidth").GetAsFloat(); }
  void SetRingWidth(double value) { FW_FIELD(u"RingWidth").SetAsFloat(value); }
  // Fill the ring's disc with RingColor.
  bool GetFilled() const { return FW_FIELD(u"Filled").GetAsBoolean(); }
  void SetFilled(bool value) { FW_FIELD(u"Filled").SetAsBoolean(value); }
  int GetRingColor() const { return FW_FIELD(u"RingColor").GetAsInteger(); }
  void SetRingColor(int value) { FW_FIELD(u"RingColor").SetAsInteger(value); }
  int GetTextColor() const { return FW_FIELD(u"TextColor").GetAsInteger(); }
  void SetTextColor(int value) { FW_FIELD(u"TextColor").SetAsInteger(value); }
  // Half the height of the ring number, mm.
  double GetTextOffset() const { return FW_FIELD(u"TextOffset").GetAsFloat(); }
  void SetTextOffset(double value) { FW_FIELD(u"TextOffset").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// No defaults: the target editor supplies every value.
class TTargetRingBO : public TTargetRingWrapper
{
  FW_CLASS(TTargetRingBO)

public:
  TTargetRingBO();
};
