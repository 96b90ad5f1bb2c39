#pragma once

// The period totals of every participant of a period competition again,
// from the stored round totals: after the competition's period settings
// changed. Runs in the caller's transaction.

class TCompetitionBO;
class TFwCustomSQLTransaction;

class TLongCompetitionRecalculateAll
{
public:
  // The period settings are read through the transaction, not taken from
  // the competition cache: the settings dialog runs this in the transaction
  // that has just stored changed settings, which the cache cannot hold yet.
  void Recalculate(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition);
};
