/*
 * Builds and drives a pair of field lists. Create makes the lists and buttons, Layout arranges
 * them, Connect wires the buttons and double clicks to the move helpers, Fill lists the
 * catalogue's selectable fields, and PickedFieldNames reads back the picked order. Each entry
 * carries its field name in column 0's user data, so the readback does not depend on the captions
 * shown. The struct holds only widget pointers, whose parent is the widget passed to Create.
 */
#include "exchange/ui/field_pick_lists.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "exchange/participants_export.h"

namespace
{
QPushButton *NewButton(QWidget *parent, const QString &name, const QString &text)
{
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QTreeWidget *NewFieldList(QWidget *parent, const QString &name, const QStringList &headers, int minimumWidth)
{
  auto *list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setHeaderLabels(headers);
  list->setMinimumSize(minimumWidth, 320);
  return list;
}
} // namespace

void MoveSelectedFieldItems(QTreeWidget &from, QTreeWidget &to)
{
  // Collects the selected items first and moves them afterwards, because taking items while
  // walking the indices would shift the later ones and skip entries. For example, from [A, B*, C,
  // D*] the target gains B and then D at its end, and the source keeps [A, C].
  QList<QTreeWidgetItem *> moving;
  for (int i = 0; i < from.topLevelItemCount(); ++i)
    if (from.topLevelItem(i)->isSelected())
      moving << from.topLevelItem(i);
  for (QTreeWidgetItem *item : moving)
  {
    from.takeTopLevelItem(from.indexOfTopLevelItem(item));
    // Cleared so that moved entries do not arrive already selected in the other list.
    item->setSelected(false);
    to.addTopLevelItem(item);
  }
}

void MoveSelectedFieldItemsUp(QTreeWidget &list)
{
  // Walks from the top, so a moved entry lands at an index already passed and is never moved
  // twice. For example, [A, B*, C*] becomes [B, C, A].
  for (int i = 0; i < list.topLevelItemCount(); ++i)
  {
    QTreeWidgetItem *item = list.topLevelItem(i);
    if (!item->isSelected())
      continue;
    // A selected entry that is already first stops the whole move, so [A*, B, C*] stays as it is.
    if (i == 0)
      break;
    list.takeTopLevelItem(i);
    list.insertTopLevelItem(i - 1, item);
    // Selects the entry again after its reinsertion, so the next click moves the same entries
    // further.
    item->setSelected(true);
  }
}

void MoveSelectedFieldItemsDown(QTreeWidget &list)
{
  // Mirrors the upward move, walking from the bottom. For example, [A*, B*, C] becomes [C, A, B],
  // and a selected last entry stops the move.
  for (int i = list.topLevelItemCount() - 1; i >= 0; --i)
  {
    QTreeWidgetItem *item = list.topLevelItem(i);
    if (!item->isSelected())
      continue;
    if (i == list.topLevelItemCount() - 1)
      break;
    list.takeTopLevelItem(i);
    list.insertTopLevelItem(i + 1, item);
    item->setSelected(true);
  }
}

TFieldPickLists TFieldPickLists::Create(QWidget *parent, const TLanguageLazyValueLookup &texts,
                                        const TTexts &design)
{
  TFieldPickLists lists;
  // The source list has a single caption column; the destination's columns come from the dialog's
  // design.
  lists.Source = NewFieldList(
      parent, QStringLiteral("lvSource"),
      {texts.GetText(QStringLiteral("lvSource.ColumnSourceFields"), QStringLiteral("Bron velden"))},
      design.MinimumWidth);
  QStringList headers;
  for (const auto &[key, defaultText] : design.DestinationHeaders)
    headers << texts.GetText(key, defaultText);
  lists.Destination = NewFieldList(parent, QStringLiteral("lvDestination"), headers, design.MinimumWidth);
  // The arrow buttons keep fixed captions that are not looked up in the language texts.
  lists.SourceToDestination =
      NewButton(parent, QStringLiteral("btnSourceToDestination"), QStringLiteral("-->"));
  lists.DestinationToSource =
      NewButton(parent, QStringLiteral("btnDestinationToSource"), QStringLiteral("<--"));
  lists.DestinationUp =
      NewButton(parent, QStringLiteral("btnDestinationUp"),
                texts.GetText(QStringLiteral("btnDestinationUp.Caption"), design.UpCaption));
  lists.DestinationDown =
      NewButton(parent, QStringLiteral("btnDestinationDown"),
                texts.GetText(QStringLiteral("btnDestinationDown.Caption"), design.DownCaption));
  return lists;
}

// Both lists get stretch 1 and so share the spare width equally; the stretches above and below
// centre the buttons vertically. The returned layout has no parent, so the caller must install it.
QHBoxLayout *TFieldPickLists::Layout(QWidget *extraButton) const
{
  auto *moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(SourceToDestination);
  moves->addWidget(DestinationToSource);
  moves->addSpacing(16);
  moves->addWidget(DestinationUp);
  moves->addWidget(DestinationDown);
  if (extraButton)
  {
    moves->addSpacing(16);
    moves->addWidget(extraButton);
  }
  moves->addStretch();
  auto *lists = new QHBoxLayout;
  lists->addWidget(Source, 1);
  lists->addLayout(moves);
  lists->addWidget(Destination, 1);
  return lists;
}

void TFieldPickLists::Connect(QObject *context) const
{
  // The lambdas capture the widget pointers rather than this, since Create returns the struct by
  // value and callers may copy or drop it. The context object ends the connections when it is
  // destroyed.
  QTreeWidget *source = Source;
  QTreeWidget *destination = Destination;
  const auto toDestination = [source, destination] { MoveSelectedFieldItems(*source, *destination); };
  const auto toSource = [source, destination] { MoveSelectedFieldItems(*destination, *source); };
  QObject::connect(SourceToDestination, &QPushButton::clicked, context, toDestination);
  QObject::connect(Source, &QTreeWidget::itemDoubleClicked, context, toDestination);
  QObject::connect(DestinationToSource, &QPushButton::clicked, context, toSource);
  QObject::connect(Destination, &QTreeWidget::itemDoubleClicked, context, toSource);
  QObject::connect(DestinationUp, &QPushButton::clicked, context,
                   [destination] { MoveSelectedFieldItemsUp(*destination); });
  QObject::connect(DestinationDown, &QPushButton::clicked, context,
                   [destination] { MoveSelectedFieldItemsDown(*destination); });
}

void TFieldPickLists::Fill(const TFieldLinks &links, bool showFieldName) const
{
  Source->clear();
  Destination->clear();
  for (int i = 0; i < links.GetCount(); ++i)
  {
    const TFieldLink &link = links.GetItem(i);
    // Entries that are not selectable never appear in either list.
    if (!link.Selectable)
      continue;
    QStringList columns{link.Caption};
    if (showFieldName)
      columns << link.FieldName;
    auto *item = new QTreeWidgetItem(Source, columns);
    // The field name goes into column 0's user data, where PickedFieldNames reads it back.
    item->setData(0, Qt::UserRole, link.FieldName);
  }
}

QStringList TFieldPickLists::PickedFieldNames() const
{
  QStringList names;
  // Reads the user data, not the caption, so the result is the field names in the picked list's
  // current order.
  for (int i = 0; i < Destination->topLevelItemCount(); ++i)
    names << Destination->topLevelItem(i)->data(0, Qt::UserRole).toString();
  return names;
}
