// The rules of the final types and of the control panel, as tables: what
// the dialog, the panel, the entry and the monitors all follow.

#include <gtest/gtest.h>

#include "finals/final_control_rules.h"
#include "finals/final_display_channel.h"
#include "finals/final_types.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"

namespace final_rules_test
{

namespace
{

// Checks the order in which FinalTypeList offers the types, which is not numeric: type 3 sits at
// index 2, so the two string checks below read the key and default text of that elimination type.
TEST(FinalTypeRules, TypeListOrderAndDefaults)
{
  std::vector<int> order;
  for (const TFinalTypeEntry &entry : FinalTypeList())
    order.push_back(entry.Type);
  EXPECT_EQ(order, (std::vector<int>{6, 5, 3, 4, 0, 1, 2}));
  EXPECT_STREQ(FinalTypeList()[2].Key, "ftElimination");
  EXPECT_STREQ(FinalTypeList()[2].DefaultText, "Elimination (3 shot series)");

  // Expected defaults per type, where -1 is the participant count type 1 reports. Type 6 stands
  // apart: its defaults give 24 shots while DefaultShotsOfType gives 10. Only types 3 to 6 lock
  // their shots and count as elimination finals.
  const struct
  {
    int type, participants, shots;
    bool locked;
    int defaultShots;
    bool elimination;
  } cases[] = {
      {0, 8, 10, false, 10, false}, {1, -1, 5, false, 10, false}, {2, 8, 10, false, 10, false},
      {3, 8, 20, true, 20, true},   {4, 8, 45, true, 45, true},   {5, 8, 24, true, 24, true},
      {6, 10, 24, true, 10, true},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.type);
    const TFinalTypeDefaults defaults = FinalTypeDefaults(c.type);
    EXPECT_EQ(defaults.Participants, c.participants);
    EXPECT_EQ(defaults.Shots, c.shots);
    EXPECT_EQ(defaults.ShotsLocked, c.locked);
    EXPECT_EQ(DefaultShotsOfType(c.type), c.defaultShots);
    EXPECT_EQ(IsEliminationFinal(c.type), c.elimination);
    EXPECT_TRUE(IsKnownFinalType(c.type));
  }
  // Known types run from 0 to 6, so one step past either end is refused.
  EXPECT_FALSE(IsKnownFinalType(7));
  EXPECT_FALSE(IsKnownFinalType(-1));
}

// The shot count follows the finalists in types 3, 5 and 6 only, within
// the type's range of fields.
TEST(FinalTypeRules, ShotsFollowTheFinalists)
{
  // The rows that follow fit these numbers: type 3 gives 20 + 2 × (finalists − 8), so 12 finalists
  // make 28, 0 counts as 8 and 20 is capped like 16 at 36. Type 5 gives 24 + 2 × (finalists − 8)
  // from 9 on (16 → 40, while 5 stays 24). Type 6 gives 24 + 2 × (finalists − 10) (11 → 26, 16 →
  // 36, while 4 stays 24).
  const struct
  {
    int type, finalists;
    bool follows;
    int shots;
  } cases[] = {
      {3, 8, true, 20},   {3, 12, true, 28}, {3, 16, true, 36}, {3, 20, true, 36},
      {3, 0, true, 20},   {5, 5, true, 24},  {5, 9, true, 26},  {5, 16, true, 40},
      {6, 10, true, 24},  {6, 16, true, 36}, {6, 4, true, 24},  {6, 11, true, 26},
      {0, 12, false, -1}, {1, 8, false, -1}, {2, 8, false, -1}, {4, 12, false, -1},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", finalists " << c.finalists);
    // Starting at -1 lets the rows that do not follow prove that the out-parameter is left
    // untouched.
    int shots = -1;
    EXPECT_EQ(ShotsForFinalists(c.type, c.finalists, shots), c.follows);
    EXPECT_EQ(shots, c.shots);
  }
  // Valid finalist counts run from 1 to 16, so zero, negatives and 17 or more are refused.
  for (const int n : {-1, 0, 17, 20})
    EXPECT_FALSE(IsValidFinalistCount(n)) << n;
  for (const int n : {1, 8, 16})
    EXPECT_TRUE(IsValidFinalistCount(n)) << n;
}

