#pragma once

// A series of a team total (table Teamseries).

#include "framework/custom_object.h"

class TTeamSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamSerieWrapper)

public:
  TTeamSerieWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  int GetSerieNumber() const { return FieldByName(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FieldByName(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FieldByName(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FieldByName(u"Serie").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamSerieBO : public TTeamSerieWrapper
{
  FW_CLASS(TTeamSerieBO)
};
