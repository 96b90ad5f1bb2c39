#include "model/team_participant_total_bo.h"

#include "model/table_conventions.h"

TTeamParticipantTotalWrapper::TTeamParticipantTotalWrapper()
{
  SetTableName(*this, QStringLiteral("Teamparticipanttotals"));
}

void TTeamParticipantTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
}
