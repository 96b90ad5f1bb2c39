/*
 * Builds the participant list of a short competition as a dockable panel that can also run as a
 * modal chooser. The constructor wires actions, controls and texts, then reads input settings and
 * the competition's disciplines from the caches. Every action reaches its work through optional
 * routines in ParticipantsPanelActions, ResultPrintServices or ExchangeServices, and
 * UpdateActionVisibility hides or disables whatever has no routine. LoadParticipants fills the
 * grid through the filter and runs again after each change that alters rows. Row actions go
 * through ForRow, which needs a current participant, and list prints reorder the dataset for a
 * moment, then restore its index and position.
 */
#include "entry/ui/participants_short_competition_form.h"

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
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/query_dataset_provider.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/global_resources.h"
#include "entry/participants_short_competition.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/vn_filter.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/participant_result.h"

namespace
{
// The panel's language section. It goes to the base class as the panel's texts, and
// ParticipantsShortCompetitionText reads from it too.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsShortCompetition"));

// The built-in clay-target face; a discipline on it makes the squad sheet
// worth offering.
constexpr int KClayTargetID = 16;

} // namespace

// A function-local static, created on the first call and shared by every panel. Its routines stay
// empty until set elsewhere, so every caller tests a routine before running it.
TParticipantsPanelActions &ParticipantsPanelActions()
{
  static TParticipantsPanelActions actions;
  return actions;
}

QString ParticipantsShortCompetitionText(const QString &key, const QString &defaultText)
{
  return KTexts.GetText(key, defaultText);
}

// The order matters: the controls add the actions, so the actions come first; ApplyLanguage sets
// texts on the word menu and list-print button that CreateControls makes, so it comes after. The
// filter starts inactive before the stored layout and edit mode are restored.
TfrmParticipantsShortCompetition::TfrmParticipantsShortCompetition(QWidget *parent)
    : TfrmParticipantsPanel(parent, QStringLiteral("frmParticipantsShortCompetition"), KTexts),
      FFilter(std::make_unique<TVnFilter>())
{
  CreateActions();
  CreateControls();
  ApplyLanguage();
  FFilter->SetActive(false);
  RestoreStorage();

  UpdateFilterButton();
  // Re-applies all texts whenever the language changes; when the dataset is open, this also
  // rebuilds the grid columns.
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  BuildRecentTemplatesMenu();

  // With no competition, -1 is stored. Only type 0 counts as open match in UpdateActionVisibility,
  // so -1 hides the unlimited-series and divisor actions.
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  FCompetitionType = competition.IsExisting() ? static_cast<int>(competition.GetCompetitionType()) : -1;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    // The competition cache is locked before the master cache, and both locks end with this block.
    // The loop stops at the first discipline on the clay-target face. A discipline ID missing from
    // the master list yields nullptr and counts as no match.
    TVnCacheLocker<TVnCompetitionCache> lock(cache);
    const TInputSettings &input = cache.GetSettings().GetInputSettings();
    FUseUnlimitedSeries = input.GetUseUnlimitedSeries();
    FUseDivisor = input.GetUseDivisor();
    FUseRegisterCode = input.GetUseRegisterCode();
    TVnCache &master = VnCache();
    TVnCacheLocker<TVnCache> masterLock(master);
    const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
    for (int i = 0; i < disciplines.GetCount() && !FShotgunTarget; ++i)
    {
      const TDiscipline *discipline =
          master.GetDisciplines().FindByDisciplineID(disciplines.GetDiscipline(i)->GetDisciplineID());
      FShotgunTarget = discipline && discipline->GetTargetID() == KClayTargetID;
    }
  }
  // Hidden until the first LoadParticipants, which shows it only when an AllRoundShotEditor
  // routine is set; UpdateActionVisibility leaves it alone.
  actParticipantAllRoundShotEditor->setVisible(false);
  UpdateActionVisibility();
}

TfrmParticipantsShortCompetition::~TfrmParticipantsShortCompetition() = default;

