// The standings list of a final monitor as tables: how many are still in at
// each shot, the standings order, ties, eliminations, positions and gaps,
// and the pairs of a mixed-team final. No database: the finalists are
// filled in memory.

#include <gtest/gtest.h>

#include "finals/final_standings.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/shooter_bo.h"
#include "model/team_bo.h"

namespace final_standings_test
{

namespace
{
using namespace FinalMonitor;

// A list of a final type with n finalists numbered 1..n and the stage plan
// the monitor gives that type.
void FillList(TFinalList &list, int finalType, int finalists, int shots)
{
  // The first three arguments match the plan the rules give each type: shots per series,
  // first-stage series, and the field that starts, which is at least 8 (10 for type 6). Other
  // types get no plan.
  switch (finalType)
  {
  case 3:
    list.SetStagePlan(3, 2, std::max(finalists, 8), 2);
    break;
  case 4:
    list.SetStagePlan(5, 8, 8, 1);
    break;
  case 5:
    list.SetStagePlan(5, 2, std::max(finalists, 8), 2);
    break;
  case 6:
    list.SetStagePlan(5, 3, std::max(finalists, 10), 2);
    break;
  default:
    break;
  }
  list.SetFinalType(finalType);
  list.SetFinalShots(shots);
  // Final numbers run from 1 to n. In type 6, team (i + 1) / 2 puts numbers 1 and 2 in team 1, 3
  // and 4 in team 2, and so on.
  for (int i = 1; i <= finalists; ++i)
  {
    TFinalItem *item = list.Add();
    item->FinalNumber = i;
    item->ShotCount = shots;
    if (finalType == 6)
      item->Team->SetTeamID((i + 1) / 2);
  }
}

// A stored final shot (as the monitor reads it from the database).
void AddStoredShot(TFinalItem &item, int number, double value)
{
  TFinalShotBO *shot = item.FinalTotal->AddShot();
  shot->SetShotNumber(number);
  shot->SetShot(value);
  shot->RestoreState(TFwObjectState::Existing, TFwObjectState::New, true);
}

// Final numbers in the list's ranked order, which only means something after Rank.
std::vector<int> RankedNumbers(const TFinalList &list)
{
  std::vector<int> numbers;
  for (int i = 0; i < list.GetCount(); ++i)
    numbers.push_back(list.GetRanked(i)->FinalNumber);
  return numbers;
}

TEST(FinalStandings, StillInCounts)
{
  // StillInCount(shot) is the field while that shot is fired, so an elimination after shot 12
  // shows at 13 (type 5: 8 at 12, 7 at 13). Type 4 drops to 6 at 41 because two go after shot 40.
  // Type 6 counts pairs: 5 up to shot 17, 4 from 18. With 6 finalists against a plan of 8, the
  // count stays 6.
  const struct
  {
    int type, finalists, shots, shot, expected;
  } cases[] = {
      {5, 8, 24, 1, 8},
      {5, 8, 24, 12, 8},
      {5, 8, 24, 13, 7},
      {5, 8, 24, 14, 7},
      {5, 8, 24, 15, 6},
      {5, 8, 24, 22, 3},
      {5, 8, 24, 23, 2},
      {5, 8, 24, 24, 2},
      {3, 8, 20, 8, 8},
      {3, 8, 20, 9, 7},
      {3, 8, 20, 18, 3},
      {3, 8, 20, 19, 2},
      {3, 8, 20, 20, 2},
      {4, 8, 45, 40, 8},
      {4, 8, 45, 41, 6},
      {4, 8, 45, 42, 5},
      {4, 8, 45, 44, 3},
      {4, 8, 45, 45, 2},
      {6, 10, 24, 17, 5},
      {6, 10, 24, 18, 4},
      {6, 10, 24, 19, 4},
      {6, 10, 24, 20, 3},
      {6, 10, 24, 21, 3},
      {6, 10, 24, 22, 2},
      {6, 10, 24, 24, 2},
      // Normal finals: everybody; never more than there are.
      {0, 6, 10, 5, 6},
      {5, 6, 24, 12, 6},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " shot " << c.shot);
    TFinalList list;
    FillList(list, c.type, c.finalists, c.shots);
    EXPECT_EQ(list.StillInCount(c.shot), c.expected);
  }
}

// Eight finalists of an elimination final (24 shots) with totals 80, 79,
// ... 73 unless a case changes them.
struct TEliminationCase
{
  // changes maps a final number to its total and its shoot-off value, while the expected flags and
  // positions follow the ranked order, not the final numbers.
  const char *name;
  int displayType;
  int shot;
  std::vector<std::pair<int, std::pair<double, double>>> changes; // number -> total, shoot-off
  std::vector<bool> eliminated;                                   // in ranked order
  std::vector<bool> shootOffTie;
  std::vector<int> positions;
  int stillIn;
};

TEST(FinalStandings, EliminationTiesAndPositions)
{
  const std::vector<bool> none(8, false);
  const std::vector<bool> eighth = {false, false, false, false, false, false, false, true};
  const std::vector<bool> seventh = {false, false, false, false, false, false, true, false};
  const std::vector<bool> lastTwo = {false, false, false, false, false, false, true, true};
  const std::vector<int> straight = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> sharedSeventh = {1, 2, 3, 4, 5, 6, 7, 7};
  // At shot 12 of type 5 the 8th (73) is marked, at 13 it is out and seven remain, and at 14 the
  // 7th is marked. Number 8 set to 74 ties number 7 (80 − 6): undecided, both stay and share 7th.
  // A 10.4 shoot-off beats 9.8 and puts number 8 ahead, so number 7 goes. Display type 3 ignores
  // shoot-offs and keeps the tie, and shot 0 leaves nobody still in.
  const TEliminationCase cases[] = {
      {"shot 12 the 8th goes", 2, 12, {}, eighth, none, straight, 8},
      {"shot 13 nobody goes", 2, 13, {}, none, none, straight, 7},
      {"shot 14 the 7th goes", 2, 14, {}, seventh, none, straight, 7},
      {"undecided tie at 12 holds both", 2, 12, {{8, {74, 0}}}, none, lastTwo, sharedSeventh, 8},
      {"shoot-off decides at 12", 2, 12, {{7, {74, 9.8}}, {8, {74, 10.4}}}, eighth, none, straight, 8},
      {"visuals ignore shoot-offs",
       3,
       12,
       {{7, {74, 9.8}}, {8, {74, 10.4}}},
       none,
       lastTwo,
       sharedSeventh,
       8},
      {"shot 0 marks nobody", 2, 0, {}, none, none, straight, 0},
  };
  for (const TEliminationCase &c : cases)
  {
    SCOPED_TRACE(c.name);
    TFinalList list;
    FillList(list, 5, 8, 24);
    // Items come in the order added, so number 1 gets 80 and number 8 gets 73.
    for (int i = 0; i < 8; ++i)
      list.GetItem(i)->Total = 80 - i;
    for (const auto &[number, values] : c.changes)
    {
      list.FindByFinalNumber(number)->Total = values.first;
      list.FindByFinalNumber(number)->ShootOffValue = values.second;
    }
    list.Rank(c.displayType, c.shot);
    int stillIn = 0;
    for (int i = 0; i < 8; ++i)
    {
      const TFinalItem &item = *list.GetRanked(i);
      SCOPED_TRACE(i);
      EXPECT_EQ(item.Eliminated, c.eliminated[i]);
      EXPECT_EQ(item.ShootOffTie, c.shootOffTie[i]);
      EXPECT_EQ(item.Position, c.positions[i]);
      stillIn += item.StillIn ? 1 : 0;
    }
    EXPECT_EQ(stillIn, c.stillIn);
  }
}

// After a deciding shoot-off the two stay TiedOnTotal but lose ShootOffTie: number 8 moves ahead
// and number 7 is eliminated, while the 6th (75) is outside the tie.
TEST(FinalStandings, ShootOffOnTotalMarksTiedOnTotalOnly)
{
  TFinalList list;
  FillList(list, 5, 8, 24);
  for (int i = 0; i < 8; ++i)
    list.GetItem(i)->Total = 80 - i;
  list.FindByFinalNumber(7)->Total = 74;
  list.FindByFinalNumber(7)->ShootOffValue = 9.8;
  list.FindByFinalNumber(8)->Total = 74;
  list.FindByFinalNumber(8)->ShootOffValue = 10.4;
  list.Rank(2, 12);
  EXPECT_EQ(list.GetRanked(6)->FinalNumber, 8);
  EXPECT_EQ(list.GetRanked(7)->FinalNumber, 7);
  for (int i : {6, 7})
  {
    EXPECT_TRUE(list.GetRanked(i)->TiedOnTotal);
    EXPECT_FALSE(list.GetRanked(i)->ShootOffTie);
  }
  EXPECT_TRUE(list.GetRanked(7)->Eliminated);
  EXPECT_FALSE(list.GetRanked(5)->TiedOnTotal);
}

// Type 4 loses two after shot 40 unless a tie reaches the 6th, who stays. A 7th tied with the 8th
// goes anyway, since both places go; a 7th tied with the 6th is held; and when all three tie, both
// are held.
TEST(FinalStandings, ThreePositionFinalLosesTwoAtShot40)
{
  const struct
  {
    const char *name;
    std::vector<double> bottomThree; // totals of the 6th, 7th and 8th
    bool seventhOut, eighthOut;
  } cases[] = {
      {"all apart", {75, 74, 73}, true, true},
      {"7th and 8th tied: both go anyway", {75, 73, 73}, true, true},
      {"6th and 7th tied: the 7th is held", {74, 74, 73}, false, true},
      {"all three tied: held", {73, 73, 73}, false, false},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.name);
    TFinalList list;
    FillList(list, 4, 8, 45);
    // The top five get 90 down to 86, well clear of the bottom three.
    for (int i = 0; i < 5; ++i)
      list.GetItem(i)->Total = 90 - i;
    for (int i = 0; i < 3; ++i)
      list.GetItem(5 + i)->Total = c.bottomThree[i];
    list.Rank(2, 40);
    EXPECT_EQ(list.GetRanked(6)->Eliminated, c.seventhOut);
    EXPECT_EQ(list.GetRanked(7)->Eliminated, c.eighthOut);
    EXPECT_FALSE(list.GetRanked(5)->Eliminated);
  }
}

