#pragma once

// A font in document units: the size in points, the line height in
// millimetres. Heights and text extents are measured on a fixed 96 dpi image,
// never on the screen, so a layout is the same on every workstation and in a
// run without a display.

#include <QSizeF>
#include <QString>

#include <functional>

class QFont;
class QPainter;
class TCvReportReader;
class TCvReportWriter;

inline constexpr int ReportMeasureDpi = 96;

class TCvFontData
{
public:
  // Style bits.
  static constexpr int fsBold = 1;
  static constexpr int fsItalic = 2;
  static constexpr int fsUnderline = 4;
  static constexpr int fsStrikeOut = 8;

  TCvFontData();

  int GetSize() const { return FSize; }
  // A size of 0 or less gives the font by its height (-Size points as mm);
  // a positive size measures the height.
  void SetSize(int size);
  double GetHeight() const { return FHeight; }
  // Sets Size to -Trunc(height in points).
  void SetHeight(double height);
  int GetColor() const { return FColor; }
  void SetColor(int color);
  int GetCharset() const { return FCharset; }
  void SetCharset(int charset);
  // 0 default, 1 variable, 2 fixed.
  int GetPitch() const { return FPitch; }
  void SetPitch(int pitch);
  const QString &GetName() const { return FName; }
  void SetName(const QString &name);
  int GetStyle() const { return FStyle; }
  void SetStyle(int style);

  // The owner's change callback; the constructors of the owners install it
  // after their own settings, so those notify nobody.
  std::function<void()> OnChange;

  // Copies every value without a change notification.
  void Assign(const TCvFontData &source);
  // Charset, Color, Height, Name, Pitch, Size, Style; read through the
  // setters.
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;
  // The font for a device of `dpi` pixels per inch: a font given by its
  // height gets the pixel height Round(Height / 25.4 x dpi), any other the
  // point size.
  QFont ToQFont(int dpi = ReportMeasureDpi) const;
  // Makes the font the canvas's: ToQFont at the device's `dpi`, and its
  // colour for the text.
  void AssignToFont(QPainter &canvas, int dpi) const;
  // The single-line height of the sample "ghjilpq?,.|" in mm (only for a
  // positive size).
  void MeasureHeight();
  // Width and height of the text in mm, measured at 72 points (or a pixel
  // height of 2400 for a font given by its height) and scaled back.
  QSizeF MeasureText(const QString &text) const;

private:
  // An unmeasured font, for measuring the default once.
  explicit TCvFontData(int);
  void Changed();

  int FSize = 10;
  double FHeight = 0;
  int FColor;
  int FCharset = 1;
  int FPitch = 0;
  QString FName;
  int FStyle = 0;
};

// The distance in pixels from the top of a line of text to its baseline: the
// font's Windows ascent at its pixel size, the same measure the line heights
// are taken from.
int FontAscentPixels(const QFont &font);
