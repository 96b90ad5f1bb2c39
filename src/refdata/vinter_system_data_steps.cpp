// The reference-data steps, one per version, and the routines that write the
// built-in template rows. A step writes rows in their final state unless an
// earlier state of the row is what the step wrote (the KNSA disciplines
// before their long codes, the KNSA classes before the class reorganisation,
// and the few columns a later step changes), so that a database that stopped
// at some version ends exactly as a new one once the later steps have run.

#include "framework/exceptions.h"
#include "model/model_types.h"
#include "refdata/reference_data_tables.h"
#include "refdata/vinter_system_data.h"
#include "refdata/vinter_system_data_run.h"

#include <QString>

#include <cstring>

namespace
{

// The KNSA template's disciplines 1 to 21 carried short codes until the long
// codes replaced them.
const char *const KnsaShortCodes[] = {"LGL", "LGS",    "LGK",    "LG3H",    "LGO",    "LP",     "VP",
                                      "OSP", "STP",    "SPPL",   "SPPZ",    "MKL",    "MKZ",    "MP",
                                      "KKP", "KKGL12", "KKGK12", "KKG3H12", "KKGL50", "KKGK50", "KKG3H50"};

// The KNSA classes 1 to 100 as the first step wrote them, before the pistol
// disciplines and the air-rifle classes were reorganised: key, category,
// code. Classes 101 to 154 never moved.
const TSeedTemplateClass KnsaFirstClasses[] = {
    {1, 1, "-"},   {2, 2, "H"},    {3, 2, "A"},   {4, 2, "B"},   {5, 3, "-"},   {6, 4, "-"},   {7, 5, "-"},
    {8, 6, "-"},   {9, 7, "-"},    {10, 8, "H"},  {11, 8, "A"},  {12, 9, "H"},  {13, 9, "A"},  {14, 9, "B"},
    {15, 9, "C"},  {16, 9, "D"},   {17, 10, "H"}, {18, 10, "A"}, {19, 11, "-"}, {20, 12, "-"}, {21, 13, "-"},
    {22, 14, "-"}, {23, 15, "-"},  {24, 16, "H"}, {25, 16, "A"}, {26, 16, "B"}, {27, 16, "C"}, {28, 17, "-"},
    {29, 18, "-"}, {30, 19, "-"},  {31, 20, "-"}, {32, 21, "-"}, {33, 22, "-"}, {34, 23, "H"}, {35, 23, "A"},
    {36, 23, "B"}, {37, 23, "C"},  {38, 24, "-"}, {39, 25, "-"}, {40, 26, "-"}, {41, 27, "-"}, {42, 28, "-"},
    {43, 29, "-"}, {44, 30, "-"},  {45, 31, "-"}, {46, 32, "-"}, {47, 33, "H"}, {48, 33, "A"}, {49, 33, "B"},
    {50, 33, "C"}, {51, 33, "D"},  {52, 34, "H"}, {53, 34, "A"}, {54, 34, "B"}, {55, 35, "-"}, {56, 36, "-"},
    {57, 37, "-"}, {58, 38, "-"},  {59, 39, "H"}, {60, 39, "A"}, {61, 39, "B"}, {62, 39, "C"}, {63, 40, "H"},
    {64, 40, "A"}, {65, 40, "B"},  {66, 41, "H"}, {67, 41, "A"}, {68, 41, "B"}, {69, 41, "C"}, {70, 41, "D"},
    {71, 42, "H"}, {72, 42, "A"},  {73, 42, "B"}, {74, 42, "C"}, {75, 42, "D"}, {76, 43, "H"}, {77, 43, "A"},
    {78, 43, "B"}, {79, 43, "C"},  {80, 44, "H"}, {81, 44, "A"}, {82, 44, "B"}, {83, 44, "C"}, {84, 44, "D"},
    {85, 45, "H"}, {86, 45, "A"},  {87, 45, "B"}, {88, 45, "C"}, {89, 46, "H"}, {90, 46, "A"}, {91, 46, "B"},
    {92, 46, "C"}, {93, 46, "D"},  {94, 46, "E"}, {95, 47, "H"}, {96, 47, "A"}, {97, 47, "B"}, {98, 47, "C"},
    {99, 47, "D"}, {100, 47, "E"},
};

// Gives the built-in table's row for a template discipline in its last state. Steps that wrote an
// older state start from this row and override only the columns that differed then.
TSeedTemplateDiscipline Final(int templateDisciplineID)
{
  return SeedTemplateDiscipline(templateDisciplineID);
}

// Takes the row by value, so the caller's copy and the table stay untouched. Only the tie-breaking
// method changes: steps 1.1 to 1.6 write series counts, and later steps write inner tens.
TSeedTemplateDiscipline WithTieBreaking(TSeedTemplateDiscipline discipline, int method)
{
  discipline.TieBreakingMethod = method;
  return discipline;
}

// A KNSA discipline under its short code; combined disciplines were written
// without their parts at first.
TSeedTemplateDiscipline KnsaShortCoded(int id, int tieBreakingMethod, bool withParts)
{
  // Indexes the short-code table by id - 1, so only ids 1 to 21 are valid. For example, id 13
  // gives "MKZ" and id 18 gives "KKG3H12".
  TSeedTemplateDiscipline discipline = WithTieBreaking(Final(id), tieBreakingMethod);
  discipline.DisciplineCode = KnsaShortCodes[id - 1];
  // Without parts, the multi-discipline flag and the three part codes are cleared, but the links
  // keep their final values. Step 1.4 rewrites disciplines 4, 18 and 21 with their parts.
  if (!withParts)
  {
    discipline.MultiDiscipline = 0;
    discipline.Parts[0] = discipline.Parts[1] = discipline.Parts[2] = "";
  }
  return discipline;
}

// Linear search that returns the first row with the key, as a reference into the table. An unknown
// key throws, which makes the whole run roll back.
const TSeedTemplateCategory &FindCategory(std::span<const TSeedTemplateCategory> categories, int id)
{
  for (const TSeedTemplateCategory &category : categories)
    if (category.TemplateCategoryID == id)
      return category;
  throw Exception(QStringLiteral("No built-in template category %1").arg(id));
}

// Returns a copy, so callers can change codes, tenths or ages for an earlier state without
// touching the table.
TSeedTemplateCategory KnsaCategory(int id)
{
  return FindCategory(SeedKnsaCategories(), id);
}

TSeedTemplateCategory IssfCategory(int id)
{
  return FindCategory(SeedIssfCategories(), id);
}

// Whether a KNSA category belongs to the air-rifle disciplines 1 to 5 or
// the 50 m rifle disciplines 19 to 21, which had whole points until the
// reorganisation gave them tenths.
bool KnsaTenthsCameLater(const TSeedTemplateCategory &category)
{
  // For example, a category of discipline 20 gives true, and one of discipline 6 gives false.
  const int discipline = category.TemplateDisciplineID;
  return (discipline >= 1 && discipline <= 5) || (discipline >= 19 && discipline <= 21);
}

// A KNSA category as it was before the reorganisation: the pistol
// categories 39 to 47 were open to all ("AL"), and whole points where
// tenths came later.
TSeedTemplateCategory KnsaCategoryBeforeReorganisation(int id)
{
  // For example, category 40 comes back with code "AL". A category of discipline 3 comes back with
  // Tenth false, and one of discipline 6 keeps its final Tenth.
  TSeedTemplateCategory category = KnsaCategory(id);
  if (id >= 39 && id <= 47)
    category.CategoryCode = "AL";
  if (KnsaTenthsCameLater(category))
    category.Tenth = false;
  return category;
}

// The ISSF categories 1010 to 1017 had whole points at first.
TSeedTemplateCategory IssfCategoryBeforeTenths(int id)
{
  // Step 1.4 writes categories 1001 to 1031 through here. Step 3.8 later gives 1010 to 1017 their
  // final tenths.
  TSeedTemplateCategory category = IssfCategory(id);
  if (id >= 1010 && id <= 1017)
    category.Tenth = false;
  return category;
}

} // namespace

