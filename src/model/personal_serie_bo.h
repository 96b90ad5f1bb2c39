#pragma once

// A series of a participant's personal total (table Personalseries).

#include "framework/custom_object.h"

class TPersonalSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TPersonalSerieWrapper)

public:
  TPersonalSerieWrapper();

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
class TPersonalSerieBO : public TPersonalSerieWrapper
{
  FW_CLASS(TPersonalSerieBO)
};
