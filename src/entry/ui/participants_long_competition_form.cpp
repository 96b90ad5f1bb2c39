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
#include "app/ui/wait_cursor.h"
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
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsLongCompetition"));
// The history and quick-board buttons have no texts of their own: they are
// named after the windows they open.
const TLanguageLazyValueLookup KHistoryTexts(QStringLiteral("forms.PeriodHistory"));
const TLanguageLazyValueLookup KBoardTexts(QStringLiteral("forms.LongCompetitionQuickEditBoard"));

// The server hands column names in capitals: found without regard to case.
int FieldIndex(const TCvClientDataset &dataSet, const QString &name)
{
  const QStringList names = dataSet.FieldNames();
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// Paints the rows with a comment pale yellow, unless selected or current.
class TCommentRowDelegate : public QStyledItemDelegate
{
public:
  TCommentRowDelegate(TfrmParticipantsLongCompetition &form, QObject *parent)
      : QStyledItemDelegate(parent), FForm(form)
  {
  }

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
  {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selected = option->state.testFlag(QStyle::State_Selected);
    const bool focused = option->state.testFlag(QStyle::State_HasFocus);
    if (!selected && !focused && FForm.RowHasComment(index.row()))
      option->backgroundBrush = TfrmParticipantsShortCompetition::CommentColor();
  }

private:
  TfrmParticipantsLongCompetition &FForm;
};
} // namespace

TfrmParticipantsLongCompetition::TfrmParticipantsLongCompetition(QWidget *parent)
    : QDialog(parent), FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsParticipants"))),
      FSettings(std::make_unique<TLongCompetitionSettings>())
{
  FLatestRounds.fill(-1);
  setObjectName(QStringLiteral("frmParticipantsLongCompetition"));
  setProperty("HelpKeyword", QStringLiteral("participants"));
  resize(900, 520);
  // The settings as they are when the competition opens; a change takes
  // effect when it is opened again.
  CopyCachedLongCompetitionSettings(nullptr, *FSettings);
  CreateActions();
  CreateControls();
  ApplyLanguage();

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Shared with the panel of the short competitions: one edit mode for all.
  FFormStorage->SetAppStoragePath(QStringLiteral("Forms\\frmParticipants\\"));
  FFormStorage->AddStoredValue(QStringLiteral("EditMode"), 0);
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("Participants"));
  FFormStorage->RestoreStoredValues();
  if (FFormStorage->StoredValue(QStringLiteral("EditMode")).toInt() == 0)
    actEditModeRegister->setChecked(true);
  else
    actEditModeResult->setChecked(true);
  FBtnEditMode->setText(EditMode() == 0 ? actEditModeRegister->text() : actEditModeResult->text());

  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  UpdateActionVisibility();
}

