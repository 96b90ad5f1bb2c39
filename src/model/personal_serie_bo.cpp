#include "model/personal_serie_bo.h"

#include "model/table_conventions.h"

TPersonalSerieWrapper::TPersonalSerieWrapper()
{
  SetTableName(*this, QStringLiteral("Personalseries"));
}

void TPersonalSerieWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("SerieNumber"), true);
  AddNumberField(fields, QStringLiteral("Serie"));
}
