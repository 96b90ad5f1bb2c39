#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "finals/final_layouts.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_form.h"
#include "finals/ui/final_monitor_form.h"
#include "model/final_bo.h"

namespace
{
// The final dialog and the control panel, which the finals list opens, and
// the final monitor.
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
      {QStringLiteral("TfrmFinalMonitor"), CreateAndFree<TfrmFinalMonitor>()},
  };
  return classes;
}
} // namespace

void RegisterFinalsServices()
{
  RegisterLanguageKeyClasses(FinalsClasses());
  FinalsServices().ExecuteFinalMonitor = &TfrmFinalMonitor::Execute;
  FinalMonitor::RegisterFinalLayouts();
}

void UnregisterFinalsServices()
{
  UnregisterLanguageKeyClasses(FinalsClasses());
  FinalsServices().ExecuteFinalMonitor = nullptr;
  FinalMonitor::UnregisterFinalLayouts();
}
