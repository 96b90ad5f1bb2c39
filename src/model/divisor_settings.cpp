#include "model/divisor_settings.h"

TDivisorSettings::TDivisorSettings()
{
  SetSettingGroup(QStringLiteral("Divisor"));
  SetShots(10);
  SetCalculationType(dctDiscipline);
  SetMaximumScore(0);
}
