#pragma once

// The extra unlimited series of a participant, by SerieNumber, each with its
// shots.

#include "scoring/extra_series.h"
#include "scoring/unlimited_serie_result.h"

class TExtraUnlimitedSeries : public TExtraSeries
{
  FW_CLASS(TExtraUnlimitedSeries)

public:
  TExtraUnlimitedSeries();

  TUnlimitedSerieResult *GetSerie(int index) const { return ItemAs<TUnlimitedSerieResult>(index); }
};
