#pragma once

// The finals lists: the finalist rows that head a personal list, the team
// final rows that head a team list, the final result list with each
// finalist's final detail, the team final list and the device links'
// compact ranking of one final.

class TFwCustomSQLTransaction;
class TFinalItem;
class TFwQuery;
class TMonitorFinalList;
class TPersonalList;
class TResultListContext;
class TTeamList;

class TFinalListBuilder
{
public:
  explicit TFinalListBuilder(TResultListContext &context) : FContext(context) {}

  // The finalists of the class's final ranked on their final, numbered on
  // from n; only those with final shots when asked.
  void BuildFinalistRows(TFwCustomSQLTransaction &transaction, TPersonalList &list, bool onlyWithShots,
                         int &n, int winners, int classID);
  // The teams of the class's team finals ranked on their members' finals,
  // numbered on from n; only teams with final shots when asked.
  void BuildTeamFinalRows(TFwCustomSQLTransaction &transaction, TTeamList &list, bool onlyWithShots, int &n,
                          int winners, int classID);
  void BuildFinalResultList(TFwCustomSQLTransaction &transaction, TPersonalList &list, int finalID);
  void BuildTeamFinalList(TFwCustomSQLTransaction &transaction, TTeamList &list, int finalID);
  void BuildDeviceFinalList(TFwCustomSQLTransaction &transaction, TMonitorFinalList &list, int finalID);

private:
  // The final's shots and sums of a finalist row; the final result list
  // shows every shot of the final and a few more sums.
  void FillFinalDetail(TFwCustomSQLTransaction &transaction, TFinalItem &item, TFwQuery &query,
                       bool finalList);

  TResultListContext &FContext;
};
