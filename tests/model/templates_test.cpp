// Competition templates: the defaults and enumerations of the template
// business objects, their keys, and copying a template row into a
// competition row by column name, against a real database.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/field_list.h"
#include "framework/sql_store_exception.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/template_bo.h"
#include "model/template_category_bo.h"
#include "model/template_class_bo.h"
#include "model/template_discipline_bo.h"
#include "support/test_database.h"

namespace templates_test
{

namespace
{

// Any letter but M or F, in either case, reads back as both sexes. That includes an empty string
// and the two-letter "MF".
TEST(TemplateCategoryBO, SexTypeIgnoresCaseAndTakesEverythingElseAsBoth)
{
  const struct
  {
    const char *sex;
    TCategorySexType type;
  } cases[] = {{"M", cstMale}, {"m", cstMale}, {"F", cstWoman}, {"f", cstWoman},
               {"B", cstBoth}, {"V", cstBoth}, {"", cstBoth},   {"MF", cstBoth}};
  TTemplateCategoryBO category;
  for (const auto &c : cases)
  {
    category.SetSex(QString::fromLatin1(c.sex));
    EXPECT_EQ(category.GetSexType(), c.type) << c.sex;
  }
}

// SetSexKind writes the letter to the Sex column. Kinds outside male and woman, such as 5 or -1,
// write "B". Only amtYear sets AgeMeasuredOnYear; amtKNSA and the unknown 7 clear it.
TEST(TemplateCategoryBO, SexKindAndAgeMeasureWriteTheirColumns)
{
  TTemplateCategoryBO category;
  const struct
  {
    int kind;
    const char *sex;
  } kinds[] = {{cstMale, "M"}, {cstWoman, "F"}, {cstBoth, "B"}, {5, "B"}, {-1, "B"}};
  for (const auto &k : kinds)
  {
    category.SetSexKind(k.kind);
    EXPECT_EQ(category.GetSex(), QString::fromLatin1(k.sex)) << k.kind;
  }
  category.SetAgeMeasureType(amtYear);
  EXPECT_TRUE(category.GetAgeMeasuredOnYear());
  category.SetAgeMeasureType(amtKNSA);
  EXPECT_FALSE(category.GetAgeMeasuredOnYear());
  category.SetAgeMeasureType(7);
  EXPECT_FALSE(category.GetAgeMeasuredOnYear());
}

// A fresh discipline has all three links null, yet DescriptionDiscipline3 has a value.
// DescriptionDiscipline1 reads as an empty string and TieBreakingMethod starts null.
TEST(TemplateDisciplineBO, LinksStartNullAndClearAgain)
{
  TTemplateDisciplineBO discipline;
  EXPECT_TRUE(discipline.IsLinkDisciplineID1Null());
  EXPECT_TRUE(discipline.IsLinkDisciplineID2Null());
  EXPECT_TRUE(discipline.IsLinkDisciplineID3Null());
  EXPECT_EQ(discipline.GetDescriptionDiscipline1(), QString());
  EXPECT_FALSE(discipline.FieldByName(u"DescriptionDiscipline3").IsNull());
  EXPECT_TRUE(discipline.FieldByName(u"TieBreakingMethod").IsNull());
  discipline.SetLinkDisciplineID2(1008);
  EXPECT_FALSE(discipline.IsLinkDisciplineID2Null());
  discipline.ClearLinkDisciplineID2();
  EXPECT_TRUE(discipline.IsLinkDisciplineID2Null());
  discipline.SetTieBreakingMethod(tbmSeriesBackCountOnly);
  // The method is stored in the field as its integer value, which is 6 for tbmSeriesBackCountOnly.
  EXPECT_EQ(discipline.FieldByName(u"TieBreakingMethod").GetAsInteger(), 6);
  EXPECT_EQ(discipline.GetTieBreakingMethod(), tbmSeriesBackCountOnly);
}

// Every field of a new class starts null. The class has exactly one trigger, which the schema test
// requires to be a sequence trigger.
TEST(TemplateClassBO, HasNoDefaults)
{
  TTemplateClassBO templateClass;
  const TFwFieldList &fields = templateClass.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
    EXPECT_TRUE(fields.GetField(i).IsNull()) << fields.GetField(i).GetName().toStdString();
  EXPECT_EQ(templateClass.GetTriggers().GetCount(), 1);
}

// Each test gets its own TTestDatabase and fails at once if it did not open.
class TemplatesDatabase : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(FDb.IsOpen()); }

  // A user's template with one discipline in the air-rifle group.
  int NewDiscipline()
  {
    TTemplateBO templ;
    templ.SetDescription(QStringLiteral("Clubkampioenschap"));
    EXPECT_TRUE(FDb.Store(templ));
    TTemplateDisciplineBO discipline;
    discipline.SetTemplateID(templ.GetTemplateID());
    discipline.SetDisciplineID(2);
    discipline.SetDisciplineCode(QStringLiteral("LG-CK"));
    discipline.SetDescription(QStringLiteral("Luchtgeweer clubkampioenschap"));
    discipline.SetMultiDiscipline(0);
    discipline.SetForceTenth(true);
    discipline.SetTieBreakingMethod(tbmSeriesBackCount);
    EXPECT_TRUE(FDb.Store(discipline));
    return discipline.GetTemplateDisciplineID();
  }

