// How the items of a prepared page draw themselves on a device: millimetres
// to pixels, clipping to the band and the page, frames, backgrounds, text
// lines, shapes and pictures. Pixel geometry follows the rules of a raster
// device: a rectangle's right and bottom edges lie outside it, and a line
// leaves out its last pixel.

#include "framework/number_format.h"
#include "model/colors.h"
#include "reportengine/report_band.h"
#include "reportengine/report_items.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{

int RoundPixels(double value)
{
  return static_cast<int>(Round(value));
}

// Positions and sizes are rounded apart, so an item's pixel size does not
// depend on where it lies.
TCvPixelRect ToPixels(const QRectF &r, double scaleX, double scaleY)
{
  TCvPixelRect result;
  result.Left = RoundPixels(r.left() * scaleX);
  result.Top = RoundPixels(r.top() * scaleY);
  result.Right = RoundPixels((r.right() - r.left()) * scaleX) + result.Left;
  result.Bottom = RoundPixels((r.bottom() - r.top()) * scaleY) + result.Top;
  return result;
}

void Fill(QPainter &canvas, int left, int top, int right, int bottom, const QBrush &brush)
{
  if (right > left && bottom > top)
    canvas.fillRect(QRect(left, top, right - left, bottom - top), brush);
}

// Whether the rectangle stays clear of the bound's edges. A renderer moves
// the edges of a filled rectangle to its own pixels but smooths a clip's:
// a fill that comes near its clip's edge keeps the clip, or it would come
// out a shade darker there. Half a millimetre is more than a pixel of any
// renderer a page is looked at with.
bool Inside(const QRect &rect, const std::optional<QRect> &bound, double scale)
{
  if (!bound || rect.isEmpty())
    return true;
  const int near = std::max(1, static_cast<int>(Round(scale / 2)));
  return bound->adjusted(near, near, -near, -near).contains(rect);
}

// Runs the drawing under the clip rectangle when there is one: a fill cut by
// its item's clip is drawn under that clip as it always was, so that its
// edge is smoothed the same on any renderer.
void UnderClip(QPainter &canvas, const std::optional<QRect> &clip, const std::function<void()> &draw)
{
  if (!clip)
  {
    draw();
    return;
  }
  canvas.save();
  try
  {
    canvas.setClipRect(*clip, Qt::ReplaceClip);
    draw();
  }
  catch (...)
  {
    canvas.restore();
    throw;
  }
  canvas.restore();
}

// Fills the rectangle, under the bound as a clip when the bound cuts it.
void FillCut(QPainter &canvas, int left, int top, int right, int bottom, const QBrush &brush,
             const std::optional<QRect> &bound, double scale)
{
  if (right <= left || bottom <= top)
    return;
  const QRect rect(left, top, right - left, bottom - top);
  if (Inside(rect, bound, scale))
    canvas.fillRect(rect, brush);
  else
    UnderClip(canvas, bound, [&] { canvas.fillRect(rect, brush); });
}

// Makes the font and its colour the canvas's, touching the canvas only for
// what differs: a change of state costs an operator in every page written.
void UseFont(QPainter &canvas, const TCvFontData &font, int dpi)
{
  const QFont wanted = font.ToQFont(dpi);
  if (!(canvas.font() == wanted))
    canvas.setFont(wanted);
  // (QPainter compares a pen of a colour with its own.)
  canvas.setPen(ColorToQColor(font.GetColor()));
}

// The brush of a background or fill: the colour, or the picture's bitmap
// repeated across the area.
QBrush SolidOrPattern(int color, TCvPicture &picture)
{
  if (const QImage *bitmap = picture.GetBitmap())
    return QBrush(*bitmap);
  return QBrush(ColorToQColor(color));
}

