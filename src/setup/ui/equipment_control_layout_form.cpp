/*
 * Edits one equipment control layout and its items in a modal dialog. The constructor fills the
 * discipline combo box from the competition cache through CopyDisciplines, selects the layout's
 * discipline and lists its items through FillItems. Add, Edit and Delete change the items in
 * memory, with TfrmEquipmentControlItem editing a single item, and each change ends with
 * FillItems. FShownItems and the list rows are rebuilt together, so row r always stands for
 * FShownItems[r]. btnOkClick copies the description and discipline into the layout and stores it.
 */
#include "setup/ui/equipment_control_layout_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/dialog_buttons.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/equipment_control_layout_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "setup/ui/equipment_control_item_form.h"
#include "setup/ui/equipment_control_layout_form_parts.h"

namespace
{
const TLanguageLazyValueLookup KLayoutTexts(QStringLiteral("forms.EquipmentControlLayout"));
} // namespace

bool TfrmEquipmentControlLayout::Execute(TEquipmentControlLayout &layout)
{
  TfrmEquipmentControlLayout form(layout, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmEquipmentControlLayout::TfrmEquipmentControlLayout(TEquipmentControlLayout &layout, QWidget *parent)
    : QDialog(parent), FLayout(layout)
{
  setObjectName(QStringLiteral("frmEquipmentControlLayout"));
  setProperty("HelpKeyword", QStringLiteral("equipmentcontrollayout"));
  setWindowTitle(
      KLayoutTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Wapen -en kledingkeuring sjabloon")));

  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  FEdDescription->setMaxLength(50);
  FEdDescription->setMinimumWidth(280);
  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMinimumWidth(280);
  auto *fields = new QFormLayout;
  EquipmentControlLayoutFormParts::AddLabelledRow(*this, *fields, KLayoutTexts, "lblDescription",
                                                  QStringLiteral(">general.Description"), FEdDescription);
  EquipmentControlLayoutFormParts::AddLabelledRow(*this, *fields, KLayoutTexts, "lblDiscipline",
                                                  QStringLiteral(">general.Discipline"), FCbDiscipline);

  FLvItems = new QTreeWidget(this);
  FLvItems->setObjectName(QStringLiteral("lvItems"));
  FLvItems->setRootIsDecorated(false);
  FLvItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FLvItems->setHeaderLabels(
      {KLayoutTexts.GetText(QStringLiteral("lvItems.Columns.Description"),
                            QStringLiteral(">general.Description")),
       KLayoutTexts.GetText(QStringLiteral("lvItems.Columns.ItemType"), QStringLiteral("Type")),
       KLayoutTexts.GetText(QStringLiteral("lvItems.Columns.DefaultValue"),
                            QStringLiteral("Standaard waarde"))});
  FLvItems->header()->resizeSection(0, 180);
  FLvItems->header()->resizeSection(1, 50);
  FLvItems->setMinimumSize(420, 200);
  // Double-clicking a row is the same as pressing Edit.
  connect(FLvItems, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditClick(); });

  auto *itemButtons = new QVBoxLayout;
  const auto button =
      [this, itemButtons](const char *name, const char *dutch, void (TfrmEquipmentControlLayout::*slot)())
  {
    auto *b = new QPushButton(
        KLayoutTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)),
        this);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter does not press Add, Edit or Delete when one of them has focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    itemButtons->addWidget(b);
  };
  button("btnAdd", ">general.Add", &TfrmEquipmentControlLayout::btnAddClick);
  button("btnEdit", ">general.Edit", &TfrmEquipmentControlLayout::btnEditClick);
  button("btnDelete", ">general.Delete", &TfrmEquipmentControlLayout::btnDeleteClick);
  itemButtons->addStretch();
  auto *items = new QHBoxLayout;
  items->addWidget(FLvItems, 1);
  items->addLayout(itemButtons);

  auto *layoutBox = new QVBoxLayout(this);
  layoutBox->addLayout(fields);
  layoutBox->addLayout(items, 1);
  layoutBox->addLayout(NewOkCancelRow(*this, KLayoutTexts, [this] { btnOkClick(); }).Row);

  CopyDisciplines();
  // A null or zero discipline gives an index of -1 and so the None entry. An ID the combo box
  // lacks, such as that of a deleted discipline, also falls back to None, because findData then
  // returns -1. ID 7 found at index 3 selects index 3.
  const int selected = FLayout.IsCompetitionDisciplineIDNull() ? 0 : FLayout.GetCompetitionDisciplineID();
  const int index = selected > 0 ? FCbDiscipline->findData(selected) : -1;
  FCbDiscipline->setCurrentIndex(index > 0 ? index : 0);
  FEdDescription->setText(FLayout.GetDescription());
  FillItems();
}