// ---- template rows ------------------------------------------------------------------

void TVinterSystemData::TRun::WriteDiscipline(int id, const char *code, const char *description,
                                              double caliber, double distance, double innerTenDistance,
                                              double innerTenPoints, int targetID)
{
  // Every discipline group gets the unit "mm" and a score range of 0 to 10. Arguments of -1 mean
  // no inner-ten value or no target, as the row routine defines them. Discipline 1 in step 1.1,
  // for instance, gets neither.
  UpdateDiscipline(id, QString::fromUtf8(code), QString::fromUtf8(description), caliber, QStringLiteral("mm"),
                   distance, innerTenDistance, innerTenPoints, targetID, 0, 10);
}

void TVinterSystemData::TRun::WriteTemplateDiscipline(const TSeedTemplateDiscipline &discipline)
{
  // Every template discipline a step writes goes through here, whether it is a final row or an
  // earlier one.
  UpdateTemplateDiscipline(discipline);
}

void TVinterSystemData::TRun::WriteCategory(const TSeedTemplateCategory &category,
                                            std::span<const TSeedCategoryCode> codes, int ageMeasureType)
{
  // The loop has no break, so if a code appears twice, the last match wins.
  const TSeedCategoryCode *code = nullptr;
  for (const TSeedCategoryCode &candidate : codes)
    if (std::strcmp(candidate.CategoryCode, category.CategoryCode) == 0)
      code = &candidate;
  // A row that gives its own description, sex and minimum age needs no code-table entry. For
  // example, the "JBH" row in step 1.7 sets all three. Any other row with an unknown code throws
  // and rolls the run back.
  if (!code && (!category.Description || !category.Sex || category.MinimumAge < 0))
    throw Exception(QStringLiteral("No built-in category code ") + QString::fromUtf8(category.CategoryCode));
  // The row's values win. A null description, a sex of 0 or a negative age means the value comes
  // from the code's row. This lets step 3.9 give category 103 its own ages but the "DA" code's
  // description and sex.
  const char *description = category.Description ? category.Description : code->Description;
  const char sex = category.Sex ? category.Sex : code->Sex;
  const int minimumAge = category.MinimumAge >= 0 ? category.MinimumAge : code->MinimumAge;
  const int maximumAge = category.MaximumAge >= 0 ? category.MaximumAge : code->MaximumAge;
  // 'M' and 'F' map to male and woman, and every other character gives cstBoth.
  const int sexKind = sex == 'M' ? cstMale : sex == 'F' ? cstWoman : cstBoth;
  // Personal and team shots both get the row's shot count, and no worst shots are excluded.
  UpdateTemplateCategory(category.TemplateCategoryID, category.TemplateDisciplineID,
                         QString::fromUtf8(category.CategoryCode), QString::fromUtf8(description), sexKind,
                         ageMeasureType, minimumAge, maximumAge, category.ShootersInTeam,
                         category.MaxShootersInTeam, category.SerieSize, category.Shots, category.Shots, 0,
                         category.Tenth);
}

