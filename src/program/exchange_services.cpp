#include "program/layer_services.h"

#include "app/client_dataset.h"
#include "app/main_window_services.h"
#include "app/ui/export_dataset_base_form.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/export_dataset_form.h"
#include "exchange/ui/export_results_form.h"
#include "exchange/ui/import_queue_form.h"

namespace
{
// The import queue window, the result-list export and the header dialogs
// of the federation's result files, which the export opens; the data grids'
// export window.
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
      {QStringLiteral("TfrmImportQueue"), CreateAndFree<TfrmImportQueue>()},
      {QStringLiteral("TfrmExportResultsAsWeb"), CreateAndFree<TfrmExportResultsAsWeb>()},
      {QStringLiteral("TfrmExportDatasetToXInterface"),
       []
       {
         TCvClientDataset dataSet;
         TfrmExportDatasetToXInterface form(dataSet, QString());
       }},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  ExchangeServices().ExecuteExportResultsAsWeb = [] { ExecuteExportResultsAsWeb(); };
  RegisterExportDatasetForm();
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = nullptr;
  FreeImportQueueWindow();
  ExchangeServices().ExecuteExportResultsAsWeb = nullptr;
  TfrmExportDatasetToXInterfaceBaseForm::SetWindowClass({});
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