TfrmParticipantsLongCompetition::~TfrmParticipantsLongCompetition()
{
  LanguageManager().RemoveListener(FLanguageListener);
  try
  {
    FGrid->SaveSettings();
    FFormStorage->SetStoredValue(QStringLiteral("EditMode"), EditMode());
    FFormStorage->SaveStoredValues();
  }
  catch (const Exception &error)
  {
    // The panel goes all the same; only its layout is not kept.
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  // The panel may sit in the main window by now; it goes with the form, and
  // its grid before the dataset it shows.
  delete FPanel.data();
}

QAction *TfrmParticipantsLongCompetition::NewAction(const char *name, int image)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  if (image >= 0)
    action->setIcon(GlobalResources().Icon(image));
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

void TfrmParticipantsLongCompetition::CreateActions()
{
  actRefresh = NewAction("actRefresh", 0);
  actEditModeRegister = NewAction("actEditModeRegister");
  actEditModeResult = NewAction("actEditModeResult");
  actEditModeRegister->setCheckable(true);
  actEditModeResult->setCheckable(true);
  FEditModeGroup = new QActionGroup(this);
  FEditModeGroup->addAction(actEditModeRegister);
  FEditModeGroup->addAction(actEditModeResult);
  actNew = NewAction("actNew", 1);
  actNew->setShortcut(QKeySequence(Qt::Key_Insert));
  actEdit = NewAction("actEdit", 2);
  actEdit->setShortcut(QKeySequence(Qt::Key_F2));
  actDelete = NewAction("actDelete", 3);
  actDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  actDeleteResults = NewAction("actDeleteResults");
  actScoreEdit = NewAction("actScoreEdit");
  actScoreEdit->setShortcut(QKeySequence(Qt::Key_F5));
  actPrint = NewAction("actPrint", 4);
  actPrintParticipantResultGraphic = NewAction("actPrintParticipantResultGraphic");
  actPrintParticipantResultText = NewAction("actPrintParticipantResultText");
  actHistory = NewAction("actHistory");
  actQuickEditBoard = NewAction("actQuickEditBoard");
  actSaveVisibleParticpantResultsAsPDF = NewAction("actSaveVisibleParticpantResultsAsPDF");

  // An action that fails shows why and leaves the panel as it was.
  const auto guarded = [this](QAction *action, std::function<void()> routine)
  {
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
  connect(actPrint, &QAction::triggered, this, [this] { actPrintParticipantResultGraphic->trigger(); });
  guarded(actPrintParticipantResultGraphic, [this] { PrintCard(false); });
  guarded(actPrintParticipantResultText, [this] { PrintCard(true); });
  guarded(actHistory, [this] { EditHistory(); });
  guarded(actQuickEditBoard, [this] { QuickEditBoard(); });
  guarded(actSaveVisibleParticpantResultsAsPDF, [this] { SaveVisibleResultsAsPDF(); });
  connect(FEditModeGroup, &QActionGroup::triggered, this,
          [this](QAction *chosen)
          {
            FBtnEditMode->setText(chosen->text());
            FBtnEditMode->setToolTip(chosen->text());
          });
}

void TfrmParticipantsLongCompetition::CreateControls()
{
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));

  auto *toolbarPanel = new QWidget(FPanel);
  toolbarPanel->setObjectName(QStringLiteral("pnlToolbar"));
  FToolBar = new QToolBar(toolbarPanel);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto *toolbarLayout = new QVBoxLayout(toolbarPanel);
  toolbarLayout->setContentsMargins(0, 0, 0, 0);
  toolbarLayout->addWidget(FToolBar);

  const auto addButton = [this](QAction *action, const QString &name)
  {
    FToolBar->addAction(action);
    QWidget *button = FToolBar->widgetForAction(action);
    button->setObjectName(name);
    button->setMinimumHeight(39);
  };
  const auto addMenuButton =
      [this](QToolButton *&button, QMenu *menu, const QString &name, QAction *defaultAction)
  {
    button = new QToolButton(FToolBar);
    button->setObjectName(name);
    button->setMenu(menu);
    button->setMinimumHeight(39);
    if (defaultAction)
    {
      button->setDefaultAction(defaultAction);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    else
      button->setPopupMode(QToolButton::InstantPopup);
    return FToolBar->addWidget(button);
  };

  FEditModeMenu = new QMenu(this);
  FEditModeMenu->setObjectName(QStringLiteral("pmEditMode"));
  FEditModeMenu->addAction(actEditModeRegister);
  FEditModeMenu->addAction(actEditModeResult);
  FPrintMenu = new QMenu(this);
  FPrintMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  FPrintMenu->addAction(actPrintParticipantResultGraphic);
  FPrintMenu->addAction(actPrintParticipantResultText);
  FPrintMenu->setDefaultAction(actPrintParticipantResultGraphic);

  addButton(actRefresh, QStringLiteral("btnRefresh"));
  addMenuButton(FBtnEditMode, FEditModeMenu, QStringLiteral("btnEditMode"), nullptr);
  FToolBar->addSeparator();
  addButton(actNew, QStringLiteral("btnNew"));
  addButton(actEdit, QStringLiteral("btnEdit"));
  addButton(actDelete, QStringLiteral("btnDelete"));
  FToolBar->addSeparator();
  FPrintButtonAction = addMenuButton(FBtnPrint, FPrintMenu, QStringLiteral("btnPrint"), actPrint);
  FToolBar->addSeparator();
  addButton(actScoreEdit, QStringLiteral("btnScoreEdit"));
  addButton(actHistory, QStringLiteral("btnHistory"));
  addButton(actQuickEditBoard, QStringLiteral("btnQuickEditBoard"));

  FGrid = new TCvDBGrid(FPanel);
  FGrid->setObjectName(QStringLiteral("grdParticipants"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetLocateFields(QStringLiteral("ParticipantID"));
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->setItemDelegate(new TCommentRowDelegate(*this, FGrid));
  FGrid->installEventFilter(this);
  connect(FGrid, &TCvDBGrid::DblClick, this,
          [this]
          {
            try
            {
              DefaultAction();
            }
            catch (const Exception &error)
            {
              ShowExceptionMessage(error);
            }
          });

  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("pmParticipants"));
  FPopupMenu->addAction(actNew);
  FPopupMenu->addAction(actEdit);
  FPopupMenu->addAction(actDelete);
  FPopupMenu->addAction(actDeleteResults);
  FPopupMenu->addSeparator();
  FPopupMenu->addMenu(FPrintMenu);
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actScoreEdit);
  FPopupMenu->addSeparator();
  FVisibleDataMenu = new QMenu(this);
  FVisibleDataMenu->setObjectName(QStringLiteral("miVisibleData"));
  FVisibleDataMenu->addAction(actSaveVisibleParticpantResultsAsPDF);
  FPopupMenu->addMenu(FVisibleDataMenu);
  FGrid->SetPopupMenu(FPopupMenu);

  FStatusBar = new QStatusBar(FPanel);
  FStatusBar->setObjectName(QStringLiteral("sbParticipants"));
  FStatusBar->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i)
  {
    FStatusPanels[i] = new QLabel(FStatusBar);
    FStatusPanels[i]->setObjectName(QStringLiteral("sbParticipantsPanel%1").arg(i));
    if (i < 2)
      FStatusPanels[i]->setMinimumWidth(150);
    FStatusBar->addWidget(FStatusPanels[i], i == 2 ? 1 : 0);
  }
  FGrid->SetOnSearchText([this](TCvDBGrid &, TCvField *, QString &newText, QChar, const QString &)
                         { FStatusPanels[0]->setText(newText); });

  auto *panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(toolbarPanel);
  panelLayout->addWidget(FGrid, 1);
  panelLayout->addWidget(FStatusBar);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);

  // The keys work wherever the panel is placed.
  for (QAction *action : {actNew, actEdit, actDelete, actScoreEdit})
    FPanel->addAction(action);
}

