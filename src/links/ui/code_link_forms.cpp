/*
 * Dialogs for editing the link tables: a grid of one code per fixed target kind, a free grid of
 * discipline code to code pairs, and a list of detail links keyed by discipline code and shots,
 * each with its own single-link editor. Each grid dialog builds a two-column table whose in-place
 * line edit comes from TLinkCellDelegate. The delegate turns Up and Down into commits plus a row
 * move that the dialog supplies through OnMove. Every Execute builds the dialog, loads its whole
 * container in a transaction, and runs it modally. OK first commits any open cell editor, copies
 * rows into the container, refuses duplicate keys, stores in one transaction and only then
 * accepts.
 */
#include "links/ui/code_link_forms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>
#include <utility>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_tables.h"
#include "links/link_registry_storage.h"

namespace
{
// Set as the "HelpKeyword" property of the grid dialogs and of the detail link list.
const char *const KHelpKeyword = "haeringcontrol";
constexpr int KCodeLength = 50;
// The row keeps its business object (or its target kind) under this role.
constexpr int KRowDataRole = Qt::UserRole + 1;

// Lists and grids keep their size as well; the single-link editor only its
// position.
TVnFormStorage *HaeringFormStorage(QWidget *form, bool withSize)
{
  auto *storage = new TVnFormStorage(form);
  storage->SetAppStorage(&HaeringRegistryStorage());
  storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  // Grids and the detail list pass true and keep position and size; the single-link editor passes
  // false and keeps its position only.
  storage->SetOptions(withSize ? TVnPlacementOptions(fpPosition | fpSize) : fpPosition);
  return storage;
}

// Only the OK buttons pass isDefault, so Enter in a dialog presses OK and no other button takes
// the default role by focus.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, bool isDefault = false)
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

// The extra buttons sit on the left; the stretch pushes OK and Cancel to the right edge.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> left, QPushButton *ok, QPushButton *cancel)
{
  auto *row = new QHBoxLayout;
  for (QPushButton *button : left)
    row->addWidget(button);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// A store of the dialog's container in one transaction: a failure rolls back
// (the rows get their state from before) and travels on to be shown, so the
// dialog stays open.
void StoreContainer(TFwCustomTransactionObject &container)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(container);
  scope.Commit();
}

// Reading goes through the same transaction scope as storing; Commit is reached only when Load
// returns without throwing.
void LoadContainer(TFwCustomTransactionObject &container)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Load(container);
  scope.Commit();
}

// The comparison key for codes: " lg10 " and "LG10" both give "LG10", so duplicate checks ignore
// surrounding blanks and case.
QString SameCodeKey(const QString &code)
{
  return code.trimmed().toUpper();
}
} // namespace

// ---------------------------------------------------------------------------

TLinkCellDelegate::TLinkCellDelegate(std::function<int(int column)> maxLength, QObject *parent)
    : QStyledItemDelegate(parent), FMaxLength(std::move(maxLength))
{
}

// Called by the view for each cell it opens; the editor is remembered so that OK and the arrow
// keys can commit it.
QWidget *TLinkCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edCode"));
  // The target grid passes no length function and so gets KCodeLength (50) in both columns; the
  // discipline grid gives column 0 its own limit.
  edit->setMaxLength(FMaxLength ? FMaxLength(index.column()) : KCodeLength);
  edit->setFrame(false);
  // FEditor is a QPointer, so it turns null by itself when the view destroys the editor.
  FEditor = edit;
  return edit;
}

