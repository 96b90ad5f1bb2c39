#pragma once

// Colours as the tables and settings keep them: an integer whose bytes are,
// from the high end, blue, green and red (red is the low byte: 255 is red,
// 65280 green, 16711680 blue). A value whose high byte is $FF names a system
// colour by its index in the low bytes ($FF000008 is the window text); it
// takes the matching colour of the application's palette. Every conversion to
// and from QColor goes through these two.

#include <QColor>

inline constexpr int clSystemColor = static_cast<int>(0xFF000000u);
inline constexpr int clWindow = clSystemColor | 5;
inline constexpr int clWindowText = clSystemColor | 8;
inline constexpr int clBtnFace = clSystemColor | 15;
inline constexpr int clHighlight = clSystemColor | 13;
inline constexpr int clHighlightText = clSystemColor | 14;

QColor ColorToQColor(int color);
int QColorToColor(const QColor &color);

// The colour with each of red, green and blue lowered by 64 (none below 0),
// a system colour resolved first: the outline of a coloured bar.
int DarkenColor(int color);
