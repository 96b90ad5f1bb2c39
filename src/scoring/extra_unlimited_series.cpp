#include "scoring/extra_unlimited_series.h"

TExtraUnlimitedSeries::TExtraUnlimitedSeries()
    : TExtraSeries(FwClassOf<TUnlimitedSerieResult>(), QStringLiteral("SerieNumber ASC"))
{
}
