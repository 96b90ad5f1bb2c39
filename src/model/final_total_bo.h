#pragma once

// One finalist position of a final (table FinalTotals, key FinalID and
// FinalNumber, filled by the caller).

#include "framework/custom_object.h"

class TFinalTotalWrapper : public TFwCustomObject
{
  FW_CLASS(TFinalTotalWrapper)

public:
  TFinalTotalWrapper();

  int GetFinalID() const { return FieldByName(u"FinalID").GetAsInteger(); }
  void SetFinalID(int value) { FieldByName(u"FinalID").SetAsInteger(value); }
  // The finalist's position number within the final.
  int GetFinalNumber() const { return FieldByName(u"FinalNumber").GetAsInteger(); }
  void SetFinalNumber(int value) { FieldByName(u"FinalNumber").SetAsInteger(value); }
  // NULL: the position is not taken (yet).
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  // With ParticipantID, one of the participant's totals; may be NULL.
  int GetTotalNumber() const { return FieldByName(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  // The sum of the final shots.
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }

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
  void ClearTotalNumber() { FieldByName(u"TotalNumber").Clear(); }
  bool IsParticipantIDNull() const { return FieldByName(u"ParticipantID").IsNull(); }
  bool IsTotalNumberNull() const { return FieldByName(u"TotalNumber").IsNull(); }
};
