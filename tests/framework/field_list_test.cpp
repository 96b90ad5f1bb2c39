#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/field_list.h"
#include "test_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace field_list_test
{

namespace
{

QStringList Names(const TFwFieldList &list)
{
  QStringList names;
  for (int i = 0; i < list.GetCount(); ++i)
    names << list.GetField(i).GetName();
  return names;
}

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

TEST(FieldList, IteratesInAlphabeticalColumnOrder)
{
  TTestShot shot;
  EXPECT_EQ(Names(shot.GetFieldList()), QStringList({"Duration", "InnerTen", "ParticipantID", "Shot",
                                                     "ShotNumber", "TotalNumber", "Xoffset", "Yoffset"}));

  TFwFieldList list;
  list.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), true);
  list.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true);
  list.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true);
  EXPECT_EQ(Names(list), QStringList({"ParticipantID", "ShotNumber", "TotalNumber"}));
}

TEST(FieldList, NamesAreFoundAndRefusedWithoutRegardToCase)
{
  TFwFieldList list;
  TFwCustomField *shotNumber = list.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true);
  EXPECT_EQ(&list.FieldByName(u"SHOTNUMBER"), shotNumber);
  EXPECT_EQ(ErrorText([&] { list.Add<TFwIntegerField>(QStringLiteral("shotnumber"), false); }),
            QStringLiteral("String list does not allow duplicates"));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(ErrorText([&] { list.FieldByName(u"Shot"); }),
            QStringLiteral("Field \"Shot\" not found in Fieldlist."));
  EXPECT_EQ(list.FindField(u"Shot"), nullptr);
}

TEST(FieldList, RemoveFieldHandsTheFieldOver)
{
  TFwFieldList list;
  list.Add<TFwIntegerField>(QStringLiteral("A"), false);
  list.Add<TFwIntegerField>(QStringLiteral("B"), false);
  std::unique_ptr<TFwCustomField> removed = list.RemoveField(QStringLiteral("a"));
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetName(), QStringLiteral("A"));
  EXPECT_EQ(Names(list), QStringList({"B"}));
  EXPECT_EQ(ErrorText([&] { list.RemoveField(QStringLiteral("X")); }),
            QStringLiteral("List index out of bounds (-1)"));
  list.ClearFields();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(FieldList, AssignMakesIndependentCopies)
{
  TTestShot source;
  source.SetKey(1, 2, 3);
  source.AcceptChanges();
  source.SetShot(9.5);
  TFwFieldList copy;
  copy.Add<TFwStringField>(QStringLiteral("Old"), false, 0);
  copy.Assign(source.GetFieldList());
  EXPECT_EQ(Names(copy), Names(source.GetFieldList()));
  EXPECT_EQ(copy.FieldByName(u"ShotNumber").GetAsInteger(), 3);
  EXPECT_TRUE(copy.FieldByName(u"ShotNumber").IsKey());
  EXPECT_FALSE(copy.FieldByName(u"ShotNumber").IsModified());
  EXPECT_TRUE(copy.FieldByName(u"Shot").IsModified());
  EXPECT_EQ(copy.FieldByName(u"Duration").GetFieldType(), TFwFieldType::DateTime);
  EXPECT_EQ(copy.FieldByName(u"Duration").GetFormat(), QStringLiteral("hh:nn:ss.zzz"));
  copy.FieldByName(u"Shot").SetAsFloat(1);
  EXPECT_DOUBLE_EQ(source.GetShot(), 9.5);
}

TEST(FieldList, AssignValuesCopiesOnlyCommonColumns)
{
  TFwFieldList target;
  target.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true)->SetAsInteger(1);
  target.Add<TFwStringField>(QStringLiteral("Mine"), false, 0)->SetAsString(QStringLiteral("kept"));
  TFwFieldList source;
  source.Add<TFwIntegerField>(QStringLiteral("shotnumber"), true)->SetAsInteger(7);
  source.Add<TFwNumberField>(QStringLiteral("Extra"), false, 8, 2)->SetAsFloat(2);
  TFwCustomField *before = &target.FieldByName(u"ShotNumber");
  target.AssignValues(source);
  EXPECT_EQ(target.GetCount(), 2);
  EXPECT_EQ(&target.FieldByName(u"ShotNumber"), before); // the field objects stay
  EXPECT_EQ(before->GetAsInteger(), 7);
  EXPECT_EQ(target.FieldByName(u"Mine").GetAsString(), QStringLiteral("kept"));
}

