#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/shot_statistics.h"
#include "scoring/total_list.h"

#include <QLocale>

#include <initializer_list>

namespace shot_list_test
{

namespace
{
// Shots 1.. with the given values (index 0 stays empty).
void Fill(TShotList &shots, std::initializer_list<double> values)
{
  int n = 1;
  for (double v : values)
    shots.SetShot(n++, v, false);
}

QString ExcludedValues(const TShotList &shots)
{
  QStringList values;
  for (int i = 1; i < shots.GetCount(); ++i)
    if (shots.GetShot(i).Excluded)
      values << QString::number(shots.GetShot(i).Value);
  return values.join(QLatin1Char(' '));
}
} // namespace

TEST(ShotItem, NewShotIsAnEmptyShotWithoutPositionDurationOrDivisor)
{
  const TShotItem shot;
  EXPECT_TRUE(shot.Empty);
  EXPECT_TRUE(shot.IsGetPositionNull());
  EXPECT_TRUE(shot.IsGetDurationNull());
  EXPECT_TRUE(shot.IsGetDivisorNull());
  EXPECT_FALSE(shot.InnerTen);
  EXPECT_FALSE(shot.Excluded);
  EXPECT_EQ(shot.Value, 0.0);
  EXPECT_EQ(shot.XOffset, 32000.0);
  EXPECT_EQ(shot.YOffset, 32000.0);
  EXPECT_EQ(shot.Divisor, 100000.0);
}

TEST(ShotItem, EmptyingAShotDropsPositionDurationAndInnerTenButKeepsTheValue)
{
  TShotItem shot;
  shot.SetValue(10.4);
  shot.InnerTen = true;
  shot.SetXOffset(1.0);
  shot.SetYOffset(2.0);
  shot.SetDuration(0.25);
  EXPECT_FALSE(shot.Empty);
  EXPECT_FALSE(shot.IsGetPositionNull());

  shot.SetEmpty(true);
  EXPECT_TRUE(shot.Empty);
  EXPECT_TRUE(shot.IsGetPositionNull());
  EXPECT_TRUE(shot.IsGetDurationNull());
  EXPECT_FALSE(shot.InnerTen);
  EXPECT_EQ(shot.Value, 10.4);
}

TEST(ShotItem, WholeValueAndTenth)
{
  TShotItem shot;
  shot.SetValue(10.4);
  EXPECT_EQ(shot.GetIntegerValue(), 10);
  EXPECT_EQ(shot.GetTenth(), 4);
  shot.SetValue(9.9999999);
  EXPECT_EQ(shot.GetIntegerValue(), 9);
  EXPECT_EQ(shot.GetTenth(), 10);
}

TEST(ShotItem, AssignCopiesEveryPartIncludingTheirAbsence)
{
  TShotItem source;
  source.SetValue(9.7);
  source.InnerTen = true;
  source.Excluded = true;
  source.SetXOffset(-1.5);
  source.SetYOffset(2.5);
  source.SetDuration(0.5);
  source.SetDivisor(291.5);

  TShotItem copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Value, 9.7);
  EXPECT_FALSE(copy.Empty);
  EXPECT_TRUE(copy.InnerTen);
  EXPECT_TRUE(copy.Excluded);
  EXPECT_EQ(copy.XOffset, -1.5);
  EXPECT_EQ(copy.YOffset, 2.5);
  EXPECT_FALSE(copy.IsGetPositionNull());
  EXPECT_EQ(copy.Duration, 0.5);
  EXPECT_EQ(copy.Divisor, 291.5);

  copy.Assign(TShotItem());
  EXPECT_TRUE(copy.Empty);
  EXPECT_FALSE(copy.InnerTen);
  EXPECT_FALSE(copy.Excluded);
  EXPECT_TRUE(copy.IsGetPositionNull());
  EXPECT_TRUE(copy.IsGetDurationNull());
  EXPECT_TRUE(copy.IsGetDivisorNull());
}

TEST(ShotItem, DivisorIsTheDistanceInHundredthsTimesTheFactorWithinTheLimit)
{
  TShotItem shot;
  shot.CalculateDivisor(1.0, 0);
  EXPECT_TRUE(shot.IsGetDivisorNull()) << "a shot without position has no divisor";

  shot.SetXOffset(3.0);
  shot.SetYOffset(4.0);
  shot.CalculateDivisor(1.0, 0);
  EXPECT_FALSE(shot.IsGetDivisorNull());
  EXPECT_DOUBLE_EQ(shot.Divisor, 500.0);

  shot.CalculateDivisor(1.0, 400);
  EXPECT_TRUE(shot.IsGetDivisorNull());

  shot.CalculateDivisor(0.5, 400);
  EXPECT_DOUBLE_EQ(shot.Divisor, 250.0);

  // One decimal kept: 0.123 mm from the centre is 12.3 hundredths.
  shot.SetXOffset(0.0);
  shot.SetYOffset(0.123);
  shot.CalculateDivisor(1.0, -1);
  EXPECT_DOUBLE_EQ(shot.Divisor, 12.3);
}

