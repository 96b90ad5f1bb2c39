/*
 * A dialog that loads every round of one participant, lets the user pick a round in the combo box,
 * and edits its sighter and match shot lists on two tabs. The combo box stores each round's total
 * number, through which CurrentResult and ListOf find the shot list an action works on. Every
 * action changes the in-memory list first and then rebuilds both views with FillLists, restoring
 * the selection by row. Nothing reaches the database until btnOkClick, which stores the results
 * and recalculates them in one transaction.
 */
#include "entry/ui/all_round_shot_editor_form.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/x_data_interface.h"
#include "entry/ui/shot_edit_form.h"
#include "entry/vn_clipboard.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/participant_result_collection.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.AllRoundShotEditor"));

// The actions of each list, in the order of TListPart::Actions, with their
// shared captions.
const struct
{
  const char *Name;
  const char *Caption;
} KActions[] = {{"Add", ">general.Add"},       {"Edit", ">general.Edit"},  {"Delete", ">general.Delete"},
                {"Export", ">general.Export"}, {"MoveUp", ">general.Up"},  {"MoveDown", ">general.Down"},
                {"Copy", ">general.Copy"},     {"Paste", ">general.Paste"}};
// These indices address TListPart::Actions, which BuildList fills in KActions order, so both must
// keep the same order.
enum
{
  aAdd,
  aEdit,
  aDelete,
  aExport,
  aMoveUp,
  aMoveDown,
  aCopy,
  aPaste
};
} // namespace

void ExportShotList(const TShotList &shots, const QString &fileName)
{
  TCSVDataInterface csv;
  csv.SetFileName(fileName);
  csv.SetDelimiter(u';');
  // Four columns must exist before OpenWrite; a shot without a position leaves the last two unset
  // in its row.
  for (int i = 0; i < 4; ++i)
    csv.Fields().AddField();
  csv.OpenWrite();
  // Entry 0 holds no shot, so numbering starts at 1. Empty shots are left out, which leaves gaps
  // in the numbers.
  for (int n = 1; n < shots.GetCount(); ++n)
  {
    const TShotItem &shot = shots.GetShot(n);
    if (shot.Empty)
      continue;
    csv.Append();
    csv.Fields().GetItem(0)->SetValue(n);
    csv.Fields().GetItem(1)->SetValue(shot.Value);
    if (!shot.NoPosition)
    {
      csv.Fields().GetItem(2)->SetValue(shot.XOffset);
      csv.Fields().GetItem(3)->SetValue(-shot.YOffset);
    }
  }
  csv.Close();
}

bool TfrmAllRoundShotEditor::Execute(int participantID)
{
  TfrmAllRoundShotEditor form(participantID);
  return form.exec() == QDialog::Accepted;
}

TfrmAllRoundShotEditor::TfrmAllRoundShotEditor(int participantID, QWidget *parent)
    : QDialog(parent), FParticipantID(participantID),
      FResults(std::make_unique<TParticipantResultCollection>())
{
  setObjectName(QStringLiteral("frmAllRoundShotEditor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Algemene schot bewerking")));
  resize(720, 480);

  auto *lblRound =
      new QLabel(KTexts.GetText(QStringLiteral("lblRound.Caption"), QStringLiteral("Ronde")), this);
  lblRound->setObjectName(QStringLiteral("lblRound"));
  FCbRounds = new QComboBox(this);
  FCbRounds->setObjectName(QStringLiteral("cbRounds"));
  FCbRounds->setMinimumWidth(100);
  lblRound->setBuddy(FCbRounds);
  auto *top = new QHBoxLayout;
  top->addWidget(lblRound);
  top->addWidget(FCbRounds);
  top->addStretch();

  FPcShots = new QTabWidget(this);
  FPcShots->setObjectName(QStringLiteral("pcShots"));
  auto *tsSighters = new QWidget(FPcShots);
  tsSighters->setObjectName(QStringLiteral("tsSighters"));
  auto *tsQualification = new QWidget(FPcShots);
  tsQualification->setObjectName(QStringLiteral("tsQualification"));
  FPcShots->addTab(tsSighters, KTexts.GetText(QStringLiteral("tsSighters.Caption"), QStringLiteral("Proef")));
  FPcShots->addTab(tsQualification,
                   KTexts.GetText(QStringLiteral("tsQualification.Caption"), QStringLiteral("Kwalificatie")));
  BuildList(lkSighters, tsSighters, QStringLiteral("Sighters"));
  BuildList(lkQualification, tsQualification, QStringLiteral("Qualification"));

  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FPcShots, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // The rounds are loaded before the combo box is filled, because each item stores its round's
  // total number as data.
  LoadResults();
  for (int i = 0; i < FResults->GetCount(); ++i)
  {
    const int total = FResults->GetResult(i)->GetTotalNumber();
    FCbRounds->addItem(QString::number(total), total);
  }
  // A participant without rounds leaves the combo box and both lists empty.
  if (FCbRounds->count() > 0)
    FCbRounds->setCurrentIndex(0);
  // The signal is connected after the first round is selected, and FillLists is then called once
  // by hand to show it.
  connect(FCbRounds, &QComboBox::currentIndexChanged, this, [this] { FillLists(); });
  FillLists();
}

