// The holder of the open competition: loading by key into the one held
// object, the admin flag, and a shooter's age on the held competition's
// reference day.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "vn_database_fixture.h"

namespace competition_management_test
{

namespace
{

TEST(CompetitionManagement, StartsWithANewSimpleMatchAndAdminModeOff)
{
  TCompetitionManagement holder;
  EXPECT_TRUE(holder.GetCompetition().IsNew());
  EXPECT_EQ(holder.GetCompetitionID(), 0);
  EXPECT_TRUE(holder.GetCompetition().FieldByName(u"CompetitionID").IsNull());
  EXPECT_EQ(holder.GetCompetition().GetCompetitionType(), ctSimpleMatch);
  EXPECT_FALSE(holder.GetAdmin());
  holder.SetAdmin(true);
  EXPECT_TRUE(holder.GetAdmin());
}

TEST(CompetitionManagement, ProcessWideHolderIsOneObjectUntilFreed)
{
  TCompetitionManagement &holder = CompetitionManagement();
  EXPECT_EQ(&holder, &CompetitionManagement());
  holder.SetAdmin(true);
  holder.GetCompetition().SetTitle(QStringLiteral("Open"));
  FreeCompetitionManagement();
  EXPECT_FALSE(CompetitionManagement().GetAdmin());
  EXPECT_EQ(CompetitionManagement().GetCompetition().GetTitle(), QString());
  FreeCompetitionManagement();
}

class CompetitionHolder : public VnDatabaseTest
{
protected:
  int NewCompetition(const QString &title, TCompetitionType kind, TDateTime begin, TDateTime end)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetOrganisation(QStringLiteral("SV De Roos"));
    competition.SetCompetitionType(kind);
    if (begin > 0)
      competition.SetBeginDate(begin);
    if (end > 0)
      competition.SetEndDate(end);
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }
};

TEST_F(CompetitionHolder, LoadFillsTheSameObjectAndReportsWhetherTheRowExists)
{
  const int spring = NewCompetition(QStringLiteral("Voorjaarswedstrijd"), ctLeagueMatch,
                                    EncodeDate(2008, 5, 10), EncodeDate(2008, 5, 11));
  TCompetitionManagement holder(*FDatabase);
  TCompetitionBO *held = &holder.GetCompetition();

  EXPECT_FALSE(holder.LoadCompetition(spring + 100));
  EXPECT_TRUE(held->IsNew());
  EXPECT_EQ(holder.GetCompetitionID(), spring + 100);

  EXPECT_TRUE(holder.LoadCompetition(spring));
  EXPECT_EQ(&holder.GetCompetition(), held);
  EXPECT_TRUE(held->IsExisting());
  EXPECT_EQ(holder.GetCompetitionID(), spring);
  EXPECT_EQ(held->GetTitle(), QStringLiteral("Voorjaarswedstrijd"));
  EXPECT_EQ(held->GetOrganisation(), QStringLiteral("SV De Roos"));
  EXPECT_EQ(held->GetCompetitionType(), ctLeagueMatch);
  EXPECT_DOUBLE_EQ(held->GetBeginDate(), EncodeDate(2008, 5, 10));
  EXPECT_DOUBLE_EQ(held->GetEndDate(), EncodeDate(2008, 5, 11));
}

// A key without a row must not show the competition held before under that
// key: the held object reads as a new competition with only the key set.
TEST_F(CompetitionHolder, KeyWithoutRowKeepsNothingOfTheCompetitionHeldBefore)
{
  const int spring = NewCompetition(QStringLiteral("Voorjaarswedstrijd"), ctLeagueMatch,
                                    EncodeDate(2008, 5, 10), EncodeDate(2008, 5, 11));
  TCompetitionManagement holder(*FDatabase);
  ASSERT_TRUE(holder.LoadCompetition(spring));

  EXPECT_FALSE(holder.LoadCompetition(spring + 1));
  const TCompetitionBO &held = holder.GetCompetition();
  EXPECT_TRUE(held.IsNew());
  EXPECT_EQ(held.GetCompetitionID(), spring + 1);
  EXPECT_EQ(held.GetTitle(), QString());
  EXPECT_EQ(held.GetOrganisation(), QString());
  EXPECT_EQ(held.GetCompetitionType(), ctSimpleMatch);
  EXPECT_TRUE(held.IsBeginDateNull());
  EXPECT_TRUE(held.IsEndDateNull());

  EXPECT_TRUE(holder.LoadCompetition(spring));
  EXPECT_EQ(holder.GetCompetition().GetTitle(), QStringLiteral("Voorjaarswedstrijd"));
}

struct HeldAgeCase
{
  int competition; // 0: May 2008, 1: November 2008
  int mode;
  TDateTime birth;
  int age;
};

// The age rules on competitions as they come from the database: the end
// date is the reference day, moved to 31 December or to 30 September.
TEST_F(CompetitionHolder, ShooterAgeOnTheHeldCompetition)
{
  const int competitions[] = {
      NewCompetition(QStringLiteral("Mei"), ctOpenMatch, EncodeDate(2008, 5, 10), EncodeDate(2008, 5, 11)),
      NewCompetition(QStringLiteral("November"), ctOpenMatch, 0, EncodeDate(2008, 11, 15)),
  };
  const HeldAgeCase cases[] = {
      {0, amtYear, EncodeDate(1990, 12, 31), 18},
      {0, amtKNSA, EncodeDate(1990, 12, 31), 17},
      {0, amtKNSA, EncodeDate(1990, 9, 30), 18},
      {0, amtKNSA, EncodeDate(1990, 10, 1), 17},
      {1, amtKNSA, EncodeDate(1991, 6, 1), 18},
      {0, 2, EncodeDate(1990, 5, 12), 17},
      {0, 2, EncodeDate(1990, 5, 11), 18},
      {0, amtYear, EncodeDate(2008, 3, 1), 0}, // born in the reference year
      {0, 2, EncodeDate(2007, 5, 11), 0},      // exactly 1
      {0, 2, EncodeDate(2006, 5, 11), 2},      // exactly 2
      {0, amtYear, EncodeDate(2009, 1, 1), 0}, // born after the reference day
      {1, amtYear, EncodeDate(2010, 1, 1), 0},
  };
  TCompetitionManagement holder(*FDatabase);
  for (const HeldAgeCase &c : cases)
  {
    ASSERT_TRUE(holder.LoadCompetition(competitions[c.competition]));
    EXPECT_EQ(holder.GetCompetition().GetShooterAge(c.mode, c.birth), c.age)
        << "competition " << c.competition << " mode " << c.mode << " birth "
        << FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.birth).toStdString();
  }
}

