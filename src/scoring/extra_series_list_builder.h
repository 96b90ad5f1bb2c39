#pragma once

// The extra-series lists: the best unlimited series and the divisor scores
// (smaller is better) of a class, its category or its competition
// discipline, as the competition's grouping setting of each list chooses.
// Each returns whether it built the list: a category or discipline list is
// built once per pass.

class TFwCustomSQLTransaction;
class TDivisorList;
class TResultListContext;
class TUnlimitedSerieList;

class TExtraSeriesListBuilder
{
public:
  explicit TExtraSeriesListBuilder(TResultListContext &context) : FContext(context) {}

  bool BuildUnlimitedSerieList(TFwCustomSQLTransaction &transaction, TUnlimitedSerieList &list, int classID);
  bool BuildDivisorList(TFwCustomSQLTransaction &transaction, TDivisorList &list, int classID);

private:
  TResultListContext &FContext;
};
