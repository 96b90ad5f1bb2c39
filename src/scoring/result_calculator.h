#pragma once

// Scores a shot from its position: the decimal ring value from the target's
// rings and the discipline's calibre, and the inner-ten decision from the
// discipline's points or distance limit. Keeps no state.

class TDisciplineBO;
class TTarget;
class TShotItem;
class TShotBO;
class TSighterShotBO;
class TFinalShotBO;
class TFinalSighterShotBO;
class TFinalShootOffShotBO;

class TResultCalculator
{
public:
  // The decimal ring value of a shot at offset (x, y) mm from the centre:
  // the hit ring's number plus truncated tenths of the band the shot's edge
  // lies in. 0 for a shot outside every ring; -1 when discipline or target
  // is missing or the target has no ring numbered 0 or more.
  double ScoreFromPosition(const TDisciplineBO *discipline, const TTarget *target, double x, double y) const;
  // The shot's edge (the centre distance less half the calibre) lies within
  // the inner-ten circle (a diameter in mm).
  bool IsInnerTenByPosition(const TDisciplineBO *discipline, double centreDistance) const;
  // A shot with a position takes the ring value of it. A position that
  // cannot be scored (no discipline, target or scoring ring) leaves the
  // shot as it is, rather than giving it the value -1.
  void CalculateShotItemValue(const TDisciplineBO *discipline, const TTarget *target, TShotItem &shot) const;

  // The inner-ten flag of a shot: with a points limit, the value decides
  // (value + 0.001 >= limit); else with a distance limit, the position
  // decides (no position: not an inner ten); with neither the flag stays as
  // entered. Without a discipline nothing changes. Only the flag is set.
  void CalculateShotInnerTen(const TDisciplineBO *discipline, TShotBO &shot) const;
  void CalculateSighterShotInnerTen(const TDisciplineBO *discipline, TSighterShotBO &shot) const;
  void CalculateFinalShotInnerTen(const TDisciplineBO *discipline, TFinalShotBO &shot) const;
  void CalculateFinalSighterShotInnerTen(const TDisciplineBO *discipline, TFinalSighterShotBO &shot) const;
  void CalculateShootOffShotInnerTen(const TDisciplineBO *discipline, TFinalShootOffShotBO &shot) const;
  void CalculateShotItemInnerTen(const TDisciplineBO *discipline, TShotItem &shot) const;

private:
  // The new inner-ten flag of a shot with that value, flag and position
  // (hasPosition false: x and y are not looked at).
  bool DecideInnerTen(const TDisciplineBO &discipline, double value, bool innerTen, bool hasPosition,
                      double x, double y) const;
  template <class TRow> void DecideRowInnerTen(const TDisciplineBO *discipline, TRow &shot) const;
};

// The one calculator of the process, made on first use.
TResultCalculator &ResultCalculator();
