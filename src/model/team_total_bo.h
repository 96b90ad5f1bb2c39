#pragma once

// A team's total (table Teamtotals; one row per team), derived by the
// recalculation.

#include "framework/custom_object.h"

class TTeamTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamTotalWrapper)

public:
  TTeamTotalWrapper();

  int GetTeamID() const { return FieldByName(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FieldByName(u"TeamID").SetAsInteger(value); }
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FieldByName(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FieldByName(u"Sortkey").SetAsString(value); }
  QString GetRemarks() const { return FieldByName(u"Remarks").GetAsString(); }
  void SetRemarks(const QString &value) { FieldByName(u"Remarks").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new team total has empty Remarks, accepted as its loaded value: it
// starts with no modified field. The key is the team's: no trigger.
class TTeamTotalBO : public TTeamTotalWrapper
{
  FW_CLASS(TTeamTotalBO)

public:
  TTeamTotalBO();
};
