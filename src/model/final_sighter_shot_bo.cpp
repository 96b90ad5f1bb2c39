#include "model/final_sighter_shot_bo.h"

#include "model/custom_serie_shot_wrapper.h"
#include "model/table_conventions.h"

TFinalSighterShotWrapper::TFinalSighterShotWrapper()
{
  SetTableName(*this, QStringLiteral("FinalSighterShots"));
}

void TFinalSighterShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  TCustomSerieShotWrapper::DefineShotValueFields(fields);
}
