/*
 * Fills the scoring layer's seams: the shell's result-view and recalculation entries, the handler
 * that shows championship formula errors to the user, and the scoring windows in the language-key
 * register. Unregistration clears the same three.
 */
#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "model/competition_disciplines_bo.h"
#include "model/result_view.h"
#include "scoring/championship_formula_errors.h"
#include "scoring/ui/choose_competition_discipline_types_form.h"
#include "scoring/ui/recalculate_totals_form.h"
#include "scoring/ui/result_view_choose_classes_form.h"
#include "scoring/ui/result_view_form.h"
#include "scoring/ui/result_views_form.h"

namespace
{
// The result views and the recalculation of totals.
const TLanguageKeyClassList &ScoringClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmChooseCompetitionDisciplineTypes"),
       CreateAndFree<TfrmChooseCompetitionDisciplineTypes>()},
      {QStringLiteral("TfrmRecalculateTotals"), CreateAndFree<TfrmRecalculateTotals>()},
      {QStringLiteral("TfrmResultView"),
       []
       {
         TResultView view;
         // The result view form takes a view and a flag; here an empty view with the flag set.
         TfrmResultView form(view, true);
       }},
      {QStringLiteral("TfrmResultViewChooseClasses"),
       []
       {
         // The class chooser needs a discipline tree, so an empty one is built for it.
         TCompetitionDisciplinesBO tree;
         TfrmResultViewChooseClasses form(tree);
       }},
      {QStringLiteral("TfrmResultViews"), CreateAndFreeList<TfrmResultViews>()},
  };
  return classes;
}
} // namespace

void RegisterScoringServices()
{
  ShellServices().ExecuteResultViews = [] { BrowseResultViews(); };
  ShellServices().ShowRecalculateTotals = [] { ShowRecalculateTotals(); };
  // A championship formula that cannot be evaluated does not stop the
  // recalculation, so the user learns of it here.
  SetChampionshipFormulaErrorHandler([](int, const QString &message) { ShowErrorMessage(message); });
  RegisterLanguageKeyClasses(ScoringClasses());
}

void UnregisterScoringServices()
{
  ShellServices().ExecuteResultViews = nullptr;
  ShellServices().ShowRecalculateTotals = nullptr;
  // Cleared with the other seams, so no error message box can come from this layer after
  // unregistration.
  SetChampionshipFormulaErrorHandler(nullptr);
  UnregisterLanguageKeyClasses(ScoringClasses());
}
