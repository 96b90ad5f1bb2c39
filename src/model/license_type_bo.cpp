#include "model/license_type_bo.h"

#include "model/table_conventions.h"

TLicenseTypeWrapper::TLicenseTypeWrapper()
{
  SetTableName(*this, QStringLiteral("Licensetypes"));
}

void TLicenseTypeWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("LicenseType"), true);
  AddStringField(fields, QStringLiteral("Description"));
  AddStringField(fields, QStringLiteral("LicensePrefix"));
  AddBooleanField(fields, QStringLiteral("System"));
  AddBooleanField(fields, QStringLiteral("IsVisible"));
}

TLicenseTypeBO::TLicenseTypeBO()
{
  SetIsVisible(true);
}