// Lets OK and Add take the text being typed into account before they read the cells; without it
// the last edit would be lost.
void TLinkCellDelegate::CommitOpenEditor()
{
  if (!FEditor)
    return;
  QWidget *editor = FEditor;
  // Cleared before emitting, so a second call (for example from OnMove and then OK) finds nothing
  // open and does nothing.
  FEditor = nullptr;
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QLineEdit *TLinkCellDelegate::Editor() const
{
  return qobject_cast<QLineEdit *>(FEditor.data());
}

bool TLinkCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::KeyPress && watched == FEditor)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only plain Up and Down are taken; with a modifier such as Shift the key goes on to the line
    // edit and the view as usual.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier)
    {
      CommitOpenEditor();
      if (OnMove)
        OnMove(key->key() == Qt::Key_Up ? -1 : 1);
      // Consumed, so the view does not move the current cell a second time after OnMove has placed
      // it.
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

TfrmCodeLinkGrid::TfrmCodeLinkGrid(const QString &section, const char *gridName,
                                   std::function<int(int column)> maxLength, QWidget *parent)
    : QDialog(parent), FTexts(section)
{
  setProperty("HelpKeyword", QString::fromLatin1(KHelpKeyword));
  // Starts with one row; each dialog then sets its own row count and header labels.
  FGrid = new QTableWidget(1, 2, this);
  FGrid->setObjectName(QLatin1String(gridName));
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setStretchLastSection(true);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // CurrentChanged opens the editor as soon as a cell becomes current, which is what lets OnMove
  // continue typing in the next row without a click.
  FGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FDelegate = new TLinkCellDelegate(std::move(maxLength), this);
  FGrid->setItemDelegate(FDelegate);

  FBtnOk = Button(this, "btnOk", FTexts.GetText("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  FBtnCancel = Button(this, "btnCancel", FTexts.GetText("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Created after the widgets so the stored placement applies to the finished dialog.
  FFormStorage = HaeringFormStorage(this, true);
  resize(520, 460);
}

QString TfrmCodeLinkGrid::CellText(int row, int column) const
{
  // Rows added by setRowCount have no items until SetCell fills them, hence the empty-string
  // fallback.
  const QTableWidgetItem *item = FGrid->item(row, column);
  return item ? item->text() : QString();
}

void TfrmCodeLinkGrid::SetCell(int row, int column, const QString &text, bool editable)
{
  // Always creates a fresh item, so any data kept on the previous item of that cell (such as the
  // row's link) must be set again afterwards.
  auto *item = new QTableWidgetItem(text);
  if (!editable)
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  FGrid->setItem(row, column, item);
}

// ---------------------------------------------------------------------------

const std::vector<TfrmHaeringTargetLinks::TTargetKind> &TfrmHaeringTargetLinks::TargetKinds()
{
  // The kind numbers skip from 9 to 16, so a row's index is not its kind: the kind is kept on the
  // row itself. Key is looked up in the "general" section with Text as fallback.
  static const std::vector<TTargetKind> kinds = {
      {0, "trdNB", ">general.None"},
      {1, "trdAR10M", "ISSF luchtgeweer 10m"},
      {2, "trdAR10M5B", "Luchtgeweer 10m 5-er band"},
      {3, "trdAR10M10B", "Luchtgeweer 10m 10-er band"},
      {4, "trdAP10M", "ISSF luchtpistool 10m"},
      {5, "trdAPR10M", "Luchtpistool 10m snelvuur"},
      {6, "trdSBP10M", "KNSA kleinkaliber pistool 10m"},
      {7, "trdSBR12M", "KNSA kleinkaliber geweer 12m"},
      {8, "trdRFP25M", "ISSF snelvuur pistool 25m"},
      {9, "trdSBP25M50M", "ISSF precisie pistool 25m en 50m"},
      {16, "trdSBR50M", "ISSF kleinkaliber geweer 50m"},
      {17, "trdRT10M", "ISSF lopende schijf 10m"},
      {18, "trdRT50M", "ISSF lopende schijf 50m"},
      {19, "trdSBG100M", "Klein- en grootkaliber 100m"},
      {20, "trdLBK100M", "KNSA grootkaliber geweer 100m schijf \"Woerden\""},
      {21, "trdSP_5V", "Sportpistool 5 visuelen"},
      {22, "trdRS", "Kamergeweer 15m"},
      {23, "trdKKK12M", "KNSA KK karabijn 12m"},
  };
  return kinds;
}

// Kinds 1, 2 and 3 share one proposal; kinds not listed get an empty string, which leaves the cell
// blank.
QString TfrmHaeringTargetLinks::ProposedCode(int kind)
{
  switch (kind)
  {
  case 1:
  case 2:
  case 3:
    return QStringLiteral("AR_10m");
  case 4:
    return QStringLiteral("AP_10m");
  case 16:
    return QStringLiteral("SBR_50m");
  case 17:
    return QStringLiteral("RT_10m");
  default:
    return QString();
  }
}

TfrmHaeringTargetLinks::TfrmHaeringTargetLinks(QWidget *parent)
    : TfrmCodeLinkGrid(QStringLiteral("forms.HaeringTargetLinks"), "sgHaeringTRTLinks", nullptr, parent),
      FLinks(std::make_unique<THaeringTRTLinks>())
{
  setObjectName(QStringLiteral("frmHaeringTargetLinks"));
  setWindowTitle(FTexts.GetText("Caption", "Haering schijf koppelingen"));
  // Whole rows are selected here because only column 1 can be edited; column 0 only names the
  // kind.
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setHorizontalHeaderLabels({FTexts.GetText("sgHaeringLink.ColumnTarget", ">general.Target"),
                                    FTexts.GetText("sgHaeringLink.ColumnCode", "Haering code")});
  const std::vector<TTargetKind> &kinds = TargetKinds();
  FGrid->setRowCount(static_cast<int>(kinds.size()));
  const TLanguageLazyValueLookup general(QStringLiteral("general"));
  for (int row = 0; row < static_cast<int>(kinds.size()); ++row)
  {
    // The name is read-only text, so only column 1 ever receives an editor.
    SetCell(row, 0, general.GetText(QLatin1String(kinds[row].Key), QString::fromUtf8(kinds[row].Text)),
            false);
    // RowKind reads this back; every row from 0 to the last has it, since all rows are filled
    // here.
    FGrid->item(row, 0)->setData(KRowDataRole, kinds[row].Kind);
    SetCell(row, 1, QString(), true);
  }
  FGrid->setColumnWidth(0, 300);
  // Lets this dialog see F2 on the grid before the view handles it.
  FGrid->installEventFilter(this);
  // After Up or Down the current row moves to column 1 of the next row, which opens its editor.
  // Past the first or last row only focus returns to the grid.
  FDelegate->OnMove = [this](int step)
  {
    const int row = FGrid->currentRow() + step;
    FGrid->setFocus();
    // No rows beyond the data: the editor just closes there.
    if (row >= 0 && row < FGrid->rowCount())
      FGrid->setCurrentCell(row, 1);
  };

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrid, 1);
  layout->addLayout(ButtonRow({}, FBtnOk, FBtnCancel));
}

TfrmHaeringTargetLinks::~TfrmHaeringTargetLinks() = default;

int TfrmHaeringTargetLinks::RowKind(int row) const
{
  return FGrid->item(row, 0)->data(KRowDataRole).toInt();
}

// FindOrAdd gives every kind a link object, so after loading the container holds one entry per
// grid row even if the table had none.
void TfrmHaeringTargetLinks::LoadLinks()
{
  FLinks->Clear();
  LoadContainer(*FLinks);
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const int kind = RowKind(row);
    // A stored code of blanks counts as missing: with kind 2 and an empty code the cell shows
    // "AR_10m", which OK then stores.
    QString code = FLinks->FindOrAdd(kind).GetHaeringDisciplineCode();
    if (code.trimmed().isEmpty())
      code = ProposedCode(kind);
    FGrid->item(row, 1)->setText(code);
  }
}

// Writes every row, empty codes included, so the table gets one entry per kind after a successful
// store.
void TfrmHaeringTargetLinks::btnOkClick()
{
  // Must come before the loop, or the cell still being edited would be read with its old text.
  FDelegate->CommitOpenEditor();
  for (int row = 0; row < FGrid->rowCount(); ++row)
    FLinks->FindOrAdd(RowKind(row)).SetHaeringDisciplineCode(CellText(row, 1));
  StoreContainer(*FLinks);
  accept();
}

bool TfrmHaeringTargetLinks::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // F2 on the name column moves to the code column (whose editor then opens through
    // CurrentChanged); on the code column it opens the editor directly.
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && FGrid->currentRow() >= 0)
    {
      if (FGrid->currentColumn() == 1)
        FGrid->editItem(FGrid->currentItem());
      else
        FGrid->setCurrentCell(FGrid->currentRow(), 1);
      return true;
    }
  }
  // Other keys and other watched objects go the normal way.
  return TfrmCodeLinkGrid::eventFilter(watched, event);
}

