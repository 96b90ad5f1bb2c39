#include "model/club_license_bo.h"

#include "model/table_conventions.h"

TClubLicenseWrapper::TClubLicenseWrapper()
{
  SetTableName(*this, QStringLiteral("Clublicenses"));
}

void TClubLicenseWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("ClubLicense"), true);
  AddStringField(fields, QStringLiteral("LicenseType"), true);
  AddIntegerField(fields, QStringLiteral("ClubID"));
}
