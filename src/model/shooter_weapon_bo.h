#pragma once

// A weapon registered to a shooter (table ShooterWeapons), with the
// discipline group it is used in. Participants name their weapon and spare
// weapon by its key.

#include "framework/custom_object.h"

class TShooterWeaponWrapper : public TFwCustomObject
{
  FW_CLASS(TShooterWeaponWrapper)

public:
  TShooterWeaponWrapper();

  int GetShooterWeaponID() const { return FW_FIELD(u"ShooterWeaponID").GetAsInteger(); }
  void SetShooterWeaponID(int value) { FW_FIELD(u"ShooterWeaponID").SetAsInteger(value); }
  int GetShooterID() const { return FW_FIELD(u"ShooterID").GetAsInteger(); }
  void SetShooterID(int value) { FW_FIELD(u"ShooterID").SetAsInteger(value); }
  int GetDisciplineID() const { return FW_FIELD(u"DisciplineID").GetAsInteger(); }
  void SetDisciplineID(int value) { FW_FIELD(u"DisciplineID").SetAsInteger(value); }
  QString GetManufacturer() const { return FW_FIELD(u"Manufacturer").GetAsString(); }
  void SetManufacturer(const QString &value) { FW_FIELD(u"Manufacturer").SetAsString(value); }
  QString GetModel() const { return FW_FIELD(u"Model").GetAsString(); }
  void SetModel(const QString &value) { FW_FIELD(u"Model").SetAsString(value); }
  QString GetSerieNumber() const { return FW_FIELD(u"SerieNumber").GetAsString(); }
  void SetSerieNumber(const QString &value) { FW_FIELD(u"SerieNumber").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new weapon has no owner or discipline group yet and empty texts; its
// key comes from GEN_SHOOTERWEAPONID on the first store.
class TShooterWeaponBO : public TShooterWeaponWrapper
{
  FW_CLASS(TShooterWeaponBO)

public:
  TShooterWeaponBO();
};
