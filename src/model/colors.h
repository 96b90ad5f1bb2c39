#pragma once

// Colours as the tables and settings keep them: an integer whose bytes are,
// from the high end, blue, green and red (red is the low byte: 255 is red,
// 65280 green, 16711680 blue). Every conversion to and from QColor goes
// through these two.

#include <QColor>

QColor ColorToQColor(int color);
int QColorToColor(const QColor &color);
