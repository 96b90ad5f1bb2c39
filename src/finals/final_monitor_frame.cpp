/*
 * Draws a final monitor's frame into a back buffer. DrawDisplay looks up the layout registered for
 * the display type, sizes the clock box and the back buffer, runs the layout and then calls
 * PresentFrame; when no layout is registered it paints the frame black instead. The countdown
 * lives in its own image, which DrawCountdown copies from the top right corner of the back buffer,
 * so it shows whatever the last drawn frame left there. The header band, shot number box and
 * position labels are helpers for the layouts: each darkens a box and writes Arial text into it.
 */
#include "finals/final_monitor_frame.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

#include "finals/final_types.h"
#include "framework/number_format.h"
#include "model/colors.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"

namespace FinalMonitor
{

namespace
{
// Colours are $BBGGRR, so KBlue has the full blue byte and KLightRed the full red byte.
constexpr int KLightRed = 0xB0B0FF;
constexpr int KGreen = 0x00FF00;
constexpr int KYellow = 0x00FFFF;
constexpr int KBlue = 0xFF0000;
constexpr int KMidGrey = 0x808080;
constexpr int KLightGrey = 0xC0C0C0;

// A font height names the whole text cell (ascent plus descent); Arial's
// cell is 1.15 of its em size.
constexpr double KArialCellPerEm = 1.149;

// Aligns text to the anchor x. With an advance of 40 and x = 100, right alignment starts at 60,
// centre alignment at 80 and left alignment at 100.
int TextX(const QFontMetrics &metrics, int x, int align, const QString &text)
{
  switch (align)
  {
  case ftaRight:
    return x - metrics.horizontalAdvance(text);
  case ftaCenter:
    return x - metrics.horizontalAdvance(text) / 2;
  default:
    return x;
  }
}

// y is the top of the text cell, but drawText takes a baseline, so the ascent is added.
void DrawTextAt(QPainter &painter, int x, int y, int color, const QString &text)
{
  painter.setPen(ColorToQColor(color));
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// The shadow is painted one pixel right, one down and one diagonally, and the colour is painted
// last on top.
void ShadowedText(QPainter &painter, int x, int y, int align, int shadow, int color, const QString &text)
{
  const int left = TextX(painter.fontMetrics(), x, align, text);
  DrawTextAt(painter, left + 1, y, shadow, text);
  DrawTextAt(painter, left, y + 1, shadow, text);
  DrawTextAt(painter, left + 1, y + 1, shadow, text);
  DrawTextAt(painter, left, y, color, text);
}
} // namespace

// Indexed by display type. Slot 0 is never looked up by DrawDisplay, and an empty entry tests
// false, which gives a blank frame.
std::array<TFinalLayout, 6> &FinalLayouts()
{
  static std::array<TFinalLayout, 6> layouts;
  return layouts;
}

// Zero, negative and values from 5000 up read STOP. Durations over 100 show minutes and seconds
// from 60 up, so 125 becomes "2:05"; otherwise plain seconds such as "59".
QString CountdownText(int countdownDuration, int remaining)
{
  if (remaining <= 0 || remaining >= 5000)
    return QStringLiteral("STOP");
  if (countdownDuration > 100 && remaining >= 60)
    return QStringLiteral("%1:%2").arg(remaining / 60).arg(remaining % 60, 2, 10, QLatin1Char('0'));
  return IntToStr(remaining);
}

// Green starts at 31 for durations of 75 or more and at 21 otherwise. Yellow runs down to 11, and
// red covers 10 and below as well as the STOP range.
int CountdownColor(int countdownDuration, int remaining)
{
  if (remaining <= 0 || remaining >= 5000)
    return KLightRed;
  const int greenFrom = countdownDuration >= 75 ? 31 : 21;
  if (remaining >= greenFrom)
    return KGreen;
  if (remaining > 10)
    return KYellow;
  return KLightRed;
}

QString PositionLabelText(int finalType, int number)
{
  return FinalPositionLabel(finalType, number);
}

// A ceiling of n / rows. The 0.009 keeps exact quotients from rounding up: 8 over 2 gives 4
// columns, 9 over 2 gives 5. Rows of 0 or less count as one.
int GridColumns(int n, int rows)
{
  if (rows <= 0)
    rows = 1;
  return static_cast<int>(Trunc(static_cast<double>(n) / rows - 0.009)) + 1;
}

int FitGridRows(int n, int width, int gridHeight, double aspectWidth, double aspectHeight)
{
  const double w = width;
  const double h = gridHeight;
  const auto waste = [&](int r)
  {
    const int c = GridColumns(n, r);
    // d is the height left unused when the width limits the cells, and e is the width left unused
    // when the height limits them. Each is weighted by the other side, so the waste is an area.
    const double d = std::max(0.0, h - w * r * aspectHeight / (aspectWidth * c));
    const double e = std::max(0.0, w - h * c * aspectWidth / (aspectHeight * r));
    return w * d + h * e;
  };
  int r = 1;
  // More rows than cells only adds empty rows: the waste grows from there.
  while (r < std::max(n, 1) && waste(r + 1) <= waste(r))
    ++r;
  return r;
}

// The copy is needed because QBuffer wants a mutable array. The allocation limit caps decoding
// memory, and a failed read returns a null image.
QImage DecodePassPhoto(const QByteArray &data)
{
  if (data.isEmpty())
    return {};
  QByteArray bytes = data;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(KPassPhotoAllocationLimitMB);
  return reader.read();
}

// ANDing with 0x808080 keeps only each channel's top bit, so 0xC0 becomes 0x80 and 0x70 becomes 0.
void Darken(QImage &image, const QRect &area)
{
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.fillRect(area, ColorToQColor(KMidGrey));
}

TFinalMonitorFrame::TFinalMonitorFrame() = default;

void TFinalMonitorFrame::SetFont(QPainter &painter, int height, bool bold)
{
  QFont font(QStringLiteral("Arial"));
  // The em size is the cell height divided by 1.149 and rounded, and never less than 1; a height
  // of 46 gives 40 pixels.
  font.setPixelSize(std::max(1, static_cast<int>(Round(height / KArialCellPerEm))));
  font.setBold(bold);
  painter.setFont(font);
}

void TFinalMonitorFrame::DrawShadowText(QPainter &painter, int x, int y, int align, int color,
                                        const QString &text)
{
  ShadowedText(painter, x, y, align, KLightGrey, color, text);
}

void TFinalMonitorFrame::DrawCaptionText(QPainter &painter, int x, int y, int align, int height, int color,
                                         const QString &text)
{
  painter.setBrush(Qt::NoBrush);
  SetFont(painter, height);
  ShadowedText(painter, x, y, align, KMidGrey, color, text);
}

// The buffer is reallocated only when its size changes, so its content survives same-size calls.
void TFinalMonitorFrame::Resize(int width, int height)
{
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (FBackBuffer.width() != width || FBackBuffer.height() != height)
    FBackBuffer = QImage(width, height, QImage::Format_RGB32);
}

// On 1920 x 1080 the box is 240 x 72 at x 1680. FClock is recreated black only when its size
// differs and the box is not empty.
void TFinalMonitorFrame::PlaceClockBox(int width, int height)
{
  const int boxHeight = height / 15;
  const int boxWidth = width / 8;
  FClockBox = QRect(width - boxWidth, 0, boxWidth, boxHeight);
  if (FClock.size() != FClockBox.size() && !FClockBox.isEmpty())
  {
    FClock = QImage(FClockBox.size(), QImage::Format_RGB32);
    FClock.fill(Qt::black);
  }
}

void TFinalMonitorFrame::DrawDisplay(int width, int height)
{
  // The mask drops the high bit of the display type before the range check.
  const int type = Display ? (Display->TFinalDisplayWrapper::GetDisplayType() & 0x7F) : 0;
  const TFinalLayout *layout = type >= 1 && type <= 5 ? &FinalLayouts()[type] : nullptr;
  if (!layout || !*layout)
  {
    DrawBlank(width, height);
    return;
  }
  PlaceClockBox(width, height);
  Resize(width, height);
  (*layout)(*this);
  if (PresentFrame)
    PresentFrame();
}

void TFinalMonitorFrame::DrawBlank(int width, int height)
{
  Resize(width, height);
  FBackBuffer.fill(Qt::black);
  if (PresentFrame)
    PresentFrame();
}

// Does not present. It stays a no-op while FClock is null, which happens when the box is empty.
void TFinalMonitorFrame::DrawCountdown(int countdownDuration, int remaining)
{
  if (FClockBox.isEmpty())
    PlaceClockBox(FBackBuffer.width(), FBackBuffer.height());
  if (FClock.isNull())
    return;
  const QRect corner(FBackBuffer.width() - FClock.width(), 0, FClock.width(), FClock.height());
  FClock = FBackBuffer.copy(corner);
  Darken(FClock, FClock.rect());
  QPainter painter(&FClock);
  painter.setBrush(Qt::NoBrush);
  SetFont(painter, FClock.height());
  const QString text = CountdownText(countdownDuration, remaining);
  const int x = (FClock.width() - painter.fontMetrics().horizontalAdvance(text)) / 2;
  DrawTextAt(painter, x, 0, CountdownColor(countdownDuration, remaining), text);
}

void TFinalMonitorFrame::DrawHeaderBand(QPainter &painter)
{
  const int w = Width();
  const int hb = Height() / 15;
  painter.save();
  painter.setClipRect(0, 0, w, hb);
  painter.setPen(ColorToQColor(0xDFDFDF));
  painter.setBrush(ColorToQColor(0xCFCFCF));
  // The outline includes the right and bottom pixel, hence the - 1.
  painter.drawRect(0, 0, w - 1, hb - 1);
  // The caption is five sixths of the band height, and the clip keeps it inside the band.
  DrawCaptionText(painter, w / 2, 0, ftaCenter, static_cast<int>(Trunc(hb / 6.0 * 5)), KBlue,
                  Final ? Final->GetDescription() : QString());
  painter.restore();
}

void TFinalMonitorFrame::DrawShotNumberBox(QPainter &painter)
{
  const bool shootOff = Display && (Display->TFinalDisplayWrapper::GetDisplayType() & 0x7F) == fdtShootOff;
  // In a shoot-off the box is twice as wide so it fits "shot : shoot-off"; at 1920 wide it grows
  // from 128 to 256 pixels.
  const int bw = Width() / 15 * (shootOff ? 2 : 1);
  const int bh = Height() / 15;
  painter.save();
  painter.setClipRect(0, 0, bw, bh);
  // The painter may be open on the back buffer: darken through it.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.fillRect(QRect(0, 0, bw, bh), ColorToQColor(KMidGrey));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBrush(Qt::NoBrush);
  SetFont(painter, bh);
  QString text = Display ? IntToStr(Display->GetShotNumber()) : QString();
  if (shootOff)
    text += QStringLiteral(" : ") + IntToStr(Display->GetShootOffNumber());
  DrawTextAt(painter, (bw - painter.fontMetrics().horizontalAdvance(text)) / 2, 0, KYellow, text);
  painter.restore();
}

// Darkens the size x size square at x, y and centres the final type's label for number across it
// in yellow.
void TFinalMonitorFrame::DrawPositionLabel(QPainter &painter, int number, int x, int y, int size)
{
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.fillRect(QRect(x, y, size, size), ColorToQColor(KMidGrey));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBrush(Qt::NoBrush);
  SetFont(painter, size);
  const QString text = PositionLabelText(Final ? Final->TFinalWrapper::GetFinalType() : 0, number);
  DrawTextAt(painter, x + (size - painter.fontMetrics().horizontalAdvance(text)) / 2, y, KYellow, text);
  painter.restore();
}

} // namespace FinalMonitor
