#include "model/unlimited_serie_bo.h"

#include "model/table_conventions.h"

TUnlimitedSerieWrapper::TUnlimitedSerieWrapper()
{
  SetTableName(*this, QStringLiteral("Unlimitedseries"));
}

void TUnlimitedSerieWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("SerieNumber"), true);
  AddNumberField(fields, QStringLiteral("Serie"));
  AddBooleanField(fields, QStringLiteral("DerivedSerie"));
}
