/*
 * A dialog base that runs shot entry: it routes keys typed into its shot grids, shots from the
 * target reader and the shot picture viewer through one flow, while subclasses supply the grid,
 * its shot layout and storage through pure virtuals. Each grid built by NewGrid is event-filtered
 * here, so keys reach GridKeyPress; a changed shot goes through ShotChanged (cell, subtotals,
 * picture) and AdvanceCursor, which on the last shot asks once whether to store. The picture's
 * visibility is read from form storage at construction, applied in showEvent and saved at
 * destruction only when FinishPrepare reported shots. TShotCellEntryDialog forwards the virtuals
 * to one owned TShotCellEntry, numbering shots row by row over the grid's columns.
 */
#include "entry/ui/shot_entry_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shot_viewer_form.h"
#include "scoring/shot_list.h"

namespace
{
// Form-storage key of the picture's visibility; registered with default false in the constructor.
const QString KShotViewVisible = QStringLiteral("ShotViewVisible");
} // namespace

// Texts are looked up by key with a Dutch fallback. The stored value must be added before
// RestoreStoredValues so it is read back; the viewer is created hidden and the restored flag is
// only acted on in showEvent.
TShotEntryDialog::TShotEntryDialog(const TShotEntryDialogSetup &setup) : QDialog(nullptr), FTexts(setup.Texts)
{
  setObjectName(setup.ObjectName);
  setProperty("HelpKeyword", setup.HelpKeyword);
  setWindowTitle(FTexts.GetText(QStringLiteral("Caption"), ">general.EditResult"));
  FMessageNoShots = FTexts.GetText(setup.NoShotsKey, setup.NoShotsDutch);
  FMessageReady = FTexts.GetText(QStringLiteral("MessageReadyWithInputAndStore"),
                                 "Klaar met invoer en deelnemer gegevens opslaan?");
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KShotViewVisible, false);

  VinterLocalSettings().Load();
  FShotViewer = std::make_unique<TfrmShotViewer>();
  FFormStorage->RestoreStoredValues();
  FShotViewVisible = FFormStorage->StoredValue(KShotViewVisible).toBool();

  // With UseReader the reader's shots arrive in ReaderShot; the reader itself is only initialized
  // later, by FinishPrepare or the reinit button.
  if (setup.UseReader)
    FReader.Connect(*this, [this](const TTargetReaderShot &shot) { ReaderShot(shot); });
}

TShotEntryDialog::~TShotEntryDialog()
{
  // An editor that never had shots to show keeps what was stored before.
  if (FHasShots)
  {
    // Visibility is taken from the viewer as it stands when the editor is destroyed.
    FFormStorage->SetStoredValue(KShotViewVisible, FShotViewer->isVisible());
    FFormStorage->SaveStoredValues();
  }
}

QString TShotEntryDialog::Caption(const char *name, const char *dutch) const
{
  // For example name "btnOk" looks up "btnOk.Caption", falling back to dutch.
  return FTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch);
}

QPushButton *TShotEntryDialog::NewEntryButton(const char *name, const char *dutch, const char *hint, QWidget *parent)
{
  auto *b = new QPushButton(Caption(name, dutch), parent ? parent : this);
  b->setObjectName(QLatin1String(name));
  // Not auto-default and never focused, so keyboard focus and Enter stay with the grid and reach
  // GridKeyPress.
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::NoFocus);
  // A tooltip is looked up under name + ".Hint" only when a hint default is given.
  if (hint)
    b->setToolTip(FTexts.GetText(QLatin1String(name) + QStringLiteral(".Hint"), hint));
  return b;
}

QGridLayout *TShotEntryDialog::NewHeaderRows(const TResultInfoRow &fourth)
{
  // The three fixed rows fill FLblShooterName, FLblDisciplineDescription and FLblRegisterID, which
  // ShowHeader needs, so this must run first.
  return NewResultInfoRows(
      this,
      {{"lblShooter", "Schutter", &FLblShooterName, "lblShooterName"},
       {"lblDiscipline", ">general.Discipline", &FLblDisciplineDescription, "lblDisciplineDescription"},
       {"lblRegister", ">general.Startnumber", &FLblRegisterID, "lblRegisterID"},
       fourth},
      [this](const char *name, const char *dutch) { return Caption(name, dutch); });
}

