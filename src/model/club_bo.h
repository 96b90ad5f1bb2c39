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

  int GetClubID() const { return FW_FIELD(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FW_FIELD(u"ClubID").SetAsInteger(value); }
  QString GetClubName() const { return FW_FIELD(u"ClubName").GetAsString(); }
  void SetClubName(const QString &value) { FW_FIELD(u"ClubName").SetAsString(value); }
  QString GetClubAddress() const { return FW_FIELD(u"ClubAddress").GetAsString(); }
  void SetClubAddress(const QString &value) { FW_FIELD(u"ClubAddress").SetAsString(value); }
  QString GetClubPostalCode() const { return FW_FIELD(u"ClubPostalCode").GetAsString(); }
  void SetClubPostalCode(const QString &value) { FW_FIELD(u"ClubPostalCode").SetAsString(value); }
  QString GetClubCity() const { return FW_FIELD(u"ClubCity").GetAsString(); }
  void SetClubCity(const QString &value) { FW_FIELD(u"ClubCity").SetAsString(value); }
  QString GetClubCountryID() const { return FW_FIELD(u"ClubCountryID").GetAsString(); }
  void SetClubCountryID(const QString &value) { FW_FIELD(u"ClubCountryID").SetAsString(value); }
  QString GetClubPhone() const { return FW_FIELD(u"ClubPhone").GetAsString(); }
  void SetClubPhone(const QString &value) { FW_FIELD(u"ClubPhone").SetAsString(value); }
  QString GetSecretariatName() const { return FW_FIELD(u"SecretariatName").GetAsString(); }
  void SetSecretariatName(const QString &value) { FW_FIELD(u"SecretariatName").SetAsString(value); }
  QString GetSecretariatAddress() const { return FW_FIELD(u"SecretariatAddress").GetAsString(); }
  void SetSecretariatAddress(const QString &value) { FW_FIELD(u"SecretariatAddress").SetAsString(value); }
  QString GetSecretariatPostalCode() const { return FW_FIELD(u"SecretariatPostalCode").GetAsString(); }
  void SetSecretariatPostalCode(const QString &value)
  {
    FW_FIELD(u"SecretariatPostalCode").SetAsString(value);
  }
  QString GetSecretariatCity() const { return FW_FIELD(u"SecretariatCity").GetAsString(); }
  void SetSecretariatCity(const QString &value) { FW_FIELD(u"SecretariatCity").SetAsString(value); }
  QString GetSecretariatPhone() const { return FW_FIELD(u"SecretariatPhone").GetAsString(); }
  void SetSecretariatPhone(const QString &value) { FW_FIELD(u"SecretariatPhone").SetAsString(value); }
  QString GetEmail() const { return FW_FIELD(u"Email").GetAsString(); }
  void SetEmail(const QString &value) { FW_FIELD(u"Email").SetAsString(value); }
  QString GetHomepage() const { return FW_FIELD(u"Homepage").GetAsString(); }
  void SetHomepage(const QString &value) { FW_FIELD(u"Homepage").SetAsString(value); }
  QString GetComment() const { return FW_FIELD(u"Comment").GetAsString(); }
  void SetComment(const QString &value) { FW_FIELD(u"Comment").SetAsString(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  bool GetIsVisible() const { return FW_FIELD(u"IsVisible").GetAsBoolean(); }
  void SetIsVisible(bool value) { FW_FIELD(u"IsVisible").SetAsBoolean(value); }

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
