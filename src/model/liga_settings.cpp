#include "model/liga_settings.h"

TLigaSettings::TLigaSettings()
{
  SetSettingGroup(QStringLiteral("Liga"));
  SetDefaults();
}

void TLigaSettings::AfterLoad()
{
  TCustomCompetitionSettings::AfterLoad();
  if (GetCount() == 0)
    SetDefaults();
}

void TLigaSettings::SetDefaults()
{
  SetParticipantNumber(5);
  SetPointsByWin(1);
  SetPointsByEqual(0);
  SetPointsByLose(0);
  SetPointsByWinSerie(0);
  SetPointsByEqualSerie(0);
  SetPointsByLoseSerie(0);
  SetDisplayType(4);
  SetTeamClubID1(0);
  SetTeamClubID2(0);
  SetTeamDescription1(QString());
  SetTeamDescription2(QString());
  SetColorBackground(0x600000); // dark blue
  SetColorTeam1(0x00FFFF);      // yellow
  SetColorTeam2(0x00FF00);      // green
  SetColorAverage(0x808080);
  SetColorHighlight(0xFFFFFF);
  SetShotColorNormal(0x0080FF);
  SetShotColorBeforeMax(0xFF8000);
  SetShotColorMax(0x00FF00);
}
