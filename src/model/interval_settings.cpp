#include "model/interval_settings.h"

TIntervalSettings::TIntervalSettings()
{
  SetSettingGroup(QStringLiteral("Interval"));
  SetIntervalNumber(5);
  SetIntervalPriceType(iptDiscipline);
  SetStartNumber(1);
  SetMarkAlwaysFirst(true);
}