void TVinterSystemData::TRun::WriteKnsaCategory(const TSeedTemplateCategory &category)
{
  // The KNSA measures ages its own way.
  WriteCategory(category, SeedKnsaCategoryCodes(), amtKNSA);
}

// ISSF rows use the ISSF code table and measure ages by year.
void TVinterSystemData::TRun::WriteIssfCategory(const TSeedTemplateCategory &category)
{
  WriteCategory(category, SeedIssfCategoryCodes(), amtYear);
}

void TVinterSystemData::TRun::WriteClass(int id, int templateCategoryID, const char *code)
{
  // The description is looked up by the class code alone. So a class "H" gets the same description
  // in every category and template.
  UpdateTemplateClass(id, templateCategoryID, QString::fromUtf8(code),
                      QString::fromUtf8(SeedClassDescription(code)), 1);
}

void TVinterSystemData::TRun::WriteClass(const TSeedTemplateClass &templateClass)
{
  WriteClass(templateClass.TemplateClassID, templateClass.TemplateCategoryID, templateClass.ClassCode);
}

// Linear search of the final KNSA class table, writing the first class with the key. An unknown
// key throws and rolls the run back.
void TVinterSystemData::TRun::WriteKnsaClass(int id)
{
  for (const TSeedTemplateClass &templateClass : SeedKnsaClasses())
    if (templateClass.TemplateClassID == id)
    {
      WriteClass(templateClass);
      return;
    }
  throw Exception(QStringLiteral("No built-in template class %1").arg(id));
}

// Writes the category first and then each of its classes in the final table, in table order.
// Classes of other categories are left alone.
void TVinterSystemData::TRun::WriteKnsaCategoryWithClasses(int id)
{
  WriteKnsaCategory(KnsaCategory(id));
  for (const TSeedTemplateClass &templateClass : SeedKnsaClasses())
    if (templateClass.TemplateCategoryID == id)
      WriteClass(templateClass);
}

// Unlike step 1.4, which gives each ISSF category one "-" class keyed by the category's own id,
// this writes the classes the ISSF class table lists for the category.
void TVinterSystemData::TRun::WriteIssfCategoryWithClass(int id)
{
  WriteIssfCategory(IssfCategory(id));
  for (const TSeedTemplateClass &templateClass : SeedIssfClasses())
    if (templateClass.TemplateCategoryID == id)
      WriteClass(templateClass);
}

void TVinterSystemData::TRun::WriteDSBDiscipline(const TSeedTemplateDiscipline &discipline)
{
  WriteTemplateDiscipline(discipline);
  // The generator's settings come per discipline from the DSB table. Its category codes are
  // prefixed with the discipline code of the row passed in, and its unused shot argument always
  // gets 0.
  const TSeedDSBCategories &c = SeedDSBCategoriesOf(discipline.TemplateDisciplineID);
  AddDSBCategories(c.FirstKey, discipline.TemplateDisciplineID, QString::fromUtf8(discipline.DisciplineCode),
                   c.MenShots, c.WomenShots, c.YouthShots, 0, c.PupilShots, c.SeniorGroupShots, c.SexChoice);
}

void TVinterSystemData::TRun::WriteFKPADiscipline(const TSeedTemplateDiscipline &discipline)
{
  WriteTemplateDiscipline(discipline);
  // The FKPA generator's first category key comes from the table for each discipline.
  AddFKPACategories(SeedFKPAFirstCategoryKey(discipline.TemplateDisciplineID),
                    discipline.TemplateDisciplineID);
}

void TVinterSystemData::TRun::WriteFROSDiscipline(int templateDisciplineID)
{
  // FROS disciplines are always written in their final state, so this takes only a key. The DSB
  // and FKPA routines take a row that the step may alter first.
  WriteTemplateDiscipline(Final(templateDisciplineID));
  const TSeedFROSCategories &c = SeedFROSCategoriesOf(templateDisciplineID);
  AddFROSCategories(c.FirstKey, templateDisciplineID, c.Cadets, c.JuniorWomen, c.JuniorMen, c.Women, c.Men,
                    c.Split, c.MenShots, c.WomenShots, c.ShotsOnVisual);
}

// ---- the steps ----------------------------------------------------------------------------

std::span<const TVinterSystemData::TRun::TStepEntry> TVinterSystemData::TRun::StepList()
{
  // Versions are kept as whole tenths, so 11 stands for version 1.1 and 44 for 4.4. The list must
  // stay ascending, so a new step goes at the end with a higher number than every entry.
  static const TStepEntry steps[] = {
      {11, &TRun::UpdateVersion1_1}, {12, &TRun::UpdateVersion1_2}, {13, &TRun::UpdateVersion1_3},
      {14, &TRun::UpdateVersion1_4}, {15, &TRun::UpdateVersion1_5}, {16, &TRun::UpdateVersion1_6},
      {17, &TRun::UpdateVersion1_7}, {18, &TRun::UpdateVersion1_8}, {19, &TRun::UpdateVersion1_9},
      {20, &TRun::UpdateVersion2_0}, {21, &TRun::UpdateVersion2_1}, {22, &TRun::UpdateVersion2_2},
      {23, &TRun::UpdateVersion2_3}, {24, &TRun::UpdateVersion2_4}, {25, &TRun::UpdateVersion2_5},
      {26, &TRun::UpdateVersion2_6}, {27, &TRun::UpdateVersion2_7}, {28, &TRun::UpdateVersion2_8},
      {29, &TRun::UpdateVersion2_9}, {30, &TRun::UpdateVersion3_0}, {31, &TRun::UpdateVersion3_1},
      {32, &TRun::UpdateVersion3_2}, {33, &TRun::UpdateVersion3_3}, {34, &TRun::UpdateVersion3_4},
      {35, &TRun::UpdateVersion3_5}, {36, &TRun::UpdateVersion3_6}, {37, &TRun::UpdateVersion3_7},
      {38, &TRun::UpdateVersion3_8}, {39, &TRun::UpdateVersion3_9}, {40, &TRun::UpdateVersion4_0},
      {41, &TRun::UpdateVersion4_1}, {42, &TRun::UpdateVersion4_2}, {43, &TRun::UpdateVersion4_3},
      {44, &TRun::UpdateVersion4_4},
  };
  // The span points at static storage and stays valid for the whole program.
  return steps;
}

