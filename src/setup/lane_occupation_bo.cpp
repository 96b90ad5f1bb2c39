/*
 * Maps table LaneOccupation, keyed by department and lane, to an object, and turns one lane's ids
 * into its row: an id of 0 or below becomes NULL.
 */
#include "setup/lane_occupation_bo.h"

#include "model/table_conventions.h"

TLaneOccupationWrapper::TLaneOccupationWrapper()
{
  SetTableName(*this, QStringLiteral("LaneOccupation"));
}

void TLaneOccupationWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("DepartmentNumber"), true);
  AddIntegerField(fields, QStringLiteral("LaneNumber"), true);
  AddIntegerField(fields, QStringLiteral("ParticipantID"));
  AddIntegerField(fields, QStringLiteral("TotalNumber"));
  AddIntegerField(fields, QStringLiteral("FinalID"));
}

// Example: SetLink(0, 5, 7) stores no participant, total 0 (the 5 is dropped) and final 7.
void TLaneOccupationBO::SetLink(int participantID, int totalNumber, int finalID)
{
  if (participantID > 0)
  {
    SetParticipantID(participantID);
    SetTotalNumber(totalNumber);
  }
  else
  {
    ClearParticipantID();
    SetTotalNumber(0);
  }
  if (finalID > 0)
    SetFinalID(finalID);
  else
    ClearFinalID();
}
