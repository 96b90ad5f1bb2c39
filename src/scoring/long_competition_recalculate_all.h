#pragma once

// The period totals of every participant of a period competition again,
// from the stored round totals: after the competition's period settings
// changed. Runs in the caller's transaction.

class TCompetitionBO;
class TFwCustomSQLTransaction;
class TVnCompetitionCache;

class TLongCompetitionRecalculateAll
{
public:
  // cache: the competition cache the period settings come from; nullptr is
  // the process-wide one.
  explicit TLongCompetitionRecalculateAll(TVnCompetitionCache *cache = nullptr) : FCache(cache) {}

  void Recalculate(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition);

private:
  TVnCompetitionCache *FCache;
};
