#include "model/competition_setting_bo.h"

#include "model/table_conventions.h"

TCompetitionSettingWrapper::TCompetitionSettingWrapper()
{
  SetTableName(*this, QStringLiteral("CompetitionSettings"));
}

void TCompetitionSettingWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddStringField(fields, QStringLiteral("SettingGroup"), true);
  AddStringField(fields, QStringLiteral("SettingName"), true);
  AddIntegerField(fields, QStringLiteral("SettingType"));
  AddInt64Field(fields, QStringLiteral("ValueInt"));
  AddNumberField(fields, QStringLiteral("ValueFloat"));
  AddBooleanField(fields, QStringLiteral("ValueBool"));
  AddStringField(fields, QStringLiteral("ValueChar"));
  AddMemoryStreamField(fields, QStringLiteral("ValueBlob"));
}
