#include "model/equipment_control_item_bo.h"

#include "model/table_conventions.h"

TEquipmentControlItemWrapper::TEquipmentControlItemWrapper()
{
  SetTableName(*this, QStringLiteral("EquipmentControlItems"));
}

void TEquipmentControlItemWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("EquipmentControlItemID"), true);
  AddIntegerField(fields, QStringLiteral("EquipmentControlLayoutID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("ItemTypeID"));
  AddStringField(fields, QStringLiteral("ItemTypeFormat"));
  AddIntegerField(fields, QStringLiteral("SortKeyID"));
  AddStringField(fields, QStringLiteral("DefaultValue"));
}

TEquipmentControlItemBO::TEquipmentControlItemBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("EquipmentControlItemID"));
  SetDescription(QString());
  FW_FIELD(u"ItemTypeID").SetAsInteger(0);
}