// Accepted is returned only after btnOkClick has stored; a failed store throws before accept, so
// Cancel or closing gives false.
bool TfrmHaeringTargetLinks::Execute()
{
  TfrmHaeringTargetLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

TfrmHaeringDisciplineLinks::TfrmHaeringDisciplineLinks(QWidget *parent)
    // The discipline code is a key of 15 characters: a longer one could
    // never be stored.
    : TfrmCodeLinkGrid(
          QStringLiteral("forms.HaeringDisciplineLinks"), "sgHaeringCDLinks",
          [](int column) { return column == 0 ? KDisciplineCodeLength : KCodeLength; }, parent),
      FLinks(std::make_unique<THaeringCDLinks>())
{
  setObjectName(QStringLiteral("frmHaeringDisciplineLinks"));
  setWindowTitle(FTexts.GetText("Caption", "Haering discipline koppelingen"));
  FGrid->setHorizontalHeaderLabels({FTexts.GetText("sgHaeringLink.ColumnDiscipline", ">general.Discipline"),
                                    FTexts.GetText("sgHaeringLink.ColumnCode", "Haering code")});
  FGrid->setColumnWidth(0, 180);
  // Unlike the target grid this one can grow: Down on the last row appends an empty row, unless
  // the last row is still empty, and then the move is dropped.
  FDelegate->OnMove = [this](int step)
  {
    const int row = FGrid->currentRow() + step;
    // currentColumn is -1 when no cell is current; 0 keeps the move on a real column.
    const int column = std::max(0, FGrid->currentColumn());
    FGrid->setFocus();
    if (row >= FGrid->rowCount() && !AppendRowWhenFilled())
      return;
    if (row >= 0)
      FGrid->setCurrentCell(row, column);
  };
  FBtnAdd = Button(this, "btnAdd", FTexts.GetText("btnAdd.Caption", ">general.Add"));
  connect(FBtnAdd, &QPushButton::clicked, this, &TfrmHaeringDisciplineLinks::btnAddClick);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrid, 1);
  layout->addLayout(ButtonRow({FBtnAdd}, FBtnOk, FBtnCancel));
}

