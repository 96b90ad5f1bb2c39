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

  QString GetLicense() const { return FW_FIELD(u"License").GetAsString(); }
  void SetLicense(const QString &value) { FW_FIELD(u"License").SetAsString(value); }
  QString GetLicenseType() const { return FW_FIELD(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FW_FIELD(u"LicenseType").SetAsString(value); }
  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  QString GetCategoryCode() const { return FW_FIELD(u"CategoryCode").GetAsString(); }
  void SetCategoryCode(const QString &value) { FW_FIELD(u"CategoryCode").SetAsString(value); }
  QString GetClassCode() const { return FW_FIELD(u"ClassCode").GetAsString(); }
  void SetClassCode(const QString &value) { FW_FIELD(u"ClassCode").SetAsString(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  double GetHandicapScore() const { return FW_FIELD(u"HandicapScore").GetAsFloat(); }
  void SetHandicapScore(double value) { FW_FIELD(u"HandicapScore").SetAsFloat(value); }
  int GetImportLabelID() const { return FW_FIELD(u"ImportLabelID").GetAsInteger(); }
  void SetImportLabelID(int value) { FW_FIELD(u"ImportLabelID").SetAsInteger(value); }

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

  void ClearHandicapScore() { FW_FIELD(u"HandicapScore").Clear(); }
  bool IsHandicapScoreNull() const { return FW_FIELD(u"HandicapScore").IsNull(); }
};
