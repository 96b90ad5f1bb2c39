#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "scoring/long_competition_sortkey_manager.h"

namespace
{
// As the period total sets it: the counted rounds in round order, then the
// period figures of the row.
void FillPeriod(TLongCompetitionSortkeyManager &manager, quint8 calculationType)
{
  manager.AddRound(90.5);
  manager.AddRound(88.0);
  manager.Rounds.push_back(std::make_unique<TSortkeySerie>());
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
  for (int round = 1; round <= 45; ++round)
    many.AddRound(round);
  const QString key = many.BuildPeriodSortkey();
  EXPECT_TRUE(key.startsWith(QStringLiteral("QT010350R045A00230MNS000450S000440"))) << key.toStdString();
  EXPECT_TRUE(key.endsWith(QStringLiteral("S000060S000050"))) << "the last 41 rounds";
  EXPECT_EQ(key.count(QLatin1Char('S')), 41);
}
