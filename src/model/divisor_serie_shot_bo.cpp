#include "model/divisor_serie_shot_bo.h"

#include "model/table_conventions.h"

TDivisorSerieShotWrapper::TDivisorSerieShotWrapper()
{
  SetTableName(*this, QStringLiteral("DivisorSerieShots"));
}

void TDivisorSerieShotWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DivisorSerieID"), true);
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  AddNumberField(fields, QStringLiteral("DivisorScore"));
  DefineShotValueFields(fields);
}

void TDivisorSerieShotWrapper::InitFields(TFwFieldList &fields)
{
  TCustomSerieShotWrapper::InitFields(fields);
  fields.FW_FIELD(u"DivisorScore").Clear();
}