TEST_F(CompetitionHolder, CompetitionWithoutDatesMeasuresOnToday)
{
  const int undated = NewCompetition(QStringLiteral("Zonder datum"), ctOpenMatch, 0, 0);
  TCompetitionManagement holder(*FDatabase);
  ASSERT_TRUE(holder.LoadCompetition(undated));
  ASSERT_TRUE(holder.GetCompetition().IsBeginDateNull());
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(Today(), year, month, day);
  // Born on 1 January: every day of the year is past the birthday.
  EXPECT_EQ(holder.GetCompetition().GetShooterAge(2, EncodeDate(year - 30, 1, 1)), 30);
  EXPECT_EQ(holder.GetCompetition().GetShooterAge(amtYear, EncodeDate(year - 30, 12, 31)), 30);
}

// A failing load is raised to the caller; the holder stays usable.
TEST_F(CompetitionHolder, DatabaseErrorIsRaisedAfterTheRollback)
{
  const int spring = NewCompetition(QStringLiteral("Voorjaarswedstrijd"), ctOpenMatch, 0, 0);
  TCompetitionManagement holder(*FDatabase);
  Connection().Close();
  EXPECT_THROW(holder.LoadCompetition(spring), Exception);
  ASSERT_TRUE(Connection().Open());
  EXPECT_TRUE(holder.LoadCompetition(spring));
  EXPECT_EQ(holder.GetCompetition().GetTitle(), QStringLiteral("Voorjaarswedstrijd"));
}

} // namespace

} // namespace competition_management_test
