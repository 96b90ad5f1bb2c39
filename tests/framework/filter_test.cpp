#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/filter.h"
#include "framework/sort.h"
#include "framework/variants.h"

namespace filter_test
{

namespace
{

// column = :param, the way containers select their rows.
TFwFilterComparison *AddCondition(TFwFilterBooleanList &list, const QString &column, const QVariant &value)
{
  TFwFilterComparison *c = list.AddComparison(TFwComparisonOperator::Equal);
  c->GetLeft().SetKind(TFwExpressionKind::Text);
  c->GetLeft().SetValue(column);
  c->GetRight().SetKind(TFwExpressionKind::Param);
  c->GetRight().SetValue(value);
  return c;
}

QString Rendered(TFwFilter &filter)
{
  filter.Prepare();
  return filter.GetSQLText();
}

} // namespace

TEST(Filter, ContainerConditionsRenderWithNumberedParameters)
{
  TFwFilter filter;
  EXPECT_FALSE(filter.GetActive());
  AddCondition(filter.GetRoot(), QStringLiteral("CompetitionID"), 12);
  EXPECT_EQ(Rendered(filter), QStringLiteral("CompetitionID = :param"));

  filter.GetRoot().Clear();
  AddCondition(filter.GetRoot(), QStringLiteral("CompetitionID"), 12);
  AddCondition(filter.GetRoot(), QStringLiteral("SettingGroup"), QStringLiteral("Print"));
  filter.SetActive(true);
  EXPECT_EQ(Rendered(filter), QStringLiteral("CompetitionID = :param and SettingGroup = :param1"));
  EXPECT_TRUE(filter.IsPrepared());
  EXPECT_EQ(filter.GetParamNames(), QStringList({"param", "param1"}));
  TFwFilterParamList &params = filter.GetParams();
  ASSERT_EQ(params.GetCount(), 2);
  EXPECT_EQ(params.GetItem(0).GetName(), QStringLiteral("param"));
  EXPECT_FALSE(params.GetItem(0).GetOwnsExpression());
  EXPECT_EQ(params.GetItem(0).GetExpression().GetValue()->GetValue(), QVariant(12));
  EXPECT_EQ(params.GetItem(1).GetExpression().GetValue()->GetValue(), QVariant(QStringLiteral("Print")));
}

TEST(Filter, NestedListsAreParenthesisedButNeverTheRoot)
{
  TFwFilter filter;
  AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  TFwFilterBooleanList *inner = filter.GetRoot().AddBooleanList(TFwBooleanOperator::Or);
  AddCondition(*inner, QStringLiteral("B"), 2);
  AddCondition(*inner, QStringLiteral("C"), 3);
  EXPECT_EQ(Rendered(filter), QStringLiteral("A = :param and (B = :param1 or C = :param2)"));

  // A nested list with a single part needs no parentheses.
  TFwFilter single;
  AddCondition(*single.GetRoot().AddBooleanList(TFwBooleanOperator::Or), QStringLiteral("B"), 2);
  EXPECT_EQ(Rendered(single), QStringLiteral("B = :param"));

  TFwFilter orRoot;
  orRoot.GetRoot().SetOperator(TFwBooleanOperator::Or);
  AddCondition(orRoot.GetRoot(), QStringLiteral("X"), 1);
  AddCondition(orRoot.GetRoot(), QStringLiteral("Y"), 2);
  EXPECT_EQ(Rendered(orRoot), QStringLiteral("X = :param or Y = :param1"));
}

TEST(Filter, EmptyPartsRenderEmpty)
{
  TFwFilter filter;
  filter.SetActive(true);
  EXPECT_EQ(Rendered(filter), QString());
  filter.GetRoot().AddBooleanList(TFwBooleanOperator::Or)->AddBooleanList(TFwBooleanOperator::And);
  filter.GetRoot().AddNot();
  EXPECT_EQ(Rendered(filter), QString());

  // An empty left side renders nothing and registers no parameter.
  TFwFilter partial;
  AddCondition(partial.GetRoot(), QString(), 5);
  AddCondition(partial.GetRoot(), QStringLiteral("A"), 1);
  EXPECT_EQ(Rendered(partial), QStringLiteral("A = :param"));
  EXPECT_EQ(partial.GetParamNames(), QStringList({"param"}));
}

TEST(Filter, LinkedParametersTakeTheFieldNameAndItsValue)
{
  TFwIntegerField parentKey(QStringLiteral("CompetitionID"), true);
  TFwIntegerField otherKey(QStringLiteral("competitionid"), true);
  TFwFilter filter;
  TFwFilterComparison *a = AddCondition(filter.GetRoot(), QStringLiteral("CompetitionID"), QVariant());
  a->GetRight().SetLinkedField(&parentKey);
  TFwFilterComparison *b = AddCondition(filter.GetRoot(), QStringLiteral("OtherID"), QVariant());
  b->GetRight().SetLinkedField(&otherKey);
  EXPECT_EQ(Rendered(filter), QStringLiteral("CompetitionID = :CompetitionID and OtherID = :competitionid1"));
  AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  EXPECT_EQ(Rendered(filter),
            QStringLiteral("CompetitionID = :CompetitionID and OtherID = :competitionid1 and A = :param"));
  EXPECT_EQ(filter.GetParamNames(), QStringList({"CompetitionID", "competitionid1", "param"}));
  EXPECT_EQ(filter.GetParams().GetItem(2).GetName(), QStringLiteral("param"));
  parentKey.SetAsInteger(44);
  // The parameter reads the linked field at binding time: no re-render.
  EXPECT_TRUE(filter.IsPrepared());
  EXPECT_EQ(filter.GetParams().GetItem(0).GetExpression().GetValue()->GetAsInteger(), 44);

  // A linked text expression writes the field's name.
  TFwFilter text;
  TFwFilterComparison *c = text.GetRoot().AddComparison(TFwComparisonOperator::GreaterOrEqual);
  c->GetLeft().SetLinkedField(&parentKey);
  c->GetRight().SetValue(QStringLiteral("10"));
  EXPECT_EQ(Rendered(text), QStringLiteral("CompetitionID >= 10"));
}

TEST(Filter, OperatorsIsNullAndNot)
{
  const std::pair<TFwComparisonOperator, const char *> ops[] = {
      {TFwComparisonOperator::Equal, "A = B"},
      {TFwComparisonOperator::Greater, "A > B"},
      {TFwComparisonOperator::Less, "A < B"},
      {TFwComparisonOperator::GreaterOrEqual, "A >= B"},
      {TFwComparisonOperator::LessOrEqual, "A <= B"},
      {TFwComparisonOperator::NotEqual, "A <> B"},
      {TFwComparisonOperator::StartingWith, "A STARTING WITH B"},
      {TFwComparisonOperator::Containing, "A CONTAINING B"},
      {TFwComparisonOperator::Like, "A LIKE B"},
  };
  for (const auto &[op, text] : ops)
  {
    TFwFilter filter;
    TFwFilterComparison *c = filter.GetRoot().AddComparison(op);
    c->GetLeft().SetValue(QStringLiteral("A"));
    c->GetRight().SetValue(QStringLiteral("B"));
    EXPECT_EQ(Rendered(filter), QString::fromLatin1(text));
  }

  TFwFilter filter;
  filter.GetRoot().AddIsNull()->GetExpression().SetValue(QStringLiteral("Comment"));
  TFwFilterNot *notNode = filter.GetRoot().AddNot();
  AddCondition(*notNode->AddBooleanList(TFwBooleanOperator::Or), QStringLiteral("A"), 1);
  EXPECT_EQ(Rendered(filter), QStringLiteral("Comment IS NULL and not (A = :param)"));
  // A new child replaces the old one.
  notNode->AddIsNull()->GetExpression().SetValue(QStringLiteral("B"));
  EXPECT_FALSE(filter.IsPrepared());
  EXPECT_EQ(filter.GetParams().GetCount(), 0); // parameters of freed nodes are gone
  EXPECT_EQ(Rendered(filter), QStringLiteral("Comment IS NULL and not (B IS NULL)"));
}

// The joining of a group is shared with the participant filter: empty parts
// drop out, and only a nested group of more than one part gets brackets.
TEST(Filter, GroupPartsJoinByTheirOperator)
{
  struct TCase
  {
    TFwBooleanOperator Op;
    QStringList Parts;
    bool Nested;
    const char *Text;
  };
  const TCase cases[] = {
      {TFwBooleanOperator::And, {"A = 1", "B = 2"}, false, "A = 1 and B = 2"},
      {TFwBooleanOperator::Or, {"A = 1", "B = 2"}, true, "(A = 1 or B = 2)"},
      {TFwBooleanOperator::Or, {"", "A = 1", ""}, true, "A = 1"},
      {TFwBooleanOperator::And, {"", "A = 1", "", "B = 2"}, false, "A = 1 and B = 2"},
      {TFwBooleanOperator::And, {"", ""}, true, ""},
      {TFwBooleanOperator::And, {}, false, ""},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(JoinFilterParts(c.Op, c.Parts, c.Nested), QString::fromLatin1(c.Text)) << c.Text;
}

// A comparison with the IS NULL operator has no right side: it takes no
// parameter, whatever its right expression holds.
TEST(Filter, IsNullComparisonRendersTheLeftSideAlone)
{
  TFwFilter filter;
  TFwFilterComparison *c = filter.GetRoot().AddComparison(TFwComparisonOperator::IsNull);
  c->GetLeft().SetValue(QStringLiteral("Comment"));
  c->GetRight().SetKind(TFwExpressionKind::Param);
  c->GetRight().SetValue(5);
  AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  EXPECT_EQ(Rendered(filter), QStringLiteral("Comment IS NULL and A = :param"));
  EXPECT_EQ(filter.GetParams().GetCount(), 1);
}

TEST(Filter, ChangesMarkTheFilterUnprepared)
{
  TFwFilter filter;
  TFwFilterComparison *c = AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  TFwIntegerField linked(QStringLiteral("L"), false);
  const std::vector<std::pair<const char *, std::function<void()>>> changes = {
      {"add", [&] { filter.GetRoot().AddIsNull(); }},
      {"list operator", [&] { filter.GetRoot().SetOperator(TFwBooleanOperator::Or); }},
      {"comparison operator", [&] { c->SetOperator(TFwComparisonOperator::Less); }},
      {"kind", [&] { c->GetLeft().SetKind(TFwExpressionKind::Param); }},
      {"link", [&] { c->GetRight().SetLinkedField(&linked); }},
      {"unlink", [&] { c->GetRight().Unlink(); }},
      {"text value",
       [&] { c->GetLeft().SetKind(TFwExpressionKind::Text), c->GetLeft().SetValue(QStringLiteral("B")); }},
      {"changed", [&] { filter.Changed(); }},
  };
  for (const auto &[what, change] : changes)
  {
    filter.Prepare();
    change();
    EXPECT_FALSE(filter.IsPrepared()) << what;
  }
  filter.Prepare();
  filter.GetRoot().SetOperator(filter.GetRoot().GetOperator());
  c->GetRight().SetValue(9); // a parameter's value is read at binding time
  EXPECT_TRUE(filter.IsPrepared());
}

TEST(Filter, HandWrittenTextYieldsItsParameterNames)
{
  struct Case
  {
    const char *Text;
    QStringList Names;
  };
  const Case cases[] = {
      {"ID = :ID and X=:X", {"ID", "X"}},
      {"X = 'it''s :no' and Y = :Y", {"Y"}},
      {"X = \"a:b\" and `c:d` = :Z\r\n", {"Z"}},
      {"p.ShooterID = :P_1)", {"P_1"}},
      {"A IN (:A,:B)", {"A,", "B"}},
      {"A = :x.y+1", {"x.y"}},
      {"A = 'open :x", {}},
      {"EXISTS(SELECT 1 FROM Participants p WHERE p.CompetitionID = 7)", {}},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Text);
    TFwFilter filter;
    filter.SetSQLText(QString::fromLatin1(c.Text));
    EXPECT_EQ(filter.GetMode(), TFwFilterMode::Text);
    filter.Prepare();
    EXPECT_EQ(filter.GetSQLText(), QString::fromLatin1(c.Text));
    ASSERT_EQ(filter.GetParams().GetCount(), c.Names.size());
    for (int i = 0; i < c.Names.size(); ++i)
    {
      TFwFilterParamItem &item = filter.GetParams().GetItem(i);
      EXPECT_EQ(item.GetName(), c.Names[i]);
      // Nobody gave it a value: it binds as NULL.
      EXPECT_TRUE(item.GetExpression().GetValue()->IsNull());
      EXPECT_TRUE(item.GetOwnsExpression());
    }
  }
}

TEST(Filter, SettingTheSameTextKeepsItPreparedButSwitchesToTextMode)
{
  TFwFilter filter;
  AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  filter.Prepare();
  const QString text = filter.GetSQLText();
  filter.SetSQLText(text);
  EXPECT_TRUE(filter.IsPrepared());
  EXPECT_EQ(filter.GetMode(), TFwFilterMode::Text);
  filter.SetSQLText(QStringLiteral("B = 1"));
  EXPECT_FALSE(filter.IsPrepared());
}

TEST(Filter, RenderHookMaySeeAndChangeEveryNode)
{
  TFwFilter filter;
  AddCondition(filter.GetRoot(), QStringLiteral("A"), 1);
  QStringList seen;
  filter.OnRenderNode = [&](TFwFilter &, TFwFilterItem &node, int level, QString &text)
  {
    seen << QStringLiteral("%1:%2").arg(level).arg(text);
    if (dynamic_cast<TFwFilterExpression *>(&node) && text == QLatin1String("param"))
      text = QStringLiteral("P");
  };
  EXPECT_EQ(Rendered(filter), QStringLiteral("A = :P"));
  EXPECT_EQ(seen, QStringList({"1:A", "1:param", "1:A = :P", "0:A = :P"}));
  EXPECT_EQ(filter.GetParamNames(), QStringList({"P"}));
}

TEST(Filter, AssignCopiesTheTreeAndLeavesTheCopyUnprepared)
{
  TFwIntegerField key(QStringLiteral("CompetitionID"), true);
  TFwFilter source;
  source.SetActive(true);
  AddCondition(source.GetRoot(), QStringLiteral("A"), 1);
  TFwFilterBooleanList *inner = source.GetRoot().AddBooleanList(TFwBooleanOperator::Or);
  AddCondition(*inner, QStringLiteral("B"), QVariant())->GetRight().SetLinkedField(&key);
  inner->AddNot()->AddIsNull()->GetExpression().SetValue(QStringLiteral("C"));
  source.Prepare();

  TFwFilter copy;
  copy.Assign(source);
  EXPECT_TRUE(copy.GetActive());
  EXPECT_EQ(copy.GetMode(), TFwFilterMode::Tree);
  EXPECT_FALSE(copy.IsPrepared());
  EXPECT_EQ(copy.GetParams().GetCount(), 0);
  EXPECT_EQ(Rendered(copy), source.GetSQLText());
  EXPECT_EQ(copy.GetSQLText(), QStringLiteral("A = :param and (B = :CompetitionID or not (C IS NULL))"));
  EXPECT_EQ(&copy.GetParams().GetItem(1).GetExpression().GetValue()->GetName(), &key.GetName());

  // The copy is independent of the source.
  copy.GetRoot().Clear();
  EXPECT_EQ(Rendered(source), QStringLiteral("A = :param and (B = :CompetitionID or not (C IS NULL))"));

  TFwFilter text;
  text.SetSQLText(QStringLiteral("X = :X"));
  copy.Assign(text);
  EXPECT_EQ(copy.GetMode(), TFwFilterMode::Text);
  EXPECT_EQ(Rendered(copy), QStringLiteral("X = :X"));
  EXPECT_EQ(copy.GetParams().GetItem(0).GetName(), QStringLiteral("X"));
}

TEST(Filter, CompletenessOfNodes)
{
  TFwFilter filter;
  TFwFilterBooleanList &root = filter.GetRoot();
  EXPECT_FALSE(root.IsComplete());
  TFwFilterNot *notNode = root.AddNot();
  EXPECT_FALSE(notNode->IsComplete());
  EXPECT_FALSE(root.IsComplete());
  root.AddBooleanList(TFwBooleanOperator::And)->AddComparison(TFwComparisonOperator::Equal);
  EXPECT_TRUE(root.IsComplete());
  notNode->AddIsNull();
  EXPECT_TRUE(notNode->IsComplete());
  std::unique_ptr<TFwFilterComparison> loose = root.NewComparison(TFwComparisonOperator::Like);
  EXPECT_EQ(loose->GetLeft().GetKind(), TFwExpressionKind::Text);
  EXPECT_EQ(root.GetCount(), 2); // New... does not attach
  root.AddNode(std::move(loose));
  EXPECT_EQ(root.GetCount(), 3);
}

TEST(Filter, ParamItemsCopyOwnedExpressionsAndShareReferredOnes)
{
  TFwFilter filter;
  TFwFilterParamList list(filter);
  TFwFilterParamItem &owned = list.Add();
  owned.SetName(QStringLiteral("A"));
  owned.GetExpression().SetValue(5);
  TFwFilterExpression node(filter, TFwExpressionKind::Param);
  TFwFilterParamItem &referred = list.Add();
  referred.SetName(QStringLiteral("B"));
  referred.SetExpression(&node);

  TFwFilterParamList copy(filter);
  copy.Assign(list);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_TRUE(copy.GetItem(0).GetOwnsExpression());
  EXPECT_NE(&copy.GetItem(0).GetExpression(), &owned.GetExpression());
  EXPECT_EQ(copy.GetItem(0).GetExpression().GetValue()->GetValue(), QVariant(5));
  EXPECT_EQ(&copy.GetItem(1).GetExpression(), &node);
  EXPECT_EQ(copy.GetItem(1).GetName(), QStringLiteral("B"));
}

TEST(Sort, TextFromItemsOrAsGiven)
{
  TFwSort sort;
  EXPECT_FALSE(sort.GetActive());
  sort.SetText(QStringLiteral("ShotNumber ASC"));
  EXPECT_EQ(sort.GetText(), QStringLiteral("ShotNumber ASC"));

  TFwIntegerField linked(QStringLiteral("TotalNumber"), false);
  TFwSortItem &a = sort.AddItem();
  a.Name = QStringLiteral("A");
  a.Direction = TFwSortDirection::Ascending;
  a.Nulls = TFwSortNulls::Last;
  sort.AddItem(); // no name: skipped
  TFwSortItem &b = sort.AddItem();
  b.Name = QStringLiteral("Ignored");
  b.LinkedField = &linked;
  b.Direction = TFwSortDirection::Descending;
  TFwSortItem &c = sort.AddItem();
  c.Name = QStringLiteral("C");
  c.Nulls = TFwSortNulls::First;
  EXPECT_EQ(sort.GetText(), QStringLiteral("A ASC NULLS LAST, TotalNumber DESC, C NULLS FIRST"));

  sort.SetActive(true);
  TFwSort copy;
  copy.Assign(sort);
  EXPECT_TRUE(copy.GetActive());
  EXPECT_EQ(copy.GetCount(), 0);
  EXPECT_EQ(copy.GetText(), QStringLiteral("A ASC NULLS LAST, TotalNumber DESC, C NULLS FIRST"));

  sort.SetText(QStringLiteral("X"));
  EXPECT_EQ(sort.GetCount(), 0);
  EXPECT_EQ(sort.GetText(), QStringLiteral("X"));
}

} // namespace filter_test
