#pragma once

// A participant's personal total (table Personaltotals; one row per
// participant), derived from its shots by the recalculation.

#include "framework/custom_object.h"

class TPersonalTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TPersonalTotalWrapper)

public:
  TPersonalTotalWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FieldByName(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TPersonalTotalBO : public TPersonalTotalWrapper
{
  FW_CLASS(TPersonalTotalBO)
};
