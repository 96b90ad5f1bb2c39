/*
 * Tests the schema upgrade that a connect runs. Copies of a base or template database are opened
 * through TVnDatabase, and the result is read back with TDirectDatabase straight from the Firebird
 * system tables. ExpectedSchema replays the declared version steps into sets of names, and the
 * fresh-database test checks the upgraded file against those sets. The fixture installs a
 * recording backup/restore UI for each test and sends upgrade backups to its own temporary folder,
 * so tests can count the backups made and the questions asked. Other tests cover which steps the
 * stored version lets run, a failing step and going back to a backup, data conversion in a
 * populated database, the collation, raising generators and the licence procedures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/notify_event_list.h"
#include "app/schema_steps.h"
#include "app/sql_metadata_manager.h"
#include "database_test_support.h"
#include "direct_database.h"
#include "framework/fb_services.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "support/template_database.h"

namespace schema_upgrade_test
{

namespace
{

// What the version steps leave in a database, gathered from the steps in
// their order (a constraint dropped by one step and created again by a later
// one exists at the end).
struct TExpectedSchema
{
  // Upper-cased names of the tables that CreateTable actions make.
  QSet<QString> Tables;
  // Keys are upper-cased; a DropTableIfExists action removes every key of that table from this set
  // and the two nullability sets below.
  QSet<QString> Columns; // TABLE.COLUMN
  // A column in neither this set nor NullableColumns has its nullability left unchecked by the
  // fresh-database test.
  QSet<QString> NotNullColumns;
  QSet<QString> NullableColumns;
  QSet<QString> Constraints;
  // Constraints that a DropConstraint action removed and no later action created again; the test
  // expects these to be absent.
  QSet<QString> DroppedConstraints;
  QSet<QString> Indices;
  QSet<QString> Generators;
  // The Minimum of the last RaiseGenerator action per generator, because a later step's value
  // overwrites an earlier one; the test checks the generator is at least this value.
  QMap<QString, qint64> GeneratorMinimum;
  QSet<QString> Triggers;
  QSet<QString> Procedures;
};

// The clauses of a CREATE TABLE text, split at the commas outside
// parentheses.
QStringList TableClauses(const QString &text)
{
  // The first '(' and the last ')' bound the body, so nested parentheses such as VARCHAR(25) or
  // PRIMARY KEY (A) stay inside it.
  const qsizetype open = text.indexOf(QLatin1Char('('));
  const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
  const QString body = text.mid(open + 1, close - open - 1);
  QStringList clauses;
  QString current;
  // Depth counts open parentheses, so a comma inside NUMERIC(8,4) does not split a clause. For
  // example, "A INTEGER NOT NULL, B NUMERIC(8,4), CONSTRAINT PK_T PRIMARY KEY (A)" gives three
  // clauses.
  int depth = 0;
  for (const QChar c : body)
  {
    if (c == QLatin1Char('('))
      ++depth;
    else if (c == QLatin1Char(')'))
      --depth;
    if (c == QLatin1Char(',') && depth == 0)
    {
      clauses.append(current.trimmed());
      current.clear();
    }
    else
      current += c;
  }
  // The last clause has no comma after it, so it is added once the loop ends.
  clauses.append(current.trimmed());
  return clauses;
}

// Walks the steps in their declared order, so a later action can undo an earlier one: a column
// made nullable leaves NotNullColumns, and a constraint created after a drop leaves
// DroppedConstraints.
TExpectedSchema ExpectedSchema()
{
  TExpectedSchema e;
  // Inserting and un-dropping together means a constraint that is dropped by one step and
  // recreated by a later one is expected to exist.
  auto addConstraint = [&](const QString &name)
  {
    e.Constraints.insert(name.toUpper());
    e.DroppedConstraints.remove(name.toUpper());
  };
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
    for (const TSchemaAction &a : step.Actions)
    {
      // Built for every action, but only the column kinds use it; value(0) gives an empty string
      // when an action lists no columns.
      const QString column = a.Table.toUpper() + QLatin1Char('.') + a.Columns.value(0).toUpper();
      switch (a.Kind)
      {
      case TSchemaActionKind::CreateTable:
        e.Tables.insert(a.Name.toUpper());
        for (const QString &clause : TableClauses(a.Text))
        {
          // The first word of a clause is either CONSTRAINT followed by the constraint's name, or
          // the column's name. So "CONSTRAINT PK_T PRIMARY KEY (A)" adds PK_T, and "A INTEGER NOT
          // NULL" adds T.A as a NOT NULL column.
          const QStringList words = clause.split(QLatin1Char(' '), Qt::SkipEmptyParts);
          if (words.first().compare(QStringLiteral("CONSTRAINT"), Qt::CaseInsensitive) == 0)
            addConstraint(words.value(1));
          else
          {
            const QString name = a.Name.toUpper() + QLatin1Char('.') + words.first().toUpper();
            e.Columns.insert(name);
            // Matches NOT NULL anywhere in the clause, in any case.
            if (clause.contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive))
              e.NotNullColumns.insert(name);
          }
        }
        break;
      // NotNull only adds the column to NotNullColumns; an action without it does not take the
      // column out again.
      case TSchemaActionKind::AddOrAlterColumn:
        e.Columns.insert(column);
        if (a.NotNull)
          e.NotNullColumns.insert(column);
        break;
      // Moved between the sets, so a column created NOT NULL and later made nullable is checked as
      // nullable.
      case TSchemaActionKind::MakeColumnNullable:
        e.NotNullColumns.remove(column);
        e.NullableColumns.insert(column);
        break;
      case TSchemaActionKind::MakeColumnNotNull:
        e.NotNullColumns.insert(column);
        break;
      // All three kinds create a named constraint, so they share the rule that recreating a
      // constraint cancels an earlier drop.
      case TSchemaActionKind::ForeignKey:
      case TSchemaActionKind::UniqueConstraint:
      case TSchemaActionKind::PrimaryKey:
        addConstraint(a.Name);
        break;
      case TSchemaActionKind::DropConstraint:
        e.Constraints.remove(a.Name.toUpper());
        e.DroppedConstraints.insert(a.Name.toUpper());
        break;
      case TSchemaActionKind::Index:
        e.Indices.insert(a.Name.toUpper());
        break;
      case TSchemaActionKind::Generator:
        e.Generators.insert(a.Name.toUpper());
        break;
      // Only the minimum is recorded; whether the generator exists is checked through the
      // Generator actions.
      case TSchemaActionKind::RaiseGenerator:
        e.GeneratorMinimum[a.Name.toUpper()] = a.Minimum;
        break;
      case TSchemaActionKind::Trigger:
        e.Triggers.insert(a.Name.toUpper());
        break;
      case TSchemaActionKind::CreateProcedure:
        e.Procedures.insert(a.Name.toUpper());
        break;
      // The prefix includes the dot, so dropping TEAM would not remove the TEAMS.* columns. The
      // table name itself stays in Tables.
      case TSchemaActionKind::DropTableIfExists:
      {
        const QString prefix = a.Name.toUpper() + QLatin1Char('.');
        for (QSet<QString> *columns : {&e.Columns, &e.NotNullColumns, &e.NullableColumns})
          columns->removeIf([&](const QString &c) { return c.startsWith(prefix); });
        break;
      }
      // These kinds add nothing that the fresh-database test looks up.
      case TSchemaActionKind::DropProcedure:
      case TSchemaActionKind::RunStatement:
        break;
      }
    }
  return e;
}

// The SQL type of a column as the system tables describe it ("INTEGER",
// "NUMERIC(8,4)", "VARCHAR(25)", ...), followed by " NOT NULL" when it is.
QString ColumnType(TDirectDatabase &db, const QString &table, const QString &column)
{
  // Joins the table's field to its domain in RDB$FIELDS, which holds type, precision, scale and
  // character length. COALESCE turns an absent null flag into 0. The names are pasted in as given,
  // so callers pass them upper-cased, as the system tables store them.
  const QVariantList row = db.Row(
      QStringLiteral("SELECT f.RDB$FIELD_TYPE, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE, "
                     "f.RDB$CHARACTER_LENGTH, COALESCE(rf.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS rf "
                     "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                     "WHERE rf.RDB$RELATION_NAME = '%1' AND rf.RDB$FIELD_NAME = '%2'")
          .arg(table, column));
  // No row means the table has no such column; the type table below uses "missing" to assert that
  // a renamed column's old name is gone.
  if (row.isEmpty())
    return QStringLiteral("missing");
  const int type = row[0].toInt();
  const int scale = row[2].toInt();
  QString text;
  // A negative scale is checked before the type code, so any scaled column reads as
  // NUMERIC(precision,-scale), e.g. precision 8 and scale -4 give NUMERIC(8,4). Codes the branches
  // do not map come out as "type N", which fails any expected text.
  if (scale < 0)
    text = QStringLiteral("NUMERIC(%1,%2)").arg(row[1].toInt()).arg(-scale);
  else if (type == 8)
    text = QStringLiteral("INTEGER");
  else if (type == 37)
    text = QStringLiteral("VARCHAR(%1)").arg(row[3].toInt());
  else if (type == 14)
    text = QStringLiteral("CHAR(%1)").arg(row[3].toInt());
  else
    text = QStringLiteral("type %1").arg(type);
  // A null flag of 1 marks a NOT NULL column, e.g. "VARCHAR(25) NOT NULL".
  if (row[4].toInt() == 1)
    text += QStringLiteral(" NOT NULL");
  return text;
}

// Each test gets its own QTemporaryDir, so the ini files and backups of one test never reach
// another.
class SchemaUpgradeTest : public ::testing::Test
{
protected:
  // The safety backups of the upgrades go to a folder of the test's own, and
  // their questions to a recording stand-in.
  void SetUp() override { FPreviousUi = SetBackupRestoreUi(&FUi); }
  // Puts back whatever UI was installed before SetUp, so tests outside this fixture are
  // unaffected.
  void TearDown() override { SetBackupRestoreUi(FPreviousUi); }

  // Writes an ini for the given file into the test's folder and sets the backup folder, but does
  // not connect. This lets tests register listeners first, or expect Connect to throw.
  std::unique_ptr<TVnDatabase> NewDatabase(const QString &path)
  {
    auto database = std::make_unique<TVnDatabase>(WriteDatabaseIni(FDir, path));
    database->SetUpgradeBackupFolder(BackupFolder());
    return database;
  }

  QString BackupFolder() const { return FDir.filePath(QStringLiteral("Backup")); }
  // Full paths sorted by file name; if no upgrade has created the folder yet, the list is empty.
  QStringList Backups() const
  {
    QStringList files;
    for (const QString &name : QDir(BackupFolder()).entryList(QDir::Files, QDir::Name))
      files << BackupFolder() + QLatin1Char('/') + name;
    return files;
  }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function that
  // returns a value; a failed connect still hands back the object.
  std::unique_ptr<TVnDatabase> Connected(const QString &path)
  {
    std::unique_ptr<TVnDatabase> db = NewDatabase(path);
    EXPECT_TRUE(db->Connect(false));
    return db;
  }

  QTemporaryDir FDir;
  TRecordingBackupUi FUi;
  // Saved in SetUp and restored in TearDown.
  TVnBackupRestoreUi *FPreviousUi = nullptr;
};

// Step 5.6 cannot change a BLOB column in its way: a database of version 5.4
// with that column cannot be upgraded.
void BreakStep56(const QString &path)
{
  // The foreign key must go before the column it references can be dropped, and each DDL statement
  // is committed before the next uses its result. Storing 5.4 makes the next connect run step 5.5
  // and then fail at 5.6 on the BLOB column.
  TDirectDatabase(path).Run(
      QStringLiteral("ALTER TABLE Participants DROP CONSTRAINT FK_PARTICIPANTS_SWEAPONSSPARE;\n"
                     "COMMIT;\n"
                     "ALTER TABLE Participants DROP ShooterWeaponSpareID;\n"
                     "COMMIT;\n"
                     "ALTER TABLE Participants ADD ShooterWeaponSpareID BLOB SUB_TYPE 0;\n"
                     "UPDATE Configuration SET ConfigValue = '5.4' WHERE ConfigID = 'MetadataVersion';"));
}

} // namespace

// The base file starts at version 1, so this connect runs every step.
TEST_F(SchemaUpgradeTest, FreshDatabaseGetsEveryObjectOfEveryStep)
{
  const QString path = VinterCopyBaseDatabase();
  {
    TDirectDatabase before(path);
    ASSERT_EQ(before.Config(QStringLiteral("MetadataVersion")), QStringLiteral("1"));
  }
  std::unique_ptr<TVnDatabase> db = Connected(path);
  ASSERT_NE(db->GetMetaDataManager(), nullptr);
  EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.8);
  EXPECT_EQ(db->GetMetaDataManager()->GetDatabaseName(), QStringLiteral("Vinter"));

  TDirectDatabase direct(path);
  EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8"));
  EXPECT_EQ(direct.Config(QStringLiteral("DatabaseName")), QStringLiteral("Vinter"));

  const TExpectedSchema expected = ExpectedSchema();
  // Loaded into a set once, so each expected table is a single lookup.
  const QStringList relations = direct.Column(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"));
  const QSet<QString> tables(relations.begin(), relations.end());
  for (const QString &table : expected.Tables)
    EXPECT_TRUE(tables.contains(table)) << table.toStdString();
  for (const QString &column : expected.Columns)
  {
    // Keys are TABLE.COLUMN, so the split gives the table and the column for ColumnType.
    const QStringList parts = column.split(QLatin1Char('.'));
    const QString type = ColumnType(direct, parts[0], parts[1]);
    EXPECT_NE(type, QStringLiteral("missing")) << column.toStdString();
    if (expected.NotNullColumns.contains(column))
    {
      EXPECT_TRUE(type.endsWith(QStringLiteral(" NOT NULL"))) << column.toStdString();
    }
    if (expected.NullableColumns.contains(column))
    {
      EXPECT_FALSE(type.endsWith(QStringLiteral(" NOT NULL"))) << column.toStdString();
    }
  }
  // Pastes the name into the query and reports whether it returns a row.
  auto exists = [&](const char *query, const QString &name)
  { return direct.Exists(QString::fromLatin1(query).arg(name)); };
  for (const QString &name : expected.Constraints)
    EXPECT_TRUE(exists("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'", name))
        << name.toStdString();
  for (const QString &name : expected.DroppedConstraints)
    EXPECT_FALSE(exists("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'", name))
        << name.toStdString();
  for (const QString &name : expected.Indices)
    EXPECT_TRUE(exists("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'", name)) << name.toStdString();
  for (const QString &name : expected.Generators)
    EXPECT_TRUE(direct.GeneratorExists(name)) << name.toStdString();
  // GEN_ID with an increment of 0 reads the current value without changing it. GE is used because
  // other data may have moved it past the step's minimum.
  for (auto it = expected.GeneratorMinimum.begin(); it != expected.GeneratorMinimum.end(); ++it)
    EXPECT_GE(
        direct.Value(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(it.key())).toLongLong(),
        it.value())
        << it.key().toStdString();
  for (const QString &name : expected.Triggers)
    EXPECT_TRUE(exists("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'", name))
        << name.toStdString();
  // Pins the exact set of procedures, so a step that adds or drops one fails here until this list
  // and the licence test are revisited.
  EXPECT_EQ(expected.Procedures, (QSet<QString>{QStringLiteral("SP_COMPETITIONCLUBLICENSES"),
                                                QStringLiteral("SP_COMPETITIONSHOOTERLICENSES")}));
  for (const QString &name : expected.Procedures)
    EXPECT_TRUE(exists("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'", name))
        << name.toStdString();
  // Without this, a walk that found no steps would leave every loop above empty and the test would
  // pass.
  ASSERT_GE(expected.Tables.size(), 30); // the walk above found the steps' tables

  // Types that steps change after creating or renaming a column.
  const struct
  {
    const char *table;
    const char *column;
    const char *type;
  } types[] = {
      {"DISCIPLINES", "INNERTENTHRESHOLDPOINTS", "NUMERIC(3,1)"},
      {"DISCIPLINES", "INNERTENTHRESHOLD", "missing"},
      {"DISCIPLINES", "INNERTENTHRESHOLDDISTANCE", "NUMERIC(10,4)"},
      {"DISCIPLINES", "MINSCORE", "INTEGER NOT NULL"},
      {"TEAMS", "TEAMNAME", "VARCHAR(50) NOT NULL"},
      {"TOTALS", "REMARKS", "VARCHAR(30) NOT NULL"},
      {"CLUBLICENSES", "CLUBLICENSE", "VARCHAR(25) NOT NULL"},
      {"SHOOTERLICENSES", "LICENSE", "VARCHAR(25) NOT NULL"},
      {"DIVISORTOTALS", "DIVISORSCORE2", "NUMERIC(8,4)"},
      {"LANEOCCUPATION", "PARTICIPANTID", "INTEGER"},
      {"FINALSHOTS", "PENALTY", "NUMERIC(3,1)"},
      {"PARTICIPANTS", "REGISTERCODE", "VARCHAR(8)"},
      {"SHOOTERS", "IBAN", "VARCHAR(34) NOT NULL"},
  };
  for (const auto &t : types)
    EXPECT_EQ(ColumnType(direct, QString::fromLatin1(t.table), QString::fromLatin1(t.column)),
              QString::fromLatin1(t.type))
        << t.table << "." << t.column;

  // Expected delete rule for each foreign key; all four are also expected to cascade updates, as
  // checked below.
  const struct
  {
    const char *constraint;
    const char *onDelete;
  } rules[] = {
      {"FK_PARTICIPANTS_SHOOTERWEAPONS", "SET NULL"},
      {"FK_TEMPLDISC_TEMPLDISC1", "SET NULL"},
      {"FK_USTOTALS_PARTICIPANTS", "CASCADE"},
      {"FK_SHLICLASSES_LICENSETYPES", "CASCADE"},
  };
  for (const auto &r : rules)
  {
    const QVariantList row = direct.Row(QStringLiteral("SELECT RDB$DELETE_RULE, RDB$UPDATE_RULE FROM "
                                                       "RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'")
                                            .arg(QString::fromLatin1(r.constraint)));
    // A foreign key that does not exist yields no row, so the size check stops before indexing.
    ASSERT_EQ(row.size(), 2) << r.constraint;
    EXPECT_EQ(row[0].toString().trimmed(), QString::fromLatin1(r.onDelete)) << r.constraint;
    EXPECT_EQ(row[1].toString().trimmed(), QStringLiteral("CASCADE")) << r.constraint;
  }
  // RDB$ names are stored space-padded, which is why the value is trimmed.
  EXPECT_EQ(direct
                .Value(QStringLiteral("SELECT RDB$DEFAULT_COLLATE_NAME FROM RDB$CHARACTER_SETS WHERE "
                                      "RDB$CHARACTER_SET_NAME = 'ISO8859_1'"))
                .toString()
                .trimmed(),
            QStringLiteral("DU_NL"));
}

// The test run's template is made by the program's own upgrade.
TEST_F(SchemaUpgradeTest, TemplateDatabaseIsAtTheLatestVersion)
{
  // Also checks the column of the last step, so a template rebuilt short of step 5.8 fails here
  // too.
  TDirectDatabase direct(VinterCopyTemplateDatabase());
  EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8"));
  EXPECT_TRUE(direct.ColumnExists(QStringLiteral("FinalShots"), QStringLiteral("Penalty")));
}

// The generator is created by step 5.7, so it reappearing would show that a step ran again. Both a
// reconnect of the same object and a second object are checked.
TEST_F(SchemaUpgradeTest, ConnectingAgainRunsNoStep)
{
  const QString path = VinterCopyTemplateDatabase();
  std::unique_ptr<TVnDatabase> db = Connected(path);
  TVnSQLMetaDataManager *first = db->GetMetaDataManager();
  ASSERT_NE(first, nullptr);
  TDirectDatabase direct(path);
  // Gone again only if step 5.7 ran once more.
  direct.Run(QStringLiteral("DROP GENERATOR GEN_SHOOTERWEAPONID;"));

  ASSERT_TRUE(db->Connect(false));
  EXPECT_FALSE(direct.GeneratorExists(QStringLiteral("GEN_SHOOTERWEAPONID")));
  ASSERT_NE(db->GetMetaDataManager(), nullptr);
  EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.8);

  std::unique_ptr<TVnDatabase> other = Connected(path);
  EXPECT_FALSE(direct.GeneratorExists(QStringLiteral("GEN_SHOOTERWEAPONID")));
  EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8"));
}

// Stored 5.7 runs only step 5.8: the column returns but the generator stays gone. A stored version
// above the program's runs nothing and is not lowered; "6" shows the comparison is numeric rather
// than textual.
TEST_F(SchemaUpgradeTest, OnlyStepsAboveTheStoredVersionRun)
{
  const struct
  {
    const char *stored;
    bool penaltyAdded;
    const char *after;
  } cases[] = {
      {"5.7", true, "5.8"},
      {"5.9", false, "5.9"},
      {"6", false, "6"},
  };
  for (const auto &c : cases)
  {
    const QString path = VinterCopyTemplateDatabase();
    {
      TDirectDatabase direct(path);
      // Step 5.8 adds FinalShots.Penalty; 5.7 creates the generator.
      direct.Run(
          QStringLiteral("ALTER TABLE FinalShots DROP Penalty;\n"
                         "DROP GENERATOR GEN_SHOOTERWEAPONID;\n"
                         "UPDATE Configuration SET ConfigValue = '%1' WHERE ConfigID = 'MetadataVersion';")
              .arg(QString::fromLatin1(c.stored)));
    }
    // A fresh TDirectDatabase is opened after the connect, so it reads what the upgrade committed.
    std::unique_ptr<TVnDatabase> db = Connected(path);
    TDirectDatabase direct(path);
    EXPECT_EQ(direct.ColumnExists(QStringLiteral("FINALSHOTS"), QStringLiteral("PENALTY")), c.penaltyAdded)
        << c.stored;
    EXPECT_FALSE(direct.GeneratorExists(QStringLiteral("GEN_SHOOTERWEAPONID"))) << c.stored;
    EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QString::fromLatin1(c.after)) << c.stored;
  }
}

// A comma instead of a point is not a number: Connect throws EConvertError and no metadata manager
// is left behind. NewDatabase is used because Connected would call Connect outside EXPECT_THROW.
TEST_F(SchemaUpgradeTest, StoredVersionThatIsNotANumberFailsTheConnect)
{
  const QString path = VinterCopyTemplateDatabase();
  TDirectDatabase(path).Run(
      QStringLiteral("UPDATE Configuration SET ConfigValue = '5,8' WHERE ConfigID = 'MetadataVersion';"));
  std::unique_ptr<TVnDatabase> db = NewDatabase(path);
  EXPECT_THROW(db->Connect(false), EConvertError);
  EXPECT_EQ(db->GetMetaDataManager(), nullptr);
}

// Without a version row every step runs; without the table Configuration it
// is created, and the version written by the steps is kept for the next
// connect, which then runs no step (the rename of 2.7 would fail if it did).
TEST_F(SchemaUpgradeTest, MissingVersionRowOrConfigurationTableRunsEveryStepOnce)
{
  // One pass deletes the version row and the other drops the whole table; each starts from a new
  // copy of the base file.
  for (const char *preparation : {"DELETE FROM Configuration;", "DROP TABLE Configuration;"})
  {
    const QString path = VinterCopyBaseDatabase();
    TDirectDatabase(path).Run(QString::fromLatin1(preparation));
    {
      // The inner scope closes the first connection before the second connect, so the second one
      // reads only what the first committed.
      std::unique_ptr<TVnDatabase> db = Connected(path);
      EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.8) << preparation;
    }
    std::unique_ptr<TVnDatabase> again = NewDatabase(path);
    EXPECT_NO_THROW(again->Connect(false)) << preparation;
    TDirectDatabase direct(path);
    EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8")) << preparation;
    EXPECT_EQ(direct.Config(QStringLiteral("DatabaseName")), QStringLiteral("Vinter")) << preparation;
  }
}

// Raising only ever moves up: 37 and 9999 go to 10000, while 10000 and 12000 stay. The name is
// passed in lower case, and the check is on GEN_TARGETID.
TEST_F(SchemaUpgradeTest, RaisingAGeneratorNeverLowersIt)
{
  const QString path = VinterCopyTemplateDatabase();
  std::unique_ptr<TVnDatabase> db = Connected(path);
  TDirectDatabase direct(path);
  const struct
  {
    qint64 before;
    qint64 after;
  } cases[] = {{37, 10000}, {9999, 10000}, {10000, 10000}, {12000, 12000}};
  for (const auto &c : cases)
  {
    // Sets the starting value of each case through a separate connection before the raise.
    direct.Run(QStringLiteral("ALTER SEQUENCE GEN_TARGETID RESTART WITH %1;").arg(c.before));
    // Each raise runs in its own transaction and is committed before the separate connection reads
    // the generator.
    auto transaction = db->GetConnection().CreateTransaction();
    transaction->Start();
    db->GetMetaDataManager()->RaiseGenerator(*transaction, QStringLiteral("gen_targetid"), 10000);
    transaction->Commit();
    EXPECT_EQ(direct.Value(QStringLiteral("SELECT GEN_ID(GEN_TARGETID, 0) FROM RDB$DATABASE")).toLongLong(),
              c.after)
        << c.before;
  }
  // A generator that does not exist is left alone.
  auto transaction = db->GetConnection().CreateTransaction();
  transaction->Start();
  // Raising a generator that does not exist must not throw, and must not create it either.
  EXPECT_NO_THROW(db->GetMetaDataManager()->RaiseGenerator(*transaction, QStringLiteral("GEN_NOSUCH"), 10));
  transaction->Commit();
  EXPECT_FALSE(direct.GeneratorExists(QStringLiteral("GEN_NOSUCH")));
}

// Step 5.6 cannot change a BLOB column that is in its way: the step fails
// with the Dutch message and the version stays at the step before it. The
// database as it was before is kept, the user is asked whether to go back to
// it, and the message names it when the answer is No.
TEST_F(SchemaUpgradeTest, FailingStepGivesTheDutchMessageAndKeepsTheLastCommittedVersion)
{
  // BreakStep56 stores 5.4, so step 5.5 commits and then step 5.6 fails.
  const QString path = VinterCopyTemplateDatabase();
  BreakStep56(path);
  std::unique_ptr<TVnDatabase> db = NewDatabase(path);
  int notified = 0;
  // Counts after-connect notifications; a failed upgrade must send none.
  db->GetAfterConnectListeners().Add([&](TVnDatabase &) { ++notified; });

  QString message;
  // ADD_FAILURE marks a Connect that returns normally; only EVnMetaDataException is caught, so any
  // other exception fails the test.
  try
  {
    db->Connect(false);
    ADD_FAILURE() << "the upgrade did not fail";
  }
  catch (const EVnMetaDataException &e)
  {
    message = e.Message();
  }
  // The statement of the failing step, with CRLF separators, followed by the server's error text.
  const QString head =
      QStringLiteral("Fout tijdens aanmaken veld met statement:\r\n\r\n"
                     "ALTER TABLE Participants ALTER ShooterWeaponSpareID TYPE INTEGER\r\n\r\n"
                     "met foutmelding:\r\n\r\n");
  EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
  // The error text after the head must name the column that blocked the change.
  EXPECT_TRUE(message.mid(head.size()).contains(QStringLiteral("SHOOTERWEAPONSPAREID")))
      << message.toStdString();
  // Exactly one backup, taken before the first step, whose path the message and the question both
  // report.
  const QStringList backups = Backups();
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(message.endsWith(QStringLiteral("De database van voor het bijwerken staat in:\r\n\r\n") +
                               QDir::toNativeSeparators(backups[0])))
      << message.toStdString();
  // QuestionAnswer has not been set yet, so this answer leaves the partly upgraded file in place
  // and the message names the backup.
  ASSERT_EQ(FUi.Questions.size(), 1);
  EXPECT_TRUE(
      FUi.Questions[0].startsWith(QStringLiteral("Het bijwerken van de database is mislukt:\r\n\r\n") + head))
      << FUi.Questions[0].toStdString();
  EXPECT_TRUE(FUi.Questions[0].contains(backups[0]));

  // The exception leaves the connection open at the last committed step, 5.5, without notifying
  // listeners.
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(db->IsConnected());
  ASSERT_NE(db->GetMetaDataManager(), nullptr);
  EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.5);
  // Closes the program's connection before the file is read directly.
  db.reset();
  {
    TDirectDatabase direct(path);
    EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.5"));
    // The next start knows the backup of this upgrade.
    EXPECT_EQ(direct.Config(QStringLiteral("UpgradeBackup")), backups[0]);
  }

  // The next start offers the same backup and makes no other; going back to
  // a database that fails the same way says so and names it again.
  FUi.QuestionAnswer = true;
  db = NewDatabase(path);
  try
  {
    db->Connect(false);
    ADD_FAILURE() << "the upgrade did not fail";
  }
  catch (const EVnMetaDataException &e)
  {
    EXPECT_TRUE(e.Message().startsWith(head)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QDir::toNativeSeparators(backups[0]))) << e.Message().toStdString();
  }
  // The second start reuses the recorded backup instead of making a new one.
  EXPECT_EQ(Backups(), backups);
  ASSERT_EQ(FUi.Questions.size(), 2);
  EXPECT_TRUE(FUi.Questions[1].contains(backups[0]));
  EXPECT_EQ(notified, 0);
}

// The first connect of a database below the program's version keeps it
// before the first step; a database at the version is not backed up.
TEST_F(SchemaUpgradeTest, AnUpgradeKeepsTheDatabaseAsItWasBefore)
{
  // The base file is at version 1, so this first connect makes a backup.
  const QString path = VinterCopyBaseDatabase();
  {
    std::unique_ptr<TVnDatabase> db = Connected(path);
    EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.8);
  }
  const QStringList backups = Backups();
  ASSERT_EQ(backups.size(), 1);
  // Backups are named with the "Vn" prefix.
  EXPECT_TRUE(QFileInfo(backups[0]).fileName().startsWith(QStringLiteral("Vn"))) << backups[0].toStdString();
  // A successful upgrade asks nothing.
  EXPECT_TRUE(FUi.Questions.isEmpty());
  {
    TDirectDatabase direct(path);
    // Done: no start after this one looks for the backup.
    EXPECT_EQ(direct.Config(QStringLiteral("UpgradeBackup")), QString());
  }
  const QString before = FDir.filePath(QStringLiteral("before.fdb"));
  // Restores the backup into a separate file; version 1 there proves it was taken before any step
  // ran.
  TFbServices(QString(), QStringLiteral("SYSDBA"), QString()).Restore(backups[0], before);
  EXPECT_EQ(TDirectDatabase(before).Config(QStringLiteral("MetadataVersion")), QStringLiteral("1"));

  // At the program's version: nothing to keep.
  Connected(path);
  Connected(VinterCopyTemplateDatabase());
  EXPECT_EQ(Backups(), backups);
}

// An upgrade that was cut short (killed) left a database that no upgrade
// gets past, and the backup of its first try: the next start offers that
// backup, and going back to it brings the database to the program's version.
TEST_F(SchemaUpgradeTest, AFailedUpgradeGoesBackToTheBackupOfItsFirstTry)
{
  // A backup of the version-1 base file serves as the first try's backup and is recorded under
  // UpgradeBackup in the broken file.
  const QString base = VinterCopyBaseDatabase();
  QDir().mkpath(BackupFolder());
  const QString firstTry = BackupFolder() + QStringLiteral("/Vn20240307.FBK");
  TFbServices(QString(), QStringLiteral("SYSDBA"), QString()).Backup(base, firstTry);

  const QString path = VinterCopyTemplateDatabase();
  BreakStep56(path);
  TDirectDatabase(path).Run(
      QStringLiteral("INSERT INTO Configuration (ConfigID, ConfigValue) VALUES ('UpgradeBackup', '%1');")
          .arg(firstTry));

  // Yes restores that backup, and the restored file then upgrades through every step.
  FUi.QuestionAnswer = true;
  std::unique_ptr<TVnDatabase> db = NewDatabase(path);
  int notified = 0;
  db->GetAfterConnectListeners().Add([&](TVnDatabase &) { ++notified; });
  // The connect succeeds after the restore, so listeners are notified exactly once.
  EXPECT_TRUE(db->Connect(false));
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(FUi.Questions.size(), 1);
  EXPECT_TRUE(FUi.Questions[0].startsWith(QStringLiteral("Het bijwerken van de database is mislukt:")))
      << FUi.Questions[0].toStdString();
  EXPECT_TRUE(FUi.Questions[0].contains(QDir::toNativeSeparators(firstTry)))
      << FUi.Questions[0].toStdString();
  EXPECT_TRUE(db->IsConnected());
  EXPECT_DOUBLE_EQ(db->GetMetaDataManager()->GetCurrentVersion(), 5.8);
  // No other backup was made; the one used stays.
  EXPECT_EQ(Backups(), QStringList{firstTry});
  db.reset();
  TDirectDatabase direct(path);
  // A completed upgrade clears UpgradeBackup, so the next start does not offer it again.
  EXPECT_EQ(direct.Config(QStringLiteral("UpgradeBackup")), QString());
  EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8"));
  // The column of step 5.6 is the step's again.
  EXPECT_EQ(direct
                .Value(QStringLiteral("SELECT f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS r "
                                      "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                      "WHERE r.RDB$RELATION_NAME = 'PARTICIPANTS' "
                                      "AND r.RDB$FIELD_NAME = 'SHOOTERWEAPONSPAREID'"))
                .toInt(),
            8); // INTEGER
}

// A database of an older version in use: rows in the tables that steps add
// NOT NULL columns to, and data that the fix-up steps convert.
TEST_F(SchemaUpgradeTest, DatabaseWithRowsUpgradesAndItsDataIsConverted)
{
  // The rows go into the version-1 base file, so the NOT NULL columns and the conversion steps all
  // meet existing data.
  const QString path = VinterCopyBaseDatabase();
  // Longer than TeamName's 50 characters, to test the cut.
  const QString longClub = QStringLiteral("Schietvereniging De Zeer Lange Naam Van Een Club Uit Het Oosten");
  ASSERT_GT(longClub.size(), 50);
  TDirectDatabase(path).Run(
      QStringLiteral(
          "INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, '%1', 'Utrecht');\n"
          "INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (2, 'SV Kort', '');\n"
          "INSERT INTO Competitions (CompetitionID, Title) VALUES (1, 'Open');\n"
          "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, InnerTenThreshold) "
          "VALUES (1, 'LG', 'Luchtgeweer', 10.2);\n"
          "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, DisciplineID) "
          "VALUES (1, 1, 1);\n"
          "INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamNumber) VALUES (1, 1, 1, 12);\n"
          "INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamNumber) VALUES (2, 1, 2, 3);\n"
          "INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamNumber) VALUES (3, 1, NULL, 4);\n"
          "INSERT INTO Shooters (ShooterID, LastName) VALUES (1, 'Jansen');\n"
          "INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, "
          "CompetitionDisciplineID, TeamID) VALUES (1, 1, 123, 1, 1, 1);\n"
          "INSERT INTO Totals (ParticipantID, TotalNumber) VALUES (1, 1);\n"
          "INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES (99, 10, 'x');\n"
          "INSERT INTO Finals (FinalID, FinalType, CompetitionID, Shots) VALUES (1, 1, 1, 10);\n"
          "INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES (1, 1, 1, 1);\n"
          "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (1, 1, 10, 10.1);\n"
          "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (1, 1, 11, 9.5);\n"
          "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (1, 1, 12, 10.4);\n"
          "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (1, 1, 17, 8.0);\n")
          .arg(longClub));

  std::unique_ptr<TVnDatabase> db = NewDatabase(path);
  ASSERT_NO_THROW(db->Connect(false));
  TDirectDatabase direct(path);
  EXPECT_EQ(direct.Config(QStringLiteral("MetadataVersion")), QStringLiteral("5.8"));

  // Cut to the column's 50 characters as a whole; without a club only the
  // space and the number remain.
  const QString teamName = QStringLiteral("SELECT TeamName FROM Teams WHERE TeamID = %1");
  // Team 2's empty city gives "SV Kort 3" with no " - " part, and team 3, with no club, keeps only
  // " 4".
  EXPECT_EQ(direct.Value(teamName.arg(1)).toString(),
            (longClub.left(48) + QStringLiteral(" - Utrecht 12")).left(50));
  EXPECT_EQ(direct.Value(teamName.arg(2)).toString(), QStringLiteral("SV Kort 3"));
  EXPECT_EQ(direct.Value(teamName.arg(3)).toString(), QStringLiteral(" 4"));
  // Existing rows get 0 and 10 as score limits, and the old InnerTenThreshold value 10.2 carries
  // over into InnerTenThresholdPoints.
  EXPECT_EQ(direct.Row(QStringLiteral("SELECT MinScore, MaxScore, InnerTenThresholdPoints FROM Disciplines")),
            (QVariantList{0, 10, 10.2}));
  // The new NOT NULL columns are filled with an empty string and 0, not left null.
  EXPECT_EQ(direct.Row(QStringLiteral("SELECT Remarks, TotalState FROM Totals")),
            (QVariantList{QString(), 0}));
  EXPECT_EQ(direct.Value(QStringLiteral("SELECT ForceTenth FROM CompetitionDisciplines")), QVariant(1));
  // RegisterCode holds the old RegisterID 123 as text.
  EXPECT_EQ(direct.Value(QStringLiteral("SELECT RegisterCode FROM Participants")),
            QVariant(QStringLiteral("123")));
  // The row for participant 99, who does not exist, is removed.
  EXPECT_FALSE(direct.Exists(QStringLiteral("SELECT 1 FROM UnlimitedSerieTotals")));
  // Shots 11 and 12 become shoot-off 1 and 2 of shot 10, keeping their values 9.5 and 10.4. Shot
  // 17 ends up in neither table, and only shot 10 stays in FinalShots.
  EXPECT_EQ(direct.Column(QStringLiteral("SELECT ShotNumber || '/' || ShootOffNumber || '/' || Shot FROM "
                                         "FinalShootOffShots ORDER BY ShootOffNumber")),
            (QStringList{QStringLiteral("10/1/9.5"), QStringLiteral("10/2/10.4")}));
  EXPECT_EQ(direct.Column(QStringLiteral("SELECT ShotNumber FROM FinalShots")),
            QStringList{QStringLiteral("10")});

  // The shot triggers stamp the total.
  direct.Run(QStringLiteral(
      "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (1, 1, 1, 10.5);"));
  // Checks both that the row exists and that the trigger filled its Modified value.
  EXPECT_TRUE(direct.Value(QStringLiteral("SELECT Modified FROM Totals")).isValid());
  EXPECT_FALSE(direct.Value(QStringLiteral("SELECT Modified FROM Totals")).isNull());
}

TEST_F(SchemaUpgradeTest, CollationIsMadeDutchOnConnect)
{
  const QString path = VinterCopyBaseDatabase();
  // Sets a different default collation first, so the check below shows the connect changed it to
  // DU_NL.
  TDirectDatabase(path).Run(QStringLiteral("ALTER CHARACTER SET ISO8859_1 SET DEFAULT COLLATION ISO8859_1;"));
  std::unique_ptr<TVnDatabase> db = Connected(path);
  TDirectDatabase direct(path);
  EXPECT_EQ(direct
                .Value(QStringLiteral("SELECT RDB$DEFAULT_COLLATE_NAME FROM RDB$CHARACTER_SETS WHERE "
                                      "RDB$CHARACTER_SET_NAME = 'ISO8859_1'"))
                .toString()
                .trimmed(),
            QStringLiteral("DU_NL"));
}

// The licence procedures return one row whatever the licences: the first
// listed licence by type and number, else a visible one with its prefix.
TEST_F(SchemaUpgradeTest, LicenceProceduresReturnOneRowPerHolder)
{
  const QString path = VinterCopyTemplateDatabase();
  // Competition 1 lists only KNSA. The OLD type is not visible, and holders 1 and the club each
  // have two KNSA licences inserted in descending order.
  TDirectDatabase direct(path);
  // The procedures look at every visible licence type: this test brings its
  // own in place of the built-in ones.
  direct.Run(QStringLiteral(
      "DELETE FROM LicenseTypes;\n"
      "INSERT INTO Competitions (CompetitionID, Title) VALUES (1, 'Open');\n"
      "INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible) VALUES ('KNSA', 'K', "
      "'NL', 1);\n"
      "INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible) VALUES ('ISSF', 'I', "
      "'I-', 1);\n"
      "INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible) VALUES ('OLD', 'O', "
      "'O-', 0);\n"
      "INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (1, 'KNSA');\n"
      "INSERT INTO Clubs (ClubID, ClubName) VALUES (1, 'A');\n"
      "INSERT INTO Shooters (ShooterID, LastName) VALUES (1, 'Two listed');\n"
      "INSERT INTO Shooters (ShooterID, LastName) VALUES (2, 'Other type');\n"
      "INSERT INTO Shooters (ShooterID, LastName) VALUES (3, 'Hidden type only');\n"
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('200', 'KNSA', 1);\n"
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('100', 'KNSA', 1);\n"
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('900', 'ISSF', 2);\n"
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('800', 'OLD', 2);\n"
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('700', 'OLD', 3);\n"
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C2', 'KNSA', 1);\n"
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C1', 'KNSA', 1);\n"));
  // Holder 1's listed type gives "100", the lower number, with no prefix. Holder 2 has only an
  // unlisted visible type, so it gets "I-900". Holder 3's only licence is hidden, so it gets a row
  // of nulls.
  const struct
  {
    const char *procedure;
    int holder;
    QVariantList row; // COMPETITIONLICENSE, FIRSTLICENSE, FIRSTLICENSEPREFIX
  } cases[] = {
      {"SP_COMPETITIONSHOOTERLICENSES",
       1,
       {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("NL")}},
      {"SP_COMPETITIONSHOOTERLICENSES",
       2,
       {QStringLiteral("I-900"), QStringLiteral("900"), QStringLiteral("I-")}},
      {"SP_COMPETITIONSHOOTERLICENSES", 3, {QVariant(), QVariant(), QVariant()}},
      {"SP_COMPETITIONCLUBLICENSES", 1, {QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("NL")}},
  };
  for (const auto &c : cases)
  {
    const QString call =
        QStringLiteral("SELECT COMPETITIONLICENSE, FIRSTLICENSE, FIRSTLICENSEPREFIX FROM %1(1, %2)")
            .arg(QString::fromLatin1(c.procedure))
            .arg(c.holder);
    const QVariantList row = direct.Row(call);
    ASSERT_EQ(row.size(), 3) << call.toStdString();
    // Null-ness is compared on its own first, because an expected null and an empty string must
    // not match; values are compared as text only when present.
    for (int i = 0; i < 3; ++i)
    {
      EXPECT_EQ(row[i].isNull(), c.row[i].isNull()) << call.toStdString() << " column " << i;
      if (!c.row[i].isNull())
      {
        EXPECT_EQ(row[i].toString(), c.row[i].toString()) << call.toStdString() << " column " << i;
      }
    }
    // Counts the rows the call returns, so a holder with two licences still has to produce exactly
    // one.
    EXPECT_EQ(direct.Column(call).size(), 1) << call.toStdString();
  }
}

} // namespace schema_upgrade_test
