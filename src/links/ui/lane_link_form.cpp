/*
 * Edits a participant-to-lane link list in a dialog that works on its own copy. ExecuteOn copies
 * the caller's list in through SetLinks, and the user changes the copy with the actions, which
 * add, edit, delete, import, move or create dummies. The list is copied back only when the dialog
 * is accepted. Editing a single link is delegated to the injected FItemDialog callback. After each
 * change Refresh sorts the copy and rebuilds every row, storing each row's list index so that
 * selected rows lead back to their list entries.
 */
#include "links/ui/lane_link_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "finals/ui/finals_form.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/lane_link_imports.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/ask_lane_for_move_form.h"
#include "links/ui/ask_lanes_to_set_form.h"
#include "links/ui/ask_start_lane_form.h"
#include "links/ui/link_item_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "setup/program_bo.h"
#include "setup/ui/programs_form.h"

namespace
{
// Links without a participant (manual links, dummies): light red.
const QColor KNoParticipantColor(255, 160, 160);

// colCount is not a column. Refresh loops up to it to colour every cell of a row.
enum TColumn
{
  colLane,
  colIDNumber,
  colLicense,
  colName,
  colDiscipline,
  colCount
};
} // namespace

TfrmLaneLink::TfrmLaneLink(const TLanguageLazyValueLookup &texts, TItemDialog itemDialog, QWidget *parent)
    : QDialog(parent), FTexts(texts), FItemDialog(std::move(itemDialog)),
      FLinks(std::make_unique<THaeringLinkList>())
{
  // Keys are Latin-1 and fallback texts UTF-8, so fallbacks can hold non-ASCII characters.
  const auto text = [this](const char *key, const char *dutch)
  { return FTexts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Koppeling deelnemer en baan"));
  // The messages join the language now, so the language editor lists them.
  text("AreYouSureToDeleteAllLinks", "Weet U zeker dat alle koppelingen verwijderd moeten worden?");
  text("CanMoveAtMaximum1Participant", "Kan maximaal 1 deelnemer verplaatsen");
  text("CanEditAtMaximum1Link", "Kan maximaal 1 koppeling bewerken");
  text("DoYouWantToDeleteAllSelectedItems", "Wilt u de geselecteerde onderdelen verwijderen?");

  auto *pnlLeftTop = new QLabel(text("pnlLeftTop.Caption", "Deelnemer baanlijst"), this);
  pnlLeftTop->setObjectName(QStringLiteral("pnlLeftTop"));
  QFont heading = pnlLeftTop->font();
  heading.setBold(true);
  pnlLeftTop->setFont(heading);
  pnlLeftTop->setContentsMargins(4, 4, 4, 4);

  // ActionsContextMenu turns the actions added to the list further down into its right-click menu.
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("lvParticipants"));
  FList->setRootIsDecorated(false);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setAllColumnsShowFocus(true);
  FList->setHeaderLabels({text("lvParticipants.ColumnLane", ">general.Lane"),
                          text("lvParticipants.ColumnIDNumber", "ID nr."),
                          text("lvParticipants.ColumnLicense", ">general.License"),
                          text("lvParticipants.ColumnName", ">general.Name"),
                          text("lvParticipants.ColumnDiscipline", ">general.Discipline")});
  FList->setColumnWidth(colLane, 60);
  FList->setColumnWidth(colIDNumber, 70);
  FList->setColumnWidth(colLicense, 90);
  FList->setColumnWidth(colName, 220);
  FList->setContextMenuPolicy(Qt::ActionsContextMenu);
  // A double click runs the same edit as F2, Return and Enter.
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { actEditExecute(); });

  // Each action is added to the dialog, so its shortcut exists only while the dialog does. Its
  // object name lets Action() find it later.
  QAction *actNew = AddAction("actNew", ">general.New", &TfrmLaneLink::actNewExecute);
  actNew->setShortcut(Qt::Key_Insert);
  QAction *actEdit = AddAction("actEdit", ">general.Edit", &TfrmLaneLink::actEditExecute);
  actEdit->setShortcuts(
      {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  QAction *actDelete = AddAction("actDelete", ">general.Delete", &TfrmLaneLink::actDeleteExecute);
  actDelete->setShortcut(Qt::Key_Delete);
  QAction *actDeleteAll = AddAction("actDeleteAll", "Alles verwijderen", &TfrmLaneLink::actDeleteAllExecute);
  QAction *actProgram = AddAction("actImportCompetitionProgram", "Importeren programma",
                                  &TfrmLaneLink::actImportCompetitionProgramExecute);
  QAction *actFinal = AddAction("actImportCompetitionFinal", "Importeren finale",
                                &TfrmLaneLink::actImportCompetitionFinalExecute);
  QAction *actLiga = AddAction("actImportCompetitionLiga", "Importeren Liga",
                               &TfrmLaneLink::actImportCompetitionLigaExecute);
  QAction *actMove = AddAction("actMoveToOtherLane", "Verplaats deelnemer naar andere baan",
                               &TfrmLaneLink::actMoveToOtherLaneExecute);
  QAction *actDummies = AddAction("actAddDummies", "Dummies toevoegen", &TfrmLaneLink::actAddDummiesExecute);
  QAction *actSelectAll = AddAction("actSelectAll", "Alles selecteren", &TfrmLaneLink::actSelectAllExecute);
  actSelectAll->setShortcut(QKeySequence::SelectAll);
  // The list's keys work while the list has the focus.
  for (QAction *action : {actNew, actEdit, actDelete, actSelectAll})
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  auto *menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("MainMenu"));
  QMenu *miLinks = menuBar->addMenu(text("miLinks.Caption", "Koppelingen"));
  miLinks->setObjectName(QStringLiteral("miLinks"));
  miLinks->addActions({actProgram, actFinal, actLiga, actDeleteAll});
  QMenu *miParticipant = menuBar->addMenu(text("miParticipant.Caption", ">general.Participant"));
  miParticipant->setObjectName(QStringLiteral("miParticipant"));
  miParticipant->addActions({actNew, actEdit, actDelete});
  miParticipant->addSeparator();
  miParticipant->addAction(actMove);

  // Each call makes a new separator, because Qt adds a given action to a widget only once. Reusing
  // one separator would leave just one in the menu.
  const auto separator = [this]
  {
    auto *s = new QAction(FList);
    s->setSeparator(true);
    return s;
  };
  FList->addActions(
      {actNew, actEdit, actDelete, separator(), actMove, actDummies, separator(), actSelectAll});

  // Neither button takes Enter.
  TOkCancelOptions options;
  // With OK neither default nor auto-default, Enter in the list reaches actEdit's Return and Enter
  // shortcuts instead of closing the dialog.
  options.OkDefault = false;
  options.OkAutoDefault = false;
  options.CancelAutoDefault = false;
  // OK only accepts. The edited list reaches the caller through ExecuteOn.
  const TOkCancelRow buttons = NewOkCancelRow(
      *this, FTexts, [this] { accept(); }, options);
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;
  auto *layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(pnlLeftTop);
  layout->addWidget(FList, 1);
  layout->addLayout(buttons.Row);
  resize(720, 480);

  auto *storage = new TVnFormStorage(this);
  storage->SetAppStorage(&HaeringRegistryStorage());
  storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
}

