/*
 * Converts between a screen font (a QFont plus colour and character set) and the font row a
 * display setting stores, in both directions. It also fills the scoreboard's simpler font from a
 * row. The row keeps the size twice, as a negative pixel height and as points, related by 96
 * pixels per inch. So when a font holds only one of the two, the other is derived.
 */
#include "displays/display_font.h"

#include "displays/cell_font.h"
#include "displays/scorebord.h"
#include "model/display_setting.h"

#include <cmath>

namespace
{
// Screen pixels per inch against the 72 points of an inch.
constexpr double KPixelsPerPoint = 96.0 / 72.0;

void SetHeight(QFont &font, int height)
{
  // Zero leaves the font as it is.
  if (height < 0)
    font.setPixelSize(-height);
  else if (height > 0)
    SetCellHeight(font, height);
}

void SetSize(QFont &font, int size)
{
  if (size > 0)
    font.setPointSize(size);
}
} // namespace

void AssignFromFont(TDisplayFontBO &row, const TDisplayFont &font)
{
  const QFont &f = font.Font;
  row.SetFontName(f.family());
  row.SetFontColor(font.Color);
  int pixels = f.pixelSize();
  int points = f.pointSize();
  // Example: 12 points with no pixel size give lround(12 × 96 / 72) = 16 pixels; 16 pixels with no
  // point size give 12 points back.
  if (pixels <= 0 && points > 0)
    pixels = static_cast<int>(std::lround(points * KPixelsPerPoint));
  if (points <= 0 && pixels > 0)
    points = static_cast<int>(std::lround(pixels / KPixelsPerPoint));
  row.SetFontHeight(-pixels);
  row.SetFontSize(points);
  row.SetFontCharset(font.Charset);
  // A pitch that was never set explicitly is stored as 1, so reading the row back leaves it to the
  // face.
  if (f.resolveMask() & QFont::FixedPitchResolved)
    row.SetFontPitch(f.fixedPitch() ? 3 : 2);
  else
    row.SetFontPitch(1);
  row.SetFontStyleBold(f.bold());
  row.SetFontStyleItalic(f.italic());
  row.SetFontStyleUnderline(f.underline());
  row.SetFontStyleStrikeout(f.strikeOut());
}

void AssignToFont(const TDisplayFontWrapper &row, TDisplayFont &font)
{
  QFont &f = font.Font;
  f.setFamily(row.GetFontName());
  font.Color = row.GetFontColor();
  // A QFont keeps only the size set last. With no positive point size the height is applied last
  // and wins; otherwise the point size is applied last and overrides the height.
  if (row.GetFontSize() <= 0)
  {
    SetSize(f, row.GetFontSize());
    SetHeight(f, row.GetFontHeight());
  }
  else
  {
    SetHeight(f, row.GetFontHeight());
    SetSize(f, row.GetFontSize());
  }
  font.Charset = row.GetFontCharset();
  switch (row.GetFontPitch())
  {
  case 1:
    // The default pitch: whatever the face has.
    f.setResolveMask(f.resolveMask() & ~QFont::FixedPitchResolved);
    break;
  case 2:
    f.setFixedPitch(false);
    break;
  case 3:
    f.setFixedPitch(true);
    break;
  default:
    break;
  }
  f.setBold(row.GetFontStyleBold());
  f.setItalic(row.GetFontStyleItalic());
  f.setStrikeOut(row.GetFontStyleStrikeout());
  f.setUnderline(row.GetFontStyleUnderline());
}

void AssignToFont(const TDisplayFontWrapper &row, TScorebordFont &font)
{
  font.Name = row.GetFontName();
  font.Color = row.GetFontColor();
  font.Bold = row.GetFontStyleBold();
  font.Italic = row.GetFontStyleItalic();
}
