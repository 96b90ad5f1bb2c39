#pragma once

// A sport licence of a shooter (table Shooterlicenses): one licence number
// of one licence type belongs to one shooter, so the pair is the key.

#include "framework/custom_object.h"

class TShooterLicenseWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterLicenseWrapper)

public:
  TShooterLicenseWrapper();

  QString GetLicense() const { return FieldByName(u"License").GetAsString(); }
  void SetLicense(const QString &value) { FieldByName(u"License").SetAsString(value); }
  QString GetLicenseType() const { return FieldByName(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FieldByName(u"LicenseType").SetAsString(value); }
  int GetShooterID() const { return FieldByName(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FieldByName(u"ShooterID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is given by the user; nothing is generated or defaulted.
class TShooterLicenseBO : public TShooterLicenseWrapper
{
  FW_CLASS(TShooterLicenseBO)
};
