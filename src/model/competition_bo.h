#pragma once

// One competition (table Competitions).

#include "framework/custom_object.h"
#include "model/model_types.h"

class TCompetitionWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionWrapper)

public:
  TCompetitionWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  // A number the program does not know stays what it is (callers compare
  // with the named kinds and treat any other as unknown).
  TCompetitionType GetCompetitionType() const
  {
    return static_cast<TCompetitionType>(FW_FIELD(u"CompetitionType").GetAsInteger());
  }
  void SetCompetitionType(TCompetitionType value) { FW_FIELD(u"CompetitionType").SetAsInteger(value); }
  QString GetTitle() const { return FW_FIELD(u"Title").GetAsString(); }
  void SetTitle(const QString &value) { FW_FIELD(u"Title").SetAsString(value); }
  QString GetOrganisation() const { return FW_FIELD(u"Organisation").GetAsString(); }
  void SetOrganisation(const QString &value) { FW_FIELD(u"Organisation").SetAsString(value); }
  TDateTime GetBeginDate() const { return FW_FIELD(u"BeginDate").GetAsDateTime(); }
  void SetBeginDate(TDateTime value) { FW_FIELD(u"BeginDate").SetAsDateTime(value); }
  TDateTime GetEndDate() const { return FW_FIELD(u"EndDate").GetAsDateTime(); }
  void SetEndDate(TDateTime value) { FW_FIELD(u"EndDate").SetAsDateTime(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new competition is a simple match without dates. It does not stamp
// Created and Modified: the competition editor sets them itself.
class TCompetitionBO : public TCompetitionWrapper
{
  FW_CLASS(TCompetitionBO)

public:
  TCompetitionBO();

  bool IsBeginDateNull() const { return FW_FIELD(u"BeginDate").IsNull(); }
  bool IsEndDateNull() const { return FW_FIELD(u"EndDate").IsNull(); }
  void ClearBeginDate() { FW_FIELD(u"BeginDate").Clear(); }
  void ClearEndDate() { FW_FIELD(u"EndDate").Clear(); }
  void ClearCompetitionID() { FW_FIELD(u"CompetitionID").Clear(); }

  // A shooter's age in whole years on the competition's reference day: the
  // end date, else the begin date, else today, moved to 31 December of its
  // year (amtYear) or to the next 30 September (amtKNSA; any other mode keeps
  // the day). Ages of 1 or less count as 0.
  int GetShooterAge(int mode, TDateTime birthDate) const;
  // The same with the reference day given (the date part counts).
  static int ShooterAgeOn(int mode, TDateTime referenceDate, TDateTime birthDate);
};
