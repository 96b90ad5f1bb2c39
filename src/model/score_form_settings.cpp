#include "model/score_form_settings.h"

TScoreFormSettings::TScoreFormSettings()
{
  SetSettingGroup(QStringLiteral("ScoreForm"));
  SetAutoPrintShooter(true);
  SetAutoPrintTeam(true);
  SetAutoPrintTelburo(true);
  SetShowUS(false);
  SetShowChampionship(false);
  SetShowPerformance(false);
  SetShowRecMed(false);
  SetShowDivisor(false);
  SetShowSign(false);
  SetShowYearResults(false);
  SetShowLane(true);
  SetShowSerie(true);
  SetShotOutput(1);
  SetPrintHighGraphic(true);
  SetPrintLowColor(0x808080);
  SetZoomType(ztCompleteSerie);
  SetMaxZoom(6);
  SetTopTextPersonal(QString());
  SetTopTextTeam(QString());
  SetTopTextUS(QString());
  SetTopTextDivisor(QString());
  SetTopTextAll(QString());
  SetBottomText1(QString());
  SetBottomText2(QString());
  SetDesignImage(QString());
  // Written for a new group; nothing reads or changes it.
  SetIntValue(u"SerieGraph", 1);
}
