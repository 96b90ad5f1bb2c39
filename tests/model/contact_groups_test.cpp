// Contact groups and contacts: which group gives a competitor's card its
// colour, and what the database keeps when the rows they name go.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/contact_groups.h"
#include "vn_database_fixture.h"

namespace contact_groups_test
{

namespace
{
// Competition discipline P = 10 with category 20 and its classes S1 = 30
// and S2 = 31; another discipline 11 with category 21 and class 32.
constexpr int P = 10;
constexpr int OtherDiscipline = 11;
constexpr int CategoryP = 20;
constexpr int OtherCategory = 21;
constexpr int S1 = 30;
constexpr int S2 = 31;
constexpr int OtherClass = 32;

TContactGroupBO *AddGroup(TContactGroups &groups, const char *name, bool participants, int discipline = 0,
                          int category = 0, int cls = 0)
{
  TContactGroupBO *group = groups.AddAs<TContactGroupBO>();
  group->SetDescription(QLatin1String(name));
  group->SetParticipantsGroup(participants);
  if (discipline > 0)
    group->SetCompetitionDisciplineID(discipline);
  if (category > 0)
    group->SetCategoryID(category);
  if (cls > 0)
    group->SetClassID(cls);
  return group;
}

QStringList Names(const TContactGroups &groups)
{
  QStringList names;
  for (int i = 0; i < groups.GetCount(); ++i)
    names << groups.GetItem(i)->GetDescription();
  return names;
}

// J is no participants group, S narrows to class S1, P to discipline P, D
// does not narrow; added in an order that no sort keeps by accident.
void AddFourGroups(TContactGroups &groups)
{
  AddGroup(groups, "J", false, P, CategoryP, S1);
  AddGroup(groups, "D", true);
  AddGroup(groups, "P", true, P);
  AddGroup(groups, "S", true, P, CategoryP, S1);
}

TEST(ContactGroups, SortPutsTheMostSpecificParticipantsGroupFirst)
{
  TContactGroups groups;
  AddFourGroups(groups);
  groups.SortMostSpecificFirst();
  EXPECT_EQ(Names(groups), (QStringList{QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("D"),
                                        QStringLiteral("J")}));

  // A category group goes between class and discipline groups.
  AddGroup(groups, "C", true, P, CategoryP);
  groups.SortMostSpecificFirst();
  EXPECT_EQ(Names(groups), (QStringList{QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("P"),
                                        QStringLiteral("D"), QStringLiteral("J")}));
}

TEST(ContactGroups, CompetitorFallsToTheFirstGroupThatApplies)
{
  const struct
  {
    int Discipline;
    int Category;
    int Class;
    const char *Expected;
  } cases[] = {
      {P, CategoryP, S1, "S"},                           // class S1 in P
      {P, CategoryP, S2, "P"},                           // another class in P
      {P, 0, 0, "P"},                                    // P without a class
      {OtherDiscipline, OtherCategory, OtherClass, "D"}, // anyone else
      {0, 0, 0, "D"},
      // Class S1 wins even when the competitor's discipline is another one.
      {OtherDiscipline, OtherCategory, S1, "S"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.Discipline << "/" << c.Category << "/" << c.Class);
    TContactGroups groups;
    AddFourGroups(groups);
    const TContactGroupBO *group = groups.FindGroupForCompetitor(c.Discipline, c.Category, c.Class);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetDescription(), QLatin1String(c.Expected));
  }
}

TEST(ContactGroups, GroupOfOfficialsNeverAppliesToCompetitors)
{
  TContactGroups groups;
  AddGroup(groups, "J", false);
  AddGroup(groups, "J2", false, P, CategoryP, S1);
  for (int cls : {0, S1})
    EXPECT_EQ(groups.FindGroupForCompetitor(P, CategoryP, cls), nullptr);

  // A category group applies to its category only.
  AddGroup(groups, "C", true, P, CategoryP);
  EXPECT_EQ(groups.FindGroupForCompetitor(P, OtherCategory, OtherClass), nullptr);
  ASSERT_NE(groups.FindGroupForCompetitor(P, CategoryP, S2), nullptr);
  EXPECT_EQ(groups.FindGroupForCompetitor(P, CategoryP, S2)->GetDescription(), QStringLiteral("C"));
}

TEST(ContactGroupBO, NewGroupIsPlainWithoutNarrowingOrColour)
{
  TContactGroupBO group;
  EXPECT_FALSE(group.GetParticipantsGroup());
  EXPECT_TRUE(group.IsCompetitionDisciplineIDNull());
  EXPECT_TRUE(group.IsCategoryIDNull());
  EXPECT_TRUE(group.IsClassIDNull());
  EXPECT_TRUE(group.IsAccreditationColorNull());
  EXPECT_EQ(group.GetDescription(), QString());
}

class ContactTables : public VnDatabaseTest
{
protected:
  void SetUp() override
  {
    VnDatabaseTest::SetUp();
    for (const char *sql : {
             "INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (1, 4, 'Open')",
             "INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (2, 4, 'Ander')",
             "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, Description) "
             "VALUES (10, 1, 'Pistool')",
             "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES (20, 10, "
             "'Heren')",
             "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (30, 20, 'S1')",
             "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (31, 20, 'S2')",
             "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (1, 'Jansen', 'Piet')",
             "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (2, 'Smit', 'Els')",
         })
      Exec(QLatin1String(sql));
  }

