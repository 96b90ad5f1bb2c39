#pragma once

// A participant's result in one round of a period competition (table
// RoundTotals), derived from its Totals row of that round.

#include "framework/custom_object.h"

class TRoundTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TRoundTotalWrapper)

public:
  TRoundTotalWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FieldByName(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }
  // The round counts for the period total.
  bool GetForCalculation() const { return FieldByName(u"ForCalculation").GetAsBoolean(); }
  void SetForCalculation(bool value) { FieldByName(u"ForCalculation").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TRoundTotalBO : public TRoundTotalWrapper
{
  FW_CLASS(TRoundTotalBO)
};
