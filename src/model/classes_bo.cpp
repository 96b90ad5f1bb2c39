#include "model/classes_bo.h"

#include "model/table_conventions.h"

TClassesWrapper::TClassesWrapper()
{
  SetTableName(*this, QStringLiteral("Classes"));
}

void TClassesWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ClassID"), true);
  AddIntegerField(fields, QStringLiteral("CategoryID"));
  AddStringField(fields, QStringLiteral("ClassCode"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("ShotsOnVisual"));
  AddIntegerField(fields, QStringLiteral("PerformanceThreshold"));
  AddIntegerField(fields, QStringLiteral("PersonalWinners"));
  AddIntegerField(fields, QStringLiteral("TeamWinners"));
  AddIntegerField(fields, QStringLiteral("UnlimitedSerieWinners"));
  AddIntegerField(fields, QStringLiteral("ChampionshipWinners"));
  AddIntegerField(fields, QStringLiteral("DivisorWinners"));
}

TClassesBO::TClassesBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ClassID"));
  SetDefaults();
}

void TClassesBO::SetDefaults()
{
  SetDescription(QStringLiteral(""));
  SetShotsOnVisual(1);
  SetPerformanceThreshold(999);
  SetPersonalWinners(3);
  SetTeamWinners(3);
  SetUnlimitedSerieWinners(3);
  SetChampionshipWinners(3);
  SetDivisorWinners(3);
}

QString TClassesBO::GetDisplayDescription() const
{
  const QString description = GetDescription();
  if (description == QLatin1String("-"))
    return QString();
  return description;
}
