#pragma once

// A member counted in a team total (table Teamtotalparticipants).

#include "framework/custom_object.h"

class TTeamTotalParticipantWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamTotalParticipantWrapper)

public:
  TTeamTotalParticipantWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamTotalParticipantBO : public TTeamTotalParticipantWrapper
{
  FW_CLASS(TTeamTotalParticipantBO)
};
