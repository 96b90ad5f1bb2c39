#pragma once

// A club's sport licence (table Clublicenses): one licence number of one
// licence type belongs to one club, so the number and the type together are
// the key.

#include "framework/custom_object.h"

class TClubLicenseWrapper : public TFwCustomObject
{
  FW_CLASS(TClubLicenseWrapper)

public:
  TClubLicenseWrapper();

  QString GetClubLicense() const { return FieldByName(u"ClubLicense").GetAsString(); }
  void SetClubLicense(const QString &value) { FieldByName(u"ClubLicense").SetAsString(value); }
  QString GetLicenseType() const { return FieldByName(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FieldByName(u"LicenseType").SetAsString(value); }
  int GetClubID() const { return FieldByName(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FieldByName(u"ClubID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The caller fills the key; no trigger, no defaults.
class TClubLicenseBO : public TClubLicenseWrapper
{
  FW_CLASS(TClubLicenseBO)
};
