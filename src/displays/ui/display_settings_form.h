#pragma once

#include "app/ui/base_search_form.h"

#include <functional>

// The display settings of the open competition: each with its number of
// rows a page and its number of screens. New, edit and delete go through the
// setting editor; deleting a setting takes its fonts and views with it.
class TfrmDisplaySettings : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmDisplaySettings(QWidget *parent = nullptr);

  // The list, to maintain the settings.
  static void Execute();

  // The setting editor; the window by default.
  std::function<bool(TFwCustomObject &setting)> EditSetting;

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void InitNewObject(TFwCustomObject &object) override;
  bool EditObject(TFwCustomObject &object) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  QString GetDeleteText() override;
  void SetupGridColumns(TCvDBGrid &grid) override;
};