TEST(ShotList, IsIndexedByShotNumberAndDoesNotGrowOnRead)
{
  TShotList shots;
  EXPECT_EQ(shots.GetCount(), 0);
  shots.SetShot(3, 9.5, true);
  EXPECT_EQ(shots.GetCount(), 4);
  EXPECT_TRUE(shots.GetShot(0).Empty);
  EXPECT_TRUE(shots.GetShot(1).Empty);
  EXPECT_TRUE(shots.GetShot(3).InnerTen);
  EXPECT_EQ(shots.GetValue(3), 9.5);
  EXPECT_EQ(shots.GetIntegerValue(3), 9);
  EXPECT_EQ(shots.GetValue(40), 0.0);
  EXPECT_EQ(shots.GetIntegerValue(40), 0);
  EXPECT_EQ(shots.GetCount(), 4);

  try
  {
    shots.GetShot(4);
    FAIL() << "no error beyond the list";
  }
  catch (const EListError &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (4)"));
  }
  EXPECT_THROW(shots.GetShot(-1), EListError);
}

TEST(ShotList, AssignCopiesEveryEntryIncludingIndexZero)
{
  TShotList source;
  source.SetShot(0, 1.0, false);
  source.SetShot(2, 10.3, true);
  TShotList copy;
  Fill(copy, {5, 5, 5, 5, 5});
  copy.Assign(source);
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetValue(0), 1.0);
  EXPECT_TRUE(copy.GetShot(1).Empty);
  EXPECT_TRUE(copy.GetShot(2).InnerTen);
  copy.Assign(copy);
  EXPECT_EQ(copy.GetCount(), 3);
}

TEST(ShotList, CopyShotsTakesOnlyShotsThatExistAndPacksThem)
{
  TShotList source;
  Fill(source, {10, 9, 8});
  TShotList destination;
  destination.CopyShots(source, 2, 1, 5);
  EXPECT_EQ(destination.GetCount(), 3);
  EXPECT_EQ(destination.GetValue(1), 9.0);
  EXPECT_EQ(destination.GetValue(2), 8.0);

  destination.CopyShots(source, 1, 5, 0);
  EXPECT_EQ(destination.GetCount(), 3);

  // Within one list, growing it while copying.
  source.CopyShots(source, 1, 4, 3);
  EXPECT_EQ(source.GetCount(), 7);
  EXPECT_EQ(source.GetValue(6), 8.0);
}

TEST(ShotList, CountsClipToTheListAndInnerTensSkipExcludedShots)
{
  TShotList shots;
  Fill(shots, {10, 10, 9, 10});
  shots.GetShot(1).InnerTen = true;
  shots.GetShot(2).InnerTen = true;
  shots.GetShot(2).Excluded = true;
  shots.GetShot(3).SetEmpty(true);
  EXPECT_EQ(shots.CountShots(1, 100), 3);
  EXPECT_EQ(shots.CountShots(2, 2), 1) << "excluded shots are counted";
  EXPECT_EQ(shots.GetInnerTenCount(1, 100), 1);
  EXPECT_EQ(shots.CountShots(5, 10), 0);
}

TEST(ShotList, SumsMoveTheirWindowPastExcludedShotsButTheTextsDoNot)
{
  TShotList shots;
  Fill(shots, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  shots.GetShot(3).Excluded = true;
  EXPECT_DOUBLE_EQ(shots.GetDecimalSum(1, 5), 1 + 2 + 4 + 5 + 6);
  EXPECT_EQ(shots.GetIntegerSum(1, 5), 1 + 2 + 4 + 5 + 6);
  EXPECT_EQ(shots.GetIntegerSumText(1, 5), QStringLiteral("12"));

  // Two excluded among the first ten: 11 to 20 means the 11th to 20th shot that counts.
  TShotList many;
  for (int i = 1; i <= 25; ++i)
    many.SetShot(i, i, false);
  many.GetShot(2).Excluded = true;
  many.GetShot(7).Excluded = true;
  int expected = 0;
  for (int i = 13; i <= 22; ++i)
    expected += i;
  EXPECT_EQ(many.GetIntegerSum(11, 20), expected);
  EXPECT_EQ(many.GetIntegerSum(1, 10), 1 + 3 + 4 + 5 + 6 + 8 + 9 + 10 + 11 + 12);
}

TEST(ShotList, EmptyShotsKeepTheirPlaceInTheSums)
{
  TShotList shots;
  Fill(shots, {10, 9, 8, 7});
  shots.GetShot(2).SetEmpty(true);
  EXPECT_EQ(shots.GetIntegerSum(1, 3), 10 + 8);
  EXPECT_EQ(shots.GetIntegerSum(10, 20), 0);
  EXPECT_EQ(shots.GetIntegerSumText(2, 2), QString());
  EXPECT_EQ(shots.GetDecimalSumText(5, 9), QString());
}

TEST(ShotList, IntegerSumTruncatesWithoutTheGuard)
{
  TShotList shots;
  Fill(shots, {9.9999999, 10.4});
  EXPECT_EQ(shots.GetIntegerSum(1, 2), 19);
  EXPECT_DOUBLE_EQ(shots.GetDecimalSum(1, 2), 9.9999999 + 10.4);
}

TEST(ShotList, DecimalSumTextHasOneDecimalInTheUsersNotation)
{
  TShotList shots;
  Fill(shots, {10.1, 10.2, 10.3, 9.9});
  shots.GetShot(4).Excluded = true;
  const QLocale saved;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(shots.GetDecimalSumText(1, 4), QStringLiteral("30.6"));
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  EXPECT_EQ(shots.GetDecimalSumText(1, 4), QStringLiteral("30,6"));
  EXPECT_EQ(shots.GetDecimalSumText(4, 4), QString());
  QLocale::setDefault(saved);
}

TEST(ShotList, ExcludeWorstShotsMarksTheLowestOfTheCountedShots)
{
  TShotList shots;
  Fill(shots, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0.5});
  shots.GetShot(11).Excluded = true;
  shots.ExcludeWorstShots(10, 2);
  EXPECT_EQ(ExcludedValues(shots), QStringLiteral("2 1 0.5")) << "flags after shot N are left alone";

  shots.ExcludeWorstShots(10, 0);
  EXPECT_EQ(ExcludedValues(shots), QStringLiteral("0.5"));
}

