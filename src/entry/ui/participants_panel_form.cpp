/*
 * Provides the grid-based participants panel used by both competition kinds. It builds the tool
 * bar with an edit mode menu, the participant grid with comment colouring and a three-part status
 * bar, and a popup menu. It loads rows through a query inside a transaction, and it edits and
 * deletes participants and their results. It also writes PDF cards row by row. A derived panel
 * calls CreateCommonActions, CreatePanel, AddCommonButtons, CreateGrid, AddCommonMenuItems and
 * FinishPanel in that order, then ApplyLanguage and RestoreStorage. The destructor saves the grid
 * layout and the edit mode.
 */
#include "entry/ui/participants_panel_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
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
#include "entry/ui/entry_lists.h"
#include "entry/ui/participant_open_match_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
// The number of the field; the server hands column names in capitals, so
// they are found without regard to case. -1 when there is none.
int FieldIndex(const TCvClientDataset &dataSet, const QString &name)
{
  // The search is linear and the first match wins; for example, "PARTICIPANTID" matches
  // "ParticipantID".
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
  // The delegate is a child of the grid, and the form deletes the panel with its grid in its
  // destructor. The reference therefore never outlives the form.
  TCommentRowDelegate(TfrmParticipantsPanel &form, QObject *parent) : QStyledItemDelegate(parent), FForm(form)
  {
  }

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
  {
    // The base fills the option first, so the selection and focus flags can be read.
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selected = option->state.testFlag(QStyle::State_Selected);
    const bool focused = option->state.testFlag(QStyle::State_HasFocus);
    // Selected and focused rows keep their highlight and are not coloured.
    if (!selected && !focused && FForm.RowHasComment(index.row()))
      option->backgroundBrush = TfrmParticipantsPanel::CommentColor();
  }

private:
  TfrmParticipantsPanel &FForm;
};
} // namespace

QColor TfrmParticipantsPanel::CommentColor()
{
  // KCommentColor is stored in the blue-green-red order that BgrColor reads.
  return BgrColor(KCommentColor);
}

TfrmParticipantsPanel::TfrmParticipantsPanel(QWidget *parent, const QString &name,
                                             const TLanguageLazyValueLookup &texts)
    : TParticipantsPanelBase(parent), FTexts(texts),
      FDataSet(std::make_unique<TCvClientDataset>(QStringLiteral("cdsParticipants")))
{
  // The object name is set first because RestoreStorage uses it in the grid's storage key.
  setObjectName(name);
  setProperty("HelpKeyword", QStringLiteral("participants"));
  resize(900, 520);
}

