// The IBAN rules of the shooter editor as one table: what is stored, whether
// it is accepted and how it is shown again.

#include <gtest/gtest.h>

#include "masterdata/iban.h"

namespace iban_test
{

TEST(IBANTest, StoredAcceptedAndShown)
{
  const struct
  {
    const char *Typed;
    const char *Stored;
    bool Accepted;
    const char *Shown;
  } cases[] = {
      {"NL69 INGB 0123 4567 89", "NL69INGB0123456789", true, "NL69 INGB 0123 4567 89"},
      {"nl69ingb0123456789\r\n", "nl69ingb0123456789", true, "NL69 INGB 0123 4567 89"},
      // The modulo-97 check holds, the eleven test (sum 164) does not.
      {"NL96INGB0123456788", "NL96INGB0123456788", false, "NL96 INGB 0123 4567 88"},
      // A giro number below 10000000 needs no eleven test.
      {"NL20INGB0001234567", "NL20INGB0001234567", true, "NL20 INGB 0001 2345 67"},
      {"DE44500105175407324931", "DE44500105175407324931", true, "DE44 5001 0517 5407 3249 31"},
      {"DE45500105175407324931", "DE45500105175407324931", false, "DE45 5001 0517 5407 3249 31"},
      {"NL69-INGB0123456789", "NL69-INGB0123456789", false, "NL69 -ING B012 3456 789"},
      {"DE44-500105175407324931", "DE44-500105175407324931", false, "DE44 -500 1051 7540 7324 931"},
      {"BE71096123456769", "BE71096123456769", true, "BE71 0961 2345 6769"},
      // Nothing typed is no IBAN to check.
      {"", "", true, ""},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Typed);
    const QString stored = StripIBAN(QLatin1String(c.Typed));
    EXPECT_EQ(stored, QLatin1String(c.Stored));
    EXPECT_EQ(stored.isEmpty() || ValidateIBAN(stored), c.Accepted);
    EXPECT_EQ(FormatIBAN(stored), QLatin1String(c.Shown));
  }
  // Too short, or letters only: refused, never raised.
  for (const char *text : {"", "N", "NL", "NL6", "NLXXINGB", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"})
    EXPECT_FALSE(ValidateIBAN(QLatin1String(text))) << text;
}

TEST(IBANTest, ElevenTest)
{
  const struct
  {
    qint64 Number;
    bool Passes;
  } cases[] = {{0, false},          {-5, false},        {1, true},         {9999999, true},
               {123456789, true},   {123456788, false}, {10000000, false}, {99999999, false},
               {1234567890, false}, {987654321, false}, {111111110, true}};
  for (const auto &c : cases)
    EXPECT_EQ(CheckElevenTest(c.Number), c.Passes) << c.Number;
}

} // namespace iban_test