// A rectangle outline as a raster device draws it with a pen of `pen`
// pixels: the one-pixel path runs along its inner edges (right - 1,
// bottom - 1) and a wider pen is centred on that path.
void DrawRectangle(QPainter &canvas, int left, int top, int right, int bottom, int pen,
                   const QColor &penColor, const QBrush &brush, const std::optional<QRect> &bound,
                   double scale)
{
  const int before = pen / 2;
  const int outerLeft = left - before;
  const int outerTop = top - before;
  const int outerRight = right - 1 - before + pen;
  const int outerBottom = bottom - 1 - before + pen;
  // The outline lies around the rectangle: under one clip when the item's
  // clip cuts it anywhere.
  const QRect outer(outerLeft, outerTop, outerRight - outerLeft, outerBottom - outerTop);
  UnderClip(canvas, Inside(outer, bound, scale) ? std::nullopt : bound,
            [&]
            {
              if (brush.style() != Qt::NoBrush)
                Fill(canvas, outerLeft + pen, outerTop + pen, outerRight - pen, outerBottom - pen, brush);
              const QBrush penBrush(penColor);
              Fill(canvas, outerLeft, outerTop, outerRight, std::min(outerTop + pen, outerBottom), penBrush);
              Fill(canvas, outerLeft, std::max(outerBottom - pen, outerTop), outerRight, outerBottom, penBrush);
              Fill(canvas, outerLeft, outerTop, std::min(outerLeft + pen, outerRight), outerBottom, penBrush);
              Fill(canvas, std::max(outerRight - pen, outerLeft), outerTop, outerRight, outerBottom, penBrush);
            });
}

// The pen's outer edge on the rectangle (left, top, right, bottom): the
// stroke lies inside it.
QRectF StrokeRect(int left, int top, int right, int bottom, int pen)
{
  return QRectF(left + pen / 2.0, top + pen / 2.0, right - left - pen, bottom - top - pen);
}

// Squares the rectangle about its centre along the item's shorter side.
void Square(const TCvCustomReportItem &item, int &left, int &top, int &right, int &bottom, int &side)
{
  if (item.GetWidth() > item.GetHeight())
  {
    side = std::abs(bottom - top);
    left = (left + right - side) / 2;
    right = left + side;
  }
  else if (item.GetWidth() < item.GetHeight())
  {
    side = std::abs(right - left);
    top = (top + bottom - side) / 2;
    bottom = top + side;
  }
  else
  {
    side = std::abs(bottom - top);
  }
}

// A vector picture stretched into the rectangle.
void StretchPicture(QPainter &canvas, const QPicture &picture, const QRect &target)
{
  const QRect bounds = picture.boundingRect();
  if (bounds.width() <= 0 || bounds.height() <= 0)
    return;
  // Playing a picture scales it from its own resolution to the device's:
  // the stretch is to the target in device pixels, so that is undone.
  const QPaintDevice *device = canvas.device();
  const double dpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : picture.logicalDpiX();
  const double dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : picture.logicalDpiY();
  canvas.save();
  canvas.translate(target.left(), target.top());
  canvas.scale(target.width() / static_cast<double>(bounds.width()) * picture.logicalDpiX() / dpiX,
               target.height() / static_cast<double>(bounds.height()) * picture.logicalDpiY() / dpiY);
  canvas.translate(-bounds.left(), -bounds.top());
  canvas.drawPicture(0, 0, picture);
  canvas.restore();
}

int CanvasDpi(double scale)
{
  return RoundPixels(scale * 25.4);
}

} // namespace

// ---- TCvCustomReportItem --------------------------------------------------

QRectF TCvCustomReportItem::OffsetRect(double offsetX, double offsetY) const
{
  return QRectF(QPointF(FLeft + offsetX, FTop + offsetY),
                QPointF(FLeft + FWidth + offsetX, FTop + FHeight + offsetY));
}

void TCvCustomReportItem::CalculateBounds(const QRectF &clip, double offsetX, double offsetY, double scaleX,
                                          double scaleY)
{
  if (!FVisible)
  {
    FDeviceRect = TCvPixelRect();
    FDeviceClipRect = TCvPixelRect();
    FScaleX = 1;
    FScaleY = 1;
    return;
  }
  FScaleX = scaleX;
  FScaleY = scaleY;
  QRectF r = OffsetRect(offsetX, offsetY);
  FDeviceRect = ToPixels(r, scaleX, scaleY);
  if (!FClipped)
  {
    FDeviceClipRect = FDeviceRect;
    return;
  }
  if (r.left() > clip.right() || r.top() > clip.bottom() || r.right() < clip.left() ||
      r.bottom() < clip.top())
  {
    SetVisible(false);
    FDeviceClipRect = TCvPixelRect();
    return;
  }
  r.setLeft(std::max(r.left(), clip.left()));
  r.setTop(std::max(r.top(), clip.top()));
  r.setRight(std::min(r.right(), clip.right()));
  r.setBottom(std::min(r.bottom(), clip.bottom()));
  FDeviceClipRect = ToPixels(r, scaleX, scaleY);
}

