/*
 * Result viewer for period competitions; it never hides the cursor. Its constructor puts a
 * TLongResultViewer, with column titles in the output language, into the base's FViewer. On the
 * first Prepare it reads the start round and the calculation type from the competition's long
 * settings. It also gives the viewer a callback that asks the database for the latest round since
 * that start round, in a fresh transaction on every call.
 */
#include "displays/ui/result_viewer_long_competition_form.h"

#include <QCoreApplication>
#include <QThread>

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

TfrmResultViewerLongCompetition::TfrmResultViewerLongCompetition(QWidget *parent)
    : TfrmResultViewerBase(parent, false)
{
  // Shown on the display, so in the output language.
  TLanguageLazyValueLookup texts(QStringLiteral("forms.ResultViewerLongCompetition"));
  texts.SetLanguageManager(OutputLanguageManager());
  setWindowTitle(texts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.ResultViewer")));
  auto viewer = std::make_unique<TLongResultViewer>(FScorebord->Scorebord());
  viewer->Titles.Association =
      texts.GetText(QStringLiteral("Association"), QStringLiteral(">general.Association"));
  viewer->Titles.Average =
      texts.GetText(QStringLiteral("AverageAbbreviation"), QStringLiteral(">general.AverageAbbreviation"));
  viewer->Titles.Name = texts.GetText(QStringLiteral("Name"), QStringLiteral(">general.Name"));
  viewer->Titles.Rank =
      texts.GetText(QStringLiteral("RankAbbreviation"), QStringLiteral(">general.RankAbbreviation"));
  viewer->Titles.Total =
      texts.GetText(QStringLiteral("TotalAbbreviation"), QStringLiteral(">general.TotalAbbreviation"));
  FViewer = std::move(viewer);
}

TLongResultViewer &TfrmResultViewerLongCompetition::LongViewer() const
{
  // The cast holds as long as FViewer still holds the TLongResultViewer made in the constructor.
  return static_cast<TLongResultViewer &>(*FViewer);
}

void TfrmResultViewerLongCompetition::Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen)
{
  TLongResultViewer &viewer = LongViewer();
  // Set only once, so a later Prepare keeps the start round and calculation type read the first
  // time.
  if (!viewer.ComputeLatestRound)
  {
    // Builder() makes the builder here if it does not exist yet, so this step needs an open
    // competition.
    const int startRound = Builder().GetLongSettings().GetStartRound();
    viewer.CalculationType = Builder().GetLongSettings().GetCalculationType();
    // The start round is captured by value, but the competition ID is looked up at each call, so
    // the query follows whichever competition is open at that moment.
    viewer.ComputeLatestRound = [startRound]
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      const int latest =
          QueryLatestRound(*scope, CompetitionManagement().GetCompetition().GetCompetitionID(), startRound);
      scope.Commit();
      return latest;
    };
  }
  TfrmResultViewerBase::Prepare(view, setting, fullScreen);
}
