#pragma once

#include "app/ui/base_search_form.h"

class TFinalDisplayBO;

// The final display rows of the open competition, each with the final it
// points at. Browsed from the main window to maintain the rows; chosen from
// before a control panel or a final monitor opens on one.
class TfrmFinalDisplays : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmFinalDisplays(QWidget *parent = nullptr);

  // The list to maintain the rows.
  static void Execute();
  // Chooses a row into display (a competition with a single row takes it
  // without showing the list); true when one was chosen.
  static bool ExecuteSelect(TFinalDisplayBO &display);
  // The main window's pick: true and the chosen row's key when one was
  // chosen.
  static bool SelectFinalDisplayID(int &finalDisplayID);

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
