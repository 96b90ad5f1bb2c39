// The participant filter: rendering a tree to SQL with its parameter names,
// the raw condition on one participant, the parameter scan of a raw text,
// and binding the parameters on a real query against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "entry/filter_helpers.h"
#include "entry/vn_filter.h"
#include "framework/exceptions.h"
#include "framework/filter.h"
#include "framework/query.h"
#include "support/competition_test_database.h"

namespace vn_filter_test
{

namespace
{

// Collects the names from the filter's parameter list in list order. Tests can then compare the
// whole list at once, including the numbered suffixes that rendering adds to repeated fields.
QStringList ParamNames(const TVnFilter &filter)
{
  QStringList names;
  for (int i = 0; i < filter.GetParams().GetCount(); ++i)
    names << filter.GetParams().GetItem(i).GetName();
  return names;
}

TEST(VnFilterFields, TheParticipantFieldsInTheirOrderWithTheirSQL)
{
  // Fields() returns one shared list, so the count and the positions of the first and last fields
  // are fixed expectations of that list.
  TVnFilterExpressionList &fields = Fields();
  ASSERT_EQ(fields.GetCount(), 21);
  EXPECT_EQ(fields.GetItem(0)->GetName(), QStringLiteral("ParticipantLastName"));
  EXPECT_EQ(fields.GetItem(20)->GetName(), QStringLiteral("PersonalTotal"));
  // The lookup ignores case: the all-lowercase spelling still finds the lane field, with its SQL
  // text, integer type and caption.
  const TVnFilterExpression *lane = fields.FindByName(QStringLiteral("lanenumber"));
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(lane->GetSQLText(), QStringLiteral("l.LaneNumber"));
  EXPECT_EQ(lane->GetDataType(), fdtInteger);
  EXPECT_EQ(lane->GetCaption(), QStringLiteral("Baannummer"));
  // With no translation callback, a caption is kept as stored, including its leading marker.
  EXPECT_EQ(fields.FindByName(QStringLiteral("Category"))->GetCaption(), QStringLiteral(">general.Category"));
  // A name the list does not hold gives nullptr, not an empty expression.
  EXPECT_EQ(fields.FindByName(QStringLiteral("Shooters")), nullptr);

  // The callback receives the field name and a second string, and its result becomes the caption.
  // Returning the name plus "!" makes the second field's caption "ParticipantFirstName!".
  TVnFilterExpressionList translated;
  AddParticipantFilterFields(translated, [](const QString &name, const QString &) { return name + u'!'; });
  EXPECT_EQ(translated.GetItem(1)->GetCaption(), QStringLiteral("ParticipantFirstName!"));
}

TEST(VnFilterRender, AndGroupWithNestedOrGroupRendersTheDocumentedCondition)
{
  TVnFilter filter;
  // Tree: a last-name comparison and an OR-group of two city comparisons, all under the AND root.
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Containing);
  TVnFilterBooleanList *cities = filter.GetRoot().AddBooleanList(TVnBooleanOperator::Or);
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal);
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal);
  // A new filter counts as unrendered until Render runs.
  EXPECT_FALSE(filter.GetRendered());
  filter.Render();
  EXPECT_TRUE(filter.GetRendered());
  // The root's items are joined with "and". The two-item OR-group gets brackets. The second
  // ClubCity parameter is named ClubCity1 because ClubCity is already taken.
  EXPECT_EQ(filter.GetSQL(), QStringLiteral("s.LastName CONTAINING :ParticipantLastName and "
                                            "(cl.ClubCity = :ClubCity or cl.ClubCity = :ClubCity1)"));
  EXPECT_EQ(ParamNames(filter), (QStringList{QStringLiteral("ParticipantLastName"),
                                             QStringLiteral("ClubCity"), QStringLiteral("ClubCity1")}));
  // Each parameter points back at the comparison it came from. The third parameter belongs to the
  // group's second comparison.
  EXPECT_EQ(filter.GetParams().GetItem(2).GetComparison(), cities->GetItem(1));
  // The used names come back in alphabetical order here, while GetParams keeps the order in which
  // the tree was rendered.
  EXPECT_EQ(filter.GetUsedParamNames(), (QStringList{QStringLiteral("ClubCity"), QStringLiteral("ClubCity1"),
                                                     QStringLiteral("ParticipantLastName")}));
}

