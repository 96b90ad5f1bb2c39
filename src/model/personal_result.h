#pragma once

// A personal total with its series: loaded and stored together, the series
// in "PersonalSeries" by SerieNumber.

#include "model/personal_serie_bo.h"
#include "model/personal_total_bo.h"

class TPersonalResult : public TPersonalTotalBO
{
  FW_CLASS(TPersonalResult)

public:
  TPersonalResult();

  // A new series row appended to "PersonalSeries".
  TPersonalSerieBO *AddSerie();
  int GetSerieCount() const;
  TPersonalSerieBO *GetSerie(int index) const;
};