void TShotEntryDialog::ShowHeader(const TShotCellEntry &entry)
{
  FLblRegisterID->setText(entry.RegisterID);
  FLblShooterName->setText(entry.ShooterName);
  FLblDisciplineDescription->setText(entry.DisciplineDescription);
}

QGridLayout *TShotEntryDialog::NewTotalRows(const TTotalRows &rows)
{
  // Each TTotalRows field points at the caller's label pointer, which is filled with the new
  // label.
  const auto label = [this](const char *name, const QString &text = QString())
  {
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto *totals = new QGridLayout;
  totals->addWidget(label("lblPersonal", Caption("lblPersonal", ">general.Individual")), 0, 0);
  *rows.ShotsPersonal = label("lblShotsPersonal");
  *rows.ClassPersonal = label("lblClassPersonal");
  *rows.TotalPersonal = label("stTotalPersonal");
  *rows.TotalPersonalTenth = label("stTotalPersonalTenth");
  totals->addWidget(label("lblTeam", Caption("lblTeam", ">general.Team")), 1, 0);
  *rows.ShotsTeam = label("lblShotsTeam");
  *rows.ClassTeam = label("lblClassTeam");
  *rows.TotalTeam = label("stTotalTeam");
  *rows.TotalTeamTenth = label("stTotalTeamTenth");
  QLabel **const personal[] = {rows.ShotsPersonal, rows.ClassPersonal, rows.TotalPersonal,
                               rows.TotalPersonalTenth};
  QLabel **const team[] = {rows.ShotsTeam, rows.ClassTeam, rows.TotalTeam, rows.TotalTeamTenth};
  // Row 0 is personal, row 1 team; columns 1 to 4 hold shots, class, whole total and decimal total
  // beside the caption in column 0.
  for (int c = 0; c < 4; ++c)
  {
    totals->addWidget(*personal[c], 0, c + 1);
    totals->addWidget(*team[c], 1, c + 1);
  }
  *rows.UnlimitedSeries = label("lblUnlimitedSeries", Caption("lblUnlimitedSeries", ">general.US"));
  *rows.PersonalUnlimitedSeries = label("lblPersonalUnlimitedSeries");
  totals->addWidget(*rows.UnlimitedSeries, 2, 0);
  totals->addWidget(*rows.PersonalUnlimitedSeries, 2, 1);
  // The four totals are right-aligned and at least 50 pixels wide so their figures line up.
  for (QLabel *l : {*rows.TotalPersonal, *rows.TotalPersonalTenth, *rows.TotalTeam, *rows.TotalTeamTenth})
  {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(50);
  }
  // Column 2 (the class) takes the spare width.
  totals->setColumnStretch(2, 1);
  return totals;
}

QTableWidget *TShotEntryDialog::NewGrid(QWidget *parent, const QString &name, bool hints)
{
  // NewShotGrid installs this dialog as the grid's event filter; listing the grid in FGrids is
  // what lets GridOf recognize its events.
  QTableWidget *grid = NewShotGrid(parent, name, this);
  connect(grid, &QTableWidget::currentCellChanged, this, [this] { RefreshShotViewer(); });
  FGrids.push_back(grid);
  if (hints)
  {
    // The viewport gets its own filter and mouse tracking, so MouseMove arrives without a button
    // held and ShowHint can follow the pointer.
    grid->viewport()->installEventFilter(this);
    grid->viewport()->setMouseTracking(true);
    FHintGrids.push_back(grid);
  }
  return grid;
}

void TShotEntryDialog::AddFooter(QVBoxLayout &layout, std::initializer_list<QPushButton *> ownButtons,
                                 bool okIsDefault)
{
  // Creates FCbEditOnTenth, which ShowDecimalEntry uses, so this must run before that. Toggling
  // rewrites the cells through DecimalEntryChanged and hands focus back to the entry grid.
  FCbEditOnTenth = new QCheckBox(Caption("cbEditOnTenth", ">general.EditOnTenth"), this);
  FCbEditOnTenth->setObjectName(QStringLiteral("cbEditOnTenth"));
  FCbEditOnTenth->setFocusPolicy(Qt::NoFocus);
  connect(FCbEditOnTenth, &QCheckBox::toggled, this,
          [this](bool checked)
          {
            DecimalEntryChanged(checked);
            EntryGrid()->setFocus();
          });

  FBtnShotView = NewEntryButton("btnShotView", "Schotbeeld", "Toon schotbeeld");
  FBtnTargetReaderInit = NewEntryButton("btnTargetReaderInit", ">general.Reinit", "Kaartlezer herinitializeren");
  connect(FBtnShotView, &QPushButton::clicked, this, &TShotEntryDialog::btnShotViewClick);
  connect(FBtnTargetReaderInit, &QPushButton::clicked, this, &TShotEntryDialog::btnTargetReaderInitClick);
  auto *btnOk = NewEntryButton("btnOk", ">general.Ok", nullptr);
  btnOk->setDefault(okIsDefault);
  auto *btnCancel = NewEntryButton("btnCancel", ">general.Cancel", nullptr);
  connect(btnOk, &QPushButton::clicked, this, &TShotEntryDialog::btnOkClick);
  // reject() is where an editor undoes what it stored while typing.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(FBtnShotView);
  buttons->addWidget(FBtnTargetReaderInit);
  for (QPushButton *b : ownButtons)
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);

  layout.addWidget(FCbEditOnTenth);
  layout.addSpacing(8);
  layout.addLayout(buttons);
}

