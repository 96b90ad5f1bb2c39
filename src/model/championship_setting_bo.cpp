#include "model/championship_setting_bo.h"

#include "model/table_conventions.h"

TChampionshipSettingWrapper::TChampionshipSettingWrapper()
{
  SetTableName(*this, QStringLiteral("ChampionshipSettings"));
}

void TChampionshipSettingWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddStringField(fields, QStringLiteral("Formula1"));
  AddStringField(fields, QStringLiteral("Formula2"));
}

TChampionshipSettingBO::TChampionshipSettingBO()
{
  SetFormula1(DefaultFormula1());
  SetFormula2(QString());
}

QString TChampionshipSettingBO::DefaultFormula1()
{
  return QStringLiteral("S1 + S2 + S3 + S4 + S5 + S11 + S12 + S13 + S14 + S15 + S21 + S22 + S23 + S24 + S25");
}
