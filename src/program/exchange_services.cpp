#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/export_results_form.h"
#include "exchange/ui/import_csv_startlist_form.h"
#include "exchange/ui/import_from_file_form.h"
#include "exchange/ui/import_queue_form.h"

namespace
{
// The import queue window, the result-list export and the header dialogs
// of the federation's result files, which the export opens.
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
      {QStringLiteral("TfrmImportQueue"), CreateAndFree<TfrmImportQueue>()},
      {QStringLiteral("TfrmExportResultsAsWeb"), CreateAndFree<TfrmExportResultsAsWeb>()},
      {QStringLiteral("TfrmImportFromFile"), CreateAndFree<TfrmImportFromFile>()},
      {QStringLiteral("TfrmImportCSVStartlist"), CreateAndFree<TfrmImportCSVStartlist>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  ExchangeServices().ExecuteExportResultsAsWeb = [] { ExecuteExportResultsAsWeb(); };
  ExchangeServices().ExecuteImportFromFile = [] { TfrmImportFromFile::Execute(); };
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = nullptr;
  FreeImportQueueWindow();
  ExchangeServices().ExecuteExportResultsAsWeb = nullptr;
  ExchangeServices().ExecuteImportFromFile = nullptr;
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
