/*
 * Checks the plain rules behind the lane-control windows of both lane links, with no database or
 * window involved. LaneStepsOf maps each control button to the ordered lane steps it queues for
 * each link kind, and ActsOnLanesInUse tells which buttons act only on lanes in use. The other
 * helpers bound the event and progress lists, choose which progress kinds are shown and in which
 * colour, give a finalist's next start shot, and format a lane time line.
 */
#include <gtest/gtest.h>

#include "links/lane_control_rules.h"
#include "support/qt_printers.h"

namespace lane_control_rules_test
{

namespace
{
using S = TLaneStep;
using B = TLaneButton;

// One row per button, holding the exact step sequence each link kind must produce; EXPECT_EQ on
// the vectors checks the order as well as the steps themselves.
struct TStepsCase
{
  B Button;
  std::vector<S> Intarso;
  std::vector<S> Haering;
};
} // namespace

// The two windows share the command routine and differ only in these rows:
// the Häring "stoppen" also unlocks, its "beeindigen" does not, and its
// preset leaves the lane threads alone.
TEST(LaneControlRules, EachButtonQueuesItsStepsInOrder)
{
  const TStepsCase cases[] = {
      {B::PredefinedPractice,
       {S::Deactivate, S::BlockOff, S::Mode, S::Setup, S::Activate},
       {S::BlockOff, S::Mode, S::Setup}},
      {B::SendGetLaneNrs, {S::Start}, {S::Start}},
      {B::SetOnSighters, {S::Sighters}, {S::Sighters}},
      {B::SetOnMatch, {S::Match}, {S::Match}},
      {B::Stop, {S::Halt}, {S::Halt, S::Unlock}},
      {B::MatchStop, {S::Halt}, {S::Halt, S::Unlock}},
      {B::Terminate, {S::End, S::Unlock}, {S::End}},
      {B::SetNextMatch, {S::BlockOff, S::Mode, S::Setup}, {S::BlockOff, S::Mode, S::Setup}},
      {B::MatchStart, {S::Start}, {S::Start}},
      {B::ConfigureLane,
       {S::Halt, S::Unlock, S::BlockOff, S::Mode, S::Setup},
       {S::Halt, S::Unlock, S::BlockOff, S::Mode, S::Setup}},
      {B::NextPositionFinal,
       {S::Halt, S::Unlock, S::BlockOff, S::FinalMode, S::Setup},
       {S::Halt, S::Unlock, S::BlockOff, S::FinalMode, S::Setup}},
  };
  for (const TStepsCase &c : cases)
  {
    // Tags any failure with the button's numeric value, since every row is checked inside one
    // test.
    SCOPED_TRACE(static_cast<int>(c.Button));
    EXPECT_EQ(LaneStepsOf(c.Button, TLaneLinkKind::Intarso), c.Intarso);
    EXPECT_EQ(LaneStepsOf(c.Button, TLaneLinkKind::Haering), c.Haering);
  }
  // SetNextMatch and MatchStop act only on lanes in use, while Terminate acts on every lane.
  EXPECT_TRUE(ActsOnLanesInUse(B::SetNextMatch));
  EXPECT_TRUE(ActsOnLanesInUse(B::MatchStop));
  EXPECT_FALSE(ActsOnLanesInUse(B::Terminate));
}

// After 2001 event entries 1800 remain; the progress list is cut at 2000.
TEST(LaneControlRules, ListsKeepTheirNewestRows)
{
  // Each limit is checked one step on either side: 2000 event rows are all kept, as are 1999
  // progress rows.
  EXPECT_EQ(EventRowsToKeep(2000), 2000);
  EXPECT_EQ(EventRowsToKeep(2001), 1800);
  EXPECT_EQ(ProgressRowsToKeep(1999), 1999);
  EXPECT_EQ(ProgressRowsToKeep(2000), 1800);

  // Kind 1 is not shown, and kind 4 has no colour of its own, so the optional comes back empty.
  EXPECT_FALSE(ProgressKindShown(1));
  EXPECT_TRUE(ProgressKindShown(2));
  EXPECT_TRUE(ProgressKindShown(3));
  EXPECT_EQ(ProgressKindColour(2), 0xFFFFE0u);
  EXPECT_EQ(ProgressKindColour(3), 0xFFA0A0u);
  EXPECT_FALSE(ProgressKindColour(4).has_value());
}

TEST(LaneControlRules, FinalistsNextPositionAndTimeText)
{
  // Position 1 starting at shot 1 moves on to 16, position 2 starting at 16 moves on to 31, and
  // position 3 stays at 31.
  EXPECT_EQ(NextFinalStartShot(1, 1), 16);
  EXPECT_EQ(NextFinalStartShot(2, 16), 31);
  EXPECT_EQ(NextFinalStartShot(3, 31), 31);
  // Lane 7 becomes a space and three digits, then two spaces and the time to the millisecond.
  EXPECT_EQ(LaneTimeTestText(7, QTime(9, 5, 3, 42)), QStringLiteral(" 007  09:05:03.042"));
}

} // namespace lane_control_rules_test
