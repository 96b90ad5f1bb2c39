#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QPainter;
class TShotItem;

// Draws a clay-target cell: white (highlight colour when it has the focus)
// with a circle inside, light grey without a shot, black with one; a hit
// marked InnerTen is filled black, any other hit grey, a miss stays open.
void PaintShotgunCell(QPainter &painter, const QRect &cell, const TShotItem *shot, bool focused, int insetX,
                      int insetY);

// Paints a grid's shot cells as clay-target circles; the lookup gives the
// cell's shot (none for an empty or unusable cell) and whether the cell is
// a shot cell at all (other cells keep the plain look).
class TShotgunCellDelegate : public QStyledItemDelegate
{
public:
  using TShotLookup = std::function<const TShotItem *(int row, int column, bool &usable)>;
  TShotgunCellDelegate(TShotLookup lookup, int insetX, int insetY, QObject *parent);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  TShotLookup FLookup;
  int FInsetX;
  int FInsetY;
};
