#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "scoring/sortkey_manager.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace sortkey_manager_test
{

namespace
{
struct Shot
{
  double value;
  bool innerTen;
};

void AddShots(TSortkeyManager &manager, std::initializer_list<Shot> shots)
{
  for (const Shot &s : shots)
    manager.AddShot(s.innerTen, s.value);
}

// Ten whole-point shots in series of four (the last two form no series) with
// a shoot-off of 9.5: total 87, series 37 and 36, tens 4, nines 3, one each
// of 8, 7 and 5, inner tens at shots 1 and 6.
void FillTenShots(TSortkeyManager &manager, int method)
{
  manager.TieBreakingMethod = method;
  manager.SerieSize = 4;
  manager.ShootOff = 9.5;
  AddShots(manager, {{10, true},
                     {9, false},
                     {10, false},
                     {8, false},
                     {7, false},
                     {10, true},
                     {10, false},
                     {9, false},
                     {9, false},
                     {5, false}});
}

const char *const TenShotCounts = "C10004003001001000001000000000000000";
const char *const TenShotFirstSerie = "10002001001000000000000000000000000";
const char *const TenShotBackCount = "CBTN01005090910600708100960";

// The descending key of the ten shots for each tie-breaking method.
QString TenShotKey(int method)
{
  const QString t = QStringLiteral("T00870"), f = QStringLiteral("F0095"), s = QStringLiteral("S0360S0370"),
                i = QStringLiteral("I002"), c = QLatin1String(TenShotCounts),
                cb = QLatin1String(TenShotBackCount);
  QString components;
  switch (method)
  {
  case 0:
    components = t + f + s + c + i;
    break;
  case 1:
    components = t + QStringLiteral("H010MP0360CM") + QLatin1String(TenShotFirstSerie) + s + i;
    break;
  case 2:
    components = t + f + i + s + c;
    break;
  case 3:
    components = t + f + s + cb + i;
    break;
  case 4:
    components = t + f + i + s + cb;
    break;
  case 5:
    components = t + f + QStringLiteral("SPL0370SPR0500CSPL") + QLatin1String(TenShotFirstSerie) +
                 QStringLiteral("CSPR10002002000001000001000000000000000") + s;
    break;
  case 6:
    components = t + f + s + cb;
    break;
  default:
    break;
  }
  return QStringLiteral("Q") + components + QStringLiteral("MNOSHL||");
}

QString Built(int method, bool descending, bool disqualified)
{
  TSortkeyManager manager;
  FillTenShots(manager, method);
  manager.Descending = descending;
  manager.Disqualified = disqualified;
  return manager.BuildSortkey();
}
} // namespace

TEST(SortkeyManager, MethodZeroWholePointsTwentyShots)
{
  TSortkeyManager manager;
  // Alternating 9 and 10; the first five tens are inner tens.
  for (int i = 0; i < 20; ++i)
    manager.AddShot(i % 2 == 1 && i < 10, i % 2 == 0 ? 9 : 10);
  ASSERT_EQ(manager.InnerTenCount, 5);
  EXPECT_EQ(manager.BuildSortkey(),
            QStringLiteral("QT01900F0000S0950S0950C10010010000000000000000000000000000I005MNOSHL||"));

  manager.Descending = false;
  manager.SixDigits = true;
  EXPECT_EQ(
      manager.BuildSortkey(),
      QStringLiteral("AQ1T001900F000000S000950S000950C10010010000000000000000000000000000I005MNOSHL||L6"));
}

TEST(SortkeyManager, EveryTieBreakingMethodInBothDirections)
{
  for (int method = 0; method <= 7; ++method)
  {
    const QString body = TenShotKey(method).mid(1);
    EXPECT_EQ(Built(method, true, false), QStringLiteral("Q") + body) << method;
    EXPECT_EQ(Built(method, true, true), QStringLiteral("D") + body) << method;
    EXPECT_EQ(Built(method, false, false), QStringLiteral("AQ1") + body) << method;
    EXPECT_EQ(Built(method, false, true), QStringLiteral("AQ9") + body) << method;
  }
  EXPECT_EQ(Built(255, true, false), QStringLiteral("QMNOSHL||"));
}

TEST(SortkeyManager, FlaggedRowsSortLastInEitherDirection)
{
  const auto keyOf = [](double total, bool descending, bool disqualified)
  {
    TSortkeyManager manager;
    manager.Total = total;
    manager.Descending = descending;
    manager.Disqualified = disqualified;
    return manager.BuildSortkey();
  };
  QStringList descending = {keyOf(99.9, true, true), keyOf(50, true, false), keyOf(90, true, false)};
  std::sort(descending.begin(), descending.end(), std::greater<QString>());
  EXPECT_EQ(descending,
            QStringList({keyOf(90, true, false), keyOf(50, true, false), keyOf(99.9, true, true)}));

  QStringList ascending = {keyOf(1, false, true), keyOf(50, false, false), keyOf(9, false, false)};
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(ascending, QStringList({keyOf(9, false, false), keyOf(50, false, false), keyOf(1, false, true)}));
}

TEST(SortkeyManager, AnIncompleteSeriesCountsInTheTotalButFormsNoSeries)
{
  TSortkeyManager manager;
  for (int i = 0; i < 15; ++i)
    manager.AddShot(false, 9);
  EXPECT_EQ(manager.ShotCount, 15);
  EXPECT_DOUBLE_EQ(manager.Total, 135.0);
  ASSERT_EQ(manager.GetSerieCount(), 1);
  EXPECT_DOUBLE_EQ(manager.GetSerieAt(0).GetValue(), 90.0);
  EXPECT_DOUBLE_EQ(manager.CurrentSerie, 45.0);
}

TEST(SortkeyManager, AbsentSeriesAreWrittenAsTheFillerOfTheDirection)
{
  struct Case
  {
    bool descending;
    bool sixDigits;
    const char *key;
  };
  const Case cases[] = {
      {true, false, "QT00950F0000S0900S-100I000MNOSLH||"},
      {false, false, "AQ1T00950F0000S0900S9999I000MNOSLH||"},
      {true, true, "QT000950F000000S000900S-10000I000MNOSLH||L6"},
      {false, true, "AQ1T000950F000000S000900S999999I000MNOSLH||L6"},
  };
  for (const Case &c : cases)
  {
    // The unlimited-series total: best series as total, the next ones as series.
    TSortkeyManager manager;
    manager.LastSerieFirst = false;
    manager.MaxValue = -1;
    manager.Descending = c.descending;
    manager.SixDigits = c.sixDigits;
    manager.Total = 95;
    manager.GetSerie(0).SetValue(90);
    manager.GetSerie(1).Clear();
    EXPECT_EQ(manager.BuildSortkey(), QString::fromLatin1(c.key));
  }
}

TEST(SortkeyManager, NegativeSeriesAreWrittenAsTheFillerAndNegativeTotalsWithTheirSign)
{
  // A championship formula such as S1 - S2 can give a negative total.
  TSortkeyManager manager;
  manager.SetDecimal(true);
  manager.MaxValue = 0;
  manager.LastSerieFirst = false;
  manager.Total = -3.5;
  manager.GetSerie(0).SetValue(-1);
  EXPECT_EQ(manager.BuildSortkey(), QStringLiteral("QT-00035F0000S-100I000MTOSLH||"));
}

TEST(SortkeyManager, DivisorTotalKeyIsAscendingWithSixDigits)
{
  TSortkeyManager manager;
  manager.Descending = false;
  manager.SixDigits = true;
  manager.LastSerieFirst = false;
  manager.MaxValue = -1;
  manager.SetDecimal(true);
  // 123.45 is a half tenth: its decimal value goes to the even 1234.
  manager.Total = 123.45;
  manager.GetSerie(0).SetValue(150.2);
  manager.GetSerie(1).Clear();
  EXPECT_EQ(manager.BuildSortkey(), QStringLiteral("AQ1T001234F000000S001502S999999I000MTOSLH||L6"));
}

TEST(SortkeyManager, MaxValueZeroDropsTheCountComponents)
{
  const auto build = [](int method)
  {
    TSortkeyManager manager;
    FillTenShots(manager, method);
    manager.MaxValue = 0;
    return manager.BuildSortkey();
  };
  EXPECT_EQ(build(0), QStringLiteral("QT00870F0095S0360S0370I002MNOSHL||"));
  EXPECT_EQ(build(1), QStringLiteral("QT00870H000MP0360S0360S0370I002MNOSHL||"));
  EXPECT_EQ(build(2), QStringLiteral("QT00870F0095I002S0360S0370MNOSHL||"));
  EXPECT_EQ(build(5), QStringLiteral("QT00870F0095SPL0370SPR0500S0360S0370MNOSHL||"));
}

TEST(SortkeyManager, BackCountEntries)
{
  TSortkeyScoreBackCounter decimal;
  decimal.Decimal = true;
  decimal.AddShot(true, 10.9);
  decimal.AddShot(false, 9.5);
  decimal.AddShot(false, 0.0);
  TSortkeyScoreBackCounter whole;
  whole.AddShot(true, 10);
  whole.AddShot(false, 9);
  whole.AddShot(true, 10.9);
  whole.AddShot(false, 9.9999999);
  EXPECT_EQ(decimal.Entries, QStringList({"609", "095", "000"}));
  EXPECT_EQ(whole.Entries, QStringList({"60", "09", "60", "10"}));

  whole.AddEntry(QStringLiteral("5907"));
  decimal.AddEntry(QStringLiteral("6047"));
  decimal.AddEntry(QStringLiteral("x"));
  EXPECT_EQ(whole.Entries.last(), QStringLiteral("59"));
  EXPECT_EQ(decimal.Entries.mid(3), QStringList({"604", "000"}));

  TSortkeyManager manager;
  manager.TieBreakingMethod = 3;
  manager.SetDecimal(true);
  AddShots(manager, {{10.9, true}, {9.5, false}, {10.2, false}});
  EXPECT_EQ(manager.BuildSortkey(), QStringLiteral("QT00306F0000CBTY003102095609I001MTOSHL||"));
}

TEST(SortkeyManager, TheFirstPartDependsOnTheSeriesSize)
{
  struct Case
  {
    int serieSize;
    int leftShots;
  };
  const Case cases[] = {{10, 20}, {5, 10}, {4, 4}, {12, 12}, {6, 12}, {15, 15}, {1, 1}};
  for (const Case &c : cases)
  {
    TSortkeyManager manager;
    manager.SerieSize = c.serieSize;
    for (int i = 0; i < 30; ++i)
      manager.AddShot(false, 10);
    EXPECT_EQ(manager.LeftPartCounter.GetCount(10), c.leftShots) << c.serieSize;
    EXPECT_EQ(manager.RightPartCounter.GetCount(10), 30 - c.leftShots) << c.serieSize;
    EXPECT_EQ(manager.FirstSerieCounter.GetCount(10), std::min(c.serieSize, 30)) << c.serieSize;
    EXPECT_EQ(manager.GetSerieCount(), 30 / c.serieSize) << c.serieSize;
  }
}

TEST(SortkeyManager, DecimalTotalsAddTheValuesAndCountTheWholePoints)
{
  TSortkeyManager manager;
  manager.SerieSize = 2;
  manager.SetDecimal(true);
  AddShots(manager, {{10.4, true}, {9.9999999, false}, {8.7, false}});
  EXPECT_NEAR(manager.Total, 29.0999999, 1e-9);
  EXPECT_EQ(manager.ValueCounter.GetCount(10), 2);
  EXPECT_EQ(manager.ValueCounter.GetCount(8), 1);
  EXPECT_EQ(manager.ValueCounter.GetPoints(), 28);
  ASSERT_EQ(manager.GetSerieCount(), 1);
  EXPECT_NEAR(manager.GetSerieAt(0).GetValue(), 20.3999999, 1e-9);

  TSortkeyManager whole;
  AddShots(whole, {{10.4, false}, {9.9999999, false}});
  EXPECT_DOUBLE_EQ(whole.Total, 20.0);
}

TEST(SortkeyManager, ASeriesSizeBelowOneHoldsAllShotsInOneSeries)
{
  for (int serieSize : {0, -3})
  {
    TSortkeyManager manager;
    manager.SerieSize = serieSize;
    AddShots(manager, {{10, true}, {9, false}, {8, false}, {10, false}, {7, false}, {9, false}, {6, false}});
    EXPECT_DOUBLE_EQ(manager.Total, 59.0);
    ASSERT_EQ(manager.GetSerieCount(), 1);
    EXPECT_DOUBLE_EQ(manager.GetSerieAt(0).GetValue(), 59.0);
    EXPECT_EQ(manager.FirstSerieCounter.GetCount(10), 2);
    EXPECT_EQ(manager.LeftPartCounter.GetPoints(), 59);
    EXPECT_EQ(manager.RightPartCounter.GetPoints(), 0);
    EXPECT_EQ(manager.BuildSortkey(),
              QStringLiteral("QT00590F0000S0590C10002002001001001000000000000000000I001MNOSHL||"));
  }
}

TEST(SortkeyManager, SeriesGrowOnlyThroughGetSerie)
{
  TSortkeyManager manager;
  EXPECT_THROW(manager.GetSerieAt(0), EListError);
  TSortkeySerie &third = manager.GetSerie(2);
  EXPECT_EQ(manager.GetSerieCount(), 3);
  EXPECT_FALSE(manager.GetSerieAt(0).IsEmpty());
  third.Clear();
  EXPECT_TRUE(third.IsEmpty());
  EXPECT_EQ(third.Value, -10.0);
  EXPECT_EQ(third.GetValue(), 0.0);
  manager.ClearSeries();
  EXPECT_EQ(manager.GetSerieCount(), 0);
}

TEST(SortkeyManager, ALoadedKeyGivesBackWhatItWasBuiltFrom)
{
  TSortkeyManager manager;
  manager.LoadSortkey(TenShotKey(0));
  EXPECT_DOUBLE_EQ(manager.Total, 87.0);
  EXPECT_DOUBLE_EQ(manager.ShootOff, 9.5);
  EXPECT_EQ(manager.InnerTenCount, 2);
  ASSERT_EQ(manager.GetSerieCount(), 2);
  EXPECT_DOUBLE_EQ(manager.GetSerieAt(0).GetValue(), 37.0) << "series come back in natural order";
  EXPECT_DOUBLE_EQ(manager.GetSerieAt(1).GetValue(), 36.0);
  EXPECT_EQ(manager.ValueCounter.GetCount(10), 4);
  EXPECT_EQ(manager.ValueCounter.GetCount(5), 1);
  EXPECT_EQ(manager.MaxValue, 10);
  EXPECT_FALSE(manager.Decimal);
  EXPECT_FALSE(manager.Disqualified);
  EXPECT_TRUE(manager.Descending);
  EXPECT_TRUE(manager.LastSerieFirst);

  TSortkeyManager flagged;
  flagged.LoadSortkey(QStringLiteral("AQ9T00950F0000S0900S0850I000MTOSLH||"));
  EXPECT_TRUE(flagged.Disqualified);
  EXPECT_FALSE(flagged.Descending);
  EXPECT_TRUE(flagged.Decimal);
  EXPECT_TRUE(flagged.BackCounter.Decimal);
  EXPECT_FALSE(flagged.LastSerieFirst);
  ASSERT_EQ(flagged.GetSerieCount(), 2);
  EXPECT_DOUBLE_EQ(flagged.GetSerieAt(0).GetValue(), 90.0);
  EXPECT_DOUBLE_EQ(flagged.GetSerieAt(1).GetValue(), 85.0);
  EXPECT_EQ(flagged.BuildSortkey(), QStringLiteral("AQ9T00950F0000S0900S0850I000MTOSLH||"));
}

TEST(SortkeyManager, RebuildingALoadedKeyReproducesItSaveForHitsAndBackCountOrder)
{
  const QString forwardBackCount = QStringLiteral("CBTN01060091008076010090905");
  for (int method = 0; method <= 6; ++method)
  {
    for (bool descending : {true, false})
    {
      const QString key = Built(method, descending, false);
      TSortkeyManager manager;
      manager.TieBreakingMethod = method;
      manager.LoadSortkey(key);
      QString expected = key;
      if (method == 1)
        expected.replace(QStringLiteral("H010"), QStringLiteral("H000"));
      if (method == 3 || method == 4 || method == 6)
        expected.replace(QLatin1String(TenShotBackCount), forwardBackCount);
      EXPECT_EQ(manager.BuildSortkey(), expected) << method << " " << descending;
    }
  }
}

TEST(SortkeyManager, DecimalBackCountEntriesComeBackReversed)
{
  TSortkeyManager manager;
  manager.TieBreakingMethod = 3;
  manager.LoadSortkey(QStringLiteral("QT00306F0000CBTY003102095609I001MTOSHL||"));
  EXPECT_TRUE(manager.BackCounter.Decimal);
  EXPECT_EQ(manager.BackCounter.Entries, QStringList({"102", "095", "609"}));
  EXPECT_EQ(manager.BuildSortkey(), QStringLiteral("QT00306F0000CBTY003609095102I001MTOSHL||"));
}

TEST(SortkeyManager, LoadingThenParsingAddsKeysUp)
{
  TSortkeyManager manager;
  manager.LoadSortkey(QStringLiteral("QT00950F0000S0950I005MNOSHL||"));
  manager.ParseSortkey(QStringLiteral("QT00900F0000S0900I003MNOSHL||"));
  EXPECT_DOUBLE_EQ(manager.Total, 185.0);
  ASSERT_EQ(manager.GetSerieCount(), 1);
  EXPECT_DOUBLE_EQ(manager.GetSerieAt(0).GetValue(), 185.0);
  EXPECT_EQ(manager.InnerTenCount, 8);
}

TEST(SortkeyManager, ATeamSumsItsMembersKeys)
{
  TSortkeyManager first;
  FillTenShots(first, 0);
  TSortkeyManager second;
  FillTenShots(second, 0);
  second.ShootOff = 0;
  second.Disqualified = true;

  TSortkeyManager team;
  team.TieBreakingMethod = 0;
  team.LoadSortkey(first.BuildSortkey());
  team.ParseSortkey(second.BuildSortkey());
  EXPECT_DOUBLE_EQ(team.Total, 174.0);
  EXPECT_DOUBLE_EQ(team.ShootOff, 9.5);
  EXPECT_TRUE(team.Disqualified) << "a flagged member flags the team";
  EXPECT_EQ(team.BuildSortkey(),
            QStringLiteral("DT01740F0095S0720S0740C10008006002002000002000000000000000I004MNOSHL||"));

  // A member key without that series empties the team series.
  team.ParseSortkey(QStringLiteral("QT00500F0000S-100S0500I000MNOSHL||"));
  ASSERT_EQ(team.GetSerieCount(), 2);
  EXPECT_DOUBLE_EQ(team.GetSerieAt(0).GetValue(), 124.0);
  EXPECT_TRUE(team.GetSerieAt(1).IsEmpty());
}

TEST(SortkeyManager, LoadResetsTheContentButAddsTheShootOff)
{
  TSortkeyManager manager;
  manager.LoadSortkey(TenShotKey(0));
  manager.LoadSortkey(QStringLiteral("QT00500F0010S0500I001MNOSHL||"));
  EXPECT_DOUBLE_EQ(manager.Total, 50.0);
  EXPECT_DOUBLE_EQ(manager.ShootOff, 10.5);
  EXPECT_EQ(manager.InnerTenCount, 1);
  EXPECT_EQ(manager.GetSerieCount(), 1);
  EXPECT_EQ(manager.ValueCounter.GetCount(10), 0);
  EXPECT_EQ(manager.MaxValue, 0);
}

TEST(SortkeyManager, AnAscendingFillerReadsBackAsAValueADescendingOneAsEmpty)
{
  TSortkeyManager ascending;
  ascending.LoadSortkey(QStringLiteral("AQ1T00950F0000S0900S9999I000MNOSLH||"));
  ASSERT_EQ(ascending.GetSerieCount(), 2);
  EXPECT_FALSE(ascending.GetSerieAt(1).IsEmpty());
  EXPECT_DOUBLE_EQ(ascending.GetSerieAt(1).GetValue(), 999.9);

  TSortkeyManager wide;
  wide.LoadSortkey(QStringLiteral("AQ1T001235F000000S001502S999999I000MTOSLH||L6"));
  EXPECT_TRUE(wide.SixDigits);
  EXPECT_DOUBLE_EQ(wide.Total, 123.5);
  ASSERT_EQ(wide.GetSerieCount(), 2);
  EXPECT_DOUBLE_EQ(wide.GetSerieAt(0).GetValue(), 150.2);
  EXPECT_DOUBLE_EQ(wide.GetSerieAt(1).GetValue(), 99999.9);

  TSortkeyManager descending;
  descending.LoadSortkey(QStringLiteral("QT000950F000000S000900S-10000I000MNOSLH||L6"));
  ASSERT_EQ(descending.GetSerieCount(), 2);
  EXPECT_TRUE(descending.GetSerieAt(1).IsEmpty());
}

TEST(SortkeyManager, AMalformedKeyNeverFails)
{
  const char *const keys[] = {
      "",
      "xyz",
      "Q",
      "T",
      "||",
      "|",
      "Q|T0010|",
      "C-5",
      "CB",
      "CBTN999",
      "CM99",
      "CSPL",
      "CSPX02",
      "S",
      "SP",
      "MP",
      "O",
      "AQ",
      "D",
      "QTabcdeS12",
      "I",
      "H",
      "QT00950F0000S0950",
      "ZZZ||L6",
      "C$FF",
      "CB$FF",
  };
  for (const char *key : keys)
  {
    TSortkeyManager manager;
    EXPECT_NO_THROW(manager.LoadSortkey(QString::fromLatin1(key))) << key;
    EXPECT_NO_THROW(manager.BuildSortkey()) << key;
  }

  TSortkeyManager unreadable;
  unreadable.LoadSortkey(QStringLiteral("QTabcdeS12xyI005MN"));
  EXPECT_DOUBLE_EQ(unreadable.Total, 0.0);
  ASSERT_EQ(unreadable.GetSerieCount(), 1);
  EXPECT_DOUBLE_EQ(unreadable.GetSerieAt(0).GetValue(), 0.0);
  EXPECT_EQ(unreadable.InnerTenCount, 5) << "a key without bars is read to its end";
}

} // namespace sortkey_manager_test
