// The drawing frame of the final monitors, rendered off screen into
// images: the blank frame, the dispatch to the layouts, the countdown clock,
// the position labels, the darkening and the grid fit.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QImage>

#include "finals/final_monitor_frame.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"

namespace final_monitor_frame_test
{

namespace
{
using namespace FinalMonitor;

// Compares only the low 24 bits of each pixel, so alpha is ignored; it returns false at the first
// mismatch, and an image with no pixels counts as matching.
bool AllPixels(const QImage &image, QRgb rgb)
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != (rgb & 0xFFFFFF))
        return false;
  return true;
}

// Each blank display type still gets an 800 x 600 RGB32 back buffer filled black, and each draw is
// presented.
TEST(FinalMonitorFrame, BlankTypesDrawBlack)
{
  TFinalDisplayBO display;
  TFinalBO final;
  TFinalMonitorFrame frame;
  frame.Display = &display;
  frame.Final = &final;
  int presented = 0;
  // Counts each PresentFrame call; the three draws below must give exactly 3.
  frame.PresentFrame = [&presented] { ++presented; };
  // 2 has no layout registered here: blank too.
  for (int type : {0, 6, 2})
  {
    SCOPED_TRACE(type);
    display.TFinalDisplayWrapper::SetDisplayType(type);
    frame.DrawDisplay(800, 600);
    EXPECT_EQ(frame.BackBuffer().size(), QSize(800, 600));
    EXPECT_EQ(frame.BackBuffer().format(), QImage::Format_RGB32);
    EXPECT_TRUE(AllPixels(frame.BackBuffer(), qRgb(0, 0, 0)));
  }
  EXPECT_EQ(presented, 3);
}

// The layout installed for type 2 sees the back buffer already sized to the drawing size. The
// expected clock box follows from that size: 600 / 15 = 40 high, 800 / 8 = 100 wide, at x 800 -
// 100 = 700.
TEST(FinalMonitorFrame, LayoutTableDispatchesByDisplayType)
{
  TFinalDisplayBO display;
  TFinalMonitorFrame frame;
  frame.Display = &display;
  int presented = 0;
  frame.PresentFrame = [&presented] { ++presented; };
  QSize seen;
  FinalLayouts()[2] = [&seen](TFinalMonitorFrame &f)
  {
    seen = f.BackBuffer().size();
    f.BackBuffer().fill(QColor(0xFF, 0, 0));
  };
  display.TFinalDisplayWrapper::SetDisplayType(2);
  frame.DrawDisplay(800, 600);
  // Cleared straight after the draw so that type 2 stays unregistered, and so blank, in the other
  // tests.
  FinalLayouts()[2] = nullptr;
  EXPECT_EQ(seen, QSize(800, 600));
  EXPECT_TRUE(AllPixels(frame.BackBuffer(), qRgb(0xFF, 0, 0)));
  EXPECT_EQ(presented, 1);
  // The clock box at the top right: a fifteenth high, an eighth wide.
  EXPECT_EQ(frame.ClockBox(), QRect(700, 0, 100, 40));
}

// The table pins the boundaries. Minutes appear only above 60 s and only for a duration over 100
// (101/60 gives "1:00", 100/75 gives "75"). The colour turns yellow at 30 or 20 depending on the
// duration, and light red at 10. Zero or a negative time shows STOP.
TEST(FinalMonitorFrame, CountdownTextsAndColours)
{
  // The low byte of these values is red: 0x00FF00 is green and 0xB0B0FF light red.
  constexpr int green = 0x00FF00, yellow = 0x00FFFF, lightRed = 0xB0B0FF;
  const struct
  {
    int duration, remaining;
    const char *text;
    int color;
  } cases[] = {
      {120, 125, "2:05", green}, {120, 59, "59", green},     {120, 31, "31", green},
      {120, 30, "30", yellow},   {120, 11, "11", yellow},    {120, 10, "10", lightRed},
      {50, 21, "21", green},     {50, 20, "20", yellow},     {50, 10, "10", lightRed},
      {50, 0, "STOP", lightRed}, {50, -3, "STOP", lightRed}, {100, 75, "75", green},
      {101, 60, "1:00", green},  {74, 21, "21", green},      {75, 30, "30", yellow},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.duration << " " << c.remaining);
    EXPECT_EQ(CountdownText(c.duration, c.remaining), QString::fromLatin1(c.text));
    EXPECT_EQ(CountdownColor(c.duration, c.remaining), c.color);
  }
}

