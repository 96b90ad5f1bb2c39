#include "program/layer_services.h"

#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_form.h"
#include "model/final_bo.h"

namespace
{
// The final dialog and the control panel; the finals list opens them.
const TLanguageKeyClassList &FinalsClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmFinal"),
       []
       {
         TFinalBO final;
         TfrmFinal form(final);
       }},
      {QStringLiteral("TfrmFinalControlPanel"), CreateAndFree<TfrmFinalControlPanel>()},
  };
  return classes;
}
} // namespace

void RegisterFinalsServices()
{
  RegisterLanguageKeyClasses(FinalsClasses());
}

void UnregisterFinalsServices()
{
  UnregisterLanguageKeyClasses(FinalsClasses());
}
