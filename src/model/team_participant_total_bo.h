#pragma once

// A team member's total over its team shots (table Teamparticipanttotals;
// one row per member). The team total takes its best members by Sortkey.

#include "framework/custom_object.h"

class TTeamParticipantTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamParticipantTotalWrapper)

public:
  TTeamParticipantTotalWrapper();

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamParticipantTotalBO : public TTeamParticipantTotalWrapper
{
  FW_CLASS(TTeamParticipantTotalBO)
};