void TShotEntryDialog::ShowDecimalEntry(bool decimal)
{
  // The blocker keeps toggled from firing, so showing the entry's setting does not rewrite every
  // cell as a switch would.
  const QSignalBlocker blocker(FCbEditOnTenth);
  FCbEditOnTenth->setChecked(decimal);
}

bool TShotEntryDialog::FinishPrepare(bool hasShots)
{
  // Recorded even when false, so the destructor leaves the stored picture visibility alone for an
  // editor with no shots.
  FHasShots = hasShots;
  if (!hasShots)
  {
    ShowWarningMessage(FMessageNoShots);
    return false;
  }
  InitTargetReader();
  return true;
}

int TShotEntryDialog::GridShotNumber(const QTableWidget &grid, int row, int column) const
{
  // Row and column come from 0 while IsShotCell counts from 1; no current cell (-1) or a cell
  // without a shot gives 0. With 10 columns, row 2 and column 3 give 3 + 1 + 2 * 10 = 24.
  if (row < 0 || column < 0 || !IsShotCell(column + 1, row + 1))
    return 0;
  return column + 1 + row * grid.columnCount();
}

int TShotEntryDialog::CurrentShotNumber() const
{
  const QTableWidget *grid = EntryGrid();
  return GridShotNumber(*grid, grid->currentRow(), grid->currentColumn());
}

void TShotEntryDialog::SetCurrentShot(int shotNumber)
{
  QTableWidget *grid = EntryGrid();
  const int columns = grid->columnCount();
  if (columns <= 0 || shotNumber < 1 || shotNumber > LastShotNumber())
    return;
  // Inverse of GridShotNumber: shot 24 with 10 columns gives row 23 / 10 = 2 and column 23 % 10 =
  // 3. Numbers outside 1 to LastShotNumber are ignored.
  grid->setCurrentCell((shotNumber - 1) / columns, (shotNumber - 1) % columns);
}

QString TShotEntryDialog::HintText(int) const
{
  // By default no shot has a hint, so ShowHint hides the tooltip.
  return QString();
}

void TShotEntryDialog::InitTargetReader()
{
  // The subclass builds the settings; only the printer flag comes from local settings.
  FReader.Initialize(ReaderInitSettings(VinterLocalSettings().TargetReader.PrinterEnabled));
}

