#pragma once

// The two rules of the league match panel that need no window: who wins a
// duel, and what a key typed in a shoot-off cell makes of the cell's text.

#include <QChar>
#include <QString>

// One side of a duel: its total in whole rings (-1 when the position has no
// participant or no row), and its shoot-off value when it has one.
struct TLigaDuelSide
{
  int Total = -1;
  bool Present = false;
  bool HasShootOff = false;
  double ShootOff = 0;
};

struct TLigaDuelPoints
{
  // The match points of each team; 0 when the duel is not decided.
  int PointsA = 0;
  int PointsB = 0;
};

// The higher total wins; equal totals of two present sides go to the higher
// shoot-off (a missing one counts 0) or, without a difference, are a draw.
TLigaDuelPoints LigaDuelPoints(const TLigaDuelSide &a, const TLigaDuelSide &b, int pointsByWin,
                               int pointsByEqual, int pointsByLose);

// What a key typed into a shoot-off cell does. Keys that build no text
// (Enter, Escape, arrows, letters) are Ignored and the stored value stays.
enum class TLigaShootOffKeyResult
{
  Ignored,
  // Text holds the new cell text (empty: clear the shoot-off).
  NewText,
};

// current: the cell's text; key: the typed character (or '\b' for
// Backspace); decimalSeparator: the locale's.
TLigaShootOffKeyResult LigaShootOffKey(const QString &current, QChar key, QChar decimalSeparator,
                                       QString &text);

// The value of a shoot-off text: the integer part plus the first digit after
// the separator as tenths. False when the text is no such number.
bool LigaShootOffValue(const QString &text, QChar decimalSeparator, double &value);

// Shoot-offs above this are no shot value (the highest is 10.9).
inline constexpr double KLigaShootOffLimit = 10.9001;
