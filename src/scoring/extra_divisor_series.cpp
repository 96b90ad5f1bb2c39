#include "scoring/extra_divisor_series.h"

TExtraDivisorSeries::TExtraDivisorSeries()
    : TExtraSeries(FwClassOf<TDivisorSerieResult>(), QStringLiteral("BestDivisorScore ASC"))
{
}

void TExtraDivisorSeries::AfterLoad()
{
  TExtraSeries::AfterLoad();
  int end = GetCount();
  for (int i = 0; i < end;)
  {
    if (GetSerie(i)->IsBestDivisorScoreNull())
    {
      Move(i, GetCount() - 1);
      --end;
    }
    else
      ++i;
  }
}
