#pragma once

// The extra divisor series of a participant, best (smallest divisor) first,
// each with its shots.

#include "scoring/divisor_serie_result.h"
#include "scoring/extra_series.h"

class TExtraDivisorSeries : public TExtraSeries
{
  FW_CLASS(TExtraDivisorSeries)

public:
  TExtraDivisorSeries();

  TDivisorSerieResult *GetSerie(int index) const { return ItemAs<TDivisorSerieResult>(index); }
};
