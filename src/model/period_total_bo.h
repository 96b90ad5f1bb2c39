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

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetPeriodAverage() const { return FieldByName(u"PeriodAverage").GetAsFloat(); }
  void SetPeriodAverage(double value) { FieldByName(u"PeriodAverage").SetAsFloat(value); }
  int GetPeriodRoundCount() const { return FieldByName(u"PeriodRoundCount").GetAsInteger(); }
  void SetPeriodRoundCount(int value) { FieldByName(u"PeriodRoundCount").SetAsInteger(value); }
  double GetPeriodTotal() const { return FieldByName(u"PeriodTotal").GetAsFloat(); }
  void SetPeriodTotal(double value) { FieldByName(u"PeriodTotal").SetAsFloat(value); }
  double GetPreviousAverage() const { return FieldByName(u"PreviousAverage").GetAsFloat(); }
  void SetPreviousAverage(double value) { FieldByName(u"PreviousAverage").SetAsFloat(value); }
  int GetPreviousRoundCount() const { return FieldByName(u"PreviousRoundCount").GetAsInteger(); }
  void SetPreviousRoundCount(int value) { FieldByName(u"PreviousRoundCount").SetAsInteger(value); }
  double GetPreviousTotal() const { return FieldByName(u"PreviousTotal").GetAsFloat(); }
  void SetPreviousTotal(double value) { FieldByName(u"PreviousTotal").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger. A previous-period column that
// was never entered is NULL.
class TPeriodTotalBO : public TPeriodTotalWrapper
{
  FW_CLASS(TPeriodTotalBO)

public:
  void ClearPreviousAverage() { FieldByName(u"PreviousAverage").Clear(); }
  void ClearPreviousRoundCount() { FieldByName(u"PreviousRoundCount").Clear(); }
  void ClearPreviousTotal() { FieldByName(u"PreviousTotal").Clear(); }
  bool IsPreviousAverageNull() const { return FieldByName(u"PreviousAverage").IsNull(); }
  bool IsPreviousRoundCountNull() const { return FieldByName(u"PreviousRoundCount").IsNull(); }
  bool IsPreviousTotalNull() const { return FieldByName(u"PreviousTotal").IsNull(); }
};
