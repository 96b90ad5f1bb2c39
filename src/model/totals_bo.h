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

  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetTotalNumber() const { return FW_FIELD(u"TotalNumber").GetAsInteger(); }
  void SetTotalNumber(int value) { FW_FIELD(u"TotalNumber").SetAsInteger(value); }
  bool GetCompleted() const { return FW_FIELD(u"Completed").GetAsBoolean(); }
  void SetCompleted(bool value) { FW_FIELD(u"Completed").SetAsBoolean(value); }
  bool GetPrinted() const { return FW_FIELD(u"Printed").GetAsBoolean(); }
  void SetPrinted(bool value) { FW_FIELD(u"Printed").SetAsBoolean(value); }
  TDateTime GetBeginDatetime() const { return FW_FIELD(u"BeginDatetime").GetAsDateTime(); }
  void SetBeginDatetime(TDateTime value) { FW_FIELD(u"BeginDatetime").SetAsDateTime(value); }
  TDateTime GetEndDatetime() const { return FW_FIELD(u"EndDatetime").GetAsDateTime(); }
  void SetEndDatetime(TDateTime value) { FW_FIELD(u"EndDatetime").SetAsDateTime(value); }
  TDateTime GetCreated() const { return FW_FIELD(u"Created").GetAsDateTime(); }
  void SetCreated(TDateTime value) { FW_FIELD(u"Created").SetAsDateTime(value); }
  TDateTime GetModified() const { return FW_FIELD(u"Modified").GetAsDateTime(); }
  void SetModified(TDateTime value) { FW_FIELD(u"Modified").SetAsDateTime(value); }
  QString GetRemarks() const { return FW_FIELD(u"Remarks").GetAsString(); }
  void SetRemarks(const QString &value) { FW_FIELD(u"Remarks").SetAsString(value); }
  int GetTotalState() const { return FW_FIELD(u"TotalState").GetAsInteger(); }
  void SetTotalState(int value) { FW_FIELD(u"TotalState").SetAsInteger(value); }
  // Breaks a tie in the sort key; NULL when there was no shoot-off.
  double GetShootOff() const { return FW_FIELD(u"ShootOff").GetAsFloat(); }
  void SetShootOff(double value) { FW_FIELD(u"ShootOff").SetAsFloat(value); }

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
  bool IsShootOffNull() const { return FW_FIELD(u"ShootOff").IsNull(); }
  void ClearShootOff() { FW_FIELD(u"ShootOff").Clear(); }
};
