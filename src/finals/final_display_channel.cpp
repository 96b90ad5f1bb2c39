/*
 * Stores a final display row with a countdown start taken from the database server's clock, reads
 * back the row whose countdown started last, and turns a stored server-time start into the seconds
 * a monitor shows. StoreFinalDisplay writes what ReadLastStartedFinalDisplay and the monitors
 * later read. LocalCounterStartTime has to run first, because CountdownRemainingSeconds expects a
 * start in the monitor's own clock.
 */
#include "finals/final_display_channel.h"

#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/final_display_bo.h"

#include <memory>

namespace
{
// TDateTime counts days, so seconds are divided by this to become a day fraction: 30 seconds is 30
// / 86400, about 0.000347 days.
constexpr double KSecondsPerDay = 86400.0;
constexpr int KLongestCountdown = 4999;
} // namespace

TDateTime ReadServerTime(TFwCustomSQLTransaction &transaction)
{
  const std::unique_ptr<TFwQuery> query =
      transaction.CreateQuery(QStringLiteral("SELECT CURRENT_TIMESTAMP AS DT FROM RDB$DATABASE"));
  query->Open();
  const TDateTime value = query->AsDateTime(QStringLiteral("DT"));
  query->Close();
  return value;
}

bool StoreFinalDisplay(TFwCustomSQLConnection &connection, TFinalDisplayBO &display,
                       int secondsBeforeServerTime)
{
  const bool pending = display.GetCounterStartPending();
  if (!pending && !display.IsModified())
    return false;
  TFwTransactionScope scope(connection);
  if (pending)
    display.SetCounterStartTime(ReadServerTime(*scope) - secondsBeforeServerTime / KSecondsPerDay);
  // Asked again instead of reusing the first check, so whatever the start-time setter above
  // changes is part of the store.
  if (display.IsModified())
    scope->Store(display);
  scope.Commit();
  if (pending)
    display.SetCounterStartPending(false);
  return true;
}

bool ReadLastStartedFinalDisplay(TFwCustomSQLTransaction &transaction, int finalID,
                                 TLastStartedFinalDisplay &display)
{
  // Newest start first, and only the first row is read; with no row, display keeps the values it
  // came in with.
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(
      QStringLiteral("SELECT FinalDisplayID, DisplayType, ShotNumber FROM FinalDisplays "
                     "WHERE FinalID = :FinalID ORDER BY CounterStartTime DESC "));
  transaction.SetParamAsInteger(*query, QStringLiteral("FinalID"), finalID);
  query->Open();
  const bool found = !query->Eof();
  if (found)
  {
    display.FinalDisplayID = query->AsInteger(QStringLiteral("FinalDisplayID"));
    display.DisplayType = query->AsInteger(QStringLiteral("DisplayType"));
    display.ShotNumber = query->AsInteger(QStringLiteral("ShotNumber"));
  }
  query->Close();
  return found;
}

int ShownDisplayType(int displayType)
{
  return displayType >= fdtNone && displayType <= fdtPresentation ? displayType : fdtNone;
}

TDateTime LocalCounterStartTime(TDateTime localNow, TDateTime serverNow, TDateTime counterStartTime)
{
  return localNow - serverNow + counterStartTime;
}

int CountdownRemainingSeconds(int countdownDuration, TDateTime localStartTime, TDateTime localNow)
{
  // Whole milliseconds first, so that a start exactly n seconds ago counts n
  // seconds whatever the rounding of the day fractions.
  const qint64 elapsedMs = Round((localNow - localStartTime) * KSecondsPerDay * 1000.0);
  // Integer division drops the part second: 12 400 ms elapsed of a 30-second countdown gives 30 -
  // 12 = 18.
  const qint64 remaining = countdownDuration - elapsedMs / 1000;
  if (remaining < 0 || remaining > KLongestCountdown)
    return 0;
  return static_cast<int>(remaining);
}