TfrmHaeringDisciplineLinks::~TfrmHaeringDisciplineLinks() = default;

// New rows never got data, so their role holds no value and this yields nullptr, which OK reads as
// "no link yet".
THaeringCDLinkBO *TfrmHaeringDisciplineLinks::RowLink(int row) const
{
  const QTableWidgetItem *item = FGrid->item(row, 0);
  return item ? static_cast<THaeringCDLinkBO *>(item->data(KRowDataRole).value<void *>()) : nullptr;
}

void TfrmHaeringDisciplineLinks::LoadLinks()
{
  FLinks->Clear();
  LoadContainer(*FLinks);
  // Filling the grid must not open the editor on every cell it passes.
  const QSignalBlocker blocker(FGrid);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // An empty table still shows one empty row to type into.
  FGrid->setRowCount(std::max(1, FLinks->GetCount()));
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    // The row is given the link pointer, or nullptr for the single empty row of an empty table.
    THaeringCDLinkBO *link = row < FLinks->GetCount() ? FLinks->GetItem(row) : nullptr;
    SetCell(row, 0, link ? link->GetDisciplineCode().trimmed() : QString(), true);
    SetCell(row, 1, link ? link->GetHaeringDisciplineCode() : QString(), true);
    FGrid->item(row, 0)->setData(KRowDataRole, QVariant::fromValue<void *>(link));
  }
  // Restored only after every cell is set, matching the triggers set up by the base constructor.
  FGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
}

