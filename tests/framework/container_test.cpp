/*
 * Tests containers of rows: sorting by a text of columns, removal of deleted rows after a store,
 * list operations, cloning, parent and child relations, and collections of transaction objects.
 * TTestScore is a five-field row, and TTestScores a container of such rows. AddScore fills one
 * row, Ids reads the ID column back in list order, and ErrorText turns a thrown Exception into its
 * message. Loads and stores go through TMemoryDatabase and TMemoryTransaction, and a test reads
 * the database's Log to see which rows were written and in what order.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "memory_database.h"
#include "test_rows.h"

namespace container_test
{

namespace
{

class TTestScore : public TFwCustomObject
{
  FW_CLASS(TTestScore)

public:
  // The name "Scores" is the table name that appears in the Log lines, such as "DELETE Scores 2".
  TTestScore() { SetName(QStringLiteral("Scores")); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ID"), true);
    f.Add<TFwStringField>(QStringLiteral("Name"), false, 0);
    f.Add<TFwNumberField>(QStringLiteral("Total"), false, 8, 2);
    f.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), false);
    f.Add<TFwIntegerField>(QStringLiteral("ShootOffNumber"), false);
  }
};

// A container class of its own, as the table containers are.
class TTestScores : public TFwCustomContainer
{
  FW_CLASS(TTestScores)

public:
  // Every item this container adds is a TTestScore; together with FW_CLASS this lets Clone rebuild
  // a TTestScores.
  TTestScores() : TFwCustomContainer(FwClassOf<TTestScore>()) {}
};

// Has no FW_CLASS, so cloning it throws EAbstractError.
class TAnonymousScores : public TFwCustomContainer
{
};

// Neither row, container nor collection.
class TStrangeThing : public TFwCustomTransactionObject
{
};

// Total is a QVariant so that a test can store a null in it.
TFwCustomObject *AddScore(TFwCustomContainer &c, int id, const QString &name, QVariant total, int shot = 0,
                          int shootOff = 0)
{
  TFwCustomObject *row = c.Add();
  row->FieldByName(u"ID").SetAsInteger(id);
  row->FieldByName(u"Name").SetAsString(name);
  row->FieldByName(u"Total").SetValue(total);
  row->FieldByName(u"ShotNumber").SetAsInteger(shot);
  row->FieldByName(u"ShootOffNumber").SetAsInteger(shootOff);
  return row;
}

QList<int> Ids(const TFwCustomContainer &c)
{
  QList<int> ids;
  for (int i = 0; i < c.GetCount(); ++i)
    ids << c.GetItem(i)->FieldByName(u"ID").GetAsInteger();
  return ids;
}

// Returns "<no error>" when nothing is thrown, so a missing error shows as a wrong message rather
// than an empty one.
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

TEST(Container, SortByTwoColumnsAscending)
{
  TTestScores c;
  AddScore(c, 1, "a", 0, 2, 1);
  AddScore(c, 2, "b", 0, 1, 2);
  AddScore(c, 3, "c", 0, 2, 0);
  AddScore(c, 4, "d", 0, 1, 1);
  const TFwCustomObject *first = c.GetItem(0);
  // Rows 4 and 2 have shot 1, and rows 3 and 1 have shot 2. Within each pair the shoot-off
  // decides: 4 (1) before 2 (2), and 3 (0) before 1 (1), which gives 4, 2, 3, 1.
  c.Sort(QStringLiteral("ShotNumber ASC, ShootOffNumber ASC"));
  EXPECT_EQ(Ids(c), QList<int>({4, 2, 3, 1}));
  EXPECT_EQ(c.GetItem(3), first); // the same row objects, reordered
}

TEST(Container, SortDescendingKeepsEqualRowsInTheirOrder)
{
  TTestScores c;
  const double totals[] = {95, 98, 95, 100, 98, 95, 100, 90};
  for (int i = 0; i < 8; ++i)
    AddScore(c, i + 1, "x", totals[i]);
  c.Sort(QStringLiteral("Total DESC"));
  // 100 gives ids 4 and 7, 98 gives 2 and 5, 95 gives 1, 3 and 6, and 90 gives 8; each tie keeps
  // the order in which the rows were added.
  EXPECT_EQ(Ids(c), QList<int>({4, 7, 2, 5, 1, 3, 6, 8}));

  // Many equal keys: the loaded order survives within each group.
  TTestScores many;
  // 300 rows with totals 0, 1 and 2 in turn, sorted with a lowercase "asc"; the check below
  // requires rising totals, and within equal totals, rising IDs.
  for (int i = 0; i < 300; ++i)
    AddScore(many, i, "x", i % 3);
  many.Sort(QStringLiteral("total asc"));
  for (int i = 1; i < 300; ++i)
  {
    const TFwCustomObject *a = many.GetItem(i - 1);
    const TFwCustomObject *b = many.GetItem(i);
    const double ta = a->FieldByName(u"Total").GetAsFloat(), tb = b->FieldByName(u"Total").GetAsFloat();
    ASSERT_TRUE(ta < tb ||
                (ta == tb && a->FieldByName(u"ID").GetAsInteger() < b->FieldByName(u"ID").GetAsInteger()))
        << i;
  }
}

TEST(Container, SortTextForms)
{
  TTestScores c;
  AddScore(c, 1, "beta", 2);
  AddScore(c, 2, "Alpha", QVariant()); // null: compares as its default 0
  AddScore(c, 3, "alpha", 1);
  // A name in double quotes and a line break before "desc" are both accepted. Totals 2, 1 and null
  // (0) give 1, 3, 2.
  c.Sort(QStringLiteral("\"Total\"\r\ndesc"));
  EXPECT_EQ(Ids(c), QList<int>({1, 3, 2}));
  // With no direction the order is ascending: 2, 3, 1.
  c.Sort(QStringLiteral("Total"));
  EXPECT_EQ(Ids(c), QList<int>({2, 3, 1}));
  // "alpha" and "Alpha" tie, so the single-quoted 'ID' DESC puts 3 before 2, and "beta" comes
  // last.
  c.Sort(QStringLiteral("Name,'ID' DESC"));
  EXPECT_EQ(Ids(c), QList<int>({3, 2, 1})); // names compare without regard to case
  // Empty text leaves the order as it was.
  c.Sort(QString());
  EXPECT_EQ(Ids(c), QList<int>({3, 2, 1}));
}

TEST(Container, SortSyntaxErrors)
{
  TTestScores c;
  AddScore(c, 1, "a", 1);
  AddScore(c, 2, "b", 2);
  const std::pair<const char *, const char *> cases[] = {
      {", Total", "Syntax error on \",\" in \", Total\""},
      {"Total, , Name", "Syntax error on \",\" in \"Total, , Name\""},
      {"Total DOWN", "Syntax error. Expected ASC or DESC, but found \"DOWN\" in \"Total DOWN\""},
      {"Total ASC Name", "Syntax error. \",\" expected, but found \"Name\" in \"Total ASC Name\""},
  };
  for (const auto &[text, message] : cases)
  {
    EXPECT_EQ(ErrorText([&] { c.Sort(QString::fromLatin1(text)); }), QString::fromLatin1(message)) << text;
    TTestScores empty;
    // An empty container still parses the text and throws, so the text is checked even when there
    // are no rows to sort.
    EXPECT_THROW(empty.Sort(QString::fromLatin1(text)), EFwException) << text;
  }
  EXPECT_EQ(ErrorText([&] { c.Sort(QStringLiteral("Total, Nope DESC")); }),
            QStringLiteral("Field \"Nope\" not found in Fieldlist."));
  // None of the failed sorts changed the order.
  EXPECT_EQ(Ids(c), QList<int>({1, 2}));
}

TEST(Container, AfterStoreDropsTheRowsTheStoreDeleted)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  TTestScores c;
  for (int i = 1; i <= 5; ++i)
    AddScore(c, i, QStringLiteral("s%1").arg(i), i);
  ASSERT_TRUE(tr.Store(c));
  db.Log.clear();

  // Rows 2 and 4 are deleted and row 5 is changed, so the store should issue two deletes and one
  // update.
  c.GetItem(1)->MarkDeleted();
  c.GetItem(3)->MarkDeleted();
  c.GetItem(4)->FieldByName(u"Total").SetAsFloat(50);
  EXPECT_TRUE(tr.Store(c));
  EXPECT_EQ(Ids(c), QList<int>({1, 3, 5}));
  for (int i = 0; i < c.GetCount(); ++i)
    EXPECT_TRUE(c.GetItem(i)->IsExisting());
  // Deleted rows go first; unchanged rows issue nothing.
  EXPECT_EQ(db.Log, QStringList({"DELETE Scores 2", "DELETE Scores 4", "UPDATE Scores 5"}));

  // A new row deleted before it was ever stored affects no row, stays
  // deleted, and is dropped as well.
  AddScore(c, 9, "never", 1)->MarkDeleted();
  db.Log.clear();
  EXPECT_FALSE(tr.Store(c)); // that row was not deleted by the store
  EXPECT_TRUE(db.Log.isEmpty());
  EXPECT_EQ(Ids(c), QList<int>({1, 3, 5}));
}

TEST(Container, AfterStoreRulesAndRemoveDeleted)
{
  TTestScores c;
  // MarkExisting makes the rows count as stored, so the deletes and states below work on stored
  // rows.
  for (int i = 1; i <= 4; ++i)
    AddScore(c, i, "x", 0)->MarkExisting();
  c.GetItem(0)->MarkDeleted(); // still deleted: the delete found nothing
  c.GetItem(2)->MarkDeleted();
  c.GetItem(2)->MarkNew(); // deleted by this store
  c.SetRemoveDeletedAfterStore(false);
  // With removal off, AfterStore keeps all four rows; with it on, rows 1 and 3 both go, which
  // leaves 2 and 4.
  c.AfterStore();
  EXPECT_EQ(c.GetCount(), 4);
  c.SetRemoveDeletedAfterStore(true);
  c.AfterStore();
  EXPECT_EQ(Ids(c), QList<int>({2, 4}));

  TTestScores d;
  AddScore(d, 1, "x", 0)->MarkDeleted();
  TFwCustomObject *gone = AddScore(d, 2, "x", 0);
  gone->MarkDeleted();
  gone->MarkNew();
  // Row 1 is dropped; row 2 stays because its state was set to new after the delete.
  d.RemoveDeleted(); // only rows whose state is deleted
  EXPECT_EQ(Ids(d), QList<int>({2}));
}

TEST(Container, ListOperations)
{
  TTestScores c;
  for (int i = 1; i <= 4; ++i)
    AddScore(c, i, "x", 0);
  // Moving index 0 to index 3 gives 2, 3, 4, 1; moving index 3 back to index 1 then gives 2, 1, 3,
  // 4.
  c.Move(0, 3);
  EXPECT_EQ(Ids(c), QList<int>({2, 3, 4, 1}));
  c.Move(3, 1);
  EXPECT_EQ(Ids(c), QList<int>({2, 1, 3, 4}));
  c.Remove(c.GetItem(2));
  EXPECT_EQ(Ids(c), QList<int>({2, 1, 4}));
  TTestScore stranger;
  c.Remove(&stranger); // not in the list: untouched
  EXPECT_EQ(c.GetCount(), 3);
  // The message carries the index that failed, and Move to an index past the end throws
  // EListError.
  EXPECT_EQ(ErrorText([&] { c.GetItem(3); }), QStringLiteral("List index out of bounds (3)"));
  EXPECT_THROW(c.Move(0, 5), EListError);
  c.Clear();
  EXPECT_EQ(c.GetCount(), 0);
}

TEST(Container, CloneCopiesRowsFilterAndSort)
{
  TTestTotal parent;
  TTestScores c;
  c.GetFilter().SetSQLText(QStringLiteral("Total > 5"));
  c.GetFilter().SetActive(true);
  c.GetSort().SetText(QStringLiteral("Total DESC"));
  c.GetSort().SetActive(true);
  AddScore(c, 1, "a", 7)->MarkExisting();
  AddScore(c, 2, "b", 8);

  // The copy has the dynamic class of the source and the given parent. It holds its own row
  // objects with the same states, and the filter and sort settings are copied as well.
  std::unique_ptr<TFwCustomContainer> copy = c.Clone(&parent);
  ASSERT_NE(dynamic_cast<TTestScores *>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetParent(), &parent);
  EXPECT_EQ(copy->GetItemClass(), FwClassOf<TTestScore>());
  EXPECT_EQ(Ids(*copy), QList<int>({1, 2}));
  EXPECT_TRUE(copy->GetItem(0)->IsExisting());
  EXPECT_NE(copy->GetItem(0), c.GetItem(0));
  EXPECT_TRUE(copy->GetFilter().GetActive());
  EXPECT_EQ(copy->GetFilter().GetSQLText(), QStringLiteral("Total > 5"));
  EXPECT_EQ(copy->GetSort().GetText(), QStringLiteral("Total DESC"));

  TAnonymousScores anonymous;
  EXPECT_THROW(anonymous.Clone(nullptr), EAbstractError);
}

TEST(Relations, AddRelationLinksTheChildFilterToTheParent)
{
  TTestTotal total;
  TFwContainerRelation *relation = total.GetRelations().RelationByName(u"SHOTS");
  TFwCustomContainer &shots = *relation->GetContainer();
  EXPECT_EQ(shots.GetName(), QStringLiteral("Shots"));
  EXPECT_EQ(shots.GetParent(), &total);
  EXPECT_EQ(shots.GetItemClass(), FwClassOf<TTestShot>());
  EXPECT_TRUE(shots.GetFilter().GetActive());
  EXPECT_TRUE(shots.GetFilter().IsPrepared());
  EXPECT_EQ(shots.GetFilter().GetSQLText(),
            QStringLiteral("ParticipantID = :ParticipantID and TotalNumber = :TotalNumber"));
  EXPECT_TRUE(shots.GetSort().GetActive());
  EXPECT_EQ(shots.GetSort().GetText(), QStringLiteral("ShotNumber ASC"));
  // Setting the parent's field changes the value of the filter's second parameter, so the
  // parameter reads from the parent's field.
  total.FieldByName(u"TotalNumber").SetAsInteger(4);
  EXPECT_EQ(shots.GetFilter().GetParams().GetItem(1).GetExpression().GetValue()->GetAsInteger(), 4);
  // An unknown relation name fails as an index of -1.
  EXPECT_EQ(ErrorText([&] { total.GetRelations().RelationByName(u"Other"); }),
            QStringLiteral("List index out of bounds (-1)"));
}

TEST(Relations, ReferenceListsMustHaveTheSameLength)
{
  TTestShot owner;
  TFwContainerRelations &relations = owner.GetRelations();
  EXPECT_EQ(
      ErrorText(
          [&]
          {
            // Two parent fields against one container field raise the error, yet the relation
            // stays in the list with an inactive filter.
            relations.AddRelation(QStringLiteral("Children"), FwClassOf<TTestShot>(),
                                  {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")},
                                  {QStringLiteral("ParticipantID")}, QString());
          }),
      QStringLiteral("References must have the same number of fieldnames between the parent (ParticipantID, "
                     "TotalNumber) and container (ParticipantID)"));
  EXPECT_EQ(relations.GetCount(), 1); // the relation stays added
  EXPECT_FALSE(relations.RelationByName(u"Children")->GetContainer()->GetFilter().GetActive());

  // "children" differs from "Children" only in case and is still refused as a duplicate.
  EXPECT_THROW(relations.AddRelation(QStringLiteral("children"), FwClassOf<TTestShot>()), EListError);
  EXPECT_EQ(ErrorText(
                [&]
                {
                  // A parent field missing from the field list is reported by its name.
                  relations.AddRelation(QStringLiteral("Bad"), FwClassOf<TTestShot>(),
                                        {QStringLiteral("Nope")}, {QStringLiteral("ShotNumber")}, QString());
                }),
            QStringLiteral("Field \"Nope\" not found in Fieldlist."));
}

TEST(Relations, LinkFilterNeedsAParentAndRespectsAnOrRoot)
{
  TFwCustomContainer orphan(FwClassOf<TTestShot>());
  // The relation is built on a container it did not create, so it does not own it; without a
  // parent, LinkFilter throws.
  TFwContainerRelation relation(QStringLiteral("Orphan"), orphan);
  relation.GetReferences().AddReference(QStringLiteral("ParticipantID"), QStringLiteral("ParticipantID"));
  EXPECT_EQ(ErrorText([&] { relation.LinkFilter(nullptr); }), QStringLiteral("Unknown parent for container"));
  EXPECT_FALSE(relation.GetOwnsContainer());

  TTestShot parent;
  TFwFilterComparison *existing = orphan.GetFilter().GetRoot().AddComparison(TFwComparisonOperator::Equal);
  existing->GetLeft().SetValue(QStringLiteral("X"));
  existing->GetRight().SetValue(QStringLiteral("1"));
  // With the root set to Or, linking appends the reference comparison to the existing one, which
  // gives "X = 1 or ParticipantID = :ParticipantID".
  orphan.GetFilter().GetRoot().SetOperator(TFwBooleanOperator::Or);
  relation.LinkFilter(&parent);
  EXPECT_TRUE(orphan.GetFilter().GetActive());
  EXPECT_EQ(orphan.GetFilter().GetSQLText(), QStringLiteral("X = 1 or ParticipantID = :ParticipantID"));

  // The relation does not free a container it does not own.
  {
    // The relations end at the closing brace; the orphan must still hold both comparisons
    // afterwards.
    TFwContainerRelations relations(parent);
    relations.AddRelationContainer(QStringLiteral("Borrowed"), orphan);
  }
  EXPECT_EQ(orphan.GetFilter().GetRoot().GetCount(), 2);
}

TEST(Collection, MembersLoadAndStoreInOrder)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  TFwCustomCollection collection;
  TTestScores scores;
  AddScore(scores, 1, "a", 1);
  TTestShot shot;
  shot.SetKey(1, 1, 1);
  // AddOwned gives the collection ownership of the new shot, while Add only refers to objects the
  // test keeps; the Log shows the members stored in the order they were added.
  auto *owned = collection.AddOwned(std::make_unique<TTestShot>());
  owned->SetKey(1, 1, 2);
  collection.Add(shot);
  collection.Add(scores);
  collection.Add(*owned);
  EXPECT_EQ(collection.GetCount(), 3);
  EXPECT_TRUE(tr.Store(collection));
  EXPECT_EQ(db.Log, QStringList({"INSERT Shots 1/1/1", "INSERT Scores 1", "INSERT Shots 1/2/1"}));

  // A member that fails makes the whole result false; the others still run.
  TTestShot duplicate;
  // This key was already inserted, so storing this shot fails and it stays new, while scores,
  // added after it, is still updated.
  duplicate.SetKey(1, 1, 1);
  TFwCustomCollection second;
  second.Add(duplicate);
  second.Add(scores);
  scores.GetItem(0)->FieldByName(u"Total").SetAsFloat(3);
  EXPECT_FALSE(tr.Store(second));
  EXPECT_TRUE(duplicate.IsNew());
  EXPECT_EQ(db.Log.last(), QStringLiteral("UPDATE Scores 1"));

  scores.Clear();
  // Loading the collection refills the scores container that was just cleared.
  EXPECT_TRUE(tr.Load(collection));
  EXPECT_EQ(scores.GetCount(), 1);

  // ExtractOwned hands ownership back for an owned member, and returns nullptr for a member that
  // was only referred to.
  std::unique_ptr<TFwCustomTransactionObject> taken = collection.ExtractOwned(owned);
  EXPECT_EQ(taken.get(), owned);
  EXPECT_EQ(collection.ExtractOwned(&shot), nullptr);
}

TEST(Collection, OnlyRowsContainersAndCollectionsCanBeLoadedOrStored)
{
  TMemoryDatabase db;
  TMemoryTransaction tr(db);
  TStrangeThing thing;
  // Both messages name the class of the object that is neither a row, a container nor a
  // collection.
  EXPECT_EQ(ErrorText([&] { tr.Load(thing); }),
            QStringLiteral("Unknown transaction-object TStrangeThing on load"));
  EXPECT_EQ(ErrorText([&] { tr.Store(thing); }),
            QStringLiteral("Unknown transaction-object TStrangeThing on store"));
}

} // namespace container_test
