#pragma once

// A contact of a competition (table Contacts): a shooter of the master data
// with a function at the competition, in one of its contact groups, who
// gets an accreditation card.

#include "framework/custom_object.h"

class TContactWrapper : public TFwCustomObject
{
  FW_CLASS(TContactWrapper)

public:
  TContactWrapper();

  int GetContactID() const { return FW_FIELD(u"ContactID").GetAsInteger(); }
  void SetContactID(int value) { FW_FIELD(u"ContactID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }
  int GetContactGroupID() const { return FW_FIELD(u"ContactGroupID").GetAsInteger(); }
  void SetContactGroupID(int value) { FW_FIELD(u"ContactGroupID").SetAsInteger(value); }
  QString GetContactFunction() const { return FW_FIELD(u"ContactFunction").GetAsString(); }
  void SetContactFunction(const QString &value) { FW_FIELD(u"ContactFunction").SetAsString(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new contact has no shooter and no group yet and an empty function; its
// key comes from GEN_CONTACTID on the first store.
class TContactBO : public TContactWrapper
{
  FW_CLASS(TContactBO)

public:
  TContactBO();

  // Created when the contact is new, Modified whenever something changed.
  void BeforeStore() override;
};