void TShotEntryDialog::RefreshShotViewer()
{
  // A hidden viewer is not fed; btnShotViewClick loads it fully when it is shown.
  if (!FShotViewer->isVisible())
    return;
  FShotViewer->Shots().Assign(ViewerShots());
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->Refresh();
}

void TShotEntryDialog::ShotChanged(int shotNumber)
{
  // Cell first, then the subtotals, then the picture, which reads the entry's shots and the
  // current shot.
  WriteCell(shotNumber);
  UpdateSubtotals();
  RefreshShotViewer();
}

void TShotEntryDialog::AdvanceCursor()
{
  const int shotNumber = CurrentShotNumber();
  // No current shot cell means nothing to advance from.
  if (shotNumber <= 0)
    return;
  if (shotNumber < LastShotNumber())
  {
    // Moves one cell right, or to the first cell of the next row after the last column.
    CursorLeavesShot();
    QTableWidget *grid = EntryGrid();
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (column + 1 < grid->columnCount())
      grid->setCurrentCell(row, column + 1);
    else
      grid->setCurrentCell(row + 1, 0);
    return;
  }
  // Reached when the current shot is the last or beyond it.
  LastShotDone();
}

void TShotEntryDialog::LastShotDone()
{
  AskToStore();
}

void TShotEntryDialog::AskToStore()
{
  // FAsking blocks a second question while the first is open, for example when Enter or a reader
  // shot arrives again during the message box.
  AskOnce(FAsking, FMessageReady, [this] { StoreResult(); });
}

void TShotEntryDialog::ValueCompleted(int, bool)
{
}

void TShotEntryDialog::GridActivated(QTableWidget *)
{
}

bool TShotEntryDialog::GridKeyPress(QKeyEvent *key)
{
  QTableWidget *grid = EntryGrid();
  const int row = grid->currentRow();
  const int column = grid->currentColumn();
  const int lastColumn = grid->columnCount() - 1;
  // Arrow keys return true so the grid's own navigation never runs; other keys fall through to the
  // character handling below.
  switch (key->key())
  {
  case Qt::Key_Right:
    // From the last column, Right wraps to the next row's first cell only when that cell holds a
    // shot; elsewhere it moves only onto a shot cell.
    if (column == lastColumn && row < grid->rowCount() - 1)
    {
      if (IsShotCell(1, row + 2))
        grid->setCurrentCell(row + 1, 0);
    }
    else if (column < lastColumn && IsShotCell(column + 2, row + 1))
      grid->setCurrentCell(row, column + 1);
    return true;
  case Qt::Key_Left:
    // Left wraps from the first column to the last column of the row above.
    if (column == 0 && row > 0)
      grid->setCurrentCell(row - 1, lastColumn);
    else if (column > 0)
      grid->setCurrentCell(row, column - 1);
    return true;
  case Qt::Key_Delete:
  {
    const int shotNumber = CurrentShotNumber();
    if (shotNumber <= 0)
      return true;
    // Delete clears the shot, updates cell, subtotals and picture, then moves on like an entered
    // value.
    ClearShot(shotNumber);
    ShotChanged(shotNumber);
    AdvanceCursor();
    return true;
  }
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Where the editor declines, Enter falls through: its text is a control character, so
    // ShotEntryKeyChar gives null and the key returns false to the grid.
    if (!EnterStores())
      break;
    StoreResult();
    return true;
  default:
    break;
  }
  const QChar ch = ShotEntryKeyChar(*key);
  // Keys that type nothing here (shortcuts, Tab, Up, Down) are left to the grid.
  if (ch.isNull())
    return false;
  const int shotNumber = CurrentShotNumber();
  // Every printable character is taken, whether it means anything here or
  // not.
  if (shotNumber <= 0)
    return true;
  QTableWidgetItem *item = grid->currentItem();
  if (ch == u'*')
  {
    // Captured before WriteCell replaces the cell's text with the entry's own.
    const QString typed = item ? item->text() : QString();
    const bool advance = ProcessInnerTenKey(shotNumber);
    WriteCell(shotNumber);
    // A toggled mark leaves the text typed so far; an entered ten shows as
    // a whole number, ready for its tenth. (An empty shot under typed text
    // is one whose value was refused; it gets the ten like an empty cell.)
    if (item)
      item->setText(typed.isEmpty() || advance ? QString::number(InnerTenValue()) : typed);
    UpdateSubtotals();
    RefreshShotViewer();
    // Repaints the viewport so the cell's new colours show at once.
    grid->viewport()->update();
    if (advance)
      AdvanceCursor();
    return true;
  }
  // Backspace (8), comma, minus, dot and digits go to the entry; any other printable character is
  // swallowed by the return below.
  if (ch == QChar(8) || ch == u',' || ch == u'-' || ch == u'.' || ch.isDigit())
  {
    const TShotCellKey outcome = ProcessValueKey(shotNumber, item ? item->text() : QString(), ch);
    if (outcome.Changed)
      ShotChanged(shotNumber);
    // The cell shows the text as typed so far (a whole number waiting for
    // its tenth).
    if (item)
      item->setText(outcome.Text);
    // Only a completed value moves the cursor; a partial one stays in the cell as outcome.Text.
    if (outcome.Complete)
    {
      ValueCompleted(shotNumber, outcome.Changed);
      AdvanceCursor();
    }
  }
  return true;
}

