/*
 * Builds the result editors' shot grids and the labels around them, and asks the once-only closing
 * question. A grid comes from NewShotGrid with the window as its filter, is sized by
 * LayOutShotGrid, then FillShotCells puts an item in as many rows and columns as the layout set,
 * disabling cells without shots. NewResultInfoRows and NewSeriesSubtotals write each new label
 * back through the caller's pointers.
 */
#include "entry/ui/shot_grid.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>

#include "app/message_boxes.h"

QTableWidget *NewShotGrid(QWidget *parent, const QString &name, QObject *keyFilter)
{
  auto *grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The extra pixel is the grid line belonging to each column; rows do the same below.
  grid->horizontalHeader()->setDefaultSectionSize(KShotColumnWidth + 1);
  grid->horizontalHeader()->setFixedHeight(KShotHeaderHeight);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(KShotRowHeight + 1);
  grid->verticalHeader()->setHighlightSections(false);
  grid->installEventFilter(keyFilter);
  return grid;
}

int LayOutShotGrid(QTableWidget &grid, int columns, const QStringList &rowHeaders)
{
  grid.setColumnCount(columns);
  grid.setRowCount(static_cast<int>(rowHeaders.size()));
  QStringList titles;
  for (int c = 1; c <= columns; ++c)
    titles << QString::number(c);
  grid.setHorizontalHeaderLabels(titles);
  grid.setVerticalHeaderLabels(rowHeaders);
  // The row headers ("31 - 40") are never cut off.
  int headerWidth = KShotFirstColumnWidth + 1;
  for (const QString &header : rowHeaders)
    headerWidth = std::max(headerWidth, grid.verticalHeader()->fontMetrics().horizontalAdvance(header) + 10);
  grid.verticalHeader()->setFixedWidth(headerWidth);
  for (int c = 0; c < columns; ++c)
    grid.horizontalHeaderItem(c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return headerWidth;
}

void FillShotCells(QTableWidget &grid, const std::function<bool(int column, int row)> &isShotCell,
                   const QBrush *unusableBackground)
{
  for (int r = 1; r <= grid.rowCount(); ++r)
    for (int c = 1; c <= grid.columnCount(); ++c)
    {
      auto *item = new QTableWidgetItem;
      if (!isShotCell(c, r))
      {
        // No flags makes the cell neither selectable nor enabled, so it can never become current.
        item->setFlags(Qt::NoItemFlags);
        if (unusableBackground)
          item->setBackground(*unusableBackground);
      }
      grid.setItem(r - 1, c - 1, item);
    }
}

void PaintShotCell(QTableWidgetItem &item, bool innerTen, bool highValue)
{
  static const QColor KInnerTenColor(207, 255, 207);
  static const QColor KHighValueColor(0, 0, 160);
  // A default brush resets the colour, so a cell that stops being high or inner ten loses its
  // colour.
  item.setForeground(highValue ? QBrush(KHighValueColor) : QBrush());
  item.setBackground(innerTen ? QBrush(KInnerTenColor) : QBrush());
}

QGridLayout *NewResultInfoRows(QWidget *parent, std::initializer_list<TResultInfoRow> rows,
                               const std::function<QString(const char *name, const char *dutch)> &caption)
{
  const auto label = [parent](const char *name, const QString &text)
  {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto *info = new QGridLayout;
  int row = 0;
  for (const TResultInfoRow &r : rows)
  {
    info->addWidget(label(r.Name, caption(r.Name, r.Dutch)), row, 0);
    *r.Value = label(r.ValueName, QString());
    info->addWidget(*r.Value, row, 1);
    ++row;
  }
  info->setColumnStretch(1, 1);
  return info;
}

QLabel *NewSubtotalLabel(QWidget *parent, const QString &name)
{
  auto *l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(45);
  return l;
}

QGridLayout *NewSeriesSubtotals(QWidget *parent, const QString &wholePrefix, const QString &tenthPrefix,
                                QLabel **whole, QLabel **tenth, int count, int topHeight)
{
  auto *subtotals = new QGridLayout;
  subtotals->setVerticalSpacing(0);
  // Row 0 stays empty at topHeight, so series n's labels in row n + 1 sit beside grid row n.
  subtotals->setRowMinimumHeight(0, topHeight);
  for (int n = 0; n < count; ++n)
  {
    whole[n] = NewSubtotalLabel(parent, wholePrefix + QString::number(n + 1));
    tenth[n] = NewSubtotalLabel(parent, tenthPrefix + QString::number(n + 1));
    for (QLabel *l : {whole[n], tenth[n]})
      l->setFixedHeight(KShotRowHeight + 1);
    subtotals->addWidget(whole[n], n + 1, 0);
    subtotals->addWidget(tenth[n], n + 1, 1);
  }
  // The stretch below the last series keeps the labels packed at the top.
  subtotals->setRowStretch(count + 1, 1);
  return subtotals;
}

void ShowSubtotal(QLabel &label, const QString &text, bool blue)
{
  label.setText(text);
  // Starts from the window's palette each time, so a label shown blue before returns to the normal
  // colour when blue is false.
  QPalette p = label.window()->palette();
  if (blue)
    p.setColor(QPalette::WindowText, Qt::blue);
  label.setPalette(p);
}

void AskOnce(bool &asking, const QString &question, const std::function<void()> &onYes)
{
  if (asking)
    return;
  asking = true;
  // The guard clears the flag however the function exits, including by an exception from onYes,
  // which runs while the flag is still set.
  struct TAskingGuard
  {
    bool &Flag;
    ~TAskingGuard() { Flag = false; }
  } guard{asking};
  if (AskQuestion(question) == mrYes)
    onYes();
}
