/*
 * Tests the row base class TFwCustomObject through small subclasses: field lists declared and
 * defaulted in derived classes, the New/Existing/Deleted states, and cloning, resetting and
 * assigning. Storing and loading go through an in-memory database and transaction. StoreLoaded
 * stores a row and then empties the database's log, so each test's log checks count only its own
 * statements. The last test makes and frees rows on short-lived threads and checks that every row
 * keeps its fields, values and member alignment.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "memory_database.h"
#include "test_rows.h"

#include <memory>
#include <thread>
#include <vector>

namespace custom_object_test
{

namespace
{

// A business object over a wrapper: the wrapper declares the fields, the
// business object writes defaults in its constructor.
class TTestCategoryWrapper : public TFwCustomObject
{
public:
  TTestCategoryWrapper() { SetName(QStringLiteral("Categories")); }

protected:
  // Columns are added in this order, and the extended class builds on that order; the boolean
  // argument is true only for CategoryID.
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("CategoryID"), true);
    f.Add<TFwStringField>(QStringLiteral("Sex"), false, 0);
    f.Add<TFwIntegerField>(QStringLiteral("PersonalShots"), false);
  }
};

// The constructor body runs after the wrapper's constructor, so FieldByName already finds Sex and
// PersonalShots here; the test reads both defaults right after construction.
class TTestCategoryBO : public TTestCategoryWrapper
{
  // The tests rely on FW_CLASS for Clone and for containers to create this class; TNoConstructor
  // has no FW_CLASS, and its Clone throws EAbstractError.
  FW_CLASS(TTestCategoryBO)

public:
  TTestCategoryBO()
  {
    FieldByName(u"Sex").SetAsString(QStringLiteral("B"));
    FieldByName(u"PersonalShots").SetAsInteger(40);
  }
};

// A class that adds a column to its parent's and gives it a starting value.
class TTestCategoryExtended : public TTestCategoryWrapper
{
  FW_CLASS(TTestCategoryExtended)

protected:
  void DefineFields(TFwFieldList &f) override
  {
    // The parent's three columns come first, so Code is the fourth and the count the test expects
    // is 4.
    TTestCategoryWrapper::DefineFields(f);
    f.Add<TFwStringField>(QStringLiteral("Code"), false, 0);
  }
  void InitFields(TFwFieldList &f) override { f.FieldByName(u"Code").SetAsString(QStringLiteral("X")); }
};

// No FW_CLASS: it cannot be cloned.
class TNoConstructor : public TTestShot
{
};

// A row with a member that needs the heap's full alignment.
class TAlignedShot : public TTestShot
{
  FW_CLASS(TAlignedShot)

public:
  // The stress test checks that this member's address is a multiple of alignof(long double) and
  // that 0.25L is still there.
  long double Scale = 0.25L;
};

// A row larger than the pool's blocks, with more fields than a pooled
// entry array holds: both come from the heap.
class TWideRow : public TFwCustomObject
{
  FW_CLASS(TWideRow)

public:
  TWideRow()
  {
    SetName(QStringLiteral("Wide"));
    // This marker is in the row's own bytes; the stress test expects it to still be 'w', so a
    // block overwritten while the row was alive would fail the check.
    Padding[0] = 'w';
  }
  static constexpr int KColumns = 90;
  char Padding[3000] = {};

protected:
  void DefineFields(TFwFieldList &f) override
  {
    for (int i = 0; i < KColumns; ++i)
      f.Add<TFwIntegerField>(QStringLiteral("C%1").arg(i), i == 0);
  }
};

// Runs f and returns the Message of any Exception it throws, or the marker text when f returns
// normally; exceptions of other types are not caught.
template <class F> QString ErrorText(F &&f)
{
  try
  {
    f();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// Stores the row in its own transaction, which leaves it Existing as if read from the database.
// Clearing Log afterwards means the caller sees only the statements it causes.
void StoreLoaded(TMemoryDatabase &db, TFwCustomObject &row)
{
  TMemoryTransaction tr(db);
  tr.Store(row);
  db.Log.clear();
}

} // namespace

TEST(CustomObject, ANewRowIsNewWithEveryFieldNullAndModified)
{
  TTestShot shot;
  EXPECT_EQ(shot.GetName(), QStringLiteral("Shots"));
  EXPECT_TRUE(shot.IsNew());
  EXPECT_EQ(shot.GetPreviousState(), TFwObjectState::New);
  EXPECT_EQ(shot.GetWhereMode(), TFwWhereMode::KeyOnly);
  EXPECT_TRUE(shot.GetUpdateOnlyModified());
  EXPECT_EQ(shot.GetFieldList().GetCount(), 8);
  for (int i = 0; i < shot.GetFieldList().GetCount(); ++i)
    EXPECT_TRUE(shot.GetFieldList().GetField(i).IsNull());
  // A new row counts as modified even when every field is null; AcceptChanges is what clears that.
  EXPECT_TRUE(shot.IsModified());
  shot.AcceptChanges();
  EXPECT_FALSE(shot.IsModified());
  EXPECT_EQ(shot.ClassName(), QStringLiteral("TTestShot"));
}

TEST(CustomObject, ConstructorsOfDerivedClassesSeeTheirFields)
{
  TTestCategoryBO category;
  EXPECT_EQ(category.GetName(), QStringLiteral("Categories"));
  EXPECT_EQ(category.FieldByName(u"Sex").GetAsString(), QStringLiteral("B"));
  EXPECT_EQ(category.FieldByName(u"PersonalShots").GetAsInteger(), 40);
  EXPECT_TRUE(category.FieldByName(u"CategoryID").IsNull());

  TTestCategoryExtended extended;
  EXPECT_EQ(extended.GetFieldList().GetCount(), 4);
  EXPECT_EQ(extended.FieldByName(u"Code").GetAsString(), QStringLiteral("X"));

  // Containers create rows of their item class the same way.
  TFwCustomContainer container(FwClassOf<TTestCategoryBO>());
  EXPECT_EQ(container.Add()->FieldByName(u"PersonalShots").GetAsInteger(), 40);
  // A container with no item class has nothing to create, so Add throws EAbstractError.
  TFwCustomContainer abstract;
  EXPECT_THROW(abstract.Add(), EAbstractError);
}

TEST(CustomObject, StateTransitions)
{
  TTestShot row;
  row.MarkExisting();
  EXPECT_TRUE(row.IsExisting());
  EXPECT_EQ(row.GetPreviousState(), TFwObjectState::New);
  row.MarkDeleted();
  row.MarkDeleted(); // the same state again changes nothing
  EXPECT_TRUE(row.IsDeleted());
  EXPECT_EQ(row.GetPreviousState(), TFwObjectState::Existing);
  row.UndoDelete();
  EXPECT_TRUE(row.IsExisting());
  row.UndoDelete(); // not deleted: nothing
  EXPECT_TRUE(row.IsExisting());
  // WasDeleted reports whether MarkNew left the Deleted state: false here, coming from Existing,
  // and true after the MarkDeleted and MarkNew below.
  row.MarkNew();
  EXPECT_TRUE(row.IsNew());
  EXPECT_FALSE(row.WasDeleted());
  row.MarkDeleted();
  row.MarkNew();
  EXPECT_TRUE(row.WasDeleted());
}

TEST(CustomObject, CloneOfALoadedRowIsExistingAndIndependent)
{
  TMemoryDatabase db;
  TTestShot source;
  source.SetKey(1, 1, 3);
  source.SetShot(9.5);
  source.SetWhereMode(TFwWhereMode::AllFields);
  StoreLoaded(db, source);
  source.AddExtraEntry(QStringLiteral("x"), 2);

  // Clone makes an object of the source's own class, so the dynamic_cast succeeds; state, name and
  // field values come across, and the clone starts unmodified.
  std::unique_ptr<TFwCustomObject> clone = source.Clone();
  auto *shot = dynamic_cast<TTestShot *>(clone.get());
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->IsExisting());
  EXPECT_FALSE(shot->IsModified());
  EXPECT_EQ(shot->GetName(), QStringLiteral("Shots"));
  EXPECT_DOUBLE_EQ(shot->GetShot(), 9.5);
  EXPECT_EQ(shot->GetWhereMode(), TFwWhereMode::KeyOnly); // the class's own setting
  // Only the clone becomes modified and the source keeps 9.5, so the two do not share fields.
  shot->SetShot(10.1);
  EXPECT_TRUE(shot->IsModified());
  EXPECT_DOUBLE_EQ(source.GetShot(), 9.5);
  EXPECT_FALSE(source.IsModified());

  TNoConstructor anonymous;
  EXPECT_THROW(anonymous.Clone(), EAbstractError);
}

TEST(CustomObject, ResetMakesALoadedRowNewWithItsDefaults)
{
  TMemoryDatabase db;
  TTestTotal total;
  total.SetKeys(5, 1, 1);
  total.AddShot(1, 10);
  StoreLoaded(db, total);
  ASSERT_TRUE(total.IsExisting());

  // Reset drops the child shots and writes the class defaults: Comment becomes an empty, non-null
  // string and TotalID 0, and both the state and the previous state become New.
  total.Reset();
  EXPECT_TRUE(total.IsNew());
  EXPECT_EQ(total.GetPreviousState(), TFwObjectState::New);
  EXPECT_EQ(total.Shots().GetCount(), 0);
  EXPECT_FALSE(total.FieldByName(u"Comment").IsNull());
  EXPECT_EQ(total.FieldByName(u"Comment").GetAsString(), QString());
  EXPECT_EQ(total.FieldByName(u"TotalID").GetAsInteger(), 0);

  TMemoryTransaction tr(db);
  // Reset made the row new, so storing it with TotalID 6 logs an INSERT rather than an UPDATE.
  total.FieldByName(u"TotalID").SetAsInteger(6);
  tr.Store(total);
  EXPECT_EQ(db.Log, QStringList({"INSERT Totals 6"}));
}

TEST(CustomObject, AnUnchangedExistingRowIsNotUpdatedAgain)
{
  TMemoryDatabase db;
  TTestShot shot;
  shot.SetKey(1, 1, 1);
  StoreLoaded(db, shot);
  shot.SetShot(9.9);
  TMemoryTransaction tr(db);
  // The first Store writes the change and leaves the row unmodified. The second Store still
  // returns true but logs nothing.
  EXPECT_TRUE(tr.Store(shot));
  EXPECT_TRUE(tr.Store(shot));
  EXPECT_EQ(db.Log, QStringList({"UPDATE Shots 1/1/1"}));
  shot.SetUpdateOnlyModified(false);
  tr.Store(shot);
  EXPECT_EQ(db.Log.size(), 2);
}

TEST(CustomObject, LoadFillsTheRowAndItsChildrenByTheParentsKey)
{
  TMemoryDatabase db;
  TTestTotal stored;
  stored.SetKeys(7, 3, 2);
  stored.AddShot(2, 9.0);
  stored.AddShot(1, 10.0);
  TTestTotal other;
  other.SetKeys(8, 3, 1);
  other.AddShot(1, 5.0);
  StoreLoaded(db, stored);
  StoreLoaded(db, other);

  TMemoryTransaction tr(db);
  TTestTotal total;
  total.FieldByName(u"TotalID").SetAsInteger(7);
  // Only TotalID is set beforehand; Load finds the row by it, fills the other columns and returns
  // it Existing and unmodified.
  EXPECT_TRUE(tr.Load(total));
  EXPECT_TRUE(total.IsExisting());
  EXPECT_FALSE(total.IsModified());
  EXPECT_EQ(total.FieldByName(u"TotalNumber").GetAsInteger(), 2);
  // Shots come back in ShotNumber order: shot 1, added second, is at index 0, and shot 2 (9.0) is
  // at index 1.
  ASSERT_EQ(total.Shots().GetCount(), 2);
  EXPECT_EQ(total.Shots().ItemAs<TTestShot>(0)->GetShotNumber(), 1);
  EXPECT_DOUBLE_EQ(total.Shots().ItemAs<TTestShot>(1)->GetShot(), 9.0);

  // A key that matches nothing leaves the fields and marks the row new.
  total.FieldByName(u"TotalID").SetAsInteger(99);
  // TotalNumber 1, together with the ParticipantID left from total 7 and shared by total 8, makes
  // the child query match total 8's single shot of 5.0.
  total.FieldByName(u"TotalNumber").SetAsInteger(1);
  EXPECT_FALSE(tr.Load(total));
  EXPECT_TRUE(total.IsNew());
  EXPECT_EQ(total.FieldByName(u"TotalNumber").GetAsInteger(), 1);
  // The children follow the row's current key values.
  ASSERT_EQ(total.Shots().GetCount(), 1);
  EXPECT_DOUBLE_EQ(total.Shots().ItemAs<TTestShot>(0)->GetShot(), 5.0);
}

TEST(CustomObject, AssignCopiesRowDataButNotTheClassSettings)
{
  TTestShot source;
  source.SetKey(1, 2, 3);
  source.MarkExisting();
  source.MarkDeleted();
  source.AddExtraEntry(QStringLiteral("a"), 1);
  source.SetUpdateOnlyModified(false);
  TTestShot target;
  target.GetTriggers().AddTrigger(
      QStringLiteral("T"), std::make_unique<TFwSequenceTrigger>(QStringLiteral("ShotNumber"), QString(), 1));
  // Assign copies the state, the previous state and the field values. The target keeps its own
  // UpdateOnlyModified and its trigger, and no extra entries arrive.
  target.Assign(source);
  EXPECT_TRUE(target.IsDeleted());
  EXPECT_EQ(target.GetPreviousState(), TFwObjectState::Existing);
  EXPECT_EQ(target.GetShotNumber(), 3);
  EXPECT_TRUE(target.GetUpdateOnlyModified());
  EXPECT_EQ(target.GetTriggers().GetCount(), 1);
  EXPECT_EQ(target.GetExtraList().size(), 0u); // handed out emptied
}

TEST(CustomObject, ClonedChildFiltersReadTheCopysFields)
{
  auto source = std::make_unique<TTestTotal>();
  source->SetKeys(1, 3, 2);
  std::unique_ptr<TFwCustomObject> copy = source->Clone();
  auto &clone = static_cast<TTestTotal &>(*copy);
  // The source is destroyed before the filter is used, so the checks below pass only if the
  // clone's filter is bound to the clone's own fields.
  source.reset();

  TFwFilter &filter = clone.Shots().GetFilter();
  EXPECT_TRUE(filter.GetActive());
  filter.Prepare();
  EXPECT_EQ(filter.GetSQLText(),
            QStringLiteral("ParticipantID = :ParticipantID and TotalNumber = :TotalNumber"));
  clone.FieldByName(u"ParticipantID").SetAsInteger(11);
  // The parameter's value is the clone's ParticipantID field object itself, so it reads 11 as soon
  // as that field is set.
  EXPECT_EQ(filter.GetParams().GetItem(0).GetExpression().GetValue(), &clone.FieldByName(u"ParticipantID"));
  EXPECT_EQ(filter.GetParams().GetItem(0).GetExpression().GetValue()->GetAsInteger(), 11);
  EXPECT_EQ(clone.Shots().GetParent(), &clone);
  EXPECT_EQ(clone.Shots().GetSort().GetText(), QStringLiteral("ShotNumber ASC"));
  const TFwContainerRelation *relation = clone.GetRelations().RelationByName(u"shots");
  EXPECT_EQ(relation->GetReferences().GetCount(), 2);
  EXPECT_TRUE(relation->GetOwnsContainer());
}

// Rows and their field lists come from blocks that freed rows leave
// behind, on whatever thread frees them. Rows made on threads that have
// ended, freed on another, and made again on new threads keep their own
// fields and values; so do rows too large for a block, whose fields are
// too many for a pooled entry array. Members get the alignment they need.
TEST(CustomObject, RowsMadeAndFreedOnThreadsThatEndKeepTheirFields)
{
  struct TMade
  {
    int Value;
    std::unique_ptr<TFwCustomObject> Row;
  };
  // Builds 600 rows starting at first. If i % 50 is 0 the row is a TWideRow, if it is 25 a
  // TAlignedShot, otherwise a TTestShot with key (i, i+1, i+2) and Shot i/4. For first = 600, rows
  // 600 and 650 are wide and 625 is aligned.
  const auto make = [](int first)
  {
    std::vector<TMade> made;
    for (int i = first; i < first + 600; ++i)
    {
      std::unique_ptr<TFwCustomObject> row;
      if (i % 50 == 0)
      {
        row = std::make_unique<TWideRow>();
        // The column is i % 90, so i = 650 sets C20 to 650.
        row->FieldByName(QStringLiteral("C%1").arg(i % TWideRow::KColumns)).SetAsInteger(i);
      }
      else
      {
        std::unique_ptr<TTestShot> shot;
        if (i % 50 == 25)
          shot = std::make_unique<TAlignedShot>();
        else
          shot = std::make_unique<TTestShot>();
        shot->SetKey(i, i + 1, i + 2);
        shot->SetShot(i / 4.0);
        row = std::move(shot);
      }
      // Clearing the modified flag lets the final pass expect IsModified to be false for every
      // surviving shot.
      row->AcceptChanges();
      made.push_back(TMade{i, std::move(row)});
    }
    return made;
  };
  std::vector<TMade> rows;
  // Each worker is joined before the next round starts, so every batch comes from a thread that
  // has already ended. Resetting the even positions of the list frees half of each earlier worker
  // batch. The last worker batch and the main-thread batch are never freed.
  for (int round = 0; round < 4; ++round)
  {
    std::vector<TMade> made;
    std::thread worker([&] { made = make(round * 600); });
    worker.join();
    // Every other row made so far is freed here, on this thread.
    for (size_t i = 0; i < rows.size(); i += 2)
      rows[i].Row.reset();
    for (TMade &entry : made)
      rows.push_back(std::move(entry));
  }
  // This final batch is made on the main thread after every worker has ended; its values start at
  // 100000, so they never overlap earlier ones.
  for (TMade &entry : make(100000))
    rows.push_back(std::move(entry));
  for (const TMade &entry : rows)
  {
    if (!entry.Row)
      continue;
    const int i = entry.Value;
    if (auto *wide = dynamic_cast<TWideRow *>(entry.Row.get()))
    {
      ASSERT_EQ(wide->GetFieldList().GetCount(), TWideRow::KColumns);
      EXPECT_EQ(wide->Padding[0], 'w');
      for (int c = 0; c < TWideRow::KColumns; ++c)
      {
        const TFwCustomField &field = wide->FieldByName(QStringLiteral("C%1").arg(c));
        ASSERT_EQ(field.GetName(), QStringLiteral("C%1").arg(c));
        // Only the column that make set may be non-null; every other wide column must still be
        // null.
        ASSERT_EQ(field.IsNull(), c != i % TWideRow::KColumns);
      }
      EXPECT_EQ(wide->FieldByName(QStringLiteral("C%1").arg(i % TWideRow::KColumns)).GetAsInteger(), i);
    }
    else
    {
      const TFwCustomObject &shot = *entry.Row;
      ASSERT_EQ(shot.GetFieldList().GetCount(), 8);
      EXPECT_EQ(shot.FieldByName(u"ParticipantID").GetAsInteger(), i);
      EXPECT_EQ(shot.FieldByName(u"TotalNumber").GetAsInteger(), i + 1);
      EXPECT_EQ(shot.FieldByName(u"ShotNumber").GetAsInteger(), i + 2);
      // i / 4.0 is exact in a double for these values, so exact equality is fine.
      EXPECT_EQ(shot.FieldByName(u"Shot").GetAsFloat(), i / 4.0);
      EXPECT_TRUE(shot.FieldByName(u"InnerTen").IsNull());
      EXPECT_FALSE(shot.IsModified());
      EXPECT_EQ(shot.GetName(), QStringLiteral("Shots"));
      if (const auto *aligned = dynamic_cast<const TAlignedShot *>(&shot))
      {
        EXPECT_EQ(reinterpret_cast<quintptr>(&aligned->Scale) % alignof(long double), 0u);
        EXPECT_EQ(aligned->Scale, 0.25L);
      }
    }
  }
}

} // namespace custom_object_test
