#pragma once

// One finalist position of a final (table FinalTotals, key FinalID and
// FinalNumber, filled by the caller).

#include "framework/custom_object.h"

class TFinalTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalTotalWrapper)

public:
  TFinalTotalWrapper();

  int GetFinalID() const { return FW_FIELD(u"FinalID").GetAsInteger(); }
  void SetFinalID(int value) { FW_FIELD(u"FinalID").SetAsInteger(value); }
  // The finalist's position number within the final.
  int GetFinalNumber() const { return FW_FIELD(u"FinalNumber").GetAsInteger(); }
  void SetFinalNumber(int value) { FW_FIELD(u"FinalNumber").SetAsInteger(value); }
  // NULL: the position is not taken (yet).
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  // With ParticipantID, one of the participant's totals; may be NULL.
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }
  // The sum of the final shots.
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key is caller-filled: no key trigger.
class TFinalTotalBO : public TFinalTotalWrapper
{
  FW_CLASS(TFinalTotalBO)

public:
  // Frees the position: ParticipantID and TotalNumber NULL.
  void ClearParticipant();
  void ClearTotalNumber() { FW_FIELD(u"TotalNumber").Clear(); }
  bool IsParticipantIDNull() const { return FW_FIELD(u"ParticipantID").IsNull(); }
  bool IsTotalNumberNull() const { return FW_FIELD(u"TotalNumber").IsNull(); }
};