TEST(FinalTypeRules, NewFinalAndPositionLabels)
{
  TFinalBO final;
  const TDateTime before = Now();
  // 12 is the competition the new final belongs to, as the CompetitionID check shows, and the
  // final takes the ftNormal defaults of 8 finalists and 10 shots.
  InitNewFinal(final, 12);
  EXPECT_EQ(final.GetFinalType(), ftNormal);
  EXPECT_EQ(final.GetParticipants(), 8);
  EXPECT_EQ(final.GetShots(), 10);
  EXPECT_FALSE(final.FieldByName(u"Completed").GetAsBoolean());
  EXPECT_FALSE(final.FieldByName(u"Printed").GetAsBoolean());
  EXPECT_EQ(final.FieldByName(u"CompetitionID").GetAsInteger(), 12);
  // TDateTime counts days, so one second is 1/86400, and this slack lets the clock tick between
  // Now and the creation stamp.
  EXPECT_GE(final.GetCreated(), before - 1.0 / 86400.0);
  EXPECT_EQ(final.FieldByName(u"Modified").GetAsDateTime(), final.GetCreated());

  // Elimination types letter the positions (1 → A, 8 → H), while the others show the number
  // itself, 12 included.
  EXPECT_EQ(FinalPositionLabel(ftElimination2017, 1), QStringLiteral("A"));
  EXPECT_EQ(FinalPositionLabel(ftEliminationMixedTeam, 8), QStringLiteral("H"));
  EXPECT_EQ(FinalPositionLabel(ftNormal, 3), QStringLiteral("3"));
  EXPECT_EQ(FinalPositionLabel(ftOpen, 12), QStringLiteral("12"));
}

// The stage plan: the first stage without elimination, then one finalist
// (type 4: first two, type 6: a pair) at every step until the last are
// left.
TEST(FinalTypeRules, StagePlanOfTheEliminationTypes)
{
  // One plan object is reused, so each successful call must fill every field checked below.
  TFinalStagePlan plan;
  // Types without eliminations have no stage plan, and the call reports false.
  EXPECT_FALSE(GetFinalStagePlan(ftNormal, 8, plan));
  EXPECT_FALSE(GetFinalStagePlan(ftShootOff, 8, plan));
  EXPECT_FALSE(GetFinalStagePlan(ftOpen, 8, plan));

  // Type 3 with 8 finalists shoots 2 series of 3 (6 shots), then loses one after every second shot
  // from 8 to 20, which is seven steps from 8 down to 1. With 9 finalists it adds a step at 22,
  // and with 5 it still starts as 8. Type 6 counts pairs: 10 finalists make 5 pairs, losing one
  // after shots 17, 19 and 21 until 2 remain. Type 4 removes seven in six shots, so one of its
  // shots takes two.
  const struct
  {
    int type, finalists;
    int perSeries, series, firstStage;
    std::vector<int> eliminationShots; // the shots after which someone goes
    int starting, leftAtEnd;
  } cases[] = {
      {3, 8, 3, 2, 6, {8, 10, 12, 14, 16, 18, 20}, 8, 1},
      {3, 5, 3, 2, 6, {8, 10, 12, 14, 16, 18, 20}, 8, 1},
      {3, 9, 3, 2, 6, {8, 10, 12, 14, 16, 18, 20, 22}, 9, 1},
      {4, 8, 5, 8, 40, {40, 41, 42, 43, 44, 45}, 8, 1},
      {5, 8, 5, 2, 10, {12, 14, 16, 18, 20, 22, 24}, 8, 1},
      {6, 10, 5, 3, 15, {17, 19, 21}, 5, 2},
      {6, 16, 5, 3, 15, {17, 19, 21, 23, 25, 27}, 8, 2},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", finalists " << c.finalists);
    ASSERT_TRUE(GetFinalStagePlan(c.type, c.finalists, plan));
    EXPECT_EQ(plan.ShotsPerSeries, c.perSeries);
    EXPECT_EQ(plan.FirstStageSeries, c.series);
    EXPECT_EQ(plan.FirstStageShots, c.firstStage);
    EXPECT_EQ(plan.Starting, c.starting);
    EXPECT_EQ(plan.LeftAtEnd, c.leftAtEnd);
    std::vector<int> shots;
    int eliminated = 0;
    // Sixty shots run past the last elimination of every row, so the scan finds all of them, and
    // their sum must equal starting minus left.
    for (int shot = 1; shot <= 60; ++shot)
    {
      const int gone = EliminationsAfterShot(plan, shot);
      if (gone > 0)
        shots.push_back(shot);
      eliminated += gone;
    }
    EXPECT_EQ(shots, c.eliminationShots);
    EXPECT_EQ(eliminated, c.starting - c.leftAtEnd);
    // Just before the first elimination shot, everybody who started is still in.
    EXPECT_EQ(LeftAfterShot(plan, c.eliminationShots.front() - 1), c.starting);
    EXPECT_EQ(LeftAfterShot(plan, 60), c.leftAtEnd);
  }
  // ftElimination3P drops two at shot 40, from 8 to 6, and the mixed-team type counts in units of
  // two.
  ASSERT_TRUE(GetFinalStagePlan(ftElimination3P, 8, plan));
  EXPECT_EQ(EliminationsAfterShot(plan, 40), 2);
  EXPECT_EQ(LeftAfterShot(plan, 40), 6);
  ASSERT_TRUE(GetFinalStagePlan(ftEliminationMixedTeam, 10, plan));
  EXPECT_EQ(plan.UnitSize, 2);
}

