#pragma once

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

#include "entry/period_quick_board.h"

class QPushButton;
class QTableView;
class QTableWidget;
class TLongCompetitionSettings;

// The quick entry board of a period competition: one row per participant,
// one column per round in period order, each cell the participant's round
// total. Typed totals stay on the board until OK (or a double-click into the
// full result form) stores the changed cells in one transaction and
// recalculates the period totals. The four participant columns stay in
// place while the rounds scroll.
class TfrmLongCompetitionQuickEditBoard : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmLongCompetitionQuickEditBoard(QWidget *parent = nullptr);
  ~TfrmLongCompetitionQuickEditBoard() override;

  // Creates the board for the open competition, loads and shows it; true
  // when it closed with OK (the caller reloads its list then).
  static bool Execute();

  // Rebuilds the rounds, the columns and the rows from the database,
  // dropping every pending edit.
  void LoadBoard();
  // Stores the changed cells in one transaction; false, with the error
  // shown and the edits kept, when anything failed or the operator declined
  // to delete entered shots.
  bool StoreRoundTotals();
  // A typed text for a round cell: checked and kept on the board, or
  // refused with a message (the cell keeps its value). False when refused.
  bool EnterCellText(int row, int column, const QString &text);
  // Opens the full result form for a round cell; nothing for other cells.
  void CellDoubleClicked(int row, int column);
  void btnOkClick();

  // The board's rounds in column order.
  const std::vector<int> &Rounds() const { return FRounds; }
  // The first round column; the columns before it belong to the participant.
  static constexpr int KFirstRoundColumn = 4;
  // The column's name: "ParticipantID", "RegisterID", "ParticipantFullName",
  // "DisciplineCode" or "R" + round number.
  QString ColumnName(int column) const;
  // True when any cell differs from its loaded value.
  bool HasPendingEdits() const;

  QTableWidget *grdResults() const { return FGrid; }
  QTableView *FixedColumns() const { return FFixed; }
  QPushButton *btnOk() const { return FBtnOk; }

  // The current column's other cells are painted in this colour
  // (blue-green-red, light blue).
  static constexpr unsigned KCurrentColumnColor = 0xFFDFDF;

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FillGrid();
  void UpdateFixedGeometry();
  QString CellText(const std::optional<double> &total) const;
  std::vector<TQuickBoardChange> PendingChanges() const;
  QString RoundTitle(int column) const;

  std::unique_ptr<TLongCompetitionSettings> FSettings;
  std::vector<int> FRounds;
  std::vector<TQuickBoardRow> FRows;
  // The board's values: loaded apart from edited, so only changed cells
  // are written.
  std::vector<std::vector<std::optional<double>>> FCurrent;
  QTableWidget *FGrid = nullptr;
  QTableView *FFixed = nullptr;
  QPushButton *FBtnOk = nullptr;
  bool FFilling = false;
  QString FInvalidTotalText;
  QString FDeleteShotsText;
};
