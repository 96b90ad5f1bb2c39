/*
 * Tests TFbScript::Split, which cuts a script into statements, each holding its text and the line
 * it starts on. Texts keeps only the texts. The tests cover terminators inside quotes and
 * comments, and bodies of triggers, procedures and execute blocks that keep their inner
 * semicolons. They also cover SET TERM changing the terminator, and scripts with no statements.
 */
#include <gtest/gtest.h>

#include "framework/fb_script.h"
#include "framework/firebird_error.h"

namespace fb_script_split_test
{

namespace
{

QStringList Texts(const QString &script)
{
  QStringList texts;
  for (const TFbScriptStatement &s : TFbScript::Split(script))
    texts.append(s.Text);
  return texts;
}

TEST(FbScriptSplit, SplitsAtTerminatorsOutsideQuotesAndComments)
{
  const QString script = QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                        "-- a comment; with a semicolon\n"
                                        "INSERT INTO A VALUES (1) /* ; */;\n"
                                        "INSERT INTO B VALUES ('x;y', \"c;d\");\n"
                                        "\n;  ;\n"
                                        "COMMIT WORK");
  const QList<TFbScriptStatement> statements = TFbScript::Split(script);
  // Empty statements between bare terminators are dropped, and the last statement needs no
  // terminator. Texts lose the terminator but keep inner comments.
  ASSERT_EQ(statements.size(), 4);
  EXPECT_EQ(statements[0].Text, QStringLiteral("CREATE TABLE A (X INTEGER)"));
  EXPECT_EQ(statements[0].Line, 1);
  EXPECT_EQ(statements[1].Text, QStringLiteral("INSERT INTO A VALUES (1) /* ; */"));
  EXPECT_EQ(statements[1].Line, 3);
  EXPECT_EQ(statements[2].Text, QStringLiteral("INSERT INTO B VALUES ('x;y', \"c;d\")"));
  EXPECT_EQ(statements[2].Line, 4);
  EXPECT_EQ(statements[3].Text, QStringLiteral("COMMIT WORK"));
  EXPECT_EQ(statements[3].Line, 7);
}

TEST(FbScriptSplit, TriggerAndProcedureBodiesAreOneStatement)
{
  const QString trigger = QStringLiteral("CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS\n"
                                         "BEGIN\n"
                                         "  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN\n"
                                         "    NEW.ID = GEN_ID(GEN_T, 1);\n"
                                         "  NEW.KIND = CASE WHEN NEW.X > 0 THEN 'P' ELSE 'N' END;\n"
                                         "  IF (NEW.NAME = 'END;') THEN BEGIN NEW.NAME = 'x'; END\n"
                                         "END");
  const QString procedure = QStringLiteral("CREATE OR ALTER PROCEDURE P (A INTEGER) RETURNS (B INTEGER) AS\n"
                                           "DECLARE VARIABLE V INTEGER;\n"
                                           "BEGIN\n"
                                           "  V = :A * 2;\n"
                                           "  FOR SELECT X FROM T INTO :B DO BEGIN SUSPEND; END\n"
                                           "END");
  const QString block = QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN N = 1; END");
  const QString inactive = QStringLiteral("ALTER TRIGGER T_BI INACTIVE");
  const QString script = trigger + QStringLiteral(";\n") + procedure + QStringLiteral(";\n") + block +
                         QStringLiteral(";\n") + inactive + QStringLiteral(";\nSELECT 1 FROM RDB$DATABASE;");
  // Each body runs to its final END, even with 'END;' in a string and semicolons in nested
  // BEGIN...END blocks. ALTER TRIGGER ... INACTIVE has no body and ends at its first terminator.
  EXPECT_EQ(Texts(script),
            (QStringList{trigger, procedure, block, inactive, QStringLiteral("SELECT 1 FROM RDB$DATABASE")}));
}

TEST(FbScriptSplit, SetTermChangesTheTerminator)
{
  const QString body = QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND");
  const QString script = QStringLiteral("SET TERM ^ ;\n") + body +
                         QStringLiteral("^\nSET TERM ; ^\n"
                                        "CREATE TABLE A (X INTEGER);\n"
                                        "SET TERM !! ;\n"
                                        "SELECT ';' FROM RDB$DATABASE!!\n");
  const QList<TFbScriptStatement> statements = TFbScript::Split(script);
  ASSERT_EQ(statements.size(), 3);
  EXPECT_EQ(statements[0].Text, body);
  EXPECT_EQ(statements[0].Line, 2);
  EXPECT_EQ(statements[1].Text, QStringLiteral("CREATE TABLE A (X INTEGER)"));
  // Under the !! terminator, a quoted semicolon stays part of the text.
  EXPECT_EQ(statements[2].Text, QStringLiteral("SELECT ';' FROM RDB$DATABASE"));
}

TEST(FbScriptSplit, EmptyScriptHasNoStatements)
{
  EXPECT_TRUE(TFbScript::Split(QStringLiteral("  -- nothing\n/* at all */\n")).isEmpty());
  // An incomplete SET TERM raises EFirebirdError instead of yielding a statement.
  EXPECT_THROW(TFbScript::Split(QStringLiteral("SET TERM ;")), EFirebirdError);
}

} // namespace

} // namespace fb_script_split_test
