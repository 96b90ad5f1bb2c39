#pragma once

// The one doorway to rebuilding a participant's derived rows after its
// shots, series or totals changed: decides by the open competition's kind
// which recalculation runs (the period totals of a period competition, else
// the open-match totals and then the team's), inside the caller's
// transaction. The caller commits or rolls back.
//
// One object may serve any number of calls; the whole-competition
// recalculation uses one for every row.

#include "scoring/championship_formula_errors.h"

#include <functional>
#include <memory>

class TCompetitionDisciplinesBO;
class TCompetitionRowLookup;
class TCompetitionTotalsShots;
class TCompetitionManagement;
class TLongCompetitionSettings;
class TFwCustomSQLTransaction;
class TOpenMatchCompetitionSettings;
class TParticipantBO;
class TVnCompetitionCache;

class TParticipantCalculateTotals
{
public:
  // holder: the current-competition holder to read the open competition
  // from; cache: the competition cache its settings are copied from;
  // nullptr is the process-wide one of each.
  explicit TParticipantCalculateTotals(TCompetitionManagement *holder = nullptr,
                                       TVnCompetitionCache *cache = nullptr);
  ~TParticipantCalculateTotals();
  TParticipantCalculateTotals(const TParticipantCalculateTotals &) = delete;
  TParticipantCalculateTotals &operator=(const TParticipantCalculateTotals &) = delete;

  // totalNumber: the totals row that changed; only the period calculation
  // uses it (the open-match totals are those of row 0). Any competition kind
  // but 0 to 5 raises "Unknown competitiontype in participant calculate
  // totals".
  void Execute(TFwCustomSQLTransaction &transaction, int participantID, int totalNumber);

  int GetParticipantID() const { return FParticipantID; }
  int GetTotalNumber() const { return FTotalNumber; }

  // What a caller that recalculates many participants reads once and hands
  // to every call instead of having each call take its own copy; all not
  // owned, nullptr (the default) takes a copy per call.
  void SetOpenMatchSettings(const TOpenMatchCompetitionSettings *settings) { FSharedSettings = settings; }
  void SetLongCompetitionSettings(const TLongCompetitionSettings *settings)
  {
    FSharedLongSettings = settings;
  }
  void SetDisciplineTree(const TCompetitionDisciplinesBO *tree) { FTree = tree; }
  // The competition's participants and teams, read once.
  void SetRowLookup(const TCompetitionRowLookup *rows) { FRows = rows; }
  // The totals rows and shots of the whole competition, read once by the
  // caller; a participant it does not hold is read on its own. Not owned.
  void SetCompetitionShots(const TCompetitionTotalsShots *shots) { FShots = shots; }
  // When set, the participant's team is handed to it instead of being
  // recalculated at once: a caller that recalculates every member of a team
  // rebuilds each team once after its members.
  std::function<void(int teamID)> OnTeamChanged;

  // Called, besides the process-wide report, when a championship formula
  // cannot be evaluated; the participant's other totals are stored all the
  // same.
  TChampionshipFormulaErrorHandler OnChampionshipFormulaError;

private:
  void CalculatePeriodTotals(TFwCustomSQLTransaction &transaction);
  void CalculateOpenMatchTotals(TFwCustomSQLTransaction &transaction);
  TCompetitionManagement &Holder() const;

  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
  int FParticipantID = 0;
  int FTotalNumber = 0;
  std::unique_ptr<TParticipantBO> FParticipant;
  const TOpenMatchCompetitionSettings *FSharedSettings = nullptr;
  const TLongCompetitionSettings *FSharedLongSettings = nullptr;
  const TCompetitionDisciplinesBO *FTree = nullptr;
  const TCompetitionRowLookup *FRows = nullptr;
  const TCompetitionTotalsShots *FShots = nullptr;
  // The participant as loaded here or found in FRows.
  const TParticipantBO *FParticipantRow = nullptr;
};
