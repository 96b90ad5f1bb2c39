#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "app/schema_statements.h"
#include "app/schema_steps.h"

namespace schema_steps_test
{

namespace
{

// The last action of the kind on the named object (or table and column).
const TSchemaAction *FindAction(TSchemaActionKind kind, const QString &name,
                                const QString &column = QString())
{
  const TSchemaAction *found = nullptr;
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
    for (const TSchemaAction &a : step.Actions)
      if (a.Kind == kind &&
          (column.isEmpty() ? a.Name.compare(name, Qt::CaseInsensitive) == 0
                            : a.Table.compare(name, Qt::CaseInsensitive) == 0 &&
                                  a.Columns.value(0).compare(column, Qt::CaseInsensitive) == 0))
        found = &a;
  return found;
}

} // namespace

TEST(SchemaSteps, VersionsRunFrom11To58WithoutGapsOrStep10)
{
  QList<int> expected;
  for (int major = 1; major <= 5; ++major)
    for (int minor = 0; minor <= 9; ++minor)
    {
      const int tenths = major * 10 + minor;
      if (tenths >= 11 && tenths <= 58)
        expected.append(tenths);
    }
  QList<int> actual;
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
  {
    actual.append(step.VersionTenths);
    EXPECT_FALSE(step.Actions.empty()) << step.VersionTenths;
  }
  EXPECT_EQ(actual, expected);
  EXPECT_DOUBLE_EQ(LatestSchemaVersion(), 5.8);
}

TEST(SchemaSteps, VersionTextsUseThePointAndNoTrailingZero)
{
  EXPECT_EQ(SchemaVersionText(5.8), QStringLiteral("5.8"));
  EXPECT_EQ(SchemaVersionText(1.1), QStringLiteral("1.1"));
  EXPECT_EQ(SchemaVersionText(4.0), QStringLiteral("4"));
  EXPECT_EQ(SchemaVersionText(0.0), QStringLiteral("0"));
  EXPECT_EQ(SchemaVersionText(SchemaVersionSteps()[8].Version()), QStringLiteral("1.9"));
  EXPECT_EQ(SchemaVersionText(SchemaVersionSteps()[9].Version()), QStringLiteral("2"));
}

// Adding a NOT NULL column without default fails on a table that holds rows,
// so every NOT NULL column is either added with a default or added nullable
// and made NOT NULL by a later step after it was filled.
TEST(SchemaSteps, NotNullColumnsAreAddedWithADefaultOrFilledFirst)
{
  QSet<QString> addedNullable;
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
    for (const TSchemaAction &a : step.Actions)
    {
      const QString column = a.Table.toUpper() + QLatin1Char('.') + a.Columns.value(0).toUpper();
      if (a.Kind == TSchemaActionKind::AddOrAlterColumn)
      {
        EXPECT_TRUE(!a.NotNull || a.HasDefault) << column.toStdString() << " in " << step.VersionTenths;
        if (!a.NotNull)
          addedNullable.insert(column);
      }
      if (a.Kind == TSchemaActionKind::MakeColumnNotNull)
      {
        EXPECT_TRUE(addedNullable.contains(column)) << column.toStdString();
        const bool filledBefore =
            std::any_of(step.Actions.begin(), step.Actions.end(),
                        [&](const TSchemaAction &other)
                        {
                          return &other < &a && other.Kind == TSchemaActionKind::RunStatement &&
                                 other.Text.contains(a.Columns.value(0), Qt::CaseInsensitive);
                        });
        EXPECT_TRUE(filledBefore) << column.toStdString();
      }
    }
  for (const char *column : {"MinScore", "MaxScore"})
    EXPECT_NE(FindAction(TSchemaActionKind::MakeColumnNotNull, QStringLiteral("Disciplines"),
                         QString::fromLatin1(column)),
              nullptr);
  EXPECT_NE(
      FindAction(TSchemaActionKind::MakeColumnNotNull, QStringLiteral("Teams"), QStringLiteral("TeamName")),
      nullptr);
  EXPECT_NE(
      FindAction(TSchemaActionKind::MakeColumnNotNull, QStringLiteral("Totals"), QStringLiteral("Remarks")),
      nullptr);
}

// Firebird refuses DML on a table or column that DDL of the same uncommitted
// transaction created; a step's data statements only touch tables the step
// does not create or alter.
TEST(SchemaSteps, NoStepChangesDataOfATableItCreatesOrAlters)
{
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
  {
    QSet<QString> changed;
    for (const TSchemaAction &a : step.Actions)
    {
      if (a.Kind == TSchemaActionKind::CreateTable)
        changed.insert(a.Name.toUpper());
      if (a.Kind == TSchemaActionKind::AddOrAlterColumn)
        changed.insert(a.Table.toUpper());
    }
    for (const TSchemaAction &a : step.Actions)
    {
      if (a.Kind != TSchemaActionKind::RunStatement || a.Text.startsWith(QStringLiteral("ALTER ")))
        continue;
      const QStringList words =
          a.Text.toUpper().split(QRegularExpression(QStringLiteral("[^A-Z0-9_$]+")), Qt::SkipEmptyParts);
      for (const QString &table : changed)
        EXPECT_FALSE(words.contains(table)) << step.VersionTenths << ": " << table.toStdString();
    }
  }
}

// Firebird 3 refuses writes to the system tables.
TEST(SchemaSteps, NothingWritesToSystemTables)
{
  const QRegularExpression systemWrite(QStringLiteral("(UPDATE|INSERT\\s+INTO|DELETE\\s+FROM)\\s+RDB\\$"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
    for (const TSchemaAction &a : step.Actions)
      for (bool condition : {false, true})
        EXPECT_FALSE(SchemaActionStatement(a, condition).contains(systemWrite)) << step.VersionTenths;
  EXPECT_STREQ(SchemaCollationStatement, "ALTER CHARACTER SET ISO8859_1 SET DEFAULT COLLATION DU_NL");
  const TSchemaAction *nullable =
      FindAction(TSchemaActionKind::MakeColumnNullable, QStringLiteral("DIVISORTOTALS"),
                 QStringLiteral("DIVISORSCORE2"));
  ASSERT_NE(nullable, nullptr);
  EXPECT_EQ(SchemaActionStatement(*nullable, true),
            QStringLiteral("ALTER TABLE DIVISORTOTALS ALTER DIVISORSCORE2 DROP NOT NULL"));
  EXPECT_EQ(SchemaActionStatement(*nullable, false), QString());
}

struct StatementCase
{
  TSchemaActionKind Kind;
  const char *Name;   // object name, or table when Column is set
  const char *Column; // nullptr for named objects
  bool Condition;
  const char *Statement;
};

TEST(SchemaStatements, StatementsFollowTheExistenceCheck)
{
  using K = TSchemaActionKind;
  const StatementCase cases[] = {
      {K::AddOrAlterColumn, "CompetitionDisciplines", "DescriptionDiscipline1", false,
       "ALTER TABLE CompetitionDisciplines ADD DescriptionDiscipline1 VARCHAR(40) DEFAULT '' NOT NULL"},
      {K::AddOrAlterColumn, "Disciplines", "InnertenThresholdDistance", true,
       "ALTER TABLE Disciplines ALTER InnertenThresholdDistance TYPE NUMERIC(10, 4)"},
      {K::AddOrAlterColumn, "Totals", "ShootOff", false,
       "ALTER TABLE Totals ADD ShootOff NUMERIC(5, 1) DEFAULT NULL"},
      {K::AddOrAlterColumn, "Teams", "TeamName", false, "ALTER TABLE Teams ADD TeamName VARCHAR(50)"},
      {K::MakeColumnNotNull, "Teams", "TeamName", false, "ALTER TABLE Teams ALTER TeamName SET NOT NULL"},
      {K::MakeColumnNotNull, "Teams", "TeamName", true, ""},
      {K::ForeignKey, "FK_USTOTALS_PARTICIPANTS", nullptr, false,
       "ALTER TABLE UnlimitedSerieTotals ADD CONSTRAINT FK_USTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID) "
       "REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE"},
      {K::ForeignKey, "FK_PARTICIPANTS_SWEAPONSSPARE", nullptr, false,
       "ALTER TABLE Participants ADD CONSTRAINT FK_PARTICIPANTS_SWEAPONSSPARE FOREIGN KEY "
       "(ShooterWeaponSpareID) "
       "REFERENCES ShooterWeapons (ShooterWeaponID) ON DELETE SET NULL ON UPDATE CASCADE"},
      {K::ForeignKey, "FK_USTOTALS_PARTICIPANTS", nullptr, true, ""},
      {K::UniqueConstraint, "U_FINALTOTALS", nullptr, false,
       "ALTER TABLE FINALTOTALS ADD CONSTRAINT U_FINALTOTALS UNIQUE (PARTICIPANTID, TOTALNUMBER)"},
      {K::PrimaryKey, "PK_CLUBLICENSES", nullptr, false,
       "ALTER TABLE ClubLicenses ADD CONSTRAINT PK_CLUBLICENSES PRIMARY KEY (ClubLicense, LicenseType)"},
      {K::DropConstraint, "PK_SHOOTERLICENSES", nullptr, true,
       "ALTER TABLE ShooterLicenses DROP CONSTRAINT PK_SHOOTERLICENSES"},
      {K::DropConstraint, "PK_SHOOTERLICENSES", nullptr, false, ""},
      {K::Index, "I_PARTICIPANTS_SHOOTERDISCIPL", nullptr, false,
       "CREATE ASC INDEX I_PARTICIPANTS_SHOOTERDISCIPL ON PARTICIPANTS (ShooterID, CompetitionDisciplineID, "
       "CompetitionID)"},
      {K::Generator, "GEN_SHOOTERWEAPONID", nullptr, false, "CREATE GENERATOR GEN_SHOOTERWEAPONID"},
      {K::DropTableIfExists, "LaneOccupation", nullptr, true, "DROP TABLE LaneOccupation"},
      {K::DropTableIfExists, "LaneOccupation", nullptr, false, ""},
      {K::DropProcedure, "SP_COMPETITIONCLUBLICENSES", nullptr, true,
       "DROP PROCEDURE SP_COMPETITIONCLUBLICENSES"},
      {K::Trigger, "TR_SHOTS_DEL", nullptr, false,
       "CREATE TRIGGER TR_SHOTS_DEL FOR SHOTS ACTIVE AFTER DELETE POSITION 0 AS\r\nBEGIN\r\n"
       "  UPDATE Totals SET Modified = CURRENT_TIMESTAMP WHERE ParticipantID = OLD.ParticipantID AND "
       "TotalNumber = "
       "OLD.TotalNumber;\r\nEND;"},
  };
  for (const StatementCase &c : cases)
  {
    const TSchemaAction *action =
        c.Column ? FindAction(c.Kind, QString::fromLatin1(c.Name), QString::fromLatin1(c.Column))
                 : FindAction(c.Kind, QString::fromLatin1(c.Name));
    ASSERT_NE(action, nullptr) << c.Name;
    EXPECT_EQ(SchemaActionStatement(*action, c.Condition).toStdString(), std::string(c.Statement)) << c.Name;
  }
}

TEST(SchemaStatements, ChecksLookUpUpperCasedNames)
{
  const TSchemaAction *widen = FindAction(TSchemaActionKind::AddOrAlterColumn, QStringLiteral("Disciplines"),
                                          QStringLiteral("InnertenThresholdDistance"));
  ASSERT_NE(widen, nullptr);
  const TSchemaCheck column = SchemaActionCheck(*widen);
  EXPECT_EQ(column.Query, QStringLiteral("SELECT 1 AS F1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                         ":RELATION_NAME and RDB$FIELD_NAME = :FIELD_NAME"));
  ASSERT_EQ(column.Params.size(), 2);
  EXPECT_EQ(column.Params[0], qMakePair(QStringLiteral("RELATION_NAME"), QStringLiteral("DISCIPLINES")));
  EXPECT_EQ(column.Params[1],
            qMakePair(QStringLiteral("FIELD_NAME"), QStringLiteral("INNERTENTHRESHOLDDISTANCE")));
  EXPECT_FALSE(column.ReadsNullFlag);

  const TSchemaAction *trigger = FindAction(TSchemaActionKind::Trigger, QStringLiteral("TR_SHOTS_INS"));
  ASSERT_NE(trigger, nullptr);
  const TSchemaCheck triggerCheck = SchemaActionCheck(*trigger);
  EXPECT_EQ(triggerCheck.Query,
            QStringLiteral("SELECT 1 AS F1 FROM RDB$TRIGGERS t WHERE t.RDB$TRIGGER_NAME = :TRIGGER_NAME"));
  EXPECT_TRUE(SchemaActionRunsAsScript(*trigger));

  const TSchemaAction *notNull =
      FindAction(TSchemaActionKind::MakeColumnNotNull, QStringLiteral("Totals"), QStringLiteral("Remarks"));
  ASSERT_NE(notNull, nullptr);
  EXPECT_TRUE(SchemaActionCheck(*notNull).ReadsNullFlag);

  const TSchemaAction *run = FindAction(TSchemaActionKind::RunStatement, QString());
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(SchemaActionCheck(*run).Query.isEmpty());
}

TEST(SchemaStatements, GeneratorQueryQuotesTheUpperCasedName)
{
  EXPECT_EQ(SchemaGeneratorValueQuery(QStringLiteral("Gen_TargetID"), 0),
            QStringLiteral("SELECT GEN_ID(\"GEN_TARGETID\", 0) AS F1 FROM RDB$DATABASE"));
  EXPECT_EQ(SchemaGeneratorValueQuery(QStringLiteral("GEN_TARGETID"), 9963),
            QStringLiteral("SELECT GEN_ID(\"GEN_TARGETID\", 9963) AS F1 FROM RDB$DATABASE"));
  const TSchemaAction *raise = FindAction(TSchemaActionKind::RaiseGenerator, QStringLiteral("GEN_RINGID"));
  ASSERT_NE(raise, nullptr);
  EXPECT_EQ(raise->Minimum, 10000);
}

TEST(SchemaStatements, FailureMessageHasTheDutchLayout)
{
  EXPECT_EQ(SchemaFailureText(TSchemaActionKind::AddOrAlterColumn),
            QStringLiteral("Fout tijdens aanmaken veld met statement:"));
  EXPECT_EQ(SchemaFailureText(TSchemaActionKind::MakeColumnNotNull),
            QStringLiteral("Fout tijdens aanmaken veld met statement:"));
  EXPECT_EQ(SchemaFailureText(TSchemaActionKind::DropTableIfExists),
            QStringLiteral("Fout tijdens verwijderen table met statement:"));
  EXPECT_EQ(SchemaFailureText(TSchemaActionKind::RunStatement), QString());
  EXPECT_EQ(SchemaFailureText(TSchemaActionKind::RaiseGenerator), QString());
  EXPECT_EQ(
      SchemaFailureMessage(QStringLiteral("Fout tijdens aanmaken tabel met statement:"),
                           QStringLiteral("CREATE TABLE X (A INTEGER)"), QStringLiteral("Table X exists")),
      QStringLiteral("Fout tijdens aanmaken tabel met statement:\r\n\r\nCREATE TABLE X (A INTEGER)\r\n\r\n"
                     "met foutmelding:\r\n\r\nTable X exists"));
}

} // namespace schema_steps_test
