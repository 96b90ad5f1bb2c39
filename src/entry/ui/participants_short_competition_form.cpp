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
#include "app/ui/wait_cursor.h"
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
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantsShortCompetition"));

// The built-in clay-target face; a discipline on it makes the squad sheet
// worth offering.
constexpr int KClayTargetID = 16;

// The number of the field; the server hands column names in capitals, so
// they are found without regard to case. -1 when there is none.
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
  TCommentRowDelegate(TfrmParticipantsShortCompetition &form, QObject *parent)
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
  TfrmParticipantsShortCompetition &FForm;
};
} // namespace

TParticipantsPanelActions &ParticipantsPanelActions()
{
  static TParticipantsPanelActions actions;
  return actions;
}

QString ParticipantsShortCompetitionText(const QString &key, const QString &defaultText)
{
  return KTexts.GetText(key, defaultText);
}

QColor TfrmParticipantsShortCompetition::CommentColor()
{
  // The colour is kept as blue-green-red, blue in the high byte.
  return QColor(KCommentColor & 0xFF, (KCommentColor >> 8) & 0xFF, (KCommentColor >> 16) & 0xFF);
}

TfrmParticipantsShortCompetition::TfrmParticipantsShortCompetition(QWidget *parent)
    : QDialog(parent), FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsParticipants"))),
      FFilter(std::make_unique<TVnFilter>())
{
  setObjectName(QStringLiteral("frmParticipantsShortCompetition"));
  setProperty("HelpKeyword", QStringLiteral("participants"));
  resize(900, 520);
  CreateActions();
  CreateControls();
  ApplyLanguage();

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->SetAppStoragePath(QStringLiteral("Forms\\frmParticipants\\"));
  FFormStorage->AddStoredValue(QStringLiteral("EditMode"), 0);
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("Participants"));
  FFilter->SetActive(false);

  FFormStorage->RestoreStoredValues();
  if (FFormStorage->StoredValue(QStringLiteral("EditMode")).toInt() == 0)
    actEditModeRegister->setChecked(true);
  else
    actEditModeResult->setChecked(true);

  UpdateFilterButton();
  FLanguageListener = LanguageManager().AddListener([this](TLanguageManager &) { ApplyLanguage(); });
  BuildRecentTemplatesMenu();

  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  FCompetitionType = competition.IsExisting() ? static_cast<int>(competition.GetCompetitionType()) : -1;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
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
  actParticipantAllRoundShotEditor->setVisible(false);
  UpdateActionVisibility();
}

