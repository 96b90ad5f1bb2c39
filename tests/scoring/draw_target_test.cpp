// The target face, shots and mean point drawn into a fixed-size image:
// checked by the geometry (scale, ring edges, where numbers and shots land)
// and the colours at chosen points.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/colors.h"
#include "model/target.h"
#include "scoring/draw_target.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace draw_target_test
{

namespace
{

constexpr int Red = 255;
constexpr int Blue = 16711680;
constexpr int Green = 65280;
constexpr int White = 16777215;

// A face of 170 mm with rings 8 (100 mm), 9 (60 mm) and 10 (20 mm): red
// lines, blue number 8, green number 10 (there is no ring 11), a black
// aiming area as large as ring 9.
std::unique_ptr<TTarget> MakeFace(bool horizontalBlocks = false)
{
  auto target = std::make_unique<TTarget>();
  target->SetTargetSize(170);
  target->SetBackgroundColor(White);
  target->SetBlackColor(0);
  target->SetBlackSize(60);
  target->SetRingThickness(0.2);
  target->SetFontName(QStringLiteral("Liberation Sans"));
  target->SetHorizontalBlocks(horizontalBlocks);
  const auto ring = [&](int number, double width, int textColor, bool text)
  {
    TTargetRingBO *r = target->AddTargetRing();
    r->SetRingNumber(number);
    r->SetRingWidth(width);
    r->SetRingVisible(true);
    r->SetTextVisible(text);
    r->SetFilled(false);
    r->SetRingColor(Red);
    r->SetTextColor(textColor);
    r->SetTextOffset(4);
  };
  ring(10, 20, Green, true);
  ring(9, 60, Blue, false);
  ring(8, 100, Blue, true);
  return target;
}

class DrawTargetTest : public ::testing::Test
{
protected:
  DrawTargetTest() : FImage(400, 400, QImage::Format_RGB32) { FImage.fill(Qt::gray); }

  // Draws with a drawer set to the image's 400 x 400 rectangle.
  void Draw(TTarget &target, const std::function<void(TDrawTarget &)> &work)
  {
    QPainter painter(&FImage);
    TDrawTarget drawer(&target, &painter);
    drawer.Rect = TDrawRect{0, 0, 400, 400};
    work(drawer);
  }

  QColor At(int x, int y) const { return FImage.pixelColor(x, y); }

  // The bounding box of the pixels of one colour inside an area.
  QRect Find(const QRect &area, const QColor &color) const
  {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (At(x, y) == color)
          found = found.united(QRect(x, y, 1, 1));
    return found;
  }

  QImage FImage;
};

TEST_F(DrawTargetTest, ScaleFollowsTheZoomRing)
{
  const auto face = MakeFace();
  Draw(*face,
       [](TDrawTarget &drawer)
       {
         EXPECT_DOUBLE_EQ(drawer.GetZoomDiameter(), 170.0);
         EXPECT_DOUBLE_EQ(drawer.GetScaleX(), 400.0 / 170.0);
         EXPECT_DOUBLE_EQ(drawer.GetScaleY(), 400.0 / 170.0);
         drawer.ZoomRing = 9;
         EXPECT_DOUBLE_EQ(drawer.GetScaleX(), 400.0 / 60.0);
         drawer.ZoomRing = 7; // no such ring: the whole face
         EXPECT_DOUBLE_EQ(drawer.GetZoomDiameter(), 170.0);
         drawer.ZoomRing = -5;
         EXPECT_DOUBLE_EQ(drawer.GetZoomDiameter(), 170.0);
         // A positive y offset lies below the centre.
         EXPECT_EQ(drawer.PixelX(0), 200);
         EXPECT_EQ(drawer.PixelY(10), 200 + 24);
         EXPECT_EQ(drawer.PixelY(-10), 200 - 24);
         // A face without size is drawn at one pixel per mm.
         drawer.Target->SetTargetSize(0);
         drawer.ZoomRing = -1;
         EXPECT_DOUBLE_EQ(drawer.GetScaleX(), 1.0);
       });
}

TEST_F(DrawTargetTest, FaceHasItsRingsAimingBlackAndNumbersInTheirBands)
{
  const auto face = MakeFace();
  Draw(*face, [](TDrawTarget &drawer) { drawer.DrawTarget(); });
  const double s = 400.0 / 170.0;
  const QColor red = ColorToQColor(Red);

  // Ring 8's line crosses the horizontal centre line about 50 mm out, ring
  // 9's about 30 mm (the box is grown by the one-pixel pen).
  const QRect right = Find(QRect(201, 200, 199, 1), red);
  ASSERT_TRUE(right.isValid());
  EXPECT_NEAR(right.right(), 200 + 50 * s, 2.5);
  const QRect inner = Find(QRect(201, 200, static_cast<int>(40 * s), 1), red);
  EXPECT_NEAR(inner.left(), 200 + 10 * s, 2.5);
  // Inside the aiming black between ring 10 and ring 9, and the white face
  // outside it on a diagonal.
  EXPECT_EQ(At(200 + static_cast<int>(20 * s), 200 + 5), QColor(Qt::black));
  EXPECT_EQ(At(200 + static_cast<int>(28 * s), 200 + static_cast<int>(28 * s)), QColor(Qt::white));
  // The black frame around the rectangle.
  EXPECT_EQ(At(0, 0), QColor(Qt::black));
  EXPECT_EQ(At(399, 399), QColor(Qt::black));

  // Number 8 sits in the middle of its band (40 mm out) on all four sides.
  const QColor blue = ColorToQColor(Blue);
  const double band = 40 * s;
  const QRect left = Find(QRect(0, 150, 120, 100), blue);
  ASSERT_TRUE(left.isValid());
  EXPECT_NEAR(left.center().x(), 200 - band, 3);
  EXPECT_NEAR(left.center().y(), 200, 3);
  const QRect rightNumber = Find(QRect(280, 150, 120, 100), blue);
  ASSERT_TRUE(rightNumber.isValid());
  EXPECT_NEAR(rightNumber.center().x(), 200 + band, 3);
  const QRect top = Find(QRect(150, 0, 100, 120), blue);
  ASSERT_TRUE(top.isValid());
  EXPECT_NEAR(top.center().x(), 200, 3);
  EXPECT_NEAR(top.center().y(), 200 - band, 3);
  const QRect bottom = Find(QRect(150, 280, 100, 120), blue);
  ASSERT_TRUE(bottom.isValid());
  EXPECT_NEAR(bottom.center().y(), 200 + band, 3);
  // Its height is about twice the text offset.
  EXPECT_NEAR(top.height(), 8 * s * 0.72, 4);

  // Number 10 has no ring 11: drawn once, centred on the centre.
  const QRect ten = Find(QRect(150, 150, 100, 100), ColorToQColor(Green));
  ASSERT_TRUE(ten.isValid());
  EXPECT_NEAR(ten.center().x(), 200, 3);
  EXPECT_NEAR(ten.center().y(), 200, 3);
  EXPECT_FALSE(Find(QRect(0, 0, 150, 400), ColorToQColor(Green)).isValid());
}

TEST_F(DrawTargetTest, HorizontalBlocksDrawNumbersOnlyAboveAndBelow)
{
  const auto face = MakeFace(true);
  Draw(*face, [](TDrawTarget &drawer) { drawer.DrawTarget(); });
  const QColor blue = ColorToQColor(Blue);
  EXPECT_FALSE(Find(QRect(0, 150, 120, 100), blue).isValid());
  EXPECT_FALSE(Find(QRect(280, 150, 120, 100), blue).isValid());
  EXPECT_TRUE(Find(QRect(150, 0, 100, 120), blue).isValid());
  EXPECT_TRUE(Find(QRect(150, 280, 100, 120), blue).isValid());
}

TEST_F(DrawTargetTest, DeletedRingsAreNotDrawn)
{
  const auto face = MakeFace();
  face->GetTargetRing(2)->MarkDeleted(); // ring 8
  Draw(*face, [](TDrawTarget &drawer) { drawer.DrawTarget(); });
  EXPECT_FALSE(Find(QRect(0, 0, 400, 400), ColorToQColor(Blue)).isValid());
  const QRect right = Find(QRect(201, 200, 199, 1), ColorToQColor(Red));
  EXPECT_NEAR(right.right(), 200 + 30 * 400.0 / 170.0, 2.5);
}

TEST_F(DrawTargetTest, ShotsLandAtTheirOffsetsInTheirColours)
{
  const auto face = MakeFace();
  const QColor yellow(255, 255, 0);
  int x = 0, y = 0, hx = 0, hy = 0;
  for (int style : {0, 1, 2})
  {
    SCOPED_TRACE(style);
    FImage.fill(Qt::white);
    Draw(*face,
         [&](TDrawTarget &drawer)
         {
           drawer.ZoomRing = 9;
           drawer.ShotColor = yellow;
           drawer.SetShotStyle(style);
           drawer.DrawShot(false, 10, 20);
           drawer.DrawShot(true, -15, -10);
           x = drawer.PixelX(10);
           y = drawer.PixelY(20);
           hx = drawer.PixelX(-15);
           hy = drawer.PixelY(-10);
         });
    EXPECT_GT(y, 200); // below the centre
    EXPECT_EQ(At(x, y), yellow);
    EXPECT_EQ(At(hx, hy), QColor(0, 255, 0));
    // The hole reaches about half the 4.5 mm calibre; style 2 is a cross of
    // half that reach.
    const double s = 400.0 / 60.0;
    const QRect shot = Find(QRect(x - 40, y - 40, 81, 81), yellow);
    const double reach = style == 2 ? 4.5 / 4 * s : 4.5 / 2 * s;
    EXPECT_NEAR(shot.width() / 2.0, reach, 3.0);
    EXPECT_NEAR(shot.center().x(), x, 1.5);
    EXPECT_NEAR(shot.center().y(), y, 1.5);
  }
}

TEST_F(DrawTargetTest, TranslucentShotMixesWithTheFace)
{
  const auto face = MakeFace();
  FImage.fill(Qt::white);
  int x = 0, y = 0;
  QRect box;
  Draw(*face,
       [&](TDrawTarget &drawer)
       {
         drawer.ZoomRing = 9;
         drawer.ShotColor = QColor(255, 0, 0);
         drawer.SetShotStyle(3);
         drawer.DrawShot(false, 5, 5);
         x = drawer.PixelX(5);
         y = drawer.PixelY(5);
         const double r = 4.5 / 2 * drawer.GetScaleX();
         box = QRect(QPoint(x - static_cast<int>(r) - 1, y - static_cast<int>(r) - 1),
                     QPoint(x + static_cast<int>(r) + 1, y + static_cast<int>(r) + 1));
       });
  // Inside: (face x 144 + shot x 111) div 256 per byte.
  EXPECT_EQ(At(x, y), QColor((255 * 144 + 255 * 111) / 256, 255 * 144 / 256, 255 * 144 / 256));
  // The corner of the box is outside the disc: one step darker.
  EXPECT_EQ(At(box.left() + 1, box.top() + 1), QColor(254, 254, 254));
  // Outside the box the face is untouched.
  EXPECT_EQ(At(box.left() - 3, box.top() - 3), QColor(Qt::white));
}

TEST(DrawTargetBlend, MaskedAndPlainBlendWorkByteByByte)
{
  QImage destination(3, 2, QImage::Format_ARGB32);
  destination.fill(qRgba(200, 100, 50, 255));
  QImage source(2, 3, QImage::Format_ARGB32);
  source.fill(qRgba(0, 255, 10, 0));
  QImage mask(3, 3, QImage::Format_ARGB32);
  mask.fill(qRgba(144, 144, 144, 144));
  mask.setPixel(0, 0, qRgba(255, 0, 255, 255));
  TDrawTarget drawer(nullptr, nullptr);
  drawer.AlphaBlendMasked(destination, source, mask);
  EXPECT_EQ(destination.pixel(0, 0), qRgba(200 * 255 / 256, 255 * 255 / 256, 50 * 255 / 256, 254));
  EXPECT_EQ(destination.pixel(1, 1), qRgba(200 * 144 / 256, (100 * 144 + 255 * 111) / 256,
                                           (50 * 144 + 10 * 111) / 256, 255 * 144 / 256));
  // Only the common width is blended.
  EXPECT_EQ(destination.pixel(2, 1), qRgba(200, 100, 50, 255));

  QImage plain(1, 1, QImage::Format_ARGB32);
  plain.fill(qRgba(200, 100, 50, 255));
  drawer.AlphaBlend(plain, source, 0);
  EXPECT_EQ(plain.pixel(0, 0), qRgba(0, 254, 9, 0));
}

TEST_F(DrawTargetTest, MeanPointIsDrawnOnlyAfterPositionsWereAdded)
{
  const auto face = MakeFace();
  FImage.fill(Qt::white);
  const QImage before = FImage.copy();
  int x = 0, y = 0;
  Draw(*face,
       [&](TDrawTarget &drawer)
       {
         drawer.ZoomRing = 9;
         drawer.ShotColor = QColor(255, 255, 0);
         drawer.HighlightColor = QColor(0, 0, 255);
         drawer.AddAveragePosition(1, 1);
         drawer.ClearAveragePosition();
         drawer.DrawAveragePosition();
         EXPECT_EQ(FImage, before);
         drawer.AverageStyle = 1;
         drawer.AddAveragePosition(0, 4);
         drawer.AddAveragePosition(4, 8);
         drawer.DrawAveragePosition();
         x = drawer.PixelX(2);
         y = drawer.PixelY(6);
       });
  EXPECT_NE(FImage, before);
  // Always in the shot colour, never the highlight colour.
  EXPECT_EQ(At(x, y), QColor(255, 255, 0));
  EXPECT_FALSE(Find(QRect(0, 0, 400, 400), QColor(0, 0, 255)).isValid());
  const QRect disc = Find(QRect(0, 0, 400, 400), QColor(255, 255, 0));
  EXPECT_NEAR(disc.center().x(), x, 1.5);
  EXPECT_NEAR(disc.center().y(), y, 1.5);
}

TEST_F(DrawTargetTest, EveryMeanPointStyleIsCentredOnTheMeanAndPlusIsWhite)
{
  const auto face = MakeFace();
  for (int style : {0, 1, 2, 3})
  {
    SCOPED_TRACE(style);
    FImage.fill(Qt::gray);
    const QImage before = FImage.copy();
    int x = 0, y = 0;
    Draw(*face,
         [&](TDrawTarget &drawer)
         {
           drawer.ZoomRing = 9;
           drawer.AverageStyle = style;
           drawer.AddAveragePosition(-3, 2);
           drawer.DrawAveragePosition();
           x = drawer.PixelX(-3);
           y = drawer.PixelY(2);
         });
    QRect changed;
    for (int py = 0; py < 400; ++py)
      for (int px = 0; px < 400; ++px)
        if (FImage.pixel(px, py) != before.pixel(px, py))
          changed = changed.united(QRect(px, py, 1, 1));
    ASSERT_TRUE(changed.isValid());
    EXPECT_NEAR(changed.center().x(), x, 2);
    EXPECT_NEAR(changed.center().y(), y, 2);
    if (style == 2)
    {
      EXPECT_EQ(At(x, y), QColor(Qt::white));
    }
  }
}

TEST(DrawTargetStyles, MeanPointStyleFollowsTheShotStyleOnlyWhileTheyMatch)
{
  TDrawTarget drawer(nullptr, nullptr);
  drawer.SetShotStyle(3);
  EXPECT_EQ(drawer.ShotStyle, 3);
  EXPECT_EQ(drawer.AverageStyle, 3);

  TDrawTarget other(nullptr, nullptr);
  other.SetShotStyle(1);
  other.AverageStyle = 0;
  other.SetShotStyle(2);
  EXPECT_EQ(other.ShotStyle, 2);
  EXPECT_EQ(other.AverageStyle, 0);
}

TEST(Colors, IntegersHoldBlueGreenRedFromTheHighByte)
{
  EXPECT_EQ(ColorToQColor(255), QColor(255, 0, 0));
  EXPECT_EQ(ColorToQColor(65280), QColor(0, 255, 0));
  EXPECT_EQ(ColorToQColor(9474192), QColor(144, 144, 144));
  EXPECT_EQ(ColorToQColor(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(QColorToColor(QColor(0x56, 0x34, 0x12)), 0x123456);
}

} // namespace

} // namespace draw_target_test