// Repeats are detected without regard to case, but each parameter keeps its own field's spelling.
TEST(VnFilterRender, RepeatedFieldsGetNumberedNamesWithoutRegardToCase)
{
  TVnFilter filter;
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal);
  TVnFilterComparison *second =
      Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal);
  // Only the spelling of the second comparison's field name changes. It still counts as a repeat
  // of the first, so it becomes "participantlastname1" and the third becomes
  // "ParticipantLastName2".
  second->GetExpression().SetName(QStringLiteral("participantlastname"));
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal);
  filter.Render();
  EXPECT_EQ(ParamNames(filter),
            (QStringList{QStringLiteral("ParticipantLastName"), QStringLiteral("participantlastname1"),
                         QStringLiteral("ParticipantLastName2")}));
  // Rendering again starts the numbering over.
  filter.Render();
  // A second Render rebuilds the list instead of adding to it: three parameters, not six, with the
  // same suffixes.
  EXPECT_EQ(filter.GetParams().GetCount(), 3);
  EXPECT_EQ(filter.GetParams().GetItem(2).GetName(), QStringLiteral("ParticipantLastName2"));
}

TEST(VnFilterRender, BracketsNegationIsNullAndEmptyNodes)
{
  // Each case has a name for the failure trace, a builder that fills the root, the expected SQL
  // and the expected number of parameters.
  struct Case
  {
    const char *what;
    std::function<void(TVnFilterBooleanList &root)> build;
    QString sql;
    int params;
  };
  const QString name = QStringLiteral("ParticipantLastName");
  const QString city = QStringLiteral("ClubCity");
  const Case cases[] = {
      {"empty root", [](TVnFilterBooleanList &) {}, QString(), 0},
      {"nested group with one item has no brackets",
       [&](TVnFilterBooleanList &root)
       {
         // A nested group that holds only one comparison renders as that comparison alone, without
         // brackets.
         Compare(root, name, TVnComparisonOperator::Equal);
         Compare(*root.AddBooleanList(TVnBooleanOperator::Or), city, TVnComparisonOperator::StartingWith);
       },
       QStringLiteral("s.LastName = :ParticipantLastName and cl.ClubCity STARTING WITH :ClubCity"), 2},
      {"root or-group is never bracketed",
       [&](TVnFilterBooleanList &root)
       {
         // Setting the root to Or joins its items with "or", but the root itself is never wrapped
         // in brackets.
         root.SetOperator(TVnBooleanOperator::Or);
         Compare(root, name, TVnComparisonOperator::Like);
         Compare(root, city, TVnComparisonOperator::NotEqual);
       },
       QStringLiteral("s.LastName LIKE :ParticipantLastName or cl.ClubCity <> :ClubCity"), 2},
      {"operator 9 takes no parameter",
       [&](TVnFilterBooleanList &root)
       {
         // IS NULL renders with no parameter, so only the RegisterID comparison adds one, giving a
         // count of 1.
         Compare(root, city, TVnComparisonOperator::IsNull);
         Compare(root, QStringLiteral("RegisterID"), TVnComparisonOperator::GreaterOrEqual, 3);
       },
       QStringLiteral("cl.ClubCity IS NULL and p.RegisterID >= :RegisterID"), 1},
      {"negation and IS NULL node",
       [&](TVnFilterBooleanList &root)
       {
         // The negation wraps a two-item group. "not (" plus the group's own brackets gives the
         // doubled brackets in the expected text.
         TVnFilterNot *negation = root.AddNot();
         TVnFilterBooleanList *group = negation->AddBooleanList(TVnBooleanOperator::And);
         Compare(*group, name, TVnComparisonOperator::Less);
         Compare(*group, QStringLiteral("PersonalTotal"), TVnComparisonOperator::LessOrEqual);
         // An IS NULL node with no field name renders its expression's SQL text directly and adds
         // no parameter.
         root.AddIsNull()->GetExpression().SetSQLText(QStringLiteral("l.LaneNumber"));
       },
       QStringLiteral("not ((s.LastName < :ParticipantLastName and pt.Total <= :PersonalTotal)) and "
                      "l.LaneNumber IS NULL"),
       2},
      {"empty groups, empty negation and a field without SQL give nothing",
       [&](TVnFilterBooleanList &root)
       {
         // Empty groups, an empty negation, an IS NULL node without SQL text and a comparison
         // without a field all render nothing. They are also left out of the join, so no stray
         // "and" or "or" appears.
         root.AddBooleanList(TVnBooleanOperator::Or)->AddBooleanList(TVnBooleanOperator::And);
         root.AddNot();
         root.AddIsNull();
         root.AddComparison(TVnComparisonOperator::Equal);
         TVnFilterBooleanList *group = root.AddBooleanList(TVnBooleanOperator::Or);
         // A negation whose only comparison has no field also disappears. The OR-group is then
         // left with one rendered item and gets no brackets.
         group->AddNot()->AddComparison(TVnComparisonOperator::Greater);
         Compare(*group, QStringLiteral("ProgramNumber"), TVnComparisonOperator::Greater);
       },
       QStringLiteral("pr.ProgramNumber > :ProgramNumber"), 1},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.what);
    TVnFilter filter;
    // Each case builds into a fresh filter, so parameter numbering never carries over from an
    // earlier case.
    c.build(filter.GetRoot());
    filter.Render();
    EXPECT_EQ(filter.GetSQL(), c.sql);
    EXPECT_EQ(filter.GetParams().GetCount(), c.params);
  }
}

