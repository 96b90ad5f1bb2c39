#include "model/custom_serie_shot_wrapper.h"

#include "model/table_conventions.h"

void TCustomSerieShotWrapper::DefineShotValueFields(TFwFieldList &fields)
{
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  fields.FieldByName(u"Duration").SetFormat(QStringLiteral("hh:nn:ss.zzz"));
}

void TCustomSerieShotWrapper::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  fields.FieldByName(u"Duration").Clear();
  fields.FieldByName(u"Shot").Clear();
  fields.FieldByName(u"Xoffset").Clear();
  fields.FieldByName(u"Yoffset").Clear();
  fields.FieldByName(u"InnerTen").SetAsBoolean(false);
}
