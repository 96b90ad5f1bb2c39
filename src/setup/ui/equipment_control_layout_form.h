#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TEquipmentControlItemBO;
class TEquipmentControlLayout;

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
