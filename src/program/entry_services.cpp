#include "program/layer_services.h"

#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_edit_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "model/totals_bo.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
// The result entry form and its dialogs.
const TLanguageKeyClassList &EntryClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmResultEdit"), CreateAndFree<TfrmResultEdit>()},
      {QStringLiteral("TfrmResultEditOptions"),
       []
       {
         TTotalsBO total;
         TfrmResultEditOptions form(total);
       }},
      {QStringLiteral("TfrmShotEdit"),
       []
       {
         TShotItem shot;
         TfrmShotEdit form(1, shot);
       }},
      {QStringLiteral("TfrmShotViewer"), CreateAndFree<TfrmShotViewer>()},
      // The list's column texts register from a load of its own.
      {QStringLiteral("TfrmParticipantCopyResults"),
       []
       {
         TShotList shots;
         TfrmParticipantCopyResults form(nullptr, shots);
         form.RefreshList();
       }},
  };
  return classes;
}
} // namespace

void RegisterEntryServices()
{
  RegisterLanguageKeyClasses(EntryClasses());
}

void UnregisterEntryServices()
{
  UnregisterLanguageKeyClasses(EntryClasses());
}
