#include "model/final_bo.h"

#include "model/table_conventions.h"

TFinalWrapper::TFinalWrapper()
{
  SetTableName(*this, QStringLiteral("Finals"));
}

void TFinalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalType"));
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("ClassID"));
  AddIntegerField(fields, QStringLiteral("Participants"));
  AddIntegerField(fields, QStringLiteral("Shots"));
  AddBooleanField(fields, QStringLiteral("Completed"));
  AddBooleanField(fields, QStringLiteral("Printed"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TFinalBO::TFinalBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("FinalID"));
}
