#include "model/start_card_settings.h"

TStartCardSettings::TStartCardSettings()
{
  SetSettingGroup(QStringLiteral("StartCard"));
  SetAutoPrint(false);
  SetShowAddress(true);
  SetShowZipCodePlace(true);
  SetShowPhone(true);
  SetShowBankAccount(false);
  SetShowUS(false);
  SetShowChampionship(false);
  SetShowPerformance(false);
  SetShowRecMed(false);
  SetShowLane(true);
  SetShowSerie(true);
  SetShowSign(true);
  SetTopText1(QString());
  SetTopText2(QString());
  SetBottomText1(QString());
  SetBottomText2(QString());
  SetExtraText(QString());
}
