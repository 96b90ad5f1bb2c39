#pragma once

#include "app/ui/base_search_form.h"

// The discipline groups.
class TfrmDisciplines : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmDisciplines(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  // A built-in row is silently kept.
  void DeleteCurrent() override;
};

// The discipline groups in browse mode.
void ShowDisciplines();
