// Unlimited and divisor series with their shots against a real database:
// shots between rows and lists, the best divisor of a series, keys handed to
// the shot rows, and the extra series of a participant.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "scoring/divisor_serie_result.h"
#include "scoring/extra_divisor_series.h"
#include "scoring/extra_unlimited_series.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"
#include "support/competition_test_database.h"

#include <optional>

namespace extra_series_test
{

namespace
{

// Helpers store a series through the base class's Store. Failures are reported with EXPECT_TRUE
// because gtest's ASSERT macros can only be used in functions returning void, and NewDivisorSerie
// returns a key.
class ExtraSeriesDatabase : public CompetitionTestDatabase
{
protected:
  // A divisor series with one shot per divisor (no value: no divisor).
  int NewDivisorSerie(int participant, const std::vector<std::optional<double>> &divisors,
                      bool derived = false)
  {
    TDivisorSerieResult serie;
    serie.SetParticipantID(participant);
    serie.SetDerivedSerie(derived);
    serie.SetTotal(0.0);
    // Shots are numbered from 1 in vector order and each scores 10.0. An empty optional sets no
    // divisor, so {512.3, 98.7, nullopt} leaves shot 3 without one.
    int n = 0;
    for (const std::optional<double> &divisor : divisors)
    {
      TDivisorSerieShotBO *shot = serie.AddShotRow();
      shot->SetShotNumber(++n);
      shot->SetShot(10.0);
      if (divisor)
        shot->SetDivisorScore(*divisor);
    }
    EXPECT_TRUE(Store(serie));
    return serie.GetDivisorSerieID();
  }