TfrmParticipantsShortCompetition::~TfrmParticipantsShortCompetition()
{
  try
  {
    FGrid->SaveSettings();
  }
  catch (const Exception &error)
  {
    // The panel goes all the same; only its layout is not kept.
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  LanguageManager().RemoveListener(FLanguageListener);
  try
  {
    FFormStorage->SetStoredValue(QStringLiteral("EditMode"), EditMode());
    FFormStorage->SaveStoredValues();
  }
  catch (const Exception &error)
  {
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  // The panel may sit in the main window by now; it goes with the form, and
  // its grid before the dataset it shows.
  delete FPanel.data();
}

QAction *TfrmParticipantsShortCompetition::NewAction(const char *name, int image)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  if (image >= 0)
    action->setIcon(GlobalResources().Icon(image));
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

void TfrmParticipantsShortCompetition::CreateActions()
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
  actMultiScoreEdit = NewAction("actMultiScoreEdit");
  actUnlimitedSeries = NewAction("actUnlimitedSeries");
  actUnlimitedSeries->setShortcut(QKeySequence(Qt::Key_F6));
  actDivisorSeries = NewAction("actDivisorSeries");
  actYearResults = NewAction("actYearResults");
  actYearResults->setShortcut(QKeySequence(Qt::Key_F4));
  actParticipantAllRoundShotEditor = NewAction("actParticipantAllRoundShotEditor");
  actPrint = NewAction("actPrint", 4);
  actPrintParticipantResultGraphic = NewAction("actPrintParticipantResultGraphic");
  actPrintParticipantResultText = NewAction("actPrintParticipantResultText");
  actPrintTeamResult = NewAction("actPrintTeamResult");
  actPrintParticipantAccreditationCard = NewAction("actPrintParticipantAccreditationCard");
  actPrintParticipantList = NewAction("actPrintParticipantList");
  actPrintClubParticipantList = NewAction("actPrintClubParticipantList");
  actFilter = NewAction("actFilter");
  actFilter->setCheckable(true);
  actExport = NewAction("actExport");
  actWordMailMerge = NewAction("actWordMailMerge");
  actSaveVisibleParticpantResultsAsPDF = NewAction("actSaveVisibleParticpantResultsAsPDF");

  connect(actRefresh, &QAction::triggered, this, [this] { LoadParticipants(); });
  connect(actNew, &QAction::triggered, this, [this] { EditParticipant(true); });
  connect(actEdit, &QAction::triggered, this, [this] { EditParticipant(false); });
  connect(actDelete, &QAction::triggered, this, [this] { DeleteParticipant(); });
  connect(actDeleteResults, &QAction::triggered, this, [this] { DeleteResults(); });
  connect(actScoreEdit, &QAction::triggered, this, [this] { EditParticipantResult(); });
  connect(actMultiScoreEdit, &QAction::triggered, this,
          []
          {
            if (ParticipantsPanelActions().ShotgunSquad)
              ParticipantsPanelActions().ShotgunSquad();
          });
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
            const auto &routine = ParticipantsPanelActions().AllRoundShotEditor;
            if (!routine || CurrentParticipantID() <= 0)
              return;
            ForRow(routine);
            LoadParticipants();
          });
  connect(actPrint, &QAction::triggered, this, [this] { actPrintParticipantResultGraphic->trigger(); });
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
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("pnlParticipants"));

  FToolbarPanel = new QWidget(FPanel);
  FToolbarPanel->setObjectName(QStringLiteral("pnlToolbar"));
  FToolBar = new QToolBar(FToolbarPanel);
  FToolBar->setObjectName(QStringLiteral("tbMain"));
  FToolBar->setIconSize(QSize(TfrmGlobalResources::ImageSize, TfrmGlobalResources::ImageSize));
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto *toolbarLayout = new QVBoxLayout(FToolbarPanel);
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
  FPrintMenu->addAction(actPrintTeamResult);
  FPrintMenu->addAction(actPrintParticipantAccreditationCard);
  FPrintMenu->setDefaultAction(actPrintParticipantResultGraphic);
  FListPrintMenu = new QMenu(this);
  FListPrintMenu->setObjectName(QStringLiteral("pmListPrint"));
  FListPrintMenu->addAction(actPrintParticipantList);
  FListPrintMenu->addAction(actPrintClubParticipantList);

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
  addButton(actMultiScoreEdit, QStringLiteral("btnMultiScoreEdit"));
  addButton(actYearResults, QStringLiteral("btnYearResults"));
  addButton(actUnlimitedSeries, QStringLiteral("btnUnlimitedSeries"));
  addButton(actDivisorSeries, QStringLiteral("btnDivisorSeries"));
  FToolBar->addSeparator();
  FListPrintButtonAction =
      addMenuButton(FBtnListPrint, FListPrintMenu, QStringLiteral("btnListPrint"), nullptr);
  FBtnListPrint->setIcon(GlobalResources().Icon(4));
  addButton(actFilter, QStringLiteral("btnFilter"));
  addButton(actExport, QStringLiteral("btnExport"));
  addButton(actWordMailMerge, QStringLiteral("btnWordMailMerge"));

  FGrid = new TCvDBGrid(FPanel);
  FGrid->setObjectName(QStringLiteral("grdParticipants"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetLocateFields(QStringLiteral("ParticipantID"));
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->setItemDelegate(new TCommentRowDelegate(*this, FGrid));
  FGrid->installEventFilter(this);
  connect(FGrid, &TCvDBGrid::DblClick, this, [this] { DefaultAction(); });

  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("pmParticipants"));
  FPopupMenu->addAction(actNew);
  FPopupMenu->addAction(actEdit);
  FPopupMenu->addAction(actDelete);
  FPopupMenu->addAction(actDeleteResults);
  FPopupMenu->addSeparator();
  FPopupMenu->addMenu(FPrintMenu);
  FWordMenu = new QMenu(this);
  FWordMenu->setObjectName(QStringLiteral("miWordMergeSubMenu"));
  FPopupMenu->addMenu(FWordMenu);
  FPopupMenu->addSeparator();
  FPopupMenu->addAction(actScoreEdit);
  FPopupMenu->addAction(actUnlimitedSeries);
  FPopupMenu->addAction(actYearResults);
  FPopupMenu->addAction(actParticipantAllRoundShotEditor);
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
  panelLayout->addWidget(FToolbarPanel);
  panelLayout->addWidget(FGrid, 1);
  panelLayout->addWidget(FStatusBar);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);

  // The keys work wherever the panel is placed.
  for (QAction *action : {actNew, actEdit, actDelete, actScoreEdit, actUnlimitedSeries, actYearResults})
    FPanel->addAction(action);
}

