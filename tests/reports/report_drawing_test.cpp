// Drawing prepared pages on a raster device: millimetres to pixels with the
// device's offset, frames, lines, shapes, pictures, text lines and clipping.

#include <gtest/gtest.h>

#include "model/colors.h"
#include "reportengine/report.h"
#include "reportengine/report_draw_page.h"

#include <QPainter>

namespace report_drawing_test
{

namespace
{

// A page of paper size without margins, and one band of it that the test
// fills with items.
struct TDrawing
{
  TCvReportPage Page;
  TCvReportBand *Band;

  explicit TDrawing(double bandLeft = 0, double bandTop = 0, double bandWidth = 100, double bandHeight = 50)
  {
    Page.SetPageWidth(210);
    Page.SetPageHeight(297);
    Band = Page.GetItems().Append(std::make_unique<TCvReportBand>());
    Band->SetLeft(bandLeft);
    Band->SetTop(bandTop);
    Band->SetWidth(bandWidth);
    Band->SetHeight(bandHeight);
  }

  template <class T> T *Add(std::unique_ptr<T> item, double left, double top, double width, double height)
  {
    T *result = Band->GetItems().Append(std::move(item));
    result->SetLeft(left);
    result->SetTop(top);
    result->SetWidth(width);
    result->SetHeight(height);
    return result;
  }