  int StoreGroup(const char *name, bool participants, int cls)
  {
    TContactGroupBO group;
    group.SetCompetitionID(1);
    group.SetDescription(QLatin1String(name));
    group.SetParticipantsGroup(participants);
    group.SetCompetitionDisciplineID(10);
    group.SetCategoryID(20);
    group.SetClassID(cls);
    group.SetAccreditationColor(0xFF0000);
    EXPECT_TRUE(Store(group));
    return group.GetContactGroupID();
  }

  int StoreContact(int shooterID, int groupID)
  {
    TContactBO contact;
    contact.SetCompetitionID(1);
    contact.SetShooterID(shooterID);
    contact.SetContactGroupID(groupID);
    contact.SetContactFunction(QStringLiteral("Jury"));
    EXPECT_TRUE(Store(contact));
    return contact.GetContactID();
  }

  int Count(const QString &sql) { return Value(sql).toInt(); }
};

// A group of officials keeps no class, so deleting the class it was once
// narrowed to leaves the group and its contacts; a participants group of
// that class goes with it, and its contacts with the group.
TEST_F(ContactTables, DeletingAClassKeepsGroupsOfOfficials)
{
  const int officials = StoreGroup("Jury", false, 30);
  const int competitors = StoreGroup("S1", true, 30);
  StoreContact(1, officials);
  StoreContact(2, officials);
  StoreContact(1, competitors);
  EXPECT_TRUE(
      IsNull(QStringLiteral("SELECT ClassID FROM ContactGroups WHERE ContactGroupID = %1").arg(officials)));
  EXPECT_TRUE(
      IsNull(QStringLiteral("SELECT CompetitionDisciplineID FROM ContactGroups WHERE ContactGroupID = %1")
                 .arg(officials)));
  EXPECT_EQ(
      Count(QStringLiteral("SELECT ClassID FROM ContactGroups WHERE ContactGroupID = %1").arg(competitors)),
      30);

  Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = 30"));
  EXPECT_EQ(
      Count(QStringLiteral("SELECT Count(*) FROM ContactGroups WHERE ContactGroupID = %1").arg(officials)),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Contacts WHERE ContactGroupID = %1").arg(officials)),
            2);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT Count(*) FROM ContactGroups WHERE ContactGroupID = %1").arg(competitors)),
      0);
  EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Contacts")), 2);
}

// A group that stops being a participants group drops its narrowing when
// stored; the loaded group reads the keys as absent.
TEST_F(ContactTables, GroupSwitchedToOfficialsDropsItsNarrowing)
{
  const int id = StoreGroup("S2", true, 31);
  TContactGroupBO group;
  group.SetContactGroupID(id);
  ASSERT_TRUE(Load(group));
  EXPECT_TRUE(group.GetParticipantsGroup());
  EXPECT_EQ(group.GetClassID(), 31);
  EXPECT_EQ(group.GetAccreditationColor(), 0xFF0000);
  group.SetParticipantsGroup(false);
  ASSERT_TRUE(Store(group));

  TContactGroupBO loaded;
  loaded.SetContactGroupID(id);
  ASSERT_TRUE(Load(loaded));
  EXPECT_FALSE(loaded.GetParticipantsGroup());
  EXPECT_TRUE(loaded.IsCompetitionDisciplineIDNull());
  EXPECT_TRUE(loaded.IsCategoryIDNull());
  EXPECT_TRUE(loaded.IsClassIDNull());
  Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = 31"));
  EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM ContactGroups WHERE ContactGroupID = %1").arg(id)), 1);
}

// The container loads one competition's groups; contacts go with their
// group and with their shooter.
TEST_F(ContactTables, ContainerLoadsOneCompetitionAndContactsCascade)
{
  const int a = StoreGroup("A", false, 0);
  const int b = StoreGroup("B", true, 0);
  TContactGroupBO other;
  other.SetCompetitionID(2);
  other.SetDescription(QStringLiteral("Elders"));
  ASSERT_TRUE(Store(other));
  // A class key of 0 names no class and is stored as NULL.
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ClassID FROM ContactGroups WHERE ContactGroupID = %1").arg(b)));
  EXPECT_EQ(Count(QStringLiteral("SELECT CategoryID FROM ContactGroups WHERE ContactGroupID = %1").arg(b)),
            20);

  TContactGroups groups;
  groups.SetCompetitionID(1);
  ASSERT_TRUE(Load(groups));
  EXPECT_EQ(groups.GetCount(), 2);
  EXPECT_NE(groups.FindByContactGroupID(a), nullptr);
  EXPECT_EQ(groups.FindByContactGroupID(other.GetContactGroupID()), nullptr);
  groups.SetCompetitionID(0);
  ASSERT_TRUE(Load(groups));
  EXPECT_EQ(groups.GetCount(), 3);

  StoreContact(1, a);
  StoreContact(2, a);
  StoreContact(2, b);
  Exec(QStringLiteral("DELETE FROM ContactGroups WHERE ContactGroupID = %1").arg(a));
  EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Contacts")), 1);
  Exec(QStringLiteral("DELETE FROM Shooters WHERE ShooterID = 2"));
  EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Contacts")), 0);
}
} // namespace

} // namespace contact_groups_test