// Numbers 1 and 3 tie on 101.3 and share position 1, and with equal shot sums number 1 comes
// first. The gap is to the leader: 101.3 − 99.0 = 2.3, and number 2 is 3rd, not 2nd. With no
// shoot-off values set, the tie stays an open shoot-off tie in group 1.
TEST(FinalStandings, NormalFinalTieSharesPositionAndGaps)
{
  TFinalList list;
  FillList(list, 0, 3, 10);
  const double totals[] = {101.3, 99.0, 101.3};
  for (int i = 0; i < 3; ++i)
  {
    TFinalItem &item = *list.GetItem(i);
    item.Total = totals[i];
    AddStoredShot(item, 1, 10.0);
  }
  list.Rank(2, 10);
  EXPECT_EQ(RankedNumbers(list), (std::vector<int>{1, 3, 2}));
  const int positions[] = {1, 1, 3};
  const double gaps[] = {0, 0, 2.3};
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    const TFinalItem &item = *list.GetRanked(i);
    EXPECT_EQ(item.Position, positions[i]);
    EXPECT_NEAR(item.Gap, gaps[i], 1e-9);
    EXPECT_TRUE(item.StillIn);
  }
  for (int number : {1, 3})
  {
    EXPECT_TRUE(list.FindByFinalNumber(number)->TiedOnTotal);
    EXPECT_TRUE(list.FindByFinalNumber(number)->ShootOffTie);
    EXPECT_EQ(list.FindByFinalNumber(number)->TieGroup, 1);
  }
  EXPECT_FALSE(list.FindByFinalNumber(2)->TiedOnTotal);
}

