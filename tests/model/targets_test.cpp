// Target faces with their rings: the two ring lookups with their tie-breaks,
// the ring-number lookup, and storing and loading a target with its rings
// against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/target.h"
#include "model/targets.h"
#include "support/test_database.h"

namespace targets_test
{

namespace
{

TTargetRingBO *AddRing(TTarget &target, int number, double width)
{
  TTargetRingBO *ring = target.AddTargetRing();
  ring->SetRingNumber(number);
  ring->SetRingWidth(width);
  return ring;
}

int NumberOf(const TTargetRingBO *ring)
{
  return ring ? ring->GetRingNumber() : -99;
}

TEST(TargetRings, HitRingHoldsTheDistanceAndInnerRingLiesInsideIt)
{
  TTarget target;
  // Added out of order: the lookups compare radii, not positions.
  AddRing(target, 8, 30.0);
  AddRing(target, 10, 10.0);
  AddRing(target, 9, 20.0);
  struct Case
  {
    double distance;
    int hit;   // ring number, -99 none
    int inner; // ring number, -99 none
  };
  const Case cases[] = {
      {10.0, 9, 10},   // on the edge of the 20 mm ring counts as inside it
      {10.0001, 8, 9}, // just outside it
      {0.0, 10, -99},  // centre: the smallest ring, nothing inside
      {-2.0, 10, -99}, // a hole wider than the distance to the centre
      {5.0, 10, -99},  // on the edge of the smallest ring
      {15.0, 8, 9},    // on the outermost edge
      {15.1, -99, 8},  // outside every ring
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(NumberOf(target.FindHitRing(c.distance)), c.hit);
    EXPECT_EQ(NumberOf(target.FindInnerRing(c.distance)), c.inner);
  }
}

TEST(TargetRings, RingsOfEqualWidthGoToTheFirstAndNegativeRingsNeverScore)
{
  TTarget target;
  AddRing(target, 10, 10.0);
  AddRing(target, 7, 20.0);
  AddRing(target, 9, 20.0); // same width as the ring before it
  AddRing(target, -1, 40.0);
  EXPECT_EQ(NumberOf(target.FindHitRing(8.0)), 7);
  EXPECT_EQ(NumberOf(target.FindInnerRing(12.0)), 7);
  // The ring numbered -1 is the only one that holds 15 mm, yet not taken.
  EXPECT_EQ(target.FindHitRing(15.0), nullptr);
  EXPECT_EQ(NumberOf(target.FindInnerRing(25.0)), 7);
  // Deleted rings still count for the lookups.
  target.GetTargetRing(1)->MarkDeleted();
  EXPECT_EQ(NumberOf(target.FindHitRing(8.0)), 7);

  TTarget empty;
  EXPECT_EQ(empty.FindHitRing(0.0), nullptr);
  EXPECT_EQ(empty.FindInnerRing(1.0), nullptr);
  EXPECT_EQ(empty.FindRingByNumber(10), nullptr);
}

TEST(TargetRings, RingByNumberSkipsDeletedRingsAndRemoveTakesARingOut)
{
  TTarget target;
  TTargetRingBO *first = AddRing(target, 9, 20.0);
  TTargetRingBO *second = AddRing(target, 9, 25.0);
  AddRing(target, 10, 10.0);
  EXPECT_EQ(target.FindRingByNumber(9), first);
  first->MarkDeleted();
  EXPECT_EQ(target.FindRingByNumber(9), second);
  EXPECT_EQ(target.FindRingByNumber(8), nullptr);
  EXPECT_EQ(target.GetTargetRingCount(), 3);
  target.RemoveTargetRing(second);
  EXPECT_EQ(target.GetTargetRingCount(), 2);
  EXPECT_EQ(target.FindRingByNumber(9), nullptr);
  target.MarkAllRingsDeleted();
  EXPECT_TRUE(target.GetTargetRing(0)->IsDeleted());
  EXPECT_TRUE(target.GetTargetRing(1)->IsDeleted());
  EXPECT_FALSE(TTargetBO().GetHorizontalBlocks());
}

TEST(TargetsDatabase, ANewTargetIsStoredWithItsRingsAndLoadedWithRingsByWidth)
{
  TTestDatabase db;
  ASSERT_TRUE(db.IsOpen());
  // The built-in faces are there from the first connect on.
  const int builtIn = db.Value(QStringLiteral("SELECT COUNT(*) FROM Targets")).toInt();
  TTarget target;
  target.SetDescription(QStringLiteral("Luchtgeweer 10m"));
  target.SetTargetSize(45.5);
  AddRing(target, 9, 5.5);
  AddRing(target, 10, 0.5);
  AddRing(target, 8, 10.5);
  ASSERT_TRUE(db.Store(target));
  const int id = target.GetTargetID();
  // The upgrade moved the generator past the keys of the built-in targets.
  EXPECT_GT(id, 10000);
  const QString row = QStringLiteral(" FROM Targets WHERE TargetID = %1").arg(id);
  EXPECT_FALSE(db.IsNull(QStringLiteral("SELECT Created") + row));
  EXPECT_FALSE(db.IsNull(QStringLiteral("SELECT Modified") + row));
  EXPECT_EQ(db.Value(QStringLiteral("SELECT HorizontalBlocks") + row).toInt(), 0);
  EXPECT_EQ(
      db.Value(QStringLiteral("SELECT COUNT(DISTINCT RingID) FROM TargetRings WHERE TargetID = %1").arg(id))
          .toInt(),
      3);

  TTarget other;
  other.SetDescription(QStringLiteral("Leeg"));
  ASSERT_TRUE(db.Store(other));

  TTargets targets;
  ASSERT_TRUE(db.Load(targets));
  ASSERT_EQ(targets.GetCount(), builtIn + 2);
  TTarget *loaded = targets.FindByTargetID(id);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(targets.FindByTargetID(id + 100), nullptr);
  ASSERT_EQ(loaded->GetTargetRingCount(), 3);
  EXPECT_EQ(loaded->GetTargetRing(0)->GetRingNumber(), 10);
  EXPECT_EQ(loaded->GetTargetRing(1)->GetRingNumber(), 9);
  EXPECT_EQ(loaded->GetTargetRing(2)->GetRingNumber(), 8);
  EXPECT_DOUBLE_EQ(loaded->GetTargetRing(0)->GetRingWidth(), 0.5);
  EXPECT_EQ(NumberOf(loaded->FindHitRing(2.0)), 9);

  // An unchanged target keeps its change stamp; the seeding's rewrite of a
  // face marks all rings deleted and stores.
  db.Exec(QStringLiteral("UPDATE Targets SET Modified = '2001-01-01 00:00:00' WHERE TargetID = %1").arg(id));
  TTarget again;
  again.SetTargetID(id);
  ASSERT_TRUE(db.Load(again));
  ASSERT_TRUE(db.Store(again));
  EXPECT_EQ(db.Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Modified)") + row).toInt(), 2001);
  again.MarkAllRingsDeleted();
  AddRing(again, 10, 1.0);
  again.SetDescription(QStringLiteral("Luchtgeweer 10m nieuw"));
  ASSERT_TRUE(db.Store(again));
  EXPECT_EQ(again.GetTargetRingCount(), 1);
  EXPECT_EQ(db.Value(QStringLiteral("SELECT COUNT(*) FROM TargetRings WHERE TargetID = %1").arg(id)).toInt(),
            1);
  EXPECT_GT(db.Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Modified)") + row).toInt(), 2001);
}

} // namespace

} // namespace targets_test