TfrmAllRoundShotEditor::~TfrmAllRoundShotEditor() = default;

void TfrmAllRoundShotEditor::BuildList(TListKind kind, QWidget *page, const QString &prefix)
{
  // FLists is indexed by TListKind, so lkSighters and lkQualification must stay 0 and 1.
  TListPart &part = FLists[kind];
  part.View = new QTreeWidget(page);
  part.View->setObjectName(QStringLiteral("lv") + prefix);
  part.View->setRootIsDecorated(false);
  part.View->setSelectionMode(QAbstractItemView::ExtendedSelection);
  part.View->setSelectionBehavior(QAbstractItemView::SelectRows);
  part.View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  part.View->setHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Score"), QStringLiteral("X-Offset"),
                              QStringLiteral("Y-Offset"), QStringLiteral("InnerTen"),
                              QStringLiteral("Time")});
  for (int column = 0; column < part.View->columnCount(); ++column)
    part.View->setColumnWidth(column, column == 0 ? 50 : 90);
  part.View->setContextMenuPolicy(Qt::CustomContextMenu);
  part.Menu = new QMenu(this);
  part.Menu->setObjectName(QStringLiteral("pm") + prefix);
  auto *toolBar = new QToolBar(page);
  toolBar->setObjectName(QStringLiteral("tb") + prefix);
  for (const auto &entry : KActions)
  {
    // Action names combine "act", the list prefix and the action, for example actSightersAdd. With
    // ".Caption" appended, the name is also the text lookup key.
    const QString name = QStringLiteral("act") + prefix + QLatin1String(entry.Name);
    auto *action = new QAction(
        KTexts.GetText(name + QStringLiteral(".Caption"), QString::fromUtf8(entry.Caption)), this);
    action->setObjectName(name);
    part.Actions.push_back(action);
    part.Menu->addAction(action);
    toolBar->addAction(action);
  }
  // The shortcuts work while the list has the focus, so that the two lists
  // do not compete for them.
  part.Actions[aCopy]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  part.Actions[aPaste]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  for (QAction *action : {part.Actions[aCopy], part.Actions[aPaste]})
  {
    action->setShortcutContext(Qt::WidgetShortcut);
    part.View->addAction(action);
  }
  // Only the match list gets Ctrl+A select-all, again bound to the list itself.
  if (kind == lkQualification)
  {
    auto *selectAll = new QAction(this);
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    part.View->addAction(selectAll);
    connect(selectAll, &QAction::triggered, part.View, &QTreeWidget::selectAll);
  }
  connect(part.Actions[aAdd], &QAction::triggered, this, [this, kind] { Add(kind); });
  connect(part.Actions[aEdit], &QAction::triggered, this, [this, kind] { Edit(kind); });
  connect(part.Actions[aDelete], &QAction::triggered, this, [this, kind] { Delete(kind); });
  connect(part.Actions[aExport], &QAction::triggered, this, [this, kind] { Export(kind); });
  connect(part.Actions[aMoveUp], &QAction::triggered, this, [this, kind] { MoveUp(kind); });
  connect(part.Actions[aMoveDown], &QAction::triggered, this, [this, kind] { MoveDown(kind); });
  connect(part.Actions[aCopy], &QAction::triggered, this, [this, kind] { Copy(kind); });
  connect(part.Actions[aPaste], &QAction::triggered, this, [this, kind] { Paste(kind); });
  connect(part.View, &QTreeWidget::itemDoubleClicked, this, [this, kind] { Edit(kind); });
  // The click position is in viewport coordinates, so it is mapped through the viewport to place
  // the menu.
  connect(part.View, &QWidget::customContextMenuRequested, this,
          [this, kind](const QPoint &pos)
          { FLists[kind].Menu->popup(FLists[kind].View->viewport()->mapToGlobal(pos)); });

  auto *layout = new QVBoxLayout(page);
  layout->addWidget(toolBar);
  layout->addWidget(part.View, 1);
}

void TfrmAllRoundShotEditor::LoadResults()
{
  // Without a participant there is nothing to edit: an unfiltered load
  // would bring every participant's rounds.
  if (FParticipantID <= 0)
    return;
  FResults->SetParticipantID(FParticipantID);
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FResults);
    scope.Commit();
  }
  // LoadShots runs on each result only after the scope has committed; btnOkClick calls SaveShots
  // on each result before storing.
  for (int i = 0; i < FResults->GetCount(); ++i)
    FResults->GetResult(i)->LoadShots();
}