void TVinterSystemData::TRun::UpdateVersion1_1()
{
  // The target faces are written before the disciplines that name them by key.
  for (int target : {1, 3, 4, 14, 8, 5, 6, 7, 9, 11, 13, 10, 12})
    UpdateTarget(target);
  WriteDiscipline(1, "X", "Onbekend", 1, 1, -1, -1, -1);
  WriteDiscipline(2, "LG", "Luchtgeweer", 4.5, 10, -1, 10.2, 1);
  WriteDiscipline(3, "LP", "Luchtpistool", 4.5, 10, -1, -1, 3);
  WriteDiscipline(4, "KKG12M", "Klein kaliber geweer 12m", 5.6, 12, -1, -1, 4);
  WriteDiscipline(5, "KKG50M", "Klein kaliber geweer 50m", 5.6, 50, -1, -1, -1);
  WriteDiscipline(6, "KKP10M", "Klein kaliber pistool 10m", 5.6, 10, -1, -1, 3);
  WriteDiscipline(7, "KKP25M", "Klein kaliber pistool 25m", 5.6, 25, -1, -1, -1);
  WriteDiscipline(8, "GKG100M", "Groot kaliber geweer 100m", 8, 100, -1, -1, -1);
  WriteDiscipline(9, "KBT", "Kruisboog Traditioneel 10m", 3, 10, -1, -1, 5);
  WriteDiscipline(10, "KKP50M", "Klein kaliber pistool 50m", 5.6, 50, -1, -1, -1);
  WriteDiscipline(11, "OSP", "Snelvuur pistool", 5.6, 25, -1, -1, -1);

  UpdateTemplate(1, QStringLiteral("KNSA"));
  // Disciplines 1 to 21 get short codes, series counts and no parts. Step 3.1 gives them their
  // final codes and parts, and step 3.7 their final tie-breaking.
  for (int id = 1; id <= 21; ++id)
  {
    TSeedTemplateDiscipline discipline = KnsaShortCoded(id, tbmSeriesCounts, false);
    // The heavy-calibre master card was in the light-calibre group until the
    // heavy-calibre precision group existed.
    if (id == 13)
      discipline.DisciplineID = 7;
    WriteTemplateDiscipline(discipline);
  }
  // Categories 1 to 71 are written in their pre-reorganisation form. Their classes up to key 100
  // come from the first-class table, which covers categories up to 47.
  for (int category = 1; category <= 71; ++category)
  {
    WriteKnsaCategory(KnsaCategoryBeforeReorganisation(category));
    for (const TSeedTemplateClass &templateClass : KnsaFirstClasses)
      if (templateClass.TemplateCategoryID == category)
        WriteClass(templateClass);
    // Categories 48 and up have no entry in the first-class table, so their classes come from the
    // final table.
    if (category >= 48)
      for (const TSeedTemplateClass &templateClass : SeedKnsaClasses())
        if (templateClass.TemplateCategoryID == category)
          WriteClass(templateClass);
  }
}

void TVinterSystemData::TRun::UpdateVersion1_2()
{
  // Writes discipline 2 with the same values as step 1.1, so a row changed since then goes back to
  // that state.
  WriteDiscipline(2, "LG", "Luchtgeweer", 4.5, 10, -1, 10.2, 1);
}

void TVinterSystemData::TRun::UpdateVersion1_3()
{
  // The discipline groups get their English codes and descriptions. Discipline 11 still has no
  // target; step 1.4 gives it target 9.
  for (int target : {1, 3, 4, 5, 6, 7, 8})
    UpdateTarget(target);
  WriteDiscipline(1, "X", "Unknown", 1, 1, -1, -1, -1);
  WriteDiscipline(2, "AR10M", "ISSF 10m Air Rifle", 4.5, 10, -1, 10.2, 1);
  WriteDiscipline(3, "AP10M", "ISSF 10m Air Pistol", 4.5, 10, 5, -1, 3);
  WriteDiscipline(4, "SBR12M", "KNSA 12m Small Bore Rifle", 5.59, 12, -1, -1, 4);
  WriteDiscipline(5, "SBR50M", "ISSF 50m Small Bore Rifle", 5.59, 50, 5, -1, 6);
  WriteDiscipline(6, "SBP10M", "KNSA 10m Small Bore Pistol", 5.59, 10, 5, -1, 3);
  WriteDiscipline(7, "SBP25M", "ISSF 25m Small Bore Pistol", 5.59, 25, 25, -1, 7);
  WriteDiscipline(8, "BBR100M", "KNSA 100m Big Bore Rifle", 8, 100, 11, -1, 8);
  WriteDiscipline(9, "KBT", "10m Kruisboog Traditioneel", 3, 10, -1, -1, 5);
  WriteDiscipline(10, "SBP50M", "ISSF 50m Small Bore Pistol", 5.59, 50, 25, -1, 7);
  WriteDiscipline(11, "RFP25M", "ISSF 25m Rapid Fire Pistol", 5.59, 25, 50, -1, -1);
}

