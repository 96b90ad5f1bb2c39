/*
 * Checks TFbNamedParams::Parse, which turns :name parameters into ? placeholders and returns the
 * new SQL with the names in order of use. Each RewriteCase holds input SQL, the expected output
 * and the expected names, and one parameterized test runs them all. The cases leave names inside
 * quotes, comments and q'' literals untouched. A bare ? is recorded with an empty name, and a name
 * starting with a non-ASCII letter is not taken. PSQL trigger, procedure and execute block bodies
 * are left entirely unchanged.
 */
#include <gtest/gtest.h>

#include "framework/fb_named_params.h"

namespace fb_named_params_test
{

namespace
{

struct RewriteCase
{
  const char *Sql;
  const char *Expected;
  QStringList Names;
};

// gtest prints a failing case as the first 40 characters of its SQL, with whitespace collapsed.
void PrintTo(const RewriteCase &c, std::ostream *os)
{
  *os << QString::fromUtf8(c.Sql).simplified().left(40).toStdString();
}

class FbNamedParamsRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(FbNamedParamsRewrite, ReplacesNamesOutsideQuotesAndComments)
{
  const RewriteCase &c = GetParam();
  const TFbNamedParams parsed = TFbNamedParams::Parse(QString::fromUtf8(c.Sql));
  EXPECT_EQ(parsed.Sql, QString::fromUtf8(c.Expected));
  // Names keep the case they were written in, and a repeated name is listed once for each use.
  EXPECT_EQ(parsed.Names, c.Names);
}

// Cases are named Case0, Case1 and so on by position, so a failure points at an entry in this
// list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FbNamedParamsRewrite,
    ::testing::Values(
        RewriteCase{"SELECT * FROM T WHERE A = :A", "SELECT * FROM T WHERE A = ?", {"A"}},
        // A name may repeat; each use is a position of its own.
        RewriteCase{"SELECT * FROM T WHERE A = :Id OR B = :id OR C = :ID",
                    "SELECT * FROM T WHERE A = ? OR B = ? OR C = ?",
                    {"Id", "id", "ID"}},
        RewriteCase{"UPDATE T SET S_X = :S_X WHERE X = :OW_X and Y=:W_Y",
                    "UPDATE T SET S_X = ? WHERE X = ? and Y=?",
                    {"S_X", "OW_X", "W_Y"}},
        RewriteCase{"SELECT ':Quoted', 'it''s :also', \"Col:Name\" FROM T WHERE A=:Real",
                    "SELECT ':Quoted', 'it''s :also', \"Col:Name\" FROM T WHERE A=?",
                    {"Real"}},
        RewriteCase{"SELECT A -- compare :Skipped\nFROM T /* :Hidden\n more */ WHERE B = :B",
                    "SELECT A -- compare :Skipped\nFROM T /* :Hidden\n more */ WHERE B = ?",
                    {"B"}},
        RewriteCase{
            "SELECT q'{a :x ' b}' FROM T WHERE C = :C", "SELECT q'{a :x ' b}' FROM T WHERE C = ?", {"C"}},
        RewriteCase{
            "SELECT A FROM T WHERE B = ? AND C = :C", "SELECT A FROM T WHERE B = ? AND C = ?", {"", "C"}},
        RewriteCase{"SELECT A FROM T WHERE B = :Öx", "SELECT A FROM T WHERE B = :Öx", {}},
        RewriteCase{"SELECT CAST('12:30:00' AS TIME) FROM RDB$DATABASE",
                    "SELECT CAST('12:30:00' AS TIME) FROM RDB$DATABASE",
                    {}},
        // PSQL bodies use :variable for themselves.
        RewriteCase{"CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.ID = :X; END",
                    "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.ID = :X; END",
                    {}},
        RewriteCase{"execute block returns (n int) as begin select count(*) from T into :n; suspend; end",
                    "execute block returns (n int) as begin select count(*) from T into :n; suspend; end",
                    {}},
        RewriteCase{"  /* lead */ create or alter procedure P as begin :x = 1; end",
                    "  /* lead */ create or alter procedure P as begin :x = 1; end",
                    {}}),
    [](const ::testing::TestParamInfo<RewriteCase> &info) { return "Case" + std::to_string(info.index); });

} // namespace

} // namespace fb_named_params_test