// The arrow steps for types 3 to 6 jump by whole series up to the end of the first stage (type 4:
// 5, 10 … 40; type 3: 3, 6; type 5: 5, 10; type 6: 5, 10, 15) and go one at a time after it. Going
// down mirrors this (type 4: 40 → 35 but 41 → 40), with single steps below the first series end (5
// → 4). Other types step by one, 99 up wraps to 0 and 0 down stays 0.
TEST(FinalPanelRules, ShotNumberSteps)
{
  const struct
  {
    int type, shot;
    bool up;
    int result;
  } cases[] = {
      {4, 3, true, 5},    {4, 1, true, 5},    {4, 5, true, 10},   {4, 35, true, 40}, {4, 40, true, 41},
      {4, 41, false, 40}, {4, 40, false, 35}, {4, 10, false, 5},  {4, 5, false, 4},  {3, 3, false, 2},
      {3, 3, true, 6},    {3, 1, true, 3},    {3, 6, false, 3},   {3, 6, true, 7},   {5, 1, true, 5},
      {5, 5, true, 10},   {5, 10, false, 5},  {5, 10, true, 11},  {6, 1, true, 5},   {6, 10, true, 15},
      {6, 15, true, 16},  {6, 15, false, 10}, {6, 20, false, 19}, {0, 99, true, 0},  {0, 0, false, 0},
      {0, 7, true, 8},    {1, 7, false, 6},   {2, 98, true, 99},  {5, 99, true, 0},  {4, 0, false, 0},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", shot " << c.shot << (c.up ? " up" : " down"));
    EXPECT_EQ(c.up ? ShotNumberUp(c.type, c.shot) : ShotNumberDown(c.type, c.shot), c.result);
  }
  // Shoot-off numbers wrap the same way: 99 up gives 0 and 0 down stays 0.
  EXPECT_EQ(ShootOffNumberUp(99), 0);
  EXPECT_EQ(ShootOffNumberUp(4), 5);
  EXPECT_EQ(ShootOffNumberDown(0), 0);
  EXPECT_EQ(ShootOffNumberDown(4), 3);
}

// The lengths a shot and a display type preset, from the row's presets
// (made apart from each other so that each one shows).
TEST(FinalPanelRules, PresetDurations)
{
  TFinalDisplayBO display;
  display.SetCountdownDurationPreparation(181);
  display.SetCountdownDurationShot(51);
  display.SetCountdownDurationSighters(301);
  display.SetCountdownDurationSeries(151);
  // The shot that closes the first stage (type 3 shot 6, type 5 shot 10, type 6 shot 15) takes the
  // series preset 151, and later shots take the shot preset 51. Type 4 uses none of the set
  // presets before shot 41: 200 for shots 1 to 15, 150 for 16 to 30 and 250 for 31 to 40. The
  // other types take 51.
  const struct
  {
    int type, shot, duration;
  } shots[] = {
      {3, 6, 151},  {3, 7, 51},   {5, 10, 151}, {5, 11, 51},  {6, 15, 151}, {6, 16, 51},
      {4, 1, 200},  {4, 15, 200}, {4, 16, 150}, {4, 20, 150}, {4, 30, 150}, {4, 31, 250},
      {4, 40, 250}, {4, 41, 51},  {0, 1, 51},   {1, 20, 51},  {2, 3, 51},
  };
  for (const auto &c : shots)
    EXPECT_EQ(DurationForShot(display, c.type, c.shot), c.duration) << c.type << "/" << c.shot;

  // Shot 20 fixes where the final stands, and the 150 for the result list and the visuals equals
  // what the shot table gives type 4 at shot 20.
  display.SetShotNumber(20);
  const struct
  {
    int displayType;
    bool presets;
    int duration;
  } types[] = {{fdtNone, true, 181},    {fdtSighters, true, 301}, {fdtResultList, true, 150},
               {fdtVisuals, true, 150}, {fdtShootOff, true, 51},  {fdtPresentation, false, -1},
               {7, true, 181}};
  // The presentation presets nothing and leaves the duration at -1. The unknown type 7 falls back
  // to the preparation preset 181 like fdtNone, and the shoot-off takes the shot preset 51.
  for (const auto &c : types)
  {
    int duration = -1;
    EXPECT_EQ(DurationForDisplayType(display, ftElimination3P, c.displayType, duration), c.presets)
        << c.displayType;
    EXPECT_EQ(duration, c.duration) << c.displayType;
  }
}