TEST(VnFilterRender, TreeChangesClearRenderedAndFreedNodesTakeTheirParameters)
{
  TVnFilter filter;
  TVnFilterComparison *name =
      Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal);
  TVnFilterBooleanList *group = filter.GetRoot().AddBooleanList(TVnBooleanOperator::And);
  TVnFilterComparison *city = Compare(*group, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal);
  // Each change is applied right after a fresh Render and must clear the rendered flag on its own.
  const std::pair<const char *, std::function<void()>> changes[] = {
      {"group operator", [&] { group->SetOperator(TVnBooleanOperator::Or); }},
      {"comparison operator", [&] { name->SetOperator(TVnComparisonOperator::Containing); }},
      {"added node", [&] { group->AddIsNull(); }},
      {"other field",
       [&] { city->GetExpression().Assign(*Fields().FindByName(QStringLiteral("ClubName"))); }},
  };
  for (const auto &[what, change] : changes)
  {
    SCOPED_TRACE(what);
    filter.Render();
    change();
    EXPECT_FALSE(filter.GetRendered());
  }
  filter.Render();
  // The group is now Or, but only its ClubName comparison renders, because the added IS NULL node
  // has no SQL text. With one item left, the group needs no brackets.
  EXPECT_EQ(filter.GetSQL(),
            QStringLiteral("s.LastName CONTAINING :ParticipantLastName and cl.ClubName = :ClubName"));
  // A new value is bound when the parameters are set, not rendered.
  name->SetValue(QStringLiteral("Jansen"));
  // Setting the operator the comparison already has does not clear the flag either.
  name->SetOperator(TVnComparisonOperator::Containing);
  EXPECT_TRUE(filter.GetRendered());

  // Parameters that point into a removed node go with it.
  filter.GetRoot().Remove(group);
  // Removing the group marks the filter unrendered and empties the whole parameter list, not just
  // the group's entry. Rendering again restores the one name parameter.
  EXPECT_FALSE(filter.GetRendered());
  EXPECT_EQ(filter.GetParams().GetCount(), 0);
  filter.Render();
  EXPECT_EQ(filter.GetParams().GetCount(), 1);
  // Extract hands ownership of the node to the caller, clears its parent and empties the
  // parameters. A second Extract of a node that is no longer in the list returns nullptr.
  std::unique_ptr<TVnFilterBoolean> taken = filter.GetRoot().Extract(name);
  ASSERT_EQ(taken.get(), name);
  EXPECT_EQ(taken->GetParent(), nullptr);
  EXPECT_EQ(filter.GetParams().GetCount(), 0);
  EXPECT_EQ(filter.GetRoot().Extract(name), nullptr);
  // Adding the node back and rendering fills the parameters again. Clear then empties the root,
  // marks the filter unrendered and drops all parameters.
  filter.GetRoot().Add(std::move(taken));
  filter.Render();
  filter.GetRoot().Clear();
  EXPECT_FALSE(filter.GetRendered());
  EXPECT_EQ(filter.GetParams().GetCount(), 0);
}

