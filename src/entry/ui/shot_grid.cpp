#include "entry/ui/shot_grid.h"

#include <QBrush>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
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

void AskOnce(bool &asking, const QString &question, const std::function<void()> &onYes)
{
  if (asking)
    return;
  asking = true;
  struct TAskingGuard
  {
    bool &Flag;
    ~TAskingGuard() { Flag = false; }
  } guard{asking};
  if (AskQuestion(question) == mrYes)
    onYes();
}