TParticipantResult *TfrmAllRoundShotEditor::CurrentResult() const
{
  // With no round chosen this gives nullptr, which every action checks and FillList shows as an
  // empty list.
  if (FCbRounds->currentIndex() < 0)
    return nullptr;
  // The round is found by the total number kept in the item data, not by the combo index.
  return FResults->FindByTotalNumber(FCbRounds->currentData().toInt());
}

TShotList *TfrmAllRoundShotEditor::ListOf(TListKind kind) const
{
  TParticipantResult *result = CurrentResult();
  if (!result)
    return nullptr;
  return kind == lkSighters ? &result->SighterShots : &result->Shots;
}

void TfrmAllRoundShotEditor::FillLists()
{
  FillList(lkSighters);
  FillList(lkQualification);
}

void TfrmAllRoundShotEditor::FillList(TListKind kind)
{
  QTreeWidget *view = FLists[kind].View;
  // The selection and current row are taken before clear destroys the items and are restored by
  // row afterwards, so the same rows stay marked after an edit.
  const std::vector<int> selected = SelectedRows(kind);
  const int current = view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
  // Updates stay off while the list is rebuilt, so it repaints once.
  view->setUpdatesEnabled(false);
  view->clear();
  if (const TShotList *shots = ListOf(kind))
  {
    QList<QTreeWidgetItem *> items;
    for (int n = 1; n < shots->GetCount(); ++n)
    {
      const TShotItem &shot = shots->GetShot(n);
      // Row r shows shot r + 1. The shot number is also kept in the item's UserRole data, which
      // Edit reads.
      QStringList columns{QString::number(n)};
      // An empty shot keeps its row with only its number, so rows and shot numbers stay aligned.
      if (shot.Empty)
        columns << QString() << QString() << QString() << QString() << QString();
      else
        // A shot without a position shows no offsets rather than the
        // placeholder the list keeps for it.
        columns << FormatFloat(QStringLiteral("#0.0"), shot.Value)
                << (shot.NoPosition ? QString() : FormatFloat(QStringLiteral("#0.000#"), shot.XOffset))
                << (shot.NoPosition ? QString() : FormatFloat(QStringLiteral("#0.000#"), shot.YOffset))
                << QString::fromLatin1(shot.InnerTen ? "Yes" : "No")
                << (shot.DurationNull ? QString()
                                      : FormatDateTime(QStringLiteral("hh:nn:ss"), shot.Duration));
      auto *item = new QTreeWidgetItem(columns);
      item->setData(0, Qt::UserRole, n);
      items << item;
    }
    view->addTopLevelItems(items);
  }
  view->setUpdatesEnabled(true);
  Reselect(kind, selected, current);
}

