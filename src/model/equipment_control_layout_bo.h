#pragma once

// An equipment inspection layout of a competition (table
// EquipmentControlLayouts): a named list of what is checked on weapons and
// clothing, meant for one competition discipline or for all of them.

#include "framework/custom_object.h"
#include "model/equipment_control_item_bo.h"

class TFwCustomContainer;

class TEquipmentControlLayoutWrapper : public TFwCustomObject
{
  FW_CLASS(TEquipmentControlLayoutWrapper)

public:
  TEquipmentControlLayoutWrapper();

  int GetEquipmentControlLayoutID() const { return FW_FIELD(u"EquipmentControlLayoutID").GetAsInteger(); }
  void SetEquipmentControlLayoutID(int value) { FW_FIELD(u"EquipmentControlLayoutID").SetAsInteger(value); }
  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  // 0 while NULL: the layout is meant for every discipline.
  int GetCompetitionDisciplineID() const { return FW_FIELD(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FW_FIELD(u"CompetitionDisciplineID").SetAsInteger(value); }
  void SetCompetitionDisciplineIDNull() { FW_FIELD(u"CompetitionDisciplineID").Clear(); }
  bool IsCompetitionDisciplineIDNull() const { return FW_FIELD(u"CompetitionDisciplineID").IsNull(); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TEquipmentControlLayoutBO : public TEquipmentControlLayoutWrapper
{
  FW_CLASS(TEquipmentControlLayoutBO)

public:
  TEquipmentControlLayoutBO();
};

// A layout with its items (relation "EquipmentControlItems", in load order),
// stored together.
class TEquipmentControlLayout : public TEquipmentControlLayoutBO
{
  FW_CLASS(TEquipmentControlLayout)

public:
  TEquipmentControlLayout();

  TFwCustomContainer &GetEquipmentControlItems() const;
  // Every item, those marked deleted included.
  int GetItemCount() const;
  TEquipmentControlItemBO *GetItem(int index) const;
  TEquipmentControlItemBO *AddItem();

  // Every item that stays gets the layout's key, also a new layout's.
  void BeforeStore() override;
};
