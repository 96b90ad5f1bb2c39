/*
 * Result viewer for ordinary competitions; its window hides the cursor. Before each run, Prepare
 * loads the open competition's discipline types in a transaction of their own and gives the viewer
 * a map from type ID to description. It then hands over to the base Prepare, which starts the
 * viewer.
 */
#include "displays/ui/result_viewer_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "displays/result_viewer.h"
#include "displays/ui/scorebord_control.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "model/long_competition_settings.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"

TfrmResultViewer::TfrmResultViewer(QWidget *parent)
    : TfrmResultViewerBase(parent, true), FDisciplineTypes(std::make_unique<TCompetitionDisciplineTypes>())
{
  setWindowTitle(QStringLiteral("Resultaten kijker"));
  FViewer = std::make_unique<TResultViewer>(FScorebord->Scorebord());
}

TfrmResultViewer::~TfrmResultViewer() = default;

void TfrmResultViewer::Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen)
{
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // Cleared first, so a second Prepare does not add to the types loaded by the first.
    FDisciplineTypes->Clear();
    FDisciplineTypes->SetCompetitionID(CompetitionManagement().GetCompetition().GetCompetitionID());
    scope->Load(*FDisciplineTypes);
    scope.Commit();
  }
  FViewer->TypeDescriptions.clear();
  for (int i = 0; i < FDisciplineTypes->GetCount(); ++i)
  {
    const TCompetitionDisciplineTypeBO *type = FDisciplineTypes->GetDisciplineType(i);
    // When an ID appears twice, the first description loaded is the one kept.
    if (!FViewer->TypeDescriptions.contains(type->GetDisciplineTypeID()))
      FViewer->TypeDescriptions.insert(type->GetDisciplineTypeID(), type->GetDescription());
  }
  TfrmResultViewerBase::Prepare(view, setting, fullScreen);
}
