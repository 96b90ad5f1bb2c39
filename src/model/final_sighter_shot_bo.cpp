#include "model/final_sighter_shot_bo.h"

#include "model/table_conventions.h"

TFinalSighterShotWrapper::TFinalSighterShotWrapper()
{
  SetName(QStringLiteral("FinalSighterShots"));
}

void TFinalSighterShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  fields.FieldByName(u"Duration").SetFormat(QStringLiteral("hh:nn:ss.zzz"));
}
