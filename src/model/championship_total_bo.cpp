#include "model/championship_total_bo.h"

#include "model/table_conventions.h"

TChampionshipTotalWrapper::TChampionshipTotalWrapper()
{
  SetTableName(*this, QStringLiteral("Championshiptotals"));
}

void TChampionshipTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