void TfrmParticipantsShortCompetition::CreateActions()
{
  // The common actions (refresh, new, edit, delete, result entry, print) must exist before the
  // connects below refer to them.
  CreateCommonActions();
  actMultiScoreEdit = NewAction("actMultiScoreEdit");
  actUnlimitedSeries = NewAction("actUnlimitedSeries");
  actUnlimitedSeries->setShortcut(QKeySequence(Qt::Key_F6));
  actDivisorSeries = NewAction("actDivisorSeries");
  actYearResults = NewAction("actYearResults");
  actYearResults->setShortcut(QKeySequence(Qt::Key_F4));
  actParticipantAllRoundShotEditor = NewAction("actParticipantAllRoundShotEditor");
  actPrintTeamResult = NewAction("actPrintTeamResult");
  actPrintParticipantAccreditationCard = NewAction("actPrintParticipantAccreditationCard");
  actPrintParticipantList = NewAction("actPrintParticipantList");
  actPrintClubParticipantList = NewAction("actPrintClubParticipantList");
  actFilter = NewAction("actFilter");
  actFilter->setCheckable(true);
  actExport = NewAction("actExport");
  actWordMailMerge = NewAction("actWordMailMerge");

  connect(actRefresh, &QAction::triggered, this, [this] { LoadParticipants(); });
  connect(actNew, &QAction::triggered, this, [this] { EditParticipant(true); });
  connect(actEdit, &QAction::triggered, this, [this] { EditParticipant(false); });
  connect(actDelete, &QAction::triggered, this, [this] { DeleteParticipant(); });
  connect(actDeleteResults, &QAction::triggered, this, [this] { DeleteResults(); });
  connect(actScoreEdit, &QAction::triggered, this, [this] { EditParticipantResult(); });
  // The squad sheet is not tied to a row, so it runs without a participant ID, and only when a
  // ShotgunSquad routine is set.
  connect(actMultiScoreEdit, &QAction::triggered, this,
          []
          {
            if (ParticipantsPanelActions().ShotgunSquad)
              ParticipantsPanelActions().ShotgunSquad();
          });
  // Reads ParticipantsPanelActions().*member each time the action fires, not at connect time, so a
  // routine set after the panel was built still runs. An empty routine, or a row with no
  // participant, makes the click do nothing.
  const auto rowAction = [this](QAction *action, std::function<void(int)> TParticipantsPanelActions::*member)
  {
    connect(action, &QAction::triggered, this,
            [this, member]
            {
              const auto &routine = ParticipantsPanelActions().*member;
              if (routine)
                ForRow(routine);
            });
  };
  rowAction(actUnlimitedSeries, &TParticipantsPanelActions::UnlimitedSeries);
  rowAction(actDivisorSeries, &TParticipantsPanelActions::DivisorSeries);
  rowAction(actYearResults, &TParticipantsPanelActions::YearResults);
  // The editor stores shots and totals of the row: the list shows them anew.
  connect(actParticipantAllRoundShotEditor, &QAction::triggered, this,
          [this]
          {
            // Unlike rowAction, the list reloads afterwards. The ID test here also keeps that
            // reload from running when there is no row.
            const auto &routine = ParticipantsPanelActions().AllRoundShotEditor;
            if (!routine || CurrentParticipantID() <= 0)
              return;
            ForRow(routine);
            LoadParticipants();
          });
  // The same card print in two variants: false for the shot picture, true for the text form.
  connect(actPrintParticipantResultGraphic, &QAction::triggered, this, [this] { PrintCard(false); });
  connect(actPrintParticipantResultText, &QAction::triggered, this, [this] { PrintCard(true); });
  connect(actPrintTeamResult, &QAction::triggered, this,
          [this]
          {
            if (ResultPrintServices().PrintTeamResultForParticipant)
              ForRow(ResultPrintServices().PrintTeamResultForParticipant);
          });
  connect(actPrintParticipantAccreditationCard, &QAction::triggered, this,
          [this]
          {
            if (ResultPrintServices().PrintAccreditationCardForParticipant)
              ForRow(ResultPrintServices().PrintAccreditationCardForParticipant);
          });
  connect(actPrintParticipantList, &QAction::triggered, this, [this] { PrintParticipantList(); });
  connect(actPrintClubParticipantList, &QAction::triggered, this, [this] { PrintClubParticipantList(); });
  connect(actFilter, &QAction::triggered, this, [this] { EditFilter(); });
  connect(actExport, &QAction::triggered, this, [this] { ExportParticipants(); });
  connect(actWordMailMerge, &QAction::triggered, this, [this] { MailMerge(); });
  connect(actSaveVisibleParticpantResultsAsPDF, &QAction::triggered, this,
          [this] { SaveVisibleResultsAsPDF(); });
}

