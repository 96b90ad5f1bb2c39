#include "model/country_bo.h"

#include "model/table_conventions.h"

TCountryWrapper::TCountryWrapper()
{
  SetTableName(*this, QStringLiteral("Countries"));
}

void TCountryWrapper::DefineFields(TFwFieldList &fields)
{
  AddStringField(fields, QStringLiteral("CountryID"), true);
  AddStringField(fields, QStringLiteral("CountryName"));
  AddStringField(fields, QStringLiteral("Alpha3"));
  AddIntegerField(fields, QStringLiteral("CountryNumber"));
  AddStringField(fields, QStringLiteral("PhonePrefix"));
  AddMemoryStreamField(fields, QStringLiteral("CountryFlag"));
}