TEST(FinalStandings, OrderComparesInWholeTenths)
{
  TFinalList list;
  FillList(list, 0, 2, 10);
  TFinalItem &a = *list.GetItem(0);
  TFinalItem &b = *list.GetItem(1);
  // 100.45 and 100.41 are both 100.4: the shoot-off decides.
  a.Total = 100.41;
  b.Total = 100.45;
  a.ShootOffValue = 10.2;
  b.ShootOffValue = 10.1;
  // A negative result puts a ahead, because its shoot-off of 10.2 beats 10.1.
  EXPECT_LT(CompareFinalItems(a, b), 0);
  // Then the sum of the final shots, then the start number.
  b.ShootOffValue = 10.2;
  AddStoredShot(b, 1, 10.5);
  // With equal shoot-offs, b's stored 10.5 against none puts b ahead. Once a has 10.5 too, a comes
  // first again as final number 1.
  EXPECT_GT(CompareFinalItems(a, b), 0);
  AddStoredShot(a, 1, 10.5);
  EXPECT_LT(CompareFinalItems(a, b), 0);
}

// A third member of team 1 with the highest total is still left out: there are five pairs, and
// team 1 holds numbers 1 and 2.
TEST(FinalStandings, MixedTeamPairsAndThirdMember)
{
  TFinalList list;
  FillList(list, 6, 10, 24);
  // A third finalist of team 1 (finalists 1 and 2): left out of the pair.
  TFinalItem *third = list.Add();
  third->FinalNumber = 11;
  third->Team->SetTeamID(1);
  third->Total = 500;
  ASSERT_EQ(list.GetTeamCount(), 5);
  const TFinalMixedTeamItem *first = list.FindTeam(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Member1->FinalNumber, 1);
  EXPECT_EQ(first->Member2->FinalNumber, 2);
  EXPECT_EQ(first->TeamID, 1);

  // Pair totals: team k gets 10 * k per member, so team 5 leads.
  for (int i = 0; i < 10; ++i)
    list.GetItem(i)->Total = 10.0 * ((i + 2) / 2);
  // Items 0 and 1 give (2) / 2 = (3) / 2 = 1, so team 1 totals 20 and team 5 totals 100.
  list.Rank(2, 18);
  EXPECT_NEAR(list.GetRankedTeam(0)->GetTotal(), 100, 1e-9);
  EXPECT_EQ(list.GetRankedTeam(0)->SequenceNumber, 5);
  EXPECT_NEAR(list.FindTeam(1)->GetTotal(), 20, 1e-9);
  // Four pairs still in at shot 18, the fourth goes at this elimination shot.
  int stillIn = 0;
  for (int i = 0; i < 5; ++i)
    stillIn += list.GetRankedTeam(i)->StillIn ? 1 : 0;
  EXPECT_EQ(stillIn, 4);
  EXPECT_FALSE(list.GetRankedTeam(3)->Eliminated);
  list.Rank(2, 19);
  EXPECT_TRUE(list.GetRankedTeam(3)->Eliminated);
  EXPECT_EQ(list.GetRankedTeam(4)->Position, 5);
  // The second pair, team 4 with 80, trails the leader by 20, and the last pair holds position 5.
  EXPECT_NEAR(list.GetRankedTeam(1)->Gap, 20, 1e-9);
}

