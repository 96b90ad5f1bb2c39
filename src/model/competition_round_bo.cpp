#include "model/competition_round_bo.h"

#include "model/table_conventions.h"

TCompetitionRoundWrapper::TCompetitionRoundWrapper()
{
  SetTableName(*this, QStringLiteral("CompetitionRounds"));
}

void TCompetitionRoundWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddIntegerField(fields, QStringLiteral("TotalNumber"), true);
  AddBooleanField(fields, QStringLiteral("Mandatory"));
}
