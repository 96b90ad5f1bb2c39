#include "model/round_total_bo.h"

#include "model/table_conventions.h"

TRoundTotalWrapper::TRoundTotalWrapper()
{
  SetTableName(*this, QStringLiteral("RoundTotals"));
}

void TRoundTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("TotalNumber"), true);
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
  AddBooleanField(fields, QStringLiteral("ForCalculation"));
}
