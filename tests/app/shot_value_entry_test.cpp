#include <gtest/gtest.h>

#include "app/shot_value_entry.h"
#include "framework/number_format.h"

namespace shot_value_entry_test
{

namespace
{
constexpr char16_t KBackspace = 8;

struct TKeyCase
{
  const char *Old; // '#' stands for the decimal separator in Old and New
  char16_t Key;
  int Minimum;
  int Maximum;
  bool Decimal;
  const char *New;
  bool Complete;
};

QString WithSeparator(const char *text, QChar separator)
{
  QString result = QString::fromLatin1(text);
  result.replace(QLatin1Char('#'), separator);
  return result;
}

// clang-format off
const TKeyCase KCases[] = {
  // Decimal mode, maximum 10: "9" then "5" gives 9.5, complete.
  {"", u'9', 0, 10, true, "9", false},
  {"9", u'5', 0, 10, true, "9#5", true},
  // "-" gives 10, incomplete in decimal mode; "7" then completes 10.7.
  {"", u'-', 0, 10, true, "10", false},
  {"10", u'7', 0, 10, true, "10#7", true},
  // After a complete 9.5 a further digit starts a new value.
  {"9#5", u'8', 0, 10, true, "8", false},
  // After the separator typed by hand the decimal digit follows.
  {"9#", u'3', 0, 10, true, "9#3", false},
  // Either separator key enters the separator, only once and only for a value in range.
  {"9", u',', 0, 10, true, "9#", false},
  {"9", u'.', 0, 10, true, "9#", false},
  {"9#", u'.', 0, 10, true, "9#", false},
  {"", u',', 1, 10, true, "", false},
  {"9", u',', 0, 10, false, "9", false},
  // Backspace removes the separator with the digit before it.
  {"9#5", KBackspace, 0, 10, true, "9", false},
  {"10", KBackspace, 0, 10, false, "1", false},
  {"", KBackspace, 0, 10, false, "", false},
  // Decimal mode with a maximum above 10: a second integer digit is possible
  // while the first is at most maximum div 10.
  {"1", u'0', 0, 50, true, "10", false},
  {"10", u'9', 0, 50, true, "10#9", true},
  {"6", u'5', 0, 50, true, "6#5", true},
  {"4", u'5', 0, 50, true, "45", false},
  {"5", u'5', 0, 50, true, "5", false},
  // Integer mode, maximum 10: every digit replaces the cell and completes it.
  {"", u'7', 0, 10, false, "7", true},
  {"7", u'3', 0, 10, false, "3", true},
  {"", u'-', 0, 10, false, "10", true},
  // Integer mode, maximum 50.
  {"", u'3', 0, 50, false, "3", false},
  {"3", u'2', 0, 50, false, "32", true},
  {"", u'7', 0, 50, false, "7", true},
  {"", u'0', 0, 50, false, "0", true},
  {"32", u'4', 0, 50, false, "4", false},
  // The final check reverts values out of range, except 0 and empty.
  {"", u'3', 5, 10, false, "", false},
  {"5", u'9', 0, 50, false, "5", false},
  {"", u'0', 5, 10, false, "0", true},
  // Other keys change nothing.
  {"9", u'a', 0, 10, true, "9", false},
  {"9", u' ', 0, 10, false, "9", false},
};
// clang-format on
} // namespace

TEST(ShotValueEntry, ProcessShotValueKeyWithEitherDecimalSeparator)
{
  for (const QChar separator : {QChar(u','), QChar(u'.')})
  {
    for (const TKeyCase &c : KCases)
    {
      const TShotValueKeyResult result = ProcessShotValueKey(WithSeparator(c.Old, separator), QChar(c.Key),
                                                             c.Minimum, c.Maximum, c.Decimal, separator);
      const std::string label = std::string("old '") + c.Old + "' key " + std::to_string(int(c.Key)) +
                                " separator " + char(separator.unicode());
      EXPECT_EQ(result.NewText, WithSeparator(c.New, separator)) << label;
      EXPECT_EQ(result.Complete, c.Complete) << label;
    }
  }
}

TEST(ShotValueEntry, TextToValueUsesTheFirstDecimalDigitOnly)
{
  const std::tuple<const char *, int, double> cases[] = {
      {"9", 9, 9.0}, {"10#5", 10, 10.5}, {"10#57", 10, 10.5}, {"", 0, 0.0},
      {"x", 0, 0.0}, {"7#", 7, 7.0},     {"7#x", 7, 7.0},     {"#4", 0, 0.4},
  };
  for (const QChar separator : {QChar(u','), QChar(u'.')})
  {
    for (const auto &[text, integerPart, value] : cases)
    {
      EXPECT_EQ(ShotTextIntegerPart(WithSeparator(text, separator), separator), integerPart) << text;
      EXPECT_DOUBLE_EQ(ShotTextToValue(WithSeparator(text, separator), separator), value) << text;
    }
  }
}

TEST(ShotValueEntry, DefaultSeparatorIsTheUsersOwn)
{
  const QChar s = UserDecimalSeparator();
  EXPECT_EQ(ProcessShotValueKey(QStringLiteral("9"), QChar(u'5'), 0, 10, true).NewText,
            QStringLiteral("9") + s + QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(ShotTextToValue(QStringLiteral("10") + s + QStringLiteral("5")), 10.5);
}

} // namespace shot_value_entry_test
