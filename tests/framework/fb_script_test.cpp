/*
 * Runs SQL scripts against the fixture's attached test database. Each script is split into
 * statements: trigger bodies, SET TERM blocks and SET AUTODDL switches are honoured, and a failing
 * statement stops the run. Scripts go through RunScript or through TFbScript::Execute on a started
 * TFbTransaction; the per-statement callback of the latter reports the line each statement starts
 * on. The tests check the outcome with plain statements and QueryValue.
 */
#include "fb_test_database.h"

#include "framework/fb_script.h"
#include "framework/firebird_error.h"

namespace fb_script_test
{

namespace
{

using FbScriptTest = FbDatabaseTest;

TEST_F(FbScriptTest, TriggerBodyRunsAsOneStatementAndFillsKeys)
{
  // The trigger body holds semicolons, one of them inside the literal 'x;y', with no SET TERM, so
  // the whole CREATE TRIGGER has to go to the server as one statement. Traced through the trigger:
  // 0 is replaced by key 1, NULL becomes key 2 with name 'x;y', and 100 is kept as given.
  RunScript(QStringLiteral(R"(
-- Entrants get their key from the generator.
CREATE TABLE Entrants (EntrantID INTEGER NOT NULL, Name VARCHAR(40),
  CONSTRAINT PK_ENTRANTS PRIMARY KEY (EntrantID));
CREATE GENERATOR GEN_ENTRANTID;
CREATE TRIGGER Entrants_BI FOR Entrants ACTIVE BEFORE INSERT POSITION 0 AS
DECLARE VARIABLE NewID INTEGER;
BEGIN
  IF (NEW.EntrantID IS NULL OR NEW.EntrantID <= 0) THEN
  BEGIN
    NewID = GEN_ID(GEN_ENTRANTID, 1);
    NEW.EntrantID = :NewID;
  END
  NEW.Name = CASE WHEN NEW.Name IS NULL THEN 'x;y' ELSE NEW.Name END;
END;
COMMIT WORK;
INSERT INTO Entrants (EntrantID, Name) VALUES (0, 'a');
INSERT INTO Entrants (EntrantID, Name) VALUES (NULL, NULL);
INSERT INTO Entrants (EntrantID, Name) VALUES (100, 'fixed');
)"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  select.Prepare(transaction, QStringLiteral("SELECT EntrantID, Name FROM Entrants ORDER BY 1"));
  select.Open(transaction);
  QStringList rows;
  for (; !select.Eof(); select.Next())
    rows.append(select.AsString(0) + QLatin1Char('=') + select.AsString(1));
  EXPECT_EQ(rows, (QStringList{QStringLiteral("1=a"), QStringLiteral("2=x;y"), QStringLiteral("100=fixed")}));
  // Only the two inserts with 0 and NULL drew from the generator, so it stands at 2. Row 100 kept
  // its own key.
  EXPECT_EQ(transaction.GeneratorValue(QStringLiteral("GEN_ENTRANTID"), 0), 2);
  transaction.Commit();
}

TEST_F(FbScriptTest, SetTermScriptWithProcedure)
{
  // SET TERM switches the terminator to ^ so that the semicolons inside the procedure body stay
  // part of it, then switches back to ;.
  RunScript(QStringLiteral(
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE Numbers (N INTEGER) RETURNS (I INTEGER) AS\n"
      "BEGIN\n  I = 1;\n  WHILE (I <= N) DO\n  BEGIN\n    SUSPEND;\n    I = I + 1;\n  END\nEND^\n"
      "SET TERM ; ^\n"));
  // Numbers(4) yields 1, 2, 3 and 4, so the sum is 10.
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT SUM(I) FROM Numbers(4)")).toLongLong(), 10);
}

TEST_F(FbScriptTest, AutoDdlCommitsEachDdlStatement)
{
  // Rows may only go into a table whose creation was committed.
  RunScript(QStringLiteral("SET AUTODDL ON;\n"
                           "CREATE TABLE A (X INTEGER);\n"
                           "INSERT INTO A VALUES (1);\n"
                           "SET AUTODDL OFF;\n"
                           "CREATE TABLE B (Y INTEGER);\n"));
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT X FROM A")).toInt(), 1);
  // A script without SET AUTODDL ON leaves C uncommitted, and the insert into C is expected to
  // fail.
  EXPECT_THROW(RunScript(QStringLiteral("CREATE TABLE C (Z INTEGER);\nINSERT INTO C VALUES (1);")),
               EFirebirdError);
}

TEST_F(FbScriptTest, FailingStatementStopsTheScriptWithTheServersMessage)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  int reached = 0;
  try
  {
    TFbScript::Execute(transaction,
                       QStringLiteral("CREATE TABLE A (X INTEGER);\nCREATE TABLE A (Y INTEGER);\n"
                                      "CREATE TABLE B (Z INTEGER);"),
                       [&](const TFbScriptStatement &s) { reached = s.Line; });
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Table A already exists"))) << e.what();
  }
  EXPECT_EQ(reached, 2);
  transaction.Rollback();
  // After the rollback no relation B exists, and QueryValue returns an invalid QVariant for a
  // query that finds no row.
  EXPECT_FALSE(
      QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'B'")).isValid());
}

TEST_F(FbScriptTest, ScriptNeedsAnActiveTransaction)
{
  TFbTransaction transaction(FAttachment);
  // The transaction is constructed but never started, so running a script on it must raise.
  EXPECT_THROW(transaction.ExecuteScript(QStringLiteral("CREATE TABLE A (X INTEGER);")), EFirebirdError);
}

} // namespace

} // namespace fb_script_test
