#include "model/unlimited_series_settings.h"

TUnlimitedSeriesSettings::TUnlimitedSeriesSettings()
{
  SetSettingGroup(QStringLiteral("UnlimitedSeries"));
  SetShots(10);
  SetCalculationType(uctClass);
  SetMaximumSeries(10);
}
