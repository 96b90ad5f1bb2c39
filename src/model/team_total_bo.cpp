#include "model/team_total_bo.h"

#include "model/table_conventions.h"

TTeamTotalWrapper::TTeamTotalWrapper()
{
  SetTableName(*this, QStringLiteral("Teamtotals"));
}

void TTeamTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TeamID"), true);
  AddNumberField(fields, QStringLiteral("Total"));
  AddStringField(fields, QStringLiteral("Sortkey"));
  AddStringField(fields, QStringLiteral("Remarks"));
}

TTeamTotalBO::TTeamTotalBO()
{
  SetRemarks(QString());
  AcceptChanges();
}