TEST(VnFilterCopy, AGroupCopyRebuildsTheTreeWithItsOwnNodes)
{
  TVnFilter source;
  source.GetRoot().SetOperator(TVnBooleanOperator::Or);
  Compare(source.GetRoot(), QStringLiteral("RegisterID"), TVnComparisonOperator::Greater, 10);
  TVnFilterBooleanList *group = source.GetRoot().AddBooleanList(TVnBooleanOperator::And);
  Compare(*group, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal, QStringLiteral("Delft"));
  Compare(*group->AddNot(), QStringLiteral("ClubName"), TVnComparisonOperator::Like, QStringLiteral("S%"));
  // An IS NULL node carrying only SQL text, placed last so the copy must keep node order.
  source.GetRoot().AddIsNull()->GetExpression().SetSQLText(QStringLiteral("cl.ClubCity"));

  TVnFilter copy;
  // The target already holds a comparison. Assign replaces it, so the copy ends with three items,
  // not four.
  Compare(copy.GetRoot(), QStringLiteral("ClubName"), TVnComparisonOperator::Equal);
  copy.GetRoot().Assign(source.GetRoot());
  source.Render();
  copy.Render();
  EXPECT_EQ(copy.GetSQL(), source.GetSQL());
  EXPECT_EQ(copy.GetSQL(), QStringLiteral("p.RegisterID > :RegisterID or (cl.ClubCity = :ClubCity and not "
                                          "(cl.ClubName LIKE :ClubName)) or cl.ClubCity IS NULL"));
  ASSERT_EQ(copy.GetRoot().GetCount(), 3);
  // The copied group is a separate object, whose parent and owning filter are the copy's rather
  // than the source's.
  auto *copiedGroup = dynamic_cast<TVnFilterBooleanList *>(copy.GetRoot().GetItem(1));
  ASSERT_NE(copiedGroup, nullptr);
  EXPECT_NE(copiedGroup, group);
  EXPECT_EQ(copiedGroup->GetParent(), &copy.GetRoot());
  EXPECT_EQ(copiedGroup->GetFilter(), &copy);
  auto *negation = dynamic_cast<TVnFilterNot *>(copiedGroup->GetItem(1));
  ASSERT_NE(negation, nullptr);
  // The negated comparison's parent is the copied negation, and its value and field caption came
  // along with it.
  auto *negated = dynamic_cast<TVnFilterComparison *>(negation->GetNode());
  ASSERT_NE(negated, nullptr);
  EXPECT_EQ(negated->GetParent(), negation);
  EXPECT_EQ(negated->GetValue().toString(), QStringLiteral("S%"));
  EXPECT_EQ(negated->GetExpression().GetCaption(), QStringLiteral("Verenigingsnaam"));
  // The copy's parameters point at the copy's own comparisons.
  EXPECT_EQ(copy.GetParams().GetItem(2).GetComparison(), negated);
}