TEST(FieldList, DebugTextAndBulkOperations)
{
  TFwFieldList list;
  list.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true)->SetAsInteger(3);
  list.Add<TFwStringField>(QStringLiteral("Comment"), false, 0);
  EXPECT_EQ(list.GetDebugText(), QStringLiteral("Comment=[NULL], TotalNumber=3"));

  EXPECT_TRUE(list.IsModified());
  list.AcceptChanges();
  EXPECT_FALSE(list.IsModified());
  list.FieldByName(u"Comment").SetAsString(QStringLiteral("x"));
  EXPECT_TRUE(list.IsModified());
  list.RevertFields();
  EXPECT_FALSE(list.IsModified());
  EXPECT_TRUE(list.FieldByName(u"Comment").IsNull());
  list.LoadDefaults();
  EXPECT_FALSE(list.FieldByName(u"Comment").IsNull());
  EXPECT_EQ(list.FieldByName(u"TotalNumber").GetAsInteger(), 0);
}

namespace
{

// A row whose getters reach their fields through slots; a derived class adds
// columns that sort before the base's, so the same getter finds its field at
// another position in the derived rows.
class TSlotRow : public TFwCustomObject
{
  FW_CLASS(TSlotRow)

public:
  int GetPoints() const { return FW_FIELD(u"Points").GetAsInteger(); }
  void SetPoints(int v) { FW_FIELD(u"Points").SetAsInteger(v); }
  QString GetLabel() const { return FW_FIELD(u"Label").GetAsString(); }
  void SetLabel(const QString &v) { FW_FIELD(u"Label").SetAsString(v); }
  const TFwCustomField &Missing() const { return FW_FIELD(u"Missing"); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("Points"), false);
    f.Add<TFwStringField>(QStringLiteral("Label"), false, 20);
  }
};

class TWiderSlotRow : public TSlotRow
{
  FW_CLASS(TWiderSlotRow)

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("Age"), false);
    f.Add<TFwStringField>(QStringLiteral("Code"), false, 5);
    TSlotRow::DefineFields(f);
  }
};

} // namespace

TEST(FieldList, SlotsFindTheFieldOfEveryRowWhateverItsColumns)
{
  // Rows of both classes through the same getters, alternately, so every
  // slot moves between the two layouts; then rows whose list changed after
  // their class defined it.
  std::vector<std::unique_ptr<TSlotRow>> rows;
  for (int i = 0; i < 6; ++i)
  {
    rows.push_back(i % 2 == 0 ? std::make_unique<TSlotRow>() : std::make_unique<TWiderSlotRow>());
    rows.back()->SetPoints(i * 10);
    rows.back()->SetLabel(QStringLiteral("row %1").arg(i));
  }
  TSlotRow changed;
  changed.GetFieldList().Add<TFwIntegerField>(QStringLiteral("Lane"), false);
  changed.SetPoints(70);
  changed.SetLabel(QStringLiteral("changed"));
  TWiderSlotRow copy;
  copy.Assign(*rows[1]);

  for (int i = 0; i < 6; ++i)
  {
    const TSlotRow &row = *rows[static_cast<size_t>(i)];
    EXPECT_EQ(row.GetPoints(), i * 10) << i;
    EXPECT_EQ(row.FieldByName(u"points").GetAsInteger(), i * 10) << i;
    EXPECT_EQ(row.GetLabel(), QStringLiteral("row %1").arg(i)) << i;
  }
  EXPECT_EQ(changed.GetPoints(), 70);
  EXPECT_EQ(changed.FieldByName(u"Lane").IsNull(), true);
  EXPECT_EQ(changed.GetLabel(), QStringLiteral("changed"));
  EXPECT_EQ(copy.GetPoints(), 10);
  EXPECT_EQ(copy.GetLabel(), QStringLiteral("row 1"));
  std::unique_ptr<TFwCustomField> removed = changed.GetFieldList().RemoveField(QStringLiteral("Points"));
  EXPECT_EQ(ErrorText([&] { changed.GetPoints(); }),
            QStringLiteral("Field \"Points\" not found in Fieldlist."));
  EXPECT_EQ(changed.GetLabel(), QStringLiteral("changed"));
  // Rows of one class share their layout; other names make another one.
  EXPECT_EQ(rows[0]->GetFieldList().GetLayout(), rows[2]->GetFieldList().GetLayout());
  EXPECT_EQ(rows[1]->GetFieldList().GetLayout(), copy.GetFieldList().GetLayout());
  EXPECT_NE(rows[0]->GetFieldList().GetLayout(), rows[1]->GetFieldList().GetLayout());
  EXPECT_EQ(ErrorText([&] { rows[0]->Missing(); }),
            QStringLiteral("Field \"Missing\" not found in Fieldlist."));
}

