#include "scoring/draw_target.h"

#include "framework/number_format.h"
#include "model/colors.h"
#include "model/target.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace
{

int Px(double value)
{
  return static_cast<int>(Round(value));
}

QPen SolidPen(const QColor &color, int width)
{
  QPen pen(color);
  pen.setWidth(std::max(width, 0));
  pen.setStyle(Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// The ellipse that fills a box from (Left, Top) up to but not including
// (Right, Bottom), the outline centred on the box's edge.
void Ellipse(QPainter &painter, const QRect &box)
{
  painter.drawEllipse(box);
}

} // namespace

TDrawTarget::TDrawTarget(TTarget *target, QPainter *canvas) : Target(target), Canvas(canvas)
{
}

double TDrawTarget::GetZoomDiameter() const
{
  if (ZoomRing < 0)
    return Target->GetTargetSize();
  if (const TTargetRingBO *ring = Target->FindRingByNumber(ZoomRing))
    return ring->GetRingWidth();
  return Target->GetTargetSize();
}

TDrawTarget::TScale TDrawTarget::Scale() const
{
  TScale s;
  s.D = GetZoomDiameter();
  const double w = std::abs(Rect.Right - Rect.Left);
  const double h = std::abs(Rect.Bottom - Rect.Top);
  if (s.D != 0.0)
  {
    s.X = w / s.D;
    s.Y = h / s.D;
  }
  s.CX = (Rect.Left + Rect.Right) / 2.0;
  s.CY = (Rect.Top + Rect.Bottom) / 2.0;
  return s;
}

double TDrawTarget::GetScaleX() const
{
  return Scale().X;
}

double TDrawTarget::GetScaleY() const
{
  return Scale().Y;
}

int TDrawTarget::PixelX(double x) const
{
  const TScale s = Scale();
  return Px(s.CX + x * s.X);
}

int TDrawTarget::PixelY(double y) const
{
  const TScale s = Scale();
  return Px(s.CY + y * s.Y);
}

QRect TDrawTarget::CircleBox(const TScale &s, double x, double y, double diameter, int grow) const
{
  const double rx = diameter / 2.0 * s.X;
  const double ry = diameter / 2.0 * s.Y;
  const double px = s.CX + x * s.X;
  const double py = s.CY + y * s.Y;
  return QRect(QPoint(Px(px - rx) - grow, Px(py - ry) - grow),
               QPoint(Px(px + rx) + grow - 1, Px(py + ry) + grow - 1));
}

void TDrawTarget::DrawTarget()
{
  QPainter &painter = *Canvas;
  const TScale s = Scale();
  int penWidth = Px(Target->GetRingThickness() * std::max(s.X, s.Y));
  if (penWidth == 0)
    penWidth = 1;

  painter.fillRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right - 1, Rect.Bottom - 1)),
                   ColorToQColor(Target->GetBackgroundColor()));

  const QColor black = ColorToQColor(Target->GetBlackColor());
  painter.setPen(SolidPen(black, penWidth));
  painter.setBrush(black);
  Ellipse(painter, CircleBox(s, 0, 0, Target->GetBlackSize(), penWidth));

  QFont font(Target->GetFontName());
  painter.setFont(font);

  const bool horizontalBlocks = Target->GetHorizontalBlocks();
  for (int i = 0; i < Target->GetTargetRingCount(); ++i)
  {
    const TTargetRingBO *ring = Target->GetTargetRing(i);
    if (ring->IsDeleted())
      continue;
    const QColor ringColor = ColorToQColor(ring->GetRingColor());
    painter.setPen(SolidPen(ringColor, penWidth));
    if (ring->GetFilled())
      painter.setBrush(ringColor);
    else
      painter.setBrush(Qt::NoBrush);
    const QRect box = CircleBox(s, 0, 0, ring->GetRingWidth(), penWidth);
    if (ring->GetRingVisible())
      Ellipse(painter, box);

    if (!ring->GetTextVisible())
      continue;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ColorToQColor(ring->GetTextColor()));
    font.setPixelSize(std::max(Px(ring->GetTextOffset() * 2 * s.Y), 1));
    painter.setFont(font);

    // The number sits in the middle of the band between this ring and the
    // next one inward: the widest ring numbered one higher.
    const TTargetRingBO *next = nullptr;
    for (int j = 0; j < Target->GetTargetRingCount(); ++j)
    {
      const TTargetRingBO *other = Target->GetTargetRing(j);
      if (other->GetRingNumber() == ring->GetRingNumber() + 1 && other->GetRingWidth() > 0 &&
          (next == nullptr || other->GetRingWidth() > next->GetRingWidth()))
        next = other;
    }
    const double o = next != nullptr ? (ring->GetRingWidth() - next->GetRingWidth()) / 4.0 : 0.0;
    const double ox = o * s.X;
    const double oy = o * s.Y;
    const QString text = IntToStr(ring->GetRingNumber());
    const auto centred = [&](double x, double y)
    {
      const QRectF area(x - 5000, y - 5000, 10000, 10000);
      painter.drawText(area, Qt::AlignCenter, text);
    };
    if (ox <= 0.001 && oy <= 0.001)
    {
      centred(s.CX, s.CY);
      continue;
    }
    // Box edges as pixels: left and top inclusive, right and bottom just
    // outside.
    const double left = box.left();
    const double right = box.right() + 1;
    const double top = box.top();
    const double bottom = box.bottom() + 1;
    if (!horizontalBlocks)
    {
      centred(left + ox, s.CY);
      centred(right - ox, s.CY);
    }
    centred(s.CX, top + oy);
    centred(s.CX, bottom - oy);
  }

  painter.setBrush(Qt::NoBrush);
  painter.setPen(SolidPen(Qt::black, 1));
  painter.drawRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right - 2, Rect.Bottom - 2)));
}

