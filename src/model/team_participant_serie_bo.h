#pragma once

// A series of a team member's total (table Teamparticipantseries).

#include "framework/custom_object.h"

class TTeamParticipantSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamParticipantSerieWrapper)

public:
  TTeamParticipantSerieWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FieldByName(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FieldByName(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FieldByName(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FieldByName(u"Serie").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamParticipantSerieBO : public TTeamParticipantSerieWrapper
{
  FW_CLASS(TTeamParticipantSerieBO)
};