TEST(VnFilterRaw, ARawConditionOnOneParticipantHasNoParameters)
{
  TVnFilter filter;
  Compare(filter.GetRoot(), QStringLiteral("ClubCity"), TVnComparisonOperator::Equal);
  // Raw mode ignores the tree. The ClubCity comparison has no effect, and the SQL is a fixed
  // equality on the given ID with no parameters.
  filter.SetRawParticipantID(5);
  EXPECT_EQ(filter.GetMode(), TVnFilterMode::Raw);
  EXPECT_FALSE(filter.GetRendered());
  filter.Render();
  EXPECT_TRUE(filter.GetRendered());
  EXPECT_EQ(filter.GetSQL(), QStringLiteral("p.ParticipantID = 5"));
  EXPECT_EQ(filter.GetParams().GetCount(), 0);
  // Setting the same ID again leaves the filter rendered. A different ID, even a negative one,
  // clears the flag and renders as written.
  filter.SetRawParticipantID(5);
  EXPECT_TRUE(filter.GetRendered());
  filter.SetRawParticipantID(-12);
  EXPECT_FALSE(filter.GetRendered());
  filter.Render();
  EXPECT_EQ(filter.GetSQL(), QStringLiteral("p.ParticipantID = -12"));
}

TEST(VnFilterRaw, TheScanFindsNamesOutsideQuotedText)
{
  // Names start at ':' and stop at the first character that cannot be part of a name, such as ')',
  // another ':' or a line break. Text inside single quotes, double quotes or backticks is skipped,
  // including doubled quote characters within it. An unclosed quote hides everything after it.
  const std::pair<QString, QStringList> cases[] = {
      {QStringLiteral("p.ParticipantID = 5"), {}},
      {QStringLiteral("a = :One and b=:Two)"), {QStringLiteral("One"), QStringLiteral("Two")}},
      {QStringLiteral("s.LastName = 'it''s :NoName' and x = :After"), {QStringLiteral("After")}},
      {QStringLiteral("\"col:\"\"Q\"\"\" = :A|`b:c` <> :B"), {QStringLiteral("A"), QStringLiteral("B")}},
      {QStringLiteral(":A:B\r\n:C"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
      {QStringLiteral("x = 'not closed :X"), {}},
  };
  for (const auto &[text, names] : cases)
  {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(ScanFilterParamNames(text), names);
  }
}

// Adds helpers that create clubs and participants with a last name, a club and a register number.
// A Select helper runs a filter inside the competition's query.
class VnFilterDatabase : public CompetitionTestDatabase
{
protected:
  int NewClub(const QString &city)
  {
    // Each call increments FClubs before use, so IDs run 900001, 900002 and so on within one
    // fixture.
    const int id = 900000 + ++FClubs;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'Club %1', '%2')")
             .arg(id)
             .arg(city));
    return id;
  }

  int NewEntry(int competition, int discipline, const QString &lastName, int club, int registerID)
  {
    // The base fixture creates the participant. Its club and register number are then set, and the
    // last name goes onto its shooter row.
    const int participant = NewParticipant(competition, discipline);
    Exec(QStringLiteral("UPDATE Participants SET ClubID = %1, RegisterID = %2 WHERE ParticipantID = %3")
             .arg(club)
             .arg(registerID)
             .arg(participant));
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1' WHERE ShooterID = (SELECT ShooterID FROM "
                        "Participants WHERE ParticipantID = %2)")
             .arg(lastName)
             .arg(participant));
    return participant;
  }

  // The participants of the competition that the filter selects, in key
  // order; the select is repeated in a UNION when twice is set.
  QList<int> Select(TVnFilter &filter, int competition, bool twice = false)
  {
    // Rendering only when needed keeps an already rendered filter's parameter list as it is.
    if (!filter.GetRendered())
      filter.Render();
    QString select = QStringLiteral("SELECT p.ParticipantID FROM Participants p "
                                    "JOIN Shooters s ON s.ShooterID = p.ShooterID "
                                    "LEFT JOIN Clubs cl ON cl.ClubID = p.ClubID "
                                    "WHERE p.CompetitionID = :CompetitionID");
    // An empty filter adds no condition, so it selects every participant of the competition.
    if (!filter.GetSQL().trimmed().isEmpty())
      select += QStringLiteral(" and ") + filter.GetSQL();
    QString sql = select;
    if (twice)
      sql += QStringLiteral(" UNION ALL ") + select;
    sql += QStringLiteral(" ORDER BY 1");
    QList<int> ids;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          t.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competition);
          // Binds each filter parameter by name after CompetitionID. A value that cannot be
          // converted for its field's type raises an exception here, out of Select.
          filter.GetParams().SetParams(t, *query);
          query->Open();
          for (; !query->Eof(); query->Next())
            ids << query->AsInteger(QStringLiteral("ParticipantID"));
          query->Close();
        });
    return ids;
  }

  // Counter behind the club IDs, one per fixture instance.
  int FClubs = 0;
};