QTableWidget *TShotEntryDialog::GridOf(const QObject *watched) const
{
  // Matches by pointer identity; viewports are not in FGrids, so their mouse moves take the else
  // branch in eventFilter.
  const auto found = std::find(FGrids.begin(), FGrids.end(), watched);
  return found == FGrids.end() ? nullptr : *found;
}

bool TShotEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
  if (QTableWidget *grid = GridOf(watched))
  {
    if (event->type() == QEvent::KeyPress)
    {
      // GridActivated runs before GridKeyPress, so whatever it changes is in place when the key is
      // handled.
      GridActivated(grid);
      if (GridKeyPress(static_cast<QKeyEvent *>(event)))
        return true;
    }
    else if (event->type() == QEvent::FocusIn)
      GridActivated(grid);
  }
  else if (event->type() == QEvent::MouseMove)
  {
    for (QTableWidget *hintGrid : FHintGrids)
      if (watched == hintGrid->viewport())
        ShowHint(*hintGrid, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
  }
  // Keys GridKeyPress declines and every other event go on to the default handling.
  return QDialog::eventFilter(watched, event);
}

void TShotEntryDialog::ShowHint(QTableWidget &grid, const QPoint &globalPosition)
{
  // Moves of at most 1 pixel (Manhattan) do nothing; the initial -10,-10 makes the first move
  // count.
  if ((globalPosition - FLastHintPosition).manhattanLength() <= 1)
    return;
  FLastHintPosition = globalPosition;
  const QModelIndex index = grid.indexAt(grid.viewport()->mapFromGlobal(globalPosition));
  const int shotNumber = index.isValid() ? GridShotNumber(grid, index.row(), index.column()) : 0;
  const QString hint = shotNumber > 0 ? HintText(shotNumber) : QString();
  if (hint.isEmpty())
  {
    QToolTip::hideText();
    return;
  }
  // Shown 10 pixels above the pointer for 2500 ms.
  QToolTip::showText(globalPosition + QPoint(0, -10), hint, grid.viewport(), QRect(), 2500);
}

void TShotEntryDialog::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  // The picture comes back as it was left, where the editor offers it.
  if (FShotViewVisible && FBtnShotView->isVisibleTo(this) && !FShotViewer->isVisible())
    btnShotViewClick();
  // Focus on the entry grid so typing starts there without a click.
  EntryGrid()->setFocus();
}

void TShotEntryDialog::ReaderShot(const TTargetReaderShot &shot)
{
  const int shotNumber = CurrentShotNumber();
  // Without a current shot cell, or when the entry refuses the reader's shot, nothing changes and
  // the cursor stays.
  if (shotNumber <= 0 || !ApplyReaderShot(shotNumber, shot))
    return;
  ShotChanged(shotNumber);
  AdvanceCursor();
}

