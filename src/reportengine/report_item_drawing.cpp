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
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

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
                   const QColor &penColor, const QBrush &brush)
{
  const int before = pen / 2;
  const int outerLeft = left - before;
  const int outerTop = top - before;
  const int outerRight = right - 1 - before + pen;
  const int outerBottom = bottom - 1 - before + pen;
  if (brush.style() != Qt::NoBrush)
    Fill(canvas, outerLeft + pen, outerTop + pen, outerRight - pen, outerBottom - pen, brush);
  const QBrush penBrush(penColor);
  Fill(canvas, outerLeft, outerTop, outerRight, std::min(outerTop + pen, outerBottom), penBrush);
  Fill(canvas, outerLeft, std::max(outerBottom - pen, outerTop), outerRight, outerBottom, penBrush);
  Fill(canvas, outerLeft, outerTop, std::min(outerLeft + pen, outerRight), outerBottom, penBrush);
  Fill(canvas, std::max(outerRight - pen, outerLeft), outerTop, outerRight, outerBottom, penBrush);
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
  canvas.save();
  canvas.translate(target.left(), target.top());
  canvas.scale(target.width() / static_cast<double>(bounds.width()),
               target.height() / static_cast<double>(bounds.height()));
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
    canvas.setClipping(false);
  FSavedClipRegion = QRegion();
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
  if (FFrame.GetLeft() || FFrame.GetTop() || FFrame.GetRight() || FFrame.GetBottom())
  {
    const QBrush brush(ColorToQColor(FFrame.GetColor()));
    const int e = std::max(1, RoundPixels(FScaleX * FFrame.GetWidth()));
    if (FFrame.GetLeft())
    {
      Fill(canvas, left, top, left + e, bottom, brush);
      work.Left += e;
    }
    if (FFrame.GetTop())
    {
      Fill(canvas, left, top, right, top + e, brush);
      work.Top += e;
    }
    if (FFrame.GetRight())
    {
      Fill(canvas, right - e, top, right, bottom, brush);
      work.Right -= e;
    }
    if (FFrame.GetBottom())
    {
      Fill(canvas, left, bottom - e, right, bottom, brush);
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
    Fill(canvas, work.Left, work.Top, work.Right, work.Bottom, brush);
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
  FFont.AssignToFont(canvas, CanvasDpi(FScaleY));
  for (int i = 0; i < FItems.Count(); ++i)
    FItems.Items(i)->PaintClipped(canvas);
}

// ---- TCvReportText --------------------------------------------------------

void TCvReportText::Paint(QPainter &canvas)
{
  TCvCustomReportItem::Paint(canvas);
  if (!GetVisible())
    return;
  const QFont savedFont = canvas.font();
  const QPen savedPen = canvas.pen();
  // With ParentFont the canvas already holds the band's font.
  const TCvFontData &f = GetEffectiveFont();
  if (!FParentFont)
    FFont.AssignToFont(canvas, CanvasDpi(FScaleY));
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
  try
  {
    if (FMultiLine)
    {
      QStringList lines;
      // CR, LF and CR LF each end a line; a break at the very end opens none.
      qsizetype i = 0;
      while (i < FText.size())
      {
        qsizetype end = i;
        while (end < FText.size() && FText[end] != u'\r' && FText[end] != u'\n')
          ++end;
        lines << FText.mid(i, end - i);
        i = end;
        if (i < FText.size() && FText[i] == u'\r')
          ++i;
        if (i < FText.size() && FText[i] == u'\n')
          ++i;
      }
      const int n = static_cast<int>(lines.size());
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
        DrawLine(canvas, y0 + static_cast<int>(Trunc((h * line + extra) * FScaleY)), lines[line]);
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
      DrawLine(canvas, startY(lineHeight), FText.mid(first, last - first));
    }
  }
  catch (...)
  {
    canvas.setFont(savedFont);
    canvas.setPen(savedPen);
    throw;
  }
  if (!FParentFont)
  {
    canvas.setFont(savedFont);
    canvas.setPen(savedPen);
  }
}

void TCvReportText::DrawLine(QPainter &canvas, int y, const QString &line)
{
  // Fonts are set in device pixels: measured alike on any canvas.
  const QFont font = canvas.font();
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(line);
  int x;
  switch (FAlignment)
  {
  case 0:
    x = FDeviceRect.Left;
    break;
  case 1:
    x = FDeviceRect.Left + RoundPixels((FDeviceRect.Right - FDeviceRect.Left - w) / 2.0);
    break;
  case 2:
    x = FDeviceRect.Right - w;
    break;
  default:
    x = FDeviceClipRect.Left;
    break;
  }
  canvas.save();
  canvas.setClipRect(FDeviceClipRect.ToQRect(), Qt::IntersectClip);
  canvas.drawText(QPoint(x, y + FontAscentPixels(font)), line);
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
  QPen qpen(penColor);
  qpen.setWidth(pen);
  qpen.setJoinStyle(Qt::MiterJoin);
  int left = FDeviceRect.Left;
  int top = FDeviceRect.Top;
  int right = FDeviceRect.Right;
  int bottom = FDeviceRect.Bottom;
  const TCvPixelRect &clip = FDeviceClipRect;
  int side = 0;
  canvas.save();
  canvas.setPen(qpen);
  canvas.setBrush(brush);
  switch (FShape)
  {
  case 0:
    Square(*this, left, top, right, bottom, side);
    canvas.drawEllipse(StrokeRect(left, top, right, bottom, pen));
    break;
  case 1:
    canvas.drawEllipse(StrokeRect(left, top, right, bottom, pen));
    break;
  case 2:
  {
    const QBrush line(penColor);
    if (pen == 1)
    {
      const int cy = (top + bottom) / 2;
      Fill(canvas, clip.Left, cy, clip.Right, cy + 1, line);
    }
    else
    {
      const int y = (top + bottom - pen) / 2;
      Fill(canvas, clip.Left, y, clip.Right, y + pen, line);
    }
    break;
  }
  case 3:
  {
    const QBrush line(penColor);
    if (pen == 1)
    {
      const int cx = (left + right) / 2;
      Fill(canvas, cx, clip.Top, cx + 1, clip.Bottom, line);
    }
    else
    {
      const int x = (left + right - pen) / 2;
      Fill(canvas, x, clip.Top, x + pen, clip.Bottom, line);
    }
    break;
  }
  case 4:
  {
    const int shrink = pen >= 2 ? pen / 2 : 0;
    DrawRectangle(canvas, left + shrink, top + shrink, right + 1 - shrink, bottom + 1 - shrink, pen, penColor,
                  brush);
    break;
  }
  case 5:
    Square(*this, left, top, right, bottom, side);
    DrawRectangle(canvas, left, top, right, bottom, pen, penColor, brush);
    break;
  case 6:
  {
    side = GetWidth() > GetHeight() ? std::abs(bottom - top) : std::abs(right - left);
    const double r = RoundPixels(side * FRoundness / 100.0) / 2.0;
    canvas.drawRoundedRect(StrokeRect(left, top, right, bottom, pen), r, r);
    break;
  }
  case 7:
  {
    Square(*this, left, top, right, bottom, side);
    side = std::abs(bottom - top);
    const double r = RoundPixels(side * FRoundness / 100.0) / 2.0;
    canvas.drawRoundedRect(StrokeRect(left, top, right, bottom, pen), r, r);
    break;
  }
  default:
    break;
  }
  canvas.restore();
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
