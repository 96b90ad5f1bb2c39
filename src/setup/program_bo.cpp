/*
 * Maps the Programs table onto a field list, and the business object adds the generated ProgramID
 * key and the Created and Modified stamps that are set before each store.
 */
#include "setup/program_bo.h"

#include "model/table_conventions.h"

TProgramWrapper::TProgramWrapper()
{
  SetTableName(*this, QStringLiteral("Programs"));
}

void TProgramWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ProgramID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("ProgramNumber"));
  AddStringField(fields, QStringLiteral("ProgramCode"));
  AddDateTimeField(fields, QStringLiteral("ProgramDate"));
  AddDateTimeField(fields, QStringLiteral("BeginTime"));
  AddDateTimeField(fields, QStringLiteral("EndTime"));
  AddStringField(fields, QStringLiteral("Description"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TProgramBO::TProgramBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ProgramID"));
}

void TProgramBO::BeforeStore()
{
  TProgramWrapper::BeforeStore();
  // The inherited store preparation runs first, and the stamps are set last.
  StampCreatedModified(*this);
}
