#pragma once

// Generating a range of rounds of a period competition in one step, with
// the proposal of the range that follows on the rounds already there.

class QDate;
class TCompetitionRounds;
class TFwCustomSQLTransaction;

// The values of one generation run.
struct TPrepareCompetitionRounds
{
  bool Mandatory = false;
  int RoundFrom = 1;
  int RoundTo = 10;
};

// Loads the competition's rounds into rounds and proposes the next range:
// after the competition's highest round h, h + 1 to h + 10; without rounds
// of its own, the range of the nearest earlier competition that has rounds;
// else 1 to 10 (Mandatory off).
TPrepareCompetitionRounds ProposeCompetitionRounds(TFwCustomSQLTransaction &transaction, int competitionID,
                                                   TCompetitionRounds &rounds);

// Every round from RoundFrom to RoundTo (none when RoundTo < RoundFrom) is
// added to rounds when missing, and every round of the range gets the run's
// Mandatory; then rounds is stored in the caller's transaction.
void PrepareCompetitionRounds(TFwCustomSQLTransaction &transaction, TCompetitionRounds &rounds,
                              const TPrepareCompetitionRounds &values);

// The number of ISO 8601 weeks of the year of date: the week of 28 December
// (52 or 53).
int IsoWeeksInYear(const QDate &date);
