#include "model/shooter_license_bo.h"

#include "model/table_conventions.h"

TShooterLicenseWrapper::TShooterLicenseWrapper()
{
  SetTableName(*this, QStringLiteral("Shooterlicenses"));
}

void TShooterLicenseWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("License"), true);
  AddStringField(fields, QStringLiteral("LicenseType"), true);
  AddIntegerField(fields, QStringLiteral("ShooterID"));
}
