// Discipline groups, and a competition's discipline tree: the lookups by key
// and code, the filter by competition, and the copy of a whole tree with new
// keys against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/discipline_bo.h"
#include "model/discipline_type_bo.h"
#include "model/disciplines.h"
#include "support/test_database.h"

namespace discipline_tree_test
{

namespace
{

// A freshly constructed discipline group already holds the values SetDefaults writes. The second
// half shows that SetDefaults overwrites keys, target, threshold and scores again, so one object
// can be reused for a new row.
TEST(DisciplineGroup, NewRowHasTheDefaultsOfANewDisciplineGroup)
{
  TDisciplineBO discipline;
  EXPECT_EQ(discipline.GetDisciplineID(), 0);
  EXPECT_EQ(discipline.GetMaxScore(), 10);
  EXPECT_EQ(discipline.GetMinScore(), 0);
  EXPECT_TRUE(discipline.GetIsVisible());
  EXPECT_FALSE(discipline.GetSystem());
  EXPECT_TRUE(discipline.IsInnerTenThresholdDistanceNull());
  EXPECT_TRUE(discipline.IsInnerTenThresholdPointsNull());
  EXPECT_TRUE(discipline.FieldByName(u"TargetID").IsNull());
  EXPECT_TRUE(discipline.FieldByName(u"Caliber").IsNull());
  EXPECT_TRUE(discipline.FieldByName(u"CaliberUnit").IsNull());
  // Created is stamped when the object is built, so it is only checked to be later than a fixed
  // past point, not against the clock.
  EXPECT_GT(discipline.GetCreated(), EncodeDate(2020, 1, 1));
  // With the calibre NULL, the millimetre value comes out as 0.0 instead of failing.
  EXPECT_EQ(discipline.GetCaliberInMM(), 0.0);

  // SetDefaults resets an object that held another row, but leaves the
  // calibre unit.
  discipline.SetDisciplineID(7);
  discipline.SetTargetID(3);
  discipline.SetInnerTenThresholdPoints(10.3);
  discipline.SetMaxScore(109);
  discipline.SetCaliberUnit(QStringLiteral("inch"));
  discipline.SetDefaults();
  EXPECT_EQ(discipline.GetDisciplineID(), 0);
  EXPECT_TRUE(discipline.FieldByName(u"TargetID").IsNull());
  EXPECT_TRUE(discipline.IsInnerTenThresholdPointsNull());
  EXPECT_EQ(discipline.GetMaxScore(), 10);
  EXPECT_EQ(discipline.GetCaliberUnit(), QStringLiteral("inch"));
}

// Worked example: 0.177 inch times 25.4 gives 4.4958 mm. Any unit that is not a recognised
// spelling of inch leaves the value as it is, so "inches" and "in" give back the raw calibre. So
// do empty and NULL units.
TEST(DisciplineGroup, CalibreInMillimetres)
{
  struct Case
  {
    double caliber;
    // Kept apart from "" so that both the unset field and the empty string are tried.
    const char *unit; // nullptr: NULL
    double mm;
  };
  // The unit is recognised the same way wherever a calibre is measured:
  // "inch" in any letter case, blanks around it allowed.
  const Case cases[] = {
      {0.177, "inch", 4.4958},   {4.5, "mm", 4.5},         {4.5, "", 4.5},
      {4.5, nullptr, 4.5},       {0.177, "Inch", 4.4958},  {0.177, "INCH", 4.4958},
      {0.177, " inch ", 4.4958}, {0.177, "inches", 0.177}, {0.22, "in", 0.22},
  };
  for (const Case &c : cases)
  {
    // The NULL case has no text to print, so it gets its own label in a failure message.
    SCOPED_TRACE(c.unit ? c.unit : "NULL");
    // A new object for each case, so a unit set by an earlier case cannot carry over.
    TDisciplineBO discipline;
    discipline.SetCaliber(c.caliber);
    // Skipping the setter leaves the unit field NULL as constructed; an empty string would be a
    // value.
    if (c.unit)
      discipline.SetCaliberUnit(QString::fromLatin1(c.unit));
    // The tolerance absorbs rounding in the multiplication by 25.4.
    EXPECT_NEAR(discipline.GetCaliberInMM(), c.mm, 1e-12);
  }
}

// Two disciplines with categories and classes, keys set by hand:
//   10 "LG  " -> 20 "sen" -> 30 "A", 31 "B"
//             -> 21 "jun" -> 32 "A"
//   11 "lp"   -> 22 "SEN" -> 33 "C"
//   12 "LG"   (same code as 10 once trimmed)
class DisciplineTree : public ::testing::Test
{
protected:
  // Builds the tree drawn above, in insertion order, so discipline index 0, 1 and 2 hold keys 10,
  // 11 and 12. The tests below rely on GetDiscipline(i) and GetCategory(i) following that order.
  // The stored codes carry trailing blanks on purpose, to test trimming.
  void SetUp() override
  {
    // The stored code ends in two blanks and a tab, so the code lookups must trim more than plain
    // spaces.
    TCompetitionDiscipline *lg = AddDiscipline(10, "LG  \t", "Luchtgeweer");
    TCompetitionCategory *sen = AddCategory(*lg, 20, "sen ");
    AddClass(*sen, 30, "A");
    AddClass(*sen, 31, "B");
    AddClass(*AddCategory(*lg, 21, "jun"), 32, "A");
    TCompetitionDiscipline *lp = AddDiscipline(11, "lp", "Luchtpistool");
    AddClass(*AddCategory(*lp, 22, "SEN"), 33, "C");
    // Key 12 has no categories. It exists only to share the code of key 10 once trimmed, so the
    // lookups' first-match rule can be tested.
    AddDiscipline(12, "LG", "Kleinkaliber");
  }

