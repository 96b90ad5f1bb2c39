/*
 * Turns one reported shot into database rows inside a transaction that the caller owns; nothing
 * here commits. Each Store routine fills a row's key and loads the row if it exists, so a shot
 * under the same number is overwritten. It then copies the values with SetValues, and
 * DecideInnerTen asks the result calculator when the sender gave no inner-ten flag. StoreFinalShot
 * also recomputes the finalist's final total with a SUM query. CheckShootOff and FinalTotalExists
 * read the tables to decide where a final shot goes.
 */
#include "links/lane_shot_rows.h"

#include "framework/sql_transaction.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/final_total_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/totals_bo.h"
#include "scoring/pooled_statement.h"
#include "scoring/result_calculator.h"

namespace LaneShotRows
{
namespace
{
template <class TRow> void SetValues(TRow &row, const TLaneShotValues &shot)
{
  // A missing duration or position is cleared rather than left alone, so a row loaded from an
  // earlier shot under the same number keeps none of its old time or offsets.
  row.SetShot(shot.Value);
  if (shot.HasDuration)
    row.SetDuration(shot.Duration);
  else
    row.ClearDuration();
  if (shot.HasPosition)
  {
    row.SetXOffset(shot.X);
    row.SetYOffset(shot.Y);
  }
  else
  {
    row.ClearXOffset();
    row.ClearYOffset();
  }
  // Without a flag from the sender the calculator decides from the
  // discipline, and where it has no rule the shot is no inner ten (also
  // when it overwrites a row that was one).
  row.SetInnerTen(shot.InnerTen == 1);
}

template <class TRow, class TCalculate>
void DecideInnerTen(TRow &row, const TLaneShotValues &shot, TCalculate calculate)
{
  // Runs after SetValues, so a calculated flag replaces the provisional false. With InnerTen 0 or
  // 1 the sender's flag stays.
  if (shot.InnerTen < 0)
    calculate(row);
}
} // namespace

TDateTime DurationOfSeconds(double seconds)
{
  // A date-time value counts days, so the seconds are divided by the 86400 seconds of a day: 43.2
  // seconds become 0.0005.
  return seconds / 86400.0;
}

void StoreSighterShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline,
                      int participantID, int totalNumber, const TLaneShotValues &shot)
{
  TSighterShotBO row;
  row.SetParticipantID(participantID);
  row.SetTotalNumber(totalNumber);
  row.SetShotNumber(shot.ShotNumber);
  // The result of Load is not used here, because a sighter shot is written whether its row is new
  // or overwritten.
  transaction.Load(row);
  SetValues(row, shot);
  DecideInnerTen(row, shot, [&](auto &r) { TResultCalculator().CalculateSighterShotInnerTen(discipline, r); });
  transaction.Store(row);
}

bool StoreShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int participantID,
               int totalNumber, const TLaneShotValues &shot, bool refuseExisting)
{
  TShotBO row;
  row.SetParticipantID(participantID);
  row.SetTotalNumber(totalNumber);
  row.SetShotNumber(shot.ShotNumber);
  // Load reports whether the row exists. With refuseExisting an existing row is left untouched and
  // nothing is stored.
  if (transaction.Load(row) && refuseExisting)
    return false;
  SetValues(row, shot);
  DecideInnerTen(row, shot, [&](auto &r) { TResultCalculator().CalculateShotInnerTen(discipline, r); });
  transaction.Store(row);
  return true;
}

void CreateTotals(TFwCustomSQLTransaction &transaction, int participantID, int totalNumber)
{
  TTotalsBO totals;
  totals.SetParticipantID(participantID);
  totals.SetTotalNumber(totalNumber);
  totals.SetCompleted(false);
  totals.SetPrinted(false);
  // Created and Modified get the same instant from a single Now() call.
  const TDateTime now = Now();
  totals.SetCreated(now);
  totals.SetModified(now);
  transaction.Store(totals);
}

void StoreFinalSighterShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int finalID,
                           int finalNumber, const TLaneShotValues &shot)
{
  TFinalSighterShotBO row;
  row.SetFinalID(finalID);
  row.SetFinalNumber(finalNumber);
  row.SetShotNumber(shot.ShotNumber);
  transaction.Load(row);
  SetValues(row, shot);
  DecideInnerTen(row, shot, [&](auto &r) { TResultCalculator().CalculateFinalSighterShotInnerTen(discipline, r); });
  transaction.Store(row);
}

void StoreFinalShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int finalID,
                    int finalNumber, const TLaneShotValues &shot, int finalShots)
{
  TFinalShotBO row;
  row.SetFinalID(finalID);
  row.SetFinalNumber(finalNumber);
  row.SetShotNumber(shot.ShotNumber);
  transaction.Load(row);
  SetValues(row, shot);
  DecideInnerTen(row, shot, [&](auto &r) { TResultCalculator().CalculateFinalShotInnerTen(discipline, r); });
  transaction.Store(row);
  // The total is recomputed after the shot row is stored, so the SUM in UpdateFinalTotal already
  // includes this shot.
  UpdateFinalTotal(transaction, finalID, finalNumber, finalShots);
}

void StoreFinalShootOffShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline,
                            int finalID, int finalNumber, const TLaneShotValues &shot, int shootOffNumber)
{
  TFinalShootOffShotBO row;
  row.SetFinalID(finalID);
  row.SetFinalNumber(finalNumber);
  row.SetShotNumber(shot.ShotNumber);
  row.SetShootOffNumber(shootOffNumber);
  transaction.Load(row);
  SetValues(row, shot);
  DecideInnerTen(row, shot, [&](auto &r) { TResultCalculator().CalculateShootOffShotInnerTen(discipline, r); });
  transaction.Store(row);
}

void UpdateFinalTotal(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber, int finalShots)
{
  TFinalTotalBO total;
  total.SetFinalID(finalID);
  total.SetFinalNumber(finalNumber);
  // A total that is not there is not made here: a final shot belongs to a
  // finalist, and the callers only store final shots of finalists.
  if (!transaction.Load(total))
    return;
  // Only shots numbered 1 to finalShots that have a value count: with finalShots 10, shot 11 and
  // rows without a value are left out. With no matching rows the SUM is NULL, and that becomes 0.0
  // below.
  TPooledStatement query(
      transaction,
      QStringLiteral(
          "SELECT SUM(fs.Shot) AS Total FROM FinalShots fs WHERE fs.FinalID = :FinalID AND "
          "fs.FinalNumber = :FinalNumber AND fs.ShotNumber BETWEEN 1 AND :Shots AND fs.Shot IS NOT "
          "NULL"));
  query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  query->SetParamAsInteger(QStringLiteral("FinalNumber"), finalNumber);
  query->SetParamAsInteger(QStringLiteral("Shots"), finalShots);
  query->Open();
  const double sum =
      query->Eof() || query->IsNull(QStringLiteral("Total")) ? 0.0 : query->AsFloat(QStringLiteral("Total"));
  query->Close();
  total.SetTotal(sum);
  transaction.Store(total);
}

TShootOffDecision CheckShootOff(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber, int n)
{
  TShootOffDecision decision;
  decision.ShotNumber = n;
  // This value stays in force when the final has no display row. IsShootOff then stays false, and
  // only the count of all shoot-off shots affects the result.
  int displayShotNumber = 99;
  {
    // Only the display with the latest counter start counts. Its type tells whether a shoot-off is
    // on, and its shot number is where a shoot-off shot goes.
    TPooledStatement query(
        transaction,
        QStringLiteral("SELECT FinalDisplayID, DisplayType, ShotNumber FROM FinalDisplays WHERE FinalID = "
                       ":FinalID ORDER BY CounterStartTime DESC "));
    query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
    query->Open();
    if (!query->Eof())
    {
      decision.IsShootOff = query->AsInteger(QStringLiteral("DisplayType")) == KShootOffDisplayType;
      displayShotNumber = query->AsInteger(QStringLiteral("ShotNumber"));
    }
    query->Close();
  }
  // One query counts all of the finalist's shoot-off shots and, through the SUM of CASE, those
  // under the display's shot number. That SUM is NULL when there are no rows, hence the IsNull
  // check.
  TPooledStatement query(
      transaction,
      QStringLiteral("SELECT Count(*) AS ShootOffShots,   SUM(CASE WHEN fsos.ShotNumber = :ShotNumber THEN 1 "
                     "ELSE 0 END) AS "
                     "ShotNumberShootOffShots FROM FinalShootOffShots fsos WHERE fsos.FinalID = :FinalID and "
                     "fsos.FinalNumber = :FinalNumber "));
  query->SetParamAsInteger(QStringLiteral("ShotNumber"), displayShotNumber);
  query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  query->SetParamAsInteger(QStringLiteral("FinalNumber"), finalNumber);
  query->Open();
  int shootOffShots = 0;
  int atShotNumber = 0;
  if (!query->Eof())
  {
    shootOffShots = query->AsInteger(QStringLiteral("ShootOffShots"));
    if (!query->IsNull(QStringLiteral("ShotNumberShootOffShots")))
      atShotNumber = query->AsInteger(QStringLiteral("ShotNumberShootOffShots"));
  }
  query->Close();
  // Example: n 12 with two earlier shoot-off shots and no shoot-off display gives final shot 10.
  // Under a shoot-off display at shot number 3, where the finalist already has one shot, it gives
  // shoot-off shot 3 with ShootOffNumber 2.
  decision.ShotNumber = decision.IsShootOff ? displayShotNumber : n - shootOffShots;
  decision.ShootOffNumber = atShotNumber + 1;
  return decision;
}

bool FinalTotalExists(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber)
{
  TPooledStatement query(transaction, QStringLiteral("SELECT COUNT(*) AS Found FROM FinalTotals WHERE "
                                                     "FinalID = :FinalID AND FinalNumber = :FinalNumber"));
  query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  query->SetParamAsInteger(QStringLiteral("FinalNumber"), finalNumber);
  query->Open();
  // COUNT(*) yields one row; the Eof test only guards against an empty result.
  const bool found = !query->Eof() && query->AsInteger(QStringLiteral("Found")) > 0;
  query->Close();
  return found;
}
} // namespace LaneShotRows
