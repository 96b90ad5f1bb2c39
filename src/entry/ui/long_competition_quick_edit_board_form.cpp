/*
 * Shows a period competition's round totals as an editable grid, keeps typed totals in memory and
 * writes only the changed cells when asked. LoadBoard reads the rounds and rows, copies the loaded
 * totals into FCurrent and lets FillGrid rebuild both the grid and a second view laid over its
 * left edge, which shares the grid's model and selection. Typed text goes through the delegate
 * into EnterCellText, which updates FCurrent and the cell text. PendingChanges compares FCurrent
 * with the loaded totals, and StoreRoundTotals writes those differences and then adopts them as
 * loaded. A double-click on a round cell opens the full result form, then stores the other edits
 * and reloads the board.
 */
#include "entry/ui/long_competition_quick_edit_board_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/long_competition_settings.h"
#include "model/participant_bo.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/participant_result.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LongCompetitionQuickEditBoard"));
const TLanguageLazyValueLookup KColumns(QStringLiteral("forms.LongCompetitionQuickEditBoard.grdData.Columns"));
// Internal names of the columns before KFirstRoundColumn, in column order; ColumnName returns them
// for those columns.
const char *const KParticipantColumns[TfrmLongCompetitionQuickEditBoard::KFirstRoundColumn] = {
    "ParticipantID", "RegisterID", "ParticipantFullName", "DisciplineCode"};

// Paints the current column's other cells light blue, so the round being
// filled stands out, and routes typed texts through the board's check.
class TQuickBoardDelegate : public QStyledItemDelegate
{
public:
  TQuickBoardDelegate(TfrmLongCompetitionQuickEditBoard &board, QTableView &view)
      : QStyledItemDelegate(&view), FBoard(board), FView(view)
  {
  }

  // Fills the background before the default painting, so the text is drawn on top of it; the
  // selected or focused cell keeps its normal look.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    // FView is the editable grid for both delegates, also the overlay's, so both views tint the
    // same column.
    if (index.column() == FView.currentIndex().column() && !selected && !focused)
    {
      // The constant is stored blue-green-red, so its lowest byte becomes red: 0xFFDFDF gives red
      // 0xDF, green 0xDF and blue 0xFF.
      const unsigned color = TfrmLongCompetitionQuickEditBoard::KCurrentColumnColor;
      painter->fillRect(option.rect, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    }
    QStyledItemDelegate::paint(painter, option, index);
  }

  // The model is left untouched: EnterCellText writes an accepted value into FCurrent and the item
  // text itself, so a refused text leaves the cell as it was.
  void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
  {
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
      FBoard.EnterCellText(index.row(), index.column(), edit->text());
  }

private:
  TfrmLongCompetitionQuickEditBoard &FBoard;
  QTableView &FView;
};
} // namespace

// Builds the form on the active window and fills it before exec, so the board opens with data; the
// form is destroyed when this returns.
bool TfrmLongCompetitionQuickEditBoard::Execute()
{
  TfrmLongCompetitionQuickEditBoard form(QApplication::activeWindow());
  form.LoadBoard();
  return form.exec() == QDialog::Accepted;
}

