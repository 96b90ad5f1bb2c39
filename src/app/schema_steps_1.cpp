#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

void AddSteps1(std::vector<TSchemaVersionStep> &steps)
{
  const TStepList step(steps);
  const auto intNN = IntegerNotNullColumn;
  const auto intN = IntegerColumn;

  step(11,
       {CreateTable(QStringLiteral("LigaParticipants"),
                    {intNN("LigaParticipantID"), intNN("CompetitionID"), intNN("TeamNumber"),
                     intNN("TeamPosition"), intNN("ParticipantID"), QStringLiteral("ShootOff NUMERIC(3, 1)"),
                     ForeignKeyClause(QStringLiteral("FK_LIGAPARTICI_COMPETITIONS"), {"CompetitionID"},
                                      QStringLiteral("Competitions"), {"CompetitionID"}),
                     ForeignKeyClause(QStringLiteral("FK_LIGAPARTICI_PARTICIPANTS"), {"ParticipantID"},
                                      QStringLiteral("Participants"), {"ParticipantID"}),
                     PrimaryKeyClause(QStringLiteral("PK_LIGAPARTICIPANTS"), {"LigaParticipantID"})}),
        Generator(QStringLiteral("GEN_LIGAPARTICIPANTID"))});

  step(12, {DropConstraint(QStringLiteral("U_PARTICIPANTS"), QStringLiteral("PARTICIPANTS")),
            Index(QStringLiteral("I_PARTICIPANTS_SHOOTERDISCIPL"), QStringLiteral("PARTICIPANTS"),
                  {"ShooterID", "CompetitionDisciplineID", "CompetitionID"}, false, false)});

  // These NOT NULL columns have no default and the tables hold rows: they are
  // added nullable, filled by 1.4 and only then made NOT NULL.
  step(13, {Column(QStringLiteral("Disciplines"), QStringLiteral("MinScore"), QStringLiteral("INTEGER")),
            Column(QStringLiteral("Disciplines"), QStringLiteral("MaxScore"), QStringLiteral("INTEGER")),
            Column(QStringLiteral("Teams"), QStringLiteral("TeamName"), QStringLiteral("VARCHAR(50)"))});

  // The composed team name is cut to the column's 50 characters as a whole;
  // a team without (known) club gets the empty name and city.
  step(
      14,
      {Run(QStringLiteral("UPDATE Disciplines SET MinScore = COALESCE(MinScore, 0), "
                          "MaxScore = COALESCE(MaxScore, 10) WHERE MinScore IS NULL OR MaxScore IS NULL")),
       Run(QStringLiteral(
           "UPDATE Teams t SET t.TeamName = SUBSTRING("
           "SUBSTRING(COALESCE((SELECT c.ClubName FROM Clubs c WHERE c.ClubID = t.ClubID), '') FROM 1 FOR 48)"
           " || COALESCE((SELECT ' - ' || c.ClubCity FROM Clubs c WHERE c.ClubID = t.ClubID "
           "AND c.ClubCity <> ''), '')"
           " || ' ' || COALESCE(CAST(t.TeamNumber AS VARCHAR(11)), '') FROM 1 FOR 50) WHERE t.TeamName IS "
           "NULL")),
       MakeNotNull(QStringLiteral("Disciplines"), QStringLiteral("MinScore")),
       MakeNotNull(QStringLiteral("Disciplines"), QStringLiteral("MaxScore")),
       MakeNotNull(QStringLiteral("Teams"), QStringLiteral("TeamName"))});

  step(15, {Run(QStringLiteral("DELETE FROM UnlimitedSerieTotals ust WHERE NOT EXISTS "
                               "(SELECT 1 FROM Participants p WHERE p.ParticipantID = ust.ParticipantID)"))});

  step(16, {ForeignKey(QStringLiteral("FK_USTOTALS_PARTICIPANTS"), QStringLiteral("UnlimitedSerieTotals"),
                       {"ParticipantID"}, QStringLiteral("Participants"), {"ParticipantID"})});

  // Added nullable for the same reason as 1.3; 1.8 fills it and makes it NOT NULL.
  step(17, {Column(QStringLiteral("Totals"), QStringLiteral("Remarks"), QStringLiteral("VARCHAR(30)"))});

  step(18, {Run(QStringLiteral("UPDATE Totals SET Remarks = '' WHERE Remarks IS NULL")),
            MakeNotNull(QStringLiteral("Totals"), QStringLiteral("Remarks"))});

  step(19,
       {ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("ForceTenth"),
                          QStringLiteral("INTEGER"), QStringLiteral("1"), true),
        CreateTable(QStringLiteral("Templates"),
                    {intNN("TemplateID"), QStringLiteral("Description VARCHAR(40) NOT NULL"),
                     PrimaryKeyClause(QStringLiteral("PK_TEMPLATES"), {"TemplateID"})}),
        CreateTable(QStringLiteral("TemplateDisciplines"),
                    {intNN("TemplateDisciplineID"), intNN("TemplateID"), intNN("DisciplineID"),
                     QStringLiteral("Description VARCHAR(40) NOT NULL"),
                     QStringLiteral("DisciplineCode VARCHAR(15) NOT NULL"), intN("TargetReaderTargetID"),
                     intNN("MultiDiscipline"), intN("LinkDisciplineID1"), intN("LinkDisciplineID2"),
                     intN("LinkDisciplineID3"), intNN("ForceTenth"),
                     PrimaryKeyClause(QStringLiteral("PK_TEMPLATEDISCIPLINES"), {"TemplateDisciplineID"}),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLDISC_TEMPLATES"), {"TemplateID"},
                                      QStringLiteral("Templates"), {"TemplateID"}),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLDISC_DISCIPLINES"), {"DisciplineID"},
                                      QStringLiteral("Disciplines"), {"DisciplineID"}),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLDISC_TEMPLDISC1"), {"LinkDisciplineID1"},
                                      QStringLiteral("TemplateDisciplines"), {"TemplateDisciplineID"},
                                      Ref::SetNull, Ref::Cascade),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLDISC_TEMPLDISC2"), {"LinkDisciplineID2"},
                                      QStringLiteral("TemplateDisciplines"), {"TemplateDisciplineID"},
                                      Ref::SetNull, Ref::Cascade),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLDISC_TEMPLDISC3"), {"LinkDisciplineID3"},
                                      QStringLiteral("TemplateDisciplines"), {"TemplateDisciplineID"},
                                      Ref::SetNull, Ref::Cascade)}),
        CreateTable(
            QStringLiteral("TemplateCategories"),
            {intNN("TemplateCategoryID"),
             intNN("TemplateDisciplineID"),
             QStringLiteral("Description VARCHAR(30) NOT NULL"),
             QStringLiteral("CategoryCode CHAR(10) NOT NULL"),
             intN("MinimumAge"),
             intNN("AgeMeasuredOnYear"),
             intN("MaximumAge"),
             QStringLiteral("Sex CHAR(1) NOT NULL"),
             intNN("PersonalShots"),
             intNN("PersonalTenth"),
             QStringLiteral("PersonalPrice NUMERIC(18, 2)"),
             intNN("TeamShots"),
             intNN("TeamTenth"),
             QStringLiteral("TeamPrice NUMERIC(18, 2)"),
             intNN("ShootersInTeam"),
             intNN("MaxShootersInTeam"),
             intNN("UnlimitedSerieTenth"),
             QStringLiteral("UnlimitedSeriePrice NUMERIC(18, 2)"),
             intNN("ChampionshipTenth"),
             QStringLiteral("ChampionshipPrice NUMERIC(18, 2)"),
             intNN("SerieSize"),
             PrimaryKeyClause(QStringLiteral("PK_TEMPLATECATEGORIES"), {"TemplateCategoryID"}),
             ForeignKeyClause(QStringLiteral("FK_TEMPLCAT_TEMPLDISC"), {"TemplateDisciplineID"},
                              QStringLiteral("TemplateDisciplines"), {"TemplateDisciplineID"}),
             UniqueClause(QStringLiteral("U_TEMPLCATEGORIES"), {"TemplateDisciplineID", "CategoryCode"})}),
        CreateTable(QStringLiteral("TemplateClasses"),
                    {intNN("TemplateClassID"), intNN("TemplateCategoryID"),
                     QStringLiteral("Description VARCHAR(30) NOT NULL"),
                     QStringLiteral("ClassCode CHAR(10) NOT NULL"), intNN("ShotsOnVisual"),
                     intNN("PerformanceThreshold"), intNN("PersonalWinners"), intNN("TeamWinners"),
                     intNN("UnlimitedSerieWinners"), intNN("ChampionshipWinners"),
                     PrimaryKeyClause(QStringLiteral("PK_TEMPLATECLASSES"), {"TemplateClassID"}),
                     ForeignKeyClause(QStringLiteral("FK_TEMPLCLASS_TEMPLCAT"), {"TemplateCategoryID"},
                                      QStringLiteral("TemplateCategories"), {"TemplateCategoryID"}),
                     UniqueClause(QStringLiteral("U_TEMPLCLASSES"), {"TemplateCategoryID", "ClassCode"})}),
        Generator(QStringLiteral("GEN_TEMPLATEID")), Generator(QStringLiteral("GEN_TEMPLATEDISCIPLINEID")),
        Generator(QStringLiteral("GEN_TEMPLATECATEGORYID")),
        Generator(QStringLiteral("GEN_TEMPLATECLASSID"))});
}

} // namespace SchemaStepBuilders
