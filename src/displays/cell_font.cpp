/*
 * Picks the pixel size at which a font's metrics height comes closest to a wanted cell height. It
 * starts from a guess based on the em ratio, then measures the three sizes on each side of it.
 */
#include "displays/cell_font.h"

#include "framework/number_format.h"

#include <QFontMetrics>

#include <cmath>
#include <cstdlib>

namespace
{
// Arial's line height per em; only the first guess, the metrics decide.
constexpr double KCellPerEm = 1.149;
} // namespace

void SetCellHeight(QFont &font, int cellHeight)
{
  // Zero and negative heights count as 1.
  const int wanted = std::max(cellHeight, 1);
  const int guess = std::max(1, static_cast<int>(Round(wanted / KCellPerEm)));
  int best = guess;
  int bestDistance = -1;
  // For 23 pixels the guess is Round(23 / 1.149) = 20, so sizes 17 to 23 are measured. On a tie
  // the smaller size stays, because only a strictly smaller distance replaces it.
  for (int size = std::max(1, guess - 3); size <= guess + 3; ++size)
  {
    font.setPixelSize(size);
    const int distance = std::abs(QFontMetrics(font).height() - wanted);
    if (bestDistance < 0 || distance < bestDistance)
    {
      best = size;
      bestDistance = distance;
    }
  }
  // The loop leaves the font at the last size it tried, so the best size has to be set again.
  font.setPixelSize(best);
}

QFont FontForCellHeight(const QString &family, int cellHeight, bool bold, bool italic)
{
  QFont font(family);
  font.setBold(bold);
  font.setItalic(italic);
  SetCellHeight(font, cellHeight);
  return font;
}
