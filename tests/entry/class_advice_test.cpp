// The class list with its advice, and the card counts.

#include <gtest/gtest.h>

#include "entry/class_advice.h"
#include "entry/team_rules.h"

namespace class_advice_test
{

namespace
{
// The sex code defaults to "B". The Dames category in Input passes "F", which keeps it from a male
// shooter.
TAdviceCategory Category(const char *code, const char *description, int minimum, int maximum,
                         std::vector<TAdviceClass> classes, const char *sex = "B")
{
  TAdviceCategory category;
  category.CategoryCode = QLatin1String(code);
  category.Description = QLatin1String(description);
  category.Sex = QLatin1String(sex);
  category.MinimumAge = minimum;
  category.MaximumAge = maximum;
  category.Classes = std::move(classes);
  return category;
}

TAdviceInput Input(int age)
{
  TAdviceInput input;
  input.DisciplineCode = QStringLiteral("LG");
  input.Categories = {Category("JUN", "Junioren", 14, 20, {{1, "A", "A"}, {2, "B", "B"}}),
                      Category("SEN", "Senioren", 21, 0, {{3, "A", "A"}, {4, "B", "B"}}),
                      Category("DAM", "Dames", 0, 0, {{5, "A", "-"}}, "F")};
  input.HasShooter = true;
  input.ShooterSex = QStringLiteral("M");
  input.HasBirthDate = true;
  input.BirthDate = 1.0;
  input.ShooterAge = [age](int, double) { return age; };
  input.IsNewParticipant = true;
  return input;
}
} // namespace

TEST(ClassAdvice, AgeFitsGiveTheAgeTextAndRecordsGiveTheAdvice)
{
  const struct
  {
    int Age;
    std::vector<TAdviceRecord> Records;
    const char *Label;
    bool RecordAdvice;
    int Selected;
  } cases[] = {
      // Both limits: the junior classes are the age text and the advice.
      {16, {}, "Junioren A, B", false, 0},
      {30, {}, "Senioren A, B", false, 0},
      // "*" matches every category: the advised category's class with the code.
      {16, {{"LG", "*", "B"}}, "Junioren B", true, 2},
      // An empty class code matches every class: the first one.
      {30, {{"lg ", "sen", ""}}, "Senioren A", true, 3},
      // Another discipline's record is no advice.
      {30, {{"KK", "SEN", "B"}}, "Senioren A, B", false, 0},
  };
  // Each case starts from a fresh Input, so one case's records cannot reach the next.
  for (const auto &c : cases)
  {
    TAdviceInput input = Input(c.Age);
    input.Records = c.Records;
    const TAdviceResult result = BuildClassAdvice(input);
    EXPECT_EQ(result.LabelText, QLatin1String(c.Label)) << c.Age;
    EXPECT_EQ(result.RecordAdvice, c.RecordAdvice) << c.Age;
    EXPECT_EQ(result.SelectedClassID, c.Selected) << c.Age;
    // The women's category is not offered to a man.
    for (const TAdviceEntry &entry : result.Entries)
      EXPECT_NE(entry.ClassID, 5);
  }
}

TEST(ClassAdvice, SingleAgeAdviceNotesARecordOfAnotherCategory)
{
  TAdviceInput input = Input(16);
  // Dropping class B leaves the juniors one class. This is the single-age-fit case whose advice
  // text is checked below.
  input.Categories[0].Classes.pop_back();
  input.Records = {{"LG", "SEN", "B"}};
  const TAdviceResult result = BuildClassAdvice(input);
  // The senior B record does not fit a 16-year-old. It is only noted in "(! ... !)" after the
  // age-fit class, and no class is advised for it.
  EXPECT_EQ(result.AdviceText, QStringLiteral("Junioren A (! Senioren B !)"));
  EXPECT_EQ(result.AdvisedClassID, 0);
  EXPECT_EQ(result.SelectedClassID, 1); // the one age-fit class
}

TEST(ClassAdvice, LongTextsShowDotsAndTheCurrentClassStaysListed)
{
  TAdviceInput input = Input(16);
  std::vector<TAdviceClass> many;
  for (int i = 0; i < 30; ++i)
    many.push_back({100 + i, QStringLiteral("K%1").arg(i), QStringLiteral("Klasse%1").arg(i)});
  // Thirty junior classes make the age text too long for the label.
  input.Categories[0].Classes = many;
  input.CurrentClassID = 5;
  const TAdviceResult result = BuildClassAdvice(input);
  EXPECT_GE(result.AdviceText.size(), 90);
  EXPECT_EQ(result.LabelText, QStringLiteral("..."));
  // Class 5 is none of the thirty classes, yet it stays selected as the current class.
  EXPECT_EQ(result.SelectedClassID, 5);
}

TEST(CardNumbers, LastCardFromTheLargerCountAndNoCardsWithoutShotsPerCard)
{
  // The larger count wins: 60 shots at 10 per card is 6 cards, so the cards run 101 to 106. With 0
  // shots per card there are no cards and the result is 0. From 1 with 40 shots, 4 cards end at 4.
  EXPECT_EQ(LastCardNumber(101, CardCount(60, 10), CardCount(40, 10)), 106);
  EXPECT_EQ(LastCardNumber(101, CardCount(60, 0), CardCount(40, 0)), 0);
  EXPECT_EQ(LastCardNumber(1, CardCount(20, 10), CardCount(40, 10)), 4);
}

} // namespace class_advice_test
