#pragma once

// The drawing frame that every layout of a final monitor shares: one back
// buffer drawn completely and handed over in one piece, the dispatch by
// display type, the blank layout, the header band, the shot-number box, the
// countdown clock, the position labels, the two text helpers and the grid
// fit of the target layouts. Sizes, fonts and positions are fractions of
// the back buffer; texts are Arial with a one-pixel grey shadow. No widgets:
// the window and the off-screen renderer both draw through it.

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

class QByteArray;
class QPainter;
class TFinalBO;
class TFinalDisplayBO;

namespace FinalMonitor
{
class TFinalList;
class TFinalMonitorFrame;

// Draws one layout into the frame's back buffer (already sized W x H); the
// frame hands the result over afterwards.
using TFinalLayout = std::function<void(TFinalMonitorFrame &frame)>;

// Display types 1 to 5 (sighters, standings, visuals, shoot-off,
// presentation) by index; the layouts register themselves here at start-up.
// An empty entry draws the blank layout.
std::array<TFinalLayout, 6> &FinalLayouts();

// Text alignment of the helpers: from x, ending at x, centred on x.
enum TFinalTextAlign
{
  ftaLeft = 0,
  ftaRight = 1,
  ftaCenter = 2
};

// The countdown as the clock writes it: "STOP" at 0, minutes and two-digit
// seconds from 60 s up when the countdown is longer than 100 s, else the
// seconds.
QString CountdownText(int countdownDuration, int remaining);
// Platform colour ($BBGGRR): green, yellow or light red by what is left.
int CountdownColor(int countdownDuration, int remaining);

// The label of a start number: a letter (3 gives C) in the elimination
// types, the number in the others.
QString PositionLabelText(int finalType, int number);

// The row count of a grid of n cells in a W x H' area with cells of
// aspect a : b (width : height) that wastes the least area.
int FitGridRows(int n, int width, int gridHeight, double aspectWidth, double aspectHeight);
// Columns of a grid of n cells in that many rows (n / rows rounded up).
int GridColumns(int n, int rows);

// A pass photo as stored (any image format Qt reads), decoded with a cap on
// the memory the decoder may take: a damaged or hostile file that claims a
// huge picture gives no picture instead of exhausting the memory of an
// unattended screen. Null when it cannot be read.
QImage DecodePassPhoto(const QByteArray &data);
inline constexpr int KPassPhotoAllocationLimitMB = 64;

// Bitwise AND of every channel in the rectangle with $80 (halves each).
void Darken(QImage &image, const QRect &area);

class TFinalMonitorFrame
{
public:
  TFinalMonitorFrame();

  // What the layouts read; owned by the monitor.
  const TFinalDisplayBO *Display = nullptr;
  const TFinalBO *Final = nullptr;
  TFinalList *List = nullptr;
  int ShotsPerSeries = 3;
  int FirstStageSeries = 2;
  int EliminationStep = 2;
  // Qualification totals with tenths ("#0.0") or whole ("%1.0f").
  bool DecimalFlag = false;
  // The competition's shot colours ($BBGGRR).
  int ShotColorMax = 0x00FF00;
  int ShotColorBeforeMax = 0x00FFFF;
  int ShotColorNormal = 0x0000FF;
  // The row count of the last grid fit (0 or less reads as 1).
  int GridRows = 1;

  // Takes a finished frame (the window repaints, the off-screen user gets a
  // picture); none: the frame is only kept.
  std::function<void()> PresentFrame;

  QImage &BackBuffer() { return FBackBuffer; }
  const QImage &BackBuffer() const { return FBackBuffer; }
  const QImage &ClockImage() const { return FClock; }
  int Width() const { return FBackBuffer.width(); }
  int Height() const { return FBackBuffer.height(); }
  // Where the clock box belongs in a W x H window (top right).
  QRect ClockBox() const { return FClockBox; }

  // Draws the layout of the display type (its low seven bits) at W x H and
  // presents it. A type without a layout draws the blank frame.
  void DrawDisplay(int width, int height);
  // Black, with the clock box left where it was.
  void DrawBlank(int width, int height);
  // The clock into the clock image: the back buffer's top right corner,
  // darkened, with the remaining seconds written over it.
  void DrawCountdown(int countdownDuration, int remaining);

  void DrawHeaderBand(QPainter &painter);
  void DrawShotNumberBox(QPainter &painter);
  void DrawPositionLabel(QPainter &painter, int number, int x, int y, int size);
  // With the font already set on the painter.
  static void DrawShadowText(QPainter &painter, int x, int y, int align, int color, const QString &text);
  static void DrawCaptionText(QPainter &painter, int x, int y, int align, int height, int color,
                              const QString &text);
  // Arial at this pixel height.
  static void SetFont(QPainter &painter, int height, bool bold = false);

private:
  void Resize(int width, int height);
  void PlaceClockBox(int width, int height);

  QImage FBackBuffer;
  QImage FClock;
  QRect FClockBox;
};

} // namespace FinalMonitor
