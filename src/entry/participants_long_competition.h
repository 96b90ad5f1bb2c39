#pragma once

// What the participants panel of period competitions does without a
// window: the rounds its list shows, the text of its list query, the round
// that the round chooser proposes, the result of a participant for a round,
// and the previous-period values of a participant.

#include <QChar>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

#include "entry/participants_short_competition.h"

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TLongCompetitionSettings;
class TPeriodTotalBO;

// ---- The list ------------------------------------------------------------------

// The rounds shown as the list's four round columns.
constexpr int KLatestRoundCount = 4;
using TLatestRounds = std::array<int, KLatestRoundCount>;

// The four most recent rounds of the competition that hold a round total,
// most recent first, in period order: the rounds numbered startRound and
// above come first, the rounds below it follow them. A round that does not
// exist is -1.
TLatestRounds LoadLatestRounds(TFwCustomSQLTransaction &transaction, int competitionID, int startRound);

// The SELECT of the list: every participant of :CompetitionID with the
// period total and average and the round totals of :TotalNumber1 to
// :TotalNumber4.
QString ParticipantsLongCompetitionSQL(bool useRegisterCode);

// ---- The round chooser ---------------------------------------------------------

struct TRoundProposal
{
  // The round the edit starts with for numbered rounds.
  int Round = 0;
  // The month the edit starts with for monthly rounds.
  int Month = 1;
};

// The proposal of the chooser, read in the caller's transaction. Print mode:
// the participant's highest round with a round total (0 for none), which
// replaces the month of monthly rounds when there is one. Entry mode: the
// first round of the period without a round total of the participant, or
// the start round when every round has one.
TRoundProposal ProposeRound(TFwCustomSQLTransaction &transaction, int competitionID, int participantID,
                            const TLongCompetitionSettings &settings, bool printMode, int currentMonth);

// The round that the chooser's text names: its integer value, -1 when it is
// empty or no number.
int ChosenRound(const QString &text);

// ---- Result entry for a round ----------------------------------------------------

// Loads, in one transaction, the participant, its competition discipline
// and its result of the round; a round without a totals row gets a new
// empty one (nothing stored). The form is the multi-discipline form for a
// linked discipline and the standard form for every other, shotgun
// disciplines included. Raises when the participant is gone.
TParticipantResultDispatch PrepareRoundResult(TFwCustomSQLConnection &connection, int participantID,
                                              int round);

// ---- The previous-period values ---------------------------------------------------

// The participant's row of period totals; a participant without one gets a
// new row with zero period figures and no previous-period values.
void LoadPeriodTotal(TFwCustomSQLConnection &connection, int participantID, TPeriodTotalBO &periodTotal);

// Writes the three texts into the row: empty sets NULL, otherwise the whole
// number or the average (with "," or "." as separator). False, with the
// reason in error, for a text that is no number.
bool ApplyPeriodHistoryTexts(TPeriodTotalBO &periodTotal, const QString &total, const QString &average,
                             const QString &roundCount, QString &error);

// Stores the row in a transaction of its own; rolls back and raises on any
// error.
void StorePeriodTotal(TFwCustomSQLConnection &connection, TPeriodTotalBO &periodTotal);

// The texts of the dialog: total and round count as "#0", the average as
// "#0.0" with the user's separator, each empty for NULL.
struct TPeriodHistoryTexts
{
  QString Total;
  QString Average;
  QString RoundCount;
};
TPeriodHistoryTexts PeriodHistoryTexts(const TPeriodTotalBO &periodTotal);

// Whether a typed character may go into the average, whose text is text
// with the caret at caret; a "," or "." becomes the separator given. Control
// characters always pass. Returns the character to insert, or nothing when
// the key is swallowed.
std::optional<QChar> PeriodAverageKey(const QString &text, int caret, QChar key, QChar decimalSeparator);

// ---- PDF result cards --------------------------------------------------------------

// The participants of the competition that have a result (a totals row) in
// the round.
QSet<int> ParticipantsWithRoundResult(TFwCustomSQLTransaction &transaction, int competitionID, int round);