TEST(ShotList, ExcludeWorstShotsWithMissingShotsLetsTheGapsTakeTheLowestPlaces)
{
  TShotList nine;
  Fill(nine, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  nine.ExcludeWorstShots(10, 2);
  EXPECT_EQ(ExcludedValues(nine), QStringLiteral("2"));

  TShotList gap;
  Fill(gap, {10, 9, 8, 7});
  gap.GetShot(2).SetEmpty(true);
  gap.ExcludeWorstShots(4, 1);
  EXPECT_TRUE(gap.GetShot(2).Excluded) << "the empty shot is the worst";
  EXPECT_EQ(ExcludedValues(gap), QString::number(gap.GetShot(2).Value));
}

TEST(ShotList, ExcludingMoreShotsThanCountedClampsToTheShotsThereAre)
{
  TShotList shots;
  Fill(shots, {10, 9, 8, 7});
  EXPECT_NO_THROW(shots.ExcludeWorstShots(3, 5));
  EXPECT_EQ(ExcludedValues(shots), QStringLiteral("10 9 8"));
  EXPECT_EQ(shots.GetIntegerSum(1, 3), 7) << "the window moves past the excluded shots";

  shots.ExcludeWorstShots(3, -1);
  EXPECT_EQ(ExcludedValues(shots), QString());

  TShotList none;
  EXPECT_NO_THROW(none.ExcludeWorstShots(10, 2));
}

TEST(ShotStatistics, CoverShotsWithPositionAndCountTheRest)
{
  TShotList shots;
  Fill(shots, {10.5, 9.1, 8.0, 7.0});
  shots.GetShot(1).SetXOffset(1.0);
  shots.GetShot(1).SetYOffset(-2.0);
  shots.GetShot(2).SetXOffset(4.0);
  shots.GetShot(2).SetYOffset(2.0);
  shots.GetShot(4).SetEmpty(true);

  TShotStatistics statistics;
  statistics.MaxValue = 99;
  shots.FillStatistics(statistics, 1, 10);
  EXPECT_EQ(statistics.ShotCount, 3);
  EXPECT_EQ(statistics.PositionCount, 2);
  EXPECT_DOUBLE_EQ(statistics.GetAverageX(), 2.5);
  EXPECT_DOUBLE_EQ(statistics.GetAverageY(), 0.0);
  EXPECT_DOUBLE_EQ(statistics.GetGroupSize(), 5.0);
  EXPECT_DOUBLE_EQ(statistics.MinValue, 9.1) << "shot 3 has no position";
  EXPECT_DOUBLE_EQ(statistics.MaxValue, 10.5);

  shots.FillStatistics(statistics, 1, 1);
  EXPECT_EQ(statistics.PositionCount, 1);
  EXPECT_EQ(statistics.GetGroupSize(), 0.0);
  EXPECT_DOUBLE_EQ(statistics.MinX, 1.0);
  EXPECT_DOUBLE_EQ(statistics.MaxY, -2.0);

  shots.FillStatistics(statistics, 3, 4);
  EXPECT_EQ(statistics.ShotCount, 1);
  EXPECT_EQ(statistics.PositionCount, 0);
  EXPECT_EQ(statistics.GetAverageX(), 0.0);
  EXPECT_EQ(statistics.GetAverageY(), 0.0);
}

TEST(TotalList, SumOfBestAddsTheWholePointsOfTheBestTotals)
{
  TTotalList totals;
  totals.Add(95.7);
  totals.Add(98.2);
  totals.Add(97.9);
  totals.Add(90.0);
  EXPECT_EQ(totals.SumOfBest(2), 98 + 97);
  EXPECT_EQ(totals.SumOfBest(10), 98 + 97 + 95 + 90);
  EXPECT_EQ(totals.SumOfBest(0), 0);
  EXPECT_EQ(TTotalList().SumOfBest(3), 0);
}

} // namespace shot_list_test
