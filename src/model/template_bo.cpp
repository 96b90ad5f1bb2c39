#include "model/template_bo.h"

#include "model/table_conventions.h"

TTemplateWrapper::TTemplateWrapper()
{
  SetTableName(*this, QStringLiteral("Templates"));
}

void TTemplateWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TemplateID"), true);
  AddStringField(fields, QStringLiteral("Description"));
}

TTemplateBO::TTemplateBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TemplateID"));
}
