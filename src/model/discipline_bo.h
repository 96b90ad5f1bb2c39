#pragma once

// A discipline group (table Disciplines): one kind of match with its code,
// target face, distance, calibre, inner-ten limits and score range. Every
// competition discipline, template discipline and shooter weapon points to
// one.

#include "framework/custom_object.h"

class TDisciplineWrapper : public TFwCustomObject
{
  FW_CLASS(TDisciplineWrapper)

public:
  TDisciplineWrapper();

  int GetDisciplineID() const { return FW_FIELD(u"DisciplineID").GetAsInteger(); }
  void SetDisciplineID(int value) { FW_FIELD(u"DisciplineID").SetAsInteger(value); }
  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  // The face shots of this group are scored on; NULL when none.
  int GetTargetID() const { return FW_FIELD(u"TargetID").GetAsInteger(); }
  void SetTargetID(int value) { FW_FIELD(u"TargetID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  // Metres.
  double GetDistance() const { return FW_FIELD(u"Distance").GetAsFloat(); }
  void SetDistance(double value) { FW_FIELD(u"Distance").SetAsFloat(value); }
  // In the unit of CaliberUnit.
  double GetCaliber() const { return FW_FIELD(u"Caliber").GetAsFloat(); }
  void SetCaliber(double value) { FW_FIELD(u"Caliber").SetAsFloat(value); }
  // "mm" or "inch".
  QString GetCaliberUnit() const { return FW_FIELD(u"CaliberUnit").GetAsString(); }
  void SetCaliberUnit(const QString &value) { FW_FIELD(u"CaliberUnit").SetAsString(value); }
  // The inner-ten limit as a diameter in mm.
  double GetInnerTenThresholdDistance() const { return FW_FIELD(u"InnerTenThresholdDistance").GetAsFloat(); }
  void SetInnerTenThresholdDistance(double value)
  {
    FW_FIELD(u"InnerTenThresholdDistance").SetAsFloat(value);
  }
  // The inner-ten limit as a decimal shot value; wins over the distance.
  double GetInnerTenThresholdPoints() const { return FW_FIELD(u"InnerTenThresholdPoints").GetAsFloat(); }
  void SetInnerTenThresholdPoints(double value) { FW_FIELD(u"InnerTenThresholdPoints").SetAsFloat(value); }
  // A built-in row written by the reference data.
  bool GetSystem() const { return FW_FIELD(u"System").GetAsBoolean(); }
  void SetSystem(bool value) { FW_FIELD(u"System").SetAsBoolean(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  int GetMaxScore() const { return FW_FIELD(u"MaxScore").GetAsInteger(); }
  void SetMaxScore(int value) { FW_FIELD(u"MaxScore").SetAsInteger(value); }
  int GetMinScore() const { return FW_FIELD(u"MinScore").GetAsInteger(); }
  void SetMinScore(int value) { FW_FIELD(u"MinScore").SetAsInteger(value); }
  bool GetIsVisible() const { return FW_FIELD(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FW_FIELD(u"IsVisible").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// Keeps the Created and Modified it is given: the reference data and the
// discipline editor set them, so there is no stamping on store.
class TDisciplineBO : public TDisciplineWrapper
{
  FW_CLASS(TDisciplineBO)

public:
  TDisciplineBO();

  // The values of a new discipline group (result entry also resets an object
  // with it before loading another row): key 0, empty code and description,
  // no target, distance, calibre or inner-ten limits, not built in, created
  // and modified now, scores 0 to 10, visible. The calibre unit is left as
  // it is.
  void SetDefaults();

  void ClearTargetID() { FW_FIELD(u"TargetID").Clear(); }
  void ClearInnerTenThresholdDistance() { FW_FIELD(u"InnerTenThresholdDistance").Clear(); }
  void ClearInnerTenThresholdPoints() { FW_FIELD(u"InnerTenThresholdPoints").Clear(); }
  bool IsInnerTenThresholdDistanceNull() const { return FW_FIELD(u"InnerTenThresholdDistance").IsNull(); }
  bool IsInnerTenThresholdPointsNull() const { return FW_FIELD(u"InnerTenThresholdPoints").IsNull(); }

  // The calibre unit names inches: "inch" in any letter case, with blanks
  // around it allowed. The ring value and the inner-ten distance both ask
  // this one question, so a shot is never measured with two calibres.
  bool IsCaliberInInches() const;
  // The calibre in millimetres (a NULL calibre is 0); any unit other than
  // inches counts as millimetres.
  double GetCaliberInMM() const;
};

// The row class of TDisciplines.
class TDiscipline : public TDisciplineBO
{
  FW_CLASS(TDiscipline)
};