void TfrmParticipantsShortCompetition::CreateControls()
{
  // CreatePanel provides the print menu that the team and accreditation prints join. The
  // list-print menu must exist before AddMenuButton turns it into a drop-down.
  CreatePanel();
  FPrintMenu->addAction(actPrintTeamResult);
  FPrintMenu->addAction(actPrintParticipantAccreditationCard);
  FListPrintMenu = new QMenu(this);
  FListPrintMenu->setObjectName(QStringLiteral("pmListPrint"));
  FListPrintMenu->addAction(actPrintParticipantList);
  FListPrintMenu->addAction(actPrintClubParticipantList);

  AddCommonButtons();
  AddButton(actMultiScoreEdit, QStringLiteral("btnMultiScoreEdit"));
  AddButton(actYearResults, QStringLiteral("btnYearResults"));
  AddButton(actUnlimitedSeries, QStringLiteral("btnUnlimitedSeries"));
  AddButton(actDivisorSeries, QStringLiteral("btnDivisorSeries"));
  FToolBar->addSeparator();
  // With a null default action, a click on the button only opens the menu. The returned action is
  // kept so UpdateActionVisibility can hide the whole button.
  FListPrintButtonAction =
      AddMenuButton(FBtnListPrint, FListPrintMenu, QStringLiteral("btnListPrint"), nullptr);
  FBtnListPrint->setIcon(GlobalResources().Icon(4));
  AddButton(actFilter, QStringLiteral("btnFilter"));
  AddButton(actExport, QStringLiteral("btnExport"));
  AddButton(actWordMailMerge, QStringLiteral("btnWordMailMerge"));

  // CreateGrid makes the context menu that AddCommonMenuItems and the items below fill.
  // FVisibleDataMenu comes from CreatePanel.
  CreateGrid();
  AddCommonMenuItems();
  FWordMenu = new QMenu(this);
  FWordMenu->setObjectName(QStringLiteral("miWordMergeSubMenu"));
  FPopupMenu->addMenu(FWordMenu);
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actScoreEdit);
  FPopupMenu->addAction(actUnlimitedSeries);
  FPopupMenu->addAction(actYearResults);
  FPopupMenu->addAction(actParticipantAllRoundShotEditor);
  FPopupMenu->addSeparator();
  FPopupMenu->addMenu(FVisibleDataMenu);
  // These shortcuts work wherever the panel is placed, whether docked or as a dialog.
  FinishPanel({actNew, actEdit, actDelete, actScoreEdit, actUnlimitedSeries, actYearResults});
}

// ---- Texts ------------------------------------------------------------------------