  // Keys are set by hand instead of drawn from a database, so every lookup below can be checked
  // against a known number. The node is returned so categories can be hung below it.
  TCompetitionDiscipline *AddDiscipline(int id, const char *code, const char *description)
  {
    TCompetitionDiscipline *discipline = FTree.AddDiscipline();
    discipline->SetCompetitionDisciplineID(id);
    discipline->SetDisciplineCode(QString::fromLatin1(code));
    discipline->SetDescription(QString::fromLatin1(description));
    return discipline;
  }

  // Static because the parent node is passed in and no fixture state is needed; the same holds for
  // AddClass.
  static TCompetitionCategory *AddCategory(TCompetitionDiscipline &discipline, int id, const char *code)
  {
    TCompetitionCategory *category = discipline.AddCategory();
    category->SetCategoryID(id);
    category->SetCategoryCode(QString::fromLatin1(code));
    return category;
  }

  static TCompetitionClass *AddClass(TCompetitionCategory &category, int id, const char *code)
  {
    TCompetitionClass *cls = category.AddClass();
    cls->SetClassID(id);
    cls->SetClassCode(QString::fromLatin1(code));
    return cls;
  }

  // googletest makes a new fixture for each test, so SetUp rebuilds this tree fresh and no test
  // sees another's marks or sorting.
  TCompetitionDisciplinesBO FTree;
};

TEST_F(DisciplineTree, LookupsByKeyWalkTheTreeAndAnswerNothingForUnknownKeys)
{
  // Key 11 was added second, so it sits at index 1.
  EXPECT_EQ(FTree.FindByCompetitionDisciplineID(11), FTree.GetDiscipline(1));
  EXPECT_EQ(FTree.FindCategory(22), FTree.GetDiscipline(1)->GetCategory(0));
  EXPECT_EQ(FTree.FindClass(32), FTree.GetDiscipline(0)->GetCategory(1)->GetClass(0));
  // Class 31 lies below category 20, the first category of discipline 10.
  EXPECT_EQ(FTree.FindCategoryByClassID(31), FTree.GetDiscipline(0)->GetCategory(0));
  EXPECT_EQ(FTree.FindDisciplineByClassID(33), FTree.GetDiscipline(1));
  // Class 32 is the only class of category 21, the second category of discipline 10.
  EXPECT_EQ(FTree.GetCategoryIDByClassID(32), 21);
  EXPECT_EQ(FTree.GetCompetitionDisciplineIDByClassID(33), 11);

  // Unknown keys give nullptr from the pointer lookups and -1 from the ID lookups.
  EXPECT_EQ(FTree.FindByCompetitionDisciplineID(99), nullptr);
  EXPECT_EQ(FTree.FindCategory(99), nullptr);
  EXPECT_EQ(FTree.FindClass(99), nullptr);
  EXPECT_EQ(FTree.FindCategoryByClassID(99), nullptr);
  EXPECT_EQ(FTree.FindDisciplineByClassID(99), nullptr);
  EXPECT_EQ(FTree.GetCategoryIDByClassID(99), -1);
  EXPECT_EQ(FTree.GetCompetitionDisciplineIDByClassID(99), -1);

  // A class marked deleted but not removed yet is still found.
  TCompetitionClass *deleted = FTree.FindClass(31);
  // Marking only flags the node; it stays in its list until RemoveDeleted runs, as the next test
  // shows.
  deleted->MarkDeleted();
  EXPECT_EQ(FTree.FindClass(31), deleted);
  EXPECT_EQ(FTree.GetCategoryIDByClassID(31), 20);

  // A tree with no disciplines answers every lookup with no match, not with an error.
  TCompetitionDisciplinesBO empty;
  EXPECT_EQ(empty.FindByCompetitionDisciplineID(10), nullptr);
  EXPECT_EQ(empty.FindByDisciplineCode(QStringLiteral("LG")), nullptr);
  EXPECT_EQ(empty.FindCategory(20), nullptr);
  EXPECT_EQ(empty.FindClass(30), nullptr);
  EXPECT_EQ(empty.FindCategoryByClassID(30), nullptr);
  EXPECT_EQ(empty.FindDisciplineByClassID(30), nullptr);
  EXPECT_EQ(empty.GetCategoryIDByClassID(30), -1);
  EXPECT_EQ(empty.GetCompetitionDisciplineIDByClassID(30), -1);
}

TEST_F(DisciplineTree, CodeLookupsIgnoreCaseAndTheStoredCodesTrailingBlanks)
{
  // The stored "LG  \t" matches; the first of two equal codes wins.
  EXPECT_EQ(FTree.FindByDisciplineCode(QStringLiteral("lg")), FTree.GetDiscipline(0));
  // The stored "lp" is lower case, and "LP" still finds it.
  EXPECT_EQ(FTree.FindByDisciplineCode(QStringLiteral("LP")), FTree.GetDiscipline(1));
  // The code asked for is taken as it is.
  EXPECT_EQ(FTree.FindByDisciplineCode(QStringLiteral("lp ")), nullptr);
  // A leading blank in the asked code fails just as a trailing one does.
  EXPECT_EQ(FTree.FindByDisciplineCode(QStringLiteral(" LG")), nullptr);

  // Category codes follow the same rules: the stored "sen " is found by "SEN", because its
  // trailing blank and its case are ignored. The asked "sen " is not found, because the asked code
  // is not trimmed.
  const TCompetitionDiscipline *lg = FTree.GetDiscipline(0);
  EXPECT_EQ(lg->FindCategoryByCode(QStringLiteral("SEN")), lg->GetCategory(0));
  EXPECT_EQ(lg->FindCategoryByCode(QStringLiteral("sen ")), nullptr);
  EXPECT_EQ(lg->FindCategoryByCode(QStringLiteral("vet")), nullptr);
  // Class codes ignore case as well: "b" finds the stored "B" at index 1.
  EXPECT_EQ(lg->GetCategory(0)->FindClassByCode(QStringLiteral("b")), lg->GetCategory(0)->GetClass(1));
  EXPECT_EQ(lg->GetCategory(0)->FindClassByCode(QStringLiteral("C")), nullptr);
}

TEST_F(DisciplineTree, RemoveDeletedDropsDeletedNodesAtEveryLevel)
{
  // One node is marked at each level: discipline 12, category 22 (the only category of discipline
  // 11) and class 30.
  FTree.GetDiscipline(2)->MarkDeleted();
  FTree.GetDiscipline(1)->GetCategory(0)->MarkDeleted();
  FTree.GetDiscipline(0)->GetCategory(0)->GetClass(0)->MarkDeleted();
  FTree.RemoveDeleted();
  // Removing discipline 12 leaves 2 of 3. Removing category 22 leaves discipline 11 with no
  // categories, and category 20 keeps only class 31.
  ASSERT_EQ(FTree.GetCount(), 2);
  EXPECT_EQ(FTree.GetDiscipline(1)->GetCategoryCount(), 0);
  ASSERT_EQ(FTree.GetDiscipline(0)->GetCategory(0)->GetClassCount(), 1);
  EXPECT_EQ(FTree.GetDiscipline(0)->GetCategory(0)->GetClass(0)->GetClassID(), 31);

  // The descriptions left are "Luchtgeweer" (10) and "Luchtpistool" (11). The letter after "Lucht"
  // decides, so 10 sorts first until it is renamed "Zz".
  FTree.SortByDescription();
  EXPECT_EQ(FTree.GetDiscipline(0)->GetCompetitionDisciplineID(), 10);
  FTree.GetDiscipline(0)->SetDescription(QStringLiteral("Zz"));
  FTree.SortByDescription();
  EXPECT_EQ(FTree.GetDiscipline(0)->GetCompetitionDisciplineID(), 11);
}

TEST_F(DisciplineTree, CopyPreparationLeavesDeletedNodesAloneAndAssignKeepsOldKeys)
{
  TCompetitionClass *deleted = FTree.FindClass(31);
  deleted->MarkDeleted();
  // MarkAllNew comes first, then ClearKeysForCopy. That is the order the database copy test uses
  // before storing.
  FTree.MarkAllNew();
  FTree.ClearKeysForCopy();
  // ClearKeysForCopy passes over the deleted class: it keeps key 31, still counts as deleted and
  // gets no old key.
  EXPECT_TRUE(deleted->IsDeleted());
  EXPECT_EQ(deleted->GetClassID(), 31);
  EXPECT_EQ(deleted->GetOldID(), 0);
  // Each live node's key becomes NULL and its former value moves to OldID. Discipline 10, category
  // 21 and class 32 are checked.
  EXPECT_TRUE(FTree.GetDiscipline(0)->FieldByName(u"CompetitionDisciplineID").IsNull());
  EXPECT_EQ(FTree.GetDiscipline(0)->GetOldID(), 10);
  EXPECT_EQ(FTree.GetDiscipline(0)->GetCategory(1)->GetOldID(), 21);
  EXPECT_EQ(FTree.GetDiscipline(0)->GetCategory(1)->GetClass(0)->GetOldID(), 32);

  // A reader's copy of the tree keeps the old keys and the competition.
  FTree.SetCompetitionID(5);
  TCompetitionDisciplinesBO copy;
  // Assign copies the whole tree, old keys included, together with the competition. It keeps all 3
  // disciplines.
  copy.Assign(FTree);
  EXPECT_EQ(copy.GetCompetitionID(), 5);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetDiscipline(0)->GetOldID(), 10);
  EXPECT_EQ(copy.GetDiscipline(0)->GetCategory(0)->GetOldID(), 20);
  EXPECT_EQ(copy.GetDiscipline(1)->GetCategory(0)->GetClass(0)->GetOldID(), 33);
  // Before keys are drawn nothing maps; a key of 0 never maps.
  EXPECT_EQ(copy.GetCopiedClassID(0), 0);
}

// The filter follows the competition. Setting 8 adds a CompetitionID condition, and setting the
// same value again keeps the prepared filter.
TEST(DisciplineTreeFilter, CompetitionSelectsTheRowsAndAnUnchangedCompetitionLeavesTheFilter)
{
  TCompetitionDisciplinesBO tree;
  EXPECT_EQ(tree.GetName(), QStringLiteral("CompetitionDisciplines"));
  tree.SetCompetitionID(8);
  TFwFilter &filter = tree.GetFilter();
  filter.Prepare();
  EXPECT_TRUE(filter.GetSQLText().contains(QStringLiteral("CompetitionID")));
  tree.SetCompetitionID(8);
  EXPECT_TRUE(filter.IsPrepared());
  // A changed value unprepares the filter. With 0, preparing again gives empty SQL text, so a load
  // is not narrowed to any competition.
  tree.SetCompetitionID(0);
  EXPECT_FALSE(filter.IsPrepared());
  filter.Prepare();
  EXPECT_TRUE(filter.GetSQLText().isEmpty());
}

class DisciplineTreeDatabase : public ::testing::Test
{
protected:
  // Each test gets its own TTestDatabase, and nothing runs without an open connection.
  void SetUp() override { ASSERT_TRUE(FDb.IsOpen()); }

