/*
 * Edits one equipment control item in a modal dialog. The constructor builds a description field,
 * a value-kind combo box and a default-value field, then loads them from the referenced item.
 * btnOkClick writes all three back and closes the dialog as accepted. The item changes only on OK,
 * nothing is stored to the database here, and Execute reports whether OK was chosen.
 */
#include "setup/ui/equipment_control_item_form.h"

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
#include "setup/ui/equipment_control_layout_form_parts.h"

namespace
{
// Captions are looked up under this form's section, each with the Dutch or general text as
// fallback.
const TLanguageLazyValueLookup KItemTexts(QStringLiteral("forms.EquipmentControlItem"));
} // namespace

bool TfrmEquipmentControlItem::Execute(TEquipmentControlItemBO &item)
{
  TfrmEquipmentControlItem form(item, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}

TfrmEquipmentControlItem::TfrmEquipmentControlItem(TEquipmentControlItemBO &item, QWidget *parent)
    : QDialog(parent), FItem(item)
{
  setObjectName(QStringLiteral("frmEquipmentControlItem"));
  setWindowTitle(
      KItemTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Wapen -en kledingkeuring onderdeel")));
  FEdDescription = new QLineEdit(this);
  FEdDescription->setObjectName(QStringLiteral("edDescription"));
  // Both text fields take at most 50 characters.
  FEdDescription->setMaxLength(50);
  FEdDescription->setMinimumWidth(280);
  FCbItemType = new QComboBox(this);
  FCbItemType->setObjectName(QStringLiteral("cbItemType"));
  // Each value kind carries its numeric type ID as item data, and btnOkClick reads that data back
  // through currentData.
  const struct
  {
    TEquipmentControlItemType Type;
    const char *Key;
    const char *Dutch;
  } types[] = {{TEquipmentControlItemType::Text, "itText", "Tekst"},
               {TEquipmentControlItemType::YesNo, "itYesNo", "Ja/nee"},
               {TEquipmentControlItemType::Number, "itNumber", "Getal"}};
  for (const auto &type : types)
    FCbItemType->addItem(KItemTexts.GetText(QLatin1String(type.Key), QString::fromUtf8(type.Dutch)),
                         static_cast<int>(type.Type));
  // A type this version does not know stays as it is.
  if (FCbItemType->findData(FItem.GetItemTypeID()) < 0)
    FCbItemType->addItem(QString::number(FItem.GetItemTypeID()), FItem.GetItemTypeID());
  // After the possible extra entry findData always succeeds, so an unknown ID such as 7 shows as
  // the text "7" and OK writes 7 back unchanged.
  FCbItemType->setCurrentIndex(FCbItemType->findData(FItem.GetItemTypeID()));
  FEdDefaultValue = new QLineEdit(this);
  FEdDefaultValue->setObjectName(QStringLiteral("edDefaultValue"));
  FEdDefaultValue->setMaxLength(50);
  auto *fields = new QFormLayout;
  EquipmentControlLayoutFormParts::AddLabelledRow(*this, *fields, KItemTexts, "lblDescription",
                                                  QStringLiteral(">general.Description"), FEdDescription);
  EquipmentControlLayoutFormParts::AddLabelledRow(*this, *fields, KItemTexts, "lblItemType",
                                                  QStringLiteral("Soort"), FCbItemType);
  EquipmentControlLayoutFormParts::AddLabelledRow(*this, *fields, KItemTexts, "lblDefaultValue",
                                                  QStringLiteral("Standaard waarde"), FEdDefaultValue);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  // OK runs btnOkClick rather than accepting directly, so the values are copied into the item
  // before the dialog closes.
  layout->addLayout(NewOkCancelRow(*this, KItemTexts, [this] { btnOkClick(); }).Row);
  FEdDescription->setText(FItem.GetDescription());
  FEdDefaultValue->setText(FItem.GetDefaultValue());
}

void TfrmEquipmentControlItem::btnOkClick()
{
  FItem.SetDescription(FEdDescription->text());
  // The ID comes from the combo box's data, not its row, so the order of the entries does not
  // matter.
  FItem.SetItemTypeID(FCbItemType->currentData().toInt());
  FItem.SetDefaultValue(FEdDefaultValue->text());
  accept();
}