void TfrmParticipantsShortCompetition::ApplyLanguage()
{
  // Each entry gives an action, its text key, the default caption and the default hint. A caption
  // starting with ">" points into the general section.
  ApplyActionTexts({
      {actRefresh, "actRefresh", ">general.Refresh", nullptr},
      {actEditModeRegister, "actEditModeRegister", "Bewerk mode - invoer", ""},
      {actEditModeResult, "actEditModeResult", "Bewerk mode - resultaat", ""},
      {actNew, "actNew", ">general.New", "Nieuwe deelnemer"},
      {actEdit, "actEdit", ">general.Edit", "Bewerk deelnemer"},
      {actDelete, "actDelete", ">general.Delete", "Verwijder deelnemer"},
      {actDeleteResults, "actDeleteResults", "Verwijder resultaten", "Verwijder deelnemer resultaten"},
      {actScoreEdit, "actScoreEdit", ">general.EditResult", nullptr},
      {actUnlimitedSeries, "actUnlimitedSeries", "Vaste banen", nullptr},
      {actDivisorSeries, "actDivisorSeries", ">general.Divisor", nullptr},
      {actYearResults, "actYearResults", "Jaar historie", nullptr},
      {actParticipantAllRoundShotEditor, "actParticipantAllRoundShotEditor", "Algemene schot bewerking", ""},
      {actPrintParticipantResultGraphic, "actPrintParticipantResultGraphic", "Persoonlijk (schotbeeld)", ""},
      {actPrintParticipantResultText, "actPrintParticipantResultText", "Persoonlijk (tekst)", ""},
      {actPrintTeamResult, "actPrintTeamResult", ">general.Team", ""},
      {actPrintParticipantAccreditationCard, "actPrintParticipantAccreditationCard", "Accreditatie", ""},
      {actPrintParticipantList, "actPrintParticipantList", "Deelnemer lijst", ""},
      {actPrintClubParticipantList, "actPrintClubParticipantList", "Vereniging-deelnemer lijst", ""},
      {actFilter, "actFilter", "Filter", nullptr},
      {actExport, "actExport", "Exporteren", nullptr},
      {actWordMailMerge, "actWordMailMerge", "Samenvoegen in Word", nullptr},
      {actSaveVisibleParticpantResultsAsPDF, "actSaveVisibleParticpantResultsAsPDF",
       "Exporteer persoonlijke resultaten als PDF", ""},
  });
  // The squad sheet has no text of its own: the result entry's.
  actMultiScoreEdit->setText(actScoreEdit->text());
  // Called after ApplyActionTexts so the result-entry texts are already translated.
  actMultiScoreEdit->setToolTip(actScoreEdit->toolTip());
  FWordMenu->setTitle(KTexts.GetText(QStringLiteral("miWordMergeSubMenu.Caption"),
                                     QStringLiteral("Samenvoegen deelnemer in Word")));
  FBtnListPrint->setToolTip(actPrintParticipantList->text());
  // The shared texts come last; their messages (delete questions, record count) are kept in the
  // base fields.
  ApplyCommonTexts();

  // Fetched here and not at use, so a language change reaches the next load and the next warning.
  FTeamIncompleteText = KTexts.GetText(QStringLiteral("TeamIncomplete"), QStringLiteral("(onvolledig)"));
  FOnlyFinalistsText =
      KTexts.GetText(QStringLiteral("OnlyFinalists"), QStringLiteral("Alleen finalisten worden getoond"));
  FNotAvailableText = KTexts.GetText(QStringLiteral("ResultFormNotAvailable"),
                                     QStringLiteral("Dit invoerscherm is in deze versie niet beschikbaar."));
  // Column titles come from the texts, so an open list gets its columns rebuilt; before the first
  // load there are no columns to retitle.
  if (FDataSet->Active())
    SetupColumns();
}

// Hidden columns (visible false, width 0) stay in the dataset for the actions and row painting,
// for example ParticipantID for CurrentParticipantID.
void TfrmParticipantsShortCompetition::SetupColumns()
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
                  {"LaneNumber", "LaneNumber", ">general.Lane", true, 45},
                  {"ProgramNumber", "ProgramNumber", ">general.Program", true, 45},
                  {"ParticipantLicense", "ParticipantLicense", ">general.License", true, 65},
                  {"Discipline", "Discipline", ">general.Discipline", true, 140},
                  {"CategoryClass", "CategoryClass", "Klasse persoonlijk", true, 100},
                  {"PersonalTotal", "PersonalTotal", ">general.Individual", true, 40},
                  {"TeamCategoryClass", "TeamCategoryClass", "Klasse team", true, 100},
                  {"TeamName", "TeamName", ">general.Team", true, 100},
                  {"ParticipantID", "", "ParticipantID", false, 0},
                  {"ShooterID", "", "ShooterID", false, 0},
                  {"CompetitionDisciplineID", "", "CompetitionDisciplineID", false, 0},
                  {"ClassID", "", "ClassID", false, 0},
                  {"TeamID", "", "TeamID", false, 0},
                  {"PersonalShots", "", "Pers. schoten", false, 0},
                  {"PersonalCategoryCode", "", "Pers. categorie", false, 0},
                  {"PersonalClassCode", "", "Pers. klasse", false, 0},
                  {"TeamNumber", "", "Teamnummer", false, 0},
                  {"TeamShots", "", "Team schoten", false, 0},
                  {"TeamCategoryCode", "", "Team categorie", false, 0},
                  {"TeamClassCode", "", "Team klasse", false, 0},
                  {"ParticipantComment", "", "Opmerking", false, 0}});
  // Widens any column whose translated title is wider than its set width.
  WidenColumnsToTitles(*FGrid);
}

// Only a positive ID runs the routine; 0 means no current row.
void TfrmParticipantsShortCompetition::ForRow(const std::function<void(int participantID)> &routine)
{
  const int participantID = CurrentParticipantID();
  if (participantID > 0)
    routine(participantID);
}

void TfrmParticipantsShortCompetition::UpdateFilterButton()
{
  // Keeps the check mark in step with the filter, which its dialog or the constructor may switch.
  actFilter->setChecked(FFilter->GetActive());
}

