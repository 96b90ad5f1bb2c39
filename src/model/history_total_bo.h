#pragma once

// A participant's total of one year of competition for the record medal
// (table Historytotals).

#include "framework/custom_object.h"

class THistoryTotalWrapper : public TFwCustomObject
{
  FW_CLASS(THistoryTotalWrapper)

public:
  THistoryTotalWrapper();

  int GetHistoryTotalID() const { return FieldByName(u"HistoryTotalID").GetAsInteger(); }
  void SetHistoryTotalID(int value) { FieldByName(u"HistoryTotalID").SetAsInteger(value); }
  int GetParticipantID() const { return FieldByName(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FieldByName(u"ParticipantID").SetAsInteger(value); }
  int GetHistoryYear() const { return FieldByName(u"HistoryYear").GetAsInteger(); }
  void SetHistoryYear(int value) { FieldByName(u"HistoryYear").SetAsInteger(value); }
  // When the row was computed.
  TDateTime GetHistoryDatetime() const { return FieldByName(u"HistoryDatetime").GetAsDateTime(); }
  void SetHistoryDatetime(TDateTime value) { FieldByName(u"HistoryDatetime").SetAsDateTime(value); }
  // The total over the personal shots, and how many shots it covers.
  double GetTotal() const { return FieldByName(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FieldByName(u"Total").SetAsFloat(value); }
  int GetShots() const { return FieldByName(u"Shots").GetAsInteger(); }
  void SetShots(int value) { FieldByName(u"Shots").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// HistoryTotalID comes from "GEN_HISTORYTOTALID".
class THistoryTotalBO : public THistoryTotalWrapper
{
  FW_CLASS(THistoryTotalBO)

public:
  THistoryTotalBO();

  void ClearHistoryTotalID() { FieldByName(u"HistoryTotalID").Clear(); }
};
