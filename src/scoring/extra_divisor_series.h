#pragma once

// The extra divisor series of a participant, best (smallest divisor) first,
// each with its shots. A series without any divisor has no best one and
// goes after those that have one.

#include "scoring/divisor_serie_result.h"
#include "scoring/extra_series.h"

class TExtraDivisorSeries : public TExtraSeries
{
  FW_CLASS(TExtraDivisorSeries)

public:
  TExtraDivisorSeries();

  // After the sort: the series without a best divisor, which would compare
  // as 0 and so as the best of all, move behind the others in their order.
  void AfterLoad() override;

  TDivisorSerieResult *GetSerie(int index) const { return ItemAs<TDivisorSerieResult>(index); }
};