void TShotEntryDialog::btnShotViewClick()
{
  // The button toggles; showing loads discipline, shots, current shot and the shooter's name as
  // title before ShowViewer.
  if (FShotViewer->isVisible())
  {
    FShotViewer->HideViewer();
    return;
  }
  FShotViewer->SetDiscipline(ViewerDisciplineID());
  FShotViewer->Shots().Assign(ViewerShots());
  FShotViewer->CurrentShot = CurrentShotNumber();
  FShotViewer->setWindowTitle(HeaderEntry().ShooterName);
  FShotViewer->ShowViewer();
}

void TShotEntryDialog::btnTargetReaderInitClick()
{
  InitTargetReader();
  // Focus returns to the grid, since the button itself takes none.
  EntryGrid()->setFocus();
}

void TShotEntryDialog::btnOkClick()
{
  StoreResult();
}

TShotCellEntryDialog::TShotCellEntryDialog(const TShotEntryDialogSetup &setup,
                                           std::unique_ptr<TShotCellEntry> cells)
    : TShotEntryDialog(setup), FCells(std::move(cells))
{
}

TShotCellEntryDialog::~TShotCellEntryDialog() = default;

TShotCellKey TShotCellEntryDialog::ProcessValueKey(int shotNumber, const QString &cellText, QChar key)
{
  return FCells->ProcessKey(shotNumber, cellText, key);
}

bool TShotCellEntryDialog::ProcessInnerTenKey(int shotNumber)
{
  return FCells->ProcessInnerTenKey(shotNumber);
}

int TShotCellEntryDialog::InnerTenValue() const
{
  // The "*" key enters the entry's MaxScore into an empty cell.
  return FCells->MaxScore;
}

void TShotCellEntryDialog::ClearShot(int shotNumber)
{
  FCells->ClearShot(shotNumber);
}

bool TShotCellEntryDialog::ApplyReaderShot(int shotNumber, const TTargetReaderShot &shot)
{
  return FCells->ApplyReaderShot(shotNumber, shot);
}

TTargetReaderInitSettings TShotCellEntryDialog::ReaderInitSettings(bool printerEnabled) const
{
  return FCells->ReaderInitSettings(printerEnabled);
}

int TShotCellEntryDialog::ViewerDisciplineID() const
{
  return FCells->DisciplineID();
}

const TShotList &TShotCellEntryDialog::ViewerShots() const
{
  return FCells->Shots();
}

const TShotCellEntry &TShotCellEntryDialog::HeaderEntry() const
{
  return *FCells;
}

QString TShotCellEntryDialog::HintText(int shotNumber) const
{
  return FCells->HintText(shotNumber);
}

void TShotCellEntryDialog::WriteCell(int shotNumber)
{
  QTableWidget *grid = EntryGrid();
  const int columns = grid->columnCount();
  // Same row-by-row mapping as SetCurrentShot; out-of-range numbers and cells without an item are
  // skipped.
  if (columns <= 0 || shotNumber < 1 || shotNumber > LastShotNumber())
    return;
  QTableWidgetItem *item = grid->item((shotNumber - 1) / columns, (shotNumber - 1) % columns);
  if (!item)
    return;
  item->setText(FCells->CellText(shotNumber));
  // Colours follow the entry: pale green for an inner ten, dark blue for a high value.
  PaintShotCell(*item, FCells->IsInnerTen(shotNumber), FCells->IsHighValue(shotNumber));
}

void TShotCellEntryDialog::WriteCells()
{
  // Every shot is rewritten, then the subtotals once at the end rather than per cell.
  for (int n = 1; n <= LastShotNumber(); ++n)
    WriteCell(n);
  UpdateSubtotals();
}

void TShotCellEntryDialog::DecimalEntryChanged(bool decimal)
{
  // The flag is set before rewriting, so each cell's text is rebuilt under the new setting.
  FCells->DecimalEntry = decimal;
  WriteCells();
}