TEST_F(VnFilterDatabase, ParametersAreBoundByDataTypeAndSelectTheParticipants)
{
  const int competition = NewCompetition();
  const int discipline = NewCompetitionDiscipline(competition);
  const int delft = NewClub(QStringLiteral("Delft"));
  const int utrecht = NewClub(QStringLiteral("Utrecht"));
  const int gouda = NewClub(QStringLiteral("Gouda"));
  const int jansen = NewEntry(competition, discipline, QStringLiteral("Jansen"), delft, 12);
  const int hansen = NewEntry(competition, discipline, QStringLiteral("Hansen"), utrecht, 30);
  // Janssens contains "sen" but its club is in Gouda, so the city group excludes it. Pieters fails
  // the name test. That leaves Jansen and Hansen.
  NewEntry(competition, discipline, QStringLiteral("Janssens"), gouda, 40);
  const int pieters = NewEntry(competition, discipline, QStringLiteral("Pieters"), delft, 50);
  // Another competition's participant with a matching name stays out.
  const int other = NewCompetition();
  // Same name, club and register number as Jansen, but in another competition. The CompetitionID
  // condition keeps it out.
  NewEntry(other, NewCompetitionDiscipline(other), QStringLiteral("Jansen"), delft, 12);

  TVnFilter filter;
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Containing,
          QStringLiteral("sen"));
  TVnFilterBooleanList *cities = filter.GetRoot().AddBooleanList(TVnBooleanOperator::Or);
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal, QStringLiteral("Delft"));
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal, QStringLiteral("Utrecht"));
  // The result is in key order: Jansen was created before Hansen.
  EXPECT_EQ(Select(filter, competition), (QList<int>{jansen, hansen}));
  // Every occurrence of a name in a repeated select takes the value.
  EXPECT_EQ(Select(filter, competition, true), (QList<int>{jansen, jansen, hansen, hansen}));

  // A text typed for an integer field is bound as a number.
  TVnFilter numbers;
  // The text "30" is bound as a number. RegisterIDs 30, 40 and 50 pass, and the <> 40.0 comparison
  // then drops Janssens, leaving Hansen and Pieters.
  Compare(numbers.GetRoot(), QStringLiteral("RegisterID"), TVnComparisonOperator::GreaterOrEqual,
          QStringLiteral("30"));
  Compare(numbers.GetRoot(), QStringLiteral("RegisterID"), TVnComparisonOperator::NotEqual, 40.0);
  EXPECT_EQ(Select(numbers, competition), (QList<int>{hansen, pieters}));

  TVnFilter none;
  EXPECT_EQ(Select(none, competition).size(), 4);
  // Every club created above has a city, so ClubCity IS NULL matches nobody.
  Compare(none.GetRoot(), QStringLiteral("ClubCity"), TVnComparisonOperator::IsNull);
  EXPECT_TRUE(Select(none, competition).isEmpty());
}

TEST_F(VnFilterDatabase, ATextThatIsNoNumberOnAnIntegerFieldRaisesTheConversionError)
{
  const int competition = NewCompetition();
  TVnFilter filter;
  Compare(filter.GetRoot(), QStringLiteral("RegisterID"), TVnComparisonOperator::Equal,
          QStringLiteral("12a"));
  try
  {
    // "12a" cannot become an integer, so binding the parameter inside Select throws. FAIL is
    // reached only if nothing was thrown.
    Select(filter, competition);
    FAIL() << "no error";
  }
  catch (const EVariantError &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (String) into type (Integer)"));
  }
}

} // namespace

} // namespace vn_filter_test