void TVinterSystemData::TRun::UpdateVersion1_4()
{
  UpdateTarget(9);
  UpdateTarget(11);
  WriteDiscipline(11, "RFP25M", "ISSF 25m Rapid Fire Pistol", 5.59, 25, 50, -1, 9);
  WriteDiscipline(12, "BBR300M", "ISSF 300m Big Bore Rifle", 8, 300, 50, -1, 11);

  // Disciplines 4, 18 and 21 get their parts here but keep their short codes and series counts.
  for (int id : {4, 18, 21})
    WriteTemplateDiscipline(KnsaShortCoded(id, tbmSeriesCounts, true));

  UpdateTemplate(2, QStringLiteral("ISSF"));
  for (int id = 1001; id <= 1012; ++id)
  {
    // Disciplines 1001 to 1012 start with series counts. Step 1.8 moves 1001 to 1003 to inner
    // tens, and later steps write the rest in their final state.
    TSeedTemplateDiscipline discipline = WithTieBreaking(Final(id), tbmSeriesCounts);
    // Discipline 1005 keeps ForceTenth off until step 3.4 writes its final row.
    if (id == 1005)
      discipline.ForceTenth = false;
    if (id == 1009)
    {
      // Centre fire was a single discipline in the rapid-fire group until its
      // own precision group and its two parts came.
      discipline.DisciplineID = 11;
      discipline.MultiDiscipline = 0;
      discipline.Parts[0] = discipline.Parts[1] = discipline.Parts[2] = "";
      discipline.Links[0] = discipline.Links[1] = discipline.Links[2] = 0;
    }
    WriteTemplateDiscipline(discipline);
  }
  // Each ISSF category gets a single "-" class whose key equals the category key, for example
  // class 1020 in category 1020.
  for (int id = 1001; id <= 1031; ++id)
  {
    WriteIssfCategory(IssfCategoryBeforeTenths(id));
    WriteClass(id, id, "-");
  }
}

void TVinterSystemData::TRun::UpdateVersion1_5()
{
  // Discipline 14 gets scoring by hits, part and points, still under its short code and without
  // parts. Step 3.1 moves it to inner tens and gives it its final codes and parts.
  WriteTemplateDiscipline(KnsaShortCoded(14, tbmHitsPartPoints, false));
}

void TVinterSystemData::TRun::UpdateVersion1_6()
{
  UpdateTarget(10);
  WriteDiscipline(13, "SBR100M", "DSB KK 100m", 5.59, 100, 25, -1, 7);
  WriteDiscipline(14, "ZS15M", "DSB Zimmerstutzen 15m", 4.65, 15, -1, -1, 10);

  UpdateTemplate(3, QStringLiteral("DSB"));
  // The twelve DSB disciplines each come with their generated categories. Steps 1.9 and 2.9 add
  // more DSB disciplines.
  for (int id : {1110, 1111, 1120, 1130, 1135, 1136, 1140, 1141, 1160, 1210, 1230, 1240})
  {
    TSeedTemplateDiscipline discipline = WithTieBreaking(Final(id), tbmSeriesCounts);
    if (id == 1240)
    {
      // The sport pistol's duel part was linked to the ISSF 50 m pistol
      // before the DSB template had disciplines of its own for the parts.
      discipline.Links[0] = 0;
      discipline.Links[1] = 1007;
      discipline.Links[2] = 0;
    }
    WriteDSBDiscipline(discipline);
  }
}

void TVinterSystemData::TRun::UpdateVersion1_7()
{
  // This sets the method on the three template rows only. Each discipline row keeps the method its
  // own step wrote.
  for (int templateID : {1, 2, 3})
    SetTemplateTieBreakingMethod(templateID, tbmInnerTensSeries);

  // Category 13 gets the junior-B men's code, sex and ages of 15 to 17. It keeps its other
  // pre-reorganisation values. Step 3.7 writes the final state.
  TSeedTemplateCategory juniorBMen = KnsaCategoryBeforeReorganisation(13);
  juniorBMen.CategoryCode = "JBH";
  juniorBMen.Description = "Junioren-B Heren";
  juniorBMen.Sex = 'M';
  juniorBMen.MinimumAge = 15;
  juniorBMen.MaximumAge = 17;
  WriteKnsaCategory(juniorBMen);
  WriteKnsaClass(21);
  // Category 72 is new, so it is written in its final state together with its classes.
  WriteKnsaCategoryWithClasses(72);
}

void TVinterSystemData::TRun::UpdateVersion1_8()
{
  // Targets 11 and 12 and discipline 12 are written again exactly as step 1.4 left them, next to
  // the new FKPA discipline 15.
  UpdateTarget(11);
  UpdateTarget(12);
  WriteDiscipline(12, "BBR300M", "ISSF 300m Big Bore Rifle", 8, 300, 50, -1, 11);
  WriteDiscipline(15, "SBR10MFKPA", "FKPA 10m kogelkarabijn .22", 5.59, 10, 2.25, -1, 12);

  for (int id = 1001; id <= 1003; ++id)
    WriteTemplateDiscipline(WithTieBreaking(Final(id), tbmInnerTensSeries));
  // Categories 1001 to 1005 get their final rows and the classes the ISSF class table lists for
  // them.
  for (int id = 1001; id <= 1005; ++id)
    WriteIssfCategoryWithClass(id);
}