  TTestDatabase FDb;
};

// Only the discipline link and the code are set. Every other column checked below comes from the
// object's defaults or is left NULL.
TEST_F(TemplatesDatabase, NewCategoryStoresItsDefaultsAndNullAgesAndPrices)
{
  const int discipline = NewDiscipline();
  TTemplateCategoryBO category;
  category.SetTemplateDisciplineID(discipline);
  category.SetCategoryCode(QStringLiteral("HE"));
  ASSERT_TRUE(FDb.Store(category));
  const QString row = QStringLiteral(" FROM TemplateCategories WHERE TemplateCategoryID = %1")
                          .arg(category.GetTemplateCategoryID());
  const struct
  {
    const char *column;
    QVariant value; // null: the column is NULL
  } cases[] = {
      {"Sex", QStringLiteral("B")},
      {"PersonalShots", 40},
      {"TeamShots", 40},
      {"SerieSize", 10},
      {"ShootersInTeam", 3},
      {"MaxShootersInTeam", 3},
      {"ExcludeWorstShots", 0},
      {"PersonalTenth", 0},
      {"TeamTenth", 0},
      {"UnlimitedSerieTenth", 0},
      {"ChampionshipTenth", 0},
      {"AgeMeasuredOnYear", 0},
      {"Description", QString()},
      {"MinimumAge", QVariant()},
      {"MaximumAge", QVariant()},
      {"PersonalPrice", QVariant()},
      {"TeamPrice", QVariant()},
      {"UnlimitedSeriePrice", QVariant()},
      {"ChampionshipPrice", QVariant()},
  };
  for (const auto &c : cases)
  {
    // Each case selects one column of the stored row.
    const QString sql = QStringLiteral("SELECT ") + QLatin1String(c.column) + row;
    if (c.value.isNull())
      EXPECT_TRUE(FDb.IsNull(sql)) << c.column;
    else
      EXPECT_EQ(FDb.Value(sql).toString().trimmed(), c.value.toString()) << c.column;
  }

  // Reloading shows that a NULL age reads back as null, while its getter still gives 0.
  TTemplateCategoryBO loaded;
  loaded.SetTemplateCategoryID(category.GetTemplateCategoryID());
  ASSERT_TRUE(FDb.Load(loaded));
  EXPECT_TRUE(loaded.IsMinimumAgeNull());
  EXPECT_TRUE(loaded.IsMaximumAgeNull());
  EXPECT_EQ(loaded.GetMinimumAge(), 0);
  EXPECT_EQ(loaded.GetSexType(), cstBoth);
}

// Storing a class with all fields null throws EFwSQLStoreException.
TEST_F(TemplatesDatabase, AClassWithoutItsColumnsIsRefused)
{
  // The class columns are all required; a class must be filled in by whoever
  // creates it.
  TTemplateClassBO templateClass;
  EXPECT_THROW(FDb.Store(templateClass), EFwSQLStoreException);
  // After the failed store the object is still new, so a second Store would try an insert again.
  EXPECT_TRUE(templateClass.IsNew());
}

// A positive key set by the caller is stored as given. A key of 0 or below is replaced by a
// generated one above 10000.
TEST_F(TemplatesDatabase, AGivenKeyIsKeptAndAMissingOneIsGenerated)
{
  TTemplateBO given;
  given.SetTemplateID(77);
  given.SetDescription(QStringLiteral("Eigen"));
  ASSERT_TRUE(FDb.Store(given));
  EXPECT_EQ(given.GetTemplateID(), 77);
  EXPECT_EQ(FDb.Value(QStringLiteral("SELECT Description FROM Templates WHERE TemplateID = 77")).toString(),
            QStringLiteral("Eigen"));

  // Keys of 0 or less come from the generator, clear of the built-in keys.
  for (int key : {0, -3})
  {
    TTemplateBO generated;
    generated.SetTemplateID(key);
    generated.SetDescription(QStringLiteral("Nieuw"));
    ASSERT_TRUE(FDb.Store(generated));
    EXPECT_GT(generated.GetTemplateID(), 10000) << key;
  }
}

