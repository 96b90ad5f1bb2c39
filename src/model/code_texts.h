#pragma once

// Codes and units typed by users or read from fixed-width columns may carry
// blanks or control characters at their ends; the lookups that match them
// ignore those.

#include <QString>

// The text without the blanks and control characters (every character up to
// and including the blank) at its end.
QString TrimRightControls(const QString &text);
// The text without the white space (QChar::isSpace) at its end: CHAR
// columns come back padded with blanks.
QString TrimRightSpaces(const QString &text);
// The text without blanks and control characters at either end.
QString TrimControls(const QString &text);
// A stored code matches a code asked for when the stored one, without its
// trailing blanks and control characters, equals it ignoring letter case.
// The code asked for is taken as it is.
bool CodeMatches(const QString &storedCode, const QString &code);
