#include "model/equipment_control_layout_bo.h"

#include "framework/container.h"
#include "model/table_conventions.h"

TEquipmentControlLayoutWrapper::TEquipmentControlLayoutWrapper()
{
  SetTableName(*this, QStringLiteral("EquipmentControlLayouts"));
}

void TEquipmentControlLayoutWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("EquipmentControlLayoutID"), true);
  AddIntegerField(fields, QStringLiteral("CompetitionID"));
  AddStringField(fields, QStringLiteral("Description"));
  AddIntegerField(fields, QStringLiteral("CompetitionDisciplineID"));
}

TEquipmentControlLayoutBO::TEquipmentControlLayoutBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("EquipmentControlLayoutID"));
  SetDescription(QString());
}

TEquipmentControlLayout::TEquipmentControlLayout()
{
  GetRelations().AddRelation(QStringLiteral("EquipmentControlItems"), FwClassOf<TEquipmentControlItemBO>(),
                             {QStringLiteral("EquipmentControlLayoutID")},
                             {QStringLiteral("EquipmentControlLayoutID")}, QString());
}

TFwCustomContainer &TEquipmentControlLayout::GetEquipmentControlItems() const
{
  return *GetRelations().RelationByName(u"EquipmentControlItems")->GetContainer();
}

int TEquipmentControlLayout::GetItemCount() const
{
  return GetEquipmentControlItems().GetCount();
}

TEquipmentControlItemBO *TEquipmentControlLayout::GetItem(int index) const
{
  return GetEquipmentControlItems().ItemAs<TEquipmentControlItemBO>(index);
}

TEquipmentControlItemBO *TEquipmentControlLayout::AddItem()
{
  return GetEquipmentControlItems().AddAs<TEquipmentControlItemBO>();
}

void TEquipmentControlLayout::BeforeStore()
{
  TEquipmentControlLayoutBO::BeforeStore();
  const int key = GetEquipmentControlLayoutID();
  for (int i = 0; i < GetItemCount(); ++i)
  {
    TEquipmentControlItemBO *item = GetItem(i);
    if (!item->IsDeleted())
      item->SetEquipmentControlLayoutID(key);
  }
}
