#include "model/competition_license_type_bo.h"

#include "model/table_conventions.h"

TCompetitionLicenseTypeWrapper::TCompetitionLicenseTypeWrapper()
{
  SetTableName(*this, QStringLiteral("CompetitionLicenseType"));
}

void TCompetitionLicenseTypeWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddStringField(fields, QStringLiteral("LicenseType"));
}
