#pragma once

// The period totals of every participant of a period competition again,
// from the stored round totals: after the competition's period settings
// changed. Runs in the caller's transaction.

class TCompetitionBO;
class TFwCustomSQLTransaction;

class TLongCompetitionRecalculateAll
{
public:
  void Recalculate(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition);
};
