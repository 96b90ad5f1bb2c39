#include "model/final_shot_bo.h"

#include "framework/number_format.h"
#include "model/table_conventions.h"

TFinalShotWrapper::TFinalShotWrapper()
{
  SetTableName(*this, QStringLiteral("FinalShots"));
}

void TFinalShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  DefineShotValueFields(fields);
  AddNumberField(fields, QStringLiteral("Penalty"));
}

void TFinalShotBO::ClearShotValues()
{
  FW_FIELD(u"Shot").Clear();
  ClearXOffset();
  ClearYOffset();
}

int TFinalShotBO::GetShotTenth() const
{
  return static_cast<int>(RoundTimes10(Frac(GetShot())));
}

int TFinalShotBO::GetShotRing() const
{
  return static_cast<int>(Trunc(GetShot()));
}
