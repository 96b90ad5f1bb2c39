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

  int GetDivisorSerieID() const { return FW_FIELD(u"DivisorSerieID").GetAsInteger(); }
  void SetDivisorSerieID(int value) { FW_FIELD(u"DivisorSerieID").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  bool GetDerivedSerie() const { return FW_FIELD(u"DerivedSerie").GetAsBoolean(); }
  void SetDerivedSerie(bool value) { FW_FIELD(u"DerivedSerie").SetAsBoolean(value); }
  // The decimal sum of the series' shots.
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  // The smallest divisor of the series' shots; NULL when none has one.
  double GetBestDivisorScore() const { return FW_FIELD(u"BestDivisorScore").GetAsFloat(); }
  void SetBestDivisorScore(double value) { FW_FIELD(u"BestDivisorScore").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// DivisorSerieID comes from "GEN_DIVISORSERIEID".
class TDivisorSerieBO : public TDivisorSerieWrapper
{
  FW_CLASS(TDivisorSerieBO)

public:
  TDivisorSerieBO();

  bool IsBestDivisorScoreNull() const { return FW_FIELD(u"BestDivisorScore").IsNull(); }
  void ClearBestDivisorScore() { FW_FIELD(u"BestDivisorScore").Clear(); }
  void ClearDivisorSerieID() { FW_FIELD(u"DivisorSerieID").Clear(); }
};
