/*
 * Shows the participants of a period competition with their period total, average and the totals
 * of the most recent rounds, and connects the shared panel actions to this panel's handlers. The
 * constructor builds everything in a fixed order: settings, actions, controls, texts, stored
 * state, then the language listener. LoadParticipants reads the latest round numbers and the list
 * in one transaction and binds those rounds as query parameters. Every handler that can change
 * results reloads the list afterwards. The card prints and the PDF export appear only when the
 * matching result print service is set.
 */
#include "entry/ui/participants_long_competition_form.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "entry/participants_short_competition.h"
#include "entry/ui/choose_total_number_form.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/long_competition_quick_edit_board_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/period_history_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/participant_result.h"

namespace
{
// The panel's own language section; it is handed to the base as its texts and is also used for the
// column captions and the PDF closing message.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsLongCompetition"));
// The history and quick-board buttons have no texts of their own: they are
// named after the windows they open.
const TLanguageLazyValueLookup KHistoryTexts(QStringLiteral("forms.PeriodHistory"));
const TLanguageLazyValueLookup KBoardTexts(QStringLiteral("forms.LongCompetitionQuickEditBoard"));

} // namespace

TfrmParticipantsLongCompetition::TfrmParticipantsLongCompetition(QWidget *parent)
    : TfrmParticipantsPanel(parent, QStringLiteral("frmParticipantsLongCompetition"), KTexts),
      FSettings(std::make_unique<TLongCompetitionSettings>())
{
  // No round is known until the first load, so every round column starts at -1, which means no
  // round.
  FLatestRounds.fill(-1);
  // The settings as they are when the competition opens; a change takes
  // effect when it is opened again.
  CopyCachedLongCompetitionSettings(nullptr, *FSettings);
  // The actions must exist before the controls, because the controls place them on the tool bar
  // and in the menus.
  CreateActions();
  CreateControls();
  // ApplyLanguage needs the edit mode button and the menus, which are created in CreateControls.
  ApplyLanguage();
  // RestoreStorage needs the grid and the edit mode actions, and it checks the stored edit mode.
  RestoreStorage();
  // ApplyLanguage ran while neither edit mode action was checked, so it labelled the button for
  // register mode. This line sets the label again for the mode that was just restored.
  FBtnEditMode->setText(EditMode() == 0 ? actEditModeRegister->text() : actEditModeResult->text());

  // Every language change sets all texts again. The base destructor removes this listener by the
  // id kept here.
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  UpdateActionVisibility();
}

TfrmParticipantsLongCompetition::~TfrmParticipantsLongCompetition() = default;

void TfrmParticipantsLongCompetition::CreateActions()
{
  // This creates the shared actions, the edit mode group, the keys, and the delete-results and PDF
  // actions. Only the history and quick-board actions below belong to this panel alone.
  CreateCommonActions();
  actHistory = NewAction("actHistory");
  actQuickEditBoard = NewAction("actQuickEditBoard");

  // An action that fails shows why and leaves the panel as it was.
  const auto guarded = [this](QAction *action, std::function<void()> routine)
  {
    // The routine is captured by value, so it outlives the helper lambda. Only exceptions of type
    // Exception are caught and shown; any other type leaves the slot.
    connect(action, &QAction::triggered, this,
            [routine]
            {
              try
              {
                routine();
              }
              catch (const Exception &error)
              {
                ShowExceptionMessage(error);
              }
            });
  };
  guarded(actRefresh, [this] { LoadParticipants(); });
  guarded(actNew, [this] { EditParticipant(true); });
  guarded(actEdit, [this] { EditParticipant(false); });
  guarded(actDelete, [this] { DeleteParticipant(); });
  guarded(actDeleteResults, [this] { DeleteResults(); });
  guarded(actScoreEdit, [this] { EditRoundResult(); });
  guarded(actPrintParticipantResultGraphic, [this] { PrintCard(false); });
  guarded(actPrintParticipantResultText, [this] { PrintCard(true); });
  guarded(actHistory, [this] { EditHistory(); });
  guarded(actQuickEditBoard, [this] { QuickEditBoard(); });
  guarded(actSaveVisibleParticpantResultsAsPDF, [this] { SaveVisibleResultsAsPDF(); });
  // The button caption follows whichever edit mode is checked. EditMode() reads the same checked
  // state, so the label and the Enter or double-click behaviour always agree.
  connect(FEditModeGroup, &QActionGroup::triggered, this,
          [this](QAction *chosen)
          {
            FBtnEditMode->setText(chosen->text());
            FBtnEditMode->setToolTip(chosen->text());
          });
}