void TVinterSystemData::TRun::UpdateVersion1_9()
{
  // Disciplines 1220 and 1260 are written final. Discipline 1260 becomes the duel-part link that
  // step 2.4 gives discipline 1240.
  for (int id : {1220, 1260})
    WriteDSBDiscipline(Final(id));

  UpdateTemplate(4, QStringLiteral("FKPA"));
  for (const TSeedTemplateDiscipline &final : SeedFKPADisciplines())
  {
    TSeedTemplateDiscipline discipline = final;
    // The two rifle disciplines had other target-reader codes at first.
    if (discipline.TemplateDisciplineID == 10008)
      discipline.TargetReaderTargetID = 0;
    else if (discipline.TemplateDisciplineID == 10009)
      discipline.TargetReaderTargetID = 1;
    WriteFKPADiscipline(discipline);
  }
}

void TVinterSystemData::TRun::UpdateVersion2_0()
{
  const std::span<const TSeedLicenseType> types = SeedLicenseTypes();
  // The licence types are taken by position: rows 0 to 4 here, 5 and 6 in step 2.2, and 7 onward
  // in step 4.0. Each type is hidden. A row inserted before the end of the table would shift which
  // step writes it. The table must hold at least seven rows.
  for (std::size_t row = 0; row < 5; ++row)
    UpdateLicenseType(QString::fromUtf8(types[row].LicenseType), QString::fromUtf8(types[row].Description),
                      QString::fromUtf8(types[row].LicensePrefix), false);
}

void TVinterSystemData::TRun::UpdateVersion2_1()
{
  UpdateTarget(13);
  WriteDiscipline(16, "RT10M", "ISSF 10m Running Target", 4.5, 10, 0.5, -1, 13);

  // Discipline 1013 is new, with inner tens. Categories 1032 to 1039 get their classes from the
  // ISSF class table.
  WriteTemplateDiscipline(WithTieBreaking(Final(1013), tbmInnerTensSeries));
  for (int id = 1032; id <= 1039; ++id)
    WriteIssfCategoryWithClass(id);
  // These categories got a "-" class in step 1.4, and it is written again here in that same form.
  for (int id : {1014, 1015, 1016, 1017, 1028, 1029, 1030, 1031})
    WriteClass(id, id, "-");
}

void TVinterSystemData::TRun::UpdateVersion2_2()
{
  const std::span<const TSeedLicenseType> types = SeedLicenseTypes();
  for (std::size_t row = 5; row < 7; ++row)
    UpdateLicenseType(QString::fromUtf8(types[row].LicenseType), QString::fromUtf8(types[row].Description),
                      QString::fromUtf8(types[row].LicensePrefix), false);

  // The FROS template is written before its disciplines, and each discipline runs its own category
  // generator.
  UpdateTemplate(5, QStringLiteral("FROS"));
  for (const TSeedTemplateDiscipline &discipline : SeedFROSDisciplines())
    WriteFROSDiscipline(discipline.TemplateDisciplineID);
}

void TVinterSystemData::TRun::UpdateVersion2_3()
{
  // Category 2 is reduced to a single "-" class by reusing key 2 and deleting its A and B classes
  // 3 and 4.
  WriteClass(2, 2, "-");
  for (int id : {3, 4, 26, 35, 36, 51, 54})
    DeleteTemplateClass(id);
  // Category 32 gets the classes H, A, B and C on key 46 and the new keys 156 to 158.
  WriteClass(46, 32, "H");
  WriteClass(156, 32, "A");
  WriteClass(157, 32, "B");
  WriteClass(158, 32, "C");
  for (int id : {61, 62})
    DeleteTemplateClass(id);
  // Categories 40 and 43 are reduced to one "-" class each. Class 63 stays in category 40 and
  // class 76 stays in category 43, and their other classes are deleted.
  WriteClass(63, 40, "-");
  for (int id : {64, 65, 68, 69, 70, 73, 74, 75})
    DeleteTemplateClass(id);
  WriteClass(76, 43, "-");
  for (int id : {77, 78, 79, 84, 87, 88, 100})
    DeleteTemplateClass(id);
}

void TVinterSystemData::TRun::UpdateVersion2_4()
{
  TSeedTemplateDiscipline discipline = Final(1240);
  // The sport pistol's parts now link to the DSB's own disciplines 1260 and 1230. Both of them
  // exist by this step.
  discipline.Links[0] = 1260;
  discipline.Links[1] = 1230;
  discipline.Links[2] = 0;
  WriteTemplateDiscipline(discipline);
}

void TVinterSystemData::TRun::UpdateVersion2_5()
{
  UpdateTarget(14);
  WriteDiscipline(17, "KKK12M", "Klein kaliber karabijn 12m", 5.6, 12, -1, -1, 14);

  for (int id = 22; id <= 24; ++id)
    WriteTemplateDiscipline(WithTieBreaking(Final(id), tbmInnerTensSeries));
  for (int category = 73; category <= 84; ++category)
    WriteKnsaCategoryWithClasses(category);
}

void TVinterSystemData::TRun::UpdateVersion2_6()
{
  WriteTemplateDiscipline(WithTieBreaking(Final(1014), tbmInnerTensSeries));
  for (int id = 1040; id <= 1043; ++id)
    WriteIssfCategoryWithClass(id);
}