void TfrmParticipantsShortCompetition::UpdateActionVisibility()
{
  const TParticipantsPanelActions &actions = ParticipantsPanelActions();
  const TVnResultPrintServices &prints = ResultPrintServices();
  const TVnExchangeServices &exchange = ExchangeServices();
  // Each action shows only when its routine is set. Unlimited series and divisor also need type 0
  // and their input setting, for example FUseDivisor false hides the divisor action even with a
  // routine.
  const bool openMatch = FCompetitionType == 0;
  actUnlimitedSeries->setVisible(openMatch && FUseUnlimitedSeries &&
                                 static_cast<bool>(actions.UnlimitedSeries));
  actDivisorSeries->setVisible(openMatch && FUseDivisor && static_cast<bool>(actions.DivisorSeries));
  actYearResults->setVisible(static_cast<bool>(actions.YearResults));
  actMultiScoreEdit->setVisible(FShotgunTarget && static_cast<bool>(actions.ShotgunSquad));
  actFilter->setVisible(static_cast<bool>(actions.EditFilter));
  actPrintParticipantResultGraphic->setVisible(static_cast<bool>(prints.PrintIndividualResult));
  actPrintParticipantResultText->setVisible(static_cast<bool>(prints.PrintIndividualResult));
  // The print button stays for the team and accreditation cards: only disabled.
  actPrint->setEnabled(static_cast<bool>(prints.PrintIndividualResult));
  actPrintTeamResult->setVisible(static_cast<bool>(prints.PrintTeamResultForParticipant));
  actPrintParticipantAccreditationCard->setVisible(
      static_cast<bool>(prints.PrintAccreditationCardForParticipant));
  // The print drop-down disappears only when none of its three prints has a routine.
  FPrintButtonAction->setVisible(prints.PrintIndividualResult || prints.PrintTeamResultForParticipant ||
                                 prints.PrintAccreditationCardForParticipant);
  // The print submenu of the context menu follows the tool bar button.
  FPrintMenu->menuAction()->setVisible(FPrintButtonAction->isVisible());
  actPrintParticipantList->setVisible(static_cast<bool>(actions.PrintParticipantList));
  actPrintClubParticipantList->setVisible(static_cast<bool>(prints.PrintClubParticipantList));
  FListPrintButtonAction->setVisible(actions.PrintParticipantList || prints.PrintClubParticipantList);
  actExport->setVisible(static_cast<bool>(exchange.ExportParticipants));
  actWordMailMerge->setVisible(static_cast<bool>(exchange.MailMergeParticipants));
  FWordMenu->menuAction()->setVisible(static_cast<bool>(exchange.MailMergeParticipantsWithTemplate));
  actSaveVisibleParticpantResultsAsPDF->setVisible(static_cast<bool>(prints.PrintIndividualResultToFile));
  // The visible-data submenu holds only the PDF export, so it shows with it.
  FVisibleDataMenu->menuAction()->setVisible(actSaveVisibleParticpantResultsAsPDF->isVisible());
}

// ---- The list ----------------------------------------------------------------------

void TfrmParticipantsShortCompetition::LoadParticipants()
{
  // Re-read on each load so a changed input setting reaches the query's register-code column.
  ReadUseRegisterCode();
  // An active filter builds its SQL condition once, on the first load that needs it.
  if (FFilter->GetActive() && !FFilter->GetRendered())
    FFilter->Render();

  // Query and parameter fill run in one transaction, committed only after LoadRows succeeds.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  LoadRows(scope, ParticipantsShortCompetitionSQL(FUseRegisterCode, *FFilter),
           [&](TFwQuery &query)
           {
             SetParticipantsShortCompetitionParams(*scope, query, OpenCompetitionID(), *FFilter,
                                                   FTeamIncompleteText);
           });
  // Finalists only is an option of the filter that holds while the filter is
  // off; say so, or participants would vanish without a visible cause.
  FStatusPanels[2]->setText(FFilter->GetSpecialOptions().ShowOnlyFinalists ? FOnlyFinalistsText : QString());
  // Actions are updated after each load, since routines may have been set since the last one.
  scope.Commit();
  UpdateActionVisibility();
  actParticipantAllRoundShotEditor->setVisible(
      static_cast<bool>(ParticipantsPanelActions().AllRoundShotEditor));
}

