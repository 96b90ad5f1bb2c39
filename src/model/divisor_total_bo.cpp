#include "model/divisor_total_bo.h"

#include "model/table_conventions.h"

TDivisorTotalWrapper::TDivisorTotalWrapper()
{
  SetTableName(*this, QStringLiteral("DivisorTotals"));
}

void TDivisorTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddNumberField(fields, QStringLiteral("DivisorScore"));
  AddNumberField(fields, QStringLiteral("DivisorScore2"));
  AddNumberField(fields, QStringLiteral("DivisorScore3"));
  AddNumberField(fields, QStringLiteral("DivisorScore4"));
  AddNumberField(fields, QStringLiteral("DivisorScore5"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