void TDrawTarget::DrawCross(const TScale &s, double x, double y, double halfLength, double halfThickness,
                            const QColor &color, int outline, int minBar, int minOutline)
{
  QPainter &painter = *Canvas;
  const double px = s.CX + x * s.X;
  const double py = s.CY + y * s.Y;
  // A bar of at least `minimum` pixels across, centred on the shot.
  const auto span = [](double centre, double half, int minimum)
  {
    int from = Px(centre - half);
    int to = Px(centre + half);
    if (to - from < minimum)
    {
      from = Px(centre - minimum / 2.0);
      to = from + minimum;
    }
    return std::pair<int, int>(from, to);
  };
  const double lx = halfLength * s.X;
  const double ly = halfLength * s.Y;
  const double tx = halfThickness * s.X;
  const double ty = halfThickness * s.Y;
  painter.setPen(Qt::NoPen);
  for (int pass = 0; pass < 2; ++pass)
  {
    const int grow = pass == 0 ? outline : 0;
    const int minimum = pass == 0 ? minOutline : minBar;
    painter.setBrush(pass == 0 ? QColor(Qt::black) : color);
    const auto [hx1, hx2] = span(px, lx, 1);
    const auto [hy1, hy2] = span(py, ty, minimum - 2 * grow);
    painter.drawRect(QRect(QPoint(hx1 - grow, hy1 - grow), QPoint(hx2 + grow - 1, hy2 + grow - 1)));
    const auto [vx1, vx2] = span(px, tx, minimum - 2 * grow);
    const auto [vy1, vy2] = span(py, ly, 1);
    painter.drawRect(QRect(QPoint(vx1 - grow, vy1 - grow), QPoint(vx2 + grow - 1, vy2 + grow - 1)));
  }
}

