#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TEquipmentControlItemBO;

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
