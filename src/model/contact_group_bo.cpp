#include "model/contact_group_bo.h"

#include "framework/number_format.h"
#include "model/table_conventions.h"

TContactGroupWrapper::TContactGroupWrapper()
{
  SetTableName(*this, QStringLiteral("ContactGroups"));
}

void TContactGroupWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ContactGroupID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddBooleanField(fields, QStringLiteral("ParticipantsGroup"));
  AddIntegerField(fields, QStringLiteral("CompetitionDisciplineID"));
  AddIntegerField(fields, QStringLiteral("CategoryID"));
  AddIntegerField(fields, QStringLiteral("ClassID"));
  AddIntegerField(fields, QStringLiteral("AccreditationColor"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
}

TContactGroupBO::TContactGroupBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ContactGroupID"));
  SetDescription(QStringLiteral(""));
  SetParticipantsGroup(false);
  const TDateTime now = Now();
  SetCreated(now);
  SetModified(now);
}

void TContactGroupBO::BeforeStore()
{
  if (!IsDeleted())
  {
    // A key of 0 or less names no row (the competition copy maps a key it
    // did not copy to 0): it is stored as NULL, which the foreign keys take.
    const bool participants = GetParticipantsGroup();
    if (!IsCompetitionDisciplineIDNull() && (!participants || GetCompetitionDisciplineID() <= 0))
      ClearCompetitionDisciplineID();
    if (!IsCategoryIDNull() && (!participants || GetCategoryID() <= 0))
      ClearCategoryID();
    if (!IsClassIDNull() && (!participants || GetClassID() <= 0))
      ClearClassID();
  }
  TContactGroupWrapper::BeforeStore();
  StampCreatedModified(*this);
}

bool TContactGroupBO::AppliesToCompetitor(int competitionDisciplineID, int categoryID, int classID) const
{
  if (!GetParticipantsGroup())
    return false;
  if (GetClassID() > 0)
    return GetClassID() == classID;
  if (GetCategoryID() > 0)
    return GetCategoryID() == categoryID;
  return GetCompetitionDisciplineID() <= 0 || GetCompetitionDisciplineID() == competitionDisciplineID;
}
