#include "model/final_shoot_off_shot_bo.h"

#include "model/custom_serie_shot_wrapper.h"
#include "model/table_conventions.h"

TFinalShootOffShotWrapper::TFinalShootOffShotWrapper()
{
  SetTableName(*this, QStringLiteral("FinalShootOffShots"));
}

void TFinalShootOffShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShootOffNumber"), true);
  TCustomSerieShotWrapper::DefineShotValueFields(fields);
}

void TFinalShootOffShotBO::ClearShotValues()
{
  FW_FIELD(u"Shot").Clear();
  ClearXOffset();
  ClearYOffset();
}