TfrmParticipantsPanel::~TfrmParticipantsPanel()
{
  // Each save has its own try block, so a failed grid save still lets the edit mode be saved.
  // Errors are only logged, so the destructor never throws.
  try
  {
    FGrid->SaveSettings();
  }
  catch (const Exception &error)
  {
    // The panel goes all the same; only its layout is not kept.
    qWarning("%s", qUtf8Printable(error.Message()));
  }
  // The listener is removed before the panel goes, so a language change cannot reach a form that
  // is being destroyed.
  LanguageManager().RemoveListener(FLanguageListener);
  try
  {
    // The edit mode is stored as 0 for register mode or 1 for result mode.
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

void TfrmParticipantsPanel::CreateCommonActions()
{
  CreateSharedActions();
  actEditModeRegister = NewAction("actEditModeRegister");
  actEditModeResult = NewAction("actEditModeResult");
  // The group is exclusive, so at most one mode is checked. RestoreStorage checks one of them.
  actEditModeRegister->setCheckable(true);
  actEditModeResult->setCheckable(true);
  FEditModeGroup = new QActionGroup(this);
  FEditModeGroup->addAction(actEditModeRegister);
  FEditModeGroup->addAction(actEditModeResult);
  // These keys work only once FinishPanel adds the actions to the panel widget.
  actNew->setShortcut(QKeySequence(Qt::Key_Insert));
  actEdit->setShortcut(QKeySequence(Qt::Key_F2));
  actDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  actDeleteResults = NewAction("actDeleteResults");
  actScoreEdit->setShortcut(QKeySequence(Qt::Key_F5));
  actSaveVisibleParticpantResultsAsPDF = NewAction("actSaveVisibleParticpantResultsAsPDF");
}

void TfrmParticipantsPanel::CreatePanel()
{
  CreatePanelWidget();

  FToolbarPanel = new QWidget(FPanel);
  FToolbarPanel->setObjectName(QStringLiteral("pnlToolbar"));
  CreateToolBarAndPrintMenu(FToolbarPanel);
  // The buttons show icons only; their captions appear as tooltips.
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto *toolbarLayout = new QVBoxLayout(FToolbarPanel);
  toolbarLayout->setContentsMargins(0, 0, 0, 0);
  toolbarLayout->addWidget(FToolBar);

  FEditModeMenu = new QMenu(this);
  FEditModeMenu->setObjectName(QStringLiteral("pmEditMode"));
  FEditModeMenu->addAction(actEditModeRegister);
  FEditModeMenu->addAction(actEditModeResult);
  FPrintMenu->setDefaultAction(actPrintParticipantResultGraphic);
  FVisibleDataMenu = new QMenu(this);
  FVisibleDataMenu->setObjectName(QStringLiteral("miVisibleData"));
  FVisibleDataMenu->addAction(actSaveVisibleParticpantResultsAsPDF);
}

void TfrmParticipantsPanel::AddButton(QAction *action, const QString &name)
{
  FToolBar->addAction(action);
  // addAction creates a tool button, which is fetched here to be named and given the common height
  // of 39.
  QWidget *button = FToolBar->widgetForAction(action);
  button->setObjectName(name);
  button->setMinimumHeight(39);
}

QAction *TfrmParticipantsPanel::AddMenuButton(QToolButton *&button, QMenu *menu, const QString &name,
                                              QAction *defaultAction)
{
  button = new QToolButton(FToolBar);
  button->setObjectName(name);
  button->setMenu(menu);
  button->setMinimumHeight(39);
  // With a default action, the button body fires that action and the arrow opens the menu. Without
  // one, any click opens the menu, as the edit mode button does.
  if (defaultAction)
  {
    button->setDefaultAction(defaultAction);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  else
    button->setPopupMode(QToolButton::InstantPopup);
  return FToolBar->addWidget(button);
}

void TfrmParticipantsPanel::AddCommonButtons()
{
  AddButton(actRefresh, QStringLiteral("btnRefresh"));
  AddMenuButton(FBtnEditMode, FEditModeMenu, QStringLiteral("btnEditMode"), nullptr);
  FToolBar->addSeparator();
  AddButton(actNew, QStringLiteral("btnNew"));
  AddButton(actEdit, QStringLiteral("btnEdit"));
  AddButton(actDelete, QStringLiteral("btnDelete"));
  FToolBar->addSeparator();
  AddPrintButton();
  // The print button is created by the base, so it gets the common height here.
  FBtnPrint->setMinimumHeight(39);
  FToolBar->addSeparator();
  AddButton(actScoreEdit, QStringLiteral("btnScoreEdit"));
}

void TfrmParticipantsPanel::CreateGrid()
{
  FGrid = new TCvDBGrid(FPanel);
  FGrid->setObjectName(QStringLiteral("grdParticipants"));
  FGrid->SetDataSet(FDataSet.get());
  FGrid->SetLocateFields(QStringLiteral("ParticipantID"));
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A row is at least 17 pixels high, or the font height plus 4; for example, a 16-pixel font
  // gives 20.
  FGrid->verticalHeader()->setDefaultSectionSize(std::max(17, FGrid->fontMetrics().height() + 4));
  FGrid->setItemDelegate(new TCommentRowDelegate(*this, FGrid));
  // The filter lets Enter reach GridDefaultAction, just as a double click does.
  FGrid->installEventFilter(this);
  connect(FGrid, &TCvDBGrid::DblClick, this, [this] { GridDefaultAction(); });

  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("pmParticipants"));
  FGrid->SetPopupMenu(FPopupMenu);

  FStatusBar = new QStatusBar(FPanel);
  FStatusBar->setObjectName(QStringLiteral("sbParticipants"));
  FStatusBar->setSizeGripEnabled(false);
  // Status panel 0 shows the search text and panel 1 the record count; panel 2, the only one that
  // stretches, shows PDF progress.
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
}

void TfrmParticipantsPanel::AddCommonMenuItems()
{
  FPopupMenu->addAction(actNew);
  FPopupMenu->addAction(actEdit);
  FPopupMenu->addAction(actDelete);
  FPopupMenu->addAction(actDeleteResults);
  FPopupMenu->addSeparator();
  FPopupMenu->addMenu(FPrintMenu);
}

void TfrmParticipantsPanel::FinishPanel(std::initializer_list<QAction *> keys)
{
  // The layout runs top to bottom: the tool bar, then the grid, which takes all spare height, then
  // the status bar.
  auto *panelLayout = new QVBoxLayout(FPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(FToolbarPanel);
  panelLayout->addWidget(FGrid, 1);
  panelLayout->addWidget(FStatusBar);
  // The panel sits in the dialog's own layout until the main window takes it.
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FPanel);
  for (QAction *action : keys)
    FPanel->addAction(action);
}

void TfrmParticipantsPanel::RestoreStorage()
{
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Shared by the panels of both competition kinds: one edit mode for all.
  FFormStorage->SetAppStoragePath(QStringLiteral("Forms\\frmParticipants\\"));
  // Register mode (0) is the default when nothing is stored.
  FFormStorage->AddStoredValue(QStringLiteral("EditMode"), 0);
  // The grid layout is stored under a key that ends in the form's object name, so each panel keeps
  // its own columns while the edit mode is shared.
  FGrid->SetRegRootKey(QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\") + objectName());
  FGrid->SetRegSection(QStringLiteral("Participants"));
  FFormStorage->RestoreStoredValues();
  // Any stored value other than 0 selects result mode.
  if (FFormStorage->StoredValue(QStringLiteral("EditMode")).toInt() == 0)
    actEditModeRegister->setChecked(true);
  else
    actEditModeResult->setChecked(true);
}

void TfrmParticipantsPanel::ApplyActionTexts(std::initializer_list<TActionText> texts)
{
  SetActionTexts(FTexts, texts);
}

void TfrmParticipantsPanel::ApplyCommonTexts()
{
  setWindowTitle(FTexts.GetText(QStringLiteral("Caption"), QStringLiteral(">general.Participants")));
  SetPrintTexts(
      FTexts.GetText(QStringLiteral("miPrintSubMenu.Caption"), QStringLiteral("Afdrukken deelnemer")));
  FVisibleDataMenu->setTitle(
      FTexts.GetText(QStringLiteral("miVisibleData.Caption"), QStringLiteral("Zichtbare data")));
  FBtnEditMode->setText(EditMode() == 0 ? actEditModeRegister->text() : actEditModeResult->text());
  FBtnEditMode->setToolTip(FBtnEditMode->text());

  FQuestionDelete = FTexts.GetText(
      QStringLiteral("AreYouSureDeletingParticipant"),
      QStringLiteral(
          "Weet u zeker dat deze deelnemer verwijderd moet worden?\n\nHiermee gaat ook de resultaat "
          "historie verloren."));
  FQuestionDeleteResults = FTexts.GetText(
      QStringLiteral("AreYouSureDeletingResults"),
      QStringLiteral("Weet u zeker dat alle resultaten van deze deelnemer verwijderd moeten worden?"));
  FRecordsText = FTexts.GetText(QStringLiteral("Records"), QStringLiteral("records"));
  // The two placeholders are filled with the row position counted from 1 and the row count.
  FPdfProgressText = FTexts.GetText(QStringLiteral("PdfProgress"), QStringLiteral("PDF %d van %d"));
}

// ---- Panel -----------------------------------------------------------------------

QWidget *TfrmParticipantsPanel::ParticipantsGrid()
{
  return FGrid;
}

QLabel *TfrmParticipantsPanel::StatusPanel(int index) const
{
  // An index outside 0 to 2 gives null.
  return index >= 0 && index < 3 ? FStatusPanels[index] : nullptr;
}

int TfrmParticipantsPanel::EditMode() const
{
  return actEditModeResult->isChecked() ? 1 : 0;
}

bool TfrmParticipantsPanel::HasRow() const
{
  return FDataSet->Active() && !FDataSet->IsEmpty();
}

int TfrmParticipantsPanel::CurrentParticipantID() const
{
  // Without a row or a ParticipantID column the result is 0, and every caller treats 0 or less as
  // no participant.
  if (!HasRow())
    return 0;
  const TCvField *field = FDataSet->FindField(QStringLiteral("ParticipantID"));
  return field ? field->AsInteger() : 0;
}

bool TfrmParticipantsPanel::RowHasComment(int position) const
{
  // The grid row number is used directly as the dataset position.
  if (!HasRow() || position < 0 || position >= FDataSet->RecordCount())
    return false;
  const int field = FieldIndex(*FDataSet, QStringLiteral("ParticipantComment"));
  // A null or empty comment leaves the row uncoloured.
  return field >= 0 && !FDataSet->Value(position, field).toString().isEmpty();
}

void TfrmParticipantsPanel::GridDefaultAction()
{
  DefaultAction();
}

bool TfrmParticipantsPanel::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Both Return and the keypad Enter key count.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      GridDefaultAction();
      // The key is consumed so the grid does not handle it as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- The list ----------------------------------------------------------------------

void TfrmParticipantsPanel::ReadUseRegisterCode()
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  // The competition cache stays locked while the setting is read.
  TVnCacheLocker<TVnCompetitionCache> lock(cache);
  FUseRegisterCode = cache.GetSettings().GetInputSettings().GetUseRegisterCode();
}

void TfrmParticipantsPanel::LoadRows(TFwTransactionScope &scope, const QString &sql,
                                     const std::function<void(TFwQuery &query)> &setParams)
{
  TWaitCursorGuard cursor;
  // The position and layout are saved before the dataset closes, so the reload can return to them.
  FGrid->SavePosition();
  FGrid->SaveSettings();
  {
    std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
    FDataSet->SetProvider(QueryDatasetProvider(*query));
    try
    {
      FDataSet->Close();
      // The parameters are set between Close and Open, so the new values are used by the open.
      setParams(*query);
      FDataSet->Open();
    }
    catch (...)
    {
      // On failure the provider is detached before the query is destroyed, and the error is passed
      // on.
      FDataSet->SetProvider(TCvDatasetProvider());
      throw;
    }
    // The rows stay in the dataset; the query is not needed any more.
    FDataSet->SetProvider(TCvDatasetProvider());
  }
  // Columns are set up after the open, because they need the fields of the new result.
  SetupColumns();
  // For example, 42 rows show as "42" followed by the records text.
  FStatusPanels[1]->setText(QStringLiteral("%1 %2").arg(FDataSet->RecordCount()).arg(FRecordsText));
  FGrid->LoadSettings();
  // When the saved position cannot be restored and the cursor is at position 0, it moves to the
  // first row.
  if (!FGrid->RestorePosition() && FDataSet->RecNo() == 0)
    FDataSet->First();
}

// ---- Actions on the row -------------------------------------------------------------

void TfrmParticipantsPanel::EditParticipant(bool isNew)
{
  TParticipantBO participant;
  // A new participant has only its competition set before the form opens.
  if (isNew)
    participant.SetCompetitionID(OpenCompetitionID());
  else
  {
    const int participantID = CurrentParticipantID();
    if (participantID <= 0)
      return;
    participant.SetParticipantID(participantID);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    // An existing participant is loaded in full before it is edited.
    scope->Load(participant);
    scope.Commit();
  }
  // Cancelling the form leaves the list untouched.
  if (!EditParticipantOpenMatch(participant, 0))
    return;
  LoadParticipants();
  // After the reload, the cursor moves to the edited or added participant by its ID.
  FDataSet->Locate(QStringLiteral("ParticipantID"), {participant.GetParticipantID()});
}

void TfrmParticipantsPanel::DeleteParticipant()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  // Only a yes answer deletes.
  if (AskQuestion(FQuestionDelete, true) != mrYes)
    return;
  DeleteParticipantAndRecalculateTeam(VnDatabase().GetConnection(), participantID);
  // The reload keeps the row that followed, or the new last one.
  FDataSet->Next();
  if (FDataSet->Eof())
    FDataSet->Prior();
  LoadParticipants();
}

void TfrmParticipantsPanel::DeleteResults()
{
  const int participantID = CurrentParticipantID();
  if (participantID <= 0)
    return;
  if (AskQuestion(FQuestionDeleteResults, true) != mrYes)
    return;
  // Only the results are deleted; the participant stays in the list.
  DeleteParticipantResults(VnDatabase().GetConnection(), participantID);
  LoadParticipants();
}

// ---- PDF cards ---------------------------------------------------------------------------

TfrmParticipantsPanel::TPdfCards
TfrmParticipantsPanel::SaveCardsAsPDF(int round, const std::function<bool(int participantID)> &hasCard)
{
  TPdfCards cards;
  const auto &write = ResultPrintServices().PrintIndividualResultToFile;
  // The folder is derived from the title of the open competition. mkpath also succeeds when the
  // folder already exists.
  cards.Folder = ResultsAsPdfFolder(CompetitionManagement().GetCompetition().GetTitle());
  if (!QDir().mkpath(cards.Folder))
    throw Exception(
        QStringLiteral("Kan de map \"%1\" niet aanmaken.").arg(QDir::toNativeSeparators(cards.Folder)));
  const int idField = FieldIndex(*FDataSet, QStringLiteral("ParticipantID"));
  const int nameField = FieldIndex(*FDataSet, QStringLiteral("ParticipantFullName"));
  const int numberField = FieldIndex(*FDataSet, QStringLiteral("RegisterID"));
  // Without an ID or name column nothing is written. The register number is optional and becomes
  // an empty string when its column is missing.
  if (idField < 0 || nameField < 0)
    return cards;
  TPdfFileNames names(cards.Folder);
  const int count = FDataSet->RecordCount();
  // The text in panel 2 is kept and put back after the loop.
  const QString previous = FStatusPanels[2]->text();
  for (int position = 0; position < count; ++position)
  {
    const int participantID = FDataSet->Value(position, idField).toInt();
    // Rows that the caller rejects are counted as skipped and get no progress step.
    if (!hasCard(participantID))
    {
      ++cards.Skipped;
      continue;
    }
    FStatusPanels[2]->setText(Format(FPdfProgressText, {position + 1, count}));
    // The label is repainted at once, because the loop does not return to the event loop between
    // files.
    FStatusPanels[2]->repaint();
    const QString fileName =
        names.Next(FDataSet->Value(position, nameField).toString(),
                   numberField >= 0 ? FDataSet->Value(position, numberField).toString() : QString());
    // false selects the graphic card, the same variant the graphic print action uses.
    write(participantID, false, round, fileName);
    ++cards.Written;
  }
  FStatusPanels[2]->setText(previous);
  return cards;
}
