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
  QString GetDefaultValue() const { return FW_FIELD(u"DefaultValue").GetAsString(); }
  void SetDefaultValue(const QString &value) { FW_FIELD(u"DefaultValue").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new item has the one item type 0: the column is required and there is
// no choice of types yet.
class TEquipmentControlItemBO : public TEquipmentControlItemWrapper
{
  FW_CLASS(TEquipmentControlItemBO)

public:
  TEquipmentControlItemBO();
};