TEST(FinalStandings, MixedTeamPairValues)
{
  TFinalList list;
  FillList(list, 6, 2, 24);
  TFinalItem &a = *list.GetItem(0);
  TFinalItem &b = *list.GetItem(1);
  a.Shooter->SetLastName(QStringLiteral("Jansen"));
  b.Shooter->SetLastName(QStringLiteral("Smit"));
  b.Team->SetTeamName(QStringLiteral("NED 1"));
  AddStoredShot(a, 1, 10.1);
  AddStoredShot(a, 2, 9.9);
  AddStoredShot(b, 1, 10.5);
  TFinalMixedTeamItem &pair = *list.GetTeam(0);
  EXPECT_EQ(pair.GetNames(), QStringLiteral("Jansen / Smit"));
  EXPECT_EQ(pair.GetTeamName(), QStringLiteral("NED 1"));
  // This sums shots 1 and 2 of both members: 10.1 + 9.9 + 10.5 = 30.5.
  EXPECT_NEAR(pair.GetShotSum(1, 2), 30.5, 1e-9);
  // A pair has a shot only when both members have it, and number 2 has no shot 2.
  EXPECT_TRUE(pair.HasShot(1));
  EXPECT_FALSE(pair.HasShot(2));
  // The highest shot of either member is 2, and the pair's shot count is the members' 24.
  EXPECT_EQ(pair.GetMaxShotNumber(), 2);
  EXPECT_EQ(pair.GetLastShotNumber(), 2);
  EXPECT_EQ(pair.GetShotCount(), 24);
  EXPECT_FALSE(pair.HasLastShootOffs());
  TFinalShootOffShotBO *shootOff = a.FinalTotal->AddShootOffShot();
  shootOff->SetShotNumber(2);
  shootOff->SetShootOffNumber(1);
  shootOff->SetShot(10.3);
  shootOff->RestoreState(TFwObjectState::Existing, TFwObjectState::New, true);
  // One member's shoot-off counts in the sum, yet HasLastShootOffs stays false with only that one.
  EXPECT_NEAR(pair.GetLastShootOffSum(), 10.3, 1e-9);
  EXPECT_FALSE(pair.HasLastShootOffs());
}

TEST(FinalStandings, IndexOutsideTheListRaises)
{
  TFinalList list;
  FillList(list, 0, 2, 10);
  // Indices out of range throw, and a type 0 list forms no pairs, so GetTeam(0) throws too, while
  // an unknown final number gives null.
  EXPECT_ANY_THROW(list.GetItem(2));
  EXPECT_ANY_THROW(list.GetRanked(-1));
  EXPECT_ANY_THROW(list.GetTeam(0));
  EXPECT_EQ(list.FindByFinalNumber(3), nullptr);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

} // namespace

} // namespace final_standings_test
