#pragma once

// A team of a competition (table Teams). Its members are the participants
// whose TeamID is the team's; its class's category gives the team's shots,
// series size and members counted.

#include "framework/custom_object.h"

class TTeamWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamWrapper)

public:
  TTeamWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  // The club the team represents; may be NULL.
  int GetClubID() const { return FieldByName(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FieldByName(u"ClubID").SetAsInteger(value); }
  int GetClassID() const { return FieldByName(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FieldByName(u"ClassID").SetAsInteger(value); }
  int GetTeamNumber() const { return FieldByName(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FieldByName(u"TeamNumber").SetAsInteger(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  QString GetTeamName() const { return FieldByName(u"TeamName").GetAsString(); }
  void SetTeamName(const QString &value) { FieldByName(u"TeamName").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// TeamID comes from "GEN_TEAMID"; Created is stamped on the first store and
// Modified on every store that changes a field.
class TTeamBO : public TTeamWrapper
{
  FW_CLASS(TTeamBO)

public:
  TTeamBO();

  void BeforeStore() override;

  void ClearTeamID() { FieldByName(u"TeamID").Clear(); }
  bool IsClubIDNull() const { return FieldByName(u"ClubID").IsNull(); }
};