// Returns false and adds nothing when the last row's discipline is blank, so the grid never ends
// in two empty rows. With 3 filled rows, last is 2 and the count becomes 4. With no rows, last is
// -1 and row 0 is made.
bool TfrmHaeringDisciplineLinks::AppendRowWhenFilled()
{
  const int last = FGrid->rowCount() - 1;
  if (last >= 0 && CellText(last, 0).trimmed().isEmpty())
    return false;
  FGrid->setRowCount(last + 2);
  SetCell(last + 1, 0, QString(), true);
  SetCell(last + 1, 1, QString(), true);
  return true;
}

// The editor is committed first so the check in AppendRowWhenFilled sees the text just typed. The
// current cell then goes to the last row, whether new or the empty one already there.
void TfrmHaeringDisciplineLinks::btnAddClick()
{
  FDelegate->CommitOpenEditor();
  AppendRowWhenFilled();
  FGrid->setFocus();
  FGrid->setCurrentCell(FGrid->rowCount() - 1, 0);
}

void TfrmHaeringDisciplineLinks::btnOkClick()
{
  FDelegate->CommitOpenEditor();
  // Two links of one code would break the table's key (and the lookup
  // compares codes without blanks and case): refuse before storing.
  std::set<QString> codes;
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const QString code = CellText(row, 0);
    if (code.trimmed().isEmpty())
      continue;
    // Rows " lg10 " and "LG10" collide here; the message shows the trimmed text of the second one
    // and that row becomes current.
    if (!codes.insert(SameCodeKey(code)).second)
    {
      ShowErrorMessage(
          FTexts.GetText("msgDuplicateDiscipline", "De discipline %1 is meer dan eens gekoppeld.")
              .arg(code.trimmed()));
      FGrid->setFocus();
      FGrid->setCurrentCell(row, 0);
      return;
    }
  }
  // Only reached when no code occurs twice; this pass turns each row into an add, a change or a
  // delete on the container.
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const QString code = CellText(row, 0);
    THaeringCDLinkBO *link = RowLink(row);
    if (code.trimmed().isEmpty())
    {
      // A link added by an OK that failed and emptied since is simply
      // forgotten; a stored one is deleted.
      if (link && link->IsNew())
      {
        FGrid->item(row, 0)->setData(KRowDataRole, QVariant::fromValue<void *>(nullptr));
        FLinks->Remove(link);
      }
      else if (link)
        link->MarkDeleted();
      continue;
    }
    // A row typed since loading gets a new link, kept on the row so that a second OK after a
    // failed store updates the same object instead of adding another. A row emptied at a failed OK
    // and filled again gets its delete undone.
    if (!link)
    {
      link = FLinks->Add();
      FGrid->item(row, 0)->setData(KRowDataRole, QVariant::fromValue<void *>(link));
    }
    else if (link->IsDeleted())
      link->UndoDelete();
    link->SetDisciplineCode(code);
    link->SetHaeringDisciplineCode(CellText(row, 1));
  }
  // A throw here skips accept, so the dialog stays open with its rows and their links as they are.
  StoreContainer(*FLinks);
  accept();
}

