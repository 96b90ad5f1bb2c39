#include "model/unlimited_serie_total_bo.h"

#include "model/table_conventions.h"

TUnlimitedSerieTotalWrapper::TUnlimitedSerieTotalWrapper()
{
  SetTableName(*this, QStringLiteral("UnlimitedserieTotals"));
}

void TUnlimitedSerieTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
