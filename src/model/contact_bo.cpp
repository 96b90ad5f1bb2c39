#include "model/contact_bo.h"

#include "framework/number_format.h"
#include "model/table_conventions.h"

TContactWrapper::TContactWrapper()
{
  SetTableName(*this, QStringLiteral("Contacts"));
}

void TContactWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ContactID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("ShooterID"));
  AddIntegerField(fields, QStringLiteral("ContactGroupID"));
  AddStringField(fields, QStringLiteral("ContactFunction"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TContactBO::TContactBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ContactID"));
  SetShooterID(0);
  SetContactGroupID(0);
  SetContactFunction(QStringLiteral(""));
  const TDateTime now = Now();
  SetCreated(now);
  SetModified(now);
}

void TContactBO::BeforeStore()
{
  TContactWrapper::BeforeStore();
  StampCreatedModified(*this);
}
