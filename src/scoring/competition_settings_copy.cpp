#include "scoring/competition_settings_copy.h"

#include "framework/sql_transaction.h"
#include "model/custom_competition_settings.h"
#include "model/open_match_competition_settings.h"

void CopyOpenMatchSettings(TFwCustomSQLTransaction &transaction, int competitionID,
                           TOpenMatchCompetitionSettings &target)
{
  target.SetCompetitionID(competitionID);
  transaction.Load(target);
}

void CopyLongCompetitionSettings(TFwCustomSQLTransaction &transaction, int competitionID,
                                 TCustomCompetitionSettings &target)
{
  target.SetSettingGroup(QStringLiteral("LongCompetition"));
  target.SetCompetitionID(competitionID);
  transaction.Load(target);
}
