#pragma once

// The rows that one received shot becomes, and the decisions around them.
// Both lane-control windows and the import queue store shots through these
// routines, so a shot lands the same way whichever road it took; the caller
// owns the transaction and commits or rolls back the whole event.

#include "framework/number_format.h"

class TDisciplineBO;
class TFwCustomSQLTransaction;

// What a lane reports of one shot.
struct TLaneShotValues
{
  int ShotNumber = 0;
  double Value = 0.0;
  double X = 0.0;
  double Y = 0.0;
  // The installation's time as a date-time value (seconds / 86400).
  TDateTime Duration = 0.0;
  // Senders other than a lane may not know the position (both offsets are
  // then stored null) or the time (null), and may tell the inner-ten flag.
  bool HasPosition = true;
  bool HasDuration = true;
  // -1: the result calculator decides; 0 or 1: as the sender says.
  int InnerTen = -1;
};

// Where a final shot goes.
struct TShootOffDecision
{
  bool IsShootOff = false;
  int ShotNumber = 0;
  int ShootOffNumber = 1;
};

namespace LaneShotRows
{
// The display type of the final control panel's shoot-off display.
constexpr int KShootOffDisplayType = 4;

// The date-time value of an installation's time in seconds.
TDateTime DurationOfSeconds(double seconds);

// A sighter shot of the total (overwrites one with that number).
void StoreSighterShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline,
                      int participantID, int totalNumber, const TLaneShotValues &shot);
// A match shot of the total. With refuseExisting a shot already stored under
// that number stays as it is and the result is false; otherwise the row is
// written and the result is true.
bool StoreShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int participantID,
               int totalNumber, const TLaneShotValues &shot, bool refuseExisting);
// A new Totals row, not completed and not printed, created now.
void CreateTotals(TFwCustomSQLTransaction &transaction, int participantID, int totalNumber);

// A sighter shot of a finalist.
void StoreFinalSighterShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int finalID,
                           int finalNumber, const TLaneShotValues &shot);
// A final shot under shot.ShotNumber; then the finalist's final total
// becomes the sum of final shots 1 to finalShots.
void StoreFinalShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline, int finalID,
                    int finalNumber, const TLaneShotValues &shot, int finalShots);
void StoreFinalShootOffShot(TFwCustomSQLTransaction &transaction, const TDisciplineBO *discipline,
                            int finalID, int finalNumber, const TLaneShotValues &shot, int shootOffNumber);
// Sets the finalist's FinalTotals.Total to the sum of its final shots
// numbered 1 to finalShots (shots without a value count for nothing).
void UpdateFinalTotal(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber, int finalShots);

// Whether final shot n (the installation's running number, which counts the
// shoot-off shots too) is a shoot-off shot, and under which numbers it goes:
// while the final's latest display is the shoot-off display, the shot is a
// shoot-off shot at the display's shot number, one above the finalist's
// shoot-off shots there; otherwise it is final shot n less the finalist's
// shoot-off shots.
TShootOffDecision CheckShootOff(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber, int n);

// Whether the finalist's FinalTotals row exists: final shots of anybody
// else have no total to belong to.
bool FinalTotalExists(TFwCustomSQLTransaction &transaction, int finalID, int finalNumber);
} // namespace LaneShotRows
