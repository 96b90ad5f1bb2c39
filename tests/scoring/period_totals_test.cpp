// Round and period totals of a period competition against a real database:
// which rounds count (mandatory rounds, the best rounds, flagged rounds), the
// period sums and the period key, and the rounds of a competition.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "recalculation_fixture.h"

#include "framework/exceptions.h"
#include "model/competition_rounds.h"
#include "model/long_competition_settings.h"
#include "model/period_total_bo.h"
#include "scoring/long_competition_participant_totals.h"
#include "scoring/long_competition_recalculate_all.h"
#include "scoring/long_competition_sortkey_manager.h"

#include <map>

namespace period_totals_test
{

namespace
{

// Fixture for a period competition whose rounds are ten shots. Each test works on one class
// participant, FParticipant: it defines the competition's rounds and period settings, shoots
// rounds through ShootRound and reads the stored round totals and period row back as text.
class PeriodTotals : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    // A fatal failure in the base setup leaves no competition to change, so the rest of the setup
    // is skipped and the test stops on that failure.
    if (HasFatalFailure())
      return;
    // The period type is set before any shots are entered, so each recalculation writes
    // RoundTotals and PeriodTotals rather than PersonalTotals.
    SetCompetitionType(ctPeriodCompetition);
    // Rounds of ten shots.
    UpdateCategory(QStringLiteral("PersonalShots = 10"));
    // The participant needs a class. WithoutClassTheRoundTotalGoesAndThePeriodStays shows that a
    // participant without one loses its round total.
    FParticipant = NewClassParticipant();
  }

  // Rounds 1 .. count; the listed ones mandatory.
  void DefineRounds(int count, std::initializer_list<int> mandatory = {})
  {
    TCompetitionRounds rounds;
    rounds.SetCompetitionID(FCompetition);
    for (int n = 1; n <= count; ++n)
    {
      TCompetitionRoundBO *round = rounds.AddRound();
      round->SetTotalNumber(n);
      // A round is mandatory only when its number is in the list. For example, DefineRounds(6,
      // {2}) makes round 2 mandatory and leaves rounds 1 and 3 to 6 optional.
      round->SetMandatory(std::find(mandatory.begin(), mandatory.end(), n) != mandatory.end());
    }
    Store(rounds);
  }

  void SetPeriodSettings(int calculateRounds, int minimumRounds, int calculationType = 0)
  {
    TLongCompetitionSettings settings;
    settings.SetCompetitionID(FCompetition);
    // The stored settings row is loaded first, so fields not set here keep their values. The tests
    // shoot a round after changing settings, so that a recalculation picks them up.
    Load(settings);
    settings.SetCalculateRounds(calculateRounds);
    settings.SetMinimumRounds(minimumRounds);
    settings.SetCalculationType(calculationType);
    Store(settings);
  }

  // The participant shoots a round: ten whole-point shots making the total.
  void ShootRound(int round, int total, int totalState = 0)
  {
    // total / 10 is integer division, so every shot starts at the whole tens and the loop hands
    // out the remaining points one per shot. For 93 that is ten 9s with the first three raised to
    // 10: 3 × 10 + 7 × 9 = 93.
    std::vector<double> values(10, total / 10);
    for (int i = 0; i < total % 10; ++i)
      values[static_cast<size_t>(i)] += 1;
    EnterShots(FParticipant, Shots(values), false, round, totalState);
    // The round is recalculated right after its shots are stored, so every ShootRound call leaves
    // the round totals and the period row up to date.
    Recalculate(FParticipant, round);
  }

  // "round:total:forCalculation" for every round total, in round order.
  QStringList RoundTotals()
  {
    // Rows joins each row's columns with '|', as the expectations show; ForCalculation is 1 only
    // for rounds counted in the period.
    return Rows(
        QStringLiteral("SELECT TotalNumber, Total, ForCalculation FROM RoundTotals WHERE ParticipantID = %1 "
                       "ORDER BY TotalNumber")
            .arg(FParticipant));
  }

