#include "model/period_total_bo.h"

#include "model/table_conventions.h"

TPeriodTotalWrapper::TPeriodTotalWrapper()
{
  SetTableName(*this, QStringLiteral("PeriodTotals"));
}

void TPeriodTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddNumberField(fields, QStringLiteral("PeriodAverage"));
  AddIntegerField(fields, QStringLiteral("PeriodRoundCount"));
  AddNumberField(fields, QStringLiteral("PeriodTotal"));
  AddNumberField(fields, QStringLiteral("PreviousAverage"));
  AddIntegerField(fields, QStringLiteral("PreviousRoundCount"));
  AddNumberField(fields, QStringLiteral("PreviousTotal"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
