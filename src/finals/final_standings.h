#pragma once

// The standings of one final as a final monitor keeps them: per finalist the
// shooter, club, team, photo, qualification and shots as last read, the
// running total and shoot-off value, and what the ranking made of them
// (ranked order, position, ties, who is still in and who goes out). In the
// mixed-team final the finalists are also paired by team and ranked as
// pairs. The monitor fills the list and ranks it after every poll that
// changes values; the layouts only read it.
//
// The result lists and the final results entry have classes of the same
// names; these live in a namespace of their own.

#include <QString>

#include <memory>
#include <vector>

class TClubBO;
class TDiscipline;
class TFinalShootOffShotBO;
class TFinalShotBO;
class TFinalSighterShots;
class TFinalTotal;
class TPersonalTotalBO;
class TShooterBO;
class TShooterPhotoBO;
class TTarget;
class TTeamBO;

namespace FinalMonitor
{

// One finalist.
class TFinalItem
{
public:
  // Every owned object made, no discipline and target, numbers 0, flags
  // false.
  TFinalItem();
  ~TFinalItem();
  TFinalItem(const TFinalItem &) = delete;
  TFinalItem &operator=(const TFinalItem &) = delete;

  // From the monitor's lists, not owned.
  TDiscipline *Discipline = nullptr;
  TTarget *Target = nullptr;

  std::unique_ptr<TFinalTotal> FinalTotal;
  std::unique_ptr<TShooterBO> Shooter;
  std::unique_ptr<TFinalShotBO> CurrentShot;
  // Its Total is the qualification score.
  std::unique_ptr<TPersonalTotalBO> Qualification;
  std::unique_ptr<TClubBO> Club;
  std::unique_ptr<TFinalSighterShots> Sighters;
  std::unique_ptr<TShooterPhotoBO> Photo;
  std::unique_ptr<TFinalShootOffShotBO> CurrentShootOff;
  // TeamID 0 and an empty name when the participant has no team.
  std::unique_ptr<TTeamBO> Team;

  // The start number.
  int FinalNumber = 0;
  double Total = 0;
  // The final's shot count.
  int ShotCount = 0;
  double ShootOffValue = 0;

  // Tied on total and shoot-off value with another finalist: undecided.
  bool ShootOffTie = false;
  int TieGroup = 0;
  // Members of one tie group share the best position.
  int Position = 0;
  bool TiedOnTotal = false;
  bool StillIn = false;
  // Goes out after this shot.
  bool Eliminated = false;
  // Total of the row above in ranked order minus this one (0 for the first).
  double Gap = 0;

  // The number of the last stored shot among 1 to ShotCount, 0 when none.
  int LastStoredShotNumber() const;
  // The sum of final shots 1 to ShotCount.
  double ShotSum() const;
};

// One pair of a mixed-team final; the members are finalists of the list.
class TFinalMixedTeamItem
{
public:
  bool ShootOffTie = false;
  bool TiedOnTotal = false;
  bool Eliminated = false;
  // 1 for the first pair met in load order.
  int SequenceNumber = 0;
  int Position = 0;
  int TieGroup = 0;
  TFinalItem *Member1 = nullptr;
  TFinalItem *Member2 = nullptr;
  double Gap = 0;
  int TeamID = 0;
  bool StillIn = false;

  double GetTotal() const;
  double GetShootOffValue() const;
  double GetShotSum(int first, int last) const;
  int GetMaxShotNumber() const;
  int GetLastShotNumber() const;
  double GetLastShootOffSum() const;
  bool HasLastShootOffs() const;
  bool HasShot(int shotNumber) const;
  int GetShotCount() const;
  QString GetTeamName() const;
  QString GetNames() const;
};

// Negative when a ranks before b: higher total, then higher shoot-off value,
// then higher sum of all final shots (each compared in whole tenths), then
// the lower start number.
int CompareFinalItems(const TFinalItem &a, const TFinalItem &b);
// The same for pairs: pair total, pair shoot-off value, sequence number.
int CompareMixedTeamItems(const TFinalMixedTeamItem &a, const TFinalMixedTeamItem &b);

// The display type whose ranking ignores shoot-off values: the visuals.
inline constexpr int KRankVisualsDisplayType = 3;

class TFinalList
{
public:
  TFinalList();
  ~TFinalList();
  TFinalList(const TFinalList &) = delete;
  TFinalList &operator=(const TFinalList &) = delete;

  TFinalItem *Add();
  void Clear();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  // Raise the list's index error outside the list.
  TFinalItem *GetItem(int index) const;
  TFinalItem *GetRanked(int index) const;
  TFinalItem *FindByFinalNumber(int finalNumber) const;

  int GetTeamCount();
  TFinalMixedTeamItem *GetTeam(int index);
  TFinalMixedTeamItem *GetRankedTeam(int index);
  TFinalMixedTeamItem *FindTeam(int sequenceNumber);

  // The stage plan, set by the monitor.
  void SetStagePlan(int shotsPerSeries, int firstStageSeries, int finalistFloor, int eliminationStep);
  int GetShotsPerSeries() const { return FShotsPerSeries; }
  int GetFirstStageSeries() const { return FFirstStageSeries; }
  int GetFinalistFloor() const { return FFinalistFloor; }
  int GetEliminationStep() const { return FEliminationStep; }
  void SetFinalType(int value) { FFinalType = value; }
  int GetFinalType() const { return FFinalType; }
  void SetFinalShots(int value) { FFinalShots = value; }
  int GetFinalShots() const { return FFinalShots; }

  // Finalists (pairs in type 6) still competing at a shot number.
  int StillInCount(int shot);
  // The ranking; a shot number of -1 means none given.
  void Rank(int displayType, int shotNumber);

private:
  void BuildTeams();
  void EnsureTeams();

  std::vector<std::unique_ptr<TFinalItem>> FItems;
  std::vector<TFinalItem *> FRankedItems;
  std::vector<std::unique_ptr<TFinalMixedTeamItem>> FTeams;
  std::vector<TFinalMixedTeamItem *> FRankedTeams;
  bool FTeamsDirty = true;
  int FShotsPerSeries = 3;
  int FFirstStageSeries = 2;
  int FFinalistFloor = 8;
  int FEliminationStep = 2;
  int FFinalType = 0;
  int FFinalShots = 0;
};

} // namespace FinalMonitor
