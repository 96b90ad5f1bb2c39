#pragma once

// Rebuilds every result row derived from one participant's shots in every
// competition kind but the period competition: the derived divisor and
// unlimited series cut from its shots, its personal total, its contribution
// to its team, its unlimited-series, championship, history (record medal)
// and divisor totals, each with its sort key. Every row is deleted first and
// rebuilt only when its conditions still hold, so a participant who no
// longer qualifies for a ranking loses that row. It all runs in the caller's
// transaction; the caller commits or rolls back.
//
// One object serves one participant in one transaction; it holds nothing
// across calls that a later call relies on.

#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "model/personal_result.h"
#include "scoring/championship_formula_errors.h"

#include <memory>

class TChampionshipSettingBO;
class TCompetitionBO;
class TCompetitionDisciplinesBO;
class TCompetitionRowLookup;
class TCompetitionTotalsShots;
class TDivisorSettings;
class TFwCustomSQLTransaction;
class TInputSettings;
class TOpenMatchCompetitionSettings;
class TParticipantResult;
class TUnlimitedSeriesSettings;

class TOpenMatchParticipantTotals
{
public:
  TOpenMatchParticipantTotals();
  ~TOpenMatchParticipantTotals();
  TOpenMatchParticipantTotals(const TOpenMatchParticipantTotals &) = delete;
  TOpenMatchParticipantTotals &operator=(const TOpenMatchParticipantTotals &) = delete;

  void SetParticipantID(int id);
  int GetParticipantID() const;

  // The ten smallest divisor scores of a participant (":ParticipantID"),
  // read through the participant's divisor series and their shots' index.
  static const QString &DivisorScoresSQL();

  // The whole recalculation of the participant's totals row 0. The
  // transaction must be started.
  void CalculateParticipantTotals(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition,
                                  const TOpenMatchCompetitionSettings &settings);

  // The year of the competition's begin date, else of its end date, else of
  // today.
  int GetHistoryYear() const;

  // The competition's disciplines with their categories and classes, when
  // the caller holds them already (the whole-competition recalculation): the
  // participant's class, category and competition discipline are then taken
  // from it instead of being read row by row. Not owned; nullptr reads the
  // rows.
  void SetDisciplineTree(const TCompetitionDisciplinesBO *tree) { FTree = tree; }
  // The participant's row as the caller loaded it in the same transaction;
  // it is then not read again. Not owned; cleared by SetParticipantID.
  void SetLoadedParticipant(const TParticipantBO *participant) { FLoadedParticipant = participant; }
  // The competition's teams when the caller holds them already; a team that
  // is not there is read. Not owned.
  void SetRowLookup(const TCompetitionRowLookup *rows) { FRows = rows; }
  // The totals rows and shots of the whole competition when the caller read
  // them at once; a participant that is not there is read on its own. Not
  // owned.
  void SetCompetitionShots(const TCompetitionTotalsShots *shots) { FShots = shots; }

  // Called, besides the process-wide report, when a championship formula
  // cannot be evaluated.
  TChampionshipFormulaErrorHandler OnChampionshipFormulaError;
  // The message of the championship formula that failed in the last
  // calculation; empty when none failed.
  const QString &GetChampionshipError() const { return FChampionshipError; }

  // The rows the calculation works on, for callers that read them after it:
  // the totals row's values with its shots in the shot list (no shot rows),
  // the participant, and the personal total as rebuilt.
  // Valid after a calculation.
  TParticipantResult &GetResult() const { return *FResult; }
  const TParticipantBO &GetParticipant() const { return *FParticipantRow; }
  TPersonalResult &GetPersonalResult() const { return *FPersonalResult; }

private:
  void LoadClassData(TFwCustomSQLTransaction &transaction);
  void CalculateDerivedDivisorSeries(TFwCustomSQLTransaction &transaction);
  void CalculateDerivedUnlimitedSeries(TFwCustomSQLTransaction &transaction);
  void CalculatePersonalTotal(TFwCustomSQLTransaction &transaction);
  void CalculateTeamParticipantTotal(TFwCustomSQLTransaction &transaction);
  void CalculateUnlimitedSerieTotal(TFwCustomSQLTransaction &transaction);
  void CalculateChampionshipTotal(TFwCustomSQLTransaction &transaction);
  void CalculateHistoryTotal(TFwCustomSQLTransaction &transaction);
  void CalculateDivisorTotal(TFwCustomSQLTransaction &transaction);

  // The number of shots of a ranking: the count of one discipline, times
  // the number of disciplines of a multi-discipline.
  int TimesDisciplines(int count) const;
  bool ClassExists() const { return FClassExists; }

  int FParticipantID = 0;
  std::unique_ptr<TParticipantResult> FResult;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TPersonalResult> FPersonalResult;
  const TChampionshipSettingBO *FChampionshipSetting = nullptr;
  const TDivisorSettings *FDivisorSettings = nullptr;
  const TInputSettings *FInputSettings = nullptr;
  const TUnlimitedSeriesSettings *FUnlimitedSeriesSettings = nullptr;
  const TCompetitionBO *FCompetition = nullptr;
  std::unique_ptr<TClassesBO> FParticipantClass;
  std::unique_ptr<TCategoryBO> FCategory;
  std::unique_ptr<TCompetitionDisciplineBO> FCompetitionDiscipline;

  // What the steps read: the owned rows as loaded, or the nodes of the tree.
  const TCategoryBO *FCategoryRow = nullptr;
  const TCompetitionDisciplineBO *FDisciplineRow = nullptr;
  bool FClassExists = false;
  const TCompetitionDisciplinesBO *FTree = nullptr;
  const TParticipantBO *FLoadedParticipant = nullptr;
  // The participant as loaded here or by the caller.
  const TParticipantBO *FParticipantRow = nullptr;
  const TCompetitionRowLookup *FRows = nullptr;
  const TCompetitionTotalsShots *FShots = nullptr;
  QString FChampionshipError;
};