namespace
{

// A row whose definition depends on its shape: rows of one class that add
// other names, fewer names, or take one out again, in between rows of the
// usual shape.
class TShapedRow : public TFwCustomObject
{
  FW_CLASS(TShapedRow)

public:
  TShapedRow() = default;
  explicit TShapedRow(char shape) : FShape(shape) {}

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("Total"), false);
    if (FShape == 'P')
      return;
    f.Add<TFwIntegerField>(FShape == 'B' ? QStringLiteral("Bonus") : QStringLiteral("Shot"), false);
    f.Add<TFwIntegerField>(QStringLiteral("Age"), false);
    f.Add<TFwIntegerField>(QStringLiteral("Lane"), false);
    if (FShape == 'R')
      f.RemoveField(QStringLiteral("Age"));
    f.Add<TFwIntegerField>(QStringLiteral("Code"), false);
  }

private:
  char FShape = 'A';
};

} // namespace

TEST(FieldList, RowsOfOneClassSortTheirFieldsWhateverShapeCameBefore)
{
  // Later rows of a class reuse where the first row's names went; a row
  // that adds other names, fewer, or removes one must still come out
  // sorted and found, and so must the usual rows after it.
  struct Case
  {
    char Shape;
    QStringList Names;
  };
  const QStringList usual{QStringLiteral("Age"), QStringLiteral("Code"), QStringLiteral("Lane"),
                          QStringLiteral("Shot"), QStringLiteral("Total")};
  const std::vector<Case> cases{
      {'A', usual},
      {'A', usual},
      {'B',
       {QStringLiteral("Age"), QStringLiteral("Bonus"), QStringLiteral("Code"), QStringLiteral("Lane"),
        QStringLiteral("Total")}},
      {'A', usual},
      {'P', {QStringLiteral("Total")}},
      {'A', usual},
      {'R',
       {QStringLiteral("Code"), QStringLiteral("Lane"), QStringLiteral("Shot"), QStringLiteral("Total")}},
      {'A', usual},
  };
  int i = 0;
  for (const Case &c : cases)
  {
    SCOPED_TRACE(i++);
    TShapedRow row(c.Shape);
    EXPECT_EQ(Names(row.GetFieldList()), c.Names);
    for (const QString &name : c.Names)
    {
      row.FieldByName(name).SetAsInteger(static_cast<int>(name.size()));
      EXPECT_EQ(row.FieldByName(name.toLower()).GetAsInteger(), name.size());
    }
  }
}

TEST(FieldList, NamesSortAsQtComparesThemWithoutRegardToCase)
{
  // Plain ASCII names compare on a short way; names with other letters
  // anywhere must keep the order of Qt's case-insensitive compare.
  QStringList names{
      QStringLiteral("Zeta"),        QStringLiteral("\u00c4pfel"), QStringLiteral("apfel"),
      QStringLiteral("Apfelb"),      QStringLiteral("a_b"),        QStringLiteral("A["),
      QStringLiteral("Stra\u00dfe"), QStringLiteral("STRASSE"),    QStringLiteral("\u00e9t\u00e9"),
      QStringLiteral("Ete"),         QStringLiteral("x1"),         QStringLiteral("X10"),
      QStringLiteral("\u03a9mega"),  QStringLiteral("\u03c9megb"), QStringLiteral("_x"),
      QStringLiteral("Bx")};
  TFwFieldList list;
  for (const QString &name : names)
    list.Add<TFwIntegerField>(name, false);
  QStringList expected = names;
  std::sort(expected.begin(), expected.end(),
            [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(Names(list), expected);
  for (const QString &name : names)
    EXPECT_EQ(list.FieldByName(name.toLower()).GetName(), name) << name.toStdString();
}

} // namespace field_list_test
