// The ring generator, the values of a new target, the removal of a ring and
// the in-use lookup of a target, without the editor's windows.

#include <gtest/gtest.h>

#include "masterdata/target_rings.h"
#include "model/target.h"
#include "support/test_database.h"

namespace target_rings_test
{

namespace
{
struct TRingFacts
{
  int Number;
  double Width;
  bool TextVisible;
  int RingColor;
  int TextColor;
  double TextOffset;
};

std::vector<TRingFacts> Facts(const TTarget &target)
{
  std::vector<TRingFacts> facts;
  for (int i = 0; i < target.GetTargetRingCount(); ++i)
  {
    const TTargetRingBO *ring = target.GetTargetRing(i);
    EXPECT_TRUE(ring->GetRingVisible());
    EXPECT_FALSE(ring->GetFilled());
    facts.push_back({ring->GetRingNumber(), ring->GetRingWidth(), ring->GetTextVisible(),
                     ring->GetRingColor(), ring->GetTextColor(), ring->GetTextOffset()});
  }
  return facts;
}

constexpr int KWhite = 0xFFFFFF;
constexpr int KBlack = 0;

// A face with a black of 59.5 in black on white.
void Face(TTarget &target)
{
  SetNewTargetDefaults(target);
}
} // namespace

TEST(TargetRingsTest, NewTargetDefaults)
{
  TTarget target;
  SetNewTargetDefaults(target);
  EXPECT_DOUBLE_EQ(target.GetTargetSize(), 170);
  EXPECT_EQ(target.GetBackgroundColor(), 0xFFFFFF);
  EXPECT_DOUBLE_EQ(target.GetBlackSize(), 59.5);
  EXPECT_EQ(target.GetBlackColor(), 0);
  EXPECT_DOUBLE_EQ(target.GetRingThickness(), 0.1);
  EXPECT_EQ(target.GetFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(target.GetFontSizePercent(), 100);
}

// From 10 down to 1, first width 0.5, step 5: every ring lies inside the
// black, so line and number take the background colour; numbers show below 9.
TEST(TargetRingsTest, TenDownToOneInsideTheBlack)
{
  TTarget target;
  Face(target);
  GenerateTargetRings(target, {10, 1, 0.5, 5});
  const std::vector<TRingFacts> facts = Facts(target);
  ASSERT_EQ(facts.size(), 10u);
  for (int i = 0; i < 10; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(facts[i].Number, 10 - i);
    EXPECT_DOUBLE_EQ(facts[i].Width, 0.5 + 5 * i);
    EXPECT_EQ(facts[i].TextVisible, facts[i].Number <= 8);
    EXPECT_EQ(facts[i].RingColor, KWhite);
    EXPECT_EQ(facts[i].TextColor, KWhite);
    EXPECT_DOUBLE_EQ(facts[i].TextOffset, 1.25);
  }
  EXPECT_DOUBLE_EQ(facts.back().Width, 45.5);
}

// Direction, single rings, negative steps, and the colours around the edge
// of the black (59.5): the line turns black from the black's size on, the
// number only once it lies a text offset beyond it.
TEST(TargetRingsTest, DirectionStepAndColoursAtTheBlacksEdge)
{
  const struct
  {
    const char *Name;
    TAutoTargetRingSettings Settings;
    std::vector<TRingFacts> Expected;
  } cases[] = {
      {"upward",
       {1, 3, 100, 10},
       {{1, 100, true, KBlack, KBlack, 2.5},
        {2, 110, true, KBlack, KBlack, 2.5},
        {3, 120, true, KBlack, KBlack, 2.5}}},
      {"single ring", {9, 9, 20, 4}, {{9, 20, false, KWhite, KWhite, 1}}},
      {"negative step",
       {1, 2, 80, -4},
       {{1, 80, true, KBlack, KBlack, -1}, {2, 76, true, KBlack, KBlack, -1}}},
      {"edge of the black",
       {1, 3, 59.5, 0.5},
       {{1, 59.5, true, KBlack, KWhite, 0.125},
        {2, 60, true, KBlack, KBlack, 0.125},
        {3, 60.5, true, KBlack, KBlack, 0.125}}},
      {"just inside the black",
       {9, 10, 59, 0.4},
       {{9, 59, false, KWhite, KWhite, 0.1}, {10, 59.4, false, KWhite, KWhite, 0.1}}},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    TTarget target;
    Face(target);
    GenerateTargetRings(target, c.Settings);
    const std::vector<TRingFacts> facts = Facts(target);
    ASSERT_EQ(facts.size(), c.Expected.size());
    for (size_t i = 0; i < facts.size(); ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_EQ(facts[i].Number, c.Expected[i].Number);
      EXPECT_NEAR(facts[i].Width, c.Expected[i].Width, 1e-9);
      EXPECT_EQ(facts[i].TextVisible, c.Expected[i].TextVisible);
      EXPECT_EQ(facts[i].RingColor, c.Expected[i].RingColor);
      EXPECT_EQ(facts[i].TextColor, c.Expected[i].TextColor);
      EXPECT_DOUBLE_EQ(facts[i].TextOffset, c.Expected[i].TextOffset);
    }
  }
}

TEST(TargetRingsTest, GeneratingTwiceAppends)
{
  TTarget target;
  Face(target);
  TTargetRingBO *own = target.AddTargetRing();
  own->SetRingNumber(0);
  own->SetRingWidth(170);
  GenerateTargetRings(target, {10, 9, 0.5, 5});
  GenerateTargetRings(target, {10, 9, 0.5, 5});
  ASSERT_EQ(target.GetTargetRingCount(), 5);
  EXPECT_EQ(target.GetTargetRing(0), own);
  EXPECT_EQ(target.GetTargetRing(1)->GetRingNumber(), 10);
  EXPECT_EQ(target.GetTargetRing(3)->GetRingNumber(), 10);
  EXPECT_DOUBLE_EQ(target.GetTargetRing(4)->GetRingWidth(), 5.5);
}

// A ring added since loading leaves without a row ever written; a stored
// ring is deleted with the target's store. The in-use lookup names the
// groups that shoot on a target.
TEST(TargetRingsTest, DeletingRingsAndTargetUse)
{
  TTestDatabase database;
  ASSERT_TRUE(database.IsOpen());
  TTarget target;
  SetNewTargetDefaults(target);
  target.SetDescription(QStringLiteral("Proef"));
  GenerateTargetRings(target, {10, 9, 10, 10});
  ASSERT_TRUE(database.Store(target));
  const int id = target.GetTargetID();
  ASSERT_GT(id, 0);

  TTarget loaded;
  loaded.SetTargetID(id);
  ASSERT_TRUE(database.Load(loaded));
  ASSERT_EQ(loaded.GetTargetRingCount(), 2);
  const QVariant ringKeys = database.Value(QStringLiteral("SELECT GEN_ID(GEN_RINGID, 0) FROM RDB$DATABASE"));
  TTargetRingBO *added = loaded.AddTargetRing();
  added->SetRingNumber(8);
  added->SetRingWidth(30);
  DeleteTargetRing(loaded, added);
  EXPECT_EQ(loaded.GetTargetRingCount(), 2);
  DeleteTargetRing(loaded, loaded.GetTargetRing(0));
  EXPECT_TRUE(loaded.GetTargetRing(0)->IsDeleted());
  ASSERT_TRUE(database.Store(loaded));
  EXPECT_EQ(database.Value(QStringLiteral("SELECT GEN_ID(GEN_RINGID, 0) FROM RDB$DATABASE")), ringKeys);
  EXPECT_EQ(database.Column(QStringLiteral("SELECT RingNumber FROM TargetRings WHERE TargetID = %1").arg(id)),
            QVariantList{9});

  database.Exec(
      QStringLiteral(
          "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, MaxScore) "
          "VALUES (9001, 'B2', 'Proef B', %1, 0, 10)")
          .arg(id));
  database.Exec(
      QStringLiteral(
          "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, MaxScore) "
          "VALUES (9002, 'A1', '', %1, 0, 10)")
          .arg(id));
  QStringList users;
  database.Action([&](TFwCustomSQLTransaction &t) { users = DisciplinesUsingTarget(t, id); });
  EXPECT_EQ(users, (QStringList{QStringLiteral("A1"), QStringLiteral("Proef B")}));
  database.Action([&](TFwCustomSQLTransaction &t) { users = DisciplinesUsingTarget(t, id + 1); });
  EXPECT_TRUE(users.isEmpty());
}

} // namespace target_rings_test