void TCvCustomReportItem::BeginClip(QPainter &canvas)
{
  FSavedHasClipping = canvas.hasClipping();
  FSavedClipRegion = FSavedHasClipping ? canvas.clipRegion() : QRegion();
  canvas.setClipRect(FDeviceClipRect.ToQRect(), Qt::ReplaceClip);
}

void TCvCustomReportItem::EndClip(QPainter &canvas)
{
  if (FSavedHasClipping)
    canvas.setClipRegion(FSavedClipRegion, Qt::ReplaceClip);
  else
    // Not setClipping(false): a painter keeps a switched-off clip, and its
    // next restore() (or a recorded page played back) would switch it on
    // again for whatever is drawn after.
    canvas.setClipRect(QRect(), Qt::NoClip);
  FSavedClipRegion = QRegion();
}

std::optional<QRect> TCvCustomReportItem::PaintBound() const
{
  if (FClipped && FVisible)
    return FDeviceClipRect.ToQRect();
  return std::nullopt;
}

void TCvCustomReportItem::PaintClipped(QPainter &canvas)
{
  // A hidden item has no clip rectangle; a hidden band still paints its
  // items, each inside its own.
  if (!FClipped || !FVisible)
  {
    Paint(canvas);
    return;
  }
  if (ClipsItsOwnPainting())
  {
    FClipDeferred = true;
    try
    {
      Paint(canvas);
    }
    catch (...)
    {
      FClipDeferred = false;
      throw;
    }
    FClipDeferred = false;
    return;
  }
  BeginClip(canvas);
  try
  {
    Paint(canvas);
  }
  catch (...)
  {
    EndClip(canvas);
    throw;
  }
  EndClip(canvas);
}

void TCvCustomReportItem::Paint(QPainter &canvas)
{
  if (!FVisible)
    return;
  const int left = FDeviceClipRect.Left;
  const int top = FDeviceClipRect.Top;
  const int right = FDeviceClipRect.Right;
  const int bottom = FDeviceClipRect.Bottom;
  TCvPixelRect work = FDeviceClipRect;
  const std::optional<QRect> bound = PaintBound();
  if (FFrame.GetLeft() || FFrame.GetTop() || FFrame.GetRight() || FFrame.GetBottom())
  {
    const QBrush brush(ColorToQColor(FFrame.GetColor()));
    const int e = std::max(1, RoundPixels(FScaleX * FFrame.GetWidth()));
    if (FFrame.GetLeft())
    {
      FillCut(canvas, left, top, left + e, bottom, brush, bound, FScaleX);
      work.Left += e;
    }
    if (FFrame.GetTop())
    {
      FillCut(canvas, left, top, right, top + e, brush, bound, FScaleX);
      work.Top += e;
    }
    if (FFrame.GetRight())
    {
      FillCut(canvas, right - e, top, right, bottom, brush, bound, FScaleX);
      work.Right -= e;
    }
    if (FFrame.GetBottom())
    {
      FillCut(canvas, left, bottom - e, right, bottom, brush, bound, FScaleX);
      work.Bottom -= e;
    }
  }
  if (FTransparent)
  {
    canvas.setBrush(Qt::NoBrush);
  }
  else
  {
    const QBrush brush = SolidOrPattern(FColor, FPicture);
    canvas.setBrush(brush);
    FillCut(canvas, work.Left, work.Top, work.Right, work.Bottom, brush, bound, FScaleX);
  }
}

// ---- TCvReportBand --------------------------------------------------------

void TCvReportBand::CalculateBounds(const QRectF &clip, double offsetX, double offsetY, double scaleX,
                                    double scaleY)
{
  TCvCustomReportItem::CalculateBounds(clip, offsetX, offsetY, scaleX, scaleY);
  // The items lie in the band's own rectangle, whatever became of the band.
  const QRectF own = OffsetRect(offsetX, offsetY);
  for (int i = 0; i < FItems.Count(); ++i)
    FItems.Items(i)->CalculateBounds(own, offsetX + GetLeft(), offsetY + GetTop(), scaleX, scaleY);
}

