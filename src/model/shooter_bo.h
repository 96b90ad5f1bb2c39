#pragma once

// A shooter (table Shooters): a person in the master data with address,
// contact and bank data, birth date, sex and main club. Licences, photos and
// weapons hang off the shooter in tables of their own.

#include "framework/custom_object.h"
#include "framework/number_format.h"

class TShooterWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterWrapper)

public:
  TShooterWrapper();

  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }
  QString GetFirstInitials() const { return FW_FIELD(u"FirstInitials").GetAsString(); }
  void SetFirstInitials(const QString &value) { FW_FIELD(u"FirstInitials").SetAsString(value); }
  QString GetFirstName() const { return FW_FIELD(u"FirstName").GetAsString(); }
  void SetFirstName(const QString &value) { FW_FIELD(u"FirstName").SetAsString(value); }
  QString GetLastName() const { return FW_FIELD(u"LastName").GetAsString(); }
  void SetLastName(const QString &value) { FW_FIELD(u"LastName").SetAsString(value); }
  // Middle name or name particle ("van der").
  QString GetMiddleName() const { return FW_FIELD(u"MiddleName").GetAsString(); }
  void SetMiddleName(const QString &value) { FW_FIELD(u"MiddleName").SetAsString(value); }
  QString GetAddress() const { return FW_FIELD(u"Address").GetAsString(); }
  void SetAddress(const QString &value) { FW_FIELD(u"Address").SetAsString(value); }
  QString GetPostalCode() const { return FW_FIELD(u"PostalCode").GetAsString(); }
  void SetPostalCode(const QString &value) { FW_FIELD(u"PostalCode").SetAsString(value); }
  QString GetCity() const { return FW_FIELD(u"City").GetAsString(); }
  void SetCity(const QString &value) { FW_FIELD(u"City").SetAsString(value); }
  // The country's code in Countries.
  QString GetCountryID() const { return FW_FIELD(u"CountryID").GetAsString(); }
  void SetCountryID(const QString &value) { FW_FIELD(u"CountryID").SetAsString(value); }
  QString GetPhone() const { return FW_FIELD(u"Phone").GetAsString(); }
  void SetPhone(const QString &value) { FW_FIELD(u"Phone").SetAsString(value); }
  QString GetMobilePhone() const { return FW_FIELD(u"MobilePhone").GetAsString(); }
  void SetMobilePhone(const QString &value) { FW_FIELD(u"MobilePhone").SetAsString(value); }
  TDateTime GetBirthDate() const { return FW_FIELD(u"Birthdate").GetAsDateTime(); }
  void SetBirthDate(TDateTime value) { FW_FIELD(u"Birthdate").SetAsDateTime(value); }
  QString GetEmail() const { return FW_FIELD(u"Email").GetAsString(); }
  void SetEmail(const QString &value) { FW_FIELD(u"Email").SetAsString(value); }
  QString GetHomepage() const { return FW_FIELD(u"Homepage").GetAsString(); }
  void SetHomepage(const QString &value) { FW_FIELD(u"Homepage").SetAsString(value); }
  // "M" man, "F" woman, anything else not given.
  QString GetSex() const { return FW_FIELD(u"Sex").GetAsString(); }
  void SetSex(const QString &value) { FW_FIELD(u"Sex").SetAsString(value); }
  QString GetBankAccount() const { return FW_FIELD(u"BankAccount").GetAsString(); }
  void SetBankAccount(const QString &value) { FW_FIELD(u"BankAccount").SetAsString(value); }
  QString GetComment() const { return FW_FIELD(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FW_FIELD(u"Comment").SetAsString(value); }
  int GetMainClubID() const { return FW_FIELD(u"MainClubID").GetAsInteger(); }
  void SetMainClubID(int value) { FW_FIELD(u"MainClubID").SetAsInteger(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  bool GetIsVisible() const { return FW_FIELD(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FW_FIELD(u"IsVisible").SetAsBoolean(value); }
  QString GetIBAN() const { return FW_FIELD(u"IBAN").GetAsString(); }
  void SetIBAN(const QString &value) { FW_FIELD(u"IBAN").SetAsString(value); }
  QString GetBIC() const { return FW_FIELD(u"BIC").GetAsString(); }
  void SetBIC(const QString &value) { FW_FIELD(u"BIC").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new shooter has empty names and bank data, is visible and is stamped
// now; its key comes from GEN_SHOOTERID on the first store.
class TShooterBO : public TShooterWrapper
{
  FW_CLASS(TShooterBO)

public:
  TShooterBO();

  // Created when the shooter is new, Modified whenever something changed.
  void BeforeStore() override;

  bool IsBirthDateNull() const { return FW_FIELD(u"Birthdate").IsNull(); }
  void ClearBirthDate() { FW_FIELD(u"Birthdate").Clear(); }
  bool IsMainClubIDNull() const { return FW_FIELD(u"MainClubID").IsNull(); }
};
