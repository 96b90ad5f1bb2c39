#pragma once

// A country (table Countries), keyed by its ISO two-letter code, which the
// user types in. Clubs and shooters name their country by that code.

#include "framework/custom_object.h"

class TCountryWrapper : public TFwCustomObject
{
  FW_CLASS(TCountryWrapper)

public:
  TCountryWrapper();

  QString GetCountryID() const { return FieldByName(u"CountryID").GetAsString(); }
  void SetCountryID(const QString &value) { FieldByName(u"CountryID").SetAsString(value); }
  QString GetCountryName() const { return FieldByName(u"CountryName").GetAsString(); }
  void SetCountryName(const QString &value) { FieldByName(u"CountryName").SetAsString(value); }
  QString GetAlpha3() const { return FieldByName(u"Alpha3").GetAsString(); }
  void SetAlpha3(const QString &value) { FieldByName(u"Alpha3").SetAsString(value); }
  int GetCountryNumber() const { return FieldByName(u"CountryNumber").GetAsInteger(); }
  void SetCountryNumber(int value) { FieldByName(u"CountryNumber").SetAsInteger(value); }
  QString GetPhonePrefix() const { return FieldByName(u"PhonePrefix").GetAsString(); }
  void SetPhonePrefix(const QString &value) { FieldByName(u"PhonePrefix").SetAsString(value); }
  // CountryFlag is loaded and stored with the row; the flag editor reaches
  // it through the field itself.

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// No key generator and no defaults: the code is the user's.
class TCountryBO : public TCountryWrapper
{
  FW_CLASS(TCountryBO)

public:
  // A country without a numeric code holds NULL there.
  bool IsCountryNumberNull() const { return FieldByName(u"CountryNumber").IsNull(); }
  void ClearCountryNumber() { FieldByName(u"CountryNumber").Clear(); }
};
