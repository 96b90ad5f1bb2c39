#include "model/competition_discipline_type_bo.h"

#include "model/table_conventions.h"

TCompetitionDisciplineTypeWrapper::TCompetitionDisciplineTypeWrapper()
{
  SetTableName(*this, QStringLiteral("CompetitionDisciplineTypes"));
}

void TCompetitionDisciplineTypeWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddIntegerField(fields, QStringLiteral("DisciplineTypeID"), true);
  AddStringField(fields, QStringLiteral("Description"));
}
