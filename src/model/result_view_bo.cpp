#include "model/result_view_bo.h"

#include "model/table_conventions.h"

TResultViewWrapper::TResultViewWrapper()
{
  SetTableName(*this, QStringLiteral("Resultviews"));
}

void TResultViewWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ResultViewID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddBooleanField(fields, QStringLiteral("DisplayTeamParticipants"));
}

TResultViewBO::TResultViewBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ResultViewID"));
  SetDisplayTeamParticipants(true);
}

TResultViewTypeWrapper::TResultViewTypeWrapper()
{
  SetTableName(*this, QStringLiteral("Resultviewtypes"));
}

void TResultViewTypeWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ResultViewID"), true);
  AddIntegerField(fields, QStringLiteral("ResultViewNumber"), true);
  AddIntegerField(fields, QStringLiteral("DisciplineTypeID"));
}

TResultViewClassWrapper::TResultViewClassWrapper()
{
  SetTableName(*this, QStringLiteral("Resultviewclasses"));
}

void TResultViewClassWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ResultViewID"), true);
  AddIntegerField(fields, QStringLiteral("ResultViewNumber"), true);
  AddIntegerField(fields, QStringLiteral("ClassID"));
}
