#pragma once

// A series of a participant's personal total (table Personalseries).

#include "framework/custom_object.h"

class TPersonalSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TPersonalSerieWrapper)

public:
  TPersonalSerieWrapper();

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
class TPersonalSerieBO : public TPersonalSerieWrapper
{
  FW_CLASS(TPersonalSerieBO)
};
