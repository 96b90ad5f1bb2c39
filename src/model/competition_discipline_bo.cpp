#include "model/competition_discipline_bo.h"

#include "model/table_conventions.h"

TCompetitionDisciplineWrapper::TCompetitionDisciplineWrapper()
{
  SetTableName(*this, QStringLiteral("CompetitionDisciplines"));
}

void TCompetitionDisciplineWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionDisciplineID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddIntegerField(fields, QStringLiteral("DisciplineID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline1"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline2"));
  AddStringField(fields, QStringLiteral("DescriptionDiscipline3"));
  AddStringField(fields, QStringLiteral("DisciplineCode"));
  AddIntegerField(fields, QStringLiteral("TargetReaderTargetID"));
  AddIntegerField(fields, QStringLiteral("MultiDiscipline"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID1"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID2"));
  AddIntegerField(fields, QStringLiteral("LinkDisciplineID3"));
  AddBooleanField(fields, QStringLiteral("ForceTenth"));
  AddIntegerField(fields, QStringLiteral("TieBreakingMethod"));
  AddIntegerField(fields, QStringLiteral("DivisorMaximumScore"));
  AddNumberField(fields, QStringLiteral("DivisorFactor"));
}

TCompetitionDisciplineBO::TCompetitionDisciplineBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("CompetitionDisciplineID"));
}