  QStringList Period()
  {
    // This reads one row per participant: the sum of the counted rounds, how many were counted,
    // their average to two decimals and the sort key.
    return Rows(
        QStringLiteral("SELECT PeriodTotal, PeriodRoundCount, PeriodAverage, SortKey FROM PeriodTotals WHERE "
                       "ParticipantID = %1")
            .arg(FParticipant));
  }

  int FParticipant = 0;
};

TEST_F(PeriodTotals, AMissedMandatoryRoundCountsWithoutPointsBesideTheBestRounds)
{
  DefineRounds(6, {2});
  // Three rounds count and there is no minimum. Missed mandatory round 2 takes one place with no
  // points, and the two best shot rounds, 99 and 98, fill the rest: 197 / 3 = 65.67.
  SetPeriodSettings(3, 0);
  const std::map<int, int> totals{{1, 90}, {3, 91}, {4, 99}, {5, 98}, {6, 92}};
  for (const auto &[round, total] : totals)
    ShootRound(round, total);

  EXPECT_EQ(RoundTotals(), (QStringList{"1|90|0", "3|91|0", "4|99|1", "5|98|1", "6|92|0"}));
  // Rounds 2 (no points), 4 and 5 count; the average divides by three; the
  // key holds every round total's count and the counted rounds, the last
  // first.
  EXPECT_EQ(Period(), QStringList{"197|3|65.67|QT001970R005A00657MNS000980S000990"});

  // The calculation again from the stored round totals alone gives the same.
  FCache->Refresh();
  // This rebuilds the periods of the whole competition within one transaction and must reach the
  // row that the per-round recalculations produced.
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        TLongCompetitionRecalculateAll all;
        all.Recalculate(t, FHolder.GetCompetition());
      });
  EXPECT_EQ(Period(), QStringList{"197|3|65.67|QT001970R005A00657MNS000980S000990"});
}

TEST_F(PeriodTotals, ChangedSettingsCountInTheTransactionThatStoresThem)
{
  DefineRounds(3);
  // With 0 rounds to calculate, every round counts: 91 + 92 + 93 = 276 over three rounds.
  SetPeriodSettings(0, 0);
  for (int round = 1; round <= 3; ++round)
    ShootRound(round, 90 + round);
  EXPECT_EQ(Period().first().section(QLatin1Char('|'), 0, 1), QStringLiteral("276|3"));

  // The settings dialog stores the new settings and recalculates every
  // participant in one transaction; the competition cache still holds the
  // old settings then.
  FCache->Refresh();
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        TLongCompetitionSettings settings;
        settings.SetCompetitionID(FCompetition);
        t.Load(settings);
        settings.SetCalculateRounds(2);
        t.Store(settings);
        TLongCompetitionRecalculateAll all;
        // The recalculation reads the settings stored in the same transaction. With two rounds to
        // count, 92 + 93 = 185, and round 1 loses its ForCalculation flag.
        all.Recalculate(t, FHolder.GetCompetition());
      });
  EXPECT_EQ(Period().first().section(QLatin1Char('|'), 0, 1), QStringLiteral("185|2"));
  EXPECT_EQ(RoundTotals(), (QStringList{"1|91|0", "2|92|1", "3|93|1"}));
}

TEST_F(PeriodTotals, TooFewRoundsFlagThePeriodKey)
{
  DefineRounds(6);
  struct TCase
  {
    const char *Name;
    int CalculateRounds;
    int MinimumRounds;
    int Rounds;
    const char *Prefix;
    int Counted;
  };
  // The sort key starts with D when fewer rounds count than the minimum or than the number asked,
  // and with Q otherwise. The last case shows that shooting more rounds than asked counts only the
  // asked number, 4 of 5.
  const TCase cases[] = {
      {"every round counts, fewer than the minimum", 0, 4, 3, "D", 3},
      {"every round counts, the minimum reached", 0, 3, 3, "Q", 3},
      {"five rounds asked, four shot", 5, 0, 4, "D", 4},
      {"four rounds asked, five shot", 4, 0, 5, "Q", 4},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // This clears the participant's totals rows so the rounds of one case do not carry into the
    // next; each case then shoots from round 1 again.
    Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1").arg(FParticipant));
    SetPeriodSettings(c.CalculateRounds, c.MinimumRounds);
    for (int round = 1; round <= c.Rounds; ++round)
      ShootRound(round, 90 + round);
    const QStringList period = Period();
    ASSERT_EQ(period.size(), 1);
    // Section 3 onward is the sort key; section 1 is PeriodRoundCount.
    EXPECT_TRUE(period.first().section(QLatin1Char('|'), 3).startsWith(QLatin1String(c.Prefix)))
        << period.first().toStdString();
    EXPECT_EQ(period.first().section(QLatin1Char('|'), 1, 1).toInt(), c.Counted);
  }
}

