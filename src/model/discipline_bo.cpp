#include "model/discipline_bo.h"

#include "framework/number_format.h"
#include "model/code_texts.h"
#include "model/table_conventions.h"

TDisciplineWrapper::TDisciplineWrapper()
{
  SetTableName(*this, QStringLiteral("Disciplines"));
}

void TDisciplineWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DisciplineID"), true);
  AddStringField(fields, QStringLiteral("DisciplineCode"));
  AddIntegerField(fields, QStringLiteral("TargetID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddNumberField(fields, QStringLiteral("Distance"));
  AddNumberField(fields, QStringLiteral("Caliber"));
  AddStringField(fields, QStringLiteral("CaliberUnit"));
  AddNumberField(fields, QStringLiteral("InnerTenThresholdDistance"));
  AddNumberField(fields, QStringLiteral("InnerTenThresholdPoints"));
  AddBooleanField(fields, QStringLiteral("System"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddIntegerField(fields, QStringLiteral("MaxScore"));
  AddIntegerField(fields, QStringLiteral("MinScore"));
  AddBooleanField(fields, QStringLiteral("IsVisible"));
}

TDisciplineBO::TDisciplineBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("DisciplineID"));
  SetDefaults();
}

void TDisciplineBO::SetDefaults()
{
  SetDisciplineID(0);
  SetDisciplineCode(QStringLiteral(""));
  ClearTargetID();
  SetDescription(QStringLiteral(""));
  FW_FIELD(u"Distance").Clear();
  FW_FIELD(u"Caliber").Clear();
  ClearInnerTenThresholdDistance();
  ClearInnerTenThresholdPoints();
  SetSystem(false);
  const TDateTime now = Now();
  SetCreated(now);
  SetModified(now);
  SetMinScore(0);
  SetMaxScore(10);
  SetIsVisible(true);
}

bool TDisciplineBO::IsCaliberInInches() const
{
  return TrimControls(GetCaliberUnit()).compare(QLatin1String("inch"), Qt::CaseInsensitive) == 0;
}

double TDisciplineBO::GetCaliberInMM() const
{
  const double caliber = GetCaliber();
  if (IsCaliberInInches())
    return caliber * 25.4;
  return caliber;
}
