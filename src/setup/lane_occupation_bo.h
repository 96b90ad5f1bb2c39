#pragma once

// The live state of an electronic lane (table LaneOccupation): the
// participant linked to it, the total being shot and the final. The lane
// windows write it; readers use their own SQL. Every writer and reader uses
// department 0.

#include "framework/custom_object.h"

class TLaneOccupationWrapper : public TFwCustomObject
{
  FW_CLASS(TLaneOccupationWrapper)

public:
  TLaneOccupationWrapper();

  void SetDepartmentNumber(int value) { FieldByName(u"DepartmentNumber").SetAsInteger(value); }
  void SetLaneNumber(int value) { FieldByName(u"LaneNumber").SetAsInteger(value); }
  // NULL when no participant is linked.
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  // 0 when no participant is linked.
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  // NULL when no final is shot.
  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TLaneOccupationBO : public TLaneOccupationWrapper
{
  FW_CLASS(TLaneOccupationBO)

public:
  void ClearFinalID() { FieldByName(u"FinalID").Clear(); }
  void ClearParticipantID() { FieldByName(u"ParticipantID").Clear(); }

  // The state of one lane as the lane windows write it: the participant and
  // total when a participant is linked (id above 0), else no participant and
  // total 0; the final when above 0, else none.
  void SetLink(int participantID, int totalNumber, int finalID);
};
