#pragma once

// The columns of a shot of a totals row, shared by the match shots (table
// Shots) and the sighter shots (table SighterShots), which have the same
// layout: the key ParticipantID, TotalNumber and ShotNumber before the value
// columns every shot has.

#include "model/custom_serie_shot_wrapper.h"

class TCustomShotWrapper : public TCustomSerieShotWrapper
{
public:
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};
