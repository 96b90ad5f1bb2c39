#pragma once

// A participant's best unlimited series (table UnlimitedserieTotals; one row
// per participant), ranked by the best series and then the next best.

#include "framework/custom_object.h"

class TUnlimitedSerieTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TUnlimitedSerieTotalWrapper)

public:
  TUnlimitedSerieTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger.
class TUnlimitedSerieTotalBO : public TUnlimitedSerieTotalWrapper
{
  FW_CLASS(TUnlimitedSerieTotalBO)
};
