#include "model/category_bo.h"

#include "model/table_conventions.h"

void DefineCategoryColumns(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("CategoryCode"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("MinimumAge"));
  AddIntegerField(fields, QStringLiteral("MaximumAge"));
  AddBooleanField(fields, QStringLiteral("AgeMeasuredOnYear"));
  AddStringField(fields, QStringLiteral("Sex"));
  AddIntegerField(fields, QStringLiteral("PersonalShots"));
  AddBooleanField(fields, QStringLiteral("PersonalTenth"));
  AddInt64Field(fields, QStringLiteral("PersonalPrice"));
  AddIntegerField(fields, QStringLiteral("TeamShots"));
  AddBooleanField(fields, QStringLiteral("TeamTenth"));
  AddInt64Field(fields, QStringLiteral("TeamPrice"));
  AddIntegerField(fields, QStringLiteral("ShootersInTeam"));
  AddIntegerField(fields, QStringLiteral("MaxShootersInTeam"));
  AddBooleanField(fields, QStringLiteral("UnlimitedSerieTenth"));
  AddInt64Field(fields, QStringLiteral("UnlimitedSeriePrice"));
  AddBooleanField(fields, QStringLiteral("ChampionshipTenth"));
  AddInt64Field(fields, QStringLiteral("ChampionshipPrice"));
  AddIntegerField(fields, QStringLiteral("SerieSize"));
  AddIntegerField(fields, QStringLiteral("ExcludeWorstShots"));
}

TCategoryWrapper::TCategoryWrapper()
{
  SetTableName(*this, QStringLiteral("Categories"));
}

void TCategoryWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CategoryID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionDisciplineID"));
  DefineCategoryColumns(fields);
}

TCategoryBO::TCategoryBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("CategoryID"));
  SetDefaults();
}

void TCategoryBO::SetDefaults()
{
  SetDescription(QStringLiteral(""));
  ClearMinimumAge();
  ClearMaximumAge();
  SetAgeMeasuredOnYear(true);
  SetSex(QStringLiteral("B"));
  SetPersonalShots(40);
  SetPersonalTenth(false);
  FW_FIELD(u"PersonalPrice").Clear();
  SetTeamShots(40);
  SetTeamTenth(false);
  FW_FIELD(u"TeamPrice").Clear();
  SetShootersInTeam(3);
  SetMaxShootersInTeam(3);
  SetUnlimitedSerieTenth(false);
  FW_FIELD(u"UnlimitedSeriePrice").Clear();
  SetChampionshipTenth(false);
  FW_FIELD(u"ChampionshipPrice").Clear();
  SetSerieSize(10);
  SetExcludeWorstShots(0);
}

TCategorySexType TCategoryBO::GetSexType() const
{
  const QString sex = GetSex();
  if (sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
    return cstMale;
  if (sex.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
    return cstWoman;
  return cstBoth;
}

void TCategoryBO::SetSexKind(int value)
{
  if (value == cstMale)
    SetSex(QStringLiteral("M"));
  else if (value == cstWoman)
    SetSex(QStringLiteral("F"));
  else
    SetSex(QStringLiteral("B"));
}
