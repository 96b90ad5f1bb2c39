#pragma once

// The built-in reference rows as the reference-data steps write them: the
// target faces with their rings, the licence types of the federations and
// the five competition templates in the state they end in once every step
// has run. The steps write these rows (or a row with a few columns changed,
// where a step wrote an earlier state of it) through the routines of
// TVinterSystemData. Texts are UTF-8.

#include <span>

// One ring as the ring routine adds it; colours are 24-bit values with blue
// in the highest byte.
struct TSeedRing
{
  int RingNumber;
  bool TextVisible;
  bool RingVisible;
  double RingWidth;
  bool Filled;
  int RingColor;
  int TextColor;
  double TextOffset;
};

// A target face and its rings in the order in which they are added.
struct TSeedTarget
{
  int TargetID;
  const char *Description;
  int BackgroundColor;
  int BlackColor;
  double BlackSize;
  double TargetSize;
  double RingThickness;
  int FontSizePercent;
  bool TextDiagonal;
  // Only the rapid-fire face sets HorizontalBlocks; the others leave it.
  bool SetsHorizontalBlocks;
  std::span<const TSeedRing> Rings;
};

struct TSeedLicenseType
{
  const char *LicenseType;
  const char *Description;
  const char *LicensePrefix;
};

struct TSeedTemplateDiscipline
{
  int TemplateDisciplineID;
  int TemplateID;
  const char *DisciplineCode;
  const char *Description;
  int DisciplineID;
  int TargetReaderTargetID;
  bool ForceTenth;
  // 0 a single discipline, 1 two parts, 2 three parts.
  int MultiDiscipline;
  const char *Parts[3];
  // 0 where there is no link.
  int Links[3];
  int TieBreakingMethod;
};

// A category in the shape its template lists it: the code gives the
// description, sex and ages (from the template's code table) unless the row
// names its own.
struct TSeedTemplateCategory
{
  int TemplateCategoryID;
  int TemplateDisciplineID;
  const char *CategoryCode;
  int Shots;
  bool Tenth;
  int SerieSize = 10;
  int ShootersInTeam = 3;
  int MaxShootersInTeam = 3;
  const char *Description = nullptr;
  char Sex = 0;
  int MinimumAge = -1;
  int MaximumAge = -1;
};

struct TSeedCategoryCode
{
  const char *CategoryCode;
  const char *Description;
  char Sex;
  int MinimumAge;
  int MaximumAge;
};

// A class; its description follows from the code.
struct TSeedTemplateClass
{
  int TemplateClassID;
  int TemplateCategoryID;
  const char *ClassCode;
};

// The face with that key; raises for a key that has no built-in face.
const TSeedTarget &SeedTarget(int targetID);

// The 27 licence types in the order in which the steps write them.
std::span<const TSeedLicenseType> SeedLicenseTypes();

// Template disciplines of the KNSA and ISSF templates (keys 1 to 49 and
// 1001 to 1020), their categories and classes, in their final state.
const TSeedTemplateDiscipline &SeedTemplateDiscipline(int templateDisciplineID);
std::span<const TSeedTemplateCategory> SeedKnsaCategories();
std::span<const TSeedTemplateCategory> SeedIssfCategories();
std::span<const TSeedTemplateClass> SeedKnsaClasses();
std::span<const TSeedTemplateClass> SeedIssfClasses();
// The code tables of the KNSA and ISSF templates.
std::span<const TSeedCategoryCode> SeedKnsaCategoryCodes();
std::span<const TSeedCategoryCode> SeedIssfCategoryCodes();
// The description that goes with a class code ("H" "Hoofdklasse", "-" none).
const char *SeedClassDescription(const char *classCode);

// The arguments of the DSB category generator for one template discipline.
struct TSeedDSBCategories
{
  int TemplateDisciplineID;
  int FirstKey;
  int MenShots;
  int WomenShots;
  int YouthShots;
  int PupilShots;
  // Above 0 the senior groups A to C; 0 the plain senior categories; below
  // 0 no senior categories at all.
  int SeniorGroupShots;
  // 0 men only, 1 women only, 2 both.
  int SexChoice;
};

// Which shot count a DSB slot takes, and when it is written.
enum class TSeedDSBShots
{
  Men,
  Women,
  Pupils,
  Youth,
  PlainSenior, // men's or women's shots, only without senior groups
  SeniorGroup,
};

// One slot of a category generator.
struct TSeedCategorySlot
{
  const char *CodeOrSuffix;
  const char *Description;
  char Sex;
  int MinimumAge;
  int MaximumAge;
};

// The options of the FROS category generator for one template discipline.
struct TSeedFROSCategories
{
  int TemplateDisciplineID;
  int FirstKey;
  bool Cadets;
  bool JuniorWomen;
  bool JuniorMen;
  bool Women;
  bool Men;
  bool Split;
  int MenShots;
  int WomenShots;
  int ShotsOnVisual;
};

// When a FROS slot is written.
enum class TSeedFROSOption
{
  Cadets,
  JuniorMen,
  JuniorWomen,
  MenNotSplit,
  MenSplit,
  WomenNotSplit,
  WomenSplit,
};

// The template disciplines of the DSB, FKPA and FROS templates.
std::span<const TSeedTemplateDiscipline> SeedDSBDisciplines();
std::span<const TSeedTemplateDiscipline> SeedFKPADisciplines();
std::span<const TSeedTemplateDiscipline> SeedFROSDisciplines();
const TSeedDSBCategories &SeedDSBCategoriesOf(int templateDisciplineID);
const TSeedFROSCategories &SeedFROSCategoriesOf(int templateDisciplineID);
// The first category key of an FKPA template discipline.
int SeedFKPAFirstCategoryKey(int templateDisciplineID);

// The twenty DSB slots (code suffixes), with the shot count each takes.
std::span<const TSeedCategorySlot> SeedDSBSlots();
TSeedDSBShots SeedDSBSlotShots(int slot);
// The eleven FKPA slots (codes).
std::span<const TSeedCategorySlot> SeedFKPASlots();
// The thirteen FROS slots (codes), with the option that writes each.
std::span<const TSeedCategorySlot> SeedFROSSlots();
TSeedFROSOption SeedFROSSlotOption(int slot);
