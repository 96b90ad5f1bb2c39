#pragma once

// Paints a target face with its rings and ring numbers into a rectangle of
// any QPainter device, then shots and the mean point of impact on it. Face
// lengths are millimetres on the real face; a positive Y offset lies below
// the centre. The drawer owns neither the target nor the painter.

#include "scoring/draw_rect.h"

#include <QColor>

class QImage;
class QPainter;
class QRect;
class TTarget;

class TDrawTarget
{
public:
  TDrawTarget(TTarget *target, QPainter *canvas);
  virtual ~TDrawTarget() = default;

  // Both blend 32-bit images (others are left alone) byte by byte (all four bytes of a pixel) over
  // their common size, into the destination: masked, dest := (dest * m +
  // source * (255 - m)) div 256 with m the mask's byte; plain, the same with
  // one alpha for every byte.
  virtual void AlphaBlendMasked(QImage &destination, const QImage &source, const QImage &mask);
  virtual void AlphaBlend(QImage &destination, const QImage &source, unsigned char alpha);

  void DrawTarget();
  void DrawShot(bool highlighted, double x, double y);
  // The mean point follows the shots when it was drawn like them.
  void SetShotStyle(int style);
  void ClearAveragePosition();
  void AddAveragePosition(double x, double y);
  // Nothing before the first AddAveragePosition.
  void DrawAveragePosition();
  // The diameter in mm that fills Rect: the zoom ring's, else the face's.
  double GetZoomDiameter() const;

  // Pixels per mm horizontally and vertically (1 when the zoom diameter is 0).
  double GetScaleX() const;
  double GetScaleY() const;
  // The pixel a position in mm is drawn at.
  int PixelX(double x) const;
  int PixelY(double y) const;

  TTarget *Target;
  TDrawRect Rect;
  QPainter *Canvas;
  int ZoomRing = -1;
  QColor ShotColor = Qt::white;
  QColor HighlightColor = QColor(0, 255, 0);
  double ShotDiameter = 4.5;
  int ShotStyle = 2;
  double SumX = 0.0;
  double SumY = 0.0;
  int PositionCount = 0;
  int AverageStyle = 2;

private:
  struct TScale
  {
    double D = 0.0;
    double X = 1.0;
    double Y = 1.0;
    double CX = 0.0;
    double CY = 0.0;
  };
  TScale Scale() const;
  // The box of a circle of `diameter` mm around (x, y) mm, grown by `grow`
  // pixels on each side (shrunk when negative).
  QRect CircleBox(const TScale &s, double x, double y, double diameter, int grow) const;
  void DrawRingNumber(const TScale &s, const QRect &box, double offset, const QString &text);
  void DrawCross(const TScale &s, double x, double y, double halfLength, double halfThickness,
                 const QColor &color, int outline, int minBar, int minOutline);
  void DrawTranslucentDisc(const TScale &s, double x, double y, const QColor &color, int penWidth);
};