void TVinterSystemData::TRun::UpdateVersion2_7()
{
  UpdateTarget(12);
  WriteDiscipline(15, "SBR10MFKPA", "FKPA 10m kogelkarabijn .22", 5.59, 10, 2.25, -1, 12);

  WriteTemplateDiscipline(Final(10008));
  WriteTemplateDiscipline(Final(10009));
}

void TVinterSystemData::TRun::UpdateVersion2_8()
{
  // Adds discipline type 6 and the centre-fire precision group 18 that discipline 1009's final row
  // can use.
  AddDisciplineType(6, QStringLiteral("Divisor"));
  WriteDiscipline(18, "CFPP25M", "ISSF 25m Center Fire Pistol Precision", 9.65, 25, 25, -1, 7);

  WriteTemplateDiscipline(WithTieBreaking(Final(1009), tbmInnerTensSeries));
  // Rewriting discipline 13 from its final row drops the group 7 that step 1.1 forced, while
  // keeping its short code and leaving it without parts.
  WriteTemplateDiscipline(KnsaShortCoded(13, tbmInnerTensSeries, false));
}

void TVinterSystemData::TRun::UpdateVersion2_9()
{
  // Disciplines 1291 and 1292 are new. Discipline 1240 gets its final links and tie-breaking here.
  WriteTemplateDiscipline(Final(1291));
  WriteTemplateDiscipline(Final(1292));
  WriteTemplateDiscipline(Final(1240));
}

void TVinterSystemData::TRun::UpdateVersion3_0()
{
  // Class 158, added in step 2.3, goes away. Class 51, deleted there, comes back as the D class of
  // category 33.
  DeleteTemplateClass(158);
  WriteClass(51, 33, "D");
  // Category 29 gets H on key 43 and A and B on the new keys 173 and 174.
  WriteClass(43, 29, "H");
  WriteClass(173, 29, "A");
  WriteClass(174, 29, "B");
}

void TVinterSystemData::TRun::UpdateVersion3_1()
{
  // KNSA disciplines 1 to 24 get their final codes, groups and parts, but with inner tens. Step
  // 3.7 writes their final tie-breaking.
  for (int id = 1; id <= 24; ++id)
    WriteTemplateDiscipline(WithTieBreaking(Final(id), tbmInnerTensSeries));
}

void TVinterSystemData::TRun::UpdateVersion3_2()
{
  // The new discipline 25 and categories 85 to 87 get their final classes.
  WriteTemplateDiscipline(WithTieBreaking(Final(25), tbmInnerTensSeries));
  for (int category = 85; category <= 87; ++category)
    WriteKnsaCategoryWithClasses(category);
}

void TVinterSystemData::TRun::UpdateVersion3_3()
{
  // Discipline 4 gets inner-ten points of 10.2. Step 3.6 raises this to 10.7.
  WriteDiscipline(4, "SBR12M", "KNSA 12m Small Bore Rifle", 5.59, 12, -1, 10.2, 4);
  WriteDiscipline(19, "SBR100MKNSA", "KNSA 100m Small Bore Rifle", 5.59, 100, 11, -1, 8);

  // Disciplines 26 to 30 are new and go in final, and categories 88 to 98 get their classes.
  for (int id = 26; id <= 30; ++id)
    WriteTemplateDiscipline(Final(id));
  for (int category = 88; category <= 98; ++category)
    WriteKnsaCategoryWithClasses(category);
}

void TVinterSystemData::TRun::UpdateVersion3_4()
{
  // The ISSF template moves to inner tens with back count. Discipline 1005 loses the ForceTenth
  // override from step 1.4.
  SetTemplateTieBreakingMethod(2, tbmInnerTensBackCount);
  WriteTemplateDiscipline(Final(1006));
  WriteTemplateDiscipline(Final(1005));
}

void TVinterSystemData::TRun::UpdateVersion3_5()
{
  UpdateTarget(15);
  WriteDiscipline(20, "BBR100MKNSA", "KNSA 100m Precision Rifle", 8, 100, 1, -1, 15);
}

void TVinterSystemData::TRun::UpdateVersion3_6()
{
  WriteDiscipline(4, "SBR12M", "KNSA 12m Small Bore Rifle", 5.59, 12, -1, 10.7, 4);
}

