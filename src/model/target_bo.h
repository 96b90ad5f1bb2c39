#pragma once

// A target face (table Targets). All lengths are millimetres on the real
// face; colours are integers with the bytes blue, green, red.

#include "framework/custom_object.h"

class TTargetWrapper : public TFwCustomObject
{
  FW_CLASS(TTargetWrapper)

public:
  TTargetWrapper();

  int GetTargetID() const { return FW_FIELD(u"TargetID").GetAsInteger(); }
  void SetTargetID(int value) { FW_FIELD(u"TargetID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  // The face outside the aiming black.
  int GetBackgroundColor() const { return FW_FIELD(u"BackgroundColor").GetAsInteger(); }
  void SetBackgroundColor(int value) { FW_FIELD(u"BackgroundColor").SetAsInteger(value); }
  int GetBlackColor() const { return FW_FIELD(u"BlackColor").GetAsInteger(); }
  void SetBlackColor(int value) { FW_FIELD(u"BlackColor").SetAsInteger(value); }
  // Diameter of the aiming black.
  double GetBlackSize() const { return FW_FIELD(u"BlackSize").GetAsFloat(); }
  void SetBlackSize(double value) { FW_FIELD(u"BlackSize").SetAsFloat(value); }
  // Diameter of the whole face; a drawing scales the face by it.
  double GetTargetSize() const { return FW_FIELD(u"TargetSize").GetAsFloat(); }
  void SetTargetSize(double value) { FW_FIELD(u"TargetSize").SetAsFloat(value); }
  // Line width of the ring circles.
  double GetRingThickness() const { return FW_FIELD(u"RingThickness").GetAsFloat(); }
  void SetRingThickness(double value) { FW_FIELD(u"RingThickness").SetAsFloat(value); }
  bool GetTextDiagonal() const { return FW_FIELD(u"TextDiagonal").GetAsBoolean(); }
  void SetTextDiagonal(bool value) { FW_FIELD(u"TextDiagonal").SetAsBoolean(value); }
  // Font of the ring numbers.
  QString GetFontName() const { return FW_FIELD(u"FontName").GetAsString(); }
  void SetFontName(const QString &value) { FW_FIELD(u"FontName").SetAsString(value); }
  int GetFontSizePercent() const { return FW_FIELD(u"FontSizePercent").GetAsInteger(); }
  void SetFontSizePercent(int value) { FW_FIELD(u"FontSizePercent").SetAsInteger(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  // True: ring numbers only above and below the centre; false: also left
  // and right.
  bool GetHorizontalBlocks() const { return FW_FIELD(u"HorizontalBlocks").GetAsBoolean(); }
  void SetHorizontalBlocks(bool value) { FW_FIELD(u"HorizontalBlocks").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// Ring numbers are drawn on all four sides of a new face. The key trigger
// belongs to TTarget, the target with its rings.
class TTargetBO : public TTargetWrapper
{
  FW_CLASS(TTargetBO)

public:
  TTargetBO();
};