TfrmLongCompetitionQuickEditBoard::TfrmLongCompetitionQuickEditBoard(QWidget *parent)
    : QDialog(parent), FSettings(std::make_unique<TLongCompetitionSettings>())
{
  setObjectName(QStringLiteral("frmLongCompetitionQuickEditBoard"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Snel invulscherm")));
  resize(720, 480);
  // A settings refresh while the board is open changes nothing here.
  CopyCachedLongCompetitionSettings(nullptr, *FSettings);

  FGrid = new QTableWidget(this);
  FGrid->setObjectName(QStringLiteral("grdResults"));
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double-click opens the full result form: editing starts by typing.
  FGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Rows are six pixels taller than the font; the overlay copies this height so both views' rows
  // line up.
  FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
  FGrid->verticalHeader()->hide();
  FGrid->setItemDelegate(new TQuickBoardDelegate(*this, *FGrid));
  FGrid->setMouseTracking(true);
  // The viewport filter lets eventFilter repaint the highlight on clicks and show the per-cell
  // hints.
  FGrid->viewport()->installEventFilter(this);
  connect(FGrid, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { CellDoubleClicked(row, column); });
  // The delegate tints by current column, so the viewport is repainted whenever the current cell
  // moves; otherwise the old column would stay tinted.
  connect(FGrid, &QTableWidget::currentCellChanged, this, [this] { FGrid->viewport()->update(); });

  // The participant columns as a second view over the same rows, laid over
  // the grid's left edge: they stay put while the rounds scroll.
  FFixed = new QTableView(FGrid);
  FFixed->setObjectName(QStringLiteral("grdFixedColumns"));
  // Sharing the model and the selection model keeps both views on the same rows and the same
  // selected cell.
  FFixed->setModel(FGrid->model());
  FFixed->setSelectionModel(FGrid->selectionModel());
  // Without focus the overlay never takes the keyboard, so typing always reaches the editable
  // grid.
  FFixed->setFocusPolicy(Qt::NoFocus);
  FFixed->verticalHeader()->hide();
  FFixed->verticalHeader()->setDefaultSectionSize(FGrid->verticalHeader()->defaultSectionSize());
  FFixed->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FFixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The participant columns are read-only here too; a double-click still reaches
  // CellDoubleClicked, which ignores columns without a round.
  FFixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FFixed->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
  FFixed->setItemDelegate(new TQuickBoardDelegate(*this, *FGrid));
  connect(FFixed, &QTableView::doubleClicked, this,
          [this](const QModelIndex &index) { CellDoubleClicked(index.row(), index.column()); });
  // Each vertical scrollbar drives the other; a scrollbar only signals a changed value, so this
  // pair does not loop.
  connect(FFixed->verticalScrollBar(), &QScrollBar::valueChanged, FGrid->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(FGrid->verticalScrollBar(), &QScrollBar::valueChanged, FFixed->verticalScrollBar(),
          &QScrollBar::setValue);
  // Only participant column widths are mirrored, followed by a new overlay size; resizing a round
  // column leaves the overlay alone.
  connect(FGrid->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size)
          {
            if (column < KFirstRoundColumn)
            {
              FFixed->setColumnWidth(column, size);
              UpdateFixedGeometry();
            }
          });

  TOkCancelRow buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); });
  FBtnOk = buttons.Ok;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrid, 1);
  layout->addLayout(buttons.Row);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  // Read now, so that the language files list them.
  FInvalidTotalText =
      KTexts.GetText(QStringLiteral("InvalidTotal"), QStringLiteral("Ongeldig totaal voor %s in %s: %s"));
  FDeleteShotsText = KTexts.GetText(
      QStringLiteral("DeleteShotsQuestion"),
      QStringLiteral("Van de volgende gewiste ronden worden ook de ingevoerde schoten verwijderd. Doorgaan?"));
}

TfrmLongCompetitionQuickEditBoard::~TfrmLongCompetitionQuickEditBoard() = default;

// Negative columns and columns past the last round give an empty name; with FRounds {3, 5, 8},
// column 5 is round index 1 and gives QuickBoardColumnName(5).
QString TfrmLongCompetitionQuickEditBoard::ColumnName(int column) const
{
  if (column < 0)
    return QString();
  if (column < KFirstRoundColumn)
    return QLatin1String(KParticipantColumns[column]);
  const size_t round = static_cast<size_t>(column - KFirstRoundColumn);
  return round < FRounds.size() ? QuickBoardColumnName(FRounds[round]) : QString();
}

// Returns the shown header text: the translated title for participant columns and the column name
// for rounds, as FillGrid sets them.
QString TfrmLongCompetitionQuickEditBoard::RoundTitle(int column) const
{
  const QTableWidgetItem *header = FGrid->horizontalHeaderItem(column);
  return header ? header->text() : QString();
}

// An empty total gives an empty cell; 97.0 gives "97" and 97.5 goes through FormatFloat with one
// decimal.
QString TfrmLongCompetitionQuickEditBoard::CellText(const std::optional<double> &total) const
{
  if (!total)
    return QString();
  // Whole totals without decimals, tenths with the user's separator.
  if (*total == static_cast<double>(static_cast<qint64>(*total)))
    return QString::number(static_cast<qint64>(*total));
  return FormatFloat(QStringLiteral("0.0"), *total);
}