void TDrawTarget::DrawTranslucentDisc(const TScale &s, double x, double y, const QColor &color, int penWidth)
{
  QPainter &painter = *Canvas;
  const QRect box = CircleBox(s, x, y, ShotDiameter, 1);
  if (box.width() <= 0 || box.height() <= 0)
    return;
  auto *image = dynamic_cast<QImage *>(painter.device());
  const QTransform transform = painter.deviceTransform();
  if (image == nullptr || transform.type() > QTransform::TxTranslate)
  {
    // A device whose pixels cannot be read back (a printer, a picture):
    // the same mix through the painter's opacity.
    painter.save();
    painter.setOpacity(111.0 / 255.0);
    painter.setPen(SolidPen(Qt::black, penWidth));
    painter.setBrush(color);
    Ellipse(painter, box.adjusted(1, 1, -1, -1));
    painter.restore();
    return;
  }
  const QRect deviceBox = transform.mapRect(box);
  QImage background = image->copy(deviceBox).convertToFormat(QImage::Format_RGB32);

  QImage mask(box.size(), QImage::Format_RGB32);
  mask.fill(Qt::white);
  QImage shot(box.size(), QImage::Format_RGB32);
  shot.fill(Qt::black);
  const QRect local(QPoint(1, 1), QPoint(box.width() - 2, box.height() - 2));
  {
    QPainter p(&mask);
    const QColor grey = ColorToQColor(9474192);
    p.setPen(SolidPen(grey, penWidth));
    p.setBrush(grey);
    Ellipse(p, local);
  }
  {
    QPainter p(&shot);
    p.setPen(SolidPen(Qt::black, penWidth));
    p.setBrush(color);
    Ellipse(p, local);
  }
  AlphaBlendMasked(background, shot, mask);
  // A pixel of an RGB32 image must keep its alpha byte at 255.
  for (int row = 0; row < background.height(); ++row)
  {
    auto *line = reinterpret_cast<quint32 *>(background.scanLine(row));
    for (int col = 0; col < background.width(); ++col)
      line[col] |= 0xFF000000u;
  }
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(box.topLeft(), background);
  painter.restore();
}

void TDrawTarget::DrawShot(bool highlighted, double x, double y)
{
  QPainter &painter = *Canvas;
  const TScale s = Scale();
  const QColor color = highlighted ? HighlightColor : ShotColor;
  const double d = ShotDiameter;
  const int p = s.D == 0.0 ? 1 : Px(d / 90 * s.X);
  switch (ShotStyle)
  {
  case 0:
    painter.setPen(SolidPen(Qt::black, p));
    painter.setBrush(color);
    Ellipse(painter, CircleBox(s, x, y, d, Px(p / 2.0)));
    break;
  case 1:
  {
    painter.setPen(SolidPen(Qt::black, p));
    painter.setBrush(Qt::NoBrush);
    const QRect box = CircleBox(s, x, y, d, Px(p / 2.0));
    Ellipse(painter, box);
    painter.setPen(SolidPen(color, p));
    for (int i = 0; i <= 10; ++i)
    {
      const int ix = Px(i * s.X / 300);
      const int iy = Px(i * s.Y / 300);
      Ellipse(painter, box.adjusted(ix, iy, -ix, -iy));
    }
    DrawCross(s, x, y, d / 4, 0.05, color, 1, 1, 1);
    break;
  }
  case 2:
    DrawCross(s, x, y, d / 4, 0.05, color, 1, 1, 3);
    break;
  case 3:
    DrawTranslucentDisc(s, x, y, color, p);
    break;
  default:
    break;
  }
}

void TDrawTarget::SetShotStyle(int style)
{
  if (style == ShotStyle)
    return;
  if (AverageStyle == ShotStyle)
    AverageStyle = style;
  ShotStyle = style;
}

void TDrawTarget::ClearAveragePosition()
{
  SumX = 0.0;
  SumY = 0.0;
  PositionCount = 0;
}

void TDrawTarget::AddAveragePosition(double x, double y)
{
  SumX += x;
  SumY += y;
  ++PositionCount;
}