// The entries are gathered while the cache lock is held, and the combo box is filled after the
// lock's scope ends. Deleted disciplines are left out, and a discipline "Air rifle" with code " LG
// " reads "Air rifle  (LG)". The entries are sorted by that text in the user's locale, with equal
// texts keeping cache order, and follow the None entry, which has data 0 at index 0.
void TfrmEquipmentControlLayout::CopyDisciplines()
{
  std::vector<std::pair<QString, int>> entries;
  {
    TVnCompetitionCache &cache = VnCompetitionCache();
    TVnCacheLocker<TVnCompetitionCache> lock(cache);
    const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
    for (int d = 0; d < disciplines.GetCount(); ++d)
    {
      const TCompetitionDiscipline *discipline = disciplines.GetDiscipline(d);
      if (discipline->IsDeleted())
        continue;
      entries.emplace_back(discipline->GetDescription() + QStringLiteral("  (") +
                               discipline->GetDisciplineCode().trimmed() + QLatin1Char(')'),
                           discipline->GetCompetitionDisciplineID());
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b)
                   { return QString::localeAwareCompare(a.first, b.first) < 0; });
  FCbDiscipline->addItem(KLayoutTexts.GetText(QStringLiteral("TextNone"), QStringLiteral(">general.None")),
                         0);
  for (const auto &[text, id] : entries)
    FCbDiscipline->addItem(text, id);
}

// Deleted items are skipped in both the list and FShownItems, which keeps their indexes aligned.
// The type column shows the raw type ID.
void TfrmEquipmentControlLayout::FillItems()
{
  FLvItems->clear();
  FShownItems.clear();
  for (int i = 0; i < FLayout.GetItemCount(); ++i)
  {
    TEquipmentControlItemBO *item = FLayout.GetItem(i);
    if (item->IsDeleted())
      continue;
    FShownItems.push_back(item);
    new QTreeWidgetItem(
        FLvItems, {item->GetDescription(), QString::number(item->GetItemTypeID()), item->GetDefaultValue()});
  }
}

void TfrmEquipmentControlLayout::btnAddClick()
{
  // The item dialog edits a temporary item, so cancelling adds nothing to the layout. Only after
  // OK is a new item added and the three values copied over.
  TEquipmentControlItemBO edited;
  if (!TfrmEquipmentControlItem::Execute(edited))
    return;
  TEquipmentControlItemBO *item = FLayout.AddItem();
  item->SetDescription(edited.GetDescription());
  item->SetItemTypeID(edited.GetItemTypeID());
  item->SetDefaultValue(edited.GetDefaultValue());
  FillItems();
}

void TfrmEquipmentControlLayout::btnEditClick()
{
  // With no current row, indexOfTopLevelItem gets null and returns -1, and the range check leaves
  // the method. The item is edited in place, and the dialog writes to it only on OK.
  const int row = FLvItems->indexOfTopLevelItem(FLvItems->currentItem());
  if (row < 0 || row >= static_cast<int>(FShownItems.size()))
    return;
  if (TfrmEquipmentControlItem::Execute(*FShownItems[row]))
    FillItems();
}

void TfrmEquipmentControlLayout::btnDeleteClick()
{
  // All selected rows are marked first and the list is rebuilt once after the loop, because
  // FillItems clears the list and would delete the rows still being walked. Marked items stay in
  // the layout, hidden from the list.
  for (QTreeWidgetItem *selected : FLvItems->selectedItems())
  {
    const int row = FLvItems->indexOfTopLevelItem(selected);
    if (row >= 0 && row < static_cast<int>(FShownItems.size()))
      FShownItems[row]->MarkDeleted();
  }
  FillItems();
}

void TfrmEquipmentControlLayout::btnOkClick()
{
  FLayout.SetDescription(FEdDescription->text());
  // Index 0 is None and writes a null discipline; any other row writes its discipline ID.
  const int discipline = FCbDiscipline->currentIndex() > 0 ? FCbDiscipline->currentData().toInt() : 0;
  if (discipline > 0)
    FLayout.SetCompetitionDisciplineID(discipline);
  else
    FLayout.SetCompetitionDisciplineIDNull();
  // The values above are already in FLayout when storing starts, so they stay there whether or not
  // the store succeeds.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FLayout);
  scope.Commit();
  accept();
}
