#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "exchange/ui/import_queue_form.h"

namespace
{
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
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
