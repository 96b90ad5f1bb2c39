/*
 * Paints clay-target cells as circles, both as a free function and through an item delegate that
 * draws the cells of a Qt view. The delegate asks its lookup for the cell's shot and whether the
 * cell holds shots at all, and only shot cells get the circle.
 */
#include "entry/ui/shotgun_cell.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "scoring/shot_item.h"

void PaintShotgunCell(QPainter &painter, const QRect &cell, const TShotItem *shot, bool focused, int insetX,
                      int insetY)
{
  painter.save();
  painter.fillRect(cell, focused ? QApplication::palette().color(QPalette::Highlight) : QColor(Qt::white));
  // First the circle moves in by one pixel at the top left, then the insets shrink it on both
  // sides: a 20×20 cell with insets of 3 gives a 13×13 circle starting 4 pixels in.
  QRect circle = cell.adjusted(1, 1, 0, 0);
  circle.adjust(insetX, insetY, -insetX, -insetY);
  const bool hasShot = shot && !shot->Empty;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(hasShot ? QColor(Qt::black) : QColor(192, 192, 192), 2));
  // Only a shot with Value above 0 is filled; an entered shot of 0 keeps an open black circle.
  if (hasShot && shot->Value > 0)
    painter.setBrush(shot->InnerTen ? QColor(Qt::black) : QColor(128, 128, 128));
  else
    painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  painter.restore();
}

TShotgunCellDelegate::TShotgunCellDelegate(TShotLookup lookup, int insetX, int insetY, QObject *parent)
    : QStyledItemDelegate(parent), FLookup(std::move(lookup)), FInsetX(insetX), FInsetY(insetY)
{
}

void TShotgunCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
  bool usable = false;
  const TShotItem *shot = FLookup(index.row(), index.column(), usable);
  // Cells that hold no shots get a flat fill in the palette's button colour and no circle.
  if (!usable)
  {
    painter->fillRect(option.rect, QApplication::palette().color(QPalette::Button));
    return;
  }
  const bool focused = option.state & QStyle::State_HasFocus;
  PaintShotgunCell(*painter, option.rect, shot, focused, FInsetX, FInsetY);
}
