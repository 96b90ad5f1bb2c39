#pragma once

// A series of a team member's total (table Teamparticipantseries).

#include "framework/custom_object.h"

class TTeamParticipantSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamParticipantSerieWrapper)

public:
  TTeamParticipantSerieWrapper();

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FW_FIELD(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FW_FIELD(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FW_FIELD(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FW_FIELD(u"Serie").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamParticipantSerieBO : public TTeamParticipantSerieWrapper
{
  FW_CLASS(TTeamParticipantSerieBO)
};
