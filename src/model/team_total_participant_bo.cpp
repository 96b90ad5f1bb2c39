#include "model/team_total_participant_bo.h"

#include "model/table_conventions.h"

TTeamTotalParticipantWrapper::TTeamTotalParticipantWrapper()
{
  SetTableName(*this, QStringLiteral("Teamtotalparticipants"));
}

void TTeamTotalParticipantWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
}
