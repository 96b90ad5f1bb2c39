#pragma once

// A participant's total of one year of competition for the record medal
// (table Historytotals).

#include "framework/custom_object.h"

class THistoryTotalWrapper : public TFwCustomObject
{
  FW_CLASS(THistoryTotalWrapper)

public:
  THistoryTotalWrapper();

  int GetHistoryTotalID() const { return FW_FIELD(u"HistoryTotalID").GetAsInteger(); }
  void SetHistoryTotalID(int value) { FW_FIELD(u"HistoryTotalID").SetAsInteger(value); }
  int GetParticipantID() const { return FW_FIELD(u"ParticipantID").GetAsInteger(); }
  void SetParticipantID(int value) { FW_FIELD(u"ParticipantID").SetAsInteger(value); }
  int GetHistoryYear() const { return FW_FIELD(u"HistoryYear").GetAsInteger(); }
  void SetHistoryYear(int value) { FW_FIELD(u"HistoryYear").SetAsInteger(value); }
  // When the row was computed.
  TDateTime GetHistoryDatetime() const { return FW_FIELD(u"HistoryDatetime").GetAsDateTime(); }
  void SetHistoryDatetime(TDateTime value) { FW_FIELD(u"HistoryDatetime").SetAsDateTime(value); }
  // The total over the personal shots, and how many shots it covers.
  double GetTotal() const { return FW_FIELD(u"Total").GetAsFloat(); }
  void SetTotal(double value) { FW_FIELD(u"Total").SetAsFloat(value); }
  int GetShots() const { return FW_FIELD(u"Shots").GetAsInteger(); }
  void SetShots(int value) { FW_FIELD(u"Shots").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// HistoryTotalID comes from "GEN_HISTORYTOTALID".
class THistoryTotalBO : public THistoryTotalWrapper
{
  FW_CLASS(THistoryTotalBO)

public:
  THistoryTotalBO();

  void ClearHistoryTotalID() { FW_FIELD(u"HistoryTotalID").Clear(); }
};
