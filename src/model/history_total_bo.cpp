#include "model/history_total_bo.h"

#include "model/table_conventions.h"

THistoryTotalWrapper::THistoryTotalWrapper()
{
  SetTableName(*this, QStringLiteral("Historytotals"));
}

void THistoryTotalWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("HistoryTotalID"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("HistoryYear"));
  AddDateTimeField(fields, QStringLiteral("HistoryDatetime"));
  AddNumberField(fields, QStringLiteral("Total"));
  AddIntegerField(fields, QStringLiteral("Shots"));
}

THistoryTotalBO::THistoryTotalBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("HistoryTotalID"));
}
