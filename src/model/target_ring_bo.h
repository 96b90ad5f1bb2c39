#pragma once

// A ring of a target face (table TargetRings). RingWidth is the diameter of
// the ring's outer edge in mm, so the ring's radius is half of it.

#include "framework/custom_object.h"

class TTargetRingWrapper : public TFwCustomObject
{
  FW_CLASS(TTargetRingWrapper)

public:
  TTargetRingWrapper();

  int GetRingID() const { return FieldByName(u"RingID").GetAsInteger(); }
  void SetRingID(int value) { FieldByName(u"RingID").SetAsInteger(value); }
  int GetTargetID() const { return FieldByName(u"TargetID").GetAsInteger(); }
  void SetTargetID(int value) { FieldByName(u"TargetID").SetAsInteger(value); }
  // The ring's value (10 for the ten ring); a negative number keeps the ring
  // out of scoring. Drawn as the ring number.
  int GetRingNumber() const { return FieldByName(u"RingNumber").GetAsInteger(); }
  void SetRingNumber(int value) { FieldByName(u"RingNumber").SetAsInteger(value); }
  bool GetTextVisible() const { return FieldByName(u"TextVisible").GetAsBoolean(); }
  void SetTextVisible(bool value) { FieldByName(u"TextVisible").SetAsBoolean(value); }
  bool GetRingVisible() const { return FieldByName(u"RingVisible").GetAsBoolean(); }
  void SetRingVisible(bool value) { FieldByName(u"RingVisible").SetAsBoolean(value); }
  double GetRingWidth() const { return FieldByName(u"RingWidth").GetAsFloat(); }
  void SetRingWidth(double value) { FieldByName(u"RingWidth").SetAsFloat(value); }
  // Fill the ring's disc with RingColor.
  bool GetFilled() const { return FieldByName(u"Filled").GetAsBoolean(); }
  void SetFilled(bool value) { FieldByName(u"Filled").SetAsBoolean(value); }
  int GetRingColor() const { return FieldByName(u"RingColor").GetAsInteger(); }
  void SetRingColor(int value) { FieldByName(u"RingColor").SetAsInteger(value); }
  int GetTextColor() const { return FieldByName(u"TextColor").GetAsInteger(); }
  void SetTextColor(int value) { FieldByName(u"TextColor").SetAsInteger(value); }
  // Half the height of the ring number, mm.
  double GetTextOffset() const { return FieldByName(u"TextOffset").GetAsFloat(); }
  void SetTextOffset(double value) { FieldByName(u"TextOffset").SetAsFloat(value); }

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
