#pragma once

#include "app/ui/base_search_form.h"

// The year results of one participant (rows of HistoryTotals), maintained by
// hand beside the ones the recalculation writes.
class TfrmYearResults : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmYearResults(int participantID, QWidget *parent = nullptr);

  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void InitNewObject(TFwCustomObject &object) override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;

  int ParticipantID() const { return FParticipantID; }

private:
  int FParticipantID;
};

// The year results of the participant, as a browse list.
void ShowYearResults(int participantID);