void TVinterSystemData::TRun::UpdateVersion3_7()
{
  // The KNSA template is reorganised: final names and tie-breaking, tenths
  // for the air rifles and the 50 m rifles, the pistol disciplines with
  // seniors, juniors and veterans, and the disabled-shooter disciplines.
  for (int id = 1; id <= 25; ++id)
    WriteTemplateDiscipline(Final(id));
  // This covers the categories whose state changed in the reorganisation, including categories 39
  // to 47, which lose their "AL" code.
  for (int category = 1; category <= 31; ++category)
    WriteKnsaCategory(KnsaCategory(category));
  WriteKnsaCategory(KnsaCategory(72));
  for (int category = 60; category <= 71; ++category)
    WriteKnsaCategory(KnsaCategory(category));
  for (int category = 39; category <= 47; ++category)
    WriteKnsaCategory(KnsaCategory(category));
  for (int category : {99, 100, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 119, 120, 121})
    WriteKnsaCategory(KnsaCategory(category));
  // The junior categories of the heavy pistol and the military pistol went
  // again in the next step.
  WriteKnsaCategory({112, 11, "JA", 60, false});
  WriteKnsaCategory({118, 14, "JA", 24, false, 6});
  // Both disabled-shooter categories started in the air pistol.
  WriteKnsaCategory({102, 6, "HE-SH1", 60, false, 10, 3, 3, "Heren SH1", 'M', 21, 54});
  WriteKnsaCategory(KnsaCategory(103));
  for (int id = 31; id <= 38; ++id)
    WriteTemplateDiscipline(Final(id));
  for (int category = 122; category <= 130; ++category)
    WriteKnsaCategory(KnsaCategory(category));

  // Some keys, such as 50, 83, 93, 94, 99 and 100, are deleted here and written again just below.
  // They are therefore inserted fresh, with the business object's defaults in the columns the
  // class routine does not set. The other keys here stay deleted.
  for (int id : {50, 157, 158, 83, 93, 94, 99, 100, 3, 4, 16, 25, 26, 27, 35, 36, 37})
    DeleteTemplateClass(id);
  for (int id : {2,  24, 34, 50, 51, 59, 60,  61,  62,  65,  68,  69,  70,  73,  74,  75,  78,  79,  83,
                 84, 87, 88, 93, 94, 99, 100, 208, 211, 212, 214, 215, 216, 218, 219, 220, 221, 222, 228})
    WriteKnsaClass(id);
  // These "-" classes belong to the two temporary junior categories. Step 3.9 deletes them before
  // their categories.
  WriteClass(213, 112, "-");
  WriteClass(217, 118, "-");
  for (int id = 229; id <= 237; ++id)
    WriteKnsaClass(id);
}

void TVinterSystemData::TRun::UpdateVersion3_8()
{
  // Categories 1010 to 1017 get their final tenths.
  for (int id = 1010; id <= 1017; ++id)
    WriteIssfCategory(IssfCategory(id));
}

void TVinterSystemData::TRun::UpdateVersion3_9()
{
  WriteKnsaClass(76);
  WriteKnsaClass(77);
  // Each class is deleted before its category, so no class is left pointing at a removed category.
  DeleteTemplateClass(213);
  DeleteTemplateCategory(112);
  DeleteTemplateClass(217);
  DeleteTemplateCategory(118);
  WriteKnsaClass(63);
  WriteKnsaClass(64);
  WriteKnsaCategory(KnsaCategory(131));
  WriteKnsaClass(238);
  for (int id : {41, 39, 40})
    WriteTemplateDiscipline(Final(id));
  // Category 102 reaches its final state here. Category 103 moves to discipline 41 with the "DA"
  // code, and step 4.3 writes its final row.
  WriteKnsaCategory(KnsaCategory(102));
  // The ladies' disabled-shooter category sat beside the men's for a while.
  WriteKnsaCategory({103, 41, "DA", 60, false, 10, 3, 3, nullptr, 0, 1, 199});
  WriteKnsaCategory(KnsaCategory(132));
  WriteKnsaCategory(KnsaCategory(133));
  for (int id : {50, 239, 240})
    WriteKnsaClass(id);
}

void TVinterSystemData::TRun::UpdateVersion4_0()
{
  const std::span<const TSeedLicenseType> types = SeedLicenseTypes();
  // This takes every licence row from 7 up to the end of the table as it is now. A database
  // already at 4.0 does not run this step again, so a type appended later needs a new step.
  for (std::size_t row = 7; row < types.size(); ++row)
    UpdateLicenseType(QString::fromUtf8(types[row].LicenseType), QString::fromUtf8(types[row].Description),
                      QString::fromUtf8(types[row].LicensePrefix), false);
}

void TVinterSystemData::TRun::UpdateVersion4_1()
{
  // These ISSF categories are written again from their final rows.
  for (int id : {1002, 1007, 1009, 1015, 1017, 1029, 1031})
    WriteIssfCategory(IssfCategory(id));
}

void TVinterSystemData::TRun::UpdateVersion4_2()
{
  UpdateTarget(16);
  // The clay disciplines all use target 16, which is written first in this step.
  WriteDiscipline(23, "SKEET", "ISSF Skeet", 18.2, 20, 1, -1, 16);
  WriteDiscipline(21, "TRAP", "ISSF Trap", 18.2, 20, 1, -1, 16);
  WriteDiscipline(22, "DOUBLETRAP", "ISSF Double Trap", 18.2, 20, 1, -1, 16);

  for (int id = 1016; id <= 1018; ++id)
    WriteTemplateDiscipline(Final(id));
  // New ISSF disciplines 1016 to 1018 with categories 1044 to 1055, then KNSA disciplines 42 to 49
  // with categories 134 to 173, each category with its classes.
  for (int id = 1044; id <= 1055; ++id)
    WriteIssfCategoryWithClass(id);
  for (int id = 42; id <= 49; ++id)
    WriteTemplateDiscipline(Final(id));
  for (int category = 134; category <= 173; ++category)
    WriteKnsaCategoryWithClasses(category);
}

void TVinterSystemData::TRun::UpdateVersion4_3()
{
  // These categories, 103 among them, are brought to their final rows. For 103 this ends the "DA"
  // state that step 3.9 gave it.
  for (int category : {10, 12, 34, 36, 103, 135, 138, 140, 143, 145, 148, 150, 152, 153})
    WriteKnsaCategory(KnsaCategory(category));
}

void TVinterSystemData::TRun::UpdateVersion4_4()
{
  // Disciplines 1019 and 1020 are added, then categories 1056 to 1059 with their classes from the
  // ISSF class table.
  for (int id = 1019; id <= 1020; ++id)
    WriteTemplateDiscipline(Final(id));
  for (int id = 1056; id <= 1059; ++id)
    WriteIssfCategoryWithClass(id);
}
