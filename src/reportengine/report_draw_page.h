#pragma once

// Draws one prepared page on a device canvas. Report coordinates count in mm
// from the paper's edge; the device counts pixels from its printable area, so
// the offsets (mm) are minus the device's unprintable margin.

class QPainter;
class TCvReportPage;

class TCvDrawPage
{
public:
  // Scales in pixels per mm, offsets in mm.
  TCvDrawPage(double scaleX, double scaleY, double offsetX, double offsetY)
      : ScaleX(scaleX), ScaleY(scaleY), OffsetX(offsetX), OffsetY(offsetY)
  {
  }

  // The page's items in list order, each clipped to the page's margins;
  // later items paint over earlier ones.
  void Draw(QPainter &canvas, TCvReportPage &page) const;

  double ScaleX;
  double ScaleY;
  double OffsetX;
  double OffsetY;
};
