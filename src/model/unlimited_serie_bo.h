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

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetSerieNumber() const { return FieldByName(u"SerieNumber").GetAsInteger(); }
  void SetSerieNumber(int value) { FieldByName(u"SerieNumber").SetAsInteger(value); }
  double GetSerie() const { return FieldByName(u"Serie").GetAsFloat(); }
  void SetSerie(double value) { FieldByName(u"Serie").SetAsFloat(value); }
  bool GetDerivedSerie() const { return FieldByName(u"DerivedSerie").GetAsBoolean(); }
  void SetDerivedSerie(bool value) { FieldByName(u"DerivedSerie").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TUnlimitedSerieBO : public TUnlimitedSerieWrapper
{
  FW_CLASS(TUnlimitedSerieBO)
};