std::vector<int> TfrmAllRoundShotEditor::SelectedRows(TListKind kind) const
{
  QTreeWidget *view = FLists[kind].View;
  std::vector<int> rows;
  for (QTreeWidgetItem *item : view->selectedItems())
    rows.push_back(view->indexOfTopLevelItem(item));
  // Sorted ascending: MoveUp walks the rows top-down and MoveDown bottom-up, and both rely on this
  // order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TfrmAllRoundShotEditor::Reselect(TListKind kind, const std::vector<int> &rows, int current)
{
  QTreeWidget *view = FLists[kind].View;
  // The current item is set without changing the selection, which is then rebuilt from the stored
  // rows. Rows beyond the refilled list are skipped.
  if (current >= 0 && current < view->topLevelItemCount())
    view->setCurrentItem(view->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
  view->clearSelection();
  for (int row : rows)
    if (row >= 0 && row < view->topLevelItemCount())
      view->topLevelItem(row)->setSelected(true);
}

void TfrmAllRoundShotEditor::Add(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  if (!shots)
    return;
  // Entry 0 of a list is no shot: the count is the next shot number.
  const int number = std::max(shots->GetCount(), 1);
  TShotItem shot;
  if (!TfrmShotEdit::Execute(number, shot))
    return;
  // Nothing is written when the shot dialog is cancelled. Otherwise the entry for the next number
  // gets the edited shot.
  shots->EnsureShot(number).Assign(shot);
  FillLists();
}

void TfrmAllRoundShotEditor::Edit(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  QTreeWidgetItem *item = FLists[kind].View->currentItem();
  if (!shots || !item)
    return;
  const int number = item->data(0, Qt::UserRole).toInt();
  // The shot entry itself is passed to the dialog, and the lists are refilled only when it returns
  // true.
  if (TfrmShotEdit::Execute(number, shots->GetShot(number)))
    FillLists();
}

void TfrmAllRoundShotEditor::Delete(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  if (!shots)
    return;
  // Deleting empties the shots rather than removing them, so later shots keep their numbers.
  for (int row : SelectedRows(kind))
    shots->GetShot(row + 1).SetEmpty(true);
  FillLists();
}

void TfrmAllRoundShotEditor::SwapShots(TShotList &shots, int first, int second)
{
  // Exchanges two entries through a temporary copy, with Assign copying one item into another.
  TShotItem copy;
  copy.Assign(shots.GetShot(first));
  shots.GetShot(first).Assign(shots.GetShot(second));
  shots.GetShot(second).Assign(copy);
}

void TfrmAllRoundShotEditor::MoveUp(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  QTreeWidget *view = FLists[kind].View;
  std::vector<int> rows = SelectedRows(kind);
  // The whole move is refused when the top row is among those selected, which keeps the selected
  // rows together.
  if (!shots || rows.empty() || rows.front() == 0)
    return;
  int current = view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
  // Top-down order moves adjacent rows as a block. Rows 2 and 3 first swap shots 3 and 2, then
  // shots 4 and 3, ending on rows 1 and 2. The current row follows its shot.
  for (int &row : rows)
  {
    // Row r shows shot number r + 1.
    SwapShots(*shots, row + 1, row);
    if (current == row)
      current = row - 1;
    --row;
  }
  FillLists();
  Reselect(kind, rows, current);
}

void TfrmAllRoundShotEditor::MoveDown(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  QTreeWidget *view = FLists[kind].View;
  std::vector<int> rows = SelectedRows(kind);
  if (!shots || rows.empty() || rows.back() == view->topLevelItemCount() - 1)
    return;
  int current = view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
  // Bottom-up order does the same for a downward move. Rows 1 and 2 first swap shots 3 and 4, then
  // shots 2 and 3, ending on rows 2 and 3.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
  {
    SwapShots(*shots, *row + 1, *row + 2);
    if (current == *row)
      current = *row + 1;
    ++*row;
  }
  FillLists();
  Reselect(kind, rows, current);
}

void TfrmAllRoundShotEditor::Copy(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  if (!shots)
    return;
  TVnClipboardShots clipboard;
  for (int row : SelectedRows(kind))
  {
    TVnClipboardShot *shot = clipboard.Add();
    // Each clipboard item keeps the shot number of its row along with the shot data.
    shot->SetShotNumber(row + 1);
    shot->AssignFromShotItem(shots->GetShot(row + 1));
  }
  VnClipboard().SetShots(clipboard);
}

void TfrmAllRoundShotEditor::Paste(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  QTreeWidget *view = FLists[kind].View;
  QTreeWidgetItem *item = view->currentItem();
  if (!shots || !item)
    return;
  TVnClipboardShots clipboard;
  VnClipboard().GetShots(clipboard);
  const std::vector<int> rows = SelectedRows(kind);
  const int current = view->indexOfTopLevelItem(item);
  const int rowCount = view->topLevelItemCount();
  // Pasting starts at the current row and overwrites consecutive shots. It stops at the last row,
  // so it never adds shots, and the selection is kept as it was.
  for (int i = 0; i < clipboard.GetCount() && current + i < rowCount; ++i)
    clipboard.GetItem(i)->AssignToShotItem(shots->GetShot(current + i + 1));
  FillLists();
  Reselect(kind, rows, current);
}

void TfrmAllRoundShotEditor::Export(TListKind kind)
{
  TShotList *shots = ListOf(kind);
  if (!shots)
    return;
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("sdShotListExport"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setNameFilters({QStringLiteral("CSV Files (*.csv)"), QStringLiteral("All Files (*.*)")});
  // A cancelled dialog, or one with no file chosen, writes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  ExportShotList(*shots, dialog.selectedFiles().constFirst());
}

void TfrmAllRoundShotEditor::btnOkClick()
{
  // SaveShots runs on every result before the transaction opens, as the counterpart of LoadShots
  // in LoadResults.
  for (int i = 0; i < FResults->GetCount(); ++i)
    FResults->GetResult(i)->SaveShots();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(*FResults);
    // Without a participant nothing was loaded, so there is no one to recalculate.
    if (FParticipantID > 0)
    {
      // The totals and sort keys follow the stored shots at once, for the
      // participant and for those that carry its shots through a link.
      TParticipantCalculateTotals calculation;
      calculation.Execute(*scope, FParticipantID, -1);
      TCalculateLinks links;
      // Links are recalculated once per round, keyed by the round's total number.
      for (int i = 0; i < FResults->GetCount(); ++i)
        links.Execute(*scope, FParticipantID, FResults->GetResult(i)->GetTotalNumber());
    }
    scope.Commit();
  }
  // accept is reached only after Commit returns, so a thrown failure leaves the dialog open.
  accept();
}
