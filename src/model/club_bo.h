#pragma once

// A club (table Clubs): its address, its secretariat and its visibility in
// the lists. Shooters and participants belong to clubs.

#include "framework/custom_object.h"
#include "framework/number_format.h"

class TClubWrapper : public TFwCustomObject
{
  FW_CLASS(TClubWrapper)

public:
  TClubWrapper();

  int GetClubID() const { return FieldByName(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FieldByName(u"ClubID").SetAsInteger(value); }
  QString GetClubName() const { return FieldByName(u"ClubName").GetAsString(); }
  void SetClubName(const QString &value) { FieldByName(u"ClubName").SetAsString(value); }
  QString GetClubAddress() const { return FieldByName(u"ClubAddress").GetAsString(); }
  void SetClubAddress(const QString &value) { FieldByName(u"ClubAddress").SetAsString(value); }
  QString GetClubPostalCode() const { return FieldByName(u"ClubPostalCode").GetAsString(); }
  void SetClubPostalCode(const QString &value) { FieldByName(u"ClubPostalCode").SetAsString(value); }
  QString GetClubCity() const { return FieldByName(u"ClubCity").GetAsString(); }
  void SetClubCity(const QString &value) { FieldByName(u"ClubCity").SetAsString(value); }
  QString GetClubCountryID() const { return FieldByName(u"ClubCountryID").GetAsString(); }
  void SetClubCountryID(const QString &value) { FieldByName(u"ClubCountryID").SetAsString(value); }
  QString GetClubPhone() const { return FieldByName(u"ClubPhone").GetAsString(); }
  void SetClubPhone(const QString &value) { FieldByName(u"ClubPhone").SetAsString(value); }
  QString GetSecretariatName() const { return FieldByName(u"SecretariatName").GetAsString(); }
  void SetSecretariatName(const QString &value) { FieldByName(u"SecretariatName").SetAsString(value); }
  QString GetSecretariatAddress() const { return FieldByName(u"SecretariatAddress").GetAsString(); }
  void SetSecretariatAddress(const QString &value) { FieldByName(u"SecretariatAddress").SetAsString(value); }
  QString GetSecretariatPostalCode() const { return FieldByName(u"SecretariatPostalCode").GetAsString(); }
  void SetSecretariatPostalCode(const QString &value)
  {
    FieldByName(u"SecretariatPostalCode").SetAsString(value);
  }
  QString GetSecretariatCity() const { return FieldByName(u"SecretariatCity").GetAsString(); }
  void SetSecretariatCity(const QString &value) { FieldByName(u"SecretariatCity").SetAsString(value); }
  QString GetSecretariatPhone() const { return FieldByName(u"SecretariatPhone").GetAsString(); }
  void SetSecretariatPhone(const QString &value) { FieldByName(u"SecretariatPhone").SetAsString(value); }
  QString GetEmail() const { return FieldByName(u"Email").GetAsString(); }
  void SetEmail(const QString &value) { FieldByName(u"Email").SetAsString(value); }
  QString GetHomepage() const { return FieldByName(u"Homepage").GetAsString(); }
  void SetHomepage(const QString &value) { FieldByName(u"Homepage").SetAsString(value); }
  QString GetComment() const { return FieldByName(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FieldByName(u"Comment").SetAsString(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  bool GetIsVisible() const { return FieldByName(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FieldByName(u"IsVisible").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new club has an empty name, is visible and is stamped now; its key
// comes from GEN_CLUBID on the first store.
class TClubBO : public TClubWrapper
{
  FW_CLASS(TClubBO)

public:
  TClubBO();

  // Created when the club is new, Modified whenever something changed.
  void BeforeStore() override;

  // How lists and prints name a club: the name, and " - " with the city
  // when there is one.
  QString GetDisplayName() const;
};
