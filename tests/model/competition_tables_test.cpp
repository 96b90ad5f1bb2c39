/*
 * Checks the defaults and field mappings of the competition, competition discipline, category,
 * class and competition license type objects in memory, without a database. Each test builds one
 * object, sets values through typed setters or through FieldByName, and reads them back both ways.
 * Enum properties are held as integers in their fields, and absent values are NULL fields that
 * getters read as zero or empty. The age rules of TCompetitionBO are traced through a table of
 * reference and birth dates.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/triggers.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_license_type_bo.h"

namespace competition_tables_test
{

namespace
{

// A new object has a NULL CompetitionID field that the getter reads as 0, and GetName gives the
// table name "Competitions".
TEST(CompetitionBO, NewCompetitionIsASimpleMatchWithoutDates)
{
  TCompetitionBO competition;
  EXPECT_EQ(competition.GetCompetitionType(), ctSimpleMatch);
  EXPECT_EQ(competition.FieldByName(u"CompetitionType").GetAsInteger(), 4);
  EXPECT_TRUE(competition.IsBeginDateNull());
  EXPECT_TRUE(competition.IsEndDateNull());
  EXPECT_TRUE(competition.FieldByName(u"CompetitionID").IsNull());
  EXPECT_EQ(competition.GetCompetitionID(), 0);
  EXPECT_EQ(competition.GetName(), QStringLiteral("Competitions"));
  EXPECT_TRUE(competition.IsNew());
}

// The type is kept as an integer in the CompetitionType field, so the enum setter and a raw
// integer write change one value: ctLeagueMatch writes 3, and writing 1 reads back as
// ctPeriodCompetition.
TEST(CompetitionBO, KindIsReadAndWrittenAsItsOrdinal)
{
  TCompetitionBO competition;
  competition.SetCompetitionType(ctLeagueMatch);
  EXPECT_EQ(competition.FieldByName(u"CompetitionType").GetAsInteger(), 3);
  competition.FieldByName(u"CompetitionType").SetAsInteger(1);
  EXPECT_EQ(competition.GetCompetitionType(), ctPeriodCompetition);
}

// Clearing returns the field to NULL, and the getter then reads 0.0 rather than the date set
// before.
TEST(CompetitionBO, DatesCanBeSetAndClearedAgain)
{
  TCompetitionBO competition;
  competition.SetBeginDate(EncodeDate(2008, 5, 10));
  EXPECT_FALSE(competition.IsBeginDateNull());
  EXPECT_EQ(competition.GetBeginDate(), EncodeDate(2008, 5, 10));
  competition.ClearBeginDate();
  EXPECT_TRUE(competition.IsBeginDateNull());
  EXPECT_EQ(competition.GetBeginDate(), 0.0);
}

// One row of the age table; mode is an int rather than the enum so that a value outside it, such
// as 2, can be passed.
struct AgeCase
{
  int mode;
  TDateTime reference;
  TDateTime birth;
  int age;
};

// Traced: with amtYear only the years subtract, so 2008 - 1990 = 18 whatever the birthday. With
// amtKNSA a May reference is measured on 30 September 2008, when someone born 1 October 1990 is
// still 17. Mode 2 takes the full age on the reference day itself, so a birthday on 12 May gives
// 17 on 11 May.
TEST(CompetitionBO, ShooterAgeOnTheReferenceDay)
{
  const AgeCase cases[] = {
      // the birthday on 31 December itself counts
      {amtYear, EncodeDate(2008, 5, 11), EncodeDate(1990, 12, 31), 18},
      // measured on 30 September: born in December, not yet 18
      {amtKNSA, EncodeDate(2008, 5, 11), EncodeDate(1990, 12, 31), 17},
      {amtKNSA, EncodeDate(2008, 5, 11), EncodeDate(1990, 9, 30), 18},
      {amtKNSA, EncodeDate(2008, 5, 11), EncodeDate(1990, 10, 1), 17},
      // from October on the next 30 September counts
      {amtKNSA, EncodeDate(2008, 11, 15), EncodeDate(1991, 6, 1), 18},
      {amtKNSA, EncodeDate(2008, 10, 1), EncodeDate(1991, 9, 30), 18},
      // any other mode keeps the reference day
      {2, EncodeDate(2008, 5, 11), EncodeDate(1990, 5, 12), 17},
      {2, EncodeDate(2008, 5, 11), EncodeDate(1990, 5, 11), 18},
      // ages of 1 or less, and birth dates after the reference day, give 0
      {amtYear, EncodeDate(2008, 5, 11), EncodeDate(2008, 1, 1), 0},
      {amtYear, EncodeDate(2008, 5, 11), EncodeDate(2007, 1, 1), 0},
      {amtYear, EncodeDate(2008, 5, 11), EncodeDate(2006, 12, 31), 2},
      {2, EncodeDate(2008, 5, 11), EncodeDate(2010, 1, 1), 0},
      // only the date part of the reference counts
      {2, EncodeDateTime(2008, 5, 11, 23, 59, 0, 0), EncodeDate(1990, 5, 12), 17},
  };
  // Each row is checked on its own, and the message names the mode and both dates so a failing row
  // can be found.
  for (const AgeCase &c : cases)
    EXPECT_EQ(TCompetitionBO::ShooterAgeOn(c.mode, c.reference, c.birth), c.age)
        << "mode " << c.mode << " reference "
        << FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.reference).toStdString() << " birth "
        << FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.birth).toStdString();
}

// GetShooterAge takes the end date if set, else the begin date, else today. With a birth in 1990,
// begin 10 May 2008 gives 18, and adding end 2 January 2009 gives 19.
TEST(CompetitionBO, ShooterAgeTakesTheEndDateThenTheBeginDateThenToday)
{
  TCompetitionBO competition;
  const TDateTime birth = EncodeDate(1990, 7, 1);
  int year = 0;
  int month = 0;
  int day = 0;
  // The expected value uses only today's year; amtYear ignores month and day, so the check holds
  // on any day the test runs.
  DecodeDate(Today(), year, month, day);
  EXPECT_EQ(competition.GetShooterAge(amtYear, birth), year - 1990);

  competition.SetBeginDate(EncodeDate(2008, 5, 10));
  EXPECT_EQ(competition.GetShooterAge(amtYear, birth), 18);
  competition.SetEndDate(EncodeDate(2009, 1, 2));
  EXPECT_EQ(competition.GetShooterAge(amtYear, birth), 19);
}

// Every field of a new discipline row is NULL, yet the typed getters read NULL as tbmSeriesCounts,
// 0.0, false and an empty string.
TEST(CompetitionDisciplineBO, NewRowHoldsNothingButReadsAsZero)
{
  TCompetitionDisciplineBO discipline;
  const TFwFieldList &fields = discipline.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
    EXPECT_TRUE(fields.GetField(i).IsNull()) << fields.GetField(i).GetName().toStdString();
  EXPECT_EQ(discipline.GetTieBreakingMethod(), tbmSeriesCounts);
  EXPECT_EQ(discipline.GetDivisorFactor(), 0.0);
  EXPECT_FALSE(discipline.GetForceTenth());
  EXPECT_EQ(discipline.GetDescription(), QString());
  EXPECT_TRUE(discipline.IsDivisorFactorNull());
  EXPECT_TRUE(discipline.IsDivisorMaximumScoreNull());
}

TEST(CompetitionDisciplineBO, TieBreakingMethodAndClears)
{
  TCompetitionDisciplineBO discipline;
  discipline.SetTieBreakingMethod(tbmSeriesBackCountOnly);
  // The tie-breaking method is stored as its integer, tbmSeriesBackCountOnly as 6. Each Clear call
  // returns its field to NULL, which both the Is...Null checks and FieldByName see.
  EXPECT_EQ(discipline.FieldByName(u"TieBreakingMethod").GetAsInteger(), 6);
  discipline.SetDivisorFactor(1.5);
  discipline.SetDivisorMaximumScore(100);
  discipline.SetLinkDisciplineID2(7);
  EXPECT_FALSE(discipline.IsDivisorFactorNull());
  discipline.ClearDivisorFactor();
  discipline.ClearDivisorMaximumScore();
  discipline.ClearLinkDisciplineID2();
  EXPECT_TRUE(discipline.IsDivisorFactorNull());
  EXPECT_TRUE(discipline.IsDivisorMaximumScoreNull());
  EXPECT_TRUE(discipline.FieldByName(u"LinkDisciplineID2").IsNull());
}

// Unlike the discipline, a new category fills most columns: sex "B", age on the year, 40 shots,
// series of 10 and teams of 3. The four tenth flags are false rather than NULL, and the
// description is empty but not NULL. Ages, prices, code and ID stay NULL.
TEST(CategoryBO, NewCategoryDefaults)
{
  TCategoryBO category;
  EXPECT_EQ(category.GetSex(), QStringLiteral("B"));
  EXPECT_EQ(category.GetSexType(), cstBoth);
  EXPECT_TRUE(category.GetAgeMeasuredOnYear());
  EXPECT_EQ(category.GetAgeMeasureType(), amtYear);
  EXPECT_EQ(category.GetPersonalShots(), 40);
  EXPECT_EQ(category.GetTeamShots(), 40);
  EXPECT_EQ(category.GetSerieSize(), 10);
  EXPECT_EQ(category.GetShootersInTeam(), 3);
  EXPECT_EQ(category.GetMaxShootersInTeam(), 3);
  EXPECT_EQ(category.GetExcludeWorstShots(), 0);
  for (const char16_t *flag : {u"PersonalTenth", u"TeamTenth", u"UnlimitedSerieTenth", u"ChampionshipTenth"})
  {
    EXPECT_FALSE(category.FieldByName(flag).IsNull());
    EXPECT_FALSE(category.FieldByName(flag).GetAsBoolean());
  }
  EXPECT_TRUE(category.IsMinimumAgeNull());
  EXPECT_TRUE(category.IsMaximumAgeNull());
  for (const char16_t *price : {u"PersonalPrice", u"TeamPrice", u"UnlimitedSeriePrice", u"ChampionshipPrice"})
    EXPECT_TRUE(category.FieldByName(price).IsNull());
  EXPECT_FALSE(category.FieldByName(u"Description").IsNull());
  EXPECT_EQ(category.GetDescription(), QString());
  EXPECT_TRUE(category.FieldByName(u"CategoryCode").IsNull());
  EXPECT_TRUE(category.FieldByName(u"CategoryID").IsNull());
}

// SetDefaults restores the new-category values, NULL ages and prices included. It leaves
// CategoryID, CompetitionDisciplineID and CategoryCode as they were set.
TEST(CategoryBO, SetDefaultsResetsAChangedCategoryButNotItsKeysAndCode)
{
  TCategoryBO category;
  category.SetCategoryID(5);
  category.SetCompetitionDisciplineID(6);
  category.SetCategoryCode(QStringLiteral("SEN"));
  category.SetDescription(QStringLiteral("Senioren"));
  category.SetMinimumAge(21);
  category.SetMaximumAge(55);
  category.SetSexKind(cstWoman);
  category.SetAgeMeasureType(amtKNSA);
  category.SetPersonalShots(60);
  category.SetPersonalTenth(true);
  category.SetSerieSize(5);
  category.SetExcludeWorstShots(2);
  category.FieldByName(u"TeamPrice").SetAsInt64(10);

  category.SetDefaults();
  EXPECT_EQ(category.GetSex(), QStringLiteral("B"));
  EXPECT_TRUE(category.GetAgeMeasuredOnYear());
  EXPECT_EQ(category.GetPersonalShots(), 40);
  EXPECT_FALSE(category.GetPersonalTenth());
  EXPECT_EQ(category.GetSerieSize(), 10);
  EXPECT_EQ(category.GetExcludeWorstShots(), 0);
  EXPECT_TRUE(category.IsMinimumAgeNull());
  EXPECT_TRUE(category.IsMaximumAgeNull());
  EXPECT_TRUE(category.FieldByName(u"TeamPrice").IsNull());
  EXPECT_EQ(category.GetDescription(), QString());
  EXPECT_EQ(category.GetCategoryID(), 5);
  EXPECT_EQ(category.GetCompetitionDisciplineID(), 6);
  EXPECT_EQ(category.GetCategoryCode(), QStringLiteral("SEN"));
}

// GetSexType reads the stored letter without regard to case. M means male and F woman; any other
// text, whether empty or longer than one letter, means both.
TEST(CategoryBO, SexTypeFromTheStoredLetter)
{
  const std::pair<const char *, TCategorySexType> cases[] = {
      {"M", cstMale}, {"m", cstMale}, {"F", cstWoman}, {"f", cstWoman},
      {"B", cstBoth}, {"X", cstBoth}, {"", cstBoth},   {"MF", cstBoth},
  };
  TCategoryBO category;
  for (const auto &[sex, type] : cases)
  {
    category.SetSex(QString::fromLatin1(sex));
    EXPECT_EQ(category.GetSexType(), type) << '"' << sex << '"';
  }
}

TEST(CategoryBO, SexKindWritesTheLetter)
{
  // SetSexKind writes M for 0, F for 1 and B for every other value, negatives included.
  const std::pair<int, const char *> cases[] = {{0, "M"}, {1, "F"}, {2, "B"}, {5, "B"}, {-1, "B"}};
  TCategoryBO category;
  for (const auto &[kind, sex] : cases)
  {
    category.SetSexKind(kind);
    EXPECT_EQ(category.GetSex(), QString::fromLatin1(sex)) << kind;
  }
}

TEST(CategoryBO, AgeMeasureTypeIsTheYearFlag)
{
  TCategoryBO category;
  // The measure type is held as the year flag: amtKNSA clears it and amtYear sets it.
  category.SetAgeMeasureType(amtKNSA);
  EXPECT_FALSE(category.GetAgeMeasuredOnYear());
  EXPECT_EQ(category.GetAgeMeasureType(), amtKNSA);
  category.SetAgeMeasureType(amtYear);
  EXPECT_TRUE(category.GetAgeMeasuredOnYear());
  EXPECT_EQ(category.GetAgeMeasureType(), amtYear);
  // Only 0 means "on the year"; every other value measures on 30 September.
  category.SetAgeMeasureType(7);
  EXPECT_EQ(category.GetAgeMeasureType(), amtKNSA);
}

// A new class has 1 shot on the visual, a threshold of 999 and 3 winners in each of the five
// rankings. Its description is empty but not NULL, while its code and ID stay NULL.
TEST(ClassesBO, NewClassDefaults)
{
  TClassesBO cls;
  EXPECT_EQ(cls.GetShotsOnVisual(), 1);
  EXPECT_EQ(cls.GetPerformanceThreshold(), 999);
  EXPECT_EQ(cls.GetPersonalWinners(), 3);
  EXPECT_EQ(cls.GetTeamWinners(), 3);
  EXPECT_EQ(cls.GetUnlimitedSerieWinners(), 3);
  EXPECT_EQ(cls.GetChampionshipWinners(), 3);
  EXPECT_EQ(cls.GetDivisorWinners(), 3);
  EXPECT_FALSE(cls.FieldByName(u"Description").IsNull());
  EXPECT_TRUE(cls.FieldByName(u"ClassCode").IsNull());
  EXPECT_TRUE(cls.FieldByName(u"ClassID").IsNull());
}

// The threshold counts as reached when the score is greater than or equal to it. At the default,
// 999 passes and 998 fails; at 0, a score of -1 fails.
TEST(ClassesBO, PerformanceThresholdCountsTheThresholdItself)
{
  TClassesBO cls;
  EXPECT_TRUE(cls.ReachesPerformanceThreshold(999));
  EXPECT_FALSE(cls.ReachesPerformanceThreshold(998));
  EXPECT_TRUE(cls.ReachesPerformanceThreshold(1000));
  cls.SetPerformanceThreshold(0);
  EXPECT_TRUE(cls.ReachesPerformanceThreshold(0));
  EXPECT_FALSE(cls.ReachesPerformanceThreshold(-1));
}

// Only a description of exactly one dash is shown empty; a dash with a space, two dashes or other
// text are shown as stored.
TEST(ClassesBO, DisplayDescriptionHidesOnlyASingleDash)
{
  const std::pair<const char *, const char *> cases[] = {{"-", ""},    {" -", " -"}, {"--", "--"},
                                                         {"- ", "- "}, {"A", "A"},   {"", ""}};
  TClassesBO cls;
  for (const auto &[description, shown] : cases)
  {
    cls.SetDescription(QString::fromLatin1(description));
    EXPECT_EQ(cls.GetDisplayDescription(), QString::fromLatin1(shown)) << '"' << description << '"';
  }
}

// SetDefaults puts the shot count, threshold and winner counts back to new-class values but keeps
// the class code.
TEST(ClassesBO, SetDefaultsResetsTheCounts)
{
  TClassesBO cls;
  cls.SetClassCode(QStringLiteral("A"));
  cls.SetShotsOnVisual(2);
  cls.SetPerformanceThreshold(380);
  cls.SetDivisorWinners(10);
  cls.SetDefaults();
  EXPECT_EQ(cls.GetShotsOnVisual(), 1);
  EXPECT_EQ(cls.GetPerformanceThreshold(), 999);
  EXPECT_EQ(cls.GetDivisorWinners(), 3);
  EXPECT_EQ(cls.GetClassCode(), QStringLiteral("A"));
}

// The license-type object has no triggers and marks CompetitionID as a key field; a new object
// reads an empty license type.
TEST(CompetitionLicenseTypeBO, CallerFilledKeyWithoutTrigger)
{
  TCompetitionLicenseTypeBO licenseType;
  EXPECT_EQ(licenseType.GetName(), QStringLiteral("CompetitionLicenseType"));
  EXPECT_EQ(licenseType.GetTriggers().GetCount(), 0);
  EXPECT_TRUE(licenseType.FieldByName(u"CompetitionID").IsKey());
  EXPECT_EQ(licenseType.GetLicenseType(), QString());
}

} // namespace

} // namespace competition_tables_test
