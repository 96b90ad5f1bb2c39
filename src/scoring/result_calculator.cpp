#include "scoring/result_calculator.h"

#include "framework/number_format.h"
#include "model/discipline_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/target.h"
#include "scoring/shot_item.h"

#include <cmath>

double TResultCalculator::ScoreFromPosition(const TDisciplineBO *discipline, const TTarget *target, double x,
                                            double y) const
{
  if (!discipline || !target)
    return -1.0;
  const double caliber = discipline->GetCaliberInMM();
  const double distance = std::sqrt(x * x + y * y);
  // The edge of the hole nearest the centre scores.
  const double edge = distance - caliber / 2.0;
  const TTargetRingBO *hit = target->FindHitRing(edge);
  const TTargetRingBO *inner = target->FindInnerRing(edge);
  if (!hit)
    return inner ? 0.0 : -1.0;
  const int hitNumber = hit->GetRingNumber();
  if (hitNumber <= 0)
    return hitNumber;

  const double hitRadius = hit->GetRingWidth() / 2.0;
  double band;
  double position;
  int step;
  if (inner)
  {
    const double innerRadius = inner->GetRingWidth() / 2.0;
    band = hitRadius - innerRadius;
    position = edge - innerRadius;
    step = inner->GetRingNumber() - hitNumber;
  }
  else
  {
    // Inside the innermost ring the band runs from the centre to where the
    // hole's edge leaves the ring.
    band = hitRadius + caliber / 2.0;
    position = distance;
    step = 1;
  }
  // An innermost ring of no width hit by a shot of no calibre exactly at the
  // centre leaves no band to divide: the shot gets the ring's number.
  if (band <= 0.0)
    return hitNumber;
  double fraction = (band - position) / band;
  if (fraction >= 1.0)
    fraction -= 0.0001; // only a shot exactly at the centre
  const double tenths = static_cast<double>(Trunc(fraction * 10.0 + 0.00000001)) / 10.0;
  return hitNumber + step * tenths;
}

bool TResultCalculator::IsInnerTenByPosition(const TDisciplineBO *discipline, double centreDistance) const
{
  if (!discipline)
    return false;
  const double caliber = discipline->GetCaliberInMM();
  return centreDistance - caliber / 2.0 <= discipline->GetInnerTenThresholdDistance() / 2.0;
}

void TResultCalculator::CalculateShotItemValue(const TDisciplineBO *discipline, const TTarget *target,
                                               TShotItem &shot) const
{
  if (shot.IsGetPositionNull())
    return;
  const double value = ScoreFromPosition(discipline, target, shot.XOffset, shot.YOffset);
  if (value < 0.0)
    return;
  shot.SetValue(value);
}

bool TResultCalculator::DecideInnerTen(const TDisciplineBO &discipline, double value, bool innerTen,
                                       bool hasPosition, double x, double y) const
{
  if (!discipline.IsInnerTenThresholdPointsNull())
    return value + 0.001 >= discipline.GetInnerTenThresholdPoints();
  if (discipline.IsInnerTenThresholdDistanceNull())
    return innerTen;
  if (!hasPosition)
    return false;
  return IsInnerTenByPosition(&discipline, std::sqrt(x * x + y * y));
}

namespace
{
// Every shot table row offers the same accessors under the same names.
template <class TRow> bool RowHasPosition(const TRow &shot)
{
  return !shot.IsXOffsetNull() && !shot.IsYOffsetNull();
}
} // namespace

template <class TRow>
void TResultCalculator::DecideRowInnerTen(const TDisciplineBO *discipline, TRow &shot) const
{
  if (!discipline)
    return;
  const bool innerTen = DecideInnerTen(*discipline, shot.GetShot(), shot.GetInnerTen(), RowHasPosition(shot),
                                       shot.GetXOffset(), shot.GetYOffset());
  if (innerTen != shot.GetInnerTen())
    shot.SetInnerTen(innerTen);
}

void TResultCalculator::CalculateShotInnerTen(const TDisciplineBO *discipline, TShotBO &shot) const
{
  DecideRowInnerTen(discipline, shot);
}

void TResultCalculator::CalculateSighterShotInnerTen(const TDisciplineBO *discipline,
                                                     TSighterShotBO &shot) const
{
  DecideRowInnerTen(discipline, shot);
}

void TResultCalculator::CalculateFinalShotInnerTen(const TDisciplineBO *discipline, TFinalShotBO &shot) const
{
  DecideRowInnerTen(discipline, shot);
}

void TResultCalculator::CalculateFinalSighterShotInnerTen(const TDisciplineBO *discipline,
                                                          TFinalSighterShotBO &shot) const
{
  DecideRowInnerTen(discipline, shot);
}

void TResultCalculator::CalculateShootOffShotInnerTen(const TDisciplineBO *discipline,
                                                      TFinalShootOffShotBO &shot) const
{
  DecideRowInnerTen(discipline, shot);
}

void TResultCalculator::CalculateShotItemInnerTen(const TDisciplineBO *discipline, TShotItem &shot) const
{
  if (!discipline)
    return;
  shot.InnerTen = DecideInnerTen(*discipline, shot.Value, shot.InnerTen, !shot.IsGetPositionNull(),
                                 shot.XOffset, shot.YOffset);
}

TResultCalculator &ResultCalculator()
{
  static TResultCalculator calculator;
  return calculator;
}
