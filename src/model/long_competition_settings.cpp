#include "model/long_competition_settings.h"

TLongCompetitionSettings::TLongCompetitionSettings()
{
  SetSettingGroup(QStringLiteral("LongCompetition"));
  SetDefaults();
}

void TLongCompetitionSettings::AfterLoad()
{
  TCustomCompetitionSettings::AfterLoad();
  if (GetCount() == 0)
    SetDefaults();
}

void TLongCompetitionSettings::SetDefaults()
{
  SetRoundDescription(QStringLiteral("Ronde"));
  SetCalculationType(lcctTotal);
  SetRoundType(lcrtNumber);
  SetStartRound(1);
  SetMinimumRounds(0);
  SetMaximumRounds(0);
  SetCalculateRounds(0);
  // Written with every new group; nothing reads or changes it.
  SetStringValue(u"Formula", QString());
}
