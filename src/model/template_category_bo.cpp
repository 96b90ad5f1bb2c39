#include "model/template_category_bo.h"

#include "model/table_conventions.h"

TTemplateCategoryWrapper::TTemplateCategoryWrapper()
{
  SetName(QStringLiteral("TemplateCategories"));
}

void TTemplateCategoryWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TemplateCategoryID"), true);
  AddIntegerField(fields, QStringLiteral("TemplateDisciplineID"));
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

TTemplateCategoryBO::TTemplateCategoryBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TemplateCategoryID"));
  SetDefaults();
}

void TTemplateCategoryBO::SetDefaults()
{
  SetAgeMeasuredOnYear(false);
  FieldByName(u"ChampionshipPrice").Clear();
  SetChampionshipTenth(false);
  SetDescription(QStringLiteral(""));
  FieldByName(u"MaximumAge").Clear();
  SetMaxShootersInTeam(3);
  FieldByName(u"MinimumAge").Clear();
  FieldByName(u"PersonalPrice").Clear();
  SetPersonalShots(40);
  SetPersonalTenth(false);
  SetSerieSize(10);
  SetSex(QStringLiteral("B"));
  SetShootersInTeam(3);
  FieldByName(u"TeamPrice").Clear();
  SetTeamShots(40);
  SetTeamTenth(false);
  FieldByName(u"UnlimitedSeriePrice").Clear();
  SetUnlimitedSerieTenth(false);
  SetExcludeWorstShots(0);
}

TCategorySexType TTemplateCategoryBO::GetSexType() const
{
  const QString sex = GetSex();
  if (sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
    return cstMale;
  if (sex.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
    return cstWoman;
  return cstBoth;
}

void TTemplateCategoryBO::SetSexKind(int value)
{
  if (value == cstMale)
    SetSex(QStringLiteral("M"));
  else if (value == cstWoman)
    SetSex(QStringLiteral("F"));
  else
    SetSex(QStringLiteral("B"));
}
