#pragma once

// The built-in reference data: discipline groups, the divisor discipline
// type, the federations' licence types, the standard target faces with their
// rings and five competition templates. A versioned list of update steps
// brings a database up to the latest reference-data version; every run does
// all steps it still needs in one transaction, after every successful
// connect, so a failing run leaves the data as it was and the next connect
// tries again. The version reached is kept in the table Configuration under
// "SystemDataVersion", apart from the schema version.
//
// Every row a step writes carries a key that the step chooses, so a step
// writes the same row every time it runs and a later step corrects an
// earlier one by writing the same key again. Template keys of users' own
// rows are kept clear of the built-in ones: after a run the template
// generators stand at or above the highest key in their table.

#include <QString>

#include <memory>
#include <span>

class TFwCustomSQLConnection;
class TTarget;
class TFwCustomSQLTransaction;
class TVnDatabase;
struct TSeedCategoryCode;
struct TSeedCategorySlot;
struct TSeedRing;
struct TSeedTarget;
struct TSeedTemplateCategory;
struct TSeedTemplateClass;
struct TSeedTemplateDiscipline;

class TVinterSystemData
{
public:
  TVinterSystemData();
  ~TVinterSystemData();
  TVinterSystemData(const TVinterSystemData &) = delete;
  TVinterSystemData &operator=(const TVinterSystemData &) = delete;

  // The after-connect handler: runs UpdateSystemData on the connection of
  // the database that connected.
  void DatabaseConnected(TVnDatabase &database);
  // Reads the stored version, runs every step above it and stores the
  // version reached, all in one transaction. A failure of a step (any
  // Exception) rolls the whole run back and is shown to the user with the
  // last version that completed; it goes no further, so the connect that
  // started the run completes.
  void UpdateSystemData(TFwCustomSQLConnection &connection);

  // The version reached by the last run (the stored one when the run failed
  // before its first step).
  double GetVersion() const { return FVersion; }

  // Configuration rows. A missing row gives the default, and is inserted
  // with it when insertIfMissing is set; writing a missing row leaves it
  // missing. Version numbers are written with '.' whatever the locale; a
  // stored text that is not such a number raises EConvertError.
  static QString ReadConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                 bool insertIfMissing, const QString &defaultValue);
  static double ReadConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key,
                                bool insertIfMissing, double defaultValue);
  static void WriteConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                               const QString &value);
  static void WriteConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key, double value);
  // The general form with '.': "0", "1.1", "4.4".
  static QString VersionText(double version);

private:
  using TStep = void (TVinterSystemData::*)();
  struct TStepEntry
  {
    int VersionTimesTen;
    TStep Step;
  };
  // Every step in ascending order of version.
  static std::span<const TStepEntry> StepList();

  TFwCustomSQLTransaction &Transaction() const;
  void StoreSystemDataVersion();
  void RaiseTemplateGenerators();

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

  double FVersion = 0;
  TFwCustomSQLTransaction *FTransaction = nullptr;
};

// Creates the process-wide updater on first use and adds it to the
// database's after-connect listeners. Program start-up calls it once for the
// process-wide database object, before the first connect; so does every
// program that connects a database of its own to bring it up to date.
void RegisterVinterSystemData(TVnDatabase &database);
// The process-wide updater.
TVinterSystemData &VinterSystemData();
