#pragma once

// The result-list builder: turns the stored totals and sort keys of the open
// competition into the result-list tree (a whole result view) or into single
// ranked lists. Created per use; it copies the competition's disciplines and
// settings once (LoadCompetitionSettings) and only reads the database.

#include "scoring/result_list_model.h"
#include "scoring/team_competition_results.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TCompetitionBO;
class TCompetitionCategory;
class TCompetitionClass;
class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TFinalBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TLigaParticipantBO;
class TLigaResults;
class TLigaResultsCalculateParticipant;
class TLigaResultsParticipant;
class TLigaSettings;
class TLongCompetitionSettings;
class TMonitorResultList;
class TMonitorResultTeamList;
class TOpenMatchCompetitionSettings;
class TResultView;
class TSortkeyManager;

class TClubGroupItem
{
public:
  int ParticipantCount = 0;
  QString ClubLicense;
  QString ClubName;
  int ClubID = 0;
};
using TClubGroupList = TOwnedItemList<TClubGroupItem>;

class TCompetitionResultList
{
public:
  // Builds through the program's database object for the open competition.
  TCompetitionResultList();
  // Builds through that connection for that competition (its key and kind).
  TCompetitionResultList(TFwCustomSQLConnection &connection, const TCompetitionBO &competition);
  ~TCompetitionResultList();
  TCompetitionResultList(const TCompetitionResultList &) = delete;
  TCompetitionResultList &operator=(const TCompetitionResultList &) = delete;

  // Copies the competition cache's discipline tree, settings and period
  // settings under the cache's lock; the builder never reloads them itself.
  void LoadCompetitionSettings();
  // The same from the given objects (a caller with its own copies, tests).
  void LoadCompetitionSettings(const TCompetitionDisciplinesBO &disciplines,
                               const TOpenMatchCompetitionSettings &settings,
                               const TLongCompetitionSettings &longSettings);

  void CalculateResultView(TDisciplineTypeList &tree, const TResultView &view);

  void CalculatePersonalList(TPersonalList &list, int classID);
  void CalculateTeamList(TTeamList &list, int classID);
  bool CalculateUnlimitedSerieList(TUnlimitedSerieList &list, int classID);
  void CalculateChampionshipList(TChampionshipList &list, int classID);
  bool CalculateDivisorList(TDivisorList &list, int classID);
  bool CalculateIntervalList(TIntervalList &list, int classID);
  void CalculateFinalResultList(TPersonalList &list, int finalID);
  void CalculateTeamFinalList(TTeamList &list, int finalID);

  // The device links' compact ranking of one final.
  void BuildDeviceFinalList(TMonitorFinalList &list, int finalID);
  // Clubs with the most ranked participants first.
  void BuildClubGroups(TClubGroupList &list);

  // A league match: the pairs by position, their series, match points and
  // the team averages.
  void CalculateLigaResults(TLigaResults &results);
  // A team match: both teams' shooters with handicaps, and each team's sum
  // of its best totals.
  void CalculateTeamMatchResults(TTeamCompetitionResults &results);
  // Marks the best `count` totals of the team that are not reserves and
  // above 0, and makes their sum the team's total.
  static void BestTeamTotal(TTeamCompetitionTeamResult &team, int count);

  // Live standings from the shots of each first total, ranked by projected
  // performance, remembering the positions of the previous build of the
  // same list. classID and programNumber -1: all.
  void BuildMonitorPersonalList(TMonitorResultList &list, int classID, int programNumber);
  void BuildMonitorTeamList(TMonitorResultTeamList &list, int classID);

  // Per-category and per-discipline lists are built once until this reset.
  void ResetDoneLists();

  // Called with every SQL text just before it runs (tests and benchmarks).
  void SetSQLObserver(std::function<void(const QString &)> observer) { FSQLObserver = std::move(observer); }

  TCompetitionDisciplinesBO &GetDisciplines() const { return *FDisciplines; }
  TOpenMatchCompetitionSettings &GetSettings() const { return *FSettings; }
  TLongCompetitionSettings &GetLongSettings() const { return *FLongSettings; }

private:
  struct TClassInfo
  {
    TCompetitionDiscipline *Discipline = nullptr;
    TCompetitionCategory *Category = nullptr;
    TCompetitionClass *Class = nullptr;
  };

  int CompetitionKind() const;
  int CompetitionID() const;
  TClassInfo FindClassInfo(int classID) const;
  QString GetListTitle(int classID, int grouping) const;
  std::unique_ptr<TFwQuery> Query(const QString &sql);
  void InTransaction(const std::function<void()> &work);

  void BuildPeriodResultView(TDisciplineTypeList &tree, const TResultView &view);
  void BuildResultViewLists(TDisciplineTypeList &tree, const TResultView &view);
  static void RemoveEmptyLists(TDisciplineTypeList &tree);

  void BuildPersonalList(TPersonalList &list, int classID);
  void BuildFinalistRows(TPersonalList &list, bool onlyWithShots, int &n, int winners, int classID);
  void BuildTeamList(TTeamList &list, int classID);
  void BuildTeamFinalRows(TTeamList &list, bool onlyWithShots, int &n, int winners, int classID);
  bool BuildUnlimitedSerieList(TUnlimitedSerieList &list, int classID);
  void BuildChampionshipList(TChampionshipList &list, int classID);
  bool BuildDivisorList(TDivisorList &list, int classID);
  bool BuildIntervalList(TIntervalList &list, int classID);
  void BuildPeriodList(TPersonalList &list, int classID);
  void BuildFinalResultList(TPersonalList &list, int finalID);
  void BuildTeamFinalList(TTeamList &list, int finalID);

  // The grouping of an extra list: the query's selection and whether it
  // is to be built at all (false when built already in this pass).
  bool SelectGroup(int classID, int grouping, QString &condition, QString &joins);
  void SetGroupParams(TFwQuery &query, int classID, int grouping);
  void LoadFooterClasses(TBaseDisciplineTypeList &list, int classID, int kind);
  void SplitStageSeries(TPersonalItem &row, int stageCount, const TCompetitionCategory &category);
  bool LoadFinal(int finalID);
  void FillFinalDetail(TFinalItem &item, TFwQuery &query, bool finalList);

  void CalculateLigaPair(TLigaResults &results, int position, const TLigaParticipantBO *home,
                         const TLigaParticipantBO *away);
  void FillLigaParticipant(TLigaResults &results, TLigaResultsParticipant &row, int position,
                           const TLigaParticipantBO *participant, TLigaResultsCalculateParticipant &c);

  QString SerieText(int index) const;
  QString TotalText() const;
  void KeySeriesTexts(std::array<QString, 11> &series, int count) const;

  TFwCustomSQLConnection *FConnection = nullptr;
  const TCompetitionBO *FCompetition = nullptr;
  std::unique_ptr<TSortkeyManager> FSortkeyManager;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TLongCompetitionSettings> FLongSettings;
  QList<int> FDoneCategories;
  QList<int> FDoneDisciplines;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  // Of the build running now.
  TFwCustomSQLTransaction *FTransaction = nullptr;
  std::unique_ptr<TFinalBO> FFinal;
  std::function<void(const QString &)> FSQLObserver;
  // The league settings of the league match being calculated.
  const TLigaSettings *FLigaSettings = nullptr;
};
