#include "model/custom_serie_shot_wrapper.h"

#include "model/table_conventions.h"

void TCustomSerieShotWrapper::DefineShotValueFields(TFwFieldList &fields)
{
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  fields.FW_FIELD(u"Duration").SetFormat(QStringLiteral("hh:nn:ss.zzz"));
}

void TCustomSerieShotWrapper::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  fields.FW_FIELD(u"Duration").Clear();
  fields.FW_FIELD(u"Shot").Clear();
  fields.FW_FIELD(u"Xoffset").Clear();
  fields.FW_FIELD(u"Yoffset").Clear();
  fields.FW_FIELD(u"InnerTen").SetAsBoolean(false);
}
