#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/choose_ftp_directory_form.h"
#include "exchange/ui/export_results_form.h"
#include "exchange/ui/export_results_live_as_web_form.h"
#include "exchange/ui/import_queue_form.h"
#include "exchange/ui/live_final_picture.h"

namespace
{
// The import queue window, the result-list export and the header dialogs
// of the federation's result files, which the export opens, and the live
// web export with its FTP folder chooser.
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
      {QStringLiteral("TfrmImportQueue"), CreateAndFree<TfrmImportQueue>()},
      {QStringLiteral("TfrmExportResultsAsWeb"), CreateAndFree<TfrmExportResultsAsWeb>()},
      {QStringLiteral("TfrmExportResultsLiveAsWeb"), CreateAndFree<TfrmExportResultsLiveAsWeb>()},
      {QStringLiteral("TfrmChooseFTPDirectory"), CreateAndFree<TfrmChooseFTPDirectory>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  ExchangeServices().ExecuteExportResultsAsWeb = [] { ExecuteExportResultsAsWeb(); };
  ExchangeServices().ShowExportResultsLiveAsWeb = [] { LiveExportWindow().ShowLiveExport(); };
  LiveFinalPictureFactory() = MakeLiveFinalPicture;
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = nullptr;
  FreeImportQueueWindow();
  ExchangeServices().ExecuteExportResultsAsWeb = nullptr;
  ExchangeServices().ShowExportResultsLiveAsWeb = nullptr;
  FreeLiveExportWindow();
  LiveFinalPictureFactory() = nullptr;
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
