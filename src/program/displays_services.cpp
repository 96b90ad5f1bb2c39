#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "displays/ui/lane_monitor_form.h"
#include "displays/ui/run_lane_monitor_form.h"

namespace
{
// The lane monitor and its launch dialog.
const TLanguageKeyClassList &DisplaysClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmRunLaneMonitor"), CreateAndFree<TfrmRunLaneMonitor>()},
      {QStringLiteral("TfrmLaneMonitor"), CreateAndFree<TfrmLaneMonitor>()},
  };
  return classes;
}
} // namespace

void RegisterDisplaysServices()
{
  RegisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().RunLaneMonitor = &RunLaneMonitor;
}

void UnregisterDisplaysServices()
{
  UnregisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().RunLaneMonitor = nullptr;
}
