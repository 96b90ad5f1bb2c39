#pragma once

// A participant's personal total (table Personaltotals; one row per
// participant), derived from its shots by the recalculation.

#include "framework/custom_object.h"

class TPersonalTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TPersonalTotalWrapper)

public:
  TPersonalTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TPersonalTotalBO : public TPersonalTotalWrapper
{
  FW_CLASS(TPersonalTotalBO)
};