// ---- Texts ------------------------------------------------------------------------

void TfrmParticipantsShortCompetition::ApplyLanguage()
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
  // The squad sheet has no text of its own: the result entry's.
  actMultiScoreEdit->setText(actScoreEdit->text());
  actMultiScoreEdit->setToolTip(actScoreEdit->toolTip());
  actPrint->setText(actPrintParticipantResultGraphic->text());
  actPrint->setToolTip(
      KTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken deelnemer")));
  FPrintMenu->setTitle(
      KTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken deelnemer")));
  FWordMenu->setTitle(KTexts.GetText(QStringLiteral("miWordMergeSubMenu.Caption"),
                                     QStringLiteral("Samenvoegen deelnemer in Word")));
  FVisibleDataMenu->setTitle(
      KTexts.GetText(QStringLiteral("miVisibleData.Caption"), QStringLiteral("Zichtbare data")));
  FBtnEditMode->setText(EditMode() == 0 ? actEditModeRegister->text() : actEditModeResult->text());
  FBtnEditMode->setToolTip(FBtnEditMode->text());
  FBtnListPrint->setToolTip(actPrintParticipantList->text());

  FQuestionDelete = KTexts.GetText(
      QStringLiteral("AreYouSureDeletingParticipant"),
      QStringLiteral(
          "Weet u zeker dat deze deelnemer verwijderd moet worden?\n\nHiermee gaat ook de resultaat "
          "historie verloren."));
  FQuestionDeleteResults = KTexts.GetText(
      QStringLiteral("AreYouSureDeletingResults"),
      QStringLiteral("Weet u zeker dat alle resultaten van deze deelnemer verwijderd moeten worden?"));
  FRecordsText = KTexts.GetText(QStringLiteral("Records"), QStringLiteral("records"));
  FTeamIncompleteText = KTexts.GetText(QStringLiteral("TeamIncomplete"), QStringLiteral("(onvolledig)"));
  FOnlyFinalistsText =
      KTexts.GetText(QStringLiteral("OnlyFinalists"), QStringLiteral("Alleen finalisten worden getoond"));
  FNotAvailableText = KTexts.GetText(QStringLiteral("ResultFormNotAvailable"),
                                     QStringLiteral("Dit invoerscherm is in deze versie niet beschikbaar."));
  FPdfProgressText = KTexts.GetText(QStringLiteral("PdfProgress"), QStringLiteral("PDF %d van %d"));
  if (FDataSet->Active())
    SetupColumns();
}

void TfrmParticipantsShortCompetition::SetupColumns()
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
  WidenColumnsToTitles(*FGrid);
}

// ---- Panel -----------------------------------------------------------------------

QWidget *TfrmParticipantsShortCompetition::ParticipantsPanel()
{
  return FPanel;
}

QWidget *TfrmParticipantsShortCompetition::ParticipantsGrid()
{
  return FGrid;
}

void TfrmParticipantsShortCompetition::RefreshList()
{
  LoadParticipants();
}

QLabel *TfrmParticipantsShortCompetition::StatusPanel(int index) const
{
  return index >= 0 && index < 3 ? FStatusPanels[index] : nullptr;
}

int TfrmParticipantsShortCompetition::EditMode() const
{
  return actEditModeResult->isChecked() ? 1 : 0;
}

bool TfrmParticipantsShortCompetition::HasRow() const
{
  return FDataSet->Active() && !FDataSet->IsEmpty();
}

int TfrmParticipantsShortCompetition::CurrentParticipantID() const
{
  if (!HasRow())
    return 0;
  const TCvField *field = FDataSet->FindField(QStringLiteral("ParticipantID"));
  return field ? field->AsInteger() : 0;
}

bool TfrmParticipantsShortCompetition::RowHasComment(int position) const
{
  if (!HasRow() || position < 0 || position >= FDataSet->RecordCount())
    return false;
  const int field = FieldIndex(*FDataSet, QStringLiteral("ParticipantComment"));
  return field >= 0 && !FDataSet->Value(position, field).toString().isEmpty();
}

void TfrmParticipantsShortCompetition::ForRow(const std::function<void(int participantID)> &routine)
{
  const int participantID = CurrentParticipantID();
  if (participantID > 0)
    routine(participantID);
}

