#include "model/template_class_bo.h"

#include "model/table_conventions.h"

TTemplateClassWrapper::TTemplateClassWrapper()
{
  SetTableName(*this, QStringLiteral("TemplateClasses"));
}

void TTemplateClassWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TemplateClassID"), true);
  AddIntegerField(fields, QStringLiteral("TemplateCategoryID"));
  AddStringField(fields, QStringLiteral("ClassCode"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("ShotsOnVisual"));
  AddIntegerField(fields, QStringLiteral("PerformanceThreshold"));
  AddIntegerField(fields, QStringLiteral("PersonalWinners"));
  AddIntegerField(fields, QStringLiteral("TeamWinners"));
  AddIntegerField(fields, QStringLiteral("UnlimitedSerieWinners"));
  AddIntegerField(fields, QStringLiteral("ChampionshipWinners"));
}

TTemplateClassBO::TTemplateClassBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TemplateClassID"));
}