TEST_F(PeriodTotals, ADisqualifiedRoundNeverCounts)
{
  DefineRounds(4, {1});
  // Round 1 is mandatory and two rounds count. The disqualified round 1 fills one place with no
  // points, and disqualified round 2 is passed over, so round 3 takes the other: 80 / 2 = 40.
  SetPeriodSettings(2, 0);
  ShootRound(1, 95, tstDisqualified);
  ShootRound(2, 99, tstDisqualified);
  ShootRound(3, 80);
  ShootRound(4, 70);
  // The disqualified mandatory round counts as a round without points; the
  // disqualified best round is passed over.
  EXPECT_EQ(RoundTotals(), (QStringList{"1|95|0", "2|99|0", "3|80|1", "4|70|0"}));
  EXPECT_EQ(Period().first().section(QLatin1Char('|'), 0, 2), QStringLiteral("80|2|40"));

  // Without a number of rounds every round that is not flagged counts.
  SetPeriodSettings(0, 0);
  // Round 4 is shot again so that a recalculation runs with 0 rounds to calculate. Rounds 3 and 4
  // then count, 150 / 2 = 75, and the disqualified mandatory round no longer takes a place.
  ShootRound(4, 70);
  EXPECT_EQ(RoundTotals(), (QStringList{"1|95|0", "2|99|0", "3|80|1", "4|70|1"}));
  EXPECT_EQ(Period().first().section(QLatin1Char('|'), 0, 2), QStringLiteral("150|2|75"));
}

TEST_F(PeriodTotals, ARoundTotalNeedsOneDisciplineOfShotsAndTakesEveryPosition)
{
  UpdateCategory(QStringLiteral("PersonalShots = 40"));
  UpdateDiscipline(QStringLiteral("MultiDiscipline = 1"));
  DefineRounds(1);
  SetPeriodSettings(0, 0);
  EnterShots(FParticipant, Same(39, 10.0), false, 1);
  Recalculate(FParticipant, 1);
  // 39 shots are one short of the 40 the category asks for, so no round total is stored.
  EXPECT_TRUE(RoundTotals().isEmpty());

  EnterShots(FParticipant, Same(40, 10.0), false, 1);
  Recalculate(FParticipant, 1);
  EXPECT_EQ(RoundTotals(), QStringList{"1|400|1"});

  // Positions 1 to 40 of the 80 count, holes included; the worst shots of
  // the category are not left out of a round.
  UpdateCategory(QStringLiteral("ExcludeWorstShots = 5"));
  std::vector<TTestShot> shots = Same(41, 10.0);
  shots[1].Value = -1.0;
  shots[2].Value = 1.0;
  EnterShots(FParticipant, shots, false, 1);
  Recalculate(FParticipant, 1);
  // Positions 1 to 40 hold 38 tens, a hole counting nothing and a 1, giving 380 + 1 = 381; the
  // 41st shot lies beyond them.
  EXPECT_EQ(RoundTotals(), QStringList{"1|381|1"});
}

