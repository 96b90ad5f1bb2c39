#include "program/layer_services.h"

#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/ask_for_knsa_csv_uuf_info_form.h"

namespace
{
// The header dialogs of the federation's result files, which the result-list
// export opens.
const TLanguageKeyClassList &ExchangeClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmAskForKnsaCsvInfo"), CreateAndFree<TfrmAskForKnsaCsvInfo>()},
      {QStringLiteral("TfrmAskForKnsaCsvUUFInfo"), CreateAndFree<TfrmAskForKnsaCsvUUFInfo>()},
  };
  return classes;
}
} // namespace

void RegisterExchangeServices()
{
  RegisterLanguageKeyClasses(ExchangeClasses());
}

void UnregisterExchangeServices()
{
  UnregisterLanguageKeyClasses(ExchangeClasses());
}
