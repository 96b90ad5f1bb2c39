#include "model/final_total_bo.h"

#include "model/table_conventions.h"

TFinalTotalWrapper::TFinalTotalWrapper()
{
  SetTableName(*this, QStringLiteral("FinalTotals"));
}

void TFinalTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("TotalNumber"));
  AddNumberField(fields, QStringLiteral("Total"));
  AddDateTimeField(fields, QStringLiteral("BeginDatetime"));
  AddDateTimeField(fields, QStringLiteral("EndDatetime"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

void TFinalTotalBO::ClearParticipant()
{
  FW_FIELD(u"ParticipantID").Clear();
  ClearTotalNumber();
}
