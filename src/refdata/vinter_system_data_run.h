#pragma once

// The steps of the reference-data update and the row routines they write
// through, for one run: the run works in the transaction it is given and
// lives no longer than that transaction.

#include "refdata/vinter_system_data.h"

#include <span>

class TFwCustomSQLTransaction;
class TTarget;
struct TSeedCategoryCode;
struct TSeedCategorySlot;
struct TSeedRing;
struct TSeedTemplateCategory;
struct TSeedTemplateClass;
struct TSeedTemplateDiscipline;

class TVinterSystemData::TRun
{
public:
  explicit TRun(TFwCustomSQLTransaction &transaction) : FTransaction(transaction) {}
  TRun(const TRun &) = delete;
  TRun &operator=(const TRun &) = delete;

  using TStep = void (TRun::*)();
  struct TStepEntry
  {
    int VersionTimesTen;
    TStep Step;
  };
  // Every step in ascending order of version.
  static std::span<const TStepEntry> StepList();

  void StoreSystemDataVersion(double version);
  void RaiseTemplateGenerators();

private:
  TFwCustomSQLTransaction &Transaction() const { return FTransaction; }

  // ---- row routines -------------------------------------------------------
  // Each loads the row by its key and stores it: an existing row is
  // updated, a new one inserted with the business object's defaults for the
  // columns the routine does not set.
  // A negative inner-ten limit stores NULL, a target below 1 no target.
  void UpdateDiscipline(int id, const QString &code, const QString &description, double caliber,
                        const QString &caliberUnit, double distance, double innerTenDistance,
                        double innerTenPoints, int targetID, int minScore, int maxScore);
  // A discipline group in millimetres, scored 0 to 10.
  void WriteDiscipline(int id, const char *code, const char *description, double caliber, double distance,
                       double innerTenDistance, double innerTenPoints, int targetID);
  void AddDisciplineType(int id, const QString &description);
  void UpdateLicenseType(const QString &licenseType, const QString &description, const QString &prefix,
                         bool visible);
  void UpdateTemplate(int id, const QString &description);
  void UpdateTemplateDiscipline(const TSeedTemplateDiscipline &discipline);
  void UpdateTemplateCategory(int id, int templateDisciplineID, const QString &code,
                              const QString &description, int sexKind, int ageMeasureType, int minimumAge,
                              int maximumAge, int shootersInTeam, int maxShootersInTeam, int serieSize,
                              int personalShots, int teamShots, int excludeWorstShots, bool tenth);
  void UpdateTemplateClass(int id, int templateCategoryID, const QString &code, const QString &description,
                           int shotsOnVisual);
  void DeleteTemplateCategory(int id);
  void DeleteTemplateClass(int id);
  void SetTemplateTieBreakingMethod(int templateID, int method);
  // A target face exactly as listed: its columns, and its rings replaced by
  // the listed ones.
  void UpdateTarget(int targetID);
  void AddRing(TTarget &target, const TSeedRing &ring);

  // ---- template rows from the built-in tables ------------------------------
  void WriteTemplateDiscipline(const TSeedTemplateDiscipline &discipline);
  // A KNSA (template 1) or ISSF (template 2) category: the code's values
  // where the row gives none.
  void WriteKnsaCategory(const TSeedTemplateCategory &category);
  void WriteIssfCategory(const TSeedTemplateCategory &category);
  void WriteCategory(const TSeedTemplateCategory &category, std::span<const TSeedCategoryCode> codes,
                     int ageMeasureType);
  // A class of a KNSA or ISSF category, one shot per aiming mark.
  void WriteClass(int id, int templateCategoryID, const char *code);
  void WriteClass(const TSeedTemplateClass &templateClass);
  // The final state of a built-in KNSA class.
  void WriteKnsaClass(int id);
  // A category generator's slot and its "-" class with the same key.
  void WriteGeneratedCategory(int key, int templateDisciplineID, const QString &code,
                              const TSeedCategorySlot &slot, int shots, int shotsOnVisual);

  // ---- category generators -----------------------------------------------
  void AddDSBCategories(int firstKey, int templateDisciplineID, const QString &codePrefix, int menShots,
                        int womenShots, int youthShots, int unused, int pupilShots, int seniorGroupShots,
                        int sexChoice);
  void AddFKPACategories(int firstKey, int templateDisciplineID);
  void AddFROSCategories(int firstKey, int templateDisciplineID, bool cadets, bool juniorWomen,
                         bool juniorMen, bool women, bool men, bool split, int menShots, int womenShots,
                         int shotsOnVisual);
  // A DSB, FKPA or FROS discipline followed by its generator.
  void WriteDSBDiscipline(const TSeedTemplateDiscipline &discipline);
  void WriteFKPADiscipline(const TSeedTemplateDiscipline &discipline);
  void WriteFROSDiscipline(int templateDisciplineID);
  // A KNSA or ISSF category in its final state followed by its classes.
  void WriteKnsaCategoryWithClasses(int id);
  void WriteIssfCategoryWithClass(int id);

  // ---- the steps, one per version ------------------------------------------
  void UpdateVersion1_1();
  void UpdateVersion1_2();
  void UpdateVersion1_3();
  void UpdateVersion1_4();
  void UpdateVersion1_5();
  void UpdateVersion1_6();
  void UpdateVersion1_7();
  void UpdateVersion1_8();
  void UpdateVersion1_9();
  void UpdateVersion2_0();
  void UpdateVersion2_1();
  void UpdateVersion2_2();
  void UpdateVersion2_3();
  void UpdateVersion2_4();
  void UpdateVersion2_5();
  void UpdateVersion2_6();
  void UpdateVersion2_7();
  void UpdateVersion2_8();
  void UpdateVersion2_9();
  void UpdateVersion3_0();
  void UpdateVersion3_1();
  void UpdateVersion3_2();
  void UpdateVersion3_3();
  void UpdateVersion3_4();
  void UpdateVersion3_5();
  void UpdateVersion3_6();
  void UpdateVersion3_7();
  void UpdateVersion3_8();
  void UpdateVersion3_9();
  void UpdateVersion4_0();
  void UpdateVersion4_1();
  void UpdateVersion4_2();
  void UpdateVersion4_3();
  void UpdateVersion4_4();

  TFwCustomSQLTransaction &FTransaction;
};
