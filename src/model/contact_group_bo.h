#pragma once

// A contact group of a competition (table ContactGroups): a name and the
// colour of the accreditation cards of its members. A participants group
// stands for the competitors themselves, optionally narrowed to one
// competition discipline, category or class.

#include "framework/custom_object.h"

class TContactGroupWrapper : public TFwCustomObject
{
  FW_CLASS(TContactGroupWrapper)

public:
  TContactGroupWrapper();

  int GetContactGroupID() const { return FW_FIELD(u"ContactGroupID").GetAsInteger(); }
  void SetContactGroupID(int value) { FW_FIELD(u"ContactGroupID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  bool GetParticipantsGroup() const { return FW_FIELD(u"ParticipantsGroup").GetAsBoolean(); }
  void SetParticipantsGroup(bool value) { FW_FIELD(u"ParticipantsGroup").SetAsBoolean(value); }
  // The narrowing keys read 0 while they are NULL.
  int GetCompetitionDisciplineID() const { return FW_FIELD(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FW_FIELD(u"CompetitionDisciplineID").SetAsInteger(value); }
  bool IsCompetitionDisciplineIDNull() const { return FW_FIELD(u"CompetitionDisciplineID").IsNull(); }
  void ClearCompetitionDisciplineID() { FW_FIELD(u"CompetitionDisciplineID").Clear(); }
  int GetCategoryID() const { return FW_FIELD(u"CategoryID").GetAsInteger(); }
  void SetCategoryID(int value) { FW_FIELD(u"CategoryID").SetAsInteger(value); }
  bool IsCategoryIDNull() const { return FW_FIELD(u"CategoryID").IsNull(); }
  void ClearCategoryID() { FW_FIELD(u"CategoryID").Clear(); }
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  bool IsClassIDNull() const { return FW_FIELD(u"ClassID").IsNull(); }
  void ClearClassID() { FW_FIELD(u"ClassID").Clear(); }
  // Red in the low byte (model/colors.h).
  int GetAccreditationColor() const { return FW_FIELD(u"AccreditationColor").GetAsInteger(); }
  void SetAccreditationColor(int value) { FW_FIELD(u"AccreditationColor").SetAsInteger(value); }
  bool IsAccreditationColorNull() const { return FW_FIELD(u"AccreditationColor").IsNull(); }
  void ClearAccreditationColor() { FW_FIELD(u"AccreditationColor").Clear(); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new group is no participants group and has no narrowing and no colour;
// its key comes from GEN_CONTACTGROUPID on the first store.
class TContactGroupBO : public TContactGroupWrapper
{
  FW_CLASS(TContactGroupBO)

public:
  TContactGroupBO();

  // Stamps Created and Modified. A group that is not a participants group
  // keeps no discipline, category or class: the database deletes a group
  // with the discipline, category or class it names, and a group of
  // officials must not vanish, with its contacts, when a class it once
  // named is deleted. A key of 0 or less is stored as NULL.
  void BeforeStore() override;

  // Whether the group gives a competitor of that competition discipline,
  // category and class its card: only participants groups do; a class
  // group for its class, a category group (no class) for its category, and
  // any other for its discipline or, without one, for everybody.
  bool AppliesToCompetitor(int competitionDisciplineID, int categoryID, int classID) const;
};
