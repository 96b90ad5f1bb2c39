#include "model/divisor_serie_bo.h"

#include "model/table_conventions.h"

TDivisorSerieWrapper::TDivisorSerieWrapper()
{
  SetTableName(*this, QStringLiteral("DivisorSeries"));
}

void TDivisorSerieWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DivisorSerieID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddBooleanField(fields, QStringLiteral("DerivedSerie"));
  AddNumberField(fields, QStringLiteral("Total"));
  AddNumberField(fields, QStringLiteral("BestDivisorScore"));
}

TDivisorSerieBO::TDivisorSerieBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("DivisorSerieID"));
}
