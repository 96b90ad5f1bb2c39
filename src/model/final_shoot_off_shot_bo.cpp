#include "model/final_shoot_off_shot_bo.h"

#include "model/table_conventions.h"

TFinalShootOffShotWrapper::TFinalShootOffShotWrapper()
{
  SetName(QStringLiteral("FinalShootOffShots"));
}

void TFinalShootOffShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("FinalID"), true);
  AddIntegerField(fields, QStringLiteral("FinalNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  AddIntegerField(fields, QStringLiteral("ShootOffNumber"), true);
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  fields.FieldByName(u"Duration").SetFormat(QStringLiteral("hh:nn:ss.zzz"));
}

void TFinalShootOffShotBO::ClearShotValues()
{
  FieldByName(u"Shot").Clear();
  ClearXOffset();
  ClearYOffset();
}
