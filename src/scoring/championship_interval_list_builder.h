#pragma once

// The championship list of a class (ranked on the championship formula's
// keys) and the interval list (the personal ranking with a prize at every
// interval), the latter per class, category or competition discipline as
// the interval settings choose.

class TFwCustomSQLTransaction;
class TChampionshipList;
class TIntervalList;
class TResultListContext;

class TChampionshipIntervalListBuilder
{
public:
  explicit TChampionshipIntervalListBuilder(TResultListContext &context) : FContext(context) {}

  void BuildChampionshipList(TFwCustomSQLTransaction &transaction, TChampionshipList &list, int classID);
  // Whether it built the list: a category or discipline list is built once
  // per pass.
  bool BuildIntervalList(TFwCustomSQLTransaction &transaction, TIntervalList &list, int classID);

private:
  TResultListContext &FContext;
};
