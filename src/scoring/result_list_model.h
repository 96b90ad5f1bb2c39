#pragma once

// The in-memory tree of ranked result lists that the result-list builder
// fills and that every printed list, viewer and export reads: discipline
// types -> competition disciplines -> category/class groups -> one ranked
// list each. It holds display-ready texts only and never touches the
// database. Ownership runs strictly downward.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// An owning list of items, appended in order.
template <class T> class TOwnedItemList
{
public:
  T *Add()
  {
    FItems.push_back(std::make_unique<T>());
    return FItems.back().get();
  }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  T *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
  // Takes the item out and frees it; an item not in the list is left alone.
  void Remove(T *item)
  {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
      if (it->get() == item)
      {
        FItems.erase(it);
        return;
      }
  }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<T>> FItems;
};

// The final detail of a personal or team row. Shot n is the "#0.0" text of
// final shot n, a sum the "#0.0" text of the sum of final shots a..b; both
// empty when absent.
class TFinalItem
{
public:
  QString GetShot(int number) const;
  void SetShot(int number, const QString &text);
  QString GetSum(int first, int last) const { return Sums.value({first, last}); }
  void SetSum(int first, int last, const QString &text) { Sums[{first, last}] = text; }

  QString FinalTotal;
  bool Present = false;
  QString ShootOff; // the last shoot-off shot at the final's last shot
  QString Total;    // qualification plus final where the final type adds them
  QString FinalNumberText;
  int FinalNumber = 0;
  int FinalID = 0;
  int FinalType = 0;
  // Shots 1 to 45 (index 0 unused).
  std::array<QString, 46> Shots;
  // Sums by their shot range. On team rows Sum 1-30 holds the team sum after
  // 15 shots of each member and Sum 1-42 the sum after 21 each.
  QMap<QPair<int, int>, QString> Sums;
  // The second Sum 1-10 (team rows: the team sum after 5 shots each) and the
  // second Sum 1-30 of the final result list.
  QString SecondSum1_10;
  QString SecondSum1_30;
  // Team sums after 10, 17 and 19 shots of each member.
  QString TeamSum10;
  QString TeamSum17;
  QString TeamSum19;
};

class TRoundItem
{
public:
  QString Total; // empty when the round has no total
  QString Round;
};
using TRoundList = TOwnedItemList<TRoundItem>;

// One stage of a multi-discipline row: its series and the stage total.
class TStageItem
{
public:
  void Assign(const TStageItem &other) { *this = other; }
  QString GetSerie(int number) const { return Series.at(static_cast<size_t>(number)); }
  std::array<QString, 11> Series; // series 1 to 10 (index 0 unused)
  QString StageTotal;
};

class TStageList : public TOwnedItemList<TStageItem>
{
public:
  void Assign(const TStageList &other);
};

class TPersonalItem
{
public:
  QString GetSerie(int number) const { return Series.at(static_cast<size_t>(number)); }

  QString ClubLicense;
  QString ClubName;
  int ClubID = 0;
  TFinalItem Final;
  QString License;
  QString Name;
  QString Rank;
  QString RegisterCode;
  std::array<QString, 11> Series; // series 1 to 10 (index 0 unused)
  QString Total;
  bool Prize = false;
  QString Remarks;
  TRoundList Rounds;
  QString PeriodAverage;
  TStageList Stages;
  QString InnerTens;
  int PricePreference = 0;
  int ParticipantID = 0;
  bool InFinal = false;
};

class TTeamParticipantItem
{
public:
  QString License;
  QString Name;
  QString RegisterCode;
  std::array<QString, 11> Series;
  QString Total;
  QString InnerTens;
  int ParticipantID = 0;
};
using TTeamParticipantList = TOwnedItemList<TTeamParticipantItem>;

class TTeamItem
{
public:
  // The members' names joined by " / " in list order.
  QString GetParticipantNames() const;

  QString ClubName;
  QString TeamName;
  QString Rank;
  std::array<QString, 11> Series;
  QString Total;
  bool Prize = false;
  TTeamParticipantList Members;
  QString InnerTens;
  QString Remarks;
  QString ClubLicense;
  int TeamID = 0;
  TFinalItem Final;
  bool InFinal = false;
};

class TUnlimitedSerieItem
{
public:
  QString ClubLicense;
  QString ClubName;
  QString License;
  QString Name;
  QString Rank;
  QString RegisterCode;
  std::array<QString, 7> Series; // series 1 to 6
  QString Total;
  bool Prize = false;
  int ParticipantID = 0;
};

