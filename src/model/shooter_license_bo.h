#pragma once

// A sport licence of a shooter (table Shooterlicenses): one licence number
// of one licence type belongs to one shooter, so the pair is the key.

#include "framework/custom_object.h"

class TShooterLicenseWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterLicenseWrapper)

public:
  TShooterLicenseWrapper();

  QString GetLicense() const { return FW_FIELD(u"License").GetAsString(); }
  void SetLicense(const QString &value) { FW_FIELD(u"License").SetAsString(value); }
  QString GetLicenseType() const { return FW_FIELD(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FW_FIELD(u"LicenseType").SetAsString(value); }
  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is given by the user; nothing is generated or defaulted.
class TShooterLicenseBO : public TShooterLicenseWrapper
{
  FW_CLASS(TShooterLicenseBO)
};