// ---- Texts ------------------------------------------------------------------------

void TfrmParticipantsLongCompetition::ApplyLanguage()
{
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Participants")));
  const struct
  {
    QAction *Action;
    const char *Name;
    const char *Caption;
    const char *Hint; // null: the caption; "": none
  } texts[] = {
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
  };
  for (const auto &text : texts)
  {
    const QString name = QLatin1String(text.Name);
    const QString caption = KTexts.GetText(name + QStringLiteral(".Caption"), QLatin1String(text.Caption));
    text.Action->setText(caption);
    if (!text.Hint)
      text.Action->setToolTip(KTexts.GetText(name + QStringLiteral(".Hint"), QLatin1String(text.Caption)));
    else if (*text.Hint)
      text.Action->setToolTip(KTexts.GetText(name + QStringLiteral(".Hint"), QString::fromUtf8(text.Hint)));
    else
      text.Action->setToolTip(caption);
  }
  actHistory->setText(KHistoryTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Historie")));
  actHistory->setToolTip(actHistory->text());
  actQuickEditBoard->setText(
      KBoardTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Snel invulscherm")));
  actQuickEditBoard->setToolTip(actQuickEditBoard->text());
  const QString printTitle =
      KTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken deelnemer"));
  actPrint->setText(actPrintParticipantResultGraphic->text());
  actPrint->setToolTip(printTitle);
  FPrintMenu->setTitle(printTitle);
  FVisibleDataMenu->setTitle(
      KTexts.GetText(QStringLiteral("miVisibleData.Caption"), QStringLiteral("Zichtbare data")));
  FBtnEditMode->setText(EditMode() == 0 ? actEditModeRegister->text() : actEditModeResult->text());
  FBtnEditMode->setToolTip(FBtnEditMode->text());

  FQuestionDelete = KTexts.GetText(
      QStringLiteral("AreYouSureDeletingParticipant"),
      QStringLiteral(
          "Weet u zeker dat deze deelnemer verwijderd moet worden?\n\nHiermee gaat ook de resultaat "
          "historie verloren."));
  FQuestionDeleteResults = KTexts.GetText(
      QStringLiteral("AreYouSureDeletingResults"),
      QStringLiteral("Weet u zeker dat alle resultaten van deze deelnemer verwijderd moeten worden?"));
  FRecordsText = KTexts.GetText(QStringLiteral("Records"), QStringLiteral("records"));
  FPdfProgressText = KTexts.GetText(QStringLiteral("PdfProgress"), QStringLiteral("PDF %d van %d"));
  FPdfDoneText = KTexts.GetText(QStringLiteral("PdfDone"),
                                QStringLiteral("%d PDF-bestanden opgeslagen in %s.\n%d deelnemers zonder "
                                               "resultaat in deze ronde zijn overgeslagen."));
  if (FDataSet->Active())
    SetupColumns();
}

void TfrmParticipantsLongCompetition::SetupColumns()
{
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
  FGrid->SetDisplayFormat(QStringLiteral("PeriodAverage"), QStringLiteral("#0.0"));
}

// ---- Panel -----------------------------------------------------------------------

QWidget *TfrmParticipantsLongCompetition::ParticipantsPanel()
{
  return FPanel;
}

QWidget *TfrmParticipantsLongCompetition::ParticipantsGrid()
{
  return FGrid;
}

void TfrmParticipantsLongCompetition::RefreshList()
{
  LoadParticipants();
}

QLabel *TfrmParticipantsLongCompetition::StatusPanel(int index) const
{
  return index >= 0 && index < 3 ? FStatusPanels[index] : nullptr;
}

int TfrmParticipantsLongCompetition::EditMode() const
{
  return actEditModeResult->isChecked() ? 1 : 0;
}

bool TfrmParticipantsLongCompetition::HasRow() const
{
  return FDataSet->Active() && !FDataSet->IsEmpty();
}

int TfrmParticipantsLongCompetition::CurrentParticipantID() const
{
  if (!HasRow())
    return 0;
  const TCvField *field = FDataSet->FindField(QStringLiteral("ParticipantID"));
  return field ? field->AsInteger() : 0;
}

bool TfrmParticipantsLongCompetition::RowHasComment(int position) const
{
  if (!HasRow() || position < 0 || position >= FDataSet->RecordCount())
    return false;
  const int field = FieldIndex(*FDataSet, QStringLiteral("ParticipantComment"));
  return field >= 0 && !FDataSet->Value(position, field).toString().isEmpty();
}

void TfrmParticipantsLongCompetition::UpdateActionVisibility()
{
  // The cards come from the result prints; without them there is nothing to
  // print.
  const TVnResultPrintServices &prints = ResultPrintServices();
  const bool cards = static_cast<bool>(prints.PrintIndividualResult);
  actPrintParticipantResultGraphic->setVisible(cards);
  actPrintParticipantResultText->setVisible(cards);
  actPrint->setVisible(cards);
  FPrintButtonAction->setVisible(cards);
  FPrintMenu->menuAction()->setVisible(cards);
  actSaveVisibleParticpantResultsAsPDF->setVisible(static_cast<bool>(prints.PrintIndividualResultToFile));
  FVisibleDataMenu->menuAction()->setVisible(actSaveVisibleParticpantResultsAsPDF->isVisible());
}

// ---- The list ----------------------------------------------------------------------

void TfrmParticipantsLongCompetition::LoadParticipants()
{
  TWaitCursorGuard cursor;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    TVnCacheLocker<TVnCompetitionCache> lock(cache);
    FUseRegisterCode = cache.GetSettings().GetInputSettings().GetUseRegisterCode();
  }
  const int competitionID = OpenCompetitionID();
  TFwTransactionScope scope(VnDatabase().GetConnection());
  FLatestRounds = LoadLatestRounds(*scope, competitionID, FSettings->GetStartRound());
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(ParticipantsLongCompetitionSQL(FUseRegisterCode));
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
      for (int i = 0; i < KLatestRoundCount; ++i)
        scope->SetParamAsInteger(*query, QStringLiteral("TotalNumber%1").arg(i + 1),
                                 FLatestRounds[static_cast<size_t>(i)]);
      FDataSet->Open();
    }
    catch (...)
    {
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    // The rows stay in the dataset; the query is not needed any more.
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  SetupColumns();
  FStatusPanels[1]->setText(QStringLiteral("%1 %2").arg(FDataSet->RecordCount()).arg(FRecordsText));
  FGrid->LoadSettings();
  if (!FGrid->RestorePosition() && FDataSet->RecNo() == 0)
    FDataSet->First();
  scope.Commit();
  UpdateActionVisibility();
}

// ---- Actions on the row -------------------------------------------------------------

void TfrmParticipantsLongCompetition::EditRoundResult()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  int round = 1;
  if (!TfrmChooseTotalNumber::Execute(participantID, round, false))
    return;
  TParticipantResultDispatch dispatch = PrepareRoundResult(participantID, round);
  const bool stored = dispatch.Kind == TResultFormKind::MultiDiscipline
                          ? TfrmResultEditMultiDiscipline::Execute(*dispatch.Result)
                          : TfrmResultEdit::Execute(*dispatch.Result, false);
  // The round columns and the period figures follow the stored result.
  if (stored)
    LoadParticipants();
}

