#pragma once

// A participant's divisor total (table DivisorTotals; one row per
// participant): its five smallest divisors, ranked ascending.

#include "framework/custom_object.h"

class TDivisorTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TDivisorTotalWrapper)

public:
  TDivisorTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetDivisorScore() const { return FW_FIELD(u"DivisorScore").GetAsFloat(); }
  void SetDivisorScore(double value) { FW_FIELD(u"DivisorScore").SetAsFloat(value); }
  // The second to fifth smallest; NULL when there is none.
  double GetDivisorScore2() const { return FW_FIELD(u"DivisorScore2").GetAsFloat(); }
  void SetDivisorScore2(double value) { FW_FIELD(u"DivisorScore2").SetAsFloat(value); }
  double GetDivisorScore3() const { return FW_FIELD(u"DivisorScore3").GetAsFloat(); }
  void SetDivisorScore3(double value) { FW_FIELD(u"DivisorScore3").SetAsFloat(value); }
  double GetDivisorScore4() const { return FW_FIELD(u"DivisorScore4").GetAsFloat(); }
  void SetDivisorScore4(double value) { FW_FIELD(u"DivisorScore4").SetAsFloat(value); }
  double GetDivisorScore5() const { return FW_FIELD(u"DivisorScore5").GetAsFloat(); }
  void SetDivisorScore5(double value) { FW_FIELD(u"DivisorScore5").SetAsFloat(value); }
  // The ascending ranking key.
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TDivisorTotalBO : public TDivisorTotalWrapper
{
  FW_CLASS(TDivisorTotalBO)

public:
  bool IsDivisorScore2Null() const { return FW_FIELD(u"DivisorScore2").IsNull(); }
  bool IsDivisorScore3Null() const { return FW_FIELD(u"DivisorScore3").IsNull(); }
  bool IsDivisorScore4Null() const { return FW_FIELD(u"DivisorScore4").IsNull(); }
  bool IsDivisorScore5Null() const { return FW_FIELD(u"DivisorScore5").IsNull(); }
};
