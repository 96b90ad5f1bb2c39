#pragma once

// A series of a team total (table Teamseries).

#include "framework/custom_object.h"

class TTeamSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamSerieWrapper)

public:
  TTeamSerieWrapper();

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  int GetSerieNumber() const { return FW_FIELD(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FW_FIELD(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FW_FIELD(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FW_FIELD(u"Serie").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TTeamSerieBO : public TTeamSerieWrapper
{
  FW_CLASS(TTeamSerieBO)
};
