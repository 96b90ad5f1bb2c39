#pragma once

// Recalculates every totals row of every participant of the open
// competition, in start-number order, inside the caller's transaction, and
// reports its progress: OnStart announces the number of steps, OnProgress
// follows once per step, so a progress bar ends full.

#include "scoring/championship_formula_errors.h"

#include <functional>

class TCompetitionManagement;
class TFwCustomSQLTransaction;
class TVnCompetitionCache;

class TCalculateAllParticipantTotals
{
public:
  // holder: the current-competition holder; cache: the competition cache
  // the settings and disciplines come from; nullptr is the process-wide one
  // of each.
  explicit TCalculateAllParticipantTotals(TCompetitionManagement *holder = nullptr,
                                          TVnCompetitionCache *cache = nullptr)
      : FHolder(holder), FCache(cache)
  {
  }

  void Execute(TFwCustomSQLTransaction &transaction);

  // How many progress steps follow: the number of totals rows plus one.
  std::function<void(TCalculateAllParticipantTotals &sender, int count)> OnStart;
  // One step done.
  std::function<void(TCalculateAllParticipantTotals &sender)> OnProgress;
  // Called, besides the process-wide report, for every participant whose
  // championship formula cannot be evaluated.
  TChampionshipFormulaErrorHandler OnChampionshipFormulaError;

private:
  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
};
