#pragma once

#include <QDialog>

#include <vector>

#include "app/ui/base_search_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TEquipmentControlItemBO;
class TEquipmentControlLayout;

// The weapon and clothing inspection layouts of the open competition.
class TfrmEquipmentControlLayouts : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmEquipmentControlLayouts(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  const TFwObjectClass *GetEditObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void InitNewObject(TFwCustomObject &object) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
};

// The list in browse mode.
void ShowEquipmentControlLayouts();

// A layout with its items. Items are added, changed and marked deleted in
// memory; OK stores the layout with all of them in one transaction.
class TfrmEquipmentControlLayout : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmEquipmentControlLayout(TEquipmentControlLayout &layout, QWidget *parent = nullptr);

  // True when the layout was stored.
  static bool Execute(TEquipmentControlLayout &layout);

  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  // A failing store keeps the dialog open with the input and raises again.
  void btnOkClick();

  QTreeWidget *lvItems() const { return FLvItems; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }

private:
  void CopyDisciplines();
  void FillItems();
  // The items shown, in the order of the list's rows.
  std::vector<TEquipmentControlItemBO *> FShownItems;

  TEquipmentControlLayout &FLayout;
  QLineEdit *FEdDescription;
  QComboBox *FCbDiscipline;
  QTreeWidget *FLvItems;
};

// One item: its description, the kind of value it asks for and its default
// value; OK only writes them into the item (the layout dialog stores).
class TfrmEquipmentControlItem : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmEquipmentControlItem(TEquipmentControlItemBO &item, QWidget *parent = nullptr);

  static bool Execute(TEquipmentControlItemBO &item);

  void btnOkClick();

private:
  TEquipmentControlItemBO &FItem;
  QLineEdit *FEdDescription;
  QComboBox *FCbItemType;
  QLineEdit *FEdDefaultValue;
};
