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

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  // The club the team represents; may be NULL.
  int GetClubID() const { return FW_FIELD(u"ClubID").GetAsInteger(); }
  void SetClubID(int value) { FW_FIELD(u"ClubID").SetAsInteger(value); }
  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  int GetTeamNumber() const { return FW_FIELD(u"TeamNumber").GetAsInteger(); }
  void SetTeamNumber(int value) { FW_FIELD(u"TeamNumber").SetAsInteger(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  QString GetTeamName() const { return FW_FIELD(u"TeamName").GetAsString(); }
  void SetTeamName(const QString &value) { FW_FIELD(u"TeamName").SetAsString(value); }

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

  void ClearTeamID() { FW_FIELD(u"TeamID").Clear(); }
  bool IsClubIDNull() const { return FW_FIELD(u"ClubID").IsNull(); }
};