  // Stores a competition with default values and returns the key the store gave it. It uses EXPECT
  // because googletest's ASSERT cannot be used in a function that returns a value.
  int NewCompetition()
  {
    TCompetitionBO competition;
    EXPECT_TRUE(FDb.Store(competition));
    return competition.GetCompetitionID();
  }

  // A discipline with two categories (two classes and one class) as the
  // discipline editor builds it: all new, stored in one go.
  void AddDiscipline(TCompetitionDisciplinesBO &tree, const QString &description)
  {
    // Everything is new and unkeyed; a single Store must insert the discipline first so its
    // categories and classes can take the parents' keys.
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDescription(description);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmSeriesCounts);
    discipline->SetDisciplineCode(description.left(2));
    // Category 0 gets two classes and category 1 gets one. Each discipline therefore makes 1 + 2 +
    // 3 = 6 rows, which is where the 2 * (1 + 2 + 3) counts come from.
    for (int c = 0; c < 2; ++c)
    {
      TCompetitionCategory *category = discipline->AddCategory();
      category->SetDescription(description + QStringLiteral(" cat %1").arg(c));
      for (int k = 0; k < 2 - c; ++k)
        category->AddClass()->SetDescription(QStringLiteral("Klasse %1").arg(k));
    }
  }

  // Reads the first column of the first row as an integer, which is all a COUNT query needs.
  int Count(const QString &sql) { return FDb.Value(sql).toInt(); }