TEST_F(PeriodTotals, WithoutClassTheRoundTotalGoesAndThePeriodStays)
{
  DefineRounds(2);
  SetPeriodSettings(0, 0);
  ShootRound(1, 90);
  ShootRound(2, 80);
  // The previous-period values are written directly, outside any calculation, to show that the
  // recalculation leaves them alone.
  Exec(QStringLiteral(
           "UPDATE PeriodTotals SET PreviousTotal = 512.5, PreviousRoundCount = 6 WHERE ParticipantID = "
           "%1")
           .arg(FParticipant));
  UpdateParticipant(FParticipant, QStringLiteral("ClassID = NULL"));
  // Recalculating round 2 without a class removes its round total, so the period is rebuilt from
  // round 1 alone: 90 over one round.
  Recalculate(FParticipant, 2);
  EXPECT_EQ(RoundTotals(), QStringList{"1|90|1"});
  EXPECT_EQ(Period().first().section(QLatin1Char('|'), 0, 2), QStringLiteral("90|1|90"));
  // The previous period as entered by hand stays.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT PreviousTotal, PreviousRoundCount, PreviousAverage FROM PeriodTotals WHERE "
                          "ParticipantID = %1")
               .arg(FParticipant)),
      QStringList{"512.5|6|NULL"});
}

TEST_F(PeriodTotals, APeriodOfNoRoundsHasNothingCounted)
{
  // This second participant has no shots at all, so its period comes only from the rounds and
  // settings.
  const int other = NewClassParticipant();
  struct TCase
  {
    const char *Name;
    std::initializer_list<int> Mandatory;
    int CalculateRounds;
    const char *Expected;
  };
  // With no mandatory rounds nothing counts and the key starts with Q. With rounds 1 and 2
  // mandatory and missed and three rounds asked, two rounds count without points and the key
  // starts with D, since two is short of three.
  const TCase cases[] = {
      {"no mandatory rounds", {}, 0, "0|0|0|QT000000R000A00000MN"},
      {"two mandatory rounds missed", {1, 2}, 3, "0|2|0|DT000000R000A00000MN"},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // This removes the previous case's rounds, so only the three defined next exist.
    Exec(QStringLiteral("DELETE FROM CompetitionRounds"));
    DefineRounds(3, c.Mandatory);
    SetPeriodSettings(c.CalculateRounds, 0);
    // The calculation is handed the cache, which is refreshed after the rounds and settings
    // change.
    FCache->Refresh();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          TLongCompetitionParticipantTotals totals;
          totals.SetCompetitionCache(FCache.get());
          totals.SetParticipantID(other);
          totals.Calculate(t, FHolder.GetCompetition(), 1);
        });
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT PeriodTotal, PeriodRoundCount, PeriodAverage, SortKey FROM PeriodTotals "
                            "WHERE ParticipantID = %1")
                 .arg(other)),
        QStringList{QString::fromLatin1(c.Expected)});
  }
}

TEST_F(PeriodTotals, CalculationTypeTwoIsNotImplementedAndRollsTheRecalculationBack)
{
  DefineRounds(1);
  SetPeriodSettings(0, 0);
  ShootRound(1, 90);
  // The calculation type changes only after round 1 is stored with type 0, so the period row of 90
  // over one round exists before the failure.
  SetPeriodSettings(0, 0, 2);
  // Entering the shots again replaces the totals row, whose round total goes
  // with it.
  EnterShots(FParticipant, Same(10, 8.0), false, 1);
  try
  {
    Recalculate(FParticipant, 1);
    // This is reached only when Recalculate returns normally; calculation type 2 must throw.
    FAIL() << "no exception";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("NIY"));
  }
  // The new shots stay (stored before), but the rebuild is rolled back:
  // no round total of 80 and the period as it was.
  EXPECT_EQ(Count(QStringLiteral("FROM Shots WHERE ParticipantID = %1").arg(FParticipant)), 10);
  EXPECT_TRUE(RoundTotals().isEmpty());
  // The period still holds round 1's 90, not the 80 of the new shots.
  EXPECT_EQ(Period(), QStringList{"90|1|90|QT000900R001A00900MNS000900"});
}

TEST(PeriodSums, ARoundTotalAddsItsTenthsTruncated)
{
  // CountedTenths truncates rather than rounds: 93.95 gives 939, not 940, and 9.99 gives 99.
  const struct
  {
    double Total;
    qint64 Tenths;
  } cases[] = {{93.95, 939}, {93.9, 939}, {0.0, 0}, {100.0, 1000}, {9.99, 99}};
  for (const auto &c : cases)
    EXPECT_EQ(TLongCompetitionParticipantTotals::CountedTenths(c.Total), c.Tenths) << c.Total;
}

