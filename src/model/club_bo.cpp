#include "model/club_bo.h"

#include "model/table_conventions.h"

TClubWrapper::TClubWrapper()
{
  SetTableName(*this, QStringLiteral("Clubs"));
}

void TClubWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ClubID"), true);
  AddStringField(fields, QStringLiteral("ClubName"));
  AddStringField(fields, QStringLiteral("ClubAddress"));
  AddStringField(fields, QStringLiteral("ClubPostalCode"));
  AddStringField(fields, QStringLiteral("ClubCity"));
  AddStringField(fields, QStringLiteral("ClubCountryID"));
  AddStringField(fields, QStringLiteral("ClubPhone"));
  AddStringField(fields, QStringLiteral("SecretariatName"));
  AddStringField(fields, QStringLiteral("SecretariatAddress"));
  AddStringField(fields, QStringLiteral("SecretariatPostalCode"));
  AddStringField(fields, QStringLiteral("SecretariatCity"));
  AddStringField(fields, QStringLiteral("SecretariatPhone"));
  AddStringField(fields, QStringLiteral("Email"));
  AddStringField(fields, QStringLiteral("Homepage"));
  AddStringField(fields, QStringLiteral("Comment"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddBooleanField(fields, QStringLiteral("IsVisible"));
}

TClubBO::TClubBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ClubID"));
  SetClubName(QStringLiteral(""));
  const TDateTime now = Now();
  SetCreated(now);
  SetModified(now);
  SetIsVisible(true);
}

void TClubBO::BeforeStore()
{
  TClubWrapper::BeforeStore();
  StampCreatedModified(*this);
}

QString TClubBO::GetDisplayName() const
{
  const QString city = GetClubCity();
  if (city.isEmpty())
    return GetClubName();
  return GetClubName() + QStringLiteral(" - ") + city;
}