  void NewUnlimitedSerie(int participant, int number, bool derived)
  {
    TUnlimitedSerieResult serie;
    serie.SetParticipantID(participant);
    serie.SetSerieNumber(number);
    // The value only varies with the number: 102 gives 97.0, 3 gives 98.0 and 100 gives 95.0.
    serie.SetSerie(95.0 + number % 5);
    serie.SetDerivedSerie(derived);
    EXPECT_TRUE(Store(serie));
  }
};

// Each case stores a new series for the same participant and reads BestDivisorScore from its
// stored row, so the best divisor must already be in the database after Store.
TEST_F(ExtraSeriesDatabase, ADivisorSerieKeepsTheSmallestDivisorOfItsShots)
{
  const int participant = NewParticipant();
  const struct
  {
    const char *name;
    std::vector<std::optional<double>> divisors;
    std::optional<double> best;
  } cases[] = {
      {"mixed", {512.3, 98.7, std::nullopt}, 98.7},
      {"none", {std::nullopt, std::nullopt}, std::nullopt},
      {"no shots", {}, std::nullopt},
      {"first of equals", {45.5, 45.5, 300.0}, 45.5},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.name);
    const int id = NewDivisorSerie(participant, c.divisors);
    const QString best =
        QStringLiteral("SELECT BestDivisorScore FROM DivisorSeries WHERE DivisorSerieID = %1").arg(id);
    // NULL is expected exactly when no shot has a divisor, which covers all-empty divisors and a
    // series with no shots. Of 45.5, 45.5 and 300.0, the smallest, 45.5, is kept.
    EXPECT_EQ(IsNull(best), !c.best.has_value());
    if (c.best)
    {
      EXPECT_DOUBLE_EQ(Value(best).toDouble(), *c.best);
    }
  }
}

TEST_F(ExtraSeriesDatabase, ANewDivisorSerieHandsItsGeneratedKeyToItsShots)
{
  const int participant = NewParticipant();
  // SET GENERATOR fixes the generator's current value, so the next key handed out is 71. The
  // series and each of its shot rows must carry that key.
  Exec(QStringLiteral("SET GENERATOR GEN_DIVISORSERIEID TO 70"));
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  serie.SetDerivedSerie(false);
  serie.SetTotal(30.3);
  for (int n = 1; n <= 3; ++n)
  {
    TDivisorSerieShotBO *shot = serie.AddShotRow();
    shot->SetShotNumber(n);
    // Shots score 10.1, 10.2 and 10.3 with divisors 100, 200 and 300, so the best divisor read
    // from the object is shot 1's 100.0.
    shot->SetShot(10.0 + n / 10.0);
    shot->SetDivisorScore(100.0 * n);
  }
  ASSERT_TRUE(Store(serie));
  EXPECT_EQ(serie.GetDivisorSerieID(), 71);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(serie.GetShotRow(i)->GetDivisorSerieID(), 71);
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSerieShots WHERE DivisorSerieID = 71")), 3);
  EXPECT_DOUBLE_EQ(serie.GetBestDivisorScore(), 100.0);

  // Deleting the series deletes its shots.
  Exec(QStringLiteral("DELETE FROM DivisorSeries WHERE DivisorSerieID = 71"));
  // The DELETE bypasses the business object, so the shot rows must go through the database itself.
  EXPECT_EQ(Count(QStringLiteral("FROM DivisorSerieShots WHERE DivisorSerieID = 71")), 0);
}

TEST_F(ExtraSeriesDatabase, DivisorShotsMoveBetweenRowsAndListWithTheirDivisors)
{
  const int participant = NewParticipant();
  TDivisorSerieResult serie;
  serie.SetParticipantID(participant);
  serie.SetDerivedSerie(false);
  serie.SetTotal(0.0);
  TShotList &shots = serie.GetShots();
  // SetShot returns a reference to the list item, so a divisor can be chained. Shot 3 is never
  // set, and SaveShots makes rows for shots 1, 2 and 4 alone.
  shots.SetShot(1, 10.4, true).SetDivisor(35.2);
  TShotItem &second = shots.SetShot(2, 9.1, false);
  second.SetXOffset(1.25);
  second.SetYOffset(-2.5);
  second.SetDuration(EncodeTime(0, 1, 2, 345));
  shots.SetShot(4, 8.0, false); // no divisor
  serie.SaveShots();
  EXPECT_EQ(serie.GetShotCount(), 3);
  ASSERT_TRUE(Store(serie));
  EXPECT_DOUBLE_EQ(serie.GetBestDivisorScore(), 35.2);

  TDivisorSerieResult loaded;
  loaded.SetDivisorSerieID(serie.GetDivisorSerieID());
  ASSERT_TRUE(Load(loaded));
  loaded.LoadShots();
  const TShotList &back = loaded.GetShots();
  // The reloaded list is indexed by shot number from 0 up to the highest shot, 4. It therefore has
  // five entries, with 0 and the unset 3 marked Empty.
  ASSERT_EQ(back.GetCount(), 5);
  EXPECT_TRUE(back.GetShot(0).Empty);
  EXPECT_TRUE(back.GetShot(3).Empty);
  EXPECT_DOUBLE_EQ(back.GetShot(1).Value, 10.4);
  EXPECT_TRUE(back.GetShot(1).InnerTen);
  EXPECT_FALSE(back.GetShot(1).DivisorNull);
  EXPECT_DOUBLE_EQ(back.GetShot(1).Divisor, 35.2);
  // Shot 1 was given no offsets or duration, so it comes back flagged without position or
  // duration.
  EXPECT_TRUE(back.GetShot(1).NoPosition);
  EXPECT_TRUE(back.GetShot(1).DurationNull);
  EXPECT_FALSE(back.GetShot(2).NoPosition);
  EXPECT_DOUBLE_EQ(back.GetShot(2).XOffset, 1.25);
  EXPECT_DOUBLE_EQ(back.GetShot(2).YOffset, -2.5);
  EXPECT_FALSE(back.GetShot(2).DurationNull);
  EXPECT_NEAR(back.GetShot(2).Duration, EncodeTime(0, 1, 2, 345), 1e-9);
  EXPECT_TRUE(back.GetShot(4).DivisorNull);

  // Emptying shot 1 deletes its row, and the best divisor goes with it.
  loaded.GetShots().GetShot(1).SetEmpty(true);
  // With shot 1 emptied, shot 2's new 250.0 is the only divisor left, since shot 4 has none. The
  // best divisor is therefore recomputed from 35.2 to 250.0.
  loaded.GetShots().GetShot(2).SetDivisor(250.0);
  loaded.SaveShots();
  ASSERT_TRUE(Store(loaded));
  const QString rows =
      QStringLiteral("FROM DivisorSerieShots WHERE DivisorSerieID = %1").arg(serie.GetDivisorSerieID());
  EXPECT_EQ(Count(rows), 2);
  EXPECT_EQ(Count(rows + QStringLiteral(" AND ShotNumber = 1")), 0);
  EXPECT_DOUBLE_EQ(loaded.GetBestDivisorScore(), 250.0);
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT DivisorScore ") + rows + QStringLiteral(" AND ShotNumber = 4")));
}

TEST_F(ExtraSeriesDatabase, UnlimitedShotsMoveBetweenRowsAndListAndCarryTheirSerie)
{
  const int participant = NewParticipant();
  TUnlimitedSerieResult serie;
  serie.SetParticipantID(participant);
  serie.SetSerieNumber(100);
  serie.SetSerie(0.0);
  serie.SetDerivedSerie(false);
  for (int n : {1, 2, 5})
    serie.GetShots().SetShot(n, 9.0 + n / 10.0, false);
  serie.SaveShots();
  ASSERT_EQ(serie.GetShotCount(), 3);
  // A row added by hand gets the serie's keys when the serie is stored.
  TUnlimitedSerieShotBO *extra = serie.AddShotRow();
  extra->SetShotNumber(9);
  extra->SetShot(7.0);
  ASSERT_TRUE(Store(serie));
  EXPECT_EQ(extra->GetParticipantID(), participant);
  EXPECT_EQ(extra->GetSerieNumber(), 100);
  const QString rows =
      QStringLiteral("FROM UnlimitedSerieShots WHERE ParticipantID = %1 AND SerieNumber = 100")
          .arg(participant);
  EXPECT_EQ(Count(rows), 4);

  TUnlimitedSerieResult loaded;
  loaded.SetParticipantID(participant);
  loaded.SetSerieNumber(100);
  ASSERT_TRUE(Load(loaded));
  loaded.LoadShots();
  TShotList &shots = loaded.GetShots();
  // Loading spans indexes 0 to the highest stored shot, 9, so the list has ten entries and the
  // numbers without a row are Empty.
  ASSERT_EQ(shots.GetCount(), 10);
  for (int n : {0, 3, 4, 6, 7, 8})
    EXPECT_TRUE(shots.GetShot(n).Empty) << n;
  EXPECT_DOUBLE_EQ(shots.GetShot(5).Value, 9.5);

  // Shot 2 emptied, shot 5 changed, shot 11 added; shot 12 and up untouched.
  shots.GetShot(2).SetEmpty(true);
  shots.SetShot(5, 10.2, true);
  shots.SetShot(11, 8.8, false);
  loaded.SaveShots();
  ASSERT_TRUE(Store(loaded));
  // Rows 1, 5, 9 and 11 remain: shot 2's row goes and shot 11's is added, so the count stays four.
  EXPECT_EQ(Count(rows), 4);
  EXPECT_EQ(Count(rows + QStringLiteral(" AND ShotNumber = 2")), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT InnerTen ") + rows + QStringLiteral(" AND ShotNumber = 5")).toInt(),
            1);
  EXPECT_EQ(Count(rows + QStringLiteral(" AND ShotNumber = 11")), 1);
  EXPECT_EQ(Count(rows + QStringLiteral(" AND ShotNumber = 9")), 1);
}

TEST_F(ExtraSeriesDatabase, AShotEmptiedAndFilledAgainBeforeAStoreKeepsItsRow)
{
  const int participant = NewParticipant();
  TUnlimitedSerieResult serie;
  serie.SetParticipantID(participant);
  serie.SetSerieNumber(101);
  serie.SetSerie(0.0);
  serie.SetDerivedSerie(false);
  serie.GetShots().SetShot(1, 9.0, false);
  serie.SaveShots();
  ASSERT_TRUE(Store(serie));

  // Emptying then refilling between two SaveShots calls must end with one row for shot 1 holding
  // the new 10.0, rather than a deleted row or a second one.
  serie.GetShots().GetShot(1).SetEmpty(true);
  serie.SaveShots();
  serie.GetShots().SetShot(1, 10.0, false);
  serie.SaveShots();
  ASSERT_TRUE(Store(serie));
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Shot FROM UnlimitedSerieShots WHERE ParticipantID = %1 AND "
                                        "SerieNumber = 101 AND ShotNumber = 1")
                             .arg(participant))
                       .toDouble(),
                   10.0);
}

