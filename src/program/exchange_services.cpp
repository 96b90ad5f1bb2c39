#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"
#include "exchange/ui/import_queue_form.h"

namespace
{
// The import queue window and the header dialogs of the federation's result
// files, which the result-list export opens.
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
      {QStringLiteral("TfrmImportQueue"), CreateAndFree<TfrmImportQueue>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = [] { ImportQueueWindow().ShowQueueWindow(); };
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  ExchangeServices().ShowImportQueue = nullptr;
  FreeImportQueueWindow();
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
