#pragma once

#include "app/ui/base_search_form.h"

// The result views of the open competition, as a list.
class TfrmResultViews : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmResultViews(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void InitNewObject(TFwCustomObject &object) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
};

// Shows the list of the open competition's result views in browse mode.
void BrowseResultViews();
