#include "model/competition_bo.h"

#include "model/table_conventions.h"

TCompetitionWrapper::TCompetitionWrapper()
{
  SetTableName(*this, QStringLiteral("Competitions"));
}

void TCompetitionWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("CompetitionID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionType"));
  AddStringField(fields, QStringLiteral("Title"));
  AddStringField(fields, QStringLiteral("Organisation"));
  AddDateTimeField(fields, QStringLiteral("BeginDate"));
  AddDateTimeField(fields, QStringLiteral("EndDate"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TCompetitionBO::TCompetitionBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("CompetitionID"));
  SetCompetitionType(ctSimpleMatch);
  ClearBeginDate();
  ClearEndDate();
}

int TCompetitionBO::GetShooterAge(int mode, TDateTime birthDate) const
{
  TDateTime reference;
  if (!IsEndDateNull())
    reference = GetEndDate();
  else if (!IsBeginDateNull())
    reference = GetBeginDate();
  else
    reference = Today();
  return ShooterAgeOn(mode, reference, birthDate);
}

int TCompetitionBO::ShooterAgeOn(int mode, TDateTime referenceDate, TDateTime birthDate)
{
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(DateOf(referenceDate), year, month, day);
  if (mode == amtYear)
  {
    month = 12;
    day = 31;
  }
  else if (mode == amtKNSA)
  {
    if (month >= 10)
      ++year;
    month = 9;
    day = 30;
  }
  int birthYear = 0;
  int birthMonth = 0;
  int birthDay = 0;
  DecodeDate(birthDate, birthYear, birthMonth, birthDay);
  int age = year - birthYear;
  if (month < birthMonth || (month == birthMonth && day < birthDay))
    --age;
  return age > 1 ? age : 0;
}
