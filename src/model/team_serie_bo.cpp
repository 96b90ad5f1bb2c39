#include "model/team_serie_bo.h"

#include "model/table_conventions.h"

TTeamSerieWrapper::TTeamSerieWrapper()
{
  SetTableName(*this, QStringLiteral("Teamseries"));
}

void TTeamSerieWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddIntegerField(fields, QStringLiteral("SerieNumber"), true);
  AddNumberField(fields, QStringLiteral("Serie"));
}