void TfrmLongCompetitionQuickEditBoard::LoadBoard()
{
  // The current cell is remembered first, because FillGrid clears the grid and loses it.
  const int row = FGrid->currentRow();
  const int column = FGrid->currentColumn();
  const int competition = CompetitionManagement().GetCompetitionID();
  {
    // Rounds and rows are read in one transaction, so the rows are built against the same round
    // list that becomes the columns.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FRounds = LoadPeriodRounds(*scope, competition, FSettings->GetStartRound());
    FRows = LoadQuickBoard(*scope, competition, FRounds);
    scope.Commit();
  }
  // Every pending edit is dropped here: FCurrent restarts as a copy of the loaded totals, indexed
  // by row and then by round like FRows[row].Totals.
  FCurrent.clear();
  for (const TQuickBoardRow &boardRow : FRows)
    FCurrent.push_back(boardRow.Totals);
  FillGrid();
  if (FGrid->rowCount() > 0)
  {
    // An out-of-range row falls back to 0 and an out-of-range column to the first round column,
    // then is capped at the last column; with no rounds there are four columns and the cursor
    // lands on column 3.
    const int toRow = row >= 0 && row < FGrid->rowCount() ? row : 0;
    const int toColumn = column >= 0 && column < FGrid->columnCount() ? column : KFirstRoundColumn;
    FGrid->setCurrentCell(toRow, std::min(toColumn, FGrid->columnCount() - 1));
  }
}

