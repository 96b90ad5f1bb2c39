#include "model/shooter_license_class_bo.h"

#include "model/table_conventions.h"

TShooterLicenseClassWrapper::TShooterLicenseClassWrapper()
{
  SetTableName(*this, QStringLiteral("ShooterLicenseClasses"));
}

void TShooterLicenseClassWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("License"), true);
  AddStringField(fields, QStringLiteral("LicenseType"), true);
  AddStringField(fields, QStringLiteral("DisciplineCode"), true);
  AddStringField(fields, QStringLiteral("CategoryCode"), true);
  AddStringField(fields, QStringLiteral("ClassCode"));
  AddStringField(fields, QStringLiteral("Description"));
  AddNumberField(fields, QStringLiteral("HandicapScore"));
  AddIntegerField(fields, QStringLiteral("ImportLabelID"));
}

TShooterLicenseClassBO::TShooterLicenseClassBO()
{
  SetDescription(QStringLiteral(""));
}
