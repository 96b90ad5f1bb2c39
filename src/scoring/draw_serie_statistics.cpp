#include "scoring/draw_serie_statistics.h"

#include "framework/number_format.h"
#include "scoring/shot_item.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TShotStatisticItem *TShotStatisticList::Add(int value)
{
  auto item = std::make_unique<TShotStatisticItem>();
  item->Value = value;
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

TShotStatisticItem *TShotStatisticList::FindOrAdd(int value)
{
  for (const auto &item : FItems)
    if (item->Value == value)
      return item.get();
  return Add(value);
}

void TShotStatisticList::Sort()
{
  std::sort(FItems.begin(), FItems.end(), [](const auto &a, const auto &b) { return a->Value > b->Value; });
}

TDrawSerieStatistics::TDrawSerieStatistics(QPainter *canvas) : Canvas(canvas)
{
}

void TDrawSerieStatistics::Draw()
{
  Calculate();
  DrawText();
}

void TDrawSerieStatistics::Calculate()
{
  HasDecimals = false;
  Average = -10000;
  InnerTenCount = 0;
  Items.Clear();
  const int count = Shots.GetCount();
  if (count >= 2)
  {
    int lowest = 0;
    int highest = -1;
    if (!Shots.GetShot(1).Empty)
    {
      lowest = static_cast<int>(Trunc(Shots.GetShot(1).Value));
      highest = lowest;
    }
    double sum = 0.0;
    int shots = 0;
    for (int j = 1; j < count; ++j)
    {
      const TShotItem &shot = Shots.GetShot(j);
      if (shot.Empty)
        continue;
      if (shot.InnerTen)
        ++InnerTenCount;
      if (Trunc(Frac(shot.Value) * 10) != 0)
        HasDecimals = true;
      const int value = static_cast<int>(Trunc(shot.Value));
      Items.Increment(value);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
      sum += shot.Value;
      ++shots;
    }
    Items.Sort();
    for (int value = lowest; value <= highest; ++value)
      Items.FindOrAdd(value);
    Items.Sort();
    if (shots > 0)
      Average = sum / shots;
  }
  if (Canvas == nullptr)
    return;
  Canvas->setPen(QPen(Qt::black, 1, Qt::SolidLine));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(static_cast<int>(Trunc((Rect.Bottom - Rect.Top) / 5.0)), 1));
  font.setBold(false);
  font.setItalic(false);
  Canvas->setFont(font);
}

void TDrawSerieStatistics::DrawText()
{
  QPainter &painter = *Canvas;
  const int c = static_cast<int>(Trunc((Rect.Right - Rect.Left) / 6.2));
  QFont font = painter.font();
  for (int i = 0; i < 2 && QFontMetrics(font).horizontalAdvance(QStringLiteral("88 x 88 ")) > c; ++i)
    font.setPixelSize(std::max(font.pixelSize() - 1, 1));
  QFont bold = font;
  bold.setBold(true);
  const int rowHeight = (Rect.Bottom - Rect.Top) / 4;
  const auto write = [&](int x, int y, const QString &text, const QFont &f)
  {
    painter.setFont(f);
    painter.drawText(QPoint(x, y + QFontMetrics(f).ascent()), text);
    return QFontMetrics(f).horizontalAdvance(text);
  };

  int x = Rect.Left + c / 3;
  int y = Rect.Top;
  for (int i = 0; i < Items.GetCount(); ++i)
  {
    const TShotStatisticItem *item = Items.GetItem(i);
    const int width = write(x, y, IntToStr(item->Count) + QStringLiteral(" x "), font);
    write(x + width, y, IntToStr(item->Value), bold);
    if (c + c * 2 / 3 + x < Rect.Right)
      x += c;
    else
    {
      x = Rect.Left + c / 3;
      y += rowHeight;
    }
  }
  if (InnerTenCount > 0)
  {
    y += rowHeight;
    write(Rect.Left + c / 3, y, IntToStr(InnerTenCount) + QStringLiteral(" x ") + InnerTenText, font);
  }
  if (Average > 0)
  {
    if (InnerTenCount == 0)
      y += rowHeight;
    const QString text = QStringLiteral("X   ") +
                         FormatFloat(HasDecimals ? QStringLiteral("#0.00") : QStringLiteral("#0.0"), Average);
    const QFontMetrics metrics(font);
    const int left = Rect.Right - c / 8 - metrics.horizontalAdvance(text);
    write(left, y, text, font);
    // The bar over the X makes it the mean sign.
    painter.setPen(QPen(Qt::black, static_cast<int>(Trunc((Rect.Bottom - Rect.Top) / 100.0)) + 1));
    painter.drawLine(left, y, left + metrics.horizontalAdvance(QStringLiteral("X")), y);
    painter.setPen(QPen(Qt::black, 1));
  }
  painter.setFont(font);
}
