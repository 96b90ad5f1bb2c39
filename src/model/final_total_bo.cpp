#include "model/final_total_bo.h"

#include "model/table_conventions.h"

TFinalTotalWrapper::TFinalTotalWrapper()
{
  SetName(QStringLiteral("FinalTotals"));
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
  AddDateTimeField(fields, QStringLiteral("Modified"));
}

void TFinalTotalBO::ClearParticipant()
{
  FieldByName(u"ParticipantID").Clear();
  ClearTotalNumber();
}
