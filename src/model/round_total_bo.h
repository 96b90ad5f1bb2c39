#pragma once

// A participant's result in one round of a period competition (table
// RoundTotals), derived from its Totals row of that round.

#include "framework/custom_object.h"

class TRoundTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TRoundTotalWrapper)

public:
  TRoundTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }
  // The round counts for the period total.
  bool GetForCalculation() const { return FW_FIELD(u"ForCalculation").GetAsBoolean(); }
  void SetForCalculation(bool value) { FW_FIELD(u"ForCalculation").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TRoundTotalBO : public TRoundTotalWrapper
{
  FW_CLASS(TRoundTotalBO)
};
