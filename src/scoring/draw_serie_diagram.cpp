#include "scoring/draw_serie_diagram.h"

#include "framework/number_format.h"
#include "scoring/shot_item.h"

#include <QFont>
#include <QPainter>

TDrawSerieDiagram::TDrawSerieDiagram(QPainter *canvas) : Canvas(canvas)
{
}

void TDrawSerieDiagram::Draw()
{
  Prepare();
  DrawAxes();
  DrawLine();
  DrawAverage();
}

void TDrawSerieDiagram::Prepare()
{
  const int count = Shots.GetCount();
  if (count < 2)
    return;
  if (AutoScale)
  {
    MinValue = static_cast<int>(Trunc(Shots.GetShot(1).Value));
    MaxValue = MinValue;
    for (int i = 1; i < count; ++i)
    {
      const TShotItem &shot = Shots.GetShot(i);
      if (shot.Empty)
        continue;
      const int value = static_cast<int>(Trunc(shot.Value));
      MinValue = std::min(MinValue, value);
      MaxValue = std::max(MaxValue, value);
    }
  }
  else
  {
    MinValue = 0;
    MaxValue = 10;
  }
  Steps = MaxValue - MinValue + 3;
  OriginX = Rect.Left + static_cast<int>(Trunc((Rect.Right - Rect.Left) / 10.0));
  OriginY = Rect.Bottom - static_cast<int>(Trunc((Rect.Bottom - Rect.Top) / 6.25));
  YScale = static_cast<long double>(OriginY - Rect.Top) / Steps;
  XScale = static_cast<long double>(Rect.Right - OriginX) / (count + 1);

  QPainter &painter = *Canvas;
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(static_cast<int>(Trunc((Rect.Bottom - Rect.Top) / 15.0)), 1));
  font.setBold(false);
  font.setItalic(false);
  painter.setFont(font);
}

int TDrawSerieDiagram::ValueHeight(double value) const
{
  return OriginY - static_cast<int>(Trunc(static_cast<double>((value - MinValue + 1) * YScale)));
}

int TDrawSerieDiagram::ShotX(int shotNumber) const
{
  return OriginX + static_cast<int>(Trunc(static_cast<double>(shotNumber * XScale)));
}

void TDrawSerieDiagram::DrawAxes()
{
  const int count = Shots.GetCount();
  if (count < 2)
    return;
  QPainter &painter = *Canvas;
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  QPolygon axis;
  axis << QPoint(OriginX, OriginY);
  if (HasBreakMark())
  {
    const int a = static_cast<int>(Trunc((OriginY - Rect.Top) / 36.0));
    const int b = static_cast<int>(Trunc((Rect.Right - OriginX) / 24.0)) / 2;
    const int e = static_cast<int>(Trunc(static_cast<double>(YScale * 0.5)));
    axis << QPoint(OriginX, OriginY + a / 2 - e) << QPoint(OriginX + b, OriginY + a / 4 - e)
         << QPoint(OriginX - b, OriginY - e - a / 4) << QPoint(OriginX, OriginY - e - a / 2);
  }
  axis << QPoint(OriginX, Rect.Top) << QPoint(Rect.Right, Rect.Top) << QPoint(Rect.Right, OriginY)
       << QPoint(OriginX, OriginY);
  painter.drawPolyline(axis);

  const QFontMetrics metrics = painter.fontMetrics();
  const int valueTick = static_cast<int>(Trunc((Rect.Right - OriginX) / 48.0));
  for (int v = MinValue; v <= MaxValue + 1; ++v)
  {
    const int y = ValueHeight(v);
    painter.drawLine(OriginX, y, OriginX - valueTick, y);
    if (v < 0 || v > 10)
      continue;
    const QString text = IntToStr(v);
    const int right = OriginX - valueTick - 2;
    painter.drawText(QRect(right - 1000, y - 500, 1000, 1000), Qt::AlignRight | Qt::AlignVCenter, text);
  }

  for (int i = 1; i < count; ++i)
  {
    const int length = static_cast<int>(Trunc((OriginY - Rect.Top) / (i % 10 == 0 ? 24.0 : 48.0)));
    const int x = ShotX(i);
    painter.drawLine(x, OriginY, x, OriginY + length);
    if (i % 10 == 0)
      painter.drawText(QRect(x - 500, OriginY + length + 2, 1000, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, IntToStr(i));
  }
}

void TDrawSerieDiagram::DrawLine()
{
  const int count = Shots.GetCount();
  if (count < 2)
    return;
  QPainter &painter = *Canvas;
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  bool previous = false;
  QPoint last;
  for (int i = 1; i < count; ++i)
  {
    const TShotItem &shot = Shots.GetShot(i);
    if (shot.Empty)
    {
      previous = false;
      continue;
    }
    const QPoint point(ShotX(i), ValueHeight(shot.Value));
    if (previous)
      painter.drawLine(last, point);
    else
      painter.drawPoint(point);
    last = point;
    previous = true;
  }
}

void TDrawSerieDiagram::DrawAverage()
{
  const int count = Shots.GetCount();
  if (count < 2)
    return;
  double sum = 0.0;
  int shots = 0;
  for (int i = 1; i < count; ++i)
  {
    const TShotItem &shot = Shots.GetShot(i);
    if (shot.Empty)
      continue;
    sum += shot.Value;
    ++shots;
  }
  // Without a single value there is no average to show.
  if (shots == 0)
    return;
  QPainter &painter = *Canvas;
  const int y = ValueHeight(sum / shots);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawLine(Rect.Left, y, Rect.Right, y);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}
