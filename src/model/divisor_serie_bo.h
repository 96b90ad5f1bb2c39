#pragma once

// A divisor series of a participant (table DivisorSeries): ranked by the
// smallest divisor of its shots. Derived series are cut from the match
// shots; extra series are bought and carry their own shots.

#include "framework/custom_object.h"

class TDivisorSerieWrapper : public TFwCustomObject
{
  FW_CLASS(TDivisorSerieWrapper)

public:
  TDivisorSerieWrapper();

  int GetDivisorSerieID() const { return FieldByName(u"DivisorSerieID").GetAsInteger(); }
  void SetDivisorSerieID(int value) { FieldByName(u"DivisorSerieID").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  bool GetDerivedSerie() const { return FieldByName(u"DerivedSerie").GetAsBoolean(); }
  void SetDerivedSerie(bool value) { FieldByName(u"DerivedSerie").SetAsBoolean(value); }
  // The decimal sum of the series' shots.
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  // The smallest divisor of the series' shots; NULL when none has one.
  double GetBestDivisorScore() const { return FieldByName(u"BestDivisorScore").GetAsFloat(); }
  void SetBestDivisorScore(double value) { FieldByName(u"BestDivisorScore").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// DivisorSerieID comes from "GEN_DIVISORSERIEID".
class TDivisorSerieBO : public TDivisorSerieWrapper
{
  FW_CLASS(TDivisorSerieBO)

public:
  TDivisorSerieBO();

  bool IsBestDivisorScoreNull() const { return FieldByName(u"BestDivisorScore").IsNull(); }
  void ClearBestDivisorScore() { FieldByName(u"BestDivisorScore").Clear(); }
  void ClearDivisorSerieID() { FieldByName(u"DivisorSerieID").Clear(); }
};