// ---- Actions on the row -------------------------------------------------------------

void TfrmParticipantsShortCompetition::EditParticipantResult()
{
  // Result entry needs a stored participant; an empty row does nothing.
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  // The dispatch decides which editor fits this participant's disciplines. For multi-discipline
  // and shotgun, a missing routine gives a warning and nothing is stored; the standard editor is
  // always at hand.
  TParticipantResultDispatch dispatch = PrepareParticipantResult(VnDatabase().GetConnection(), participantID);
  const TParticipantsPanelActions &actions = ParticipantsPanelActions();
  bool stored = false;
  // No default branch: any other kind leaves stored false and the list unchanged.
  switch (dispatch.Kind)
  {
  case TResultFormKind::MultiDiscipline:
    if (!actions.EditResultMultiDiscipline)
    {
      ShowWarningMessage(FNotAvailableText);
      return;
    }
    stored = actions.EditResultMultiDiscipline(*dispatch.Result);
    break;
  case TResultFormKind::Shotgun:
    if (!actions.EditResultShotgun)
    {
      ShowWarningMessage(FNotAvailableText);
      return;
    }
    stored = actions.EditResultShotgun(*dispatch.Result, false);
    break;
  case TResultFormKind::Standard:
    stored = TfrmResultEdit::Execute(*dispatch.Result, false);
    break;
  }
  // The stored total (and the team's) shows at once; the reload keeps the row.
  if (stored)
    LoadParticipants();
}

void TfrmParticipantsShortCompetition::PrintCard(bool textVariant)
{
  // Without the routine neither variant does anything; the button is hidden then too.
  if (!ResultPrintServices().PrintIndividualResult)
    return;
  ForRow([textVariant](int participantID)
         { ResultPrintServices().PrintIndividualResult(participantID, textVariant, 0); });
}

// As a chooser (FDocked false), double click or Enter closes the dialog with Accepted, but only on
// a row. Docked, the stored edit mode decides: for example mode 1 opens result entry, mode 0 the
// participant editor.
void TfrmParticipantsShortCompetition::DefaultAction()
{
  if (!FDocked)
  {
    if (HasRow())
      accept();
    return;
  }
  if (EditMode() == 1)
    EditParticipantResult();
  else
    EditParticipant(false);
}

// ---- Filter, export, mail merge ----------------------------------------------------

void TfrmParticipantsShortCompetition::EditFilter()
{
  // The list reloads only when the filter dialog returns true; the button is set from the filter's
  // state either way.
  if (ParticipantsPanelActions().EditFilter && ParticipantsPanelActions().EditFilter(*FFilter))
    LoadParticipants();
  UpdateFilterButton();
}

// The export uses the panel's filter and the grid's current sort order and direction, so the file
// follows what the list shows.
void TfrmParticipantsShortCompetition::ExportParticipants()
{
  if (ExchangeServices().ExportParticipants)
    ExchangeServices().ExportParticipants(FFilter.get(), FGrid->OrderBy(), FGrid->Ascending());
}

void TfrmParticipantsShortCompetition::MailMerge()
{
  if (!ExchangeServices().MailMergeParticipants)
    return;
  ExchangeServices().MailMergeParticipants(FFilter.get(), FGrid->OrderBy(), FGrid->Ascending());
  // The merge may add a template to the recent list, so the submenu is rebuilt after it.
  BuildRecentTemplatesMenu();
}

