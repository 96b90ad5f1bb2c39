#pragma once

// What the final results entry computes after every change: each finalist's
// totals, the running sums after every shot and, in the elimination types,
// which finalists are out from which shot on by the stage plan. In the
// mixed-team type the finalists are paired by team and pairs go out
// together. The final monitor and the result lists have classes of the same
// names; these live in a namespace of their own.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TFwCustomSQLTransaction;
class TFinalEdit;

namespace FinalResultsEntry
{

// One finalist as the results entry shows it.
struct TFinalParticipantCacheItem
{
  int ParticipantID = 0;
  // -1 when the finalist has no qualification card.
  int TotalNumber = -1;
  // "LastName, FirstName".
  QString FullName;
  // 0 without a qualification card.
  double PersonalTotal = 0;
  int TeamID = 0;
  QString TeamName;
};

// The finalists shown, each read from the database on first use and kept
// while the window is open.
class TFinalParticipantCache
{
public:
  // The finalist read before; nothing when it was not read yet.
  const TFinalParticipantCacheItem *Find(int participantID, int totalNumber) const;
  // The finalist, read in the caller's transaction on first use. Nothing
  // for a participant id of 0 or less, and nothing (asked again next time)
  // when the database has no such row.
  const TFinalParticipantCacheItem *GetCacheItem(TFwCustomSQLTransaction &transaction, int participantID,
                                                 int totalNumber);

private:
  std::vector<std::unique_ptr<TFinalParticipantCacheItem>> FItems;
};

// One finalist at one shot.
struct TFinalCellItem
{
  bool Active = true;
  // The running sum after this shot.
  double Cumulative = 0;
  // The shoot-off shots held after this shot.
  double ShootOffSum = 0;
};

// One finalist position.
class TFinalShotCellItems
{
public:
  explicit TFinalShotCellItems(int position) : Position(position) {}

  std::vector<TFinalCellItem> Cells;
  int Position;
  const TFinalParticipantCacheItem *CacheItem = nullptr;

  void EnsureCells(int shots);
  // Out from that shot on; nothing when there are fewer cells.
  void EliminateFrom(int shot);
  bool HasCell(int shot) const { return shot >= 1 && shot <= static_cast<int>(Cells.size()); }
  // The running sum a standing uses after that shot: an eliminated finalist
  // keeps the sum reached before going out.
  double StandingSum(int shot) const;
  double StandingShootOffSum(int shot) const;
};

// One pair of the mixed-team final.
class TFinalMixedTeamItem
{
public:
  TFinalShotCellItems *FirstMember = nullptr;
  TFinalShotCellItems *SecondMember = nullptr;
  int TeamID = 0;

  void EliminateFrom(int shot);
  // FirstMember gets 2k - 1, SecondMember 2k.
  void SetPositions(int k);
  double GetSum(int shot) const;
  double GetShootOffSum(int shot) const;
  // For ordering pairs: the first member's position, else the second's.
  int GetPosition() const;
};

class TFinalParticipantCellItems
{
public:
  std::vector<std::unique_ptr<TFinalShotCellItems>> Positions;
  std::vector<std::unique_ptr<TFinalMixedTeamItem>> Pairs;

  void ClearPositions();
  void EnsurePositions(int count);
  // Both lists by their standing after that shot.
  void SortByStanding(int shot);
  void SortByPosition();
  // The pairs by team in the order of the positions; a third member of a
  // team belongs to no pair.
  void BuildPairs();
  TFinalMixedTeamItem *FindPairOfPosition(int position) const;
  TFinalMixedTeamItem *GetPairOfTeam(int teamID);
};

// Equal within 1E-12, relative to the smaller magnitude.
bool SameStandingValue(double a, double b);

// The stage parameters of a final: series shots, series of the first stage,
// finalist floor and shots between eliminations.
struct TFinalStageParameters
{
  int SeriesShots = 3;
  int Series = 2;
  int Floor = 8;
  int Step = 2;
};
TFinalStageParameters FinalStageParameters(int finalType, int finalists);

// What the grids show after an evaluation, per position 1..n (index p - 1).
struct TFinalEvaluation
{
  // [p - 1][g - 1]: the cell of shot g is greyed and skipped.
  std::vector<std::vector<bool>> Eliminated;
  QStringList FinalSumTexts;
  QStringList TotalTexts;
  std::vector<bool> Tied;

  bool IsEliminated(int position, int shot) const;
};

using TCacheItemLookup =
    std::function<const TFinalParticipantCacheItem *(int participantID, int totalNumber)>;

// Sets every finalist row's Total, rebuilds the items from the final and
// evaluates its stage plan.
void UpdateTotals(TFinalEdit &final, const TFinalStageParameters &stage, TFinalParticipantCellItems &items,
                  const TCacheItemLookup &lookup, TFinalEvaluation &evaluation);

} // namespace FinalResultsEntry
