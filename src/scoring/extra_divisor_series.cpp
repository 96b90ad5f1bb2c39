#include "scoring/extra_divisor_series.h"

TExtraDivisorSeries::TExtraDivisorSeries()
    : TExtraSeries(FwClassOf<TDivisorSerieResult>(), QStringLiteral("BestDivisorScore ASC"))
{
}
