#pragma once

#include "app/ui/base_search_form.h"

// The rounds of the open period competition: Mandatory is edited one round
// at a time, new rounds come from a generation run over a range.
class TfrmCompetitionRounds : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmCompetitionRounds(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  void InitNewObject(TFwCustomObject &object) override;
  // The generation run: proposes a range, asks for it and stores the rounds
  // of the range in one transaction.
  void NewObject() override;
};

// The rounds list in browse mode.
void ShowCompetitionRounds();
