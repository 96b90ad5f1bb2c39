#include <gtest/gtest.h>

#include "qstring_printer.h"

#include "scoring/sortkey_format.h"

using namespace SortkeyFormat;

TEST(SortkeyFormat, IntegersHaveAMinimumOfDigitsWithTheSignBeforeThem)
{
  struct Case
  {
    qint64 value;
    int digits;
    const char *text;
  };
  const Case cases[] = {
      {190, 5, "00190"},   {0, 3, "000"},         {7, 2, "07"},    {123, 2, "123"},
      {-35, 5, "-00035"},  {-100, 4, "-0100"},    {-7, 2, "-07"},  {1234567, 5, "1234567"},
      {-1000, 4, "-1000"}, {999999, 6, "999999"}, {560, 3, "560"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatIntDigits(c.value, c.digits), QString::fromLatin1(c.text)) << c.value << " " << c.digits;
}

TEST(SortkeyFormat, TimesTenRoundsTheExactProductHalfToEven)
{
  struct Case
  {
    double value;
    qint64 rounded;
  };
  // 0.25, 0.75 and 1.25 are exact halves after x 10 and go to the even
  // neighbour; 0.35 and 123.45 lie just below and just above the half as
  // stored, and their product is kept in extended precision.
  const Case cases[] = {
      {0.25, 2},    {0.75, 8},   {1.25, 12},  {-0.25, -2},   {0.35, 3},   {123.45, 1235},
      {85.42, 854}, {10.9, 109}, {95.0, 950}, {512.5, 5125}, {-3.5, -35},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RoundTimes10(c.value), c.rounded) << c.value;
  EXPECT_EQ(RoundHalfEven(2.5L), 2);
  EXPECT_EQ(RoundHalfEven(3.5L), 4);
  EXPECT_EQ(RoundHalfEven(-2.5L), -2);
}

TEST(SortkeyFormat, WholePointsAllowForAStoredValueJustBelowTheWhole)
{
  EXPECT_EQ(TruncGuarded(9.9999999), 10);
  EXPECT_EQ(TruncGuarded(9.99989), 9);
  EXPECT_EQ(TruncGuarded(10.9), 10);
  EXPECT_EQ(TruncGuarded(0.0), 0);
  EXPECT_EQ(TruncGuarded(-0.5), 0);
}

TEST(SortkeyFormat, IntegerTextsReadLikeTheSystemsStrToInt)
{
  struct Case
  {
    const char *text;
    int value;
  };
  const Case cases[] = {
      {"01900", 1900},
      {"-100", -100},
      {"9999", 9999},
      {" 12", 12},
      {"+5", 5},
      {"$FF", 255},
      {"0x10", 16},
      {"12 ", -1},
      {"", -1},
      {"abc", -1},
      {"-", -1},
      {"1a", -1},
      {"2147483647", 2147483647},
      {"2147483648", -1},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -1), c.value) << c.text;
}

TEST(SortkeyFormat, FixedDecimalsRoundTheShortestDecimalHalfAwayFromZero)
{
  struct Case
  {
    double value;
    int decimals;
    const char *separator;
    const char *text;
  };
  const Case cases[] = {
      {30.599999999999998, 1, ".", "30.6"},
      {0.05, 1, ".", "0.1"},
      {0.25, 1, ".", "0.3"},
      {48.5, 1, ",", "48,5"},
      {0.0, 1, ".", "0.0"},
      {1234.5, 1, ".", "1234.5"},
      {9.96, 1, ".", "10.0"},
      {-1.25, 1, ".", "-1.3"},
      {-0.01, 1, ".", "0.0"},
      {7.0, 0, ".", "7"},
      {0.004, 2, ".", "0.00"},
      {156.00000000000003, 1, ".", "156.0"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatFloatFixed(c.value, c.decimals, QString::fromLatin1(c.separator)),
              QString::fromLatin1(c.text))
        << c.value;
}
