#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "displays/ui/display_setting_form.h"
#include "displays/ui/display_settings_form.h"
#include "displays/ui/display_view_form.h"
#include "displays/ui/lane_monitor_form.h"
#include "displays/ui/liga_monitor_form.h"
#include "displays/ui/result_monitor_form.h"
#include "displays/ui/result_viewer_form.h"
#include "displays/ui/result_viewer_long_competition_form.h"
#include "displays/ui/run_lane_monitor_form.h"
#include "displays/ui/run_liga_monitor_form.h"
#include "displays/ui/run_result_monitor_form.h"
#include "displays/ui/run_result_viewer_form.h"
#include "displays/ui/run_result_viewer_long_competition_form.h"

namespace
{
// The lane monitor, the result viewers and their launch dialogs, and the
// display settings.
const TLanguageKeyClassList &DisplaysClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmRunLaneMonitor"), CreateAndFree<TfrmRunLaneMonitor>()},
      {QStringLiteral("TfrmLaneMonitor"), CreateAndFree<TfrmLaneMonitor>()},
      {QStringLiteral("TfrmRunResultMonitor"), CreateAndFree<TfrmRunResultMonitor>()},
      {QStringLiteral("TfrmResultMonitor"), CreateAndFree<TfrmResultMonitor>()},
      {QStringLiteral("TfrmRunLigaMonitor"), CreateAndFree<TfrmRunLigaMonitor>()},
      {QStringLiteral("TfrmLigaMonitor"), CreateAndFree<TfrmLigaMonitor>()},
      {QStringLiteral("TfrmRunResultViewer"), CreateAndFree<TfrmRunResultViewer>()},
      {QStringLiteral("TfrmRunResultViewerLongCompetition"),
       CreateAndFree<TfrmRunResultViewerLongCompetition>()},
      {QStringLiteral("TfrmResultViewer"), CreateAndFree<TfrmResultViewer>()},
      {QStringLiteral("TfrmResultViewerLongCompetition"), CreateAndFree<TfrmResultViewerLongCompetition>()},
      {QStringLiteral("TfrmDisplayView"), CreateAndFree<TfrmDisplayView>()},
      {QStringLiteral("TfrmDisplaySetting"), CreateAndFree<TfrmDisplaySetting>()},
      {QStringLiteral("TfrmDisplaySettings"), CreateAndFreeList<TfrmDisplaySettings>()},
  };
  return classes;
}
} // namespace

void RegisterDisplaysServices()
{
  RegisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().ExecuteDisplaySettings = &TfrmDisplaySettings::Execute;
  DisplayServices().RunLaneMonitor = &RunLaneMonitor;
  DisplayServices().RunResultMonitor = &RunResultMonitor;
  DisplayServices().RunLigaMonitor = &RunLigaMonitor;
  DisplayServices().RunResultViewer = &RunResultViewer;
  DisplayServices().RunResultViewerLongCompetition = &RunResultViewerLongCompetition;
}

void UnregisterDisplaysServices()
{
  UnregisterLanguageKeyClasses(DisplaysClasses());
  DisplayServices().ExecuteDisplaySettings = nullptr;
  DisplayServices().RunLaneMonitor = nullptr;
  DisplayServices().RunResultMonitor = nullptr;
  DisplayServices().RunLigaMonitor = nullptr;
  DisplayServices().RunResultViewer = nullptr;
  DisplayServices().RunResultViewerLongCompetition = nullptr;
}
