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

  int GetShooterID() const { return FieldByName(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FieldByName(u"ShooterID").SetAsInteger(value); }
  QString GetFirstInitials() const { return FieldByName(u"FirstInitials").GetAsString(); }
  void SetFirstInitials(const QString &value) { FieldByName(u"FirstInitials").SetAsString(value); }
  QString GetFirstName() const { return FieldByName(u"FirstName").GetAsString(); }
  void SetFirstName(const QString &value) { FieldByName(u"FirstName").SetAsString(value); }
  QString GetLastName() const { return FieldByName(u"LastName").GetAsString(); }
  void SetLastName(const QString &value) { FieldByName(u"LastName").SetAsString(value); }
  // Middle name or name particle ("van der").
  QString GetMiddleName() const { return FieldByName(u"MiddleName").GetAsString(); }
  void SetMiddleName(const QString &value) { FieldByName(u"MiddleName").SetAsString(value); }
  QString GetAddress() const { return FieldByName(u"Address").GetAsString(); }
  void SetAddress(const QString &value) { FieldByName(u"Address").SetAsString(value); }
  QString GetPostalCode() const { return FieldByName(u"PostalCode").GetAsString(); }
  void SetPostalCode(const QString &value) { FieldByName(u"PostalCode").SetAsString(value); }
  QString GetCity() const { return FieldByName(u"City").GetAsString(); }
  void SetCity(const QString &value) { FieldByName(u"City").SetAsString(value); }
  // The country's code in Countries.
  QString GetCountryID() const { return FieldByName(u"CountryID").GetAsString(); }
  void SetCountryID(const QString &value) { FieldByName(u"CountryID").SetAsString(value); }
  QString GetPhone() const { return FieldByName(u"Phone").GetAsString(); }
  void SetPhone(const QString &value) { FieldByName(u"Phone").SetAsString(value); }
  QString GetMobilePhone() const { return FieldByName(u"MobilePhone").GetAsString(); }
  void SetMobilePhone(const QString &value) { FieldByName(u"MobilePhone").SetAsString(value); }
  TDateTime GetBirthDate() const { return FieldByName(u"Birthdate").GetAsDateTime(); }
  void SetBirthDate(TDateTime value) { FieldByName(u"Birthdate").SetAsDateTime(value); }
  QString GetEmail() const { return FieldByName(u"Email").GetAsString(); }
  void SetEmail(const QString &value) { FieldByName(u"Email").SetAsString(value); }
  QString GetHomepage() const { return FieldByName(u"Homepage").GetAsString(); }
  void SetHomepage(const QString &value) { FieldByName(u"Homepage").SetAsString(value); }
  // "M" man, "F" woman, anything else not given.
  QString GetSex() const { return FieldByName(u"Sex").GetAsString(); }
  void SetSex(const QString &value) { FieldByName(u"Sex").SetAsString(value); }
  QString GetBankAccount() const { return FieldByName(u"BankAccount").GetAsString(); }
  void SetBankAccount(const QString &value) { FieldByName(u"BankAccount").SetAsString(value); }
  QString GetComment() const { return FieldByName(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FieldByName(u"Comment").SetAsString(value); }
  int GetMainClubID() const { return FieldByName(u"MainClubID").GetAsInteger(); }
  void SetMainClubID(int value) { FieldByName(u"MainClubID").SetAsInteger(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  bool GetIsVisible() const { return FieldByName(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FieldByName(u"IsVisible").SetAsBoolean(value); }
  QString GetIBAN() const { return FieldByName(u"IBAN").GetAsString(); }
  void SetIBAN(const QString &value) { FieldByName(u"IBAN").SetAsString(value); }
  QString GetBIC() const { return FieldByName(u"BIC").GetAsString(); }
  void SetBIC(const QString &value) { FieldByName(u"BIC").SetAsString(value); }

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

  bool IsBirthDateNull() const { return FieldByName(u"Birthdate").IsNull(); }
  void ClearBirthDate() { FieldByName(u"Birthdate").Clear(); }
  bool IsMainClubIDNull() const { return FieldByName(u"MainClubID").IsNull(); }
};
