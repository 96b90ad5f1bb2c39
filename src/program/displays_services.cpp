#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "displays/ui/lane_monitor_form.h"
#include "displays/ui/run_lane_monitor_form.h"
#include "displays/ui/result_monitor_form.h"
#include "displays/ui/run_result_monitor_form.h"
#include "displays/ui/liga_monitor_form.h"
#include "displays/ui/run_liga_monitor_form.h"

namespace
{
// The lane monitor and its launch dialog.
const TLanguageKeyClassList &DisplaysClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmRunLaneMonitor"), CreateAndFree<TfrmRunLaneMonitor>()},
      {QStringLiteral("TfrmLaneMonitor"), CreateAndFree<TfrmLaneMonitor>()},
      {QStringLiteral("TfrmRunResultMonitor"), CreateAndFree<TfrmRunResultMonitor>()},
      {QStringLiteral("TfrmResultMonitor"), CreateAndFree<TfrmResultMonitor>()},
      {QStringLiteral("TfrmRunLigaMonitor"), CreateAndFree<TfrmRunLigaMonitor>()},
      {QStringLiteral("TfrmLigaMonitor"), CreateAndFree<TfrmLigaMonitor>()},
  };
  return classes;
}
} // namespace

void RegisterDisplaysServices()
{
  RegisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().RunLaneMonitor = &RunLaneMonitor;
  DisplayServices().RunResultMonitor = &RunResultMonitor;
  DisplayServices().RunLigaMonitor = &RunLigaMonitor;
}

void UnregisterDisplaysServices()
{
  UnregisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().RunLaneMonitor = nullptr;
  DisplayServices().RunResultMonitor = nullptr;
  DisplayServices().RunLigaMonitor = nullptr;
}