  // The page on a white image of width x height pixels at dpi, the device's
  // printable area starting offset pixels from the paper's edge.
  QImage Render(int dpi, int width, int height, int offset = 0)
  {
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double scale = dpi / 25.4;
    TCvDrawPage(scale, scale, -offset / scale, -offset / scale).Draw(painter, Page);
    painter.end();
    return image;
  }
};

bool Dark(const QImage &image, int x, int y)
{
  return qGray(image.pixel(x, y)) < 128;
}

// The smallest rectangle holding every dark pixel; null when there is none.
QRect DarkBounds(const QImage &image)
{
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Dark(image, x, y))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(ReportDrawing, PagePositionsCountFromThePaperEdge)
{
  // 600 dpi is 23.622 pixels a mm; 100 pixels of unprintable margin are
  // 4.233 mm: Round((10 - 4.233) x 23.622) = 136.
  TDrawing drawing(10, 10, 20, 10);
  drawing.Band->SetColor(0);
  const QImage image = drawing.Render(600, 800, 800, 100);
  EXPECT_EQ(drawing.Band->GetDeviceRect().Left, 136);
  EXPECT_EQ(drawing.Band->GetDeviceRect().Top, 136);
  // 20 mm are Round(472.44) = 472 pixels wherever the band lies.
  EXPECT_EQ(drawing.Band->GetDeviceRect().Right - drawing.Band->GetDeviceRect().Left, 472);
  EXPECT_EQ(DarkBounds(image), QRect(136, 136, 472, 236));
}

TEST(ReportDrawing, FrameIsAtLeastOnePixel)
{
  struct TCase
  {
    int Dpi;
    double Width;
    int Pixels;
  };
  // Round(2.36) = 2 at 600 dpi; Round(0.378) = 0 at 96 dpi, raised to 1.
  for (const TCase &c : {TCase{600, 0.1, 2}, TCase{96, 0.1, 1}, TCase{254, 0.5, 5}})
  {
    SCOPED_TRACE(c.Dpi);
    TDrawing drawing(0, 0, 50, 20);
    drawing.Band->GetFrame().SetLeft(true);
    drawing.Band->GetFrame().SetTop(true);
    drawing.Band->GetFrame().SetWidth(c.Width);
    const QImage image = drawing.Render(c.Dpi, c.Dpi, c.Dpi);
    const int middle = drawing.Band->GetDeviceRect().Bottom / 2;
    int left = 0;
    while (Dark(image, left, middle))
      ++left;
    int top = 0;
    while (Dark(image, middle, top))
      ++top;
    EXPECT_EQ(left, c.Pixels);
    EXPECT_EQ(top, c.Pixels);
  }
}

TEST(ReportDrawing, LinesAreStripsAlongTheClip)
{
  struct TCase
  {
    int Shape;
    double Pen;
    int Pixels;
  };
  // At 600 dpi a 0.15 mm pen is Round(3.54) = 4 pixels; the thinnest pen is
  // one pixel.
  for (const TCase &c : {TCase{2, 0.15, 4}, TCase{2, 0.01, 1}, TCase{3, 0.15, 4}})
  {
    SCOPED_TRACE(testing::Message() << "shape " << c.Shape << ", pen " << c.Pen);
    TDrawing drawing(0, 0, 40, 40);
    auto *line = drawing.Add(std::make_unique<TCvReportShape>(), 5, 5, 20, 10);
    line->SetShape(c.Shape);
    line->SetPenWidth(c.Pen);
    const QImage image = drawing.Render(600, 1000, 1000);
    const TCvPixelRect r = line->GetDeviceRect();
    const QRect dark = DarkBounds(image);
    // The whole length of the item, a strip centred on its middle.
    const int shift = c.Pixels == 1 ? 0 : c.Pixels;
    if (c.Shape == 2)
      EXPECT_EQ(dark, QRect(r.Left, (r.Top + r.Bottom - shift) / 2, r.Right - r.Left, c.Pixels));
    else
      EXPECT_EQ(dark, QRect((r.Left + r.Right - shift) / 2, r.Top, c.Pixels, r.Bottom - r.Top));
  }
}

TEST(ReportDrawing, ShapesAreSquaredAboutTheirCentre)
{
  // 254 dpi: 10 pixels a mm. A circle in a 20 x 10 mm item is 10 mm wide,
  // centred; an ellipse fills the item.
  struct TCase
  {
    int Shape;
    QRect Expected;
  };
  for (const TCase &c : {TCase{0, QRect(50, 0, 100, 100)}, TCase{1, QRect(0, 0, 200, 100)},
                         TCase{5, QRect(50, 0, 100, 100)}, TCase{4, QRect(0, 0, 201, 101)}})
  {
    SCOPED_TRACE(c.Shape);
    TDrawing drawing(0, 0, 40, 40);
    drawing.Band->SetClipped(false);
    auto *shape = drawing.Add(std::make_unique<TCvReportShape>(), 0, 0, 20, 10);
    shape->SetShape(c.Shape);
    shape->SetClipped(false);
    shape->SetPenWidth(0.3);
    const QImage image = drawing.Render(254, 400, 400);
    const QRect dark = DarkBounds(image);
    EXPECT_NEAR(dark.left(), c.Expected.left(), 1);
    EXPECT_NEAR(dark.right(), c.Expected.right(), 1);
    EXPECT_NEAR(dark.top(), c.Expected.top(), 1);
    EXPECT_NEAR(dark.bottom(), c.Expected.bottom(), 1);
    // Outlines only: the middle stays white.
    const QPoint centre = c.Expected.center();
    EXPECT_FALSE(Dark(image, centre.x(), centre.y()));
  }
}

TEST(ReportDrawing, ProportionalPictureKeepsItsAspectAtTheTopLeft)
{
  QImage graphic(200, 100, QImage::Format_RGB32);
  graphic.fill(Qt::black);
  struct TCase
  {
    int Mode;
    QRect Expected;
  };
  // A 30 x 30 mm item is 300 x 300 pixels at 254 dpi.
  for (const TCase &c :
       {TCase{1, QRect(0, 0, 300, 150)}, TCase{0, QRect(0, 0, 300, 300)}, TCase{2, QRect(0, 0, 200, 100)}})
  {
    SCOPED_TRACE(c.Mode);
    TDrawing drawing(0, 0, 40, 40);
    auto *picture = drawing.Add(std::make_unique<TCvReportPicture>(), 0, 0, 30, 30);
    picture->SetDrawMode(c.Mode);
    picture->GetPicture().SetGraphic(graphic);
    const QImage image = drawing.Render(254, 400, 400);
    EXPECT_EQ(DarkBounds(image), c.Expected);
  }
}

TEST(ReportDrawing, SingleLineTextDropsItsBlanks)
{
  // Right-aligned, a trailing blank would end the digits a blank's width
  // before the item's right edge.
  auto render = [](const QString &text, bool multiLine)
  {
    TDrawing drawing(0, 0, 60, 20);
    auto *item = drawing.Add(std::make_unique<TCvReportText>(), 0, 0, 40, 8);
    item->SetText(text);
    item->SetAlignment(2);
    item->SetMultiLine(multiLine);
    item->GetFont().SetSize(20);
    return drawing.Render(254, 700, 300);
  };
  const QImage plain = render(QStringLiteral("12"), false);
  ASSERT_FALSE(DarkBounds(plain).isNull());
  EXPECT_EQ(render(QStringLiteral(" 12 "), false), plain);
  EXPECT_NE(render(QStringLiteral(" 12 "), true), plain);
}

TEST(ReportDrawing, TextLinesStartAtTheirTop)
{
  // Layout 0 puts the line's top at the item's top, layout 2 its bottom at
  // the item's bottom: the glyphs lie inside the line either way.
  for (const int layout : {0, 1, 2})
  {
    SCOPED_TRACE(layout);
    TDrawing drawing(0, 0, 100, 50);
    auto *item = drawing.Add(std::make_unique<TCvReportText>(), 10, 10, 80, 30);
    item->SetText(QStringLiteral("Hg"));
    item->SetLayout(layout);
    item->GetFont().SetSize(20);
    const QImage image = drawing.Render(254, 1000, 500);
    const int lineHeight = qRound(item->GetFont().GetHeight() * 10);
    const int top = layout == 0 ? 100 : layout == 1 ? 100 + (300 - lineHeight) / 2 : 400 - lineHeight;
    const QRect dark = DarkBounds(image);
    ASSERT_FALSE(dark.isNull());
    EXPECT_GE(dark.top(), top);
    EXPECT_LT(dark.top(), top + lineHeight / 3);
    EXPECT_LE(dark.bottom(), top + lineHeight + 1);
    EXPECT_GT(dark.bottom(), top + lineHeight / 2);
  }
}

TEST(ReportDrawing, ClippedItemOutsideItsBandIsHidden)
{
  for (const bool clipped : {true, false})
  {
    SCOPED_TRACE(clipped);
    TDrawing drawing(0, 0, 20, 10);
    // The band's own clipping would cut the item away in any case.
    drawing.Band->SetClipped(false);
    auto *outside = drawing.Add(std::make_unique<TCvReportShape>(), 30, 0, 10, 10);
    outside->SetShape(4);
    outside->SetClipped(clipped);
    const QImage image = drawing.Render(254, 500, 200);
    EXPECT_EQ(outside->GetVisible(), !clipped);
    EXPECT_EQ(DarkBounds(image).isNull(), clipped);
    if (!clipped)
    {
      EXPECT_EQ(DarkBounds(image).left(), 300);
    }
  }
}

TEST(ReportDrawing, BandsAreCutAtTheMarginsAndItemsAtTheirBand)
{
  // A band reaching left of the margin is cut there.
  TDrawing band(0, 0, 20, 10);
  band.Page.SetLeftMargin(5);
  band.Band->SetColor(0);
  EXPECT_EQ(DarkBounds(band.Render(254, 500, 200)), QRect(50, 0, 150, 100));

  // A hidden band hides only its own background.
  TDrawing hidden(0, 0, 20, 10);
  hidden.Band->SetColor(0);
  hidden.Band->SetVisible(false);
  hidden.Add(std::make_unique<TCvReportText>(), 5, 0, 5, 10)->SetColor(0);
  EXPECT_EQ(DarkBounds(hidden.Render(254, 500, 200)), QRect(50, 0, 50, 100));

  // An item reaching past its band's right edge is cut at the band.
  TDrawing item(0, 0, 20, 10);
  item.Add(std::make_unique<TCvReportText>(), 10, 0, 40, 10)->SetColor(0);
  EXPECT_EQ(DarkBounds(item.Render(254, 500, 200)), QRect(100, 0, 100, 100));
}

} // namespace

} // namespace report_drawing_test