bool TfrmHaeringDisciplineLinks::Execute()
{
  TfrmHaeringDisciplineLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

TfrmLinkDetailLink::TfrmLinkDetailLink(const QString &section, const char *caption, QWidget *parent)
    : QDialog(parent), FLink(std::make_unique<THaeringItemSettingBO>())
{
  const TLanguageLazyValueLookup texts(section);
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", caption));
  // Digits-only fields get SetDigitsOnly; the maximum lengths bound what can be typed.
  const auto edit = [this](const char *name, int maxLength, bool digits)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(maxLength);
    if (digits)
      SetDigitsOnly(result);
    return result;
  };
  // The label's text key is its name plus ".Caption", e.g. "lblShots.Caption".
  const auto label = [&](const char *name, const char *dutch)
  {
    auto *result = new QLabel(text((QByteArray(name) + ".Caption").constData(), dutch), this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  // The discipline code limit is the same 15 as the discipline grid's first column.
  FEdDisciplineCode = edit("edDisciplineCode", TfrmHaeringDisciplineLinks::KDisciplineCodeLength, false);
  FEdShots = edit("edShots", 4, true);
  FEdHaeringDisciplineCode = edit("edHaeringDisciplineCode", KCodeLength, false);
  FEdShootingTime = edit("edShootingTime", 5, true);
  FEdSerieSize = edit("edSerieSize", 2, true);
  auto *form = new QFormLayout;
  form->addRow(label("lblDisciplineCode", ">general.Discipline"), FEdDisciplineCode);
  form->addRow(label("lblShots", ">general.Shots"), FEdShots);
  form->addRow(label("lblHaeringDisciplineCode", "Haering code"), FEdHaeringDisciplineCode);
  form->addRow(label("lblShootingTime", "Schiettijd"), FEdShootingTime);
  form->addRow(label("lblSerieSize", "Serie schoten"), FEdSerieSize);

  FBtnOk = Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmLinkDetailLink::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ButtonRow({}, FBtnOk, FBtnCancel));
  setMinimumWidth(360);
  FFormStorage = HaeringFormStorage(this, false);
}

TfrmLinkDetailLink::~TfrmLinkDetailLink() = default;

// Works on the private copy; the caller's object is not touched until ExecuteOn copies back.
void TfrmLinkDetailLink::SetLink(const THaeringItemSettingBO &link)
{
  FLink->Assign(link);
  FEdDisciplineCode->setText(link.GetDisciplineCode().trimmed());
  FEdShots->setText(QString::number(link.GetShots()));
  FEdHaeringDisciplineCode->setText(link.GetHaeringDisciplineCode().trimmed());
  // A null shooting time or serie size shows as an empty field, not as 0, so ReadControls can turn
  // the blank back into null.
  FEdShootingTime->setText(link.IsShootingTimeNull() ? QString() : QString::number(link.GetShootingTime()));
  FEdSerieSize->setText(link.IsSerieSizeNull() ? QString() : QString::number(link.GetSerieSize()));
}

// Writes the fields into the private copy only.
void TfrmLinkDetailLink::ReadControls()
{
  THaeringItemSettingBO &link = *FLink;
  link.SetDisciplineCode(FEdDisciplineCode->text());
  link.SetHaeringDisciplineCode(FEdHaeringDisciplineCode->text());
  bool ok = false;
  // A shots field that is blank or does not parse leaves the copy's earlier shots value in place.
  const int shots = FEdShots->text().trimmed().toInt(&ok);
  if (ok)
    link.SetShots(shots);
  // Blank means "not set": the import then keeps its own default.
  const QString time = FEdShootingTime->text().trimmed();
  if (time.isEmpty())
    link.SetShootingTimeNull();
  else if (const int value = time.toInt(&ok); ok)
    link.SetShootingTime(value);
  const QString size = FEdSerieSize->text().trimmed();
  if (size.isEmpty())
    link.SetSerieSizeNull();
  else if (const int value = size.toInt(&ok); ok)
    link.SetSerieSize(value);
}

void TfrmLinkDetailLink::btnOkClick()
{
  ReadControls();
  accept();
}

// Cancel leaves the caller's link as it was and returns false; OK assigns the edited copy back in
// full.
bool TfrmLinkDetailLink::ExecuteOn(TfrmLinkDetailLink &form, THaeringItemSettingBO &link)
{
  form.SetLink(link);
  if (form.exec() != QDialog::Accepted)
    return false;
  link.Assign(form.Link());
  return true;
}

TfrmHaeringDetailLink::TfrmHaeringDetailLink(QWidget *parent)
    : TfrmLinkDetailLink(QStringLiteral("forms.HaeringDetailLink"), "Haering detail koppeling", parent)
{
  setObjectName(QStringLiteral("frmHaeringDetailLink"));
}

// The form lives only for this call; the result is whether the link was changed.
bool TfrmHaeringDetailLink::Execute(THaeringItemSettingBO &link)
{
  TfrmHaeringDetailLink form;
  return ExecuteOn(form, link);
}

TfrmIntarsoDetailLink::TfrmIntarsoDetailLink(QWidget *parent)
    : TfrmLinkDetailLink(QStringLiteral("forms.IntarsoDetailLink"), "Intarso detail koppeling", parent)
{
  setObjectName(QStringLiteral("frmIntarsoDetailLink"));
}

bool TfrmIntarsoDetailLink::Execute(THaeringItemSettingBO &link)
{
  TfrmIntarsoDetailLink form;
  return ExecuteOn(form, link);
}

// ---------------------------------------------------------------------------

TfrmLinkDetailLinks::TfrmLinkDetailLinks(QWidget *parent)
    : QDialog(parent), FLinks(std::make_unique<THaeringItemSettings>())
{
  setProperty("HelpKeyword", QString::fromLatin1(KHelpKeyword));
  // Both twins read the Häring texts.
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.HaeringDetailLinks"));
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Haering detail koppelingen"));
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("lvDetailLinks"));
  FList->setRootIsDecorated(false);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setHeaderLabels({text("lvDetailLinks.ColumnDiscipline", ">general.Discipline"),
                          text("lvDetailLinks.ColumnShots", ">general.Shots"),
                          text("lvDetailLinks.ColumnCode", "Haering code"),
                          text("lvDetailLinks.ColumnShootingTime", "Schiettijd"),
                          text("lvDetailLinks.ColumnSubSerieShots", "Serie schoten")});
  connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditClick(); });
  FBtnAdd = Button(this, "btnAdd", text("btnAdd.Caption", ">general.Add"));
  connect(FBtnAdd, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnAddClick);
  FBtnEdit = Button(this, "btnEdit", text("btnEdit.Caption", ">general.Edit"));
  connect(FBtnEdit, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnEditClick);
  FBtnDelete = Button(this, "btnDelete", text("btnDelete.Caption", ">general.Delete"));
  connect(FBtnDelete, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnDeleteClick);
  FBtnOk = Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmLinkDetailLinks::btnOkClick);
  FBtnCancel = Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FList, 1);
  layout->addLayout(ButtonRow({FBtnAdd, FBtnEdit, FBtnDelete}, FBtnOk, FBtnCancel));
  resize(620, 400);
  FFormStorage = HaeringFormStorage(this, true);
}