// This fixture has the base setup only: no period type, rounds or settings.
class CompetitionRoundsTable : public RecalculationTest
{
};

TEST_F(CompetitionRoundsTable, RoundsLoadInRoundOrderAndFollowTheirContainersCompetition)
{
  // The rounds are inserted out of order, 5, 2, 9, and only round 2 is mandatory.
  for (int n : {5, 2, 9})
    Exec(QStringLiteral(
             "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, %2, %3)")
             .arg(FCompetition)
             .arg(n)
             .arg(n == 2 ? 1 : 0));
  TCompetitionRounds rounds;
  rounds.SetCompetitionID(FCompetition);
  Load(rounds);
  ASSERT_EQ(rounds.GetCount(), 3);
  // Loading orders the rounds by number: 2, 5, 9.
  EXPECT_EQ(rounds.GetRound(0)->GetTotalNumber(), 2);
  EXPECT_EQ(rounds.GetRound(2)->GetTotalNumber(), 9);
  EXPECT_TRUE(rounds.HasRound(5));
  // A number that was not loaded gives nullptr from FindRound and false from HasRound.
  EXPECT_EQ(rounds.FindRound(4), nullptr);
  EXPECT_FALSE(rounds.HasRound(4));
  rounds.SortMandatoryFirst();
  // After SortMandatoryFirst the test expects round 5 at index 0 and the mandatory round 2 at
  // index 2.
  EXPECT_EQ(rounds.GetRound(0)->GetTotalNumber(), 5);
  EXPECT_EQ(rounds.GetRound(2)->GetTotalNumber(), 2);

  // A copy: every round new, the copy's key written into them on store.
  const int copy = NewCompetition();
  TCompetitionRoundBO *added = rounds.AddRound();
  added->SetTotalNumber(11);
  added->SetMandatory(false);
  // MarkAllNew makes the store insert every round, so the three original rows stay with
  // FCompetition while the copy gets four.
  rounds.MarkAllNew();
  rounds.SetCompetitionID(copy);
  Store(rounds);
  EXPECT_EQ(
      Column(QStringLiteral("SELECT TotalNumber FROM CompetitionRounds WHERE CompetitionID = %1 ORDER BY "
                            "TotalNumber")
                 .arg(copy)),
      (QVariantList{2, 5, 9, 11}));
  // The original competition still has exactly its three rounds; round 11 went only to the copy.
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1").arg(FCompetition)), 3);
}

TEST_F(CompetitionRoundsTable, PreviousPeriodColumnsNeverEnteredReadNull)
{
  const int participant = NewClassParticipant();
  TPeriodTotalBO period;
  period.SetParticipantID(participant);
  period.SetPeriodTotal(0);
  period.SetPeriodAverage(0);
  period.SetPeriodRoundCount(0);
  period.SetSortkey(QStringLiteral("Q"));
  // Only the current period columns are set; the previous-period fields are never assigned before
  // this store.
  ASSERT_TRUE(Store(period));
  TPeriodTotalBO loaded;
  loaded.SetParticipantID(participant);
  ASSERT_TRUE(Load(loaded));
  EXPECT_TRUE(loaded.IsPreviousAverageNull());
  EXPECT_TRUE(loaded.IsPreviousRoundCountNull());
  EXPECT_TRUE(loaded.IsPreviousTotalNull());
  loaded.SetPreviousTotal(350.5);
  ASSERT_TRUE(Store(loaded));
  // Clearing sets the field back to NULL, and the store writes NULL rather than 0, as the direct
  // query on the column checks.
  loaded.ClearPreviousTotal();
  ASSERT_TRUE(Store(loaded));
  EXPECT_TRUE(IsNull(
      QStringLiteral("SELECT PreviousTotal FROM PeriodTotals WHERE ParticipantID = %1").arg(participant)));
}

} // namespace

} // namespace period_totals_test
