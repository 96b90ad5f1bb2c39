#pragma once

// A team's total (table Teamtotals; one row per team), derived by the
// recalculation.

#include "framework/custom_object.h"

class TTeamTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TTeamTotalWrapper)

public:
  TTeamTotalWrapper();

  int GetTeamID() const { return FW_FIELD(u"TeamID").GetAsInteger(); }
  void SetTeamID(int value) { FW_FIELD(u"TeamID").SetAsInteger(value); }
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  QString GetSortkey() const { return FW_FIELD(u"Sortkey").GetAsString(); }
  void SetSortkey(const QString &value) { FW_FIELD(u"Sortkey").SetAsString(value); }
  QString GetRemarks() const { return FW_FIELD(u"Remarks").GetAsString(); }
  void SetRemarks(const QString &value) { FW_FIELD(u"Remarks").SetAsString(value); }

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
