#pragma once

// A participant's divisor total (table DivisorTotals; one row per
// participant): its five smallest divisors, ranked ascending.

#include "framework/custom_object.h"

class TDivisorTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TDivisorTotalWrapper)

public:
  TDivisorTotalWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetDivisorScore() const { return FieldByName(u"DivisorScore").GetAsFloat(); }
  void SetDivisorScore(double value) { FieldByName(u"DivisorScore").SetAsFloat(value); }
  // The second to fifth smallest; NULL when there is none.
  double GetDivisorScore2() const { return FieldByName(u"DivisorScore2").GetAsFloat(); }
  void SetDivisorScore2(double value) { FieldByName(u"DivisorScore2").SetAsFloat(value); }
  double GetDivisorScore3() const { return FieldByName(u"DivisorScore3").GetAsFloat(); }
  void SetDivisorScore3(double value) { FieldByName(u"DivisorScore3").SetAsFloat(value); }
  double GetDivisorScore4() const { return FieldByName(u"DivisorScore4").GetAsFloat(); }
  void SetDivisorScore4(double value) { FieldByName(u"DivisorScore4").SetAsFloat(value); }
  double GetDivisorScore5() const { return FieldByName(u"DivisorScore5").GetAsFloat(); }
  void SetDivisorScore5(double value) { FieldByName(u"DivisorScore5").SetAsFloat(value); }
  // The ascending ranking key.
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TDivisorTotalBO : public TDivisorTotalWrapper
{
  FW_CLASS(TDivisorTotalBO)

public:
  bool IsDivisorScore2Null() const { return FieldByName(u"DivisorScore2").IsNull(); }
  bool IsDivisorScore3Null() const { return FieldByName(u"DivisorScore3").IsNull(); }
  bool IsDivisorScore4Null() const { return FieldByName(u"DivisorScore4").IsNull(); }
  bool IsDivisorScore5Null() const { return FieldByName(u"DivisorScore5").IsNull(); }
};
