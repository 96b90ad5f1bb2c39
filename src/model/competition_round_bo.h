#pragma once

// One round of a period competition (table CompetitionRounds). Its number is
// the TotalNumber of the participants' Totals rows of that round.

#include "framework/custom_object.h"

class TCompetitionRoundWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionRoundWrapper)

public:
  TCompetitionRoundWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }
  // A mandatory round counts for the period whether or not it was shot.
  bool GetMandatory() const { return FW_FIELD(u"Mandatory").GetAsBoolean(); }
  void SetMandatory(bool value) { FW_FIELD(u"Mandatory").SetAsBoolean(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is composite: no trigger.
class TCompetitionRoundBO : public TCompetitionRoundWrapper
{
  FW_CLASS(TCompetitionRoundBO)
};
