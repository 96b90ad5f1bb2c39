/*
 * Declares the search form for equipment control layouts, in which each override fills in one hook
 * of TfrmBaseSearch, plus a free function that opens it for browsing.
 */
#pragma once

#include "app/ui/base_search_form.h"

// The weapon and clothing inspection layouts of the open competition.
class TfrmEquipmentControlLayouts : public TfrmBaseSearch
{
  Q_OBJECT

public:
  // Disables New when no competition is open and hides Copy.
  explicit TfrmEquipmentControlLayouts(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void InitNewObject(TFwCustomObject &object) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
};

// The list in browse mode.
void ShowEquipmentControlLayouts();
