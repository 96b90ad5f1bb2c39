#include "model/team_bo.h"

#include "model/table_conventions.h"

TTeamWrapper::TTeamWrapper()
{
  SetTableName(*this, QStringLiteral("Teams"));
}

void TTeamWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("ClubID"));
  AddIntegerField(fields, QStringLiteral("ClassID"));
  AddIntegerField(fields, QStringLiteral("TeamNumber"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddStringField(fields, QStringLiteral("TeamName"));
}

TTeamBO::TTeamBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TeamID"));
}

void TTeamBO::BeforeStore()
{
  TTeamWrapper::BeforeStore();
  StampCreatedModified(*this);
}
