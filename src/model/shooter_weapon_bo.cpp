#include "model/shooter_weapon_bo.h"

#include "model/table_conventions.h"

TShooterWeaponWrapper::TShooterWeaponWrapper()
{
  SetTableName(*this, QStringLiteral("ShooterWeapons"));
}

void TShooterWeaponWrapper::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ShooterWeaponID"), true);
  AddIntegerField(fields, QStringLiteral("ShooterID"));
  AddIntegerField(fields, QStringLiteral("DisciplineID"));
  AddStringField(fields, QStringLiteral("Manufacturer"));
  AddStringField(fields, QStringLiteral("Model"));
  AddStringField(fields, QStringLiteral("SerieNumber"));
}

TShooterWeaponBO::TShooterWeaponBO()
{
  AddAutoIncrementPK(*this, QStringLiteral("ShooterWeaponID"));
  FW_FIELD(u"ShooterID").Clear();
  FW_FIELD(u"DisciplineID").Clear();
  SetManufacturer(QStringLiteral(""));
  SetModel(QStringLiteral(""));
  SetSerieNumber(QStringLiteral(""));
}
