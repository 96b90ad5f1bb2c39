#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "scoring/score_formula_parser.h"
#include "scoring/shot_item.h"

#include <initializer_list>

namespace score_formula_parser_test
{

namespace
{
double Evaluate(const QString &formula, std::initializer_list<double> shots, bool useDecimals = false)
{
  TScoreFormulaParser parser;
  int n = 1;
  for (double v : shots)
    parser.Shots.SetShot(n++, v, false);
  parser.UseDecimals = useDecimals;
  parser.Formula = formula;
  parser.Calculate();
  return parser.Result;
}

QString ErrorOf(const QString &formula)
{
  TScoreFormulaParser parser;
  parser.Shots.SetShot(1, 9, false);
  parser.Shots.SetShot(2, 10, false);
  parser.Formula = formula;
  try
  {
    parser.Calculate();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}
} // namespace

TEST(ScoreFormulaParser, ChampionshipFormulaOverWholeAndDecimalPoints)
{
  TScoreFormulaParser parser;
  TShotList shots;
  for (int i = 1; i <= 25; ++i)
    shots.SetShot(i, 10.4, false);
  parser.Shots.Assign(shots);
  parser.Formula =
      QStringLiteral("S1 + S2 + S3 + S4 + S5 + S11 + S12 + S13 + S14 + S15 + S21 + S22 + S23 + S24 + S25");
  parser.Calculate();
  EXPECT_DOUBLE_EQ(parser.Result, 150.0);
  parser.UseDecimals = true;
  parser.Calculate();
  EXPECT_DOUBLE_EQ(parser.Result, 156.0);
}

TEST(ScoreFormulaParser, Arithmetic)
{
  struct Case
  {
    const char *formula;
    double result;
  };
  // Shots: S1 = 9, S2 = 10, S3 = 4.
  const Case cases[] = {
      {"2*(S1+S2)", 38},   {"S1 + S2 * 2", 29}, {"(S1 + S2) * 2", 38}, {"S1/S3", 2.25}, {"36/S3/3", 3},
      {"S1-S2-S3", -5},    {"S1--S2", 19},      {"S1+-S2", -1},        {"S1-+S2", -1},  {"S1---S2", -1},
      {"S1-+-S2", 19},     {"S1++S2", 19},      {"s1+s2", 19},         {"S0", 0},       {"S99", 0},
      {"S001", 9},         {"999999", 999999},  {"((S3))", 4},         {"", 0},         {"  \r\n ", 0},
      {"S1\r\n+\nS2", 19},
  };
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(Evaluate(QString::fromLatin1(c.formula), {9, 10, 4}), c.result) << c.formula;
}

TEST(ScoreFormulaParser, WholePointsAllowForAValueStoredJustBelowTheWhole)
{
  EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("S1"), {9.9999999}), 10.0);
  EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("S1"), {9.9999999}, true), 9.9999999);
  EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("S1 + S2"), {10.9, 9.5}), 19.0);
  EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("S1 + S2"), {10.9, 9.5}, true), 20.4);
}

TEST(ScoreFormulaParser, ErrorsCarryTheOperatorsMessage)
{
  struct Case
  {
    const char *formula;
    const char *message;
  };
  const Case cases[] = {
      {"S1 S2", "Unexpected token \"S2\" in formula"},
      {"S1)", "Unexpected token \")\" in formula"},
      {"(S1", "Missing closing parenthesis."},
      {"(S1 S2)", "Missing closing parenthesis."},
      {"1234567", "Constant \"1234567\" too long in formula. (Maximum of 6 digits)"},
      {"S1 + 0012345678", "Constant \"0012345678\" too long in formula. (Maximum of 6 digits)"},
      {"S1#", "Unknown token \"#\" in formula."},
      {"S1\tS2", "Unknown token \"\t\" in formula."},
      {"S1 + S2;", "Unknown token \";\" in formula."},
      {"X1", "Unknown identifier \"X1\"."},
      {"S", "Unknown identifier \"S\"."},
      {"S1A", "Unknown identifier \"S1A\"."},
      {"S99999999999", "Unknown identifier \"S99999999999\"."},
      {"S1+", "Value expected, but found \"+\""},
      {"-S1", "Value expected, but found \"-\""},
      {"S1*)", "Value expected, but found \")\""},
      {"()", "Value expected, but found \")\""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ErrorOf(QString::fromLatin1(c.formula)), QString::fromLatin1(c.message)) << c.formula;
}

TEST(ScoreFormulaParser, ResultHoldsTheValueOnlyWhenTheErrorFollowsTheExpression)
{
  TScoreFormulaParser parser;
  parser.Shots.SetShot(1, 9, false);
  parser.Shots.SetShot(2, 10, false);
  parser.Formula = QStringLiteral("S1 S2");
  EXPECT_THROW(parser.Calculate(), Exception);
  EXPECT_DOUBLE_EQ(parser.Result, 9.0);

  parser.Formula = QStringLiteral("S1 + (S2");
  EXPECT_THROW(parser.Calculate(), Exception);
  EXPECT_DOUBLE_EQ(parser.Result, 0.0);
}

TEST(ScoreFormulaParser, DivisionByZeroRaisesTheFloatingPointError)
{
  EXPECT_THROW(Evaluate(QStringLiteral("S1 / (S2 - 10)"), {9, 10}), EZeroDivide);
  EXPECT_THROW(Evaluate(QStringLiteral("0 / S5"), {9, 10}), EInvalidOp);
  try
  {
    Evaluate(QStringLiteral("S1/0"), {9});
  }
  catch (const EMathError &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Floating point division by zero"));
  }
}

} // namespace score_formula_parser_test
