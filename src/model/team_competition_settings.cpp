#include "model/team_competition_settings.h"

TTeamCompetitionSettings::TTeamCompetitionSettings()
{
  SetSettingGroup(QStringLiteral("TeamCompetition"));
  SetDefaults();
}

void TTeamCompetitionSettings::AfterLoad()
{
  TCustomCompetitionSettings::AfterLoad();
  if (GetCount() == 0)
    SetDefaults();
}

void TTeamCompetitionSettings::SetDefaults()
{
  SetMaxTeamParticipants(4);
  SetNonCompetitiveParticipants(1);
  SetParticipantsInTeam(3);
  SetClassCode(QString());
  SetTeamClubID1(0);
  SetTeamClubID2(0);
  SetTeamDescription1(QString());
  SetTeamDescription2(QString());
}