TfrmLinkDetailLinks::~TfrmLinkDetailLinks() = default;

void TfrmLinkDetailLinks::LoadLinks()
{
  FLinks->Clear();
  LoadContainer(*FLinks);
  FillList(nullptr);
}

// Rebuilds the whole list from the container, hiding links marked deleted, and makes current the
// row of the link given (none for nullptr).
void TfrmLinkDetailLinks::FillList(const THaeringItemSettingBO *current)
{
  FList->clear();
  for (int i = 0; i < FLinks->GetCount(); ++i)
  {
    THaeringItemSettingBO *link = FLinks->GetItem(i);
    if (link->IsDeleted())
      continue;
    auto *row = new QTreeWidgetItem(
        FList, {link->GetDisciplineCode().trimmed(), QString::number(link->GetShots()),
                link->GetHaeringDisciplineCode().trimmed(),
                link->IsShootingTimeNull() ? QString() : QString::number(link->GetShootingTime()),
                link->IsSerieSizeNull() ? QString() : QString::number(link->GetSerieSize())});
    // The row keeps its link in column 0 so SelectedLink reaches the container entry directly.
    row->setData(0, KRowDataRole, QVariant::fromValue<void *>(link));
    if (link == current)
      FList->setCurrentItem(row);
  }
}

// nullptr when no row is current, which makes Edit and Delete do nothing.
THaeringItemSettingBO *TfrmLinkDetailLinks::SelectedLink() const
{
  const QTreeWidgetItem *row = FList->currentItem();
  return row ? static_cast<THaeringItemSettingBO *>(row->data(0, KRowDataRole).value<void *>()) : nullptr;
}