void TfrmParticipantsLongCompetition::EditParticipant(bool isNew)
{
  TParticipantBO participant;
  if (isNew)
    participant.SetCompetitionID(OpenCompetitionID());
  else
  {
    const int participantID = CurrentParticipantID();
    if (participantID <= 0)
      return;
    participant.SetParticipantID(participantID);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(participant);
    scope.Commit();
  }
  if (!EditParticipantOpenMatch(participant, 0))
    return;
  LoadParticipants();
  FDataSet->Locate(QStringLiteral("ParticipantID"), {participant.GetParticipantID()});
}

void TfrmParticipantsLongCompetition::DeleteParticipant()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  if (AskQuestion(FQuestionDelete, true) != mrYes)
    return;
  DeleteParticipantAndRecalculateTeam(participantID);
  // The reload keeps the row that followed, or the new last one.
  FDataSet->Next();
  if (FDataSet->Eof())
    FDataSet->Prior();
  LoadParticipants();
}

void TfrmParticipantsLongCompetition::DeleteResults()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  if (AskQuestion(FQuestionDeleteResults, true) != mrYes)
    return;
  DeleteParticipantResults(participantID);
  LoadParticipants();
}

void TfrmParticipantsLongCompetition::EditHistory()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  TPeriodTotalBO periodTotal;
  LoadPeriodTotal(participantID, periodTotal);
  TfrmPeriodHistory::Execute(periodTotal);
}