class TDivisorItem
{
public:
  QString ClubLicense;
  QString ClubName;
  QString License;
  QString Name;
  QString Rank;
  QString RegisterCode;
  QString DivisorScore2;
  QString DivisorScore3;
  QString DivisorScore4;
  QString DivisorScore5;
  QString DivisorScore;
  bool Prize = false;
  int ParticipantID = 0;
};

class TChampionshipItem
{
public:
  QString ClubLicense;
  QString ClubName;
  QString License;
  QString Name;
  QString Rank;
  QString RegisterCode;
  QString Serie1;
  QString Total;
  bool Prize = false;
  int ParticipantID = 0;
};

class TIntervalItem
{
public:
  QString ClubName;
  QString License;
  QString Name;
  QString Rank;
  QString RegisterCode;
  std::array<QString, 11> Series; // series 1 to 10
  QString Total;
  bool IntervalPrize = false;
  QString ClubLicense;
  int ParticipantID = 0;
};

// A ranked list: its rows, heading and footer lines.
class TBaseDisciplineTypeList
{
public:
  virtual ~TBaseDisciplineTypeList() = default;
  virtual int GetCount() const = 0;
  virtual void Clear() { Footer.clear(); }

  QString Title;
  QStringList Footer;
};

template <class T> class TRankedList : public TBaseDisciplineTypeList
{
public:
  T *Add() { return FRows.Add(); }
  int GetCount() const override { return FRows.GetCount(); }
  T *GetItem(int index) const { return FRows.GetItem(index); }
  void Clear() override
  {
    FRows.Clear();
    TBaseDisciplineTypeList::Clear();
  }

private:
  TOwnedItemList<T> FRows;
};

class TPersonalList : public TRankedList<TPersonalItem>
{
public:
  // At most one row, or every row of the same club.
  bool IsSingleClub() const;
  bool HasFinalRows() const;

  bool RestartAfterFinal = false;
};

class TTeamList : public TRankedList<TTeamItem>
{
public:
  bool RestartAfterFinal = false;
};

class TUnlimitedSerieList : public TRankedList<TUnlimitedSerieItem>
{
};

class TChampionshipList : public TRankedList<TChampionshipItem>
{
};

class TIntervalList : public TRankedList<TIntervalItem>
{
};

class TDivisorList : public TRankedList<TDivisorItem>
{
public:
  // A row shows divisor score k + 1 only when it shares its first k scores
  // with a neighbour; the best score always stays.
  void ClearNeedlessDivisorScores();
};

class TCategoryClassItem
{
public:
  QString CategoryCode; // trimmed
  QString ClassCode;    // trimmed
  std::unique_ptr<TBaseDisciplineTypeList> List;
  QString Title;
  bool Decimal = false;
};
using TCategoryClassList = TOwnedItemList<TCategoryClassItem>;

class TDisciplineItem
{
public:
  bool HasDisciplineList() const { return DisciplineList != nullptr; }
  // Takes the list and frees it with the item.
  void SetOwnedDisciplineList(std::unique_ptr<TBaseDisciplineTypeList> list)
  {
    DisciplineList = std::move(list);
  }

  TCategoryClassList CategoryClasses;
  // The one list of a discipline grouped as a whole; readers borrow it.
  std::unique_ptr<TBaseDisciplineTypeList> DisciplineList;
  QString Description;
  QString DisciplineCode;
  bool MultiDiscipline = false;
  bool SpecialTieBreak = false;
  int DisciplineID = 0;
  int CompetitionDisciplineID = 0;
};

class TDisciplineList : public TOwnedItemList<TDisciplineItem>
{
public:
  // The first item with exactly that description and code, or a new one.
  TDisciplineItem *FindOrAdd(const QString &description, const QString &disciplineCode, int disciplineID,
                             int competitionDisciplineID, bool multiDiscipline);
};

class TDisciplineTypeItem
{
public:
  QString Description;
  TDisciplineList Disciplines;
  int Kind = 0; // 1 personal, 2 team, 3 unlimited serie, 4 championship, 5 interval, 6 divisor
};

using TDisciplineTypeList = TOwnedItemList<TDisciplineTypeItem>;

// The compact ranking of one final that the scoring-device links read.
class TMonitorFinalItem
{
public:
  QString FinalNumber; // the start position
  QString Rank;
  QString Total; // "##0.0"
  int ParticipantID = 0;
};

class TMonitorFinalList : public TOwnedItemList<TMonitorFinalItem>
{
public:
  // The rank of the participant's first row; -1 when it is not listed or
  // its rank is not a number.
  int GetRank(int participantID) const;

  int FinalID = 0;
};