  // Categories and classes reach the competition only through their parents. So each level is
  // joined up to CompetitionDisciplines, and the three counts are summed.
  int CountTree(int competition)
  {
    return Count(QStringLiteral("SELECT COUNT(*) FROM CompetitionDisciplines WHERE CompetitionID = %1")
                     .arg(competition)) +
           Count(QStringLiteral(
                     "SELECT COUNT(*) FROM Categories c JOIN CompetitionDisciplines d ON "
                     "d.CompetitionDisciplineID = c.CompetitionDisciplineID WHERE d.CompetitionID = %1")
                     .arg(competition)) +
           Count(QStringLiteral(
                     "SELECT COUNT(*) FROM Classes k JOIN Categories c ON c.CategoryID = k.CategoryID "
                     "JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                     "c.CompetitionDisciplineID WHERE d.CompetitionID = %1")
                     .arg(competition));
  }

  TTestDatabase FDb;
};

TEST_F(DisciplineTreeDatabase, ANewTreeIsStoredInOneGoAndLoadedByCompetition)
{
  const int first = NewCompetition();
  const int second = NewCompetition();
  TCompetitionDisciplinesBO tree;
  tree.SetCompetitionID(first);
  AddDiscipline(tree, QStringLiteral("Luchtgeweer"));
  AddDiscipline(tree, QStringLiteral("Luchtpistool"));
  // One Store writes the whole new tree: 2 disciplines, 4 categories and 6 classes, 12 rows in
  // all.
  ASSERT_TRUE(FDb.Store(tree));
  EXPECT_EQ(CountTree(first), 2 * (1 + 2 + 3));

  // A tree in a second competition gives the load by competition something it must leave out.
  TCompetitionDisciplinesBO other;
  other.SetCompetitionID(second);
  AddDiscipline(other, QStringLiteral("Kleinkaliber"));
  ASSERT_TRUE(FDb.Store(other));

  TCompetitionDisciplinesBO loaded;
  loaded.SetCompetitionID(first);
  ASSERT_TRUE(FDb.Load(loaded));
  ASSERT_EQ(loaded.GetCount(), 2);
  for (int d = 0; d < loaded.GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = loaded.GetDiscipline(d);
    EXPECT_EQ(discipline->GetCompetitionID(), first);
    ASSERT_EQ(discipline->GetCategoryCount(), 2);
    const int classes =
        discipline->GetCategory(0)->GetClassCount() + discipline->GetCategory(1)->GetClassCount();
    EXPECT_EQ(classes, 3);
    // A class key that came from the database maps back to the discipline it was loaded under.
    const int someClass = discipline->GetCategory(0)->GetClass(0)->GetClassID();
    EXPECT_EQ(loaded.GetCompetitionDisciplineIDByClassID(someClass),
              discipline->GetCompetitionDisciplineID());
  }
  // "lu" finds the stored "Lu" regardless of case. "kl" finds nothing because "Kleinkaliber"
  // belongs to the other competition and was not loaded.
  EXPECT_NE(loaded.FindByDisciplineCode(QStringLiteral("lu")), nullptr);
  EXPECT_EQ(loaded.FindByDisciplineCode(QStringLiteral("kl")), nullptr);

  // No competition is set on this tree, so the load reads the disciplines of both competitions.
  TCompetitionDisciplinesBO all;
  ASSERT_TRUE(FDb.Load(all));
  EXPECT_EQ(all.GetCount(), 3);
}

TEST_F(DisciplineTreeDatabase, CopyInsertsTheWholeTreeWithNewKeysAndMapsOldKeysToNew)
{
  const int source = NewCompetition();
  {
    // This tree is stored and then dropped, so the tree below holds only what the database hands
    // back, with database keys.
    TCompetitionDisciplinesBO tree;
    tree.SetCompetitionID(source);
    AddDiscipline(tree, QStringLiteral("Luchtgeweer"));
    AddDiscipline(tree, QStringLiteral("Luchtpistool"));
    ASSERT_TRUE(FDb.Store(tree));
  }
  TCompetitionDisciplinesBO tree;
  tree.SetCompetitionID(source);
  ASSERT_TRUE(FDb.Load(tree));
  // A class removed in the editor before the copy is not copied.
  TCompetitionClass *dropped = tree.GetDiscipline(1)->GetCategory(0)->GetClass(1);
  // The key is saved before the class is removed from the tree, so the copy map can be asked about
  // it later.
  const int droppedID = dropped->GetClassID();
  dropped->MarkDeleted();

  // Records each class's old key and its old category key before the keys are cleared, so the
  // copy's parent links can be checked afterwards.
  struct Node
  {
    int oldID;
    int oldParent;
  };
  std::vector<Node> oldClasses;
  for (int d = 0; d < tree.GetCount(); ++d)
    for (int c = 0; c < tree.GetDiscipline(d)->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = tree.GetDiscipline(d)->GetCategory(c);
      for (int k = 0; k < category->GetClassCount(); ++k)
        if (!category->GetClass(k)->IsDeleted())
          oldClasses.push_back({category->GetClass(k)->GetClassID(), category->GetCategoryID()});
    }

  // The steps run in this order. RemoveDeleted first, so the dropped class is neither marked new
  // nor inserted. MarkAllNew, so each row is inserted instead of updated. ClearKeysForCopy, so the
  // store draws new keys and the old ones stay in OldID. Last, the target competition.
  const int target = NewCompetition();
  tree.RemoveDeleted();
  tree.MarkAllNew();
  tree.ClearKeysForCopy();
  tree.SetCompetitionID(target);
  ASSERT_TRUE(FDb.Store(tree));

  // The source is untouched, the copy has the same shape less the class.
  EXPECT_EQ(CountTree(source), 2 * (1 + 2 + 3));
  // One class fewer: 12 - 1 = 11 rows.
  EXPECT_EQ(CountTree(target), 2 * (1 + 2 + 3) - 1);
  // The dropped class was never inserted, so its old key maps to 0.
  EXPECT_EQ(tree.GetCopiedClassID(droppedID), 0);

  for (const Node &node : oldClasses)
  {
    // A key above 0 shows the class was copied. A key different from the old one shows a new row
    // was inserted, not the old one moved.
    const int newClass = tree.GetCopiedClassID(node.oldID);
    ASSERT_GT(newClass, 0);
    EXPECT_NE(newClass, node.oldID);
    // The copied class hangs below the copy of its old category, in the new
    // competition.
    EXPECT_EQ(
        FDb.Value(QStringLiteral("SELECT CategoryID FROM Classes WHERE ClassID = %1").arg(newClass)).toInt(),
        tree.GetCopiedCategoryID(node.oldParent));
    EXPECT_EQ(
        FDb.Value(QStringLiteral("SELECT d.CompetitionID FROM Classes k JOIN Categories c ON c.CategoryID = "
                                 "k.CategoryID JOIN CompetitionDisciplines d ON "
                                 "d.CompetitionDisciplineID = c.CompetitionDisciplineID WHERE k.ClassID = %1")
                      .arg(newClass))
            .toInt(),
        target);
  }
  for (int d = 0; d < tree.GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = tree.GetDiscipline(d);
    // Disciplines map the same way, and after the store each one counts as an existing row with
    // its new key.
    EXPECT_EQ(tree.GetCopiedCompetitionDisciplineID(discipline->GetOldID()),
              discipline->GetCompetitionDisciplineID());
    EXPECT_NE(discipline->GetOldID(), discipline->GetCompetitionDisciplineID());
    EXPECT_TRUE(discipline->IsExisting());
  }
}

TEST_F(DisciplineTreeDatabase, DisciplineGroupsKeepTheirStampsAndAreFoundByKey)
{
  // With the Firebird generator set to 500, the next key drawn is 501, so the new row's key is
  // known in advance.
  FDb.Exec(QStringLiteral("SET GENERATOR GEN_DISCIPLINEID TO 500"));
  // The built-in discipline groups are there from the first connect on.
  const int builtIn = FDb.Value(QStringLiteral("SELECT COUNT(*) FROM Disciplines")).toInt();
  TDisciplineBO discipline;
  discipline.SetDisciplineCode(QStringLiteral("AR10M"));
  discipline.SetDescription(QStringLiteral("ISSF 10m Air Rifle"));
  discipline.SetCaliber(0.177);
  discipline.SetCaliberUnit(QStringLiteral("inch"));
  discipline.SetInnerTenThresholdPoints(10.3);
  // Created and Modified are set by hand; the checks below show the store writes them as given
  // instead of stamping its own time.
  discipline.SetCreated(EncodeDateTime(2001, 2, 3, 4, 5, 6, 0));
  discipline.SetModified(EncodeDateTime(2002, 2, 3, 4, 5, 6, 0));
  ASSERT_TRUE(FDb.Store(discipline));
  EXPECT_EQ(discipline.GetDisciplineID(), 501);
  const QString row = QStringLiteral(" FROM Disciplines WHERE DisciplineID = 501");
  // Read back as text, so the check covers the stored value itself, down to the ten-thousandth of
  // a second.
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT CAST(Created AS VARCHAR(24))") + row).toString(),
            QStringLiteral("2001-02-03 04:05:06.0000"));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT CAST(Modified AS VARCHAR(24))") + row).toString(),
            QStringLiteral("2002-02-03 04:05:06.0000"));
  // The defaults of a new object reach the table: MaxScore 10, IsVisible as 1, and the NULL fields
  // stay NULL instead of becoming 0.
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT MaxScore") + row).toInt(), 10);
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT IsVisible") + row).toInt(), 1);
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT InnerTenThresholdDistance") + row));
  EXPECT_TRUE(FDb.IsNull(QStringLiteral("SELECT TargetID") + row));

  // A second group with only a code set still stores.
  TDisciplineBO second;
  second.SetDisciplineCode(QStringLiteral("AP10M"));
  ASSERT_TRUE(FDb.Store(second));

  TDisciplines disciplines;
  ASSERT_TRUE(FDb.Load(disciplines));
  // The loaded list holds the built-in groups plus the two stored here.
  ASSERT_EQ(disciplines.GetCount(), builtIn + 2);
  const TDiscipline *found = disciplines.FindByDisciplineID(501);
  ASSERT_NE(found, nullptr);
  // The loaded TDiscipline converts the calibre the same way as the business object: 0.177 inch
  // gives 4.4958 mm.
  EXPECT_NEAR(found->GetCaliberInMM(), 4.4958, 1e-9);
  EXPECT_DOUBLE_EQ(found->GetInnerTenThresholdPoints(), 10.3);
  EXPECT_TRUE(found->IsInnerTenThresholdDistanceNull());
  EXPECT_EQ(disciplines.FindByDisciplineID(499), nullptr);

  // Discipline types are keyed by their kind; the upgrade wrote some.
  TDisciplineTypeBO type;
  // Discipline types take their key from the object, not from a generator.
  type.SetDisciplineTypeID(6);
  type.SetDescription(QStringLiteral("Deler"));
  // Any row with key 6 is removed first, so the store of a new object with that key does not
  // collide with an existing row.
  FDb.Exec(QStringLiteral("DELETE FROM DisciplineTypes WHERE DisciplineTypeID = 6"));
  ASSERT_TRUE(FDb.Store(type));
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT Description FROM DisciplineTypes WHERE DisciplineTypeID = 6"))
                .toString(),
            QStringLiteral("Deler"));
}

} // namespace

} // namespace discipline_tree_test
