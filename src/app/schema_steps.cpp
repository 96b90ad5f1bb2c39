#include "app/schema_steps.h"

namespace
{

using Ref = TSchemaRefAction;

// Table definitions are written as column and constraint clauses and joined
// into one CREATE TABLE statement.
QString CreateTableText(const QString &table, const QStringList &clauses)
{
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, clauses.join(QStringLiteral(", ")));
}

QString RefActionText(Ref action)
{
  switch (action)
  {
  case Ref::NoAction:
    return QStringLiteral("NO ACTION");
  case Ref::Cascade:
    return QStringLiteral("CASCADE");
  case Ref::SetNull:
    return QStringLiteral("SET NULL");
  case Ref::SetDefault:
    return QStringLiteral("SET DEFAULT");
  }
  return QString();
}

QString PrimaryKeyClause(const QString &name, const QStringList &columns)
{
  return QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(name, columns.join(QStringLiteral(", ")));
}

QString UniqueClause(const QString &name, const QStringList &columns)
{
  return QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(name, columns.join(QStringLiteral(", ")));
}

QString ForeignKeyClause(const QString &name, const QStringList &columns, const QString &parent,
                         const QStringList &parentColumns, Ref onDelete = Ref::Cascade,
                         Ref onUpdate = Ref::Cascade)
{
  return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON DELETE %5 ON UPDATE %6")
      .arg(name, columns.join(QStringLiteral(", ")), parent, parentColumns.join(QStringLiteral(", ")),
           RefActionText(onDelete), RefActionText(onUpdate));
}

TSchemaAction CreateTable(const QString &table, const QStringList &clauses)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::CreateTable;
  a.Name = table;
  a.Text = CreateTableText(table, clauses);
  return a;
}

// A column without default; nullable unless notNull.
TSchemaAction Column(const QString &table, const QString &column, const QString &type, bool notNull = false)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::AddOrAlterColumn;
  a.Table = table;
  a.Columns = QStringList{column};
  a.Text = type;
  a.NotNull = notNull;
  return a;
}

// A column with a default; every NOT NULL column added to a table that may
// hold rows has one, so existing rows read the default.
TSchemaAction ColumnWithDefault(const QString &table, const QString &column, const QString &type,
                                const QString &defaultText, bool notNull)
{
  TSchemaAction a = Column(table, column, type, notNull);
  a.HasDefault = true;
  a.DefaultText = defaultText;
  return a;
}

TSchemaAction MakeNullable(const QString &table, const QString &column)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::MakeColumnNullable;
  a.Table = table;
  a.Columns = QStringList{column};
  return a;
}

TSchemaAction MakeNotNull(const QString &table, const QString &column)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::MakeColumnNotNull;
  a.Table = table;
  a.Columns = QStringList{column};
  return a;
}

TSchemaAction ForeignKey(const QString &name, const QString &child, const QStringList &columns,
                         const QString &parent, const QStringList &parentColumns, Ref onDelete = Ref::Cascade,
                         Ref onUpdate = Ref::Cascade)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::ForeignKey;
  a.Name = name;
  a.Table = child;
  a.Columns = columns;
  a.ParentTable = parent;
  a.ParentColumns = parentColumns;
  a.OnDelete = onDelete;
  a.OnUpdate = onUpdate;
  return a;
}

TSchemaAction Unique(const QString &name, const QString &table, const QStringList &columns)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::UniqueConstraint;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  return a;
}

TSchemaAction PrimaryKey(const QString &name, const QString &table, const QStringList &columns)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::PrimaryKey;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  return a;
}

TSchemaAction DropConstraint(const QString &name, const QString &table)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropConstraint;
  a.Name = name;
  a.Table = table;
  return a;
}

TSchemaAction Index(const QString &name, const QString &table, const QStringList &columns, bool unique,
                    bool descending)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Index;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  a.Unique = unique;
  a.Descending = descending;
  return a;
}

TSchemaAction Generator(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Generator;
  a.Name = name;
  return a;
}

TSchemaAction RaiseGenerator(const QString &name, qint64 minimum)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::RaiseGenerator;
  a.Name = name;
  a.Minimum = minimum;
  return a;
}

TSchemaAction Trigger(const QString &name, const QString &table, const QString &body,
                      TSchemaTriggerMoment moment, TSchemaTriggerEvent event, int position)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Trigger;
  a.Name = name;
  a.Table = table;
  a.Text = body;
  a.Moment = moment;
  a.Event = event;
  a.Position = position;
  return a;
}

TSchemaAction DropTableIfExists(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropTableIfExists;
  a.Name = name;
  return a;
}

TSchemaAction DropProcedure(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropProcedure;
  a.Name = name;
  return a;
}

TSchemaAction CreateProcedure(const QString &name, const QString &text)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::CreateProcedure;
  a.Name = name;
  a.Text = text;
  return a;
}

TSchemaAction Run(const QString &statement)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::RunStatement;
  a.Text = statement;
  return a;
}

