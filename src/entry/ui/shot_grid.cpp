#include "entry/ui/shot_grid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *NewShotGrid(QWidget *parent, const QString &name, QObject *keyFilter)
{
  auto *grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setDefaultSectionSize(KShotColumnWidth + 1);
  grid->horizontalHeader()->setFixedHeight(KShotHeaderHeight);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(KShotRowHeight + 1);
  grid->verticalHeader()->setHighlightSections(false);
  grid->installEventFilter(keyFilter);
  return grid;
}

void PaintShotCell(QTableWidgetItem &item, bool innerTen, bool highValue)
{
  static const QColor KInnerTenColor(207, 255, 207);
  static const QColor KHighValueColor(0, 0, 160);
  item.setForeground(highValue ? QBrush(KHighValueColor) : QBrush());
  item.setBackground(innerTen ? QBrush(KInnerTenColor) : QBrush());
}
