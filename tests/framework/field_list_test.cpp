#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/field_list.h"
#include "test_rows.h"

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
