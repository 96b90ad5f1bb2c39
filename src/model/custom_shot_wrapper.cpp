#include "model/custom_shot_wrapper.h"

#include "model/table_conventions.h"

void TCustomShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ParticipantID"), true);
  AddIntegerField(fields, QStringLiteral("TotalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  DefineShotValueFields(fields);
}