void TCvReportBand::Paint(QPainter &canvas)
{
  TCvCustomReportItem::Paint(canvas);
  const int dpi = CanvasDpi(FScaleY);
  UseFont(canvas, FFont, dpi);
  // The band's clip, when PaintClipped left it unset, still holds for an
  // item without a clip of its own that may draw: such an item paints
  // inside it as it always did. It is set once for all the band's items:
  // an item with a clip of its own lies inside the band (its clip is cut at
  // the band's rectangle) and draws the same under the band's clip, and a
  // clip change per item would cost state operators in every page written.
  bool clipItems = false;
  if (ClipDeferred())
    for (int i = 0; i < FItems.Count() && !clipItems; ++i)
    {
      TCvCustomReportItem *item = FItems.Items(i);
      clipItems = item->GetVisible() ? !item->GetClipped()
                                     : !item->ClipsItsOwnPainting() || dynamic_cast<TCvReportBand *>(item);
    }
  if (clipItems)
    BeginClip(canvas);
  try
  {
    for (int i = 0; i < FItems.Count(); ++i)
    {
      TCvCustomReportItem *item = FItems.Items(i);
      // Items that do not set their own font and pen find the band's.
      if (!item->ClipsItsOwnPainting())
        UseFont(canvas, FFont, dpi);
      item->PaintClipped(canvas);
    }
  }
  catch (...)
  {
    if (clipItems)
      EndClip(canvas);
    throw;
  }
  if (clipItems)
    EndClip(canvas);
  // The canvas leaves the band in the band's font, whatever its items set.
  UseFont(canvas, FFont, dpi);
}

// ---- TCvReportText --------------------------------------------------------

