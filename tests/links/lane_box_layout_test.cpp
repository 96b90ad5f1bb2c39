#include <gtest/gtest.h>

#include "links/lane_box_layout.h"
#include "support/qt_printers.h"

namespace lane_box_layout_test
{

// A panel of 405 pixels holds 14 boxes a row; the 15th lane starts a second
// row, which makes the panel one box height plus margin (36) taller.
TEST(LaneBoxLayout, RowsFollowThePanelWidthAndTheLaneCount)
{
  struct TCase
  {
    int Width, Lanes, PerRow, Height;
  };
  const TCase cases[] = {
      {405, 0, 14, 92}, {405, 1, 14, 92},  {405, 14, 14, 92}, {405, 15, 14, 128},
      {405, 28, 14, 128}, {405, 29, 14, 164}, {20, 3, 1, 164},  {0, 2, 1, 128},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.Width << " px, " << c.Lanes << " lanes");
    const TLaneBoxLayout layout = TLaneBoxLayout::Compute(c.Width, c.Lanes);
    EXPECT_EQ(layout.BoxesPerRow, c.PerRow);
    EXPECT_EQ(layout.PanelHeight, c.Height);
  }

  const TLaneBoxLayout layout = TLaneBoxLayout::Compute(405, 15);
  EXPECT_EQ(layout.BoxRect(0), QRect(8, 8, 24, 28));
  EXPECT_EQ(layout.BoxRect(13), QRect(28 * 13 + 8, 8, 24, 28));
  EXPECT_EQ(layout.BoxRect(14), QRect(8, 44, 24, 28));
}

// Only the generated boxes name a lane: the template box and foreign names
// must never index the lane list.
TEST(LaneBoxLayout, BoxNamesRoundTripAndOthersHaveNoLane)
{
  for (const int index : {0, 7, 39})
    EXPECT_EQ(LaneIndexOfBox(LaneBoxName(index)), index);
  for (const char *name : {"pbLaneDummy", "pbLane", "pbLane-1", "pbLane3x", "xpbLane3", "", "btnLinks"})
    EXPECT_EQ(LaneIndexOfBox(QString::fromLatin1(name)), -1) << name;
}

TEST(LaneBoxLayout, LookFollowsStatusSelectionAndConnection)
{
  using namespace LaneBoxColours;
  TLaneBoxState lane;
  lane.Number = 0;
  TLaneBoxLook look = LaneBoxLook(lane);
  EXPECT_EQ(look.Label, QString());
  EXPECT_EQ(look.Hint, QStringLiteral("  "));
  EXPECT_EQ(look.StateColour, KEmpty);
  EXPECT_EQ(look.BarColour, KDisconnected);

  lane.Number = 7;
  lane.InUse = true;
  lane.Connected = true;
  EXPECT_EQ(LaneBoxLook(lane).Label, QStringLiteral("7"));
  EXPECT_EQ(LaneBoxLook(lane).StateColour, KIdleInUse);
  EXPECT_EQ(LaneBoxLook(lane).BarColour, KConnected);

  const std::pair<int, std::uint32_t> states[] = {{1, KSighters}, {2, KMatch}, {3, KFinal}};
  for (const auto &[status, colour] : states)
  {
    lane.Status = status;
    EXPECT_EQ(LaneBoxLook(lane).StateColour, colour) << status;
  }

  // Selection wins over the connection state, and frames the box.
  lane.Selected = true;
  look = LaneBoxLook(lane);
  EXPECT_EQ(look.BarColour, KSelected);
  EXPECT_TRUE(look.SelectedFrame);
  lane.Connected = false;
  EXPECT_EQ(LaneBoxLook(lane).BarColour, KSelected);
  lane.Selected = false;
  EXPECT_EQ(LaneBoxLook(lane).BarColour, KDisconnected);
}

TEST(LaneBoxLayout, HintNamesTheShooterLicenceAndShots)
{
  TLaneBoxState lane;
  lane.LinkName = QStringLiteral("Jansen, P.");
  lane.Licence = QStringLiteral(" 12345 ");
  EXPECT_EQ(LaneBoxLook(lane).Hint, QStringLiteral("Jansen, P. (12345)  "));

  // Shots count only with a participant on the lane, or with the dummy mark.
  lane.ShotCount = 4;
  EXPECT_EQ(LaneBoxLook(lane).Hint, QStringLiteral("Jansen, P. (12345)  "));
  lane.HasParticipant = true;
  EXPECT_EQ(LaneBoxLook(lane).Hint, QStringLiteral("Jansen, P. (12345)   [4]"));
  lane.HasParticipant = false;
  lane.DummyMark = true;
  lane.ShotCount = 0;
  lane.Licence = QStringLiteral("   ");
  EXPECT_EQ(LaneBoxLook(lane).Hint, QStringLiteral("Jansen, P. [0]"));
}

// "LanesFrom" 5 and "LanesTo" 12: lane threads 1 to 12, only 5 to 12 active,
// eight channels in boxes 0 to 7 of one row.
TEST(LaneBoxLayout, HaeringRangeAndWholeRowsOfBoxes)
{
  const THaeringLaneRange range{5, 12};
  EXPECT_EQ(range.ThreadCount(), 12);
  EXPECT_EQ(range.ChannelCount(), 8);
  EXPECT_EQ(range.ChannelNumber(0), 5);
  EXPECT_EQ(range.ChannelNumber(7), 12);
  for (int lane = 1; lane <= 12; ++lane)
    EXPECT_EQ(range.IsActive(lane), lane >= 5) << lane;
  EXPECT_EQ(THaeringLaneRange{}.ChannelCount(), 0);
  EXPECT_EQ(THaeringLaneRange{}.ThreadCount(), 0);
  EXPECT_EQ((THaeringLaneRange{1, -3}.ThreadCount()), 0);

  const std::pair<int, int> boxes[] = {{0, 14}, {1, 14}, {8, 14}, {14, 14}, {15, 28}, {40, 42}, {10, 14}, {-2, 14}};
  for (const auto &[lanes, count] : boxes)
    EXPECT_EQ(THaeringLaneBoxes::BoxCount(lanes), count) << lanes;
  // From 40 lanes to 10 two rows of boxes go.
  EXPECT_EQ(THaeringLaneBoxes::Rows(40) - THaeringLaneBoxes::Rows(10), 2);

  EXPECT_EQ(LaneIndexOfBox(LaneBoxName(27, KHaeringBoxPrefix), KHaeringBoxPrefix), 27);
  EXPECT_EQ(LaneIndexOfBox(QStringLiteral("pbLane3"), KHaeringBoxPrefix), -1);

  TLaneBoxState lane;
  lane.LabelZero = true;
  EXPECT_EQ(LaneBoxLook(lane).Label, QStringLiteral("0"));
  lane.Number = -1;
  EXPECT_EQ(LaneBoxLook(lane).Label, QString());
}

} // namespace lane_box_layout_test
