#pragma once

// The fonts of a display setting as the screens use them. A font row keeps
// a font the way the setting dialogs edit it: a size in points or a height
// in pixels (negative: the character height, positive: the cell height),
// a colour ($BBGGRR), a character set and a pitch, none of which a QFont
// holds on its own.

#include <QFont>

class TDisplayFontBO;
class TDisplayFontWrapper;
struct TScorebordFont;

struct TDisplayFont
{
  QFont Font;
  int Color = 0;
  int Charset = 1;
};

// The font row from a screen font: name, colour, height, size, character
// set, pitch (1 default, 2 variable, 3 fixed) and the four styles.
void AssignFromFont(TDisplayFontBO &row, const TDisplayFont &font);
// The screen font of a font row. With FontSize 0 or less the height
// decides, otherwise the size in points; pitch values other than 1 to 3
// leave the pitch alone; the styles are replaced.
void AssignToFont(const TDisplayFontWrapper &row, TDisplayFont &font);
// The scoreboard's font of a font row: name, colour, bold and italic. The
// height is the cell height of the layout and stays as it is.
void AssignToFont(const TDisplayFontWrapper &row, TScorebordFont &font);