TfrmLaneLink::~TfrmLaneLink() = default;

// The caption key is the name plus ".Caption", with the given text as its fallback.
QAction *TfrmLaneLink::AddAction(const char *name, const char *dutch, void (TfrmLaneLink::*handler)())
{
  auto *action = new QAction(
      FTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
  action->setObjectName(QLatin1String(name));
  connect(action, &QAction::triggered, this, handler);
  addAction(action);
  return action;
}

QAction *TfrmLaneLink::Action(const char *name) const
{
  // findChild searches recursively and returns null for a name never added. Refresh relies on the
  // three import actions made in the constructor.
  return findChild<QAction *>(QLatin1String(name));
}

void TfrmLaneLink::SetLinks(const THaeringLinkList &links)
{
  // The dialog keeps its own copy, and until ExecuteOn copies it back the caller's list stays
  // unchanged.
  FLinks->Assign(links);
  Refresh();
}

void TfrmLaneLink::NewLink(THaeringLinkItem &item)
{
  // Reset comes first, so the default shooting time is the only value the item keeps from here.
  item.Reset();
  item.ShootingTime = LinkDefaultShootingTime();
}

void TfrmLaneLink::Refresh()
{
  // Sorting before the rebuild makes row i show list item i. The rebuild drops the selection and
  // the current row.
  FLinks->Sort();
  FList->setUpdatesEnabled(false);
  FList->clear();
  for (int i = 0; i < FLinks->Count(); ++i)
  {
    const THaeringLinkItem &link = *FLinks->Items(i);
    auto *row = new QTreeWidgetItem(FList);
    row->setText(colLane, QString::number(link.Lane));
    // A RegisterID of 0 is shown as an empty cell.
    row->setText(colIDNumber, link.RegisterID == 0 ? QString() : QString::number(link.RegisterID));
    row->setText(colLicense, link.License);
    row->setText(colName, link.Name);
    // The discipline code is followed by the shot count, so code X with 10 shots shows as "X
    // (10)".
    row->setText(colDiscipline,
                 link.DisciplineCode + QStringLiteral(" (") + QString::number(link.Shots) + QLatin1Char(')'));
    // The list index kept here is what LinkOfRow and SelectedLinks read back.
    row->setData(colLane, Qt::UserRole, i);
    // A participant ID of 0 or below, as with manual links and dummies, paints the whole row.
    if (link.GetParticipantID() <= 0)
      for (int c = 0; c < colCount; ++c)
        row->setBackground(c, KNoParticipantColor);
  }
  FList->setUpdatesEnabled(true);

  // Each import action is visible only when the open competition's type offers that import.
  const TLaneLinkImports imports =
      LaneLinkImportsForKind(CompetitionManagement().GetCompetition().GetCompetitionType());
  Action("actImportCompetitionProgram")->setVisible(imports.Program);
  Action("actImportCompetitionFinal")->setVisible(imports.Final);
  Action("actImportCompetitionLiga")->setVisible(imports.Liga);
}

THaeringLinkItem *TfrmLaneLink::LinkOfRow(int row) const
{
  QTreeWidgetItem *item = FList->topLevelItem(row);
  // Returns null when the row is out of range.
  return item ? FLinks->Items(item->data(colLane, Qt::UserRole).toInt()) : nullptr;
}

QList<THaeringLinkItem *> TfrmLaneLink::SelectedLinks() const
{
  // The pointers point into FLinks and are valid only until the list changes, so each caller
  // finishes with them before Refresh.
  QList<THaeringLinkItem *> links;
  for (int row = 0; row < FList->topLevelItemCount(); ++row)
    if (FList->topLevelItem(row)->isSelected())
      links << LinkOfRow(row);
  return links;
}

void TfrmLaneLink::actNewExecute()
{
  // The new link is edited as a local item and added to the list only after OK in the item dialog,
  // so a cancel leaves the list untouched.
  THaeringLinkItem link;
  NewLink(link);
  if (!FItemDialog(link, {true, FLinks.get(), nullptr}))
    return;
  FLinks->Add()->Assign(link);
  Refresh();
}

void TfrmLaneLink::actEditExecute()
{
  const QList<THaeringLinkItem *> selected = SelectedLinks();
  if (selected.isEmpty())
    return;
  if (selected.size() > 1)
  {
    ShowWarningMessage(FTexts.GetText(QStringLiteral("CanEditAtMaximum1Link"),
                                      QStringLiteral("Kan maximaal 1 koppeling bewerken")));
    return;
  }
  // The selected link is edited in place. The rows are rebuilt only when the item dialog returns
  // true.
  if (FItemDialog(*selected.first(), {true, FLinks.get(), selected.first()}))
    Refresh();
}

void TfrmLaneLink::actDeleteExecute()
{
  const QList<THaeringLinkItem *> selected = SelectedLinks();
  if (selected.isEmpty())
    return;
  // Anything other than mrYes leaves the list as it is.
  if (AskQuestion(FTexts.GetText(QStringLiteral("DoYouWantToDeleteAllSelectedItems"),
                                 QStringLiteral("Wilt u de geselecteerde onderdelen verwijderen?"))) != mrYes)
    return;
  // All pointers are gathered before the first removal, so removing one does not change which
  // entries are taken next.
  for (THaeringLinkItem *link : selected)
    FLinks->Remove(link);
  Refresh();
}

void TfrmLaneLink::actDeleteAllExecute()
{
  if (AskQuestion(FTexts.GetText(
          QStringLiteral("AreYouSureToDeleteAllLinks"),
          QStringLiteral("Weet U zeker dat alle koppelingen verwijderd moeten worden?"))) != mrYes)
    return;
  FLinks->Clear();
  Refresh();
}

void TfrmLaneLink::actSelectAllExecute()
{
  FList->selectAll();
}

void TfrmLaneLink::actMoveToOtherLaneExecute()
{
  const QList<THaeringLinkItem *> selected = SelectedLinks();
  if (selected.isEmpty())
    return;
  if (selected.size() > 1)
  {
    ShowWarningMessage(FTexts.GetText(QStringLiteral("CanMoveAtMaximum1Participant"),
                                      QStringLiteral("Kan maximaal 1 deelnemer verplaatsen")));
    return;
  }
  // The new lane starts at 0, so the move dialog refuses OK until a lane of 1 or more is typed.
  int newLane = 0;
  int startShotNr = 1;
  if (!TfrmAskLaneForMove::Execute(selected.first()->Lane, newLane, startShotNr))
    return;
  // The link, its new lane and the start shot are passed on together to AddMovedLinkCopy.
  AddMovedLinkCopy(*FLinks, *selected.first(), newLane, startShotNr);
  Refresh();
}

void TfrmLaneLink::actAddDummiesExecute()
{
  int fromLane = 1;
  int toLane = 1;
  bool onlyUnused = true;
  // Both range defaults are 1 and "only unused" starts checked. A reversed range, including an
  // empty last lane (-1), ends the command before the template is asked for.
  if (!TfrmAskLanesToSet::Execute(fromLane, toLane, onlyUnused) || fromLane > toLane)
    return;
  THaeringLinkItem dummy;
  NewLink(dummy);
  // The template gets its lanes from the range above: it is not checked.
  if (!FItemDialog(dummy, {}))
    return;
  AddDummyLinks(*FLinks, dummy, fromLane, toLane, onlyUnused);
  Refresh();
}

// An import that fails keeps the links it appended; the error is shown once
// the list shows them.
void TfrmLaneLink::actImportCompetitionProgramExecute()
{
  TProgramBO program;
  if (!ChooseProgram(program))
    return;
  // The guard's destructor runs Refresh both on a normal return and when the import throws, so
  // links appended before a failure are shown.
  struct TRefresh
  {
    TfrmLaneLink *Form;
    ~TRefresh() { Form->Refresh(); }
  } refresh{this};
  ImportProgramLinks(VnDatabase().GetConnection(), *FLinks, program.GetProgramID(),
                     LinkDefaultShootingTime());
}

void TfrmLaneLink::actImportCompetitionFinalExecute()
{
  // Cancelling the final choice, or the start-lane question after it, ends the command before
  // anything is imported.
  TFinalBO final;
  if (!TfrmFinals::ChooseFinal(final))
    return;
  int startLane = 1;
  if (!TfrmAskStartLane::Execute(startLane))
    return;
  struct TRefresh
  {
    TfrmLaneLink *Form;
    ~TRefresh() { Form->Refresh(); }
  } refresh{this};
  ImportFinalLinks(VnDatabase().GetConnection(), *FLinks, final.GetFinalID(), startLane,
                   LinkDefaultShootingTime());
}

void TfrmLaneLink::actImportCompetitionLigaExecute()
{
  int startLane = 1;
  if (!TfrmAskStartLane::Execute(startLane))
    return;
  struct TRefresh
  {
    TfrmLaneLink *Form;
    ~TRefresh() { Form->Refresh(); }
  } refresh{this};
  // Liga links come from the open competition's ID, so there is no choice step before the start
  // lane.
  ImportLigaLinks(VnDatabase().GetConnection(), *FLinks, CompetitionManagement().GetCompetitionID(),
                  startLane, LinkDefaultShootingTime());
}

// The same form can be run on different lists. On cancel the list keeps its earlier contents, and
// on OK it is replaced entirely by the edited copy.
bool TfrmLaneLink::ExecuteOn(TfrmLaneLink &form, THaeringLinkList &list)
{
  form.SetLinks(list);
  if (form.exec() != QDialog::Accepted)
    return false;
  list.Assign(form.Links());
  return true;
}
