#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace number_format_test
{

namespace
{

// The separators of a user who writes 1.234,5.
TFormatSettings CommaSettings()
{
  TFormatSettings fs = FixedFormatSettings();
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u'.';
  return fs;
}

template <class F> QString ErrorText(F &&f)
{
  try
  {
    f();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

} // namespace

// ---- integers -------------------------------------------------------------------

struct IntCase
{
  const char *Text;
  bool Valid;
  qint64 Value;
};

TEST(NumberFormat, StrToIntAcceptsWhatThePlatformAcceptsAndNothingElse)
{
  const IntCase cases[] = {
      {"123", true, 123},
      {" 42", true, 42},
      {"-7", true, -7},
      {"+8", true, 8},
      {"$1F", true, 31},
      {"0x10", true, 16},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648LL},
      {"007", true, 7},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"12 ", false, 0},
      {"1.5", false, 0},
      {"abc", false, 0},
      {"1e3", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"12a", false, 0},
  };
  for (const IntCase &c : cases)
  {
    const QString text = QString::fromLatin1(c.Text);
    SCOPED_TRACE(c.Text);
    if (c.Valid)
    {
      EXPECT_EQ(StrToInt(text), c.Value);
    }
    else
    {
      EXPECT_EQ(ErrorText([&] { StrToInt(text); }),
                QStringLiteral("'%1' is not a valid integer value").arg(text));
      EXPECT_EQ(StrToIntDef(text, -99), -99);
    }
  }
}

TEST(NumberFormat, StrToInt64CoversTheFull64BitRange)
{
  EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
  EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
  EXPECT_EQ(StrToInt64(QStringLiteral("4294967296")), 4294967296LL);
  EXPECT_EQ(ErrorText([] { StrToInt64(QStringLiteral("9223372036854775808")); }),
            QStringLiteral("'9223372036854775808' is not a valid integer value"));
}

// ---- floating values ---------------------------------------------------------

TEST(NumberFormat, StrToFloatParsesWithTheGivenSeparatorOnly)
{
  struct Case
  {
    const char *Text;
    bool Valid;
    double Value;
  };
  const Case cases[] = {
      {"10.5", true, 10.5},     {" 3 ", true, 3},    {"-0.25", true, -0.25}, {"1E3", true, 1000},
      {"1.5e-3", true, 0.0015}, {".5", true, 0.5},   {"5.", true, 5},        {"+2", true, 2},
      {"1e-400", true, 0},      {"", false, 0},      {"1,5", false, 0},      {"abc", false, 0},
      {"1e", false, 0},         {"1.2.3", false, 0}, {"1 000", false, 0},    {".", false, 0},
      {"1e999", false, 0},      {"- 1", false, 0},
  };
  for (const Case &c : cases)
  {
    const QString text = QString::fromLatin1(c.Text);
    SCOPED_TRACE(c.Text);
    if (c.Valid)
    {
      EXPECT_DOUBLE_EQ(StrToFloat(text), c.Value);
    }
    else
    {
      EXPECT_EQ(ErrorText([&] { StrToFloat(text); }),
                QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
  }
  EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5"), CommaSettings()), 1.5);
  EXPECT_THROW(StrToFloat(QStringLiteral("1.5"), CommaSettings()), EConvertError);
}

TEST(NumberFormat, FloatToStrWritesTheGeneralFormWith15Digits)
{
  struct Case
  {
    double Value;
    const char *Text;
  };
  const Case cases[] = {
      {10.5, "10.5"},
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.25, "-2.25"},
      {100, "100"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {12345.678, "12345.678"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {1e20, "1E20"},
      {-1e20, "-1E20"},
      {123456789012345678.0, "1.23456789012346E17"},
      {999999999999999.9, "1E15"},
      {0.0001, "0.0001"},
      {0.00015, "0.00015"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(FloatToStr(c.Value), QString::fromLatin1(c.Text));
  }
  EXPECT_EQ(FloatToStr(10.5, CommaSettings()), QStringLiteral("10,5"));
}

TEST(NumberFormat, FloatTextIgnoresTheUserLocale)
{
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FloatToStr(10.5), QStringLiteral("10.5"));
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 1234.5), QStringLiteral("1,234.5"));
  EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2.5")), 2.5);
  // Texts shown to the user take the user's separators on request.
  EXPECT_EQ(UserDecimalSeparator(), QChar(u','));
  EXPECT_EQ(FormatFloat(QStringLiteral("#0.0"), 48.5, UserFormatSettings()), QStringLiteral("48,5"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UserDecimalSeparator(), QChar(u'.'));
  QLocale::setDefault(saved);
}

struct MaskCase
{
  const char *Mask;
  double Value;
  const char *Text;
};

TEST(NumberFormat, FormatFloatMasks)
{
  const MaskCase cases[] = {
      {"#0.0", 5, "5.0"},
      {"#0.0", 0.5, "0.5"},
      {"#0.0", 0, "0.0"},
      {"#0.0", 12.345, "12.3"},
      {"#0.0", 0.25, "0.3"},   // half away from zero
      {"#0.0", -0.25, "-0.3"}, // likewise below zero
      {"#0.0", 0.15, "0.1"},   // 0.1499999... in binary
      {"#0.0", 99.96, "100.0"},
      {"#0.0", -0.04, "0.0"}, // rounds to zero: no minus sign
      {"#0.0", 104.99999999999999, "105.0"},
      {"#0.0", 30.599999999999998, "30.6"}, // a sum of tenths that came out a hair low
      {"#0.0", 156.00000000000003, "156.0"},
      {"#0.0", 0.05, "0.1"},
      {"#0.0", -1.25, "-1.3"},
      {"#0.0", 1234.5, "1234.5"},
      {"#0.00", 0.004, "0.00"},
      {"##0.0", 7, "7.0"},
      {"##0.0#", 5, "5.0"},
      {"##0.0#", 5.25, "5.25"},
      {"##0.0#", 5.2, "5.2"},
      {"##0.0#", 5.256, "5.26"},
      {"##0.0#", 1234.5, "1234.5"},
      {"#,#", 1234567, "1,234,567"},
      {"#,#", 1234, "1,234"},
      {"#,#", 123, "123"},
      {"#,#", 0, ""},
      {"#,##0", 1234, "1,234"},
      {"#,##0", 0, "0"},
      {"#,##0.0", 1234.56, "1,234.6"},
      {"#,##0.0", 0, "0.0"},
      {"#,##0.0", -1234567.89, "-1,234,567.9"},
      {"#,##0.0", 999.96, "1,000.0"},
      {"#,##0.00", 1234.5, "1,234.50"},
      {"0.0000", 3.14159, "3.1416"},
      {"0.0000", 0, "0.0000"},
      {"0", 2.5, "3"},
      {"0", 6.5, "7"},
      {"00", 5, "05"},
      {"#", 0, ""},
      {"#", 7.5, "8"},
      {"#.#", 0.5, ".5"},
      {"#.#", 0, ""},
      {"##0", 1234, "1234"},
      {"#0", -3.5, "-4"},
      {"#0.#", 3, "3"},
      {"#0.#", 3.14, "3.1"},
      {"#0.00##", 1.5, "1.50"},
      {"#0.00##", 1.23456, "1.2346"},
      {"#0.####", 0.1, "0.1"},
      {"#0.####", 12.5, "12.5"},
      {".00", 12.5, "12.50"},
      {"0.0;(0.0)", -1.5, "(1.5)"},
      {"0.0;(0.0)", 1.5, "1.5"},
      {"0.0;(0.0);zero", 0, "zero"},
      {"0.0;;\"nil\"", 0, "nil"},
      {"0.0;;\"nil\"", 0.01, "nil"}, // rounds to zero
      {"0.0;;", 0, "0.0"},
      {"0.0;;", -2, "-2.0"},
      {"0.0 'pt'", 9.5, "9.5 pt"},
      {"\"#\"0", 5, "#5"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E-00", 0.00012345, "1.23E-04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.00E+00", 0, "0.00E+00"},
      {"", 10.5, "10.5"},
  };
  for (const MaskCase &c : cases)
  {
    SCOPED_TRACE(std::string(c.Mask) + " / " + std::to_string(c.Value));
    EXPECT_EQ(FormatFloat(QString::fromLatin1(c.Mask), c.Value), QString::fromUtf8(c.Text));
  }
}

TEST(NumberFormat, FormatFloatUsesTheSeparatorsItIsGiven)
{
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.0"), 1234.56, CommaSettings()), QStringLiteral("1.234,6"));
  EXPECT_EQ(FormatFloat(QStringLiteral("#0.0"), 2.5, CommaSettings()), QStringLiteral("2,5"));
  TFormatSettings none = FixedFormatSettings();
  none.ThousandSeparator = QChar();
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0"), 1234567, none), QStringLiteral("1234567"));
}

TEST(NumberFormat, FormatDirectives)
{
  struct Case
  {
    const char *Format;
    QVariant Arg;
    const char *Text;
  };
  const Case cases[] = {
      {"%-5.5d", 42, "00042"},
      {"%-5.5d", -42, "-00042"},
      {"%-5.5d", 123456, "123456"},
      {"%-4.4d", 3, "0003"},
      {"%-2.2d", 100, "100"},
      {"%4.4d", 3, "0003"},
      {"%.6d", 81, "000081"},
      {"%.3d", 7, "007"},
      {"%5d", 42, "   42"},
      {"%-5d|", 42, "42   |"},
      {"%d", QVariant(qlonglong(5000000000LL)), "5000000000"},
      {"%1.1f", 10.25, "10.3"},
      {"%1.1f", 9.95, "9.9"}, // 9.9499999... in binary
      {"%1.0f", 9.5, "10"},
      {"%1.0f", 8.5, "9"},
      {"%f", 2.0, "2.00"},
      {"%.2f", -0.001, "0.00"},
      {"%n", 1234567.891, "1,234,567.89"},
      {"%e", 1234.5, "1.23450000000000E+003"},
      {"%g", 0.5, "0.5"},
      {"%s", QStringLiteral("abc"), "abc"},
      {"%5s", QStringLiteral("abc"), "  abc"},
      {"%-5s|", QStringLiteral("abc"), "abc  |"},
      {"%.2s", QStringLiteral("abc"), "ab"},
      {"%d%%", 5, "5%"},
      {"%x", 255, "FF"},
      {"%.4x", 255, "00FF"},
      {"%u", 7, "7"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(Format(QString::fromLatin1(c.Format), {c.Arg}), QString::fromLatin1(c.Text));
  }
  EXPECT_EQ(Format(QStringLiteral("%s-%d/%s"), {QStringLiteral("a"), 1, QStringLiteral("b")}),
            QStringLiteral("a-1/b"));
  EXPECT_EQ(Format(QStringLiteral("%*d"), {4, 7}), QStringLiteral("   7"));
  // Width and precision from the arguments: the numbers of a sort key.
  struct DigitsCase
  {
    qint64 Value;
    int Digits;
    const char *Text;
  };
  const DigitsCase digits[] = {
      {190, 5, "00190"},   {0, 3, "000"},         {7, 2, "07"},    {123, 2, "123"},
      {-35, 5, "-00035"},  {-100, 4, "-0100"},    {-7, 2, "-07"},  {1234567, 5, "1234567"},
      {-1000, 4, "-1000"}, {999999, 6, "999999"}, {560, 3, "560"},
  };
  for (const DigitsCase &c : digits)
  {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(Format(QStringLiteral("%-*.*d"), {c.Digits, c.Digits, c.Value}), QString::fromLatin1(c.Text));
  }
  EXPECT_EQ(Format(QStringLiteral("%1.1f"), {2.5}, CommaSettings()), QStringLiteral("2,5"));
  EXPECT_EQ(ErrorText([] { Format(QStringLiteral("%d"), {QStringLiteral("x")}); }),
            QStringLiteral("Format '%d' invalid or incompatible with argument"));
  EXPECT_EQ(ErrorText([] { Format(QStringLiteral("%d %d"), {1}); }),
            QStringLiteral("Format '%d %d' invalid or incompatible with argument"));
}

TEST(NumberFormat, OneWholeNumberReadsAsTheGeneralWayWritesIt)
{
  // A single whole number takes a shorter way; every shape must come out
  // as the general way (a list of arguments) writes it.
  const char *formats[] = {"%d",     "%D",    "%-3.3d", "%3.3d", "%-2.2d", "%.4d", "%6d",  "%-6d",
                           "%-6.3d", "%2.5d", "%-0d",   "%.0d",  "%d|",    "x%d",  "%0:d", "%-d"};
  const QVariant values[] = {0,
                             7,
                             42,
                             109,
                             599,
                             -3,
                             -1000,
                             123456,
                             QVariant(qlonglong(-5000000000LL)),
                             QVariant(qlonglong(9223372036854775807LL)),
                             QVariant(uint(4000000000U))};
  for (const char *format : formats)
  {
    for (const QVariant &value : values)
    {
      SCOPED_TRACE(std::string(format) + " " + value.toString().toStdString());
      const QString text = QString::fromLatin1(format);
      EXPECT_EQ(Format(text, {value}), Format(text, QVariantList{value}));
    }
  }
  EXPECT_EQ(ErrorText([] { Format(QStringLiteral("%-3.3d"), {1.5}); }),
            QStringLiteral("Format '%-3.3d' invalid or incompatible with argument"));
}

TEST(NumberFormat, RoundGoesToTheEvenNeighbourTruncTowardsZero)
{
  const std::pair<double, qint64> rounds[] = {{2.5, 2},
                                              {3.5, 4},
                                              {-2.5, -2},
                                              {-3.5, -4},
                                              {0.5, 0},
                                              {1.5, 2},
                                              {-0.5, 0},
                                              {2.4999, 2},
                                              {2.5000001, 3},
                                              {-2.6, -3},
                                              {1e15 + 0.5, 1000000000000000}};
  for (const auto &[value, expected] : rounds)
  {
    SCOPED_TRACE(value);
    EXPECT_EQ(Round(value), expected);
  }
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  // Whole points of a tenths sum that came out a hair low.
  EXPECT_EQ(Trunc(0.1 * 3 * 100 - 1e-9 + 0.0001), 30);
  EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
  EXPECT_DOUBLE_EQ(Int(-2.25), -2);
  EXPECT_THROW(Round(1e300), EInvalidOp);
  EXPECT_THROW(Trunc(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(NumberFormat, TimesTenDecidesHalvesOnTheDecimalValue)
{
  // Halves go to the even neighbour whether the double holds them exactly
  // (0.25, 1.25), a hair below (0.35, 48.55 = 97.1 / 2, 123.45) or a hair
  // above (0.45); values beside a half and whole tenths are unchanged.
  const std::pair<double, qint64> cases[] = {
      {0.25, 2},       {0.75, 8},
      {1.25, 12},      {-0.25, -2},
      {0.35, 4},       {123.45, 1234},
      {97.1 / 2, 486}, {48.65, 486},
      {48.54, 485},    {48.56, 486},
      {0.45, 4},       {-48.55, -486},
      {-0.35, -4},     {85.42, 854},
      {10.9, 109},     {95.0, 950},
      {512.5, 5125},   {-3.5, -35},
      {0.1 * 3, 3},    {9.95, 100},
      {9.85, 98},      {32.366666666666667, 324},
      {48.549, 485},   {48.5500001, 486},
      {0.0, 0},
  };
  for (const auto &[value, expected] : cases)
  {
    SCOPED_TRACE(value);
    EXPECT_EQ(RoundTimes10(value), expected);
  }
  // Every tenth-valued total, as a sum of tenths would hold it.
  double total = 0.0;
  for (qint64 tenths = 1; tenths <= 20000; ++tenths)
  {
    total += 0.1;
    ASSERT_EQ(RoundTimes10(total), tenths) << total;
    ASSERT_EQ(RoundTimes10(tenths / 10.0), tenths);
  }
  // Far beyond any stored value the extended product is rounded as it is.
  EXPECT_EQ(RoundTimes10(4.5e14), 4500000000000000);
  EXPECT_EQ(RoundExtended(2.5L), 2);
  EXPECT_EQ(RoundExtended(3.5L), 4);
  EXPECT_EQ(RoundExtended(-2.5L), -2);
  EXPECT_EQ(RoundExtended(-2.6L), -3);
  EXPECT_THROW(RoundTimes10(1e18), EInvalidOp);
  EXPECT_THROW(RoundTimes10(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
  EXPECT_THROW(RoundTimes10(std::numeric_limits<double>::infinity()), EInvalidOp);
}

TEST(NumberFormat, WholePointsAllowForAStoredValueJustBelowTheWhole)
{
  const std::pair<double, qint64> cases[] = {
      {9.9999999, 10}, {9.99989, 9}, {10.9, 10}, {0.0, 0}, {-0.5, 0}, {2.9999, 2}, {99.9999, 99}, {-2.5, -2},
  };
  for (const auto &[value, expected] : cases)
  {
    SCOPED_TRACE(value);
    EXPECT_EQ(TruncGuarded(value), expected);
  }
  // The sum rounded to a double first reaches the whole.
  EXPECT_EQ(Trunc(2.9999 + 0.0001), 3);
  EXPECT_THROW(TruncGuarded(std::numeric_limits<double>::infinity()), EInvalidOp);
}

// ---- date-times -------------------------------------------------------------------

TEST(NumberFormat, DatesCountDaysFrom30December1899)
{
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2007, 3, 15), 39156);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_NO_THROW(EncodeDate(2008, 2, 29));

  int y, m, d, h, n, s, z;
  DecodeDateTime(EncodeDateTime(2007, 3, 15, 14, 5, 9, 123), y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2007, 3, 15, 14, 5, 9, 123}));
  // Before the base day the fraction still counts forward in the day.
  DecodeDateTime(-1.25, y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h, n}), QList<int>({1899, 12, 29, 6, 0}));
  // 23:59:59.9996 is the next midnight to the millisecond.
  DecodeDateTime(EncodeDate(2020, 12, 31) + 86399999.6 / MSecsPerDay, y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2021, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DayOfWeek(0), 7); // a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2007, 3, 15)), 5);
}

TEST(NumberFormat, ImpossibleDatesAndTimesRaiseTheConversionError)
{
  const QString dateError = QStringLiteral("Invalid argument to date encode");
  const QString timeError = QStringLiteral("Invalid argument to time encode");
  EXPECT_EQ(ErrorText([] { EncodeDate(2007, 2, 29); }), dateError);
  EXPECT_EQ(ErrorText([] { EncodeDate(0, 1, 1); }), dateError);
  EXPECT_EQ(ErrorText([] { EncodeDate(2007, 13, 1); }), dateError);
  EXPECT_EQ(ErrorText([] { EncodeDate(2007, 4, 31); }), dateError);
  EXPECT_EQ(ErrorText([] { EncodeTime(24, 0, 0, 0); }), timeError);
  EXPECT_EQ(ErrorText([] { EncodeTime(0, 60, 0, 0); }), timeError);
  EXPECT_EQ(ErrorText([] { EncodeTime(0, 0, 0, 1000); }), timeError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
}

TEST(NumberFormat, QtConversionsRoundTrip)
{
  const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 30, 250));
  const TDateTime value = QDateTimeToDateTime(moment);
  EXPECT_DOUBLE_EQ(value, EncodeDateTime(2024, 2, 29, 13, 45, 30, 250));
  EXPECT_EQ(DateTimeToQDateTime(value), moment);
  EXPECT_EQ(DateTimeToQDate(value), QDate(2024, 2, 29));
  EXPECT_EQ(DateTimeToQTime(value), QTime(13, 45, 30, 250));
  EXPECT_DOUBLE_EQ(QDateToDateTime(QDate(1899, 12, 30)), 0);
  EXPECT_DOUBLE_EQ(QTimeToDateTime(QTime(18, 0)), 0.75);
  EXPECT_DOUBLE_EQ(QDateTimeToDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_DOUBLE_EQ(QDateToDateTime(QDate()), 0);
}

TEST(NumberFormat, FormatDateTimePatterns)
{
  const TDateTime v = EncodeDateTime(2007, 3, 15, 14, 5, 9, 40);
  struct Case
  {
    const char *Pattern;
    const char *Text;
  };
  const Case cases[] = {
      {"yyyymmdd hhmmnnss", "20070315 14050509"}, // mm after hh is minutes
      {"dd-mm-yy hh:mm", "15-03-07 14:05"},
      {"hh:nn:ss.zzz", "14:05:09.040"},
      {"yyyymmdd", "20070315"},
      {"d/m/yyyy", "15-3-2007"},
      {"h:nn am/pm", "2:05 pm"},
      {"h:nn AM/PM", "2:05 PM"},
      {"dddd d mmmm yyyy", "Thursday 15 March 2007"},
      {"ddd dd mmm", "Thu 15 Mar"},
      {"'Day' d", "Day 15"},
      {"\"hh\" hh", "hh 14"},
      {"c", "15-03-2007 14:05:09"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Pattern);
    EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.Pattern), v), QString::fromLatin1(c.Text));
  }
  EXPECT_EQ(FormatDateTime(QStringLiteral("c"), EncodeDate(2007, 3, 15)), QStringLiteral("15-03-2007"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), 12.5 / SecsPerDay),
            QStringLiteral("00:00:12.500"));
}

} // namespace number_format_test
