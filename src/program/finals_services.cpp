/*
 * Hands the finals windows to the finals-service table and lists them, with their dialogs, prints
 * and display forms, for the language-key register. Register adds the classes first, points four
 * slots at the forms' own functions and then registers the monitor's layouts. Unregister walks the
 * same steps in the same order, clearing each slot and unregistering the layouts.
 */
#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "finals/final_layouts.h"
#include "finals/print_final_back_number.h"
#include "finals/print_final_results.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_display_form.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_form.h"
#include "finals/ui/final_monitor_form.h"
#include "finals/ui/final_participants_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals/ui/finals_form.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_edit.h"

namespace
{
// The finals list with the final dialog, control panel, results entry and
// results print it opens, the finalist chooser, the back numbers, the
// display forms and the final monitor.
const TLanguageKeyClassList &FinalsClasses()
{
  // A form that needs a business object gets a default-built local one. That object is declared
  // first, so it outlives the form it was given.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmFinal"),
       []
       {
         TFinalBO final;
         TfrmFinal form(final);
       }},
      {QStringLiteral("TfrmFinalControlPanel"), CreateAndFree<TfrmFinalControlPanel>()},
      {QStringLiteral("TfrmFinalMonitor"), CreateAndFree<TfrmFinalMonitor>()},
      {QStringLiteral("TfrmFinalParticipants"),
       []
       {
         TFinalEdit final;
         TfrmFinalParticipants form(final);
         // The participant chooser also runs its search once, so what the search builds is created
         // as well before the form goes.
         form.btnSearchClick();
       }},
      {QStringLiteral("TPrintFinalBackNumber"), CreateAndFree<TPrintFinalBackNumber>()},
      {QStringLiteral("TfrmFinalResultsEdit"),
       []
       {
         // The window frees itself only when closed; never shown here.
         auto *form = new TfrmFinalResultsEdit;
         delete form;
       }},
      {QStringLiteral("TfrmFinalDisplays"), CreateAndFreeList<TfrmFinalDisplays>()},
      {QStringLiteral("TfrmFinals"), CreateAndFreeList<TfrmFinals>()},
      {QStringLiteral("TPrintFinalResults"), CreateAndFree<TPrintFinalResults>()},
      {QStringLiteral("TfrmFinalDisplay"),
       []
       {
         TFinalDisplayBO display;
         TfrmFinalDisplay form(display);
       }},
  };
  return classes;
}
} // namespace

void RegisterFinalsServices()
{
  RegisterLanguageKeyClasses(FinalsClasses());
  TVnFinalsServices &finals = FinalsServices();
  // The forms' own functions are stored as they are, with no wrapping lambda.
  finals.ExecuteFinals = &TfrmFinals::ShowFinals;
  finals.ExecuteFinalDisplays = &TfrmFinalDisplays::Execute;
  finals.SelectFinalDisplay = &TfrmFinalDisplays::SelectFinalDisplayID;
  finals.ExecuteFinalMonitor = &TfrmFinalMonitor::Execute;
  // The monitor's layouts are registered after the slots are filled and are also the last thing
  // removed in Unregister.
  FinalMonitor::RegisterFinalLayouts();
}

void UnregisterFinalsServices()
{
  UnregisterLanguageKeyClasses(FinalsClasses());
  TVnFinalsServices &finals = FinalsServices();
  finals.ExecuteFinals = nullptr;
  finals.ExecuteFinalDisplays = nullptr;
  finals.SelectFinalDisplay = nullptr;
  finals.ExecuteFinalMonitor = nullptr;
  FinalMonitor::UnregisterFinalLayouts();
}
