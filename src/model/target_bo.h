#pragma once

// A target face (table Targets). All lengths are millimetres on the real
// face; colours are integers with the bytes blue, green, red.

#include "framework/custom_object.h"

class TTargetWrapper : public TFwCustomObject
{
  FW_CLASS(TTargetWrapper)

public:
  TTargetWrapper();

  int GetTargetID() const { return FieldByName(u"TargetID").GetAsInteger(); }
  void SetTargetID(int value) { FieldByName(u"TargetID").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  // The face outside the aiming black.
  int GetBackgroundColor() const { return FieldByName(u"BackgroundColor").GetAsInteger(); }
  void SetBackgroundColor(int value) { FieldByName(u"BackgroundColor").SetAsInteger(value); }
  int GetBlackColor() const { return FieldByName(u"BlackColor").GetAsInteger(); }
  void SetBlackColor(int value) { FieldByName(u"BlackColor").SetAsInteger(value); }
  // Diameter of the aiming black.
  double GetBlackSize() const { return FieldByName(u"BlackSize").GetAsFloat(); }
  void SetBlackSize(double value) { FieldByName(u"BlackSize").SetAsFloat(value); }
  // Diameter of the whole face; a drawing scales the face by it.
  double GetTargetSize() const { return FieldByName(u"TargetSize").GetAsFloat(); }
  void SetTargetSize(double value) { FieldByName(u"TargetSize").SetAsFloat(value); }
  // Line width of the ring circles.
  double GetRingThickness() const { return FieldByName(u"RingThickness").GetAsFloat(); }
  void SetRingThickness(double value) { FieldByName(u"RingThickness").SetAsFloat(value); }
  bool GetTextDiagonal() const { return FieldByName(u"TextDiagonal").GetAsBoolean(); }
  void SetTextDiagonal(bool value) { FieldByName(u"TextDiagonal").SetAsBoolean(value); }
  // Font of the ring numbers.
  QString GetFontName() const { return FieldByName(u"FontName").GetAsString(); }
  void SetFontName(const QString &value) { FieldByName(u"FontName").SetAsString(value); }
  int GetFontSizePercent() const { return FieldByName(u"FontSizePercent").GetAsInteger(); }
  void SetFontSizePercent(int value) { FieldByName(u"FontSizePercent").SetAsInteger(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  // True: ring numbers only above and below the centre; false: also left
  // and right.
  bool GetHorizontalBlocks() const { return FieldByName(u"HorizontalBlocks").GetAsBoolean(); }
  void SetHorizontalBlocks(bool value) { FieldByName(u"HorizontalBlocks").SetAsBoolean(value); }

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
