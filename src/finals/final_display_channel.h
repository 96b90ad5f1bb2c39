#pragma once

// The final display row as the channel between one control panel and any
// number of final monitors: the panel's store with the server's time for a
// countdown start, the row the scoring links ask for, and the clock rule by
// which every monitor counts down in step with the others.
//
// The database server's clock is the common time of all workstations: a
// countdown start is stored in server time, and every monitor converts it to
// its own clock with the same server query.

#include "framework/number_format.h"

class TFinalDisplayBO;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;

// "SELECT CURRENT_TIMESTAMP AS DT FROM RDB$DATABASE" in the transaction.
TDateTime ReadServerTime(TFwCustomSQLTransaction &transaction);

// Stores the row in a short read-write transaction of its own, and only when
// it is modified or waits for a countdown start. While CounterStartPending
// is set, CounterStartTime becomes the server's time, read in the storing
// transaction, minus secondsBeforeServerTime (a stop places the start so far
// back that the countdown has ended on every monitor). The flag is cleared
// only after the commit: a failed store rolls back, raises, and leaves the
// flag set, so the next store takes the server's time again. True when a
// store ran.
bool StoreFinalDisplay(TFwCustomSQLConnection &connection, TFinalDisplayBO &display,
                       int secondsBeforeServerTime = 0);

// The display of a final whose countdown started last, as the electronic
// scoring links read it: DisplayType 4 (shoot-off) tells them that an
// arriving shot is a shoot-off shot for ShotNumber.
struct TLastStartedFinalDisplay
{
  int FinalDisplayID = 0;
  int DisplayType = 0;
  int ShotNumber = 0;
};
// False when no display shows the final.
bool ReadLastStartedFinalDisplay(TFwCustomSQLTransaction &transaction, int finalID,
                                 TLastStartedFinalDisplay &display);

// A stored display type outside 0..5 (another program wrote it) shows as
// nothing.
int ShownDisplayType(int displayType);

// A monitor's own clock reading of a countdown start stored in server time:
// its current time minus the server's time plus the stored start.
TDateTime LocalCounterStartTime(TDateTime localNow, TDateTime serverNow, TDateTime counterStartTime);

// The seconds a monitor shows: the duration minus the whole seconds elapsed
// since the local start; a result below 0 or above 4999 counts as 0, which
// shows the countdown as ended.
int CountdownRemainingSeconds(int countdownDuration, TDateTime localStartTime, TDateTime localNow);
