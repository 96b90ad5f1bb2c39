#pragma once

// A country (table Countries), keyed by its ISO two-letter code, which the
// user types in. Clubs and shooters name their country by that code.

#include "framework/custom_object.h"

class TCountryWrapper : public TFwCustomObject
{
  FW_CLASS(TCountryWrapper)

public:
  TCountryWrapper();

  QString GetCountryID() const { return FW_FIELD(u"CountryID").GetAsString(); }
  void SetCountryID(const QString &value) { FW_FIELD(u"CountryID").SetAsString(value); }
  QString GetCountryName() const { return FW_FIELD(u"CountryName").GetAsString(); }
  void SetCountryName(const QString &value) { FW_FIELD(u"CountryName").SetAsString(value); }
  QString GetAlpha3() const { return FW_FIELD(u"Alpha3").GetAsString(); }
  void SetAlpha3(const QString &value) { FW_FIELD(u"Alpha3").SetAsString(value); }
  int GetCountryNumber() const { return FW_FIELD(u"CountryNumber").GetAsInteger(); }
  void SetCountryNumber(int value) { FW_FIELD(u"CountryNumber").SetAsInteger(value); }
  QString GetPhonePrefix() const { return FW_FIELD(u"PhonePrefix").GetAsString(); }
  void SetPhonePrefix(const QString &value) { FW_FIELD(u"PhonePrefix").SetAsString(value); }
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
  bool IsCountryNumberNull() const { return FW_FIELD(u"CountryNumber").IsNull(); }
  void ClearCountryNumber() { FW_FIELD(u"CountryNumber").Clear(); }
};
