#include "model/totals_bo.h"

#include "model/table_conventions.h"

TTotalsWrapper::TTotalsWrapper()
{
  SetTableName(*this, QStringLiteral("Totals"));
}

void TTotalsWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("TotalNumber"), true);
  AddBooleanField(fields, QStringLiteral("Completed"));
  AddBooleanField(fields, QStringLiteral("Printed"));
  AddDateTimeField(fields, QStringLiteral("BeginDatetime"));
  AddDateTimeField(fields, QStringLiteral("EndDatetime"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddStringField(fields, QStringLiteral("Remarks"));
  AddIntegerField(fields, QStringLiteral("TotalState"));
  AddNumberField(fields, QStringLiteral("ShootOff"));
}

TTotalsBO::TTotalsBO()
{
  SetRemarks(QStringLiteral(""));
  SetTotalState(tstNormal);
  AcceptChanges();
}
