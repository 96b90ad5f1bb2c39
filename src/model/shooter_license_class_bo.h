#pragma once

// One line of a federation's classification list (table
// ShooterLicenseClasses): the class that the holder of a licence shoots in
// for one discipline code and category code, with an optional handicap. The
// import run that wrote the line owns it; deleting the run's label deletes
// its lines.

#include "framework/custom_object.h"

class TShooterLicenseClassWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterLicenseClassWrapper)

public:
  TShooterLicenseClassWrapper();

  QString GetLicense() const { return FieldByName(u"License").GetAsString(); }
  void SetLicense(const QString &value) { FieldByName(u"License").SetAsString(value); }
  QString GetLicenseType() const { return FieldByName(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FieldByName(u"LicenseType").SetAsString(value); }
  QString GetDisciplineCode() const { return FieldByName(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FieldByName(u"DisciplineCode").SetAsString(value); }
  QString GetCategoryCode() const { return FieldByName(u"CategoryCode").GetAsString(); }
  void SetCategoryCode(const QString &value) { FieldByName(u"CategoryCode").SetAsString(value); }
  QString GetClassCode() const { return FieldByName(u"ClassCode").GetAsString(); }
  void SetClassCode(const QString &value) { FieldByName(u"ClassCode").SetAsString(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  double GetHandicapScore() const { return FieldByName(u"HandicapScore").GetAsFloat(); }
  void SetHandicapScore(double value) { FieldByName(u"HandicapScore").SetAsFloat(value); }
  int GetImportLabelID() const { return FieldByName(u"ImportLabelID").GetAsInteger(); }
  void SetImportLabelID(int value) { FieldByName(u"ImportLabelID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the licence, its type and the two codes; there is no
// generator. A new line has an empty description.
class TShooterLicenseClassBO : public TShooterLicenseClassWrapper
{
  FW_CLASS(TShooterLicenseClassBO)

public:
  TShooterLicenseClassBO();

  void ClearHandicapScore() { FieldByName(u"HandicapScore").Clear(); }
  bool IsHandicapScoreNull() const { return FieldByName(u"HandicapScore").IsNull(); }
};
