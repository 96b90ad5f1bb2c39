/*
 * Works out which round of a clay-target total is open, and stores that total's block of shots.
 * StoreShotgunBlock revives the result, saves its shots and judges it, then in one transaction
 * stores it and recalculates the participant's totals and links.
 */
#include "entry/shotgun_squad.h"

#include <algorithm>

#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/shot_bo.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

int ShotgunOpenRound(const TShotList &shots, int serieSize, int shotCount)
{
  serieSize = std::max(1, serieSize);
  int highest = 0;
  for (int n = 1; n < shots.GetCount(); ++n)
    if (!shots.GetShot(n).Empty)
      highest = n;
  const int lastRound = shotCount > 0 ? (shotCount - 1) / serieSize + 1 : 1;
  // Example with serieSize 25 and shotCount 100: lastRound is 4. A highest shot of 24 gives round
  // 1 and 25 gives round 2, while 100 gives 5, which is clamped to 4. No shots give round 1.
  return std::clamp(highest / serieSize + 1, 1, lastRound);
}

void StoreShotgunBlock(TFwCustomSQLConnection &connection, TParticipantResult &result, int participantID,
                       int shotCount)
{
  const TDateTime now = Now();
  if (result.IsExisting())
    result.SetModified(now);
  else
  {
    result.SetParticipantID(participantID);
    result.SetTotalNumber(0);
    result.SetCompleted(false);
    result.SetPrinted(false);
    result.SetCreated(now);
    result.SetModified(now);
  }
  // The delete is undone first, so a total that an earlier store marked deleted is judged again
  // below.
  result.UndoDelete();
  result.SaveShots();
  // Rows the write-back just marked deleted are cleared targets: they count
  // neither for completion nor against removing an emptied total.
  int shotRows = 0;
  for (int i = 0; i < result.GetShotCount(); ++i)
    if (!result.GetShotRow(i)->IsDeleted())
      ++shotRows;
  // Once set, completion stays set.
  result.SetCompleted(shotRows == shotCount || result.GetCompleted());
  if (shotRows == 0 && !result.GetCompleted())
    result.MarkDeleted();
  TFwTransactionScope scope(connection);
  scope->Store(result);
  TParticipantCalculateTotals calculation;
  calculation.Execute(*scope, participantID, 0);
  TCalculateLinks links;
  links.Execute(*scope, participantID, 0);
  scope.Commit();
}