void TfrmLongCompetitionQuickEditBoard::FillGrid()
{
  FFilling = true;
  // clear removes items and headers but keeps the counts, which are set anew just below.
  FGrid->clear();
  const int columns = KFirstRoundColumn + static_cast<int>(FRounds.size());
  FGrid->setColumnCount(columns);
  FGrid->setRowCount(static_cast<int>(FRows.size()));
  // Title key, default text and minimum width of each participant column; width 0 is for the ID
  // column, which is hidden below.
  const struct
  {
    const char *Key;
    const char *Dutch;
    int Width;
  } titles[KFirstRoundColumn] = {{"ParticipantID", "ID", 0},
                                 {"Startnumber", "Startnr.", 45},
                                 {"Name", ">general.Name", 135},
                                 {"Discipline", ">general.Discipline", 45}};
  for (int column = 0; column < columns; ++column)
  {
    QString title;
    // Round columns get a fixed 35 pixels.
    int width = 35;
    if (column < KFirstRoundColumn)
    {
      title = KColumns.GetText(QLatin1String(titles[column].Key), QString::fromUtf8(titles[column].Dutch));
      width = titles[column].Width;
    }
    else
      title = ColumnName(column);
    auto *header = new QTableWidgetItem(title);
    // The header keeps the column's internal name in UserRole, apart from the title it shows.
    header->setData(Qt::UserRole, ColumnName(column));
    FGrid->setHorizontalHeaderItem(column, header);
    // Titles may not be cut off in the participant columns.
    if (column < KFirstRoundColumn)
      width = std::max(width, FGrid->fontMetrics().horizontalAdvance(title) + 16);
    FGrid->setColumnWidth(column, width);
  }
  // Column 0 holds ParticipantID, kept per row but not shown.
  FGrid->setColumnHidden(0, true);

  for (int row = 0; row < static_cast<int>(FRows.size()); ++row)
  {
    const TQuickBoardRow &boardRow = FRows[row];
    const QString start = boardRow.RegisterID ? QString::number(*boardRow.RegisterID) : QString();
    const QString texts[KFirstRoundColumn] = {QString::number(boardRow.ParticipantID), start,
                                              boardRow.FullName, boardRow.DisciplineCode};
    for (int column = 0; column < columns; ++column)
    {
      auto *item = new QTableWidgetItem(
          column < KFirstRoundColumn ? texts[column] : CellText(FCurrent[row][column - KFirstRoundColumn]));
      // Only round cells are editable; participant cells can be selected but not typed into.
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (column >= KFirstRoundColumn)
      {
        flags |= Qt::ItemIsEditable;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      item->setFlags(flags);
      // The hint reads as name, start number in brackets, two spaces and the column title, e.g. a
      // name followed by " (12)  " and the round's title.
      item->setToolTip(boardRow.FullName + QStringLiteral(" (") + start + QStringLiteral(")  ") +
                       RoundTitle(column));
      FGrid->setItem(row, column, item);
    }
  }

  for (int column = 0; column < columns; ++column)
  {
    // The overlay shows only columns 1 to 3, the visible participant columns, with the grid's
    // widths.
    FFixed->setColumnHidden(column, column == 0 || column >= KFirstRoundColumn);
    if (column < KFirstRoundColumn)
      FFixed->setColumnWidth(column, FGrid->columnWidth(column));
  }
  FFilling = false;
  UpdateFixedGeometry();
}

// Sizes the overlay to the visible participant columns: with widths 45, 135 and 45 it is 225
// pixels wide. It sits inside the grid's frame and is as tall as header plus viewport, so it stops
// above the horizontal scrollbar.
void TfrmLongCompetitionQuickEditBoard::UpdateFixedGeometry()
{
  int width = 0;
  for (int column = 1; column < KFirstRoundColumn && column < FGrid->columnCount(); ++column)
    width += FGrid->columnWidth(column);
  FFixed->setVisible(FGrid->columnCount() > 0);
  FFixed->setGeometry(FGrid->frameWidth(), FGrid->frameWidth(), width,
                      FGrid->viewport()->height() + FGrid->horizontalHeader()->height());
}

// The overlay is a child placed by hand, not in a layout, so its geometry is recomputed on every
// resize.
void TfrmLongCompetitionQuickEditBoard::resizeEvent(QResizeEvent *event)
{
  QDialog::resizeEvent(event);
  UpdateFixedGeometry();
}

bool TfrmLongCompetitionQuickEditBoard::eventFilter(QObject *watched, QEvent *event)
{
  // A click moves the current column: the highlight follows at once.
  if (watched == FGrid->viewport() && event->type() == QEvent::MouseButtonPress)
    FGrid->viewport()->update();
  // A cell's hint names the participant and the round, and goes after a
  // second so it does not cover the next cell to fill.
  if (watched == FGrid->viewport() && event->type() == QEvent::ToolTip)
  {
    // Returning true keeps the default hint from showing as well; 1000 is the display time in
    // milliseconds, and a point without an item hides any open hint.
    const auto *help = static_cast<QHelpEvent *>(event);
    if (const QTableWidgetItem *item = FGrid->itemAt(help->pos()))
      QToolTip::showText(help->globalPos(), item->toolTip(), FGrid->viewport(), QRect(), 1000);
    else
      QToolTip::hideText();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmLongCompetitionQuickEditBoard::EnterCellText(int row, int column, const QString &text)
{
  // Rows outside the board and columns before the first round or past the last are refused without
  // a message.
  if (row < 0 || row >= static_cast<int>(FCurrent.size()) || column < KFirstRoundColumn ||
      column >= FGrid->columnCount())
    return false;
  std::optional<double> total;
  QString error;
  // On a parse failure the message names the participant, the round title and the parser's error,
  // and FCurrent stays as it was.
  if (!ParseQuickBoardTotal(text, total, error))
  {
    ShowErrorMessage(Format(FInvalidTotalText, {FRows[row].FullName, RoundTitle(column), error}));
    return false;
  }
  // Only the board changes here; nothing reaches the database until StoreRoundTotals.
  FCurrent[row][column - KFirstRoundColumn] = total;
  if (QTableWidgetItem *item = FGrid->item(row, column))
    item->setText(CellText(total));
  return true;
}

// Walks every row and round and returns one change per cell whose current value differs from the
// loaded one; a cell typed back to its loaded value is no change.
std::vector<TQuickBoardChange> TfrmLongCompetitionQuickEditBoard::PendingChanges() const
{
  std::vector<TQuickBoardChange> changes;
  for (size_t row = 0; row < FRows.size(); ++row)
    for (size_t round = 0; round < FRounds.size(); ++round)
      if (FCurrent[row][round] != FRows[row].Totals[round])
        changes.push_back({FRows[row].ParticipantID, FRounds[round], FCurrent[row][round]});
  return changes;
}

bool TfrmLongCompetitionQuickEditBoard::HasPendingEdits() const
{
  return !PendingChanges().empty();
}

bool TfrmLongCompetitionQuickEditBoard::StoreRoundTotals()
{
  const std::vector<TQuickBoardChange> changes = PendingChanges();
  // With nothing pending it returns true without touching the database.
  if (changes.empty())
    return true;
  const int row = FGrid->currentRow();
  const int column = FGrid->currentColumn();
  // Repaints are held while storing; TRestore's destructor turns them back on and returns to the
  // remembered cell on every way out of this function, the early returns and the catch included.
  FGrid->setUpdatesEnabled(false);
  struct TRestore
  {
    TfrmLongCompetitionQuickEditBoard &Board;
    int Row;
    int Column;
    ~TRestore()
    {
      Board.grdResults()->setUpdatesEnabled(true);
      if (Row >= 0 && Row < Board.grdResults()->rowCount() && Column >= 0)
        Board.grdResults()->setCurrentCell(Row, Column);
    }
  } restore{*this, row, column};

  // Asking and writing use two separate transactions: the question comes after the read is
  // committed and before any write, so declining writes nothing.
  try
  {
    // A cleared round takes its entered shots with it: the operator says so
    // once, before anything is written.
    std::vector<TQuickBoardChange> withShots;
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      withShots = ClearedRoundsWithShots(*scope, changes);
      scope.Commit();
    }
    if (!withShots.empty())
    {
      QStringList lines;
      // One line per cleared round with shots: name, start number in brackets and the round's
      // column name; a change whose participant is not on the board gives no line.
      for (const TQuickBoardChange &change : withShots)
        for (const TQuickBoardRow &boardRow : FRows)
          if (boardRow.ParticipantID == change.ParticipantID)
            lines << boardRow.FullName + QStringLiteral(" (") +
                         (boardRow.RegisterID ? QString::number(*boardRow.RegisterID) : QString()) +
                         QStringLiteral(")  ") + QuickBoardColumnName(change.TotalNumber);
      // Any answer other than yes keeps every edit on the board and returns false.
      if (AskQuestion(FDeleteShotsText + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")), true) != mrYes)
        return false;
    }
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      // All changes are written in one transaction, with the settings copied at construction.
      StoreQuickBoardChanges(*scope, CompetitionManagement().GetCompetition(), *FSettings, changes);
      scope.Commit();
    }
  }
  catch (const std::exception &error)
  {
    // Nothing of this run was kept; the edits stay on the board.
    setResult(0);
    ShowExceptionMessage(error);
    return false;
  }
  // The stored values become the loaded ones, so PendingChanges is empty afterwards and the same
  // edits are not written twice.
  for (size_t i = 0; i < FRows.size(); ++i)
    FRows[i].Totals = FCurrent[i];
  return true;
}

void TfrmLongCompetitionQuickEditBoard::btnOkClick()
{
  if (StoreRoundTotals())
    accept();
}

void TfrmLongCompetitionQuickEditBoard::CellDoubleClicked(int row, int column)
{
  if (FRows.empty() || row < 0 || row >= static_cast<int>(FRows.size()))
    return;
  // Only a column whose name yields a positive round opens the form; other columns return here.
  const int round = QuickBoardColumnRound(ColumnName(column));
  if (round <= 0)
    return;
  const int participantID = FRows[row].ParticipantID;

  TParticipantResult result;
  int multiDiscipline = 0;
  {
    // A participant that no longer exists throws instead of opening a form; its discipline decides
    // which result form opens.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    TParticipantBO participant;
    participant.SetParticipantID(participantID);
    if (!scope->Load(participant))
      throw Exception(QStringLiteral("Deelnemer %1 bestaat niet meer.").arg(participantID));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
    scope->Load(discipline);
    multiDiscipline = discipline.GetMultiDiscipline();
    result.SetParticipantID(participantID);
    result.SetTotalNumber(round);
    const bool found = scope->Load(result);
    scope.Commit();
    // Without a stored result for this round a new one is prepared: not completed, not printed,
    // created and modified now.
    if (!found)
    {
      result.SetParticipantID(participantID);
      result.SetTotalNumber(round);
      result.SetCompleted(false);
      result.SetPrinted(false);
      const TDateTime now = Now();
      result.SetCreated(now);
      result.SetModified(now);
    }
  }
  // A discipline with a positive multi-discipline value uses the multi-discipline form.
  if (multiDiscipline > 0)
    TfrmResultEditMultiDiscipline::Execute(result);
  else
    TfrmResultEdit::Execute(result, false);

  // The full form decided this cell; a value typed here before must not
  // overwrite what it stored.
  FCurrent[row][column - KFirstRoundColumn] = FRows[row].Totals[column - KFirstRoundColumn];
  // Other pending edits are stored before the reload, since LoadBoard drops them; if storing fails
  // or is declined, the board is not reloaded and keeps them.
  if (!StoreRoundTotals())
    return;
  LoadBoard();
  // LoadBoard has restored the row; the cursor then moves to the column of the same round, which
  // may have moved if the rounds changed.
  const int back = FGrid->currentRow() >= 0 ? FGrid->currentRow() : 0;
  for (int c = KFirstRoundColumn; c < FGrid->columnCount(); ++c)
    if (QuickBoardColumnRound(ColumnName(c)) == round && back < FGrid->rowCount())
      FGrid->setCurrentCell(back, c);
}
