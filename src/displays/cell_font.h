#pragma once

// Display and print layouts give a font's size as a positive height: the
// font's cell height in pixels, internal leading included. Qt sizes fonts by
// the em, so this one routine picks the pixel size whose line height comes
// nearest to the cell height asked for. Every display of the live displays
// goes through it, so a layout measures the same everywhere.

#include <QFont>
#include <QString>

// The font of that family at the pixel size whose metrics height is nearest
// to cellHeight (at least pixel size 1).
QFont FontForCellHeight(const QString &family, int cellHeight, bool bold = false, bool italic = false);
// The same for a font whose family and style are kept.
void SetCellHeight(QFont &font, int cellHeight);
