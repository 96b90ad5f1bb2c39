#pragma once

// A participant's best unlimited series (table UnlimitedserieTotals; one row
// per participant), ranked by the best series and then the next best.

#include "framework/custom_object.h"

class TUnlimitedSerieTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TUnlimitedSerieTotalWrapper)

public:
  TUnlimitedSerieTotalWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger.
class TUnlimitedSerieTotalBO : public TUnlimitedSerieTotalWrapper
{
  FW_CLASS(TUnlimitedSerieTotalBO)
};