void TfrmParticipantsLongCompetition::CreateControls()
{
  // The panel and its tool bar must exist before any button is added.
  CreatePanel();
  AddCommonButtons();
  AddButton(actHistory, QStringLiteral("btnHistory"));
  AddButton(actQuickEditBoard, QStringLiteral("btnQuickEditBoard"));

  // CreateGrid creates the popup menu, so the menu items can only be added after it.
  CreateGrid();
  AddCommonMenuItems();
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actScoreEdit);
  FPopupMenu->addSeparator();
  FPopupMenu->addMenu(FVisibleDataMenu);
  // These actions are added to the panel widget so that their shortcuts, limited to the panel and
  // its children, work in the docked panel.
  FinishPanel({actNew, actEdit, actDelete, actScoreEdit});
}

// ---- Texts ------------------------------------------------------------------------

void TfrmParticipantsLongCompetition::ApplyLanguage()
{
  // Each entry holds the action, its key name, the default caption and the hint. A null hint looks
  // the hint up with the caption as its default; an empty hint makes the caption the tooltip.
  ApplyActionTexts({
      {actRefresh, "actRefresh", ">general.Refresh", nullptr},
      {actEditModeRegister, "actEditModeRegister", "Bewerk mode - invoer", ""},
      {actEditModeResult, "actEditModeResult", "Bewerk mode - resultaat", ""},
      {actNew, "actNew", ">general.New", "Nieuwe deelnemer"},
      {actEdit, "actEdit", ">general.Edit", "Bewerk deelnemer"},
      {actDelete, "actDelete", ">general.Delete", "Verwijder deelnemer"},
      {actDeleteResults, "actDeleteResults", "Verwijder resultaten", "Verwijder deelnemer resultaten"},
      {actScoreEdit, "actScoreEdit", ">general.EditResult", nullptr},
      {actPrintParticipantResultGraphic, "actPrintParticipantResultGraphic", "Persoonlijk (schotbeeld)", ""},
      {actPrintParticipantResultText, "actPrintParticipantResultText", "Persoonlijk (tekst)", ""},
      {actSaveVisibleParticpantResultsAsPDF, "actSaveVisibleParticpantResultsAsPDF",
       "Exporteer persoonlijke resultaten als PDF", ""},
  });
  // Each tooltip copies the caption that was looked up, so it follows the language as well.
  actHistory->setText(KHistoryTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Historie")));
  actHistory->setToolTip(actHistory->text());
  actQuickEditBoard->setText(
      KBoardTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Snel invulscherm")));
  actQuickEditBoard->setToolTip(actQuickEditBoard->text());
  ApplyCommonTexts();
  // The placeholders are filled in order at the end of SaveVisibleResultsAsPDF: the number of
  // files written, the folder, then the number of participants skipped.
  FPdfDoneText = KTexts.GetText(QStringLiteral("PdfDone"),
                                QStringLiteral("%d PDF-bestanden opgeslagen in %s.\n%d deelnemers zonder "
                                               "resultaat in deze ronde zijn overgeslagen."));
  // When the list is open, the column captions are set again in the new language. When it is
  // closed, LoadRows sets up the columns after its next open.
  if (FDataSet->Active())
    SetupColumns();
}

void TfrmParticipantsLongCompetition::SetupColumns()
{
  // The leading columns look like the other panel's, but each list follows its own query.
  ::SetupColumns(*FGrid, KTexts,
                 {{"RegisterID", "Startnumber", ">general.StartnumberAbbreviation", true, 45},
                  {"DisciplineCode", "DisciplineCode", "Discipline code", true, 45},
                  {"ParticipantFullName", "Name", ">general.Name", true, 135},
                  {"ClubFullName", "Association", ">general.Association", true, 170},
                  {"ParticipantAddress", "ParticipantAddress", ">general.Address", true, 110},
                  {"ParticipantPostalCode", "ParticipantPostalCode", ">general.Postalcode", true, 60},
                  {"ParticipantCity", "ParticipantCity", ">general.City", true, 90},
                  {"ParticipantPhone", "ParticipantPhone", ">general.Phone", true, 80},
                  {"ParticipantLicense", "ParticipantLicense", ">general.License", true, 65},
                  {"Discipline", "Discipline", ">general.Discipline", true, 140},
                  {"CategoryClass", "CategoryClass", "Klasse persoonlijk", true, 100},
                  {"PeriodTotal", "PeriodTotal", ">general.Total", true, 40},
                  {"PeriodAverage", "Average", ">general.Average", true, 40},
                  {"RoundTotal1", "LastRound", "Laatste", true, 40},
                  {"RoundTotal2", "LastRound-1", "L-1", true, 40},
                  {"RoundTotal3", "LastRound-2", "L-2", true, 40},
                  {"RoundTotal4", "LastRound-3", "L-3", true, 40},
                  {"ParticipantID", "", "ParticipantID", false, 0},
                  {"ShooterID", "", "ShooterID", false, 0},
                  {"CompetitionDisciplineID", "", "CompetitionDisciplineID", false, 0},
                  {"ClassID", "", "ClassID", false, 0},
                  {"PersonalShots", "", "Pers. schoten", false, 0},
                  {"PersonalCategoryCode", "", "Pers. categorie", false, 0},
                  {"PersonalClassCode", "", "Pers. klasse", false, 0},
                  {"ParticipantComment", "", "Opmerking", false, 0}});
  // The average shows one decimal; for example, 187.34 is shown as 187.3.
  FGrid->SetDisplayFormat(QStringLiteral("PeriodAverage"), QStringLiteral("#0.0"));
}

void TfrmParticipantsLongCompetition::UpdateActionVisibility()
{
  // The cards come from the result prints; without them there is nothing to
  // print.
  const TVnResultPrintServices &prints = ResultPrintServices();
  // This shows or hides the card print actions and the print button, based on
  // PrintIndividualResult.
  ShowCardPrints();
  // The print submenu appears exactly when the card prints do.
  FPrintMenu->menuAction()->setVisible(actPrint->isVisible());
  // The PDF export depends on a separate service, so it can be visible while the card prints are
  // hidden, or the other way round.
  actSaveVisibleParticpantResultsAsPDF->setVisible(static_cast<bool>(prints.PrintIndividualResultToFile));
  // The visible-data menu holds only the PDF action, so it is shown or hidden with that action.
  FVisibleDataMenu->menuAction()->setVisible(actSaveVisibleParticpantResultsAsPDF->isVisible());
}

// ---- The list ----------------------------------------------------------------------

void TfrmParticipantsLongCompetition::LoadParticipants()
{
  // The register-code setting is read before the query text is chosen, because it selects the SQL.
  ReadUseRegisterCode();
  const int competitionID = OpenCompetitionID();
  // The latest rounds and the list are read in one transaction, so the round columns and the rows
  // see the same data. The scope is committed only after both reads succeed.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // The start round comes from the settings copied when the panel was built.
  FLatestRounds = LoadLatestRounds(*scope, competitionID, FSettings->GetStartRound());
  LoadRows(scope, ParticipantsLongCompetitionSQL(FUseRegisterCode),
           [&](TFwQuery &query)
           {
             scope->SetParamAsInteger(query, QStringLiteral("CompetitionID"), competitionID);
             // Each latest round is bound as TotalNumber1, TotalNumber2 and so on, most recent
             // first. A missing round is bound as -1.
             for (int i = 0; i < KLatestRoundCount; ++i)
               scope->SetParamAsInteger(query, QStringLiteral("TotalNumber%1").arg(i + 1),
                                        FLatestRounds[static_cast<size_t>(i)]);
           });
  scope.Commit();
  // After every load, the print and PDF actions are checked again against the available services.
  UpdateActionVisibility();
}

// ---- Actions on the row -------------------------------------------------------------

void TfrmParticipantsLongCompetition::EditRoundResult()
{
  const int participantID = CurrentParticipantID();
  // A result of zero means there is no current row, so there is nothing to edit.
  if (participantID <= 0)
    return;
  // The chooser starts at round 1 and may change it. Cancelling the chooser ends the edit.
  int round = 1;
  if (!TfrmChooseTotalNumber::Execute(participantID, round, false))
    return;
  // The prepared result says which form edits it: multi-discipline results get their own form, and
  // every other kind uses the single-result form.
  TParticipantResultDispatch dispatch =
      PrepareRoundResult(VnDatabase().GetConnection(), participantID, round);
  const bool stored = dispatch.Kind == TResultFormKind::MultiDiscipline
                          ? TfrmResultEditMultiDiscipline::Execute(*dispatch.Result)
                          : TfrmResultEdit::Execute(*dispatch.Result, false);
  // The round columns and the period figures follow the stored result.
  if (stored)
    LoadParticipants();
}

void TfrmParticipantsLongCompetition::EditHistory()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  TPeriodTotalBO periodTotal;
  LoadPeriodTotal(VnDatabase().GetConnection(), participantID, periodTotal);
  TfrmPeriodHistory::Execute(periodTotal);
}

void TfrmParticipantsLongCompetition::QuickEditBoard()
{
  // The list is reloaded only when the board reports a change.
  if (TfrmLongCompetitionQuickEditBoard::Execute())
    LoadParticipants();
}

void TfrmParticipantsLongCompetition::PrintCard(bool textVariant)
{
  const auto &print = ResultPrintServices().PrintIndividualResult;
  const int participantID = CurrentParticipantID();
  // Nothing happens when no card print service is set or when there is no current row.
  if (!print || participantID <= 0)
    return;
  int round = 0;
  if (!TfrmChooseTotalNumber::Execute(participantID, round, true))
    return;
  // textVariant is true for the text card and false for the graphic card.
  print(participantID, textVariant, round);
}

void TfrmParticipantsLongCompetition::DefaultAction()
{
  // In result mode (1), Enter or a double click edits a round result; in register mode it edits
  // the participant.
  if (EditMode() == 1)
    EditRoundResult();
  else
    EditParticipant(false);
}

void TfrmParticipantsLongCompetition::GridDefaultAction()
{
  // Enter and double click do not go through the guarded action slots, so failures are caught here
  // in the same way.
  try
  {
    DefaultAction();
  }
  catch (const Exception &error)
  {
    ShowExceptionMessage(error);
  }
}

// ---- PDF cards ---------------------------------------------------------------------------

void TfrmParticipantsLongCompetition::SaveVisibleResultsAsPDF()
{
  const auto &write = ResultPrintServices().PrintIndividualResultToFile;
  const int current = CurrentParticipantID();
  // The current row is needed only to give the round chooser a participant. The export itself
  // covers every row.
  if (!write || current <= 0)
    return;
  // One round for the whole list, asked as the card prints ask it.
  int round = 0;
  if (!TfrmChooseTotalNumber::Execute(current, round, true))
    return;
  // The IDs that have a result in the chosen round are read in a short transaction of their own,
  // which ends before any PDF is written.
  QSet<int> withResult;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    withResult = ParticipantsWithRoundResult(*scope, OpenCompetitionID(), round);
    scope.Commit();
  }
  // An empty card says nothing; the closing message counts these rows.
  const TPdfCards cards =
      SaveCardsAsPDF(round, [&withResult](int participantID) { return withResult.contains(participantID); });
  ShowWarningMessage(
      Format(FPdfDoneText, {cards.Written, QDir::toNativeSeparators(cards.Folder), cards.Skipped}));
}