// Edits a standalone object first, so a cancelled Add leaves the container untouched.
void TfrmLinkDetailLinks::btnAddClick()
{
  THaeringItemSettingBO link;
  if (!EditLink(link))
    return;
  // Copied field by field rather than assigned, so the added entry keeps the state the container
  // gave it as a new link.
  THaeringItemSettingBO *added = FLinks->AddAs<THaeringItemSettingBO>();
  added->SetDisciplineCode(link.GetDisciplineCode());
  added->SetShots(link.GetShots());
  added->SetHaeringDisciplineCode(link.GetHaeringDisciplineCode());
  if (link.IsShootingTimeNull())
    added->SetShootingTimeNull();
  else
    added->SetShootingTime(link.GetShootingTime());
  if (link.IsSerieSizeNull())
    added->SetSerieSizeNull();
  else
    added->SetSerieSize(link.GetSerieSize());
  FillList(added);
}

void TfrmLinkDetailLinks::btnEditClick()
{
  THaeringItemSettingBO *link = SelectedLink();
  if (!link)
    return;
  // The editor copies back the whole row, its state included: keep the
  // state this container gave it.
  const bool wasNew = link->IsNew();
  if (!EditLink(*link))
    return;
  if (!wasNew && link->IsNew())
    link->MarkExisting();
  FillList(link);
}

// A link never stored is simply removed from the container; a stored one is marked so the store
// deletes it, and FillList hides it meanwhile.
void TfrmLinkDetailLinks::btnDeleteClick()
{
  THaeringItemSettingBO *link = SelectedLink();
  if (!link)
    return;
  if (link->IsNew())
    FLinks->Remove(link);
  else
    link->MarkDeleted();
  FillList(nullptr);
}

void TfrmLinkDetailLinks::btnOkClick()
{
  // Discipline and shots are the table's key: two rows of one key are
  // refused here rather than by the store.
  std::set<std::pair<QString, int>> keys;
  for (int i = 0; i < FLinks->GetCount(); ++i)
  {
    const THaeringItemSettingBO *link = FLinks->GetItem(i);
    if (link->IsDeleted())
      continue;
    // The key pairs the normalised code with the shot count: "lg10" with 40 and "LG10 " with 40
    // collide, while "LG10" with 60 does not.
    if (!keys.insert({SameCodeKey(link->GetDisciplineCode()), link->GetShots()}).second)
    {
      ShowErrorMessage(
          TLanguageLazyValueLookup(QStringLiteral("forms.HaeringDetailLinks"))
              .GetText(QStringLiteral("msgDuplicateDetail"),
                       QStringLiteral("De discipline %1 met %2 schoten is meer dan eens gekoppeld."))
              .arg(link->GetDisciplineCode().trimmed())
              .arg(link->GetShots()));
      return;
    }
  }
  // Reached only without duplicates; a throwing store skips accept and keeps every edit in the
  // dialog.
  StoreContainer(*FLinks);
  accept();
}

TfrmHaeringDetailLinks::TfrmHaeringDetailLinks(QWidget *parent) : TfrmLinkDetailLinks(parent)
{
  setObjectName(QStringLiteral("frmHaeringDetailLinks"));
}

// Loads the container before the dialog is shown; true only after OK stored successfully.
bool TfrmHaeringDetailLinks::Execute()
{
  TfrmHaeringDetailLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}

TfrmIntarsoDetailLinks::TfrmIntarsoDetailLinks(QWidget *parent) : TfrmLinkDetailLinks(parent)
{
  setObjectName(QStringLiteral("frmIntarsoDetailLinks"));
}

bool TfrmIntarsoDetailLinks::Execute()
{
  TfrmIntarsoDetailLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}
