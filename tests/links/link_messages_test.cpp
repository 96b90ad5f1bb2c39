/*
 * Tests the parsing of semicolon-separated link messages: how a number field is read, how a
 * message splits into fields, the minimum field count for a shot and a total message, and how free
 * text is made safe to place in a field.
 */
#include <gtest/gtest.h>

#include "links/link_messages.h"
#include "support/qt_printers.h"

namespace link_messages_test
{

namespace
{
struct TNumberCase
{
  const char *Field;
  double Value;
};
} // namespace

TEST(LinkMessages, NumberFieldsReadAsTheInstallationsWriteThem)
{
  // The cases show that comma and dot both act as decimal point and surrounding spaces are
  // skipped. Reading stops at the first character that does not fit, so no exponent is read. Text
  // with no leading number gives 0.
  const TNumberCase cases[] = {
      {"10.4", 10.4}, {"98,7", 98.7}, {"-0,5", -0.5}, {"-250", -250},   {" 125 ", 125},
      {"98,", 98},    {"7.", 7},      {",5", 0.5},    {"-", 0},         {"", 0},
      {"12x3", 12},   {"3.5.1", 3.5}, {"Match", 0},   {"1.25e3", 1.25}, {"0010,50", 10.5},
  };
  for (const TNumberCase &c : cases)
    EXPECT_DOUBLE_EQ(LinkFieldToFloat(QString::fromLatin1(c.Field)), c.Value) << c.Field;
}

TEST(LinkMessages, FieldsEndAtEverySemicolon)
{
  // Position 0 holds an empty string in place of the message code, so field indexes match message
  // positions. A message with no semicolon gives no fields at all.
  EXPECT_EQ(LinkMessageFields(QStringLiteral("20;a;b")), (QStringList{"", "a", "b"}));
  EXPECT_EQ(LinkMessageFields(QStringLiteral("20;a;b;")), (QStringList{"", "a", "b"}));
  EXPECT_EQ(LinkMessageFields(QStringLiteral("22")), QStringList());
  EXPECT_EQ(LinkMessageFields(QStringLiteral("22;;")), (QStringList{"", ""}));
}

TEST(LinkMessages, ShotNeedsTwentyFields)
{
  TLinkShot shot;
  ASSERT_TRUE(ReadLinkShot(QStringLiteral("20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0;0"), shot));
  EXPECT_EQ(shot.ShotNumber, 5);
  EXPECT_DOUBLE_EQ(shot.Value, 10.4);
  // X and Y are positions 10 and 11 divided by 100: -250 gives -2.5, while 125 gives -1.25, so Y
  // also changes sign.
  EXPECT_DOUBLE_EQ(shot.X, -2.5);
  EXPECT_DOUBLE_EQ(shot.Y, -1.25);
  EXPECT_EQ(shot.Time, 37);
  EXPECT_TRUE(shot.IsMatch);

  // A sighter; the shot number is read as a number with a guard against 4.9999.
  ASSERT_TRUE(ReadLinkShot(QStringLiteral("20;0;0;0;0;Probe;0;4,9995;9,1;0;0;-40;0;0;0;61.9;0;0;0;0"), shot));
  EXPECT_FALSE(shot.IsMatch);
  EXPECT_EQ(shot.ShotNumber, 5);
  EXPECT_DOUBLE_EQ(shot.Y, 0.4);
  EXPECT_EQ(shot.Time, 61);
  ASSERT_TRUE(ReadLinkShot(QStringLiteral("20;0;0;0;0; match ;0;1;8;0;0;0;0;0;0;0;0;0;0;0"), shot));
  EXPECT_TRUE(shot.IsMatch);

  // A message one field short returns false and leaves the target as it was.
  TLinkShot untouched;
  EXPECT_FALSE(
      ReadLinkShot(QStringLiteral("20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0"), untouched));
  EXPECT_EQ(untouched.ShotNumber, 0);
}

TEST(LinkMessages, TotalNeedsTwelveFields)
{
  double total = 0;
  ASSERT_TRUE(ReadLinkTotal(QStringLiteral("22;0;0;0;0;0;98,7;0;0;0;0;0"), total));
  EXPECT_DOUBLE_EQ(total, 98.7);
  ASSERT_TRUE(ReadLinkTotal(QStringLiteral("22;0;0;0;0;0;-0,5;0;0;0;0;0;"), total));
  EXPECT_DOUBLE_EQ(total, -0.5);
  total = 1;
  EXPECT_FALSE(ReadLinkTotal(QStringLiteral("22;0;0;0;0;0;98,7;0;0;0;0"), total));
  EXPECT_DOUBLE_EQ(total, 1);
}

TEST(LinkMessages, SafeFieldsCannotShiftTheFieldsAfterThem)
{
  EXPECT_EQ(LinkSafeField(QStringLiteral("Jansen, Piet")), QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(LinkSafeField(QStringLiteral("A; B \"C\"\r\n\tD")), QStringLiteral("A, B CD"));
  EXPECT_EQ(LinkSafeField(QStringLiteral("Müller")), QStringLiteral("Müller"));
}

} // namespace link_messages_test
