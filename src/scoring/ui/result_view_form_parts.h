#pragma once

// What the result view dialogs share.

#include <QHeaderView>
#include <QTreeWidget>

#include "app/language_lazy_value_lookup.h"

namespace ResultViewFormParts
{
inline QTreeWidget *ListView(const QString &name, QWidget *parent)
{
  auto *list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// The discipline, category and class columns of a class list.
inline void SetClassColumns(QTreeWidget *list, const TLanguageLazyValueLookup &texts)
{
  list->setHeaderLabels(
      {texts.GetText(QStringLiteral("lvClasses.ColumnDiscipline"), QStringLiteral(">general.Discipline")),
       texts.GetText(QStringLiteral("lvClasses.ColumnCategory"), QStringLiteral(">general.Category")),
       texts.GetText(QStringLiteral("lvClasses.ColumnClass"), QStringLiteral(">general.Class"))});
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->setColumnWidth(1, 150);
  list->setColumnWidth(2, 150);
}
} // namespace ResultViewFormParts
