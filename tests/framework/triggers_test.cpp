/*
 * Checks triggers against an in-memory database: sequence triggers filling keys from generators,
 * named triggers running around a row's own load and store hooks, containers running their rows'
 * store triggers, and how a trigger list names, copies and removes what it owns. Recording
 * triggers and hooked totals append to the one list gRecord, which each test clears just before
 * the action it checks, so the expected lists give the exact order of events. A phase is recorded
 * as its number: as the expected lists show, 0 and 1 come before and after a load, and 2 and 3
 * before and after a store.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "memory_database.h"
#include "test_rows.h"

namespace triggers_test
{

namespace
{

// Shared by every recording trigger and hooked total; stores and loads done earlier leave entries
// in it, so it is cleared before each action whose order is checked.
QStringList gRecord;

// Writes "<name> <phase>" for every phase it runs in.
class TRecordingTrigger : public TFwObjectTransactionTrigger
{
public:
  explicit TRecordingTrigger(QString name) : FName(std::move(name)) {}
  // The row and transaction go unused; only the name and the phase, cast to int, are recorded.
  void Execute(TFwTriggerPhase phase, TFwCustomObject &, TFwCustomTransaction &) override
  {
    gRecord << QStringLiteral("%1 %2").arg(FName).arg(int(phase));
  }

protected:
  // Gives a new trigger with the same name, so a copy made this way records under the same name.
  std::unique_ptr<TCustomTrigger> NewInstance() const override
  {
    return std::make_unique<TRecordingTrigger>(FName);
  }

private:
  QString FName;
};

// A total that records its hooks and what its key was when BeforeStore ran.
class THookedTotal : public TTestTotal
{
  FW_CLASS(THookedTotal)

public:
  void BeforeLoad() override { gRecord << QStringLiteral("BeforeLoad"); }
  void AfterLoad() override { gRecord << QStringLiteral("AfterLoad"); }
  void BeforeStore() override
  {
    // The base hook runs first, and the key is read after it, so the record shows the key the row
    // holds at that point.
    TTestTotal::BeforeStore();
    gRecord << QStringLiteral("BeforeStore key %1").arg(FieldByName(u"TotalID").GetAsInteger());
  }
  void AfterStore() override { gRecord << QStringLiteral("AfterStore"); }
};

// Gives the message of the exception thrown, or a marker text when nothing was thrown, so a test
// can check both the error text and that an error happened.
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

} // namespace

TEST(Triggers, NewRowsWithoutAPositiveKeyTakeTheNextGeneratorValue)
{
  TMemoryDatabase db;
  // The generator starts at 40, so the first key drawn is 41: null, zero and negative keys take
  // 41, 42 and 43, and the positive 17 is kept.
  db.Generators[QStringLiteral("GEN_TOTALID")] = 40;
  TMemoryTransaction tr(db);
  struct Case
  {
    const char *What;
    QVariant Key;
    int Expected;
  };
  const Case cases[] = {
      {"null", QVariant(), 41}, {"zero", 0, 42}, {"negative", -5, 43}, {"positive", 17, 17}};
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.What);
    TTestTotal total;
    total.SetKeys(0, 1, 1);
    total.FieldByName(u"TotalID").SetValue(c.Key);
    EXPECT_TRUE(tr.Store(total));
    EXPECT_EQ(total.FieldByName(u"TotalID").GetAsInteger(), c.Expected);
    EXPECT_TRUE(total.IsExisting());
  }
  // The positive key drew no value, so the generator stops at 43 rather than 44.
  EXPECT_EQ(db.Generators[QStringLiteral("GEN_TOTALID")], 43);
  EXPECT_EQ(db.Log,
            QStringList({"INSERT Totals 41", "INSERT Totals 42", "INSERT Totals 43", "INSERT Totals 17"}));
}

TEST(Triggers, ExistingRowsNeverTakeAGeneratorValue)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  TTestTotal total;
  total.SetKeys(0, 1, 1);
  // Marked existing, the row is stored without drawing a key: TotalID stays 0 and no GEN_TOTALID
  // entry is even created in the generator map.
  total.MarkExisting();
  tr.Store(total);
  EXPECT_EQ(total.FieldByName(u"TotalID").GetAsInteger(), 0);
  EXPECT_EQ(db.Generators.count(QStringLiteral("GEN_TOTALID")), 0u);

  // Only the before-store phase generates.
  TTestTotal fresh;
  TFwSequenceTrigger trigger(QStringLiteral("TotalID"), QStringLiteral("GEN_TOTALID"), 1);
  for (TFwTriggerPhase phase :
       {TFwTriggerPhase::BeforeLoad, TFwTriggerPhase::AfterLoad, TFwTriggerPhase::AfterStore})
    trigger.Execute(phase, fresh, tr);
  EXPECT_TRUE(fresh.FieldByName(u"TotalID").IsNull());
  // With no GEN_TOTALID entry and an increment of 1, the first value drawn is 1.
  trigger.Execute(TFwTriggerPhase::BeforeStore, fresh, tr);
  EXPECT_EQ(fresh.FieldByName(u"TotalID").GetAsInt64(), 1);

  // A key field the row does not have makes the trigger fail with the field lookup's error.
  TFwSequenceTrigger wrong(QStringLiteral("NoSuchKey"), QStringLiteral("GEN_X"), 1);
  EXPECT_EQ(ErrorText([&] { wrong.Execute(TFwTriggerPhase::BeforeStore, fresh, tr); }),
            QStringLiteral("Field \"NoSuchKey\" not found in Fieldlist."));
}

TEST(Triggers, RunInNameOrderBeforeEachHook)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  THookedTotal total;
  total.SetKeys(0, 3, 1);
  total.GetTriggers().AddTrigger(QStringLiteral("B"),
                                 std::make_unique<TRecordingTrigger>(QStringLiteral("B")));
  total.GetTriggers().AddTrigger(QStringLiteral("a"),
                                 std::make_unique<TRecordingTrigger>(QStringLiteral("a")));
  gRecord.clear();
  // "a" was added after "B" yet runs first; since 'B' comes before 'a' in character codes, the
  // order follows the names without regard to case.
  tr.Store(total);
  // The generated key is in the row when its own BeforeStore runs.
  EXPECT_EQ(gRecord, QStringList({"a 2", "B 2", "BeforeStore key 1", "a 3", "B 3", "AfterStore"}));
  gRecord.clear();
  // A load runs the triggers with phases 0 and 1, around the row's own load hooks.
  tr.Load(total);
  EXPECT_EQ(gRecord, QStringList({"a 0", "B 0", "BeforeLoad", "a 1", "B 1", "AfterLoad"}));
}

TEST(Triggers, ContainerRowsRunStoreTriggersButNotLoadTriggers)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  TFwCustomContainer totals(FwClassOf<THookedTotal>());
  // This trigger belongs to the container; the expected records show that it never appears in
  // them.
  totals.GetTriggers().AddTrigger(QStringLiteral("OnContainer"),
                                  std::make_unique<TRecordingTrigger>(QStringLiteral("container")));
  for (int i = 1; i <= 2; ++i)
  {
    auto *row = totals.AddAs<THookedTotal>();
    row->SetKeys(0, i, 1);
    row->GetTriggers().AddTrigger(QStringLiteral("R"),
                                  std::make_unique<TRecordingTrigger>(QStringLiteral("row")));
  }
  gRecord.clear();
  // Rows are stored in order, each row's trigger before its own hooks; the fresh generator gives
  // them keys 1 and 2.
  EXPECT_TRUE(tr.Store(totals));
  EXPECT_EQ(gRecord, QStringList({"row 2", "BeforeStore key 1", "row 3", "AfterStore", "row 2",
                                  "BeforeStore key 2", "row 3", "AfterStore"}));
  gRecord.clear();
  // The two rows come back, yet nothing is recorded: neither row triggers nor the rows' load
  // hooks.
  EXPECT_TRUE(tr.Load(totals));
  EXPECT_EQ(totals.GetCount(), 2);
  EXPECT_TRUE(gRecord.isEmpty()) << gRecord.join(u',').toStdString();

  TFwCustomCollection collection;
  collection.GetTriggers().AddTrigger(QStringLiteral("C"),
                                      std::make_unique<TRecordingTrigger>(QStringLiteral("c")));
  // A collection with a trigger of its own records nothing when stored.
  tr.Store(collection);
  EXPECT_TRUE(gRecord.isEmpty());
}

TEST(Triggers, TriggerListOwnsNamedTriggers)
{
  TFwTriggerList list;
  list.AddTrigger(
      QStringLiteral("AutoIncrementPK"),
      std::make_unique<TFwSequenceTrigger>(QStringLiteral("TotalID"), QStringLiteral("GEN_TOTALID"), 2));
  EXPECT_EQ(ErrorText(
                [&] {
                  // A name differing only in case counts as a duplicate and is refused.
                  list.AddTrigger(QStringLiteral("autoincrementpk"),
                                  std::make_unique<TRecordingTrigger>(QString()));
                }),
            QStringLiteral("String list does not allow duplicates"));
  // Removing a name that is not there fails with the index error of a lookup that found nothing.
  EXPECT_EQ(ErrorText([&] { list.RemoveTrigger(QStringLiteral("Other")); }),
            QStringLiteral("List index out of bounds (-1)"));

  TFwTriggerList copy;
  copy.AddTrigger(QStringLiteral("Old"), std::make_unique<TRecordingTrigger>(QString()));
  // Assign replaces what was there: "Old" is gone and only the copied trigger remains.
  copy.Assign(list);
  ASSERT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.GetName(0), QStringLiteral("AutoIncrementPK"));
  auto *cloned = dynamic_cast<TFwSequenceTrigger *>(copy.GetTrigger(0));
  ASSERT_NE(cloned, nullptr);
  // The copy is another object holding the same key field, generator and increment.
  EXPECT_NE(cloned, list.GetTrigger(0));
  EXPECT_EQ(cloned->GetKeyField(), QStringLiteral("TotalID"));
  EXPECT_EQ(cloned->GetGenerator(), QStringLiteral("GEN_TOTALID"));
  EXPECT_EQ(cloned->GetIncrement(), 2);

  // Removal also ignores case, and hands the trigger back to the caller as an owned pointer.
  std::unique_ptr<TCustomTrigger> removed = list.RemoveTrigger(QStringLiteral("AUTOINCREMENTPK"));
  EXPECT_NE(removed, nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  copy.ClearTriggers();
  EXPECT_EQ(copy.GetCount(), 0);
}

} // namespace triggers_test
