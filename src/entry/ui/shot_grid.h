#pragma once

// What the result editors' shot grids have alike (the total's grid, the
// linked disciplines' grids and the extra series' single row): fixed cells
// without scroll bars or in-place editing, one cell current, the keys and
// clicks taken by the window, and a shot's cell pale green for an inner ten
// and dark blue from 10 up. Each editor lays out its own rows and headers.
// Around the grid the editors share the info rows above it, the look of the
// subtotals beside it and the question whether the entry is done.

#include <QStringList>

#include <functional>
#include <initializer_list>

class QBrush;
class QGridLayout;
class QLabel;
class QObject;
class QString;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// A grid line belongs to each column and row.
constexpr int KShotColumnWidth = 35;
constexpr int KShotFirstColumnWidth = 42;
constexpr int KShotRowHeight = 19;
constexpr int KShotHeaderHeight = 20;

// The grid, its events filtered by the window (keyFilter).
QTableWidget *NewShotGrid(QWidget *parent, const QString &name, QObject *keyFilter);

// Columns titled "1" to columns and one row per row header, the header
// column wide enough for every row header; the width of the header column.
int LayOutShotGrid(QTableWidget &grid, int columns, const QStringList &rowHeaders);
// An empty item in every cell; a cell that holds no shot (isShotCell with
// column and row from 1) cannot be selected and, with unusableBackground,
// takes that colour.
void FillShotCells(QTableWidget &grid, const std::function<bool(int column, int row)> &isShotCell,
                   const QBrush *unusableBackground);

// The colours of a shot's cell: an inner ten, a value of 10 or more.
void PaintShotCell(QTableWidgetItem &item, bool innerTen, bool highValue);

// One info row above the grid: a caption (from the editor's texts) and an
// empty value label, both named.
struct TResultInfoRow
{
  const char *Name;
  const char *Dutch;
  QLabel **Value;
  const char *ValueName;
};
// The rows one under the other, the values taking the width; caption gives
// the text of a row's caption from its name and Dutch default.
QGridLayout *NewResultInfoRows(QWidget *parent, std::initializer_list<TResultInfoRow> rows,
                               const std::function<QString(const char *name, const char *dutch)> &caption);

// A subtotal beside the grid: right-aligned, wide enough for a tenth total.
QLabel *NewSubtotalLabel(QWidget *parent, const QString &name);
// The subtotals of count series beside the grid's rows: the whole points
// (wholePrefix + series number) and the decimal points (tenthPrefix +
// series number), the first row topHeight high to stand beside the
// grid's header.
QGridLayout *NewSeriesSubtotals(QWidget *parent, const QString &wholePrefix, const QString &tenthPrefix,
                                QLabel **whole, QLabel **tenth, int count, int topHeight);
// A subtotal's figure: its text, blue from 100 up.
void ShowSubtotal(QLabel &label, const QString &text, bool blue);

// Asks whether the entry is done, once: a key that comes again while the
// question shows asks nothing. onYes runs while the question still counts
// as asked (what it shows cannot bring the question back).
void AskOnce(bool &asking, const QString &question, const std::function<void()> &onYes);
