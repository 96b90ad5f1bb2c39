#include "model/personal_total_bo.h"

#include "model/table_conventions.h"

TPersonalTotalWrapper::TPersonalTotalWrapper()
{
  SetTableName(*this, QStringLiteral("Personaltotals"));
}

void TPersonalTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("TotalNumber"));
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
