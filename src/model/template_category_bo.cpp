#include "model/template_category_bo.h"

#include "model/category_bo.h"

#include "model/table_conventions.h"

TTemplateCategoryWrapper::TTemplateCategoryWrapper()
{
  SetTableName(*this, QStringLiteral("TemplateCategories"));
}

void TTemplateCategoryWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("TemplateCategoryID"), true);
  AddIntegerField(fields, QStringLiteral("TemplateDisciplineID"));
  DefineCategoryColumns(fields);
}

TTemplateCategoryBO::TTemplateCategoryBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("TemplateCategoryID"));
  SetDefaults();
}

void TTemplateCategoryBO::SetDefaults()
{
  SetAgeMeasuredOnYear(false);
  FW_FIELD(u"ChampionshipPrice").Clear();
  SetChampionshipTenth(false);
  SetDescription(QStringLiteral(""));
  FW_FIELD(u"MaximumAge").Clear();
  SetMaxShootersInTeam(3);
  FW_FIELD(u"MinimumAge").Clear();
  FW_FIELD(u"PersonalPrice").Clear();
  SetPersonalShots(40);
  SetPersonalTenth(false);
  SetSerieSize(10);
  SetSex(QStringLiteral("B"));
  SetShootersInTeam(3);
  FW_FIELD(u"TeamPrice").Clear();
  SetTeamShots(40);
  SetTeamTenth(false);
  FW_FIELD(u"UnlimitedSeriePrice").Clear();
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
