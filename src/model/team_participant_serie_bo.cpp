#include "model/team_participant_serie_bo.h"

#include "model/table_conventions.h"

TTeamParticipantSerieWrapper::TTeamParticipantSerieWrapper()
{
  SetTableName(*this, QStringLiteral("Teamparticipantseries"));
}

void TTeamParticipantSerieWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("SerieNumber"), true);
  AddNumberField(fields, QStringLiteral("Serie"));
}
