#pragma once

// The round totals of every participant of a period competition as one
// board: the rounds in period order, a row per participant, and the storing
// of typed round totals (without shots) with the recalculation of the
// period totals.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TCompetitionBO;
class TFwCustomSQLTransaction;
class TLongCompetitionSettings;

// The rounds of the competition in period order: startRound and above
// ascending, then the rounds below startRound ascending.
std::vector<int> LoadPeriodRounds(TFwCustomSQLTransaction &transaction, int competitionID, int startRound);

// The board column of a round ("R" + number) and its query parameter
// ("TotalNumberR" + number); built from the number only.
QString QuickBoardColumnName(int totalNumber);
QString QuickBoardParamName(int totalNumber);
// The round of a column name ("R12" gives 12); 0 when the name is no round
// column.
int QuickBoardColumnRound(const QString &columnName);

// The board's SELECT for the rounds, in their order.
QString QuickBoardSelectSQL(const std::vector<int> &rounds);

struct TQuickBoardRow
{
  int ParticipantID = 0;
  std::optional<int> RegisterID;
  QString FullName;
  QString DisciplineCode;
  // One value per round of the board, as loaded.
  std::vector<std::optional<double>> Totals;
};

// Every participant of the competition with its round totals.
std::vector<TQuickBoardRow> LoadQuickBoard(TFwCustomSQLTransaction &transaction, int competitionID,
                                           const std::vector<int> &rounds);

// A changed cell: the new total, or nothing for a cleared cell.
struct TQuickBoardChange
{
  int ParticipantID = 0;
  int TotalNumber = 0;
  std::optional<double> Total;
};

// The largest round total the database keeps (NUMERIC(5, 1)).
constexpr double KQuickBoardMaxTotal = 9999.9;

// Reads a typed total ("," or "." as separator); empty text is a cleared
// cell. False, with the reason in error, when the text is no number or lies
// outside 0 to KQuickBoardMaxTotal.
bool ParseQuickBoardTotal(const QString &text, std::optional<double> &total, QString &error);

// The cleared cells whose round has shots or sighter shots: clearing them
// deletes those shots with the round.
std::vector<TQuickBoardChange> ClearedRoundsWithShots(TFwCustomSQLTransaction &transaction,
                                                      const std::vector<TQuickBoardChange> &changes);

// Stores the changes in the caller's transaction, grouped per participant
// in the order given: a cleared cell deletes the RoundTotals and the Totals
// row of the round; a total creates or updates both (the Totals row
// completed and printed; Created only on a new row, Modified now) with the
// round total's sort key. After each participant with a change its period
// total is recalculated from the stored round totals.
void StoreQuickBoardChanges(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition,
                            const TLongCompetitionSettings &settings,
                            const std::vector<TQuickBoardChange> &changes);