// The competition licence of a club or shooter: the licence of the type the
// competition uses, or else the prefix and number of a licence of a visible
// type. Both selections take the first row in licence-type order, so the
// procedure returns one row whatever the data: a holder with two licences of
// listed types gets the first of them instead of a "multiple rows" error,
// and the fallback is the same row on every call. A licence type without
// prefix counts as an empty prefix.
QString LicenseProcedureText(const QString &procedure, const QString &holderParam, const QString &table,
                             const QString &alias, const QString &licenseColumn, const QString &holderColumn)
{
  QString text =
      QStringLiteral("CREATE PROCEDURE %PROC% (\r\n"
                     "  COMPETITIONID INTEGER,\r\n"
                     "  %HOLDER% INTEGER)\r\n"
                     "RETURNS (\r\n"
                     "  COMPETITIONLICENSE VARCHAR(35),\r\n"
                     "  FIRSTLICENSE VARCHAR(25),\r\n"
                     "  FIRSTLICENSEPREFIX VARCHAR(10))\r\n"
                     "AS\r\n"
                     "DECLARE VARIABLE COMPETITIONLICENSEPREFIX VARCHAR(10);\r\n"
                     "BEGIN\r\n"
                     "  COMPETITIONLICENSE = NULL;\r\n"
                     "  COMPETITIONLICENSEPREFIX = NULL;\r\n"
                     "  SELECT FIRST 1 %A%.%LIC%, LT.LICENSEPREFIX\r\n"
                     "  FROM %TABLE% %A%\r\n"
                     "  JOIN LICENSETYPES LT ON (LT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "  JOIN COMPETITIONLICENSETYPE CLT ON (CLT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "  WHERE %A%.%HOLDERCOL% = :%HOLDER%\r\n"
                     "    AND CLT.COMPETITIONID = :COMPETITIONID\r\n"
                     "  ORDER BY %A%.LICENSETYPE, %A%.%LIC%\r\n"
                     "  INTO :COMPETITIONLICENSE, :COMPETITIONLICENSEPREFIX;\r\n"
                     "  FIRSTLICENSE = COMPETITIONLICENSE;\r\n"
                     "  FIRSTLICENSEPREFIX = COMPETITIONLICENSEPREFIX;\r\n"
                     "  IF (FIRSTLICENSE IS NULL AND FIRSTLICENSEPREFIX IS NULL) THEN\r\n"
                     "    SELECT FIRST 1 %A%.%LIC%, LT.LICENSEPREFIX\r\n"
                     "    FROM %TABLE% %A%\r\n"
                     "    JOIN LICENSETYPES LT ON (LT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "    WHERE %A%.%HOLDERCOL% = :%HOLDER%\r\n"
                     "      AND LT.ISVISIBLE = 1\r\n"
                     "    ORDER BY %A%.LICENSETYPE, %A%.%LIC%\r\n"
                     "    INTO :FIRSTLICENSE, :FIRSTLICENSEPREFIX;\r\n"
                     "  IF (COMPETITIONLICENSE IS NULL) THEN\r\n"
                     "    COMPETITIONLICENSE = COALESCE(FIRSTLICENSEPREFIX, '') || FIRSTLICENSE;\r\n"
                     "  SUSPEND;\r\n"
                     "END;");
  text.replace(QStringLiteral("%PROC%"), procedure);
  text.replace(QStringLiteral("%HOLDERCOL%"), holderColumn);
  text.replace(QStringLiteral("%HOLDER%"), holderParam);
  text.replace(QStringLiteral("%TABLE%"), table);
  text.replace(QStringLiteral("%A%"), alias);
  text.replace(QStringLiteral("%LIC%"), licenseColumn);
  return text;
}

QString ClubLicensesProcedure()
{
  return LicenseProcedureText(QStringLiteral("SP_COMPETITIONCLUBLICENSES"), QStringLiteral("CLUBID"),
                              QStringLiteral("CLUBLICENSES"), QStringLiteral("CL"),
                              QStringLiteral("CLUBLICENSE"), QStringLiteral("CLUBID"));
}

QString ShooterLicensesProcedure()
{
  return LicenseProcedureText(QStringLiteral("SP_COMPETITIONSHOOTERLICENSES"), QStringLiteral("SHOOTERID"),
                              QStringLiteral("SHOOTERLICENSES"), QStringLiteral("SL"),
                              QStringLiteral("LICENSE"), QStringLiteral("SHOOTERID"));
}

// Shots of the import queue, of finals and of series share one layout.
QStringList ShotColumns(bool innerTenNotNull)
{
  return QStringList{QStringLiteral("Shot NUMERIC(3, 1) NOT NULL"), QStringLiteral("XOffset NUMERIC(8, 4)"),
                     QStringLiteral("YOffset NUMERIC(8, 4)"),
                     innerTenNotNull ? QStringLiteral("InnerTen INTEGER NOT NULL")
                                     : QStringLiteral("InnerTen INTEGER"),
                     QStringLiteral("Duration TIME")};
}

QString TotalsModifiedBody(const QString &row)
{
  return QStringLiteral(
             "  UPDATE Totals SET Modified = CURRENT_TIMESTAMP WHERE ParticipantID = %1.ParticipantID "
             "AND TotalNumber = %1.TotalNumber;")
      .arg(row);
}

std::vector<TSchemaVersionStep> BuildSteps()
{
  using M = TSchemaTriggerMoment;
  using E = TSchemaTriggerEvent;
  const QString integerNotNull = QStringLiteral(" INTEGER NOT NULL");
  auto intNN = [&](const char *name) { return QString::fromLatin1(name) + integerNotNull; };
  auto intN = [](const char *name) { return QString::fromLatin1(name) + QStringLiteral(" INTEGER"); };

  std::vector<TSchemaVersionStep> steps;
  auto step = [&](int tenths, std::vector<TSchemaAction> actions) {
    steps.push_back(TSchemaVersionStep{tenths, std::move(actions)});
  };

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

  return steps;
}

} // namespace

const std::vector<TSchemaVersionStep> &SchemaVersionSteps()
{
  static const std::vector<TSchemaVersionStep> steps = BuildSteps();
  return steps;
}

double LatestSchemaVersion()
{
  return SchemaVersionSteps().back().Version();
}
