#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

void AddSteps2(std::vector<TSchemaVersionStep> &steps)
{
  const TStepList step(steps);
  const auto intNN = IntegerNotNullColumn;
  const auto intN = IntegerColumn;

  // Identifiers below 10000 stay free for the built-in reference rows.
  step(20, {RaiseGenerator(QStringLiteral("GEN_DISCIPLINEID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_TARGETID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_RINGID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_TEMPLATEID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_TEMPLATEDISCIPLINEID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_TEMPLATECATEGORYID"), 10000),
            RaiseGenerator(QStringLiteral("GEN_TEMPLATECLASSID"), 10000)});

  step(21, {CreateTable(
                QStringLiteral("FinalDisplays"),
                {intNN("FinalDisplayID"), intNN("CompetitionID"), intN("FinalID"),
                 QStringLiteral("Description VARCHAR(30) NOT NULL"), intNN("DisplayType"), intNN("ZoomType"),
                 intNN("ZoomNumber"), intNN("ShotColorMax"), intNN("ShotColorBeforeMax"),
                 intNN("ShotColorNormal"), intNN("ShotNumber"), intNN("ShowCounter"),
                 intNN("CountdownDuration"), QStringLiteral("CounterStartTime TIMESTAMP NOT NULL"),
                 PrimaryKeyClause(QStringLiteral("PK_FINALDISPLAYS"), {"FinalDisplayID"}),
                 ForeignKeyClause(QStringLiteral("FK_FINALDISPLAYS_COMPETITIONS"), {"CompetitionID"},
                                  QStringLiteral("Competitions"), {"CompetitionID"}),
                 ForeignKeyClause(QStringLiteral("FK_FINALDISPLAYS_FINALS"), {"FinalID"},
                                  QStringLiteral("Finals"), {"FinalID"}, Ref::SetNull, Ref::Cascade)}),
            Generator(QStringLiteral("GEN_FINALDISPLAYID"))});

  // FinalDisplays may hold rows (written since 2.1): the new NOT NULL column
  // gets the default a new display row starts with.
  step(22, {ColumnWithDefault(QStringLiteral("FinalDisplays"), QStringLiteral("FinalNumber"),
                              QStringLiteral("INT"), QStringLiteral("0"), true),
            CreateTable(
                QStringLiteral("FinalSighterShots"),
                QStringList{intNN("FinalID"), intNN("FinalNumber"), intNN("ShotNumber")} + ShotColumns(true) +
                    QStringList{PrimaryKeyClause(QStringLiteral("PK_FINALSIGHTERSHOTS"),
                                                 {"FinalID", "FinalNumber", "ShotNumber"}),
                                ForeignKeyClause(QStringLiteral("FK_FINALSS_FINALTOTALS"),
                                                 {"FinalID", "FinalNumber"}, QStringLiteral("FinalTotals"),
                                                 {"FinalID", "FinalNumber"})}),
            CreateTable(
                QStringLiteral("ShooterPhotos"),
                {intNN("ShooterID"), intNN("ShooterPhotoType"),
                 QStringLiteral("Photo BLOB SUB_TYPE 0 SEGMENT SIZE 80"),
                 QStringLiteral("PhotoContentType VARCHAR(20) NOT NULL"),
                 QStringLiteral("Created TIMESTAMP NOT NULL"), QStringLiteral("Modified TIMESTAMP NOT NULL"),
                 PrimaryKeyClause(QStringLiteral("PK_SHOOTERPHOTOS"), {"ShooterID", "ShooterPhotoType"}),
                 ForeignKeyClause(QStringLiteral("FK_SHOOTERPHOTOS_SHOOTERS"), {"ShooterID"},
                                  QStringLiteral("Shooters"), {"ShooterID"})})});

  step(23,
       {Unique(QStringLiteral("U_FINALTOTALS"), QStringLiteral("FINALTOTALS"),
               {"PARTICIPANTID", "TOTALNUMBER"}),
        CreateTable(QStringLiteral("ImportShotQueue"),
                    QStringList{intNN("ImportShotQueueID"), intNN("ParticipantID"), intNN("TotalNumber"),
                                intNN("ShotNumber")} +
                        ShotColumns(false) +
                        QStringList{intNN("EventType"), PrimaryKeyClause(QStringLiteral("PK_IMPORTSHOTQUEUE"),
                                                                         {"ImportShotQueueID"})}),
        CreateTable(QStringLiteral("ImportTotalQueue"),
                    {intNN("ImportTotalQueueID"), intNN("ParticipantID"), intNN("TotalNumber"),
                     QStringLiteral("Total NUMERIC(5, 1)"),
                     PrimaryKeyClause(QStringLiteral("PK_IMPORTTOTALQUEUE"), {"ImportTotalQueueID"})}),
        Generator(QStringLiteral("GEN_IMPORTSHOTQUEUEID")),
        Generator(QStringLiteral("GEN_IMPORTTOTALQUEUEID"))});

  step(24,
       {Trigger(QStringLiteral("TR_SHOTS_INS"), QStringLiteral("SHOTS"),
                TotalsModifiedBody(QStringLiteral("NEW")), M::After, E::Insert, 0),
        Trigger(QStringLiteral("TR_SHOTS_UPD"), QStringLiteral("SHOTS"),
                TotalsModifiedBody(QStringLiteral("NEW")), M::After, E::Update, 0),
        Trigger(QStringLiteral("TR_SHOTS_DEL"), QStringLiteral("SHOTS"),
                TotalsModifiedBody(QStringLiteral("OLD")), M::After, E::Delete, 0),
        Index(QStringLiteral("I_TOTALS_MODIFIED"), QStringLiteral("TOTALS"), {"Modified"}, false, false)});

  // Sort keys are compared byte by byte (COLLATE ISO8859_1): the Dutch
  // collation that the upgrade makes the default ignores the '-' of the
  // filler of an absent series or round and would rank such rows above
  // complete ones.
  step(25, {CreateTable(
                QStringLiteral("RoundTotals"),
                {intNN("ParticipantID"), intNN("TotalNumber"), QStringLiteral("Total NUMERIC(5, 1) NOT NULL"),
                 QStringLiteral("SortKey VARCHAR(1024) NOT NULL COLLATE ISO8859_1"), intNN("ForCalculation"),
                 PrimaryKeyClause(QStringLiteral("PK_ROUNDTOTALS"), {"ParticipantID", "TotalNumber"}),
                 ForeignKeyClause(QStringLiteral("FK_ROUNDTOTALS_TOTALS"), {"ParticipantID", "TotalNumber"},
                                  QStringLiteral("Totals"), {"ParticipantID", "TotalNumber"})}),
            CreateTable(QStringLiteral("PeriodTotals"),
                        {intNN("ParticipantID"), QStringLiteral("PeriodTotal NUMERIC(9, 2) NOT NULL"),
                         QStringLiteral("PeriodAverage NUMERIC(9, 2) NOT NULL"), intNN("PeriodRoundCount"),
                         QStringLiteral("PreviousTotal NUMERIC(9, 2)"),
                         QStringLiteral("PreviousAverage NUMERIC(9, 2)"), intN("PreviousRoundCount"),
                         QStringLiteral("SortKey VARCHAR(1024) NOT NULL COLLATE ISO8859_1"),
                         PrimaryKeyClause(QStringLiteral("PK_PERIODTOTALS"), {"ParticipantID"}),
                         ForeignKeyClause(QStringLiteral("FK_PERIODTOTALS_PARTICIPANTS"), {"ParticipantID"},
                                          QStringLiteral("Participants"), {"ParticipantID"})}),
            CreateTable(
                QStringLiteral("CompetitionRounds"),
                {intNN("CompetitionID"), intNN("TotalNumber"), intNN("Mandatory"),
                 PrimaryKeyClause(QStringLiteral("PK_COMPETITIONROUNDS"), {"CompetitionID", "TotalNumber"}),
                 ForeignKeyClause(QStringLiteral("FK_COMPROUNDS_COMPETITIONS"), {"CompetitionID"},
                                  QStringLiteral("Competitions"), {"CompetitionID"})})});

  step(26, {CreateTable(QStringLiteral("HaeringTRTLink"),
                        {intNN("TargetReaderTargetID"),
                         QStringLiteral("HaeringDisciplineCode VARCHAR(100) NOT NULL"),
                         PrimaryKeyClause(QStringLiteral("PK_HAERINGTRTLINK"), {"TargetReaderTargetID"})}),
            CreateTable(QStringLiteral("HaeringCDLink"),
                        {QStringLiteral("DisciplineCode VARCHAR(15) NOT NULL"),
                         QStringLiteral("HaeringDisciplineCode VARCHAR(100) NOT NULL"),
                         PrimaryKeyClause(QStringLiteral("PK_HAERINGCDLINK"), {"DisciplineCode"})})});

  step(27, {Run(QStringLiteral("ALTER TABLE Disciplines ALTER InnerTenThreshold TO InnerTenThresholdPoints")),
            Column(QStringLiteral("Disciplines"), QStringLiteral("InnerTenThresholdDistance"),
                   QStringLiteral("NUMERIC(8, 2)"))});

  step(28,
       {ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("DescriptionDiscipline1"),
                          QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true),
        ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("DescriptionDiscipline2"),
                          QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true),
        ColumnWithDefault(QStringLiteral("CompetitionDisciplines"), QStringLiteral("DescriptionDiscipline3"),
                          QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true)});

  step(29, {ColumnWithDefault(QStringLiteral("TemplateDisciplines"), QStringLiteral("DescriptionDiscipline1"),
                              QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true),
            ColumnWithDefault(QStringLiteral("TemplateDisciplines"), QStringLiteral("DescriptionDiscipline2"),
                              QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true),
            ColumnWithDefault(QStringLiteral("TemplateDisciplines"), QStringLiteral("DescriptionDiscipline3"),
                              QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true),
            ColumnWithDefault(QStringLiteral("Targets"), QStringLiteral("HorizontalBlocks"),
                              QStringLiteral("Integer"), QStringLiteral("0"), true)});
}

} // namespace SchemaStepBuilders
