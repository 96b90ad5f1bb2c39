#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

void AddSteps4(std::vector<TSchemaVersionStep> &steps)
{
  const TStepList step(steps);
  const auto intNN = IntegerNotNullColumn;
  const auto intN = IntegerColumn;

  step(40, {ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationPreparation"),
                              QStringLiteral("INT"), QStringLiteral("180"), true),
            ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationSighters"),
                              QStringLiteral("INT"), QStringLiteral("300"), true),
            ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationShot"),
                              QStringLiteral("INT"), QStringLiteral("75"), true)});

  step(41, {CreateTable(QStringLiteral("DivisorSeries"),
                        {intNN("DivisorSerieID"), intNN("ParticipantID"), intNN("DerivedSerie"),
                         QStringLiteral("Total NUMERIC(5, 1) NOT NULL"),
                         QStringLiteral("BestDivisorScore NUMERIC(8, 4)"),
                         ForeignKeyClause(QStringLiteral("FK_DIVISORSERI_PARTICIPANTS"), {"ParticipantID"},
                                          QStringLiteral("Participants"), {"ParticipantID"}),
                         PrimaryKeyClause(QStringLiteral("PK_DIVISORSERIES"), {"DivisorSerieID"})}),
            Generator(QStringLiteral("GEN_DIVISORSERIEID")),
            CreateTable(QStringLiteral("DivisorSerieShots"),
                        QStringList{intNN("DivisorSerieID"), intNN("ShotNumber"),
                                    QStringLiteral("DivisorScore NUMERIC(8, 4)")} +
                            ShotColumns(true) +
                            QStringList{ForeignKeyClause(QStringLiteral("FK_DIVISORSS_DIVISORSERIES"),
                                                         {"DivisorSerieID"}, QStringLiteral("DivisorSeries"),
                                                         {"DivisorSerieID"}),
                                        PrimaryKeyClause(QStringLiteral("PK_DIVISORSERIESHOTS"),
                                                         {"DivisorSerieID", "ShotNumber"})}),
            CreateTable(
                QStringLiteral("DivisorTotals"),
                {intNN("ParticipantID"), QStringLiteral("DivisorScore NUMERIC(8, 4) NOT NULL"),
                 QStringLiteral("DivisorScore2 NUMERIC(8, 4)"), QStringLiteral("DivisorScore3 NUMERIC(8, 4)"),
                 QStringLiteral("DivisorScore4 NUMERIC(8, 4)"), QStringLiteral("DivisorScore5 NUMERIC(8, 4)"),
                 QStringLiteral("SortKey VARCHAR(1024) NOT NULL COLLATE ISO8859_1"),
                 ForeignKeyClause(QStringLiteral("FK_DIVISORTOTA_PARTICIPANTS"), {"ParticipantID"},
                                  QStringLiteral("Participants"), {"ParticipantID"}),
                 PrimaryKeyClause(QStringLiteral("PK_DIVISORTOTALS"), {"ParticipantID"})}),
            ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("PersonalDivisorSeries"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true),
            ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("ExtraDivisorSeries"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true),
            ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("DivisorMaximumScore"),
                              QStringLiteral("INTEGER"), QStringLiteral("NULL"), false),
            ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("DivisorFactor"),
                              QStringLiteral("NUMERIC(8, 4)"), QStringLiteral("NULL"), false),
            ColumnWithDefault(QStringLiteral("Classes"), QStringLiteral("DivisorWinners"),
                              QStringLiteral("INTEGER"), QStringLiteral("3"), false),
            ColumnWithDefault(QStringLiteral("Categories"), QStringLiteral("ExcludeWorstShots"),
                              QStringLiteral("INTEGER"), QStringLiteral("0"), true),
            ColumnWithDefault(QStringLiteral("TemplateCategories"), QStringLiteral("ExcludeWorstShots"),
                              QStringLiteral("INTEGER"), QStringLiteral("0"), true)});

  step(42,
       {Run(QStringLiteral("UPDATE Classes SET DivisorWinners = 3 WHERE DivisorWinners IS NULL")),
        Run(QStringLiteral("UPDATE Categories SET ExcludeWorstShots = 0 WHERE ExcludeWorstShots IS NULL")),
        Run(QStringLiteral(
            "UPDATE TemplateCategories SET ExcludeWorstShots = 0 WHERE ExcludeWorstShots IS NULL"))});

  step(43, {MakeNullable(QStringLiteral("DIVISORTOTALS"), QStringLiteral("DIVISORSCORE2")),
            MakeNullable(QStringLiteral("DIVISORTOTALS"), QStringLiteral("DIVISORSCORE3")),
            MakeNullable(QStringLiteral("DIVISORTOTALS"), QStringLiteral("DIVISORSCORE4")),
            MakeNullable(QStringLiteral("DIVISORTOTALS"), QStringLiteral("DIVISORSCORE5"))});

  step(44, {CreateTable(QStringLiteral("ReportFooterClasses"),
                        {intNN("ReportFooterClassID"), intNN("DisciplineTypeID"), intNN("ClassID"),
                         intN("SortKeyID"), QStringLiteral("Description VARCHAR(150) NOT NULL"),
                         PrimaryKeyClause(QStringLiteral("PK_REPORTFOOTERCLASSES"), {"ReportFooterClassID"}),
                         ForeignKeyClause(QStringLiteral("FK_REPFCLA_CLASSES"), {"ClassID"},
                                          QStringLiteral("Classes"), {"ClassID"}),
                         ForeignKeyClause(QStringLiteral("FK_REPFCLA_DISCIPLINETYPES"), {"DisciplineTypeID"},
                                          QStringLiteral("DisciplineTypes"), {"DisciplineTypeID"})}),
            Generator(QStringLiteral("GEN_REPORTFOOTERCLASSID"))});

  step(45,
       {CreateTable(
            QStringLiteral("ContactGroups"),
            {intNN("ContactGroupID"), intNN("CompetitionID"),
             QStringLiteral("Description VARCHAR(50) NOT NULL"), intNN("ParticipantsGroup"),
             intN("CompetitionDisciplineID"), intN("CategoryID"), intN("ClassID"), intN("AccreditationColor"),
             QStringLiteral("Created TIMESTAMP NOT NULL"), QStringLiteral("Modified TIMESTAMP NOT NULL"),
             PrimaryKeyClause(QStringLiteral("PK_CONTACTGROUPS"), {"ContactGroupID"}),
             ForeignKeyClause(QStringLiteral("FK_CONTACTGROUPS_COMPETITIONS"), {"CompetitionID"},
                              QStringLiteral("Competitions"), {"CompetitionID"}),
             ForeignKeyClause(QStringLiteral("FK_CONTACTGROUPS_CDISCIPLINES"), {"CompetitionDisciplineID"},
                              QStringLiteral("CompetitionDisciplines"), {"CompetitionDisciplineID"}),
             ForeignKeyClause(QStringLiteral("FK_CONTACTGROUPS_CATEGORIES"), {"CategoryID"},
                              QStringLiteral("Categories"), {"CategoryID"}),
             ForeignKeyClause(QStringLiteral("FK_CONTACTGROUPS_CLASSES"), {"ClassID"},
                              QStringLiteral("Classes"), {"ClassID"})}),
        Generator(QStringLiteral("GEN_CONTACTGROUPID")),
        CreateTable(QStringLiteral("Contacts"),
                    {intNN("ContactID"), intNN("CompetitionID"), intNN("ShooterID"), intNN("ContactGroupID"),
                     QStringLiteral("ContactFunction VARCHAR(50) NOT NULL"),
                     QStringLiteral("Created TIMESTAMP NOT NULL"),
                     QStringLiteral("Modified TIMESTAMP NOT NULL"),
                     PrimaryKeyClause(QStringLiteral("PK_CONTACTS"), {"ContactID"}),
                     ForeignKeyClause(QStringLiteral("FK_CONTACTS_COMPETITIONS"), {"CompetitionID"},
                                      QStringLiteral("Competitions"), {"CompetitionID"}),
                     ForeignKeyClause(QStringLiteral("FK_CONTACTS_SHOOTERS"), {"ShooterID"},
                                      QStringLiteral("Shooters"), {"ShooterID"}),
                     ForeignKeyClause(QStringLiteral("FK_CONTACTS_CONTACTGROUPS"), {"ContactGroupID"},
                                      QStringLiteral("ContactGroups"), {"ContactGroupID"})}),
        Generator(QStringLiteral("GEN_CONTACTID"))});

  step(46, {CreateTable(
                QStringLiteral("EquipmentControlLayouts"),
                {intNN("EquipmentControlLayoutID"), intNN("CompetitionID"),
                 QStringLiteral("Description VARCHAR(50) NOT NULL"), intN("CompetitionDisciplineID"),
                 PrimaryKeyClause(QStringLiteral("PK_EQUIPMENTCONTROLLAYOUTS"), {"EquipmentControlLayoutID"}),
                 ForeignKeyClause(QStringLiteral("FK_EQUIPMENTCL_COMPETITIONS"), {"CompetitionID"},
                                  QStringLiteral("Competitions"), {"CompetitionID"}),
                 ForeignKeyClause(QStringLiteral("FK_EQUIPMENTCL_CDISCIPLINES"), {"CompetitionDisciplineID"},
                                  QStringLiteral("CompetitionDisciplines"), {"CompetitionDisciplineID"})}),
            Generator(QStringLiteral("GEN_EQUIPMENTCONTROLLAYOUTID")),
            CreateTable(
                QStringLiteral("EquipmentControlItems"),
                {intNN("EquipmentControlItemID"), intNN("EquipmentControlLayoutID"),
                 QStringLiteral("Description VARCHAR(50) NOT NULL"), intNN("ItemTypeID"),
                 QStringLiteral("ItemTypeFormat VARCHAR(25)"), intN("SortKeyID"),
                 QStringLiteral("DefaultValue VARCHAR(150)"),
                 PrimaryKeyClause(QStringLiteral("PK_EQUIPMENTCONTROLITEMS"), {"EquipmentControlItemID"}),
                 ForeignKeyClause(QStringLiteral("FK_EQUIPMENTCI_EQUIPMENTCL"), {"EquipmentControlLayoutID"},
                                  QStringLiteral("EquipmentControlLayouts"), {"EquipmentControlLayoutID"})}),
            Generator(QStringLiteral("GEN_EQUIPMENTCONTROLITEMID")),
            CreateTable(
                QStringLiteral("ParticipantControlItems"),
                {intNN("ParticipantControlItemID"), intNN("ParticipantID"), intNN("EquipmentControlItemID"),
                 QStringLiteral("ControlValue VARCHAR(150)"),
                 PrimaryKeyClause(QStringLiteral("PK_PARTICIPANTCONTROLITEMS"), {"ParticipantControlItemID"}),
                 ForeignKeyClause(QStringLiteral("FK_PARTICIPANTCI_PARTICIPANTS"), {"ParticipantID"},
                                  QStringLiteral("Participants"), {"ParticipantID"}),
                 ForeignKeyClause(QStringLiteral("FK_PARTICIPANTCI_EQUIPMENTCI"), {"EquipmentControlItemID"},
                                  QStringLiteral("EquipmentControlItems"), {"EquipmentControlItemID"})}),
            Generator(QStringLiteral("GEN_PARTICIPANTCONTROLITEMID"))});

  step(47, {ColumnWithDefault(QStringLiteral("Shooters"), QStringLiteral("BankAccount"),
                              QStringLiteral("VARCHAR(34)"), QStringLiteral("''"), true)});

  step(48, {ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationSighters2"),
                              QStringLiteral("INT"), QStringLiteral("480"), true),
            ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationSighters3"),
                              QStringLiteral("INT"), QStringLiteral("120"), true),
            ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("CountdownDurationSeries"),
                              QStringLiteral("INT"), QStringLiteral("150"), true),
            CreateTable(
                QStringLiteral("FinalShootOffShots"),
                QStringList{intNN("FinalID"), intNN("FinalNumber"), intNN("ShotNumber"),
                            intNN("ShootOffNumber")} +
                    ShotColumns(true) +
                    QStringList{PrimaryKeyClause(QStringLiteral("PK_FINALSHOOTOFFSHOTS"),
                                                 {"FinalID", "FinalNumber", "ShotNumber", "ShootOffNumber"}),
                                ForeignKeyClause(QStringLiteral("FK_FINALSSS_FINALTOTALS"),
                                                 {"FinalID", "FinalNumber"}, QStringLiteral("FinalTotals"),
                                                 {"FinalID", "FinalNumber"})})});

  // Shoot-off shots used to be stored as final shots numbered after the
  // final's shot count. Empty ones (no value) are not copied: the shoot-off
  // table has no room for them and the delete below removes them anyway. A
  // row already in the shoot-off table is left as it is.
  step(49, {Run(QStringLiteral(
                "INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, "
                "XOffset, YOffset, "
                "InnerTen, Duration) "
                "SELECT fs.FinalID, fs.FinalNumber, f.Shots, fs.ShotNumber - f.Shots, fs.Shot, fs.XOffset, "
                "fs.YOffset, "
                "COALESCE(fs.InnerTen, 0), fs.Duration "
                "FROM FinalShots fs JOIN Finals f ON (f.FinalID = fs.FinalID) "
                "WHERE f.FinalType <= 2 AND fs.ShotNumber BETWEEN f.Shots + 1 AND f.Shots + 6 AND fs.Shot IS "
                "NOT NULL "
                "AND NOT EXISTS (SELECT 1 FROM FinalShootOffShots fso WHERE fso.FinalID = fs.FinalID "
                "AND fso.FinalNumber = fs.FinalNumber AND fso.ShotNumber = f.Shots "
                "AND fso.ShootOffNumber = fs.ShotNumber - f.Shots)")),
            Run(QStringLiteral(
                "DELETE FROM FinalShots fs WHERE fs.ShotNumber > "
                "(SELECT f.Shots FROM Finals f WHERE f.FinalID = fs.FinalID AND f.FinalType <= 2)")),
            ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("ShootOffNumber"),
                              QStringLiteral("INT"), QStringLiteral("1"), true)});
}

} // namespace SchemaStepBuilders
