#pragma once

// An unlimited series of a participant (table Unlimitedseries): derived series
// are cut from the match shots and numbered from 1 (the recalculation deletes
// only those below 100); extra series are bought and carry their own shots.

#include "framework/custom_object.h"

class TUnlimitedSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TUnlimitedSerieWrapper)

public:
  TUnlimitedSerieWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FW_FIELD(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FW_FIELD(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FW_FIELD(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FW_FIELD(u"Serie").SetAsFloat(value); }
  bool GetDerivedSerie() const { return FW_FIELD(u"DerivedSerie").GetAsBoolean(); }
  void SetDerivedSerie(bool value) { FW_FIELD(u"DerivedSerie").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TUnlimitedSerieBO : public TUnlimitedSerieWrapper
{
  FW_CLASS(TUnlimitedSerieBO)
};