void TCvReportText::Paint(QPainter &canvas)
{
  TCvCustomReportItem::Paint(canvas);
  if (!GetVisible())
    return;
  const int dpi = CanvasDpi(FScaleY);
  // A text with ParentFont draws in its band's font.
  const TCvFontData &f = GetEffectiveFont();
  if (!FParentFont || &f != &FFont)
    UseFont(canvas, f, dpi);
  canvas.setBrush(Qt::NoBrush);
  const double h = std::abs(f.GetHeight());
  const double gap = h * FSpacing.GetPercent() / 100;
  const int lineHeight = RoundPixels(h * FScaleY);
  const int top = FDeviceRect.Top;
  const int bottom = FDeviceRect.Bottom;
  auto startY = [&](int blockHeight)
  {
    switch (FLayout)
    {
    case 1:
      return top + static_cast<int>(Trunc((bottom - top - blockHeight) / 2.0));
    case 2:
      return bottom - blockHeight;
    default:
      return top;
    }
  };
  // The lines with the top of each.
  std::vector<std::pair<int, QString>> lines;
  if (FMultiLine)
  {
    QStringList texts;
    // CR, LF and CR LF each end a line; a break at the very end opens none.
    qsizetype i = 0;
    while (i < FText.size())
    {
      qsizetype end = i;
      while (end < FText.size() && FText[end] != u'\r' && FText[end] != u'\n')
        ++end;
      texts << FText.mid(i, end - i);
      i = end;
      if (i < FText.size() && FText[i] == u'\r')
        ++i;
      if (i < FText.size() && FText[i] == u'\n')
        ++i;
    }
    const int n = static_cast<int>(texts.size());
    const int blockHeight = n >= 1 ? static_cast<int>(Trunc((h + gap) * n * FScaleY)) : lineHeight;
    const int y0 = startY(blockHeight);
    for (int line = 0; line < n; ++line)
    {
      double extra;
      switch (FSpacing.GetMode())
      {
      case 0:
        extra = (line + 1) * gap;
        break;
      case 2:
        extra = line * gap + gap / 2;
        break;
      default:
        extra = line * gap;
        break;
      }
      lines.emplace_back(y0 + static_cast<int>(Trunc((h * line + extra) * FScaleY)), texts[line]);
    }
  }
  else
  {
    // Blanks and control characters around a single line do not print.
    qsizetype first = 0;
    qsizetype last = FText.size();
    while (first < last && FText[first] <= u' ')
      ++first;
    while (last > first && FText[last - 1] <= u' ')
      --last;
    lines.emplace_back(startY(lineHeight), FText.mid(first, last - first));
  }
  // Fonts are set in device pixels: measured alike on any canvas.
  const QFont font = canvas.font();
  const QFontMetrics metrics(font);
  const int ascent = FontAscentPixels(font);
  // Pages have always printed a line's baseline at its top in whole pixels
  // of the font's ascent plus the font's exact ascent (the text laid out as
  // a line from its top), a fraction of a pixel off the whole-pixel
  // baseline: kept, so the pages stay as they were.
  const double baselineShift = QFontMetricsF(font).ascent() - metrics.ascent();
  const QRect clip = FDeviceClipRect.ToQRect();
  // The glyphs' ink, widened for smoothed edges: a text this close to its
  // clip keeps the clip. (The ink, not the line's box: figures in a row
  // lower than the font's line reach out of it only with their box.)
  const int slack = 2;
  // Each line is placed by the alignment and cut at the clip rectangle; a
  // clip is set only when some line's ink reaches out of it.
  std::vector<QPoint> origins;
  origins.reserve(lines.size());
  bool reachesOut = false;
  for (const auto &[y, line] : lines)
  {
    if (line.isEmpty())
    {
      origins.emplace_back();
      continue;
    }
    // (Measuring a line lays it out: only a centred or right-aligned line
    // needs its width.)
    int x;
    switch (FAlignment)
    {
    case 0:
      x = FDeviceRect.Left;
      break;
    case 1:
      x = FDeviceRect.Left +
          RoundPixels((FDeviceRect.Right - FDeviceRect.Left - metrics.horizontalAdvance(line)) / 2.0);
      break;
    case 2:
      x = FDeviceRect.Right - metrics.horizontalAdvance(line);
      break;
    default:
      x = FDeviceClipRect.Left;
      break;
    }
    const QPoint origin(x, y + ascent);
    origins.push_back(origin);
    if (!reachesOut &&
        !clip.contains(metrics.tightBoundingRect(line).translated(origin).adjusted(-slack, -slack, slack, slack)))
      reachesOut = true;
  }
  if (reachesOut)
  {
    canvas.save();
    canvas.setClipRect(clip, Qt::IntersectClip);
  }
  try
  {
    for (size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].second.isEmpty())
        canvas.drawText(QPointF(origins[i].x(), origins[i].y() + baselineShift), lines[i].second);
  }
  catch (...)
  {
    if (reachesOut)
      canvas.restore();
    throw;
  }
  if (reachesOut)
    canvas.restore();
}

// ---- TCvReportShape -------------------------------------------------------

