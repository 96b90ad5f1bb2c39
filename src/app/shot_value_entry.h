#pragma once

#include <QChar>
#include <QString>

// Keystroke-wise entry of shot values in the result-entry grids. S is the
// user's decimal separator (UserDecimalSeparator() of number_format.h) unless
// a separator is passed.

// The part before the first separator as an integer; 0 when it is no number.
int ShotTextIntegerPart(const QString &text);
int ShotTextIntegerPart(const QString &text, QChar separator);

// The integer part plus the first digit after the separator divided by 10.
double ShotTextToValue(const QString &text);
double ShotTextToValue(const QString &text, QChar separator);

struct TShotValueKeyResult
{
  QString NewText;
  // The value is complete: the grid moves on to the next cell.
  bool Complete = false;
};

// The cell text after one key pressed in a shot cell holding `oldText`.
// `decimalMode`: the value has a decimal digit. Keys: "," and "." both stand
// for the separator, "-" enters 10, digits, backspace (character 8).
TShotValueKeyResult ProcessShotValueKey(const QString &oldText, QChar key, int minimum, int maximum,
                                        bool decimalMode);
TShotValueKeyResult ProcessShotValueKey(const QString &oldText, QChar key, int minimum, int maximum,
                                        bool decimalMode, QChar separator);
