#include "model/unlimited_serie_shot_bo.h"

#include "model/table_conventions.h"

TUnlimitedSerieShotWrapper::TUnlimitedSerieShotWrapper()
{
  SetTableName(*this, QStringLiteral("Unlimitedserieshots"));
}

void TUnlimitedSerieShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("SerieNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  DefineShotValueFields(fields);
}
