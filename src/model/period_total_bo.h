#pragma once

// A participant's result over the period of a period competition (table
// PeriodTotals; one row per participant), with the figures of the previous
// period that are entered by hand.

#include "framework/custom_object.h"

class TPeriodTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TPeriodTotalWrapper)

public:
  TPeriodTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetPeriodAverage() const { return FW_FIELD(u"PeriodAverage").GetAsFloat(); }
  void SetPeriodAverage(double value) { FW_FIELD(u"PeriodAverage").SetAsFloat(value); }
  int GetPeriodRoundCount() const { return FW_FIELD(u"PeriodRoundCount").GetAsInteger(); }
  void SetPeriodRoundCount(int value) { FW_FIELD(u"PeriodRoundCount").SetAsInteger(value); }
  double GetPeriodTotal() const { return FW_FIELD(u"PeriodTotal").GetAsFloat(); }
  void SetPeriodTotal(double value) { FW_FIELD(u"PeriodTotal").SetAsFloat(value); }
  double GetPreviousAverage() const { return FW_FIELD(u"PreviousAverage").GetAsFloat(); }
  void SetPreviousAverage(double value) { FW_FIELD(u"PreviousAverage").SetAsFloat(value); }
  int GetPreviousRoundCount() const { return FW_FIELD(u"PreviousRoundCount").GetAsInteger(); }
  void SetPreviousRoundCount(int value) { FW_FIELD(u"PreviousRoundCount").SetAsInteger(value); }
  double GetPreviousTotal() const { return FW_FIELD(u"PreviousTotal").GetAsFloat(); }
  void SetPreviousTotal(double value) { FW_FIELD(u"PreviousTotal").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger. A previous-period column that
// was never entered is NULL.
class TPeriodTotalBO : public TPeriodTotalWrapper
{
  FW_CLASS(TPeriodTotalBO)

public:
  void ClearPreviousAverage() { FW_FIELD(u"PreviousAverage").Clear(); }
  void ClearPreviousRoundCount() { FW_FIELD(u"PreviousRoundCount").Clear(); }
  void ClearPreviousTotal() { FW_FIELD(u"PreviousTotal").Clear(); }
  bool IsPreviousAverageNull() const { return FW_FIELD(u"PreviousAverage").IsNull(); }
  bool IsPreviousRoundCountNull() const { return FW_FIELD(u"PreviousRoundCount").IsNull(); }
  bool IsPreviousTotalNull() const { return FW_FIELD(u"PreviousTotal").IsNull(); }
};
