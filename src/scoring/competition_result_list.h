#pragma once

// The result-list builder: turns the stored totals and sort keys of the open
// competition into the result-list tree (a whole result view) or into single
// ranked lists. Created per use; it copies the competition's disciplines and
// settings once (LoadCompetitionSettings) and only reads the database.
//
// It answers every entry point by the competition's kind and hands the
// building to one builder per list family, all over one shared context
// (result_list_context.h).

#include "scoring/result_list_model.h"
#include "scoring/team_competition_results.h"

#include <QString>

#include <functional>
#include <memory>

class TChampionshipIntervalListBuilder;
class TCompetitionBO;
class TCompetitionDisciplinesBO;
class TExtraSeriesListBuilder;
class TFinalListBuilder;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwQuery;
class TLigaResults;
class TLongCompetitionSettings;
class TMatchResultBuilder;
class TMonitorListBuilder;
class TMonitorResultList;
class TMonitorResultTeamList;
class TOpenMatchCompetitionSettings;
class TPersonalTeamListBuilder;
class TResultListContext;
class TResultView;
struct TCompetitionKindRule;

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
  // Builds through that connection for that competition (its key and kind),
  // each build in a transaction of its own: the monitors' and windows'
  // long-lived builders, which pass the program's connection and the open
  // competition.
  TCompetitionResultList(TFwCustomSQLConnection &connection, const TCompetitionBO &competition);
  // Builds in the caller's transaction for that competition: a builder for
  // one unit of work (a print), freed before the caller's scope ends.
  TCompetitionResultList(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition);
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
  void SetSQLObserver(std::function<void(const QString &)> observer);
  // Every query the builder runs goes through the wrapper, which hands on
  // the query (or one that forwards to it) for the builder to use.
  void SetQueryWrapper(std::function<std::unique_ptr<TFwQuery>(std::unique_ptr<TFwQuery>)> wrapper);

  TCompetitionDisciplinesBO &GetDisciplines() const;
  TOpenMatchCompetitionSettings &GetSettings() const;
  TLongCompetitionSettings &GetLongSettings() const;

private:
  explicit TCompetitionResultList(std::unique_ptr<TResultListContext> context);

  // How the entry of `rule` treats the open competition's kind; raises the
  // entry's text for a kind it does not serve.
  int Dispatch(const TCompetitionKindRule &rule) const;

  void BuildPeriodResultView(TDisciplineTypeList &tree, const TResultView &view);
  void BuildResultViewLists(TDisciplineTypeList &tree, const TResultView &view);
  static void RemoveEmptyLists(TDisciplineTypeList &tree);

  std::unique_ptr<TResultListContext> FContext;
  std::unique_ptr<TFinalListBuilder> FFinals;
  std::unique_ptr<TPersonalTeamListBuilder> FPersonalTeam;
  std::unique_ptr<TExtraSeriesListBuilder> FExtraSeries;
  std::unique_ptr<TChampionshipIntervalListBuilder> FChampionshipInterval;
  std::unique_ptr<TMatchResultBuilder> FMatches;
  std::unique_ptr<TMonitorListBuilder> FMonitor;
};
