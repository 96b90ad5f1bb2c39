#pragma once

// A participant's championship total (table Championshiptotals; one row per
// participant): the higher of the two championship formula values.

#include "framework/custom_object.h"

class TChampionshipTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TChampionshipTotalWrapper)

public:
  TChampionshipTotalWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is the participant's: no trigger, no defaults.
class TChampionshipTotalBO : public TChampionshipTotalWrapper
{
  FW_CLASS(TChampionshipTotalBO)
};