TEST_F(ExtraSeriesDatabase, ExtraSeriesAreTheSeriesThatWereNotDerived)
{
  const int first = NewParticipant();
  const int second = NewParticipant();
  // Three series are not derived, with best divisors 300.0, 150.5 and 80.1. The derived 20.0 must
  // stay out although it is the smallest.
  NewDivisorSerie(first, {300.0}, false);
  NewDivisorSerie(first, {20.0}, true);
  NewDivisorSerie(second, {150.5}, false);
  NewDivisorSerie(first, {80.1, 90.0}, false);

  TExtraDivisorSeries all;
  Load(all);
  ASSERT_EQ(all.GetCount(), 3);
  // The unfiltered list is ordered by ascending best divisor across participants, and the first
  // series comes with both of its shots.
  EXPECT_DOUBLE_EQ(all.GetSerie(0)->GetBestDivisorScore(), 80.1);
  EXPECT_DOUBLE_EQ(all.GetSerie(1)->GetBestDivisorScore(), 150.5);
  EXPECT_DOUBLE_EQ(all.GetSerie(2)->GetBestDivisorScore(), 300.0);
  EXPECT_EQ(all.GetSerie(0)->GetShotCount(), 2);

  TExtraDivisorSeries mine;
  mine.SetParticipantID(first);
  Load(mine);
  ASSERT_EQ(mine.GetCount(), 2);
  EXPECT_EQ(mine.GetSerie(0)->GetParticipantID(), first);
  EXPECT_EQ(mine.GetSerie(1)->GetParticipantID(), first);

  // Numbers below 100 are stored as derived, so the first participant's extra series are 100, 101
  // and 102. They are expected in series-number order although 102 was stored first.
  for (int number : {102, 3, 100, 101})
    NewUnlimitedSerie(first, number, number < 100);
  NewUnlimitedSerie(second, 100, false);
  TExtraUnlimitedSeries unlimited;
  unlimited.SetParticipantID(first);
  Load(unlimited);
  ASSERT_EQ(unlimited.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(unlimited.GetSerie(i)->GetSerieNumber(), 100 + i);
  // A participant ID of 0 loads without a filter: the first participant's three series plus the
  // second's series 100 make four.
  unlimited.SetParticipantID(0);
  Load(unlimited);
  EXPECT_EQ(unlimited.GetCount(), 4);
}

} // namespace

} // namespace extra_series_test
