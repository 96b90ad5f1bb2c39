#pragma once

// A participant's championship total (table Championshiptotals; one row per
// participant): the higher of the two championship formula values.

#include "framework/custom_object.h"

class TChampionshipTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TChampionshipTotalWrapper)

public:
  TChampionshipTotalWrapper();

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TChampionshipTotalBO : public TChampionshipTotalWrapper
{
  FW_CLASS(TChampionshipTotalBO)
};
