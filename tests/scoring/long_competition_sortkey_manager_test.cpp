/*
 * Tests the builder of long-competition period sort keys. AddRound appends a round and keeps the
 * period total, round count and average up to date. BuildPeriodSortkey turns the calculation type,
 * the Insufficient flag, the period figures and the rounds into text keys that are compared as
 * strings. The tests also set the public fields directly, so the figures need not match the
 * rounds. Average rounding is checked against an integer reference over thousands of generated
 * rounds.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "scoring/long_competition_sortkey_manager.h"

#include <vector>

namespace long_competition_sortkey_manager_test
{

namespace
{
// As the period total sets it: the counted rounds in round order, then the
// period figures of the row.
void FillPeriod(TLongCompetitionSortkeyManager &manager, quint8 calculationType)
{
  // The figures set after the rounds (512.5, 8, 85.42) do not match them, so the expected keys
  // show that the builder writes the fields as set rather than recomputing them.
  manager.AddRound(90.5);
  manager.AddRound(88.0);
  manager.Rounds.push_back(std::make_unique<TSortkeySerie>());
  // This cleared series sits third in round order and appears in every expected key as S-10000.
  manager.Rounds.back()->Clear();
  manager.AddRound(95.1);
  manager.CalculationType = calculationType;
  manager.PeriodTotal = 512.5;
  manager.RoundCount = 8;
  manager.PeriodAverage = 85.42;
}
} // namespace

TEST(LongCompetitionSortkeyManager, AddRoundKeepsTotalCountAndAverage)
{
  TLongCompetitionSortkeyManager manager;
  EXPECT_EQ(manager.PeriodAverage, 0.0);
  manager.AddRound(80.0);
  manager.AddRound(90.5);
  EXPECT_EQ(manager.RoundCount, 2);
  EXPECT_DOUBLE_EQ(manager.PeriodTotal, 170.5);
  EXPECT_DOUBLE_EQ(manager.PeriodAverage, 85.25);
  ASSERT_EQ(manager.Rounds.size(), 2u);
  EXPECT_DOUBLE_EQ(manager.Rounds[1]->GetValue(), 90.5);
}

TEST(LongCompetitionSortkeyManager, PeriodKeyByCalculationType)
{
  struct Case
  {
    quint8 calculationType;
    bool insufficient;
    const char *key;
  };
  // After Q, type 0 writes T005125, R008 and A00854 for 512.5, 8 and 85.42, and type 1 puts the
  // average first. Insufficient replaces Q with D, and type 3 has no figures. After MN the rounds
  // run from last to first.
  const Case cases[] = {
      {0, false, "QT005125R008A00854MNS000951S-10000S000880S000905"},
      {1, false, "QA00854R008T005125MNS000951S-10000S000880S000905"},
      {0, true, "DT005125R008A00854MNS000951S-10000S000880S000905"},
      {3, false, "QMNS000951S-10000S000880S000905"},
  };
  for (const Case &c : cases)
  {
    TLongCompetitionSortkeyManager manager;
    FillPeriod(manager, c.calculationType);
    manager.Insufficient = c.insufficient;
    EXPECT_EQ(manager.BuildPeriodSortkey(), QString::fromLatin1(c.key)) << int(c.calculationType);
  }
}

TEST(LongCompetitionSortkeyManager, CalculationTypeTwoIsNotImplemented)
{
  TLongCompetitionSortkeyManager manager;
  FillPeriod(manager, 2);
  try
  {
    manager.BuildPeriodSortkey();
    // FAIL is reached only if BuildPeriodSortkey returns instead of throwing.
    FAIL() << "no error";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("NIY"));
  }
}

TEST(LongCompetitionSortkeyManager, AKeyWithoutRoundsAndOneWithTooManyRounds)
{
  TLongCompetitionSortkeyManager empty;
  EXPECT_EQ(empty.BuildPeriodSortkey(), QStringLiteral("QT000000R000A00000MN"));

  TLongCompetitionSortkeyManager many;
  // Rounds 1 to 45 sum to 1035.0 with an average of 23.0. The key keeps the 41 latest rounds, 45
  // down to 5, and no other part of the key contains an S.
  for (int round = 1; round <= 45; ++round)
    many.AddRound(round);
  const QString key = many.BuildPeriodSortkey();
  EXPECT_TRUE(key.startsWith(QStringLiteral("QT010350R045A00230MNS000450S000440"))) << key.toStdString();
  EXPECT_TRUE(key.endsWith(QStringLiteral("S000060S000050"))) << "the last 41 rounds";
  EXPECT_EQ(key.count(QLatin1Char('S')), 41);
}

namespace
{
// The average component of a CalculationType 1 key: "A" and five digits.
QString AverageOf(const TLongCompetitionSortkeyManager &manager)
{
  // Skips the leading Q; this holds only for calculation type 1, where the average comes first.
  return manager.BuildPeriodSortkey().mid(1, 6);
}

QString AverageText(qint64 tenths)
{
  return QStringLiteral("A%1").arg(tenths, 5, 10, QLatin1Char('0'));
}

// The average x 10 of rounds given in tenths, half to the even neighbour,
// in whole numbers.
qint64 ExactAverageTenths(const std::vector<qint64> &rounds)
{
  qint64 sum = 0;
  for (qint64 round : rounds)
    sum += round;
  const auto n = static_cast<qint64>(rounds.size());
  // Dividing the integer sum gives the average in tenths, and doubling the remainder compares it
  // with half the count exactly. For 88.0 and 9.1, 971 / 2 is 485 remainder 1, exactly a half, and
  // the odd 485 goes up to 486.
  qint64 whole = sum / n;
  const qint64 twice = 2 * (sum % n);
  if (twice > n || (twice == n && whole % 2 != 0))
    ++whole;
  return whole;
}
} // namespace

// A half in the average is decided on its decimal value: 48.55 (rounds of
// 88.0 and 9.1) ranks above 48.54 and goes to the even 486, however the
// quotient is held as a double.
TEST(LongCompetitionSortkeyManager, PeriodAverageHalvesGoToTheEvenNeighbour)
{
  struct Case
  {
    std::vector<double> rounds;
    const char *average;
  };
  const Case cases[] = {
      {{88.0, 9.1}, "A00486"},                         // 48.55
      {{100.0, 93.3}, "A00966"},                       // 96.65
      {{97.1, 0.0}, "A00486"},                         // 48.55
      {{90.1, 90.0, 90.0, 90.1}, "A00900"},            // 90.05
      {{90.3, 90.0, 90.0, 90.0}, "A00901"},            // 90.075
      {{97.1, 96.3, 95.2, 98.7}, "A00968"},            // 96.825
      {{48.5, 48.5, 48.5, 48.5, 48.7}, "A00485"},      // 48.54
      {{97.1, 96.3, 95.2}, "A00962"},                  // 96.2
      {{10.1, 10.2, 10.2}, "A00102"},                  // 10.1666...
      {{100.5, 100.6, 100.6, 100.6, 100.6}, "A01006"}, // 100.58
  };
  for (const Case &c : cases)
  {
    TLongCompetitionSortkeyManager manager;
    manager.CalculationType = 1;
    for (double round : c.rounds)
      manager.AddRound(round);
    EXPECT_EQ(AverageOf(manager), QString::fromLatin1(c.average)) << c.rounds.size() << " rounds";
  }

  TLongCompetitionSortkeyManager better;
  better.CalculationType = 1;
  for (double round : {88.0, 9.1})
    better.AddRound(round);
  TLongCompetitionSortkeyManager worse;
  worse.CalculationType = 1;
  for (double round : {48.5, 48.5, 48.5, 48.5, 48.7})
    worse.AddRound(round);
  // Both keys begin with Q, so 48.55 (A00486) must sort above 48.54 (A00485) as text.
  EXPECT_GT(better.BuildPeriodSortkey(), worse.BuildPeriodSortkey());

  // Two to five rounds of any tenths, averaged as the rounds add up and as
  // the period total computes it (tenths / (rounds x 10)).
  quint32 seed = 12345;
  const auto next = [&seed]
  {
    // A fixed seed gives the same rounds on every run, each from 0 to 1090 tenths.
    seed = seed * 1103515245u + 12345u;
    return static_cast<qint64>((seed >> 8) % 1091); // 0.0 to 109.0
  };
  for (int count = 2; count <= 5; ++count)
    for (int i = 0; i < 4000; ++i)
    {
      std::vector<qint64> tenths;
      TLongCompetitionSortkeyManager added;
      added.CalculationType = 1;
      qint64 sum = 0;
      for (int r = 0; r < count; ++r)
      {
        tenths.push_back(next());
        sum += tenths.back();
        added.AddRound(static_cast<double>(tenths.back()) / 10.0);
      }
      const QString expected = AverageText(ExactAverageTenths(tenths));
      ASSERT_EQ(AverageOf(added), expected) << count << " rounds, sum " << sum;
      TLongCompetitionSortkeyManager stored;
      stored.CalculationType = 1;
      // Only the average is set here, as the quotient the period total computes. It must give the
      // same text as the rounds added one by one.
      stored.PeriodAverage = static_cast<double>(sum) / (count * 10.0);
      ASSERT_EQ(AverageOf(stored), expected) << count << " rounds, sum " << sum;
    }
}

} // namespace long_competition_sortkey_manager_test
