#pragma once

// A member counted in a team total (table Teamtotalparticipants).

#include "framework/custom_object.h"

class TTeamTotalParticipantWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamTotalParticipantWrapper)

public:
  TTeamTotalParticipantWrapper();

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamTotalParticipantBO : public TTeamTotalParticipantWrapper
{
  FW_CLASS(TTeamTotalParticipantBO)
};