void TfrmParticipantsShortCompetition::UpdateFilterButton()
{
  actFilter->setChecked(FFilter->GetActive());
}

void TfrmParticipantsShortCompetition::UpdateActionVisibility()
{
  const TParticipantsPanelActions &actions = ParticipantsPanelActions();
  const TVnResultPrintServices &prints = ResultPrintServices();
  const TVnExchangeServices &exchange = ExchangeServices();
  const bool openMatch = FCompetitionType == 0;
  actUnlimitedSeries->setVisible(openMatch && FUseUnlimitedSeries &&
                                 static_cast<bool>(actions.UnlimitedSeries));
  actDivisorSeries->setVisible(openMatch && FUseDivisor && static_cast<bool>(actions.DivisorSeries));
  actYearResults->setVisible(static_cast<bool>(actions.YearResults));
  actMultiScoreEdit->setVisible(FShotgunTarget && static_cast<bool>(actions.ShotgunSquad));
  actFilter->setVisible(static_cast<bool>(actions.EditFilter));
  actPrintParticipantResultGraphic->setVisible(static_cast<bool>(prints.PrintIndividualResult));
  actPrintParticipantResultText->setVisible(static_cast<bool>(prints.PrintIndividualResult));
  actPrint->setEnabled(static_cast<bool>(prints.PrintIndividualResult));
  actPrintTeamResult->setVisible(static_cast<bool>(prints.PrintTeamResultForParticipant));
  actPrintParticipantAccreditationCard->setVisible(
      static_cast<bool>(prints.PrintAccreditationCardForParticipant));
  FPrintButtonAction->setVisible(prints.PrintIndividualResult || prints.PrintTeamResultForParticipant ||
                                 prints.PrintAccreditationCardForParticipant);
  FPrintMenu->menuAction()->setVisible(FPrintButtonAction->isVisible());
  actPrintParticipantList->setVisible(static_cast<bool>(actions.PrintParticipantList));
  actPrintClubParticipantList->setVisible(static_cast<bool>(prints.PrintClubParticipantList));
  FListPrintButtonAction->setVisible(actions.PrintParticipantList || prints.PrintClubParticipantList);
  actExport->setVisible(static_cast<bool>(exchange.ExportParticipants));
  actWordMailMerge->setVisible(static_cast<bool>(exchange.MailMergeParticipants));
  FWordMenu->menuAction()->setVisible(static_cast<bool>(exchange.MailMergeParticipantsWithTemplate));
  actSaveVisibleParticpantResultsAsPDF->setVisible(static_cast<bool>(prints.PrintIndividualResultToFile));
  FVisibleDataMenu->menuAction()->setVisible(actSaveVisibleParticpantResultsAsPDF->isVisible());
}

// ---- The list ----------------------------------------------------------------------

void TfrmParticipantsShortCompetition::LoadParticipants()
{
  TWaitCursorGuard cursor;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    TVnCacheLocker<TVnCompetitionCache> lock(cache);
    FUseRegisterCode = cache.GetSettings().GetInputSettings().GetUseRegisterCode();
  }
  if (FFilter->GetActive() && !FFilter->GetRendered())
    FFilter->Render();

  TFwTransactionScope scope(VnDatabase().GetConnection());
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(ParticipantsShortCompetitionSQL(FUseRegisterCode, *FFilter));
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      SetParticipantsShortCompetitionParams(*scope, *query, OpenCompetitionID(), *FFilter,
                                            FTeamIncompleteText);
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
  // Finalists only is an option of the filter that holds while the filter is
  // off; say so, or participants would vanish without a visible cause.
  FStatusPanels[2]->setText(FFilter->GetSpecialOptions().ShowOnlyFinalists ? FOnlyFinalistsText : QString());
  FGrid->LoadSettings();
  if (!FGrid->RestorePosition() && FDataSet->RecNo() == 0)
    FDataSet->First();
  scope.Commit();
  UpdateActionVisibility();
  actParticipantAllRoundShotEditor->setVisible(
      static_cast<bool>(ParticipantsPanelActions().AllRoundShotEditor));
}

// ---- Actions on the row -------------------------------------------------------------

void TfrmParticipantsShortCompetition::EditParticipantResult()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  TParticipantResultDispatch dispatch = PrepareParticipantResult(participantID);
  const TParticipantsPanelActions &actions = ParticipantsPanelActions();
  bool stored = false;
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

