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

  QString GetClubLicense() const { return FW_FIELD(u"ClubLicense").GetAsString(); }
  void SetClubLicense(const QString &value) { FW_FIELD(u"ClubLicense").SetAsString(value); }
  QString GetLicenseType() const { return FW_FIELD(u"LicenseType").GetAsString(); }
  void SetLicenseType(const QString &value) { FW_FIELD(u"LicenseType").SetAsString(value); }
  int GetClubID() const { return FW_FIELD(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FW_FIELD(u"ClubID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The caller fills the key; no trigger, no defaults.
class TClubLicenseBO : public TClubLicenseWrapper
{
  FW_CLASS(TClubLicenseBO)
};
