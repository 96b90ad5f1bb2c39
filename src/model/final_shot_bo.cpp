#include "model/final_shot_bo.h"

#include "framework/number_format.h"
#include "model/table_conventions.h"

TFinalShotWrapper::TFinalShotWrapper()
{
  SetName(QStringLiteral("FinalShots"));
}

void TFinalShotWrapper::DefineFields(TFwFieldList &fields)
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
  AddNumberField(fields, QStringLiteral("Penalty"));
}

void TFinalShotWrapper::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  fields.FieldByName(u"Duration").Clear();
  fields.FieldByName(u"Shot").Clear();
  fields.FieldByName(u"Xoffset").Clear();
  fields.FieldByName(u"Yoffset").Clear();
  fields.FieldByName(u"InnerTen").SetAsBoolean(false);
}

void TFinalShotBO::ClearShotValues()
{
  FieldByName(u"Shot").Clear();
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