void TCvReportShape::Paint(QPainter &canvas)
{
  TCvCustomReportItem::Paint(canvas);
  if (!GetVisible())
    return;
  const QBrush brush = FFilled ? SolidOrPattern(FFillColor, FFillPicture) : QBrush(Qt::NoBrush);
  const int pen = std::max(1, RoundPixels(FPenWidth * FScaleX));
  const QColor penColor = ColorToQColor(FPenColor);
  int left = FDeviceRect.Left;
  int top = FDeviceRect.Top;
  int right = FDeviceRect.Right;
  int bottom = FDeviceRect.Bottom;
  const TCvPixelRect &clip = FDeviceClipRect;
  // Lines and rectangles are fills, cut at the clip rectangle; outlines
  // with curves are drawn with a pen, under a clip where they reach out.
  const std::optional<QRect> bound = PaintBound();
  int side = 0;
  auto stroke = [&](const std::function<void()> &draw)
  {
    QPen qpen(penColor);
    qpen.setWidth(pen);
    qpen.setJoinStyle(Qt::MiterJoin);
    // The pen's whole width and a pixel for smoothed edges around the path.
    const QRectF ink = StrokeRect(left, top, right, bottom, pen).adjusted(-pen - 1, -pen - 1, pen + 1, pen + 1);
    const bool clipped = bound && !QRectF(*bound).contains(ink);
    canvas.save();
    try
    {
      if (clipped)
        canvas.setClipRect(*bound, Qt::ReplaceClip);
      canvas.setPen(qpen);
      canvas.setBrush(brush);
      draw();
    }
    catch (...)
    {
      canvas.restore();
      throw;
    }
    canvas.restore();
  };
  switch (FShape)
  {
  case 0:
    Square(*this, left, top, right, bottom, side);
    stroke([&] { canvas.drawEllipse(StrokeRect(left, top, right, bottom, pen)); });
    break;
  case 1:
    stroke([&] { canvas.drawEllipse(StrokeRect(left, top, right, bottom, pen)); });
    break;
  case 2:
  {
    const QBrush line(penColor);
    if (pen == 1)
    {
      const int cy = (top + bottom) / 2;
      FillCut(canvas, clip.Left, cy, clip.Right, cy + 1, line, bound, FScaleX);
    }
    else
    {
      const int y = (top + bottom - pen) / 2;
      FillCut(canvas, clip.Left, y, clip.Right, y + pen, line, bound, FScaleX);
    }
    break;
  }
  case 3:
  {
    const QBrush line(penColor);
    if (pen == 1)
    {
      const int cx = (left + right) / 2;
      FillCut(canvas, cx, clip.Top, cx + 1, clip.Bottom, line, bound, FScaleX);
    }
    else
    {
      const int x = (left + right - pen) / 2;
      FillCut(canvas, x, clip.Top, x + pen, clip.Bottom, line, bound, FScaleX);
    }
    break;
  }
  case 4:
  {
    const int shrink = pen >= 2 ? pen / 2 : 0;
    DrawRectangle(canvas, left + shrink, top + shrink, right + 1 - shrink, bottom + 1 - shrink, pen, penColor,
                  brush, bound, FScaleX);
    break;
  }
  case 5:
    Square(*this, left, top, right, bottom, side);
    DrawRectangle(canvas, left, top, right, bottom, pen, penColor, brush, bound, FScaleX);
    break;
  case 6:
  {
    side = GetWidth() > GetHeight() ? std::abs(bottom - top) : std::abs(right - left);
    const double r = RoundPixels(side * FRoundness / 100.0) / 2.0;
    stroke([&] { canvas.drawRoundedRect(StrokeRect(left, top, right, bottom, pen), r, r); });
    break;
  }
  case 7:
  {
    Square(*this, left, top, right, bottom, side);
    side = std::abs(bottom - top);
    const double r = RoundPixels(side * FRoundness / 100.0) / 2.0;
    stroke([&] { canvas.drawRoundedRect(StrokeRect(left, top, right, bottom, pen), r, r); });
    break;
  }
  default:
    break;
  }
}

// ---- TCvReportPicture -----------------------------------------------------

void TCvReportPicture::Paint(QPainter &canvas)
{
  TCvCustomReportItem::Paint(canvas);
  if (!GetVisible() || FPicture.IsEmpty())
    return;
  const int left = FDeviceRect.Left;
  const int top = FDeviceRect.Top;
  const int right = FDeviceRect.Right;
  const int bottom = FDeviceRect.Bottom;
  const QPicture *vector = FPicture.GetVectorPicture();
  const QSize size = vector ? vector->boundingRect().size() : FPicture.GetImage()->size();
  switch (FDrawMode)
  {
  case 0:
  {
    const QRect target(left, top, right - left, bottom - top);
    if (vector)
      StretchPicture(canvas, *vector, target);
    else
      canvas.drawImage(target, *FPicture.GetBitmap());
    break;
  }
  case 1:
  {
    if (size.width() <= 0 || size.height() <= 0)
      break;
    const double s = std::min((bottom - top) / static_cast<double>(size.height()),
                              (right - left) / static_cast<double>(size.width()));
    const QRect target(left, top, RoundPixels(size.width() * s), RoundPixels(size.height() * s));
    if (vector)
      StretchPicture(canvas, *vector, target);
    else
      canvas.drawImage(target, *FPicture.GetBitmap());
    break;
  }
  case 2:
  {
    if (right <= left || bottom <= top)
      break;
    // The graphic at its own size, cut at the rectangle.
    QImage bitmap(right - left, bottom - top, QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    if (vector)
      painter.drawPicture(-vector->boundingRect().topLeft(), *vector);
    else
      painter.drawImage(0, 0, *FPicture.GetBitmap());
    painter.end();
    canvas.drawImage(left, top, bitmap);
    break;
  }
  default:
    break;
  }
}
