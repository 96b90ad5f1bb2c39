#include "model/discipline_type_bo.h"

#include "model/table_conventions.h"

TDisciplineTypeWrapper::TDisciplineTypeWrapper()
{
  SetTableName(*this, QStringLiteral("DisciplineTypes"));
}

void TDisciplineTypeWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DisciplineTypeID"), true);
  AddStringField(fields, QStringLiteral("Description"));
}
