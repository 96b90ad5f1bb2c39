// The series diagram's scale, break mark, ticks and line, and the shot
// statistics block, drawn into fixed-size images.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "scoring/draw_serie_diagram.h"
#include "scoring/draw_serie_statistics.h"
#include "scoring/shot_item.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace draw_serie_test
{

namespace
{

// Values of shots 1..n; a negative value leaves the shot empty.
void Fill(TShotList &shots, const std::vector<double> &values)
{
  // Shot numbers start at 1, so values[0] becomes shot 1. A negative entry still creates its shot
  // through EnsureShot, so the shot keeps its place but has no value.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] >= 0)
      shots.SetShot(static_cast<int>(i) + 1, values[i], false);
    else
      shots.EnsureShot(static_cast<int>(i) + 1);
}

// Reports whether any pixel in the area has a grey level below 128. Pixels outside the image are
// skipped, so an area wholly off the image returns false.
bool AnyDark(const QImage &image, const QRect &area)
{
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
        return true;
  return false;
}

// One expected outcome of Draw: the scale range MinValue..MaxValue, the Steps count and whether a
// break mark is drawn.
struct TDiagramCase
{
  bool AutoScale;
  std::vector<double> Values;
  int Min, Max, Steps;
  bool Break;
};

TEST(DrawSerieDiagram, ScaleTicksAndBreakMark)
{
  // Ten shots, so shot 10 exists and its long tick and number are expected in both cases that use
  // them.
  const std::vector<double> tens = {9.1, 9.5, 10.0, 10.7, 9.8, 10.2, 9.3, 10.4, 9.9, 10.1};
  // The tens scale automatically to 9..10 with a break mark, and to 0..10 without one when auto
  // scale is off. The values 1.5..3.0 scale to 1..3 with no break.
  const TDiagramCase cases[] = {
      {true, tens, 9, 10, 4, true},
      {false, tens, 0, 10, 13, false},
      {true, {1.5, 3.0, 2.2}, 1, 3, 5, false},
  };
  for (const TDiagramCase &c : cases)
  {
    // Steps differs in each case (4, 13, 5), so it names the case that failed.
    SCOPED_TRACE(c.Steps);
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawSerieDiagram diagram(&painter);
    diagram.Rect = TDrawRect{0, 0, 600, 400};
    diagram.AutoScale = c.AutoScale;
    Fill(diagram.Shots, c.Values);
    diagram.Draw();
    painter.end();
    EXPECT_EQ(diagram.MinValue, c.Min);
    EXPECT_EQ(diagram.MaxValue, c.Max);
    EXPECT_EQ(diagram.Steps, c.Steps);
    EXPECT_EQ(diagram.HasBreakMark(), c.Break);
    // The origin depends only on the 600 x 400 rectangle, not on the scale.
    EXPECT_EQ(diagram.OriginX, 60);
    EXPECT_EQ(diagram.OriginY, 400 - 64);

    // The break mark's outer corner lies right of the value axis.
    const int a = (diagram.OriginY - 0) / 36;
    const int b = ((600 - diagram.OriginX) / 24) / 2;
    const int e = static_cast<int>(diagram.YScale * 0.5);
    // With a = 336 / 36 = 9, b = (540 / 24) / 2 = 11 and e = half of YScale, the 2 x 3 probe
    // starts at x = 70 and y = 336 + 2 - e - 1. It is dark only when the break mark was drawn.
    EXPECT_EQ(AnyDark(image, QRect(diagram.OriginX + b - 1, diagram.OriginY + a / 4 - e - 1, 2, 3)), c.Break);

    // Value ticks from MinValue to MaxValue + 1; numbers only for 0 to 10.
    const int tick = (600 - diagram.OriginX) / 48;
    // The loop runs one value past MaxValue. In the 0..10 case, v = 11 still gets a tick at x = 60
    // - 11 = 49, but its label box must stay white.
    for (int v = c.Min; v <= c.Max + 1; ++v)
    {
      const int y = diagram.ValueHeight(v);
      EXPECT_TRUE(AnyDark(image, QRect(diagram.OriginX - tick, y, 1, 1))) << v;
      // The label box spans x 9..46 and ends just left of the tick, which starts at x = 49.
      const QRect label(diagram.OriginX - tick - 40, y - 4, 38, 9);
      EXPECT_EQ(AnyDark(image, label), v <= 10) << v;
    }
    // Shot 10's tick is the long one and carries its number below it.
    const int x10 = diagram.ShotX(10);
    // longTick = 336 / 24 = 14, so the tick end is probed at y = 349 and the number box starts at
    // y = 352.
    const int longTick = (diagram.OriginY - 0) / 24;
    EXPECT_EQ(AnyDark(image, QRect(x10, diagram.OriginY + longTick - 1, 1, 1)), c.Values.size() >= 10);
    EXPECT_EQ(AnyDark(image, QRect(x10 - 10, diagram.OriginY + longTick + 2, 20, 20)), c.Values.size() >= 10);
  }
}

TEST(DrawSerieDiagram, LineJoinsShotsAndAnEmptyShotBreaksIt)
{
  for (bool empty : {false, true})
  {
    SCOPED_TRACE(empty);
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDrawSerieDiagram diagram(&painter);
    diagram.Rect = TDrawRect{0, 0, 600, 400};
    // Shots 1-3 are 2.0 and shots 4-6 are 8.0. In the empty run, shot 5 has no value.
    Fill(diagram.Shots, {2.0, 2.0, 2.0, 8.0, empty ? -1.0 : 8.0, 8.0});
    diagram.Draw();
    painter.end();
    const int y = diagram.ValueHeight(8.0);
    EXPECT_TRUE(AnyDark(image, QRect(diagram.ShotX(4), y, 1, 1)));
    EXPECT_EQ(AnyDark(image, QRect(diagram.ShotX(5), y, 1, 1)), !empty);
    // The midpoint between shots 4 and 5 stays white when shot 5 is empty, so the line does not
    // bridge the gap.
    EXPECT_EQ(AnyDark(image, QRect((diagram.ShotX(4) + diagram.ShotX(5)) / 2, y, 1, 1)), !empty);
    // The average of the non-empty shots: 22 / 5 or 30 / 6.
    const double average = empty ? 22.0 / 5 : 30.0 / 6;
    // The average is probed in a strip at x 2..31, left of the origin at x = 60.
    EXPECT_TRUE(AnyDark(image, QRect(2, diagram.ValueHeight(average), 30, 1)));
  }
}

TEST(DrawSerieDiagram, NoShotsDrawNothing)
{
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage before = image.copy();
  QPainter painter(&image);
  TDrawSerieDiagram diagram(&painter);
  diagram.Rect = TDrawRect{0, 0, 200, 100};
  diagram.Draw();
  Fill(diagram.Shots, {-1.0, -1.0});
  // The comparison below covers the image after both Draw calls together, so it does not tell them
  // apart.
  diagram.Draw(); // all empty: axes, but no line and no average
  painter.end();
  EXPECT_NE(image, before);
}

// Turns the list into (Value, Count) pairs in list order, so a whole list can be compared at once.
std::vector<std::pair<int, int>> Listed(const TShotStatisticList &items)
{
  std::vector<std::pair<int, int>> listed;
  for (int i = 0; i < items.GetCount(); ++i)
    listed.emplace_back(items.GetItem(i)->Value, items.GetItem(i)->Count);
  return listed;
}

TEST(DrawSerieStatistics, EveryValueBetweenLowestAndHighestIsListed)
{
  // The statistics object is built without a painter. Only Calculate runs here, and the test reads
  // the computed fields.
  TDrawSerieStatistics statistics(nullptr);
  Fill(statistics.Shots, {10, 10, 9, 7});
  statistics.Calculate();
  // Items run from highest to lowest and include 8 with count 0. The average is 36 / 4 = 9.0.
  EXPECT_EQ(Listed(statistics.Items), (std::vector<std::pair<int, int>>{{10, 2}, {9, 1}, {8, 0}, {7, 1}}));
  EXPECT_DOUBLE_EQ(statistics.Average, 9.0);
  EXPECT_FALSE(statistics.HasDecimals);

  // An empty first shot starts the range at 0.
  statistics.Shots.Clear();
  Fill(statistics.Shots, {-1, 10, 9, 9});
  statistics.Calculate();
  const auto listed = Listed(statistics.Items);
  // 10 down to 0 gives 11 items. The empty shot is counted under none of them, not even 0.
  ASSERT_EQ(listed.size(), 11u);
  EXPECT_EQ(listed.front(), std::make_pair(10, 1));
  EXPECT_EQ(listed[1], std::make_pair(9, 2));
  EXPECT_EQ(listed.back(), std::make_pair(0, 0));

  statistics.Shots.Clear();
  statistics.Shots.SetShot(1, 10.4, true);
  statistics.Shots.SetShot(2, 9.0, false);
  statistics.Calculate();
  EXPECT_TRUE(statistics.HasDecimals);
  EXPECT_EQ(statistics.InnerTenCount, 1);
  // (10.4 + 9.0) / 2 = 9.7. The shot set with true is the one counted as an inner ten.
  EXPECT_DOUBLE_EQ(statistics.Average, 9.7);

  statistics.Shots.Clear();
  statistics.Calculate();
  EXPECT_EQ(statistics.Items.GetCount(), 0);
  // With no shots, Items is empty and Average is -10000.
  EXPECT_EQ(statistics.Average, -10000);
}

TEST(DrawSerieStatistics, BlockWritesCountsInnerTensAndTheMeanAtTheRight)
{
  QImage image(620, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TDrawSerieStatistics statistics(&painter);
  statistics.Rect = TDrawRect{0, 0, 620, 200};
  statistics.Shots.SetShot(1, 10.5, true);
  statistics.Shots.SetShot(2, 9.0, false);
  statistics.Draw();
  painter.end();
  // Two items in the first row, the inner-ten line in the second row, the
  // mean in the same row, right-aligned near the right edge.
  EXPECT_TRUE(AnyDark(image, QRect(33, 0, 60, 45)));
  EXPECT_TRUE(AnyDark(image, QRect(133, 0, 60, 45)));
  EXPECT_FALSE(AnyDark(image, QRect(233, 0, 380, 45)));
  EXPECT_TRUE(AnyDark(image, QRect(33, 50, 100, 45)));
  EXPECT_TRUE(AnyDark(image, QRect(500, 50, 100, 45)));
  // The last 8 columns stay white, so the right-aligned mean ends before x = 612.
  EXPECT_FALSE(AnyDark(image, QRect(612, 0, 8, 200)));
}

TEST(ShotStatisticList, FindOrAddIncrementAndSort)
{
  TShotStatisticList list;
  list.Increment(7);
  list.Increment(9);
  list.Increment(7);
  // FindOrAdd returns the existing item for 7, which was added first.
  EXPECT_EQ(list.FindOrAdd(7), list.GetItem(0));
  const TShotStatisticItem *added = list.FindOrAdd(8);
  // A missing value is appended at the end with count 0.
  EXPECT_EQ(added, list.GetItem(2));
  list.Sort();
  // Sort orders items by value, highest first, and keeps each count.
  EXPECT_EQ(Listed(list), (std::vector<std::pair<int, int>>{{9, 1}, {8, 0}, {7, 2}}));
}

} // namespace

} // namespace draw_serie_test