void TDrawTarget::DrawAveragePosition()
{
  if (PositionCount < 1)
    return;
  QPainter &painter = *Canvas;
  const TScale s = Scale();
  const double ax = SumX / PositionCount;
  const double ay = SumY / PositionCount;
  const double d = ShotDiameter;
  int p = 1;
  int q = 3;
  bool farZoom = false;
  if (s.D != 0.0)
  {
    p = Px(d / 45 * s.X);
    const qint64 k = d != 0.0 ? Round(s.D / d) : 0;
    q = k < 6 ? Px(d / 23 * s.X) : Px(d / 15 * s.X);
    farZoom = k >= 11;
  }
  const int px = Px(s.CX + ax * s.X);
  const int py = Px(s.CY + ay * s.Y);
  switch (AverageStyle)
  {
  case 0:
  {
    const QRect box = CircleBox(s, ax, ay, d, 0);
    painter.setPen(SolidPen(ShotColor, q));
    if (farZoom)
      painter.setBrush(ShotColor);
    else
      painter.setBrush(Qt::NoBrush);
    const int qi = Px(q / 1.7);
    Ellipse(painter, box.adjusted(qi, qi, -qi, -qi));
    painter.setPen(SolidPen(Qt::black, p));
    painter.setBrush(Qt::NoBrush);
    const int pi = Px(p / 2.0);
    Ellipse(painter, box.adjusted(pi, pi, -pi, -pi));
    const int hx = Px(d / 3 * s.X) + 2;
    const int hy = Px(d / 3 * s.Y) + 2;
    const auto crosshair = [&](const QPen &pen)
    {
      painter.setPen(pen);
      painter.drawLine(px - hx, py, px + hx, py);
      painter.drawLine(px, py - hy, px, py + hy);
    };
    if (!farZoom)
    {
      crosshair(SolidPen(ShotColor, q));
      crosshair(SolidPen(Qt::black, p));
    }
    else
      crosshair(SolidPen(Qt::black, Px(d / 20 * s.X)));
    break;
  }
  case 1:
    painter.setPen(SolidPen(Qt::black, p));
    painter.setBrush(ShotColor);
    Ellipse(painter, CircleBox(s, ax, ay, d, Px(p / 2.0)));
    DrawCross(s, ax, ay, d / 4, 0.12, ShotColor, std::max(Px(0.06 * s.X), 1), 1, 1);
    break;
  case 2:
  {
    int t = q;
    double a = 2.0 / 3.0 * d;
    if (farZoom)
    {
      t = Px(d / 6 * s.X);
      a = 1.5 * d;
    }
    t = std::max(t, 3);
    const int reach = Px((a * s.X + t) / 2);
    const int h1 = t / 2;
    const int h2 = t - h1;
    QPolygon plus;
    plus << QPoint(px - h1, py - reach) << QPoint(px + h2, py - reach) << QPoint(px + h2, py - h1)
         << QPoint(px + reach, py - h1) << QPoint(px + reach, py + h2) << QPoint(px + h2, py + h2)
         << QPoint(px + h2, py + reach) << QPoint(px - h1, py + reach) << QPoint(px - h1, py + h2)
         << QPoint(px - reach, py + h2) << QPoint(px - reach, py - h1) << QPoint(px - h1, py - h1);
    painter.setPen(SolidPen(Qt::black, std::max(Px(p / 2.0), 1)));
    painter.setBrush(Qt::white);
    painter.drawPolygon(plus);
    break;
  }
  case 3:
    DrawTranslucentDisc(s, ax, ay, ShotColor, p);
    break;
  default:
    break;
  }
}

void TDrawTarget::AlphaBlendMasked(QImage &destination, const QImage &source, const QImage &mask)
{
  if (destination.depth() != 32 || source.depth() != 32 || mask.depth() != 32)
    return;
  const int height = std::min({destination.height(), source.height(), mask.height()});
  const int width = std::min({destination.width(), source.width(), mask.width()});
  for (int row = 0; row < height; ++row)
  {
    uchar *d = destination.scanLine(row);
    const uchar *s = source.constScanLine(row);
    const uchar *m = mask.constScanLine(row);
    for (int i = 0; i < width * 4; ++i)
      d[i] = static_cast<uchar>((d[i] * m[i] + s[i] * (255 - m[i])) / 256);
  }
}

void TDrawTarget::AlphaBlend(QImage &destination, const QImage &source, unsigned char alpha)
{
  if (destination.depth() != 32 || source.depth() != 32)
    return;
  const int height = std::min(destination.height(), source.height());
  const int width = std::min(destination.width(), source.width());
  for (int row = 0; row < height; ++row)
  {
    uchar *d = destination.scanLine(row);
    const uchar *s = source.constScanLine(row);
    for (int i = 0; i < width * 4; ++i)
      d[i] = static_cast<uchar>((d[i] * alpha + s[i] * (255 - alpha)) / 256);
  }
}
