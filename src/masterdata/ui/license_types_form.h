#pragma once

#include "app/ui/base_search_form.h"

// The licence types.
class TfrmLicenseTypes : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmLicenseTypes(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void InitNewObject(TFwCustomObject &object) override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  // A built-in row is silently kept; deleting another takes its
  // classification rows with it (the database cascades).
  void DeleteCurrent() override;
};

// The licence types in browse mode.
void ShowLicenseTypes();
