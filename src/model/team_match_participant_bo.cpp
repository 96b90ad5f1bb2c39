#include "model/team_match_participant_bo.h"

#include "model/table_conventions.h"

TTeamMatchParticipantWrapper::TTeamMatchParticipantWrapper()
{
  SetTableName(*this, QStringLiteral("TeamMatchParticipants"));
}

void TTeamMatchParticipantWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamMatchParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("TeamNumber"));
  AddIntegerField(fields, QStringLiteral("TeamPosition"));
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddNumberField(fields, QStringLiteral("ShootOff"));
  AddBooleanField(fields, QStringLiteral("ShootOffInnerTen"));
  AddNumberField(fields, QStringLiteral("ShootOffXOffset"));
  AddNumberField(fields, QStringLiteral("ShootOffYOffset"));
  AddNumberField(fields, QStringLiteral("HandicapScore"));
}

void TTeamMatchParticipantWrapper::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  fields.FW_FIELD(u"ShootOff").Clear();
  fields.FW_FIELD(u"ShootOffInnerTen").SetAsBoolean(false);
  fields.FW_FIELD(u"ShootOffXOffset").Clear();
  fields.FW_FIELD(u"ShootOffYOffset").Clear();
  fields.FW_FIELD(u"HandicapScore").Clear();
}

TTeamMatchParticipantBO::TTeamMatchParticipantBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TeamMatchParticipantID"));
}
