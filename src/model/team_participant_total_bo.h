#pragma once

// A team member's total over its team shots (table Teamparticipanttotals;
// one row per member). The team total takes its best members by Sortkey.

#include "framework/custom_object.h"

class TTeamParticipantTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamParticipantTotalWrapper)

public:
  TTeamParticipantTotalWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamParticipantTotalBO : public TTeamParticipantTotalWrapper
{
  FW_CLASS(TTeamParticipantTotalBO)
};