// AssignValues copies values between field lists by column name. The discipline is loaded and then
// changed only in memory. The copy therefore carries the unstored MultiDiscipline, description and
// link.
TEST_F(TemplatesDatabase, TemplateRowsCopyIntoCompetitionRowsByColumnName)
{
  const int disciplineID = NewDiscipline();
  TTemplateDisciplineBO discipline;
  discipline.SetTemplateDisciplineID(disciplineID);
  ASSERT_TRUE(FDb.Load(discipline));
  discipline.SetMultiDiscipline(1);
  discipline.SetDescriptionDiscipline1(QStringLiteral("Liggend"));
  discipline.SetLinkDisciplineID1(disciplineID);

  TTemplateCategoryBO category;
  category.SetTemplateDisciplineID(disciplineID);
  category.SetCategoryCode(QStringLiteral("JH"));
  category.SetMinimumAge(12);
  category.SetPersonalShots(60);
  category.SetPersonalTenth(true);
  category.SetSexKind(cstMale);
  ASSERT_TRUE(FDb.Store(category));

  TTemplateClassBO templateClass;
  templateClass.SetTemplateCategoryID(category.GetTemplateCategoryID());
  templateClass.SetClassCode(QStringLiteral("H"));
  templateClass.SetDescription(QStringLiteral("Hoofdklasse"));
  templateClass.SetShotsOnVisual(2);
  templateClass.SetPerformanceThreshold(580);
  templateClass.SetPersonalWinners(5);
  templateClass.SetTeamWinners(1);
  templateClass.SetUnlimitedSerieWinners(2);
  templateClass.SetChampionshipWinners(4);
  ASSERT_TRUE(FDb.Store(templateClass));

  TCompetitionDisciplineBO competitionDiscipline;
  competitionDiscipline.GetFieldList().AssignValues(discipline.GetFieldList());
  EXPECT_EQ(competitionDiscipline.GetDisciplineCode(), QStringLiteral("LG-CK"));
  EXPECT_EQ(competitionDiscipline.GetDisciplineID(), 2);
  EXPECT_TRUE(competitionDiscipline.GetForceTenth());
  EXPECT_EQ(competitionDiscipline.GetMultiDiscipline(), 1);
  EXPECT_EQ(competitionDiscipline.GetDescriptionDiscipline1(), QStringLiteral("Liggend"));
  EXPECT_EQ(competitionDiscipline.GetLinkDisciplineID1(), disciplineID);
  EXPECT_EQ(competitionDiscipline.GetTieBreakingMethod(), tbmSeriesBackCount);

  TCategoryBO competitionCategory;
  competitionCategory.GetFieldList().AssignValues(category.GetFieldList());
  EXPECT_EQ(competitionCategory.GetCategoryCode(), QStringLiteral("JH"));
  EXPECT_EQ(competitionCategory.GetMinimumAge(), 12);
  // A null source field arrives as null, not as 0.
  EXPECT_TRUE(competitionCategory.IsMaximumAgeNull());
  EXPECT_EQ(competitionCategory.GetPersonalShots(), 60);
  EXPECT_TRUE(competitionCategory.GetPersonalTenth());
  EXPECT_EQ(competitionCategory.GetSexType(), cstMale);

  TClassesBO competitionClass;
  // The value is taken before the copy, so the check at the end shows the copy left this field
  // alone.
  const int divisorWinners = competitionClass.GetDivisorWinners();
  competitionClass.GetFieldList().AssignValues(templateClass.GetFieldList());
  EXPECT_EQ(competitionClass.GetClassCode(), QStringLiteral("H"));
  EXPECT_EQ(competitionClass.GetShotsOnVisual(), 2);
  EXPECT_EQ(competitionClass.GetPerformanceThreshold(), 580);
  EXPECT_EQ(competitionClass.GetPersonalWinners(), 5);
  EXPECT_EQ(competitionClass.GetTeamWinners(), 1);
  EXPECT_EQ(competitionClass.GetUnlimitedSerieWinners(), 2);
  EXPECT_EQ(competitionClass.GetChampionshipWinners(), 4);
  // The divisor columns have no template counterpart and keep their own.
  EXPECT_EQ(competitionClass.GetDivisorWinners(), divisorWinners);
}

// Users' template rows take keys that no built-in row holds, even though the
// built-in FKPA and FROS rows lie above the generators' starting value.
TEST_F(TemplatesDatabase, AUsersFirstRowsDoNotCollideWithBuiltInKeys)
{
  const int disciplineID = NewDiscipline();
  // The generated keys must lie above these bounds so they do not collide with the built-in rows.
  EXPECT_GT(disciplineID, 20011);
  TTemplateCategoryBO category;
  category.SetTemplateDisciplineID(disciplineID);
  category.SetCategoryCode(QStringLiteral("S1"));
  ASSERT_TRUE(FDb.Store(category));
  EXPECT_GT(category.GetTemplateCategoryID(), 21113);
  TTemplateClassBO templateClass;
  templateClass.SetTemplateCategoryID(category.GetTemplateCategoryID());
  templateClass.SetClassCode(QStringLiteral("-"));
  templateClass.SetDescription(QString());
  // These six integer columns must be filled in, or the store is refused as in
  // AClassWithoutItsColumnsIsRefused.
  for (const char *column : {"ShotsOnVisual", "PerformanceThreshold", "PersonalWinners", "TeamWinners",
                             "UnlimitedSerieWinners", "ChampionshipWinners"})
    templateClass.FieldByName(QString::fromLatin1(column)).SetAsInteger(1);
  ASSERT_TRUE(FDb.Store(templateClass));
  EXPECT_GT(templateClass.GetTemplateClassID(), 21113);
  // The built-in discipline 10008 must still hold its 11 categories after the user's rows are
  // stored.
  EXPECT_EQ(
      FDb.Value(QStringLiteral("SELECT COUNT(*) FROM TemplateCategories WHERE TemplateDisciplineID = 10008"))
          .toInt(),
      11);
}

} // namespace

} // namespace templates_test
