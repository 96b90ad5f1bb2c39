#pragma once

// An item of an equipment inspection layout (table EquipmentControlItems):
// what is checked on a weapon or on clothing, with the value proposed for it.

#include "framework/custom_object.h"

class TEquipmentControlItemWrapper : public TFwCustomObject
{
  FW_CLASS(TEquipmentControlItemWrapper)

public:
  TEquipmentControlItemWrapper();

  int GetEquipmentControlItemID() const { return FW_FIELD(u"EquipmentControlItemID").GetAsInteger(); }
  int GetEquipmentControlLayoutID() const { return FW_FIELD(u"EquipmentControlLayoutID").GetAsInteger(); }
  void SetEquipmentControlLayoutID(int value) { FW_FIELD(u"EquipmentControlLayoutID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  int GetItemTypeID() const { return FW_FIELD(u"ItemTypeID").GetAsInteger(); }
  void SetItemTypeID(int value) { FW_FIELD(u"ItemTypeID").SetAsInteger(value); }
  QString GetDefaultValue() const { return FW_FIELD(u"DefaultValue").GetAsString(); }
  void SetDefaultValue(const QString &value) { FW_FIELD(u"DefaultValue").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The kinds of value an item asks for at the inspection; the number is what
// ItemTypeID stores.
enum class TEquipmentControlItemType
{
  Text = 0,
  YesNo = 1,
  Number = 2,
};

// A new item asks for a text (type 0): the column is required.
class TEquipmentControlItemBO : public TEquipmentControlItemWrapper
{
  FW_CLASS(TEquipmentControlItemBO)

public:
  TEquipmentControlItemBO();
};