void TfrmParticipantsShortCompetition::EditParticipant(bool isNew)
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

void TfrmParticipantsShortCompetition::DeleteParticipant()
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

void TfrmParticipantsShortCompetition::DeleteResults()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  if (AskQuestion(FQuestionDeleteResults, true) != mrYes)
    return;
  DeleteParticipantResults(participantID);
  LoadParticipants();
}

void TfrmParticipantsShortCompetition::PrintCard(bool textVariant)
{
  if (!ResultPrintServices().PrintIndividualResult)
    return;
  ForRow([textVariant](int participantID)
         { ResultPrintServices().PrintIndividualResult(participantID, textVariant, 0); });
}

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

bool TfrmParticipantsShortCompetition::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      DefaultAction();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Filter, export, mail merge ----------------------------------------------------

void TfrmParticipantsShortCompetition::EditFilter()
{
  if (ParticipantsPanelActions().EditFilter && ParticipantsPanelActions().EditFilter(*FFilter))
    LoadParticipants();
  UpdateFilterButton();
}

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
  BuildRecentTemplatesMenu();
}

void TfrmParticipantsShortCompetition::BuildRecentTemplatesMenu()
{
  FWordMenu->clear();
  TVinterLocalSettings settings;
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
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *item = FWordMenu->addAction(caption);
    item->setData(i);
    const QString file = templates.GetItem(i);
    connect(item, &QAction::triggered, this,
            [this, file]
            {
              const int participantID = CurrentParticipantID();
              if (participantID <= 0 || !ExchangeServices().MailMergeParticipantsWithTemplate)
                return;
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
  const QList<QAction *> items = FWordMenu->actions();
  if (index >= 0 && index < items.size())
    items.at(index)->trigger();
}

// ---- Prints --------------------------------------------------------------------------

void TfrmParticipantsShortCompetition::RunListPrint(const std::function<void()> &print,
                                                    const QString &orderBy)
{
  if (!HasRow())
    return;
  const int recNo = FDataSet->RecNo();
  const QString previousIndex = FDataSet->IndexName();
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
  if (!orderBy.isEmpty())
  {
    FDataSet->AddIndexDef({QStringLiteral("ClubParticipantOrder"), orderBy, false});
    FDataSet->SetIndexName(QStringLiteral("ClubParticipantOrder"));
  }
  FDataSet->First();
  print();
}

void TfrmParticipantsShortCompetition::PrintParticipantList()
{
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
  const auto &write = ResultPrintServices().PrintIndividualResultToFile;
  if (!write || !HasRow())
    return;
  const QString folder = ResultsAsPdfFolder(CompetitionManagement().GetCompetition().GetTitle());
  if (!QDir().mkpath(folder))
    throw Exception(QStringLiteral("Kan de map \"%1\" niet aanmaken.").arg(QDir::toNativeSeparators(folder)));
  const int idField = FieldIndex(*FDataSet, QStringLiteral("ParticipantID"));
  const int nameField = FieldIndex(*FDataSet, QStringLiteral("ParticipantFullName"));
  const int numberField = FieldIndex(*FDataSet, QStringLiteral("RegisterID"));
  if (idField < 0 || nameField < 0)
    return;
  TPdfFileNames names(folder);
  const int count = FDataSet->RecordCount();
  const QString previous = FStatusPanels[2]->text();
  for (int position = 0; position < count; ++position)
  {
    const int participantID = FDataSet->Value(position, idField).toInt();
    // The empty lanes of the list have no card.
    if (participantID <= 0)
      continue;
    FStatusPanels[2]->setText(Format(FPdfProgressText, {position + 1, count}));
    FStatusPanels[2]->repaint();
    const QString fileName =
        names.Next(FDataSet->Value(position, nameField).toString(),
                   numberField >= 0 ? FDataSet->Value(position, numberField).toString() : QString());
    write(participantID, false, 0, fileName);
  }
  FStatusPanels[2]->setText(previous);
}

// ---- The chooser -------------------------------------------------------------------------

bool TfrmParticipantsShortCompetition::ChooseParticipant(TParticipantBO *participant)
{
  TfrmParticipantsShortCompetition form;
  form.FFilter->SetActive(false);
  form.FDocked = false;
  form.FToolbarPanel->hide();
  form.LoadParticipants();
  const bool chosen = form.exec() == QDialog::Accepted;
  if (chosen && participant)
  {
    participant->SetParticipantID(form.CurrentParticipantID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*participant);
    scope.Commit();
  }
  return chosen;
}