TEST(FinalPanelRules, DurationChoicesAndFinalistNumbers)
{
  TFinalDisplayBO display;
  EXPECT_EQ(CountdownDurationChoices(display), (QList<int>{50, 120, 150, 180, 300, 480}));
  display.SetCountdownDuration(1000);
  display.SetCountdownDurationSighters3(0);
  display.SetCountdownDurationSeries(9);
  // After the presets change, 9 and 1000 join the list, 120 and 150 leave and 0 is left out, all
  // in ascending order, so the choices follow the display's preset values.
  EXPECT_EQ(CountdownDurationChoices(display), (QList<int>{9, 50, 180, 300, 480, 1000}));

  // Pairs of a mixed-team final: halves go to the even neighbour.
  const struct
  {
    // The type 6 rows fit half the participants, rounded to the even number on a half: 9 → 4.5 →
    // 4, 11 → 5.5 → 6 and 7 → 3.5 → 4. Type 5 and type 0 keep the participant count.
    int type, participants, maximum;
  } cases[] = {{6, 10, 5}, {6, 9, 4}, {6, 11, 6}, {6, 7, 4}, {6, 16, 8}, {5, 9, 9}, {0, 7, 7}};
  for (const auto &c : cases)
    EXPECT_EQ(MaximumFinalistNumber(c.type, c.participants), c.maximum) << c.type << "/" << c.participants;
}

// The monitors' clock rule: a start in server time read on a clock that
// runs apart, and the seconds shown.
TEST(FinalDisplayClock, MonitorsCountDownFromTheServerStart)
{
  const double second = 1.0 / 86400.0;
  const TDateTime server = EncodeDateTime(2026, 3, 7, 10, 0, 0, 0);
  const TDateTime local = server + 95 * second; // the monitor's clock runs ahead
  const TDateTime started = server - 10 * second;
  // The server says the count started 10 seconds ago, so on the monitor's own clock the start is
  // its local now minus 10 seconds, whatever its 95-second lead.
  const TDateTime localStart = LocalCounterStartTime(local, server, started);
  EXPECT_NEAR(localStart, local - 10 * second, 1e-9);

  // Remaining seconds drop the fraction (10.999 s gone still shows 40) and never go below 0, and a
  // start still ahead shows the full duration. A 6000-second duration shows 0, while 5000 counts
  // down.
  const struct
  {
    int duration;
    double elapsed;
    int remaining;
  } cases[] = {{50, 10, 40},   {50, 10.999, 40}, {50, 50, 0},     {50, 70, 0},
               {50, -0.5, 50}, {6000, 1, 0},     {5000, 1, 4999}, {0, 0, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(CountdownRemainingSeconds(c.duration, localStart, localStart + c.elapsed * second), c.remaining)
        << c.duration << "/" << c.elapsed;

  // Display types 0 to 5 are shown as they are, and anything else shows as 0.
  for (const int type : {0, 1, 2, 3, 4, 5})
    EXPECT_EQ(ShownDisplayType(type), type);
  EXPECT_EQ(ShownDisplayType(7), 0);
  EXPECT_EQ(ShownDisplayType(-1), 0);
}

} // namespace

} // namespace final_rules_test
