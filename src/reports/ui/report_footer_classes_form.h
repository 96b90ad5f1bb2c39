#pragma once

#include "app/ui/base_search_form.h"

// The footer lines of the open competition's printed result lists, as a
// list.
class TfrmReportFooterClasses : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmReportFooterClasses(QWidget *parent = nullptr);

  // Shows the list in browse mode and frees it.
  static void Execute();

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
};

// The main window's footer texts: the list in browse mode.
void ExecuteReportFooterClasses();
