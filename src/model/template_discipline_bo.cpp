#include "model/template_discipline_bo.h"

#include "model/table_conventions.h"

TTemplateDisciplineWrapper::TTemplateDisciplineWrapper()
{
  SetTableName(*this, QStringLiteral("TemplateDisciplines"));
}

void TTemplateDisciplineWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TemplateDisciplineID"), true);
  AddIntegerField(fields, QStringLiteral("TemplateID"));
  AddIntegerField(fields, QStringLiteral("DisciplineID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddStringField(fields, QStringLiteral("DisciplineCode"));
  AddIntegerField(fields, QStringLiteral("TargetReaderTargetID"));
  AddIntegerField(fields, QStringLiteral("MultiDiscipline"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID1"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID2"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID3"));
  AddBooleanField(fields, QStringLiteral("ForceTenth"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline1"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline2"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline3"));
  AddIntegerField(fields, QStringLiteral("TieBreakingMethod"));
}

TTemplateDisciplineBO::TTemplateDisciplineBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TemplateDisciplineID"));
  SetDescriptionDiscipline1(QStringLiteral(""));
  SetDescriptionDiscipline2(QStringLiteral(""));
  SetDescriptionDiscipline3(QStringLiteral(""));
}
