#pragma once

// The rules of the team match panel that need no window: what a key typed in
// a handicap cell makes of the cell's text, the team total, and the handicap
// a shooter brings from the licence classification lists.

#include <QChar>
#include <QString>

#include <vector>

class TFwCustomSQLTransaction;

// What a key typed into a handicap cell does. Keys that build no text (Enter,
// Escape, arrows, letters, the separators) are Ignored and the stored value
// stays.
enum class TTeamHandicapKeyResult
{
  Ignored,
  // Text holds the new cell text (empty: clear the handicap).
  NewText,
};

// current: the cell's text; key: the typed character ('\b' for Backspace).
// A digit is appended; "-" adds a leading minus or takes it away again.
TTeamHandicapKeyResult TeamHandicapKey(const QString &current, QChar key, QString &text);

// The value of a handicap text: the integer before the separator plus the
// first digit after it as tenths; a lone "-" reads 0. False when the text is
// empty or no such number.
bool TeamHandicapValue(const QString &text, QChar decimalSeparator, double &value);

// A handicap of this or more is a typing slip and is never taken.
inline constexpr double KTeamHandicapLimit = 999;

// The team total: the whole parts of the best participantsInTeam of the
// values (score plus handicap) of the competing positions.
int TeamMatchTotal(const std::vector<double> &values, int participantsInTeam);

// The handicap of the participant from the classification rows of the
// shooter's licence of the competition's licence type: a row of the
// competition discipline's code first, then of the class's category, then of
// its class. False when the licence has no such row.
bool LookupTeamHandicap(TFwCustomSQLTransaction &transaction, int participantID, double &handicap);

// The spreadsheet column letters of a column number (1 = "A", 27 = "AA").
QString SpreadsheetColumnName(int column);
// The column of shot k (1 to 20) on the result sheet: five shots, then two
// columns that the sheet fills itself (G-K, N-R, U-Y, AB-AF).
int GebShotColumn(int shot);
// The sheet row of a team position: team 1 from row 11, team 2 from row 25.
int GebRow(int team, int position);
