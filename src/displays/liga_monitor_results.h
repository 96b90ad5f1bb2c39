#pragma once

// The numbers behind the league monitor: one row per shooter of a league
// match (team 1 and team 2 paired by team position), the duel and series
// points of every pairing and the teams' point totals. Rebuilt from the
// database at every refresh; nothing here is stored.
//
// The row classes share their names with the live result-list rows of the
// scoring library but have another layout, so they live in a namespace of
// their own.

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TDiscipline;
class TDisciplines;
class TFwCustomSQLTransaction;
class TLigaParticipantBO;
class TParticipantResult;
class TShotItem;
class TTarget;
class TTargets;

namespace LigaMonitor
{
class TMonitorResultItem
{
public:
  TMonitorResultItem();
  ~TMonitorResultItem();

  bool Finished = false;
  QString FullName;
  QString CompetitionLicense;
  // Whole-point sums of shots 1-10 ... 51-60 (index 0 unused).
  std::array<int, 7> Series{};
  double Average = 0.0;
  int PersonalShots = 0;
  int ShotsDone = 0;
  int Total = 0;
  int MatchPoints = 0;
  // Tenths; negative when the shooter has no shoot-off.
  int ShootOff = -10;
  std::array<int, 7> SeriesPoints{};
  // 2n - 1 for team 1 and 2n for team 2 of pairing n; 0 for a separator.
  int Position = 0;
  int ParticipantID = 0;
  std::unique_ptr<TShotItem> ShootOffShot;
  bool Winner = false;
  bool EqualPoints = false;
  bool EqualTotal = false;
};

class TMonitorResultList
{
public:
  TMonitorResultItem &Add();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TMonitorResultItem &GetItem(int index) const { return *FItems.at(static_cast<size_t>(index)); }
  TMonitorResultItem *FindByPosition(int position) const;
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TMonitorResultItem>> FItems;
};

struct TDuelPoints
{
  int PointsByWin = 0;
  int PointsByEqual = 0;
  int PointsByLose = 0;
  int PointsByWinSerie = 0;
  int PointsByEqualSerie = 0;
  int PointsByLoseSerie = 0;
};

struct TTeamPoints
{
  // Decided pairings only.
  int Team1Points = 0;
  int Team2Points = 0;
  // Every pairing, the open ones by their projection.
  int Team1RunningPoints = 0;
  int Team2RunningPoints = 0;
};

// Points and marks of the pairings 1 .. pairings of a list laid out as team
// 1's item, team 2's item, a separator, per pairing. Team points are added
// to teamPoints. A decided pairing compares the Totals and only on equal
// Totals the shoot-offs (a missing one counting 0); an open one compares
// the projected Totals (halves to even).
void CalculateDuels(TMonitorResultList &list, int pairings, const TDuelPoints &points, TTeamPoints &teamPoints);

// One participant's total and, once known, its discipline and target.
class TLigaParticipantResults
{
public:
  explicit TLigaParticipantResults(int participantID);
  ~TLigaParticipantResults();

  int ParticipantID = 0;
  std::unique_ptr<TParticipantResult> Result;
  const TDiscipline *Discipline = nullptr;
  const TTarget *Target = nullptr;
};

class TLigaParticipantsResults
{
public:
  // The entry of the participant; a new one is appended when none exists.
  TLigaParticipantResults &Find(int participantID);
  int GetCount() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<std::unique_ptr<TLigaParticipantResults>> FItems;
};

// The league's rows, read with one transaction of the caller.
class TLigaMonitorData
{
public:
  TLigaMonitorData();
  ~TLigaMonitorData();

  int CompetitionID = 0;
  TMonitorResultList Items;
  TTeamPoints TeamPoints;
  int MaxSeries = 0;
  int ParticipantNumber = 0;
  int DisplayType = 0;
  QString TeamDescription1;
  QString TeamDescription2;
  int ColorTeam1 = 0;
  int ColorTeam2 = 0;
  int ColorAverage = 0x808080;
  int ColorBackground = 0;
  int ColorHighlight = 0xFFFFFF;
  TDuelPoints Points;

  TDisciplines &Disciplines() { return *FDisciplines; }
  TTargets &Targets() { return *FTargets; }
  TLigaParticipantsResults &Results() { return FResults; }
  // The disciplines and targets from the cache, under its lock.
  void CopyCaches();

  // Rebuilds the rows and computes the points.
  void LoadLigaData(TFwCustomSQLTransaction &transaction);

private:
  void FillMonitorItem(TFwCustomSQLTransaction &transaction, const TLigaParticipantBO *participant, int position);

  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  TLigaParticipantsResults FResults;
};
} // namespace LigaMonitor
