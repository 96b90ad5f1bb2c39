#include "model/shooter_bo.h"

#include "model/table_conventions.h"

TShooterWrapper::TShooterWrapper()
{
  SetTableName(*this, QStringLiteral("Shooters"));
}

void TShooterWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ShooterID"), true);
  AddStringField(fields, QStringLiteral("FirstInitials"));
  AddStringField(fields, QStringLiteral("FirstName"));
  AddStringField(fields, QStringLiteral("LastName"));
  AddStringField(fields, QStringLiteral("MiddleName"));
  AddStringField(fields, QStringLiteral("Address"));
  AddStringField(fields, QStringLiteral("PostalCode"));
  AddStringField(fields, QStringLiteral("City"));
  AddStringField(fields, QStringLiteral("CountryID"));
  AddStringField(fields, QStringLiteral("Phone"));
  AddStringField(fields, QStringLiteral("MobilePhone"));
  AddDateTimeField(fields, QStringLiteral("Birthdate"));
  AddStringField(fields, QStringLiteral("Email"));
  AddStringField(fields, QStringLiteral("Homepage"));
  AddStringField(fields, QStringLiteral("Sex"));
  AddStringField(fields, QStringLiteral("BankAccount"));
  AddStringField(fields, QStringLiteral("Comment"));
  AddIntegerField(fields, QStringLiteral("MainClubID"));
  AddDateTimeField(fields, QStringLiteral("Created"));
  AddModifiedStampField(fields);
  AddBooleanField(fields, QStringLiteral("IsVisible"));
  AddStringField(fields, QStringLiteral("IBAN"));
  AddStringField(fields, QStringLiteral("BIC"));
}

TShooterBO::TShooterBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ShooterID"));
  SetFirstInitials(QStringLiteral(""));
  SetFirstName(QStringLiteral(""));
  SetLastName(QStringLiteral(""));
  SetMiddleName(QStringLiteral(""));
  // The bank columns are required (empty when unknown): a shooter entered
  // without bank data must still store.
  SetBankAccount(QStringLiteral(""));
  SetIBAN(QStringLiteral(""));
  SetBIC(QStringLiteral(""));
  const TDateTime now = Now();
  SetCreated(now);
  SetModified(now);
  SetIsVisible(true);
}

void TShooterBO::BeforeStore()
{
  TShooterWrapper::BeforeStore();
  StampCreatedModified(*this);
}
