// The duel arithmetic of the league monitor: decided and open pairings, the
// shoot-off tie break, series points, marks and the team totals.

#include <gtest/gtest.h>

#include "displays/liga_monitor_results.h"

namespace liga_monitor_results_test
{

using namespace LigaMonitor;

namespace
{
// One shooter's result in a duel. ShootOff is in tenths, and a negative value means there was no
// shoot-off.
struct TShooter
{
  int Total;
  int ShotsDone;
  int PersonalShots;
  int ShootOff; // tenths, negative = none
};

// One duel: the two shooters, the match points each must get, whether the duel is finished, and
// the team's final and running points.
struct TDuelCase
{
  const char *Name;
  TShooter A;
  TShooter C;
  int PointsA;
  int PointsC;
  bool Finished;
  int Team1Points;
  int Team2Points;
  int Team1Running;
  int Team2Running;
};

// Copies a shooter into a list item at the given position. The average is 0 when no shots were
// fired, so an empty position does not divide by zero.
void Fill(TMonitorResultItem &item, const TShooter &shooter, int position)
{
  item.Position = position;
  item.Total = shooter.Total;
  item.ShotsDone = shooter.ShotsDone;
  item.PersonalShots = shooter.PersonalShots;
  item.ShootOff = shooter.ShootOff;
  item.Average = shooter.ShotsDone > 0 ? static_cast<double>(shooter.Total) / shooter.ShotsDone : 0.0;
}

// Match points 2, 1 and 0 for a win, a draw and a loss, and series points 5, 3 and 1.
TDuelPoints Points()
{
  TDuelPoints points;
  points.PointsByWin = 2;
  points.PointsByEqual = 1;
  points.PointsByLose = 0;
  points.PointsByWinSerie = 5;
  points.PointsByEqualSerie = 3;
  points.PointsByLoseSerie = 1;
  return points;
}
} // namespace

TEST(LigaMonitorDuels, PairingsScoreByTotalsShootOffsAndProjections)
{
  // In the "in progress" case the running points go to team 2, because its projection of 383 beats
  // 380. Team points stay 0 because the duel is not finished.
  const TDuelCase cases[] = {
      {"decided 96 against 94", {96, 10, 10, -10}, {94, 10, 10, -10}, 2, 0, true, 2, 0, 2, 0},
      {"decided 95 against 95", {95, 10, 10, -10}, {95, 10, 10, -10}, 1, 1, true, 1, 1, 1, 1},
      {"shoot-off 10.2 against 9.8", {95, 10, 10, 102}, {95, 10, 10, 98}, 2, 0, true, 2, 0, 2, 0},
      {"shoot-off against none", {95, 10, 10, -10}, {95, 10, 10, 93}, 0, 2, true, 0, 2, 0, 2},
      // A shoot-off only breaks a tie: the 96 wins over a 95 with 10.2.
      {"96 against 95 with shoot-off", {96, 10, 10, -10}, {95, 10, 10, 102}, 2, 0, true, 2, 0, 2, 0},
      {"equal shoot-offs", {95, 10, 10, 100}, {95, 10, 10, 100}, 1, 1, true, 1, 1, 1, 1},
      // 40 x 190 / 20 = 380 against Round(40 x 182 / 19) = 383.
      {"in progress", {190, 20, 40, -10}, {182, 19, 40, -10}, 0, 2, false, 0, 0, 0, 2},
      {"empty position", {0, 0, 0, -10}, {90, 10, 10, -10}, 0, 2, true, 0, 2, 0, 2},
  };
  for (const TDuelCase &test : cases)
  {
    SCOPED_TRACE(test.Name);
    TMonitorResultList list;
    Fill(list.Add(), test.A, 1);
    Fill(list.Add(), test.C, 2);
    // A pairing takes three list items: the two shooters and an empty one. This empty item must
    // come out with 0 points and no position.
    list.Add();
    TTeamPoints team;
    CalculateDuels(list, 1, Points(), team);
    const TMonitorResultItem &a = list.GetItem(0);
    const TMonitorResultItem &c = list.GetItem(1);
    EXPECT_EQ(a.MatchPoints, test.PointsA);
    EXPECT_EQ(c.MatchPoints, test.PointsC);
    EXPECT_EQ(a.Finished, test.Finished);
    EXPECT_EQ(c.Finished, test.Finished);
    EXPECT_EQ(team.Team1Points, test.Team1Points);
    EXPECT_EQ(team.Team2Points, test.Team2Points);
    EXPECT_EQ(team.Team1RunningPoints, test.Team1Running);
    EXPECT_EQ(team.Team2RunningPoints, test.Team2Running);
    const bool equal = test.PointsA == test.PointsC;
    EXPECT_EQ(a.EqualPoints, equal);
    EXPECT_EQ(c.EqualPoints, equal);
    EXPECT_EQ(a.Winner, !equal && test.PointsA > test.PointsC);
    EXPECT_EQ(c.Winner, !equal && test.PointsC > test.PointsA);
    EXPECT_EQ(a.EqualTotal, test.A.Total == test.C.Total);
    EXPECT_EQ(list.GetItem(2).MatchPoints, 0);
    EXPECT_EQ(list.GetItem(2).Position, 0);
  }
}

TEST(LigaMonitorDuels, SeriesPointsPerSeriesAndTeamSumsOverPairings)
{
  TMonitorResultList list;
  Fill(list.Add(), {96, 10, 10, -10}, 1);
  Fill(list.Add(), {94, 10, 10, -10}, 2);
  list.Add();
  Fill(list.Add(), {80, 10, 10, -10}, 3);
  Fill(list.Add(), {90, 10, 10, -10}, 4);
  list.Add();
  // Index 0 is not used. Series 1 (96 against 94) gives 5 and 1, series 2 (90 all) gives 3 each,
  // and series 3 (80 against 85) gives 1 and 5. Series not yet shot are 0 against 0 and count as a
  // draw.
  list.GetItem(0).Series = {0, 96, 90, 80, 0, 0, 0};
  list.GetItem(1).Series = {0, 94, 90, 85, 0, 0, 0};
  TTeamPoints team;
  CalculateDuels(list, 2, Points(), team);
  EXPECT_EQ(list.GetItem(0).SeriesPoints, (std::array<int, 7>{0, 5, 3, 1, 3, 3, 3}));
  EXPECT_EQ(list.GetItem(1).SeriesPoints, (std::array<int, 7>{0, 1, 3, 5, 3, 3, 3}));
  // The first pairing (96 against 94) gives team 1 two points and the second (80 against 90) gives
  // team 2 two points.
  EXPECT_EQ(team.Team1Points, 2);
  EXPECT_EQ(team.Team2Points, 2);
  // FindByPosition looks up a shooter's position and not a list index. Position 4 is item 4, and
  // an unused position gives nullptr.
  EXPECT_EQ(list.FindByPosition(4), &list.GetItem(4));
  EXPECT_EQ(list.FindByPosition(7), nullptr);
}

} // namespace liga_monitor_results_test
