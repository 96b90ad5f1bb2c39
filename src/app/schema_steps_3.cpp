#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

void AddSteps3(std::vector<TSchemaVersionStep> &steps)
{
  const TStepList step(steps);
  const auto intNN = IntegerNotNullColumn;
  const auto intN = IntegerColumn;

  step(30, {ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("TieBreakingMethod"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true),
            ColumnWithDefault(QStringLiteral("TemplateDisciplines"), QStringLiteral("TieBreakingMethod"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true)});

  step(31, {ColumnWithDefault(QStringLiteral("Totals"), QStringLiteral("ShootOff"),
                              QStringLiteral("NUMERIC(5, 1)"), QStringLiteral("NULL"), false),
            ColumnWithDefault(QStringLiteral("Totals"), QStringLiteral("TotalState"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true),
            DropConstraint(QStringLiteral("U_FINALTOTALS"), QStringLiteral("FINALTOTALS"))});

  step(32, {ColumnWithDefault(QStringLiteral("ImportShotQueue"), QStringLiteral("FinalID"),
                              QStringLiteral("Integer"), QStringLiteral("NULL"), false)});

  step(33, {ColumnWithDefault(QStringLiteral("Participants"), QStringLiteral("PersonalPricePreference"),
                              QStringLiteral("Integer"), QStringLiteral("NULL"), false)});

  step(34, {ColumnWithDefault(QStringLiteral("ResultViews"), QStringLiteral("DisplayTeamParticipants"),
                              QStringLiteral("Integer"), QStringLiteral("1"), true),
            ColumnWithDefault(QStringLiteral("LigaParticipants"), QStringLiteral("ShootOffXOffset"),
                              QStringLiteral("NUMERIC(8, 4)"), QStringLiteral("NULL"), false),
            ColumnWithDefault(QStringLiteral("LigaParticipants"), QStringLiteral("ShootOffYOffset"),
                              QStringLiteral("NUMERIC(8, 4)"), QStringLiteral("NULL"), false),
            CreateTable(
                QStringLiteral("SighterShots"),
                QStringList{intNN("ParticipantID"), intNN("TotalNumber"), intNN("ShotNumber")} +
                    ShotColumns(true) +
                    QStringList{PrimaryKeyClause(QStringLiteral("PK_SIGHTERSHOTS"),
                                                 {"ParticipantID", "TotalNumber", "ShotNumber"}),
                                ForeignKeyClause(QStringLiteral("FK_SIGHTERSHOTS_TOTALS"),
                                                 {"ParticipantID", "TotalNumber"}, QStringLiteral("Totals"),
                                                 {"ParticipantID", "TotalNumber"})}),
            CreateTable(QStringLiteral("LaneOccupation"),
                        {intNN("DepartmentNumber"), intNN("LaneNumber"), intNN("ParticipantID"),
                         intNN("TotalNumber"), intNN("FinalID"),
                         PrimaryKeyClause(QStringLiteral("PK_LANEOCCUPATION"),
                                          {"DepartmentNumber", "LaneNumber"})})});

  step(35, {DropTableIfExists(QStringLiteral("LaneOccupation")),
            CreateTable(QStringLiteral("LaneOccupation"),
                        {intNN("DepartmentNumber"), intNN("LaneNumber"), intN("ParticipantID"),
                         intN("TotalNumber"), intN("FinalID"),
                         PrimaryKeyClause(QStringLiteral("PK_LANEOCCUPATION"),
                                          {"DepartmentNumber", "LaneNumber"})})});

  // The procedures read the licence columns and must go before those change
  // type in 3.7; so must the primary keys over them.
  step(36, {ColumnWithDefault(QStringLiteral("LicenseTypes"), QStringLiteral("IsVisible"),
                              QStringLiteral("Integer"), QStringLiteral("1"), true),
            ColumnWithDefault(QStringLiteral("Disciplines"), QStringLiteral("IsVisible"),
                              QStringLiteral("Integer"), QStringLiteral("1"), true),
            ColumnWithDefault(QStringLiteral("Clubs"), QStringLiteral("IsVisible"), QStringLiteral("Integer"),
                              QStringLiteral("1"), true),
            ColumnWithDefault(QStringLiteral("Shooters"), QStringLiteral("IsVisible"),
                              QStringLiteral("Integer"), QStringLiteral("1"), true),
            DropProcedure(QStringLiteral("SP_COMPETITIONCLUBLICENSES")),
            DropProcedure(QStringLiteral("SP_COMPETITIONSHOOTERLICENSES")),
            DropConstraint(QStringLiteral("PK_CLUBLICENSES"), QStringLiteral("ClubLicenses")),
            DropConstraint(QStringLiteral("PK_SHOOTERLICENSES"), QStringLiteral("ShooterLicenses"))});

  step(37, {Run(QStringLiteral("ALTER TABLE ClubLicenses ALTER ClubLicense TYPE VARCHAR(25)")),
            Run(QStringLiteral("ALTER TABLE ShooterLicenses ALTER License TYPE VARCHAR(25)")),
            PrimaryKey(QStringLiteral("PK_CLUBLICENSES"), QStringLiteral("ClubLicenses"),
                       {"ClubLicense", "LicenseType"}),
            PrimaryKey(QStringLiteral("PK_SHOOTERLICENSES"), QStringLiteral("ShooterLicenses"),
                       {"License", "LicenseType"}),
            CreateProcedure(QStringLiteral("SP_COMPETITIONCLUBLICENSES"), ClubLicensesProcedure()),
            CreateProcedure(QStringLiteral("SP_COMPETITIONSHOOTERLICENSES"), ShooterLicensesProcedure())});

  step(38,
       {CreateTable(
            QStringLiteral("TeamMatchParticipants"),
            {intNN("TeamMatchParticipantID"), intNN("CompetitionID"), intNN("TeamNumber"),
             intNN("TeamPosition"), intNN("ParticipantID"), QStringLiteral("HandicapScore NUMERIC(9, 2)"),
             QStringLiteral("ShootOff NUMERIC(3, 1)"), intNN("ShootOffInnerTen"),
             QStringLiteral("ShootOffXOffset NUMERIC(8, 4)"), QStringLiteral("ShootOffYOffset NUMERIC(8, 4)"),
             ForeignKeyClause(QStringLiteral("FK_TMPARTICI_COMPETITIONS"), {"CompetitionID"},
                              QStringLiteral("Competitions"), {"CompetitionID"}),
             ForeignKeyClause(QStringLiteral("FK_TMPARTICI_PARTICIPANTS"), {"ParticipantID"},
                              QStringLiteral("Participants"), {"ParticipantID"}),
             PrimaryKeyClause(QStringLiteral("PK_TEAMMATCHPARTICIPANTS"), {"TeamMatchParticipantID"})}),
        Generator(QStringLiteral("GEN_TEAMMATCHPARTICIPANTID"))});

  step(39,
       {CreateTable(QStringLiteral("ImportLabels"),
                    {intNN("ImportLabelID"), QStringLiteral("Description VARCHAR(35) NOT NULL"),
                     QStringLiteral("ImportFileName VARCHAR(250)"),
                     QStringLiteral("Created TIMESTAMP NOT NULL"),
                     QStringLiteral("Modified TIMESTAMP NOT NULL"),
                     PrimaryKeyClause(QStringLiteral("PK_IMPORTLABELS"), {"ImportLabelID"})}),
        CreateTable(
            QStringLiteral("ShooterLicenseClasses"),
            {QStringLiteral("License VARCHAR(25) NOT NULL"), QStringLiteral("LicenseType CHAR(8) NOT NULL"),
             QStringLiteral("DisciplineCode VARCHAR(15) NOT NULL"),
             QStringLiteral("CategoryCode CHAR(10) NOT NULL"), QStringLiteral("ClassCode CHAR(10) NOT NULL"),
             QStringLiteral("Description VARCHAR(150) NOT NULL"),
             QStringLiteral("HandicapScore NUMERIC(9, 2)"), intN("ImportLabelID"),
             ForeignKeyClause(QStringLiteral("FK_SHLICLASSES_IMPORTLABELS"), {"ImportLabelID"},
                              QStringLiteral("ImportLabels"), {"ImportLabelID"}),
             ForeignKeyClause(QStringLiteral("FK_SHLICLASSES_LICENSETYPES"), {"LicenseType"},
                              QStringLiteral("LicenseTypes"), {"LicenseType"}),
             PrimaryKeyClause(QStringLiteral("PK_SHLICLASSES"),
                              {"License", "LicenseType", "DisciplineCode", "CategoryCode"})}),
        CreateTable(
            QStringLiteral("HaeringItemSettings"),
            {QStringLiteral("DisciplineCode VARCHAR(15) NOT NULL"), intNN("Shots"),
             QStringLiteral("HaeringDisciplineCode VARCHAR(100)"), intN("ShootingTime"), intN("SerieSize"),
             PrimaryKeyClause(QStringLiteral("PK_HAERINGITEMSETTINGS"), {"DisciplineCode", "Shots"})}),
        Generator(QStringLiteral("GEN_IMPORTLABELID"))});
}

} // namespace SchemaStepBuilders
