#pragma once

// What the result editors' shot grids have alike (the total's grid, the
// linked disciplines' grids and the extra series' single row): fixed cells
// without scroll bars or in-place editing, one cell current, the keys and
// clicks taken by the window, and a shot's cell pale green for an inner ten
// and dark blue from 10 up. Each editor lays out its own rows and headers.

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

// The colours of a shot's cell: an inner ten, a value of 10 or more.
void PaintShotCell(QTableWidgetItem &item, bool innerTen, bool highValue);