TEST(FinalMonitorFrame, ClockIsTheDarkenedCornerWithTheText)
{
  TFinalDisplayBO display;
  TFinalMonitorFrame frame;
  frame.Display = &display;
  // A layout that paints everything white, so that the clock's darkened corner has a known value.
  FinalLayouts()[2] = [](TFinalMonitorFrame &f) { f.BackBuffer().fill(QColor(0xFF, 0xFF, 0xFF)); };
  display.TFinalDisplayWrapper::SetDisplayType(2);
  frame.DrawDisplay(800, 600);
  FinalLayouts()[2] = nullptr;
  // Per the countdown table, 20 s left of 50 gives the text "20" in yellow.
  frame.DrawCountdown(50, 20);
  const QImage &clock = frame.ClockImage();
  // The clock image is the 100 x 40 corner that ClockBox gives for an 800 x 600 drawing.
  ASSERT_EQ(clock.size(), QSize(100, 40));
  // The corner is white: darkened it is mid grey; the text is yellow
  // ($00FFFF is red and green).
  EXPECT_EQ(clock.pixel(0, 0) & 0xFFFFFF, 0x808080u);
  // Looks for yellow in QRgb order (0xFFFF00) and stops at the first such pixel.
  bool yellow = false;
  for (int y = 0; y < clock.height() && !yellow; ++y)
    for (int x = 0; x < clock.width() && !yellow; ++x)
      yellow = (clock.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u;
  EXPECT_TRUE(yellow);
}

// Types 3 and 6 turn the position into a letter (1 is A, 3 is C); types 0 and 2 keep the number.
TEST(FinalMonitorFrame, PositionLabels)
{
  EXPECT_EQ(PositionLabelText(3, 3), QStringLiteral("C"));
  EXPECT_EQ(PositionLabelText(6, 1), QStringLiteral("A"));
  EXPECT_EQ(PositionLabelText(0, 3), QStringLiteral("3"));
  EXPECT_EQ(PositionLabelText(2, 12), QStringLiteral("12"));
}

// Each channel is reduced to its top bit: 0x7F gives 0, while 0x80 and 0x81 give 0x80. So 0x12C3F0
// becomes 0x008080.
TEST(FinalMonitorFrame, DarkeningAndsEveryChannelWith80)
{
  QImage image(4, 1, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x7F, 0x80, 0x81), qRgb(0x12, 0xC3, 0xF0),
                          qRgb(0, 0, 0)};
  for (int x = 0; x < 4; ++x)
    image.setPixel(x, 0, colours[x]);
  Darken(image, image.rect());
  for (int x = 0; x < 4; ++x)
  {
    SCOPED_TRACE(x);
    EXPECT_EQ(image.pixel(x, 0) & 0xFFFFFF, colours[x] & 0x808080);
  }
}

TEST(FinalMonitorFrame, GridFit)
{
  const struct
  {
    int n, width, height;
    double a, b;
    int rows, columns;
  } cases[] = {
      {8, 800, 560, 381, 481, 2, 4},
      {1, 800, 560, 381, 481, 1, 1},
      {4, 800, 560, 508, 481, 2, 2},
      {16, 1920, 1008, 381, 481, 3, 6},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.n);
    // GridColumns rounds n / rows up: 8 in 2 rows gives 4 columns, 16 in 3 rows gives 6.
    const int rows = FitGridRows(c.n, c.width, c.height, c.a, c.b);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(GridColumns(c.n, rows), c.columns);
  }
  // Exact quotients are not rounded up.
  EXPECT_EQ(GridColumns(6, 3), 2);
  EXPECT_EQ(GridColumns(7, 3), 3);
}

TEST(FinalMonitorFrame, PassPhotosDecodeWithinTheAllocationLimit)
{
  QImage photo(30, 40, QImage::Format_RGB32);
  photo.fill(QColor(10, 20, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "PNG"));
  // A valid PNG decodes to its own size; empty or non-image bytes give a null image.
  EXPECT_EQ(DecodePassPhoto(png).size(), QSize(30, 40));
  EXPECT_TRUE(DecodePassPhoto(QByteArray()).isNull());
  EXPECT_TRUE(DecodePassPhoto(QByteArrayLiteral("no picture")).isNull());

  // A bitmap header that claims 30000 x 30000 pixels (3.6 GB) and brings
  // no pixels: refused before the decoder allocates.
  QByteArray bmp;
  // Writes a 14-byte file header (BM, size 54, pixel offset 54) and a 40-byte info header for a
  // 30000 x 30000, 32-bit image. That is 30000 * 30000 * 4 bytes, with no pixel data following.
  QDataStream out(&bmp, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("BM", 2);
  out << quint32(54) << quint32(0) << quint32(54);
  out << quint32(40) << qint32(30000) << qint32(30000) << quint16(1) << quint16(32) << quint32(0)
      << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
  EXPECT_TRUE(DecodePassPhoto(bmp).isNull());
}

} // namespace

} // namespace final_monitor_frame_test
