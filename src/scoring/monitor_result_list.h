#pragma once

// The live standings of the result monitor and the live web export: rows
// computed straight from the shots fired so far, ranked by projected
// performance, each remembering its position of the previous refresh. The
// lists merge a newer build into themselves, sort by ranking or by lane and
// tell the monitor how many series columns to show.

#include "scoring/result_list_model.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class TMonitorResultListRoot
{
public:
  virtual ~TMonitorResultListRoot() = default;

  QString Title;
  QString DisciplineDescription;
  // The competition discipline's tie-breaking method, 0 to 6.
  int TieBreakingMethod = 0;
};

class TMonitorResultItemRoot
{
public:
  virtual ~TMonitorResultItemRoot() = default;

  // The list the row belongs to (a member row: the team list); its
  // tie-breaking method decides equal rows.
  TMonitorResultListRoot *Owner = nullptr;
};

class TMonitorResultItem : public TMonitorResultItemRoot
{
public:
  // Every field but Owner.
  void Assign(const TMonitorResultItem &other);
  QString GetSerie(int number) const { return Series.at(static_cast<size_t>(number)); }

  bool Completed = false;
  int PlannedShots = 0;
  int FiredShots = 0;
  QString Lane;
  QString Name;
  QString License;
  QString ClubName;
  std::array<QString, 11> Series; // series 1 to 10 (index 0 unused)
  QString SumText;
  double Average = 0.0;
  QString ProjectedTotal;
  int ParticipantID = 0;
  QString InnerTens;
  int Position = 0;
  int PreviousPosition = 0;
  TStageList Stages; // only the stage totals are filled
  bool ShootOffMark = false;
  bool Decimal = false;
  QString ClubLicense;
  int ShotsPerColumn = 0;
  bool InFinal = false;
  QString Remarks;
  bool Disqualified = false;
};

class TMonitorResultTeamParticipantList
{
public:
  explicit TMonitorResultTeamParticipantList(TMonitorResultListRoot *owner) : Owner(owner) {}

  TMonitorResultItem *Add();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TMonitorResultItem *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
  void Clear() { FItems.clear(); }
  // Clears, then copies every member.
  void Assign(const TMonitorResultTeamParticipantList &other);
  void SortByRanking();

  TMonitorResultListRoot *Owner;

private:
  std::vector<std::unique_ptr<TMonitorResultItem>> FItems;
};

class TMonitorResultTeamItem : public TMonitorResultItemRoot
{
public:
  // Every field but Owner, members included.
  void Assign(const TMonitorResultTeamItem &other);
  // Created on first use.
  TMonitorResultTeamParticipantList &GetMembers();
  const TMonitorResultTeamParticipantList *FindMembers() const { return FMembers.get(); }
  QString GetSerie(int number) const { return Series.at(static_cast<size_t>(number)); }

  bool Decimal = false;
  bool Disqualified = false;
  bool Completed = false;
  int PreviousPosition = 0;
  int TeamID = 0;
  int Position = 0;
  int PlannedShots = 0;
  int SerieSize = 0;
  int FiredShots = 0;
  double Average = 0.0;
  QString Lane; // never filled for teams
  QString TeamName;
  QString Remarks;
  QString ProjectedTotal;
  std::array<QString, 11> Series; // series 1 to 10 (index 0 unused)
  QString SumText;
  QString InnerTens;
  int MemberCount = 1;
  bool InFinal = false;

private:
  std::unique_ptr<TMonitorResultTeamParticipantList> FMembers;
};

// The rows of one monitor list, personal or team; a row is known by its
// participant or team ID.
template <class TItem> class TMonitorRows : public TMonitorResultListRoot
{
public:
  TItem *Add();
  int GetCount() const { return static_cast<int>(FRows.size()); }
  TItem *GetItem(int index) const { return FRows.at(static_cast<size_t>(index)).get(); }
  void Clear() { FRows.clear(); }
  void Assign(const TMonitorRows &other);
  // Rows of the other list (ID above 0) replace the rows with their ID or are
  // added; rows missing there stay.
  void Merge(const TMonitorRows &other);
  TItem *Find(int id) const;
  bool HasDecimal() const;
  void SortByRanking();
  void SortByLane();

protected:
  std::vector<std::unique_ptr<TItem>> FRows;
};

class TMonitorResultList : public TMonitorRows<TMonitorResultItem>
{
public:
  int GetSeriesColumnCount() const;
};

class TMonitorResultTeamList : public TMonitorRows<TMonitorResultTeamItem>
{
public:
  int GetSeriesColumnCount() const;
  int GetMaxMemberCount() const;
};

// The positions of the previous build by ID; 0 for an ID not listed.
class TPositionList
{
public:
  void Add(int id, int position) { FPositions.insert(id, position); }
  int Find(int id) const { return FPositions.value(id, 0); }

private:
  QHash<int, int> FPositions;
};

// Ranking order: negative when `a` ranks before `b`.
int CompareMonitorRanking(const TMonitorResultItem &a, const TMonitorResultItem &b);
int CompareMonitorRanking(const TMonitorResultTeamItem &a, const TMonitorResultTeamItem &b);
// A series or count text as a number, whichever decimal separator it has;
// 0 when empty.
double MonitorTextValue(const QString &text);
