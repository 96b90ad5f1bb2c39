#include "model/output_settings.h"

TOutputSettings::TOutputSettings()
{
  SetSettingGroup(QStringLiteral("Output"));
  SetCompetitionShortTitle(QStringLiteral("."));
  SetIncludingFinal(true);
  SetPresentationLanguageCode(QString());
  SetSortingType(ISSFAllNumbered);
  SetShotColorNormal(0x0000FF);
  SetShotColorBeforeMax(0x00FFFF);
  SetShotColorMax(0x00FF00);
  // Written for a new group; nothing reads or changes it.
  SetStringValue(u"ShooterDisplayFormat", QStringLiteral("[LASTNAME], [FIRSTNAME]"));
}
