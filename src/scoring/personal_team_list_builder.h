#pragma once

// The personal and team lists of one class: ranked on the stored sort keys,
// headed by the finalists of the class's final when the output includes
// finals; and the personal list of a period competition, ranked on the
// period keys with every round's total.

class TFwCustomSQLTransaction;
class TFinalListBuilder;
class TPersonalList;
class TResultListContext;
class TTeamList;

class TPersonalTeamListBuilder
{
public:
  TPersonalTeamListBuilder(TResultListContext &context, TFinalListBuilder &finals)
      : FContext(context), FFinals(finals)
  {
  }

  void BuildPersonalList(TFwCustomSQLTransaction &transaction, TPersonalList &list, int classID);
  void BuildTeamList(TFwCustomSQLTransaction &transaction, TTeamList &list, int classID);
  void BuildPeriodList(TFwCustomSQLTransaction &transaction, TPersonalList &list, int classID);

private:
  // Whether the class's first final restarts the numbering, when the
  // output includes finals.
  bool RestartsAfterFinal(TFwCustomSQLTransaction &transaction, int classID, bool teamList);

  TResultListContext &FContext;
  TFinalListBuilder &FFinals;
};
