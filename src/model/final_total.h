#pragma once

// A finalist's total with its final shots (relation "FinalShots") and
// shoot-off shots (relation "FinalShootOffShots"), both keyed by FinalID and
// FinalNumber of the total.

#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total_bo.h"

class TFwCustomContainer;

class TFinalTotal : public TFinalTotalBO
{
  FW_CLASS(TFinalTotal)

public:
  TFinalTotal();

  TFwCustomContainer &GetShots() const;
  TFwCustomContainer &GetShootOffShots() const;
  int GetShotCount() const;
  TFinalShotBO *GetShot(int index) const;
  int GetShootOffShotCount() const;
  TFinalShootOffShotBO *GetShootOffShot(int index) const;
  // A new shot row with this total's FinalID and FinalNumber; the caller
  // sets its shot number.
  TFinalShotBO *AddShot();
  TFinalShootOffShotBO *AddShootOffShot();

  // The shot with that number, or nullptr. Tries the row at position
  // number - 1 first (where it is once the shots are sorted), then scans.
  TFinalShotBO *FindShot(int shotNumber) const;
  // The stored shot (existing state) at the highest position whose number
  // lies in first..last; a shot entered but not stored yet is passed over.
  TFinalShotBO *FindLastExistingShot(int first, int last) const;
  TFinalShootOffShotBO *FindShootOffShot(int shotNumber, int shootOffNumber) const;
  // Scanning from the last shoot-off shot down, the first stored one at that
  // final shot; -1 matches any final shot.
  TFinalShootOffShotBO *FindLastExistingShootOffShot(int shotNumber) const;
  // The largest shot number of the final shots, 0 without shots.
  int GetHighestShotNumber() const;

  // Value texts "#0.0" in the user's decimal separator; empty when there is
  // no such shot, and also when the shot has no value yet (a shot not fired
  // is not a 0).
  QString GetShotText(int shotNumber) const;
  QString GetShootOffShotText(int shotNumber, int shootOffNumber) const;
  // Of the matching shoot-off shot at the highest position.
  QString GetLastShootOffShotText(int shotNumber) const;
  // The sum of the values of the final shots numbered first..last; shots
  // without a value count for nothing.
  double GetShotSum(int first, int last) const;
  // The same sum as "#0.0"; empty when the total has no final shots at all.
  QString GetShotSumText(int first, int last) const;
  // The sum of the values of the shoot-off shots at that final shot numbered
  // first..last.
  double GetShootOffSum(int shotNumber, int first, int last) const;
  // From the last final shot down, marks every shot without a value deleted
  // and stops at the first that has one.
  void TrimTrailingEmptyShots();
  // Orders the final shots by number and the shoot-off shots by final shot
  // and shoot-off number.
  void SortShots();

  // After the inherited hook: the shots in order.
  void AfterLoad() override;
  // After the inherited hook: every final and shoot-off shot gets the
  // total's FinalID and FinalNumber, so a renumbered finalist keeps its
  // shots.
  void BeforeStore() override;
  // After the inherited hook: the deleted shots are dropped.
  void AfterStore() override;
};