void TfrmParticipantsLongCompetition::QuickEditBoard()
{
  if (TfrmLongCompetitionQuickEditBoard::Execute())
    LoadParticipants();
}

void TfrmParticipantsLongCompetition::PrintCard(bool textVariant)
{
  const auto &print = ResultPrintServices().PrintIndividualResult;
  const int participantID = CurrentParticipantID();
  if (!print || participantID <= 0)
    return;
  int round = 0;
  if (!TfrmChooseTotalNumber::Execute(participantID, round, true))
    return;
  print(participantID, textVariant, round);
}

void TfrmParticipantsLongCompetition::DefaultAction()
{
  if (EditMode() == 1)
    EditRoundResult();
  else
    EditParticipant(false);
}

bool TfrmParticipantsLongCompetition::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      try
      {
        DefaultAction();
      }
      catch (const Exception &error)
      {
        ShowExceptionMessage(error);
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- PDF cards ---------------------------------------------------------------------------

void TfrmParticipantsLongCompetition::SaveVisibleResultsAsPDF()
{
  const auto &write = ResultPrintServices().PrintIndividualResultToFile;
  const int current = CurrentParticipantID();
  if (!write || current <= 0)
    return;
  // One round for the whole list, asked as the card prints ask it.
  int round = 0;
  if (!TfrmChooseTotalNumber::Execute(current, round, true))
    return;
  const QString folder = ResultsAsPdfFolder(CompetitionManagement().GetCompetition().GetTitle());
  if (!QDir().mkpath(folder))
    throw Exception(QStringLiteral("Kan de map \"%1\" niet aanmaken.").arg(QDir::toNativeSeparators(folder)));
  QSet<int> withResult;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    withResult = ParticipantsWithRoundResult(*scope, OpenCompetitionID(), round);
    scope.Commit();
  }
  const int idField = FieldIndex(*FDataSet, QStringLiteral("ParticipantID"));
  const int nameField = FieldIndex(*FDataSet, QStringLiteral("ParticipantFullName"));
  const int numberField = FieldIndex(*FDataSet, QStringLiteral("RegisterID"));
  if (idField < 0 || nameField < 0)
    return;
  TPdfFileNames names(folder);
  const int count = FDataSet->RecordCount();
  const QString previous = FStatusPanels[2]->text();
  int written = 0;
  int skipped = 0;
  for (int position = 0; position < count; ++position)
  {
    const int participantID = FDataSet->Value(position, idField).toInt();
    // An empty card says nothing; the closing message counts these rows.
    if (!withResult.contains(participantID))
    {
      ++skipped;
      continue;
    }
    FStatusPanels[2]->setText(Format(FPdfProgressText, {position + 1, count}));
    FStatusPanels[2]->repaint();
    const QString fileName =
        names.Next(FDataSet->Value(position, nameField).toString(),
                   numberField >= 0 ? FDataSet->Value(position, numberField).toString() : QString());
    write(participantID, false, round, fileName);
    ++written;
  }
  FStatusPanels[2]->setText(previous);
  ShowWarningMessage(Format(FPdfDoneText, {written, QDir::toNativeSeparators(folder), skipped}));
}
