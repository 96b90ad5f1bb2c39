#pragma once

// The live monitor lists, computed straight from the shots of each
// participant's first total: the personal list (one row per participant)
// and the team list (one row per team, its members below it). Both run
// one build: the same query over the participants and their totals, the
// same row figures from the shots, the ranking, and the positions of the
// previous build kept by ID.

class TFwCustomSQLTransaction;
class TMonitorResultList;
class TMonitorResultTeamList;
class TResultListContext;

class TMonitorListBuilder
{
public:
  explicit TMonitorListBuilder(TResultListContext &context) : FContext(context) {}

  // classID and programNumber -1: all.
  void BuildPersonalList(TFwCustomSQLTransaction &transaction, TMonitorResultList &list, int classID,
                         int programNumber);
  // classID -1: all.
  void BuildTeamList(TFwCustomSQLTransaction &transaction, TMonitorResultTeamList &list, int classID);

private:
  template <class TList, class TRows>
  void Build(TFwCustomSQLTransaction &transaction, TList &list, TRows &rows, int classID, int programNumber);

  TResultListContext &FContext;
};
