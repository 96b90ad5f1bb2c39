#pragma once

// A shot of a divisor series (table DivisorSerieShots) with its divisor: its
// distance from the centre times the discipline's factor.

#include "model/custom_serie_shot_wrapper.h"

class TDivisorSerieShotWrapper : public TCustomSerieShotWrapper
{
  FW_CLASS(TDivisorSerieShotWrapper)

public:
  TDivisorSerieShotWrapper();

  int GetDivisorSerieID() const { return FW_FIELD(u"DivisorSerieID").GetAsInteger(); }
  void SetDivisorSerieID(int value) { FW_FIELD(u"DivisorSerieID").SetAsInteger(value); }
  // NULL when the shot has no divisor.
  double GetDivisorScore() const { return FW_FIELD(u"DivisorScore").GetAsFloat(); }
  void SetDivisorScore(double value) { FW_FIELD(u"DivisorScore").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
  // As every extra-series shot, and the divisor starts NULL as well.
  void InitFields(TFwFieldList &fields) override;
};

// The key is composite: no key trigger.
class TDivisorSerieShotBO : public TDivisorSerieShotWrapper
{
  FW_CLASS(TDivisorSerieShotBO)

public:
  bool IsDivisorScoreNull() const { return FW_FIELD(u"DivisorScore").IsNull(); }
  void ClearDivisorScore() { FW_FIELD(u"DivisorScore").Clear(); }
};
