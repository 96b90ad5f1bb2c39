#include <gtest/gtest.h>

#include "framework/number_format.h"

namespace fb_datetime_test
{

// Firebird counts days from 17 November 1858 and time in 1/10000 s; the
// system's date-times count days from 30 December 1899.
TEST(FbDateTimeTest, ConvertsBothWaysAroundTheBaseDays)
{
  struct TCase
  {
    TDateTime Value;
    qint32 Date;
    quint32 Time;
  };
  const TCase cases[] = {
      {0.0, 15018, 0},
      {EncodeDate(1858, 11, 17), 0, 0},
      {EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), 60369, 863999990},
      {EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), 15017, 216000000}, // -1.25
      {EncodeTime(1, 2, 3, 456), 15018, 37234560},
  };
  for (const TCase &c : cases)
  {
    qint32 date = -1;
    quint32 time = 1;
    DateTimeToFbTimestamp(c.Value, date, time);
    EXPECT_EQ(date, c.Date) << c.Value;
    EXPECT_EQ(time, c.Time) << c.Value;
    EXPECT_EQ(FbTimestampToDateTime(c.Date, c.Time), c.Value) << c.Value;
  }
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  // Writing keeps the nearest millisecond; reading keeps the ten-thousandths.
  qint32 date = 0;
  quint32 time = 0;
  DateTimeToFbTimestamp(EncodeTime(0, 0, 1, 0) + 0.6 / MSecsPerDay, date, time);
  EXPECT_EQ(time, 10010u);
  EXPECT_DOUBLE_EQ(FbTimestampToDateTime(15018, 10005) * 86400.0, 1.0005);
}

} // namespace fb_datetime_test