void TfrmParticipantsShortCompetition::BuildRecentTemplatesMenu()
{
  // clear() drops the old items before the stored list is read again.
  FWordMenu->clear();
  TVinterLocalSettings settings;
  // A failure to load leaves the settings empty: the error is logged and the submenu ends up with
  // no items.
  try
  {
    settings.Load();
  }
  catch (const Exception &error)
  {
    // Without the stored list the submenu is empty; mail merge still works.
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  const TVinterMRUList &templates = settings.MRULists.WordMailMergeTemplates;
  for (int i = 0; i < templates.GetCount(); ++i)
  {
    QString caption = templates.GetItem(i);
    // A single '&' would mark a keyboard mnemonic in the menu, so each is doubled to show it as
    // written.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *item = FWordMenu->addAction(caption);
    item->setData(i);
    // The file is read again without the doubled '&' and captured by value, so each item keeps its
    // own template path.
    const QString file = templates.GetItem(i);
    connect(item, &QAction::triggered, this,
            [this, file]
            {
              const int participantID = CurrentParticipantID();
              if (participantID <= 0 || !ExchangeServices().MailMergeParticipantsWithTemplate)
                return;
              // A one-participant filter, so the merge covers only the current row whatever the
              // panel's filter holds.
              TVnFilter single;
              single.SetActive(true);
              single.SetRawParticipantID(participantID);
              ExchangeServices().MailMergeParticipantsWithTemplate(file, &single, FGrid->OrderBy(),
                                                                   FGrid->Ascending());
              // Rebuilt once this item's routine has ended.
              QMetaObject::invokeMethod(
                  this, [this] { BuildRecentTemplatesMenu(); }, Qt::QueuedConnection);
            });
  }
}

void TfrmParticipantsShortCompetition::MailMergeWithTemplate(int index)
{
  // The index is the item's position in the submenu, the same as its data. An index outside the
  // list is ignored.
  const QList<QAction *> items = FWordMenu->actions();
  if (index >= 0 && index < items.size())
    items.at(index)->trigger();
}

// ---- Prints --------------------------------------------------------------------------

void TfrmParticipantsShortCompetition::RunListPrint(const std::function<void()> &print,
                                                    const QString &orderBy)
{
  // Nothing is printed for an empty list.
  if (!HasRow())
    return;
  const int recNo = FDataSet->RecNo();
  const QString previousIndex = FDataSet->IndexName();
  // The destructor puts back the index and row even when print() throws. Errors there are logged,
  // not thrown, since a throw from a destructor during unwinding ends the program.
  struct TRestore
  {
    TCvClientDataset &DataSet;
    QString Index;
    int RecNo;
    ~TRestore()
    {
      try
      {
        if (DataSet.IndexName() != Index)
          DataSet.SetIndexName(Index);
        DataSet.SetRecNo(RecNo);
      }
      catch (const Exception &error)
      {
        qWarning("%s", qUtf8Printable(error.Message()));
      }
    }
  } restore{*FDataSet, previousIndex, recNo};
  // An empty orderBy keeps the grid's current order. The club list passes
  // "ClubFullName;ParticipantFullName", so rows print grouped by club, then by name.
  if (!orderBy.isEmpty())
  {
    FDataSet->AddIndexDef({QStringLiteral("ClubParticipantOrder"), orderBy, false});
    FDataSet->SetIndexName(QStringLiteral("ClubParticipantOrder"));
  }
  // The print routines walk the dataset from its current row, so it starts at the first.
  FDataSet->First();
  print();
}

void TfrmParticipantsShortCompetition::PrintParticipantList()
{
  // The list goes out in the grid's current order.
  if (ParticipantsPanelActions().PrintParticipantList)
    RunListPrint([this] { ParticipantsPanelActions().PrintParticipantList(*FDataSet); }, QString());
}

void TfrmParticipantsShortCompetition::PrintClubParticipantList()
{
  if (ResultPrintServices().PrintClubParticipantList)
    RunListPrint([this] { ResultPrintServices().PrintClubParticipantList(*FDataSet); },
                 QStringLiteral("ClubFullName;ParticipantFullName"));
}

void TfrmParticipantsShortCompetition::SaveVisibleResultsAsPDF()
{
  // Nothing happens without the file-print routine or without rows.
  if (!ResultPrintServices().PrintIndividualResultToFile || !HasRow())
    return;
  // The empty lanes of the list have no card.
  SaveCardsAsPDF(0, [](int participantID) { return participantID > 0; });
}

// ---- The chooser -------------------------------------------------------------------------

bool TfrmParticipantsShortCompetition::ChooseParticipant(TParticipantBO *participant)
{
  // A fresh, undocked copy: the filter is off so every participant is listed, the tool bar is
  // hidden, and the default action accepts the dialog.
  TfrmParticipantsShortCompetition form;
  form.FFilter->SetActive(false);
  form.FDocked = false;
  form.FToolbarPanel->hide();
  form.LoadParticipants();
  const bool chosen = form.exec() == QDialog::Accepted;
  // A null participant only reports whether a row was chosen. Otherwise its ID is set from the
  // chosen row and the full record is loaded in its own transaction.
  if (chosen && participant)
  {
    participant->SetParticipantID(form.CurrentParticipantID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*participant);
    scope.Commit();
  }
  return chosen;
}
