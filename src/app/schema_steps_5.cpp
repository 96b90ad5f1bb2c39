#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

void AddSteps5(std::vector<TSchemaVersionStep> &steps)
{
  const TStepList step(steps);
  const auto intNN = IntegerNotNullColumn;

  step(50, {ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("RegisterCode"),
                              QStringLiteral("VARCHAR(8)"), QStringLiteral("NULL"), false)});

  // A start number too long for the 8 characters of RegisterCode keeps its
  // numeric form only, instead of failing the upgrade.
  step(51, {Run(QStringLiteral(
               "UPDATE Participants SET RegisterCode = RegisterID WHERE RegisterID IS NOT NULL AND "
               "RegisterCode IS NULL AND RegisterID BETWEEN -9999999 AND 99999999"))});

  step(52, {ColumnWithDefault(QStringLiteral("Shooters"), QStringLiteral("IBAN"),
                              QStringLiteral("VARCHAR(34)"), QStringLiteral("''"), true),
            ColumnWithDefault(QStringLiteral("Shooters"), QStringLiteral("BIC"),
                              QStringLiteral("VARCHAR(11)"), QStringLiteral("''"), true)});

  // The column of 2.7 exists under this name (names compare upper-cased), so
  // its type is widened.
  step(53, {ColumnWithDefault(QStringLiteral("Disciplines"), QStringLiteral("InnertenThresholdDistance"),
                              QStringLiteral("NUMERIC(10, 4)"), QStringLiteral("NULL"), false)});

  step(54, {ColumnWithDefault(QStringLiteral("TeamTotals"), QStringLiteral("Remarks"),
                              QStringLiteral("VARCHAR(30)"), QStringLiteral("''"), true)});

  step(55, {CreateTable(QStringLiteral("ShooterWeapons"),
                        {intNN("ShooterWeaponID"), intNN("ShooterID"), intNN("DisciplineID"),
                         QStringLiteral("Manufacturer VARCHAR(80) NOT NULL"),
                         QStringLiteral("Model VARCHAR(80) NOT NULL"),
                         QStringLiteral("SerieNumber VARCHAR(35) NOT NULL"),
                         PrimaryKeyClause(QStringLiteral("PK_SHOOTERWEAPONS"), {"ShooterWeaponID"}),
                         ForeignKeyClause(QStringLiteral("FK_SHOOTERWEAPONS_SHOOTERS"), {"ShooterID"},
                                          QStringLiteral("Shooters"), {"ShooterID"}),
                         ForeignKeyClause(QStringLiteral("FK_SHOOTERWEAPONS_DISCIPLINES"), {"DisciplineID"},
                                          QStringLiteral("Disciplines"), {"DisciplineID"})}),
            ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("ShooterWeaponID"),
                              QStringLiteral("INTEGER"), QStringLiteral("NULL"), false),
            ForeignKey(QStringLiteral("FK_PARTICIPANTS_SHOOTERWEAPONS"), QStringLiteral("Participants"),
                       {"ShooterWeaponID"}, QStringLiteral("ShooterWeapons"), {"ShooterWeaponID"},
                       Ref::SetNull, Ref::Cascade)});

  step(56, {ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("ShooterWeaponSpareID"),
                              QStringLiteral("INTEGER"), QStringLiteral("NULL"), false),
            ForeignKey(QStringLiteral("FK_PARTICIPANTS_SWEAPONSSPARE"), QStringLiteral("Participants"),
                       {"ShooterWeaponSpareID"}, QStringLiteral("ShooterWeapons"), {"ShooterWeaponID"},
                       Ref::SetNull, Ref::Cascade)});

  step(57, {Generator(QStringLiteral("GEN_SHOOTERWEAPONID"))});

  step(58, {ColumnWithDefault(QStringLiteral("FinalShots"), QStringLiteral("Penalty"),
                              QStringLiteral("NUMERIC(3, 1)"), QStringLiteral("NULL"), false)});
}

} // namespace SchemaStepBuilders
