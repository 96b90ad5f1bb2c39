#pragma once

// One result of a participant per total number (table Totals): 0 for the
// result of an open-match-like competition, the round's number in a period
// competition. The shots hang below it.

#include "framework/custom_object.h"
#include "model/model_types.h"

class TTotalsWrapper : public TFwCustomObject
{
  FW_CLASS(TTotalsWrapper)

public:
  TTotalsWrapper();

  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FieldByName(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FieldByName(u"TotalNumber").SetAsInteger(value); }
  bool GetCompleted() const { return FieldByName(u"Completed").GetAsBoolean(); }
  void SetCompleted(bool value) { FieldByName(u"Completed").SetAsBoolean(value); }
  bool GetPrinted() const { return FieldByName(u"Printed").GetAsBoolean(); }
  void SetPrinted(bool value) { FieldByName(u"Printed").SetAsBoolean(value); }
  TDateTime GetBeginDatetime() const { return FieldByName(u"BeginDatetime").GetAsDateTime(); }
  void SetBeginDatetime(TDateTime value) { FieldByName(u"BeginDatetime").SetAsDateTime(value); }
  TDateTime GetEndDatetime() const { return FieldByName(u"EndDatetime").GetAsDateTime(); }
  void SetEndDatetime(TDateTime value) { FieldByName(u"EndDatetime").SetAsDateTime(value); }
  TDateTime GetCreated() const { return FieldByName(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FieldByName(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FieldByName(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FieldByName(u"Modified").SetAsDateTime(value); }
  QString GetRemarks() const { return FieldByName(u"Remarks").GetAsString(); }
  void SetRemarks(const QString &value) { FieldByName(u"Remarks").SetAsString(value); }
  int GetTotalState() const { return FieldByName(u"TotalState").GetAsInteger(); }
  void SetTotalState(int value) { FieldByName(u"TotalState").SetAsInteger(value); }
  // Breaks a tie in the sort key; NULL when there was no shoot-off.
  double GetShootOff() const { return FieldByName(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FieldByName(u"ShootOff").SetAsFloat(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new totals row has empty Remarks and state normal, accepted as its loaded
// values: it starts with no modified field. The key is composite, so there is
// no key trigger.
class TTotalsBO : public TTotalsWrapper
{
  FW_CLASS(TTotalsBO)

public:
  TTotalsBO();

  TTotalState GetTotalState() const { return static_cast<TTotalState>(TTotalsWrapper::GetTotalState()); }
  using TTotalsWrapper::SetTotalState;
  void SetTotalState(TTotalState value) { TTotalsWrapper::SetTotalState(value); }
  bool IsShootOffNull() const { return FieldByName(u"ShootOff").IsNull(); }
  void ClearShootOff() { FieldByName(u"ShootOff").Clear(); }
};
