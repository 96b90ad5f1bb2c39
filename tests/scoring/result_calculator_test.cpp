// The result calculator: ring values from shot positions and the inner-ten
// decision for every kind of shot.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/discipline_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/target.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

namespace result_calculator_test
{

namespace
{

// Rings as (number, diameter in mm), in container order.
std::unique_ptr<TTarget> MakeTarget(std::initializer_list<std::pair<int, double>> rings)
{
  auto target = std::make_unique<TTarget>();
  for (const auto &[number, width] : rings)
  {
    TTargetRingBO *ring = target->AddTargetRing();
    ring->SetRingNumber(number);
    ring->SetRingWidth(width);
  }
  return target;
}

std::unique_ptr<TDisciplineBO> MakeDiscipline(double caliber, const QString &unit = QStringLiteral("mm"))
{
  auto discipline = std::make_unique<TDisciplineBO>();
  discipline->SetCaliber(caliber);
  discipline->SetCaliberUnit(unit);
  return discipline;
}

TEST(ScoreFromPosition, DecimalRingValuesOfAnAirRifleFace)
{
  const auto target = MakeTarget({{10, 0.5}, {9, 15.5}, {8, 30.5}});
  const auto discipline = MakeDiscipline(4.5);
  struct Case
  {
    double x, y, value;
  };
  const Case cases[] = {
      {0.0, 0.0, 10.9},  // the exact centre
      {2.5, 0.0, 10.0},  // the hole's edge on the ten ring's edge
      {1.5, -2.0, 10.0}, // the same distance in another direction
      {0.0, 9.0, 9.1},   // 9 plus the truncated tenths of (7.75 - 6.75) / (7.75 - 0.25)
      {6.25, 0.0, 9.5},  // halfway the nine band
      {10.0, 0.0, 9.0},  // on the nine ring's edge
      {0.0, 17.5, 8.0},  // on the outermost edge
      {0.0, 17.6, 0.0},  // outside every ring
      {-40.0, 40.0, 0.0},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_NEAR(ResultCalculator().ScoreFromPosition(discipline.get(), target.get(), c.x, c.y), c.value,
                1e-9);
  }
}

TEST(ScoreFromPosition, UnscorableShotsAndSpecialRings)
{
  const auto discipline = MakeDiscipline(4.5);
  const TResultCalculator &calculator = ResultCalculator();
  const auto noRings = MakeTarget({});
  const auto negative = MakeTarget({{-1, 10.0}, {-2, 20.0}});
  EXPECT_EQ(calculator.ScoreFromPosition(discipline.get(), noRings.get(), 0.0, 0.0), -1.0);
  EXPECT_EQ(calculator.ScoreFromPosition(discipline.get(), negative.get(), 1.0, 0.0), -1.0);
  EXPECT_EQ(calculator.ScoreFromPosition(discipline.get(), nullptr, 0.0, 0.0), -1.0);
  EXPECT_EQ(calculator.ScoreFromPosition(nullptr, noRings.get(), 0.0, 0.0), -1.0);

  // A hit ring numbered 0 gives exactly 0; the ring numbered -1 is never
  // hit, so the shot lies outside the scoring rings.
  const auto zero = MakeTarget({{1, 10.0}, {0, 20.0}, {-1, 40.0}});
  EXPECT_EQ(calculator.ScoreFromPosition(discipline.get(), zero.get(), 9.0, 0.0), 0.0);
  EXPECT_EQ(calculator.ScoreFromPosition(discipline.get(), zero.get(), 15.0, 0.0), 0.0);

  // Rings that skip a number scale the tenths by the gap.
  const auto gap = MakeTarget({{10, 0.5}, {8, 15.5}});
  EXPECT_NEAR(calculator.ScoreFromPosition(discipline.get(), gap.get(), 9.0, 0.0), 8.2, 1e-9);

  // Two rings of the same width: the first in the container scores.
  const auto tie = MakeTarget({{10, 0.5}, {11, 0.5}, {9, 15.5}});
  EXPECT_NEAR(calculator.ScoreFromPosition(discipline.get(), tie.get(), 0.0, 0.0), 10.9, 1e-9);
  const auto tieOuter = MakeTarget({{10, 0.5}, {7, 15.5}, {9, 15.5}});
  EXPECT_NEAR(calculator.ScoreFromPosition(discipline.get(), tieOuter.get(), 9.0, 0.0), 7.3, 1e-9);

  // An innermost ring of no width hit dead centre by a shot of no calibre
  // gets the ring's number.
  const auto point = MakeTarget({{10, 0.0}, {9, 10.0}});
  const auto noCalibre = MakeDiscipline(0.0);
  EXPECT_EQ(calculator.ScoreFromPosition(noCalibre.get(), point.get(), 0.0, 0.0), 10.0);
}

TEST(ScoreFromPosition, InchCalibresAreRecognisedInAnyLetterCase)
{
  const auto target = MakeTarget({{10, 0.5}, {9, 15.5}, {8, 30.5}});
  // 0.177 inch is 4.4958 mm: at 2.5 mm the edge lies 0.0021 mm outside the
  // ten ring.
  for (const char *unit : {"inch", "Inch", "INCH", " inch"})
  {
    SCOPED_TRACE(unit);
    const auto discipline = MakeDiscipline(0.177, QString::fromLatin1(unit));
    EXPECT_NEAR(ResultCalculator().ScoreFromPosition(discipline.get(), target.get(), 2.5, 0.0), 9.9, 1e-9);
  }
}

TEST(CalculateShotItemValue, APositionedShotTakesTheValueOfItsPosition)
{
  const auto target = MakeTarget({{10, 0.5}, {9, 15.5}});
  const auto discipline = MakeDiscipline(4.5);
  TShotItem positioned;
  positioned.SetXOffset(0.0);
  positioned.SetYOffset(9.0);
  ResultCalculator().CalculateShotItemValue(discipline.get(), target.get(), positioned);
  EXPECT_FALSE(positioned.Empty);
  EXPECT_NEAR(positioned.Value, 9.1, 1e-9);

  TShotItem typed;
  typed.SetValue(7.0);
  ResultCalculator().CalculateShotItemValue(discipline.get(), target.get(), typed);
  EXPECT_EQ(typed.Value, 7.0);

  // Without a scoring target the shot keeps its value rather than -1.
  TShotItem unscorable;
  unscorable.SetValue(8.4);
  unscorable.SetXOffset(1.0);
  unscorable.SetYOffset(1.0);
  ResultCalculator().CalculateShotItemValue(discipline.get(), nullptr, unscorable);
  EXPECT_EQ(unscorable.Value, 8.4);
  const auto noRings = MakeTarget({});
  ResultCalculator().CalculateShotItemValue(discipline.get(), noRings.get(), unscorable);
  EXPECT_EQ(unscorable.Value, 8.4);
}

// One shot of any kind, seen through what the inner-ten decision reads.
struct ShotUnderTest
{
  std::function<void(double value, bool innerTen, const double *x, const double *y)> Set;
  std::function<void(const TDisciplineBO *)> Calculate;
  std::function<bool()> InnerTen;
};

template <class TRow>
ShotUnderTest RowShot(std::shared_ptr<TRow> row,
                      void (TResultCalculator::*op)(const TDisciplineBO *, TRow &) const)
{
  return {[row](double value, bool innerTen, const double *x, const double *y)
          {
            row->SetShot(value);
            row->SetInnerTen(innerTen);
            if (x)
              row->SetXOffset(*x);
            else
              row->ClearXOffset();
            if (y)
              row->SetYOffset(*y);
            else
              row->ClearYOffset();
          },
          [row, op](const TDisciplineBO *discipline) { (ResultCalculator().*op)(discipline, *row); },
          [row] { return row->GetInnerTen(); }};
}

std::vector<std::pair<const char *, ShotUnderTest>> EveryKindOfShot()
{
  auto item = std::make_shared<TShotItem>();
  return {
      {"TShotBO", RowShot(std::make_shared<TShotBO>(), &TResultCalculator::CalculateShotInnerTen)},
      {"TSighterShotBO",
       RowShot(std::make_shared<TSighterShotBO>(), &TResultCalculator::CalculateSighterShotInnerTen)},
      {"TFinalShotBO",
       RowShot(std::make_shared<TFinalShotBO>(), &TResultCalculator::CalculateFinalShotInnerTen)},
      {"TFinalSighterShotBO", RowShot(std::make_shared<TFinalSighterShotBO>(),
                                      &TResultCalculator::CalculateFinalSighterShotInnerTen)},
      {"TFinalShootOffShotBO",
       RowShot(std::make_shared<TFinalShootOffShotBO>(), &TResultCalculator::CalculateShootOffShotInnerTen)},
      {"TShotItem",
       {[item](double value, bool innerTen, const double *x, const double *y)
        {
          item->SetValue(value);
          item->InnerTen = innerTen;
          item->ClearPosition();
          if (x && y)
          {
            item->SetXOffset(*x);
            item->SetYOffset(*y);
          }
        },
        [item](const TDisciplineBO *discipline)
        { ResultCalculator().CalculateShotItemInnerTen(discipline, *item); },
        [item] { return item->InnerTen; }}},
  };
}

TEST(InnerTen, EveryKindOfShotFollowsTheSameRule)
{
  // Points limit 10.3; a whole-point limit 10; a distance limit of 5 mm
  // (diameter) with a 4.5 mm calibre: the centre may lie 4.75 mm out; both
  // limits (points win); neither.
  auto points = MakeDiscipline(4.5);
  points->SetInnerTenThresholdPoints(10.3);
  auto whole = MakeDiscipline(4.5);
  whole->SetInnerTenThresholdPoints(10.0);
  auto distance = MakeDiscipline(4.5);
  distance->SetInnerTenThresholdDistance(5.0);
  auto both = MakeDiscipline(4.5);
  both->SetInnerTenThresholdPoints(10.3);
  both->SetInnerTenThresholdDistance(5.0);
  auto neither = MakeDiscipline(4.5);
  // 0.177 inch written "Inch": 4.4958 mm for the distance test as well, so
  // the centre may lie 4.7479 mm out.
  auto inch = MakeDiscipline(0.177, QStringLiteral("Inch"));
  inch->SetInnerTenThresholdDistance(5.0);

  const double near = 4.75;
  const double far = 4.76;
  const double justIn = 4.7479;
  const double justOut = 4.7480;
  const double zero = 0.0;
  struct Case
  {
    const char *name;
    const TDisciplineBO *discipline;
    double value;
    bool innerTenBefore;
    const double *x;
    const double *y;
    bool innerTenAfter;
  };
  const Case cases[] = {
      {"points, 10.3", points.get(), 10.3, false, &far, &zero, true},
      {"points, 10.2", points.get(), 10.2, true, &zero, &zero, false},
      {"whole, 10.0", whole.get(), 10.0, false, nullptr, nullptr, true},
      {"whole, 9.9", whole.get(), 9.9, true, nullptr, nullptr, false},
      {"distance, no position", distance.get(), 10.9, true, nullptr, nullptr, false},
      {"distance, one offset", distance.get(), 10.9, true, &zero, nullptr, false},
      {"distance, on the limit", distance.get(), 9.0, false, &near, &zero, true},
      {"distance, beyond it", distance.get(), 10.9, true, &zero, &far, false},
      {"points win over distance", both.get(), 10.2, false, &zero, &zero, false},
      {"neither, flag kept", neither.get(), 9.0, true, nullptr, nullptr, true},
      {"neither, no flag kept", neither.get(), 10.9, false, &zero, &zero, false},
      {"no discipline", nullptr, 10.9, true, nullptr, nullptr, true},
      {"inch, inside", inch.get(), 10.0, false, &justIn, &zero, true},
      {"inch, outside", inch.get(), 10.0, true, &justOut, &zero, false},
  };
  for (auto &[kind, shot] : EveryKindOfShot())
    for (const Case &c : cases)
    {
      SCOPED_TRACE(testing::Message() << kind << ": " << c.name);
      shot.Set(c.value, c.innerTenBefore, c.x, c.y);
      shot.Calculate(c.discipline);
      EXPECT_EQ(shot.InnerTen(), c.innerTenAfter);
    }
}

TEST(InnerTen, ByPositionComparesTheEdgeWithHalfTheLimit)
{
  auto discipline = MakeDiscipline(4.5);
  discipline->SetInnerTenThresholdDistance(1.0);
  EXPECT_TRUE(ResultCalculator().IsInnerTenByPosition(discipline.get(), 2.75));
  EXPECT_FALSE(ResultCalculator().IsInnerTenByPosition(discipline.get(), 2.7501));
  EXPECT_TRUE(ResultCalculator().IsInnerTenByPosition(discipline.get(), 0.0));
  EXPECT_EQ(&ResultCalculator(), &ResultCalculator());
}

} // namespace

} // namespace result_calculator_test
