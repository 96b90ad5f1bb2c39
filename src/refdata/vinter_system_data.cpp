/*
 * Brings the database's reference data up to date each time it is connected. One transaction reads
 * the stored system-data version from the Configuration table, runs every step of the step list
 * whose version lies above it, and writes each step's version right after that step. It then
 * raises the template key generators and commits, so a failure anywhere leaves neither rows nor a
 * version behind. Steps write rows through row routines that load a row by key and then insert it
 * or overwrite its columns. The category generators turn the slot tables of the seed tables into
 * template categories, each with one class.
 */
#include "refdata/vinter_system_data.h"
#include "refdata/vinter_system_data_run.h"

#include "app/database.h"
#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/notify_event_list.h"
#include "framework/container.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/discipline_bo.h"
#include "model/discipline_type_bo.h"
#include "model/license_type_bo.h"
#include "model/model_types.h"
#include "model/target.h"
#include "model/template_bo.h"
#include "model/template_category_bo.h"
#include "model/template_class_bo.h"
#include "model/template_discipline_bo.h"
#include "refdata/reference_data_tables.h"

namespace
{

// Key of the Configuration row that holds the version as text written with the fixed format
// settings.
const QString SystemDataVersionKey = QStringLiteral("SystemDataVersion");
const QString SelectConfig =
    QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = :ConfigID");
const QString InsertConfig =
    QStringLiteral("INSERT INTO Configuration (ConfigID, ConfigValue) VALUES (:ConfigID, :ConfigValue)");
const QString UpdateConfig =
    QStringLiteral("UPDATE Configuration SET ConfigValue = :ConfigValue WHERE ConfigID = :ConfigID");
// Changes the tie-breaking method of every template discipline of one template at once, bypassing
// the business objects.
const QString UpdateTieBreakingMethod = QStringLiteral(
    "UPDATE TemplateDisciplines SET TieBreakingMethod = :TieBreakingMethod WHERE TemplateID = :TemplateID");

// A step runs when its version lies above the stored one by more than this.
constexpr double VersionTolerance = 0.0001;

// The template tables whose generators must stay clear of the built-in keys.
struct TGeneratedKey
{
  const char *Table;
  const char *KeyColumn;
  const char *Generator;
};
// RaiseTemplateGenerators splices these names straight into its SQL text, so only these constant
// names may appear here.
constexpr TGeneratedKey TemplateKeys[] = {
    {"Templates", "TemplateID", "GEN_TEMPLATEID"},
    {"TemplateDisciplines", "TemplateDisciplineID", "GEN_TEMPLATEDISCIPLINEID"},
    {"TemplateCategories", "TemplateCategoryID", "GEN_TEMPLATECATEGORYID"},
    {"TemplateClasses", "TemplateClassID", "GEN_TEMPLATECLASSID"},
};

// A query of the run's transaction, closed on every path.
class TRunQuery
{
public:
  // The query comes from the run's transaction and is owned here through the unique pointer.
  TRunQuery(TFwCustomSQLTransaction &transaction, const QString &sql) : FQuery(transaction.CreateQuery(sql))
  {
  }
  ~TRunQuery()
  {
    try
    {
      // Close only what was opened, so a query that failed before or during Open is not closed
      // again.
      if (FQuery->IsOpen())
        FQuery->Close();
    }
    catch (...)
    {
      // Closing after a failure must not hide that failure.
    }
  }
  TRunQuery(const TRunQuery &) = delete;
  TRunQuery &operator=(const TRunQuery &) = delete;
  TFwQuery *operator->() const { return FQuery.get(); }

private:
  std::unique_ptr<TFwQuery> FQuery;
};

// The seed tables hold UTF-8 texts, so every seed string passes through here before it reaches a
// business object.
QString Text(const char *utf8)
{
  return QString::fromUtf8(utf8);
}

} // namespace

// ---- the driver -----------------------------------------------------------------

TVinterSystemData::TVinterSystemData() = default;

TVinterSystemData::~TVinterSystemData() = default;

void TVinterSystemData::DatabaseConnected(TVnDatabase &database)
{
  // Called by the after-connect listener that RegisterVinterSystemData adds.
  UpdateSystemData(database.GetConnection());
}

void TVinterSystemData::UpdateSystemData(TFwCustomSQLConnection &connection)
{
  try
  {
    // The steps, the version writes and the generator raise all share this one transaction;
    // nothing is kept unless Commit is reached.
    TFwTransactionScope scope(connection);
    TRun run(*scope);
    // A missing version row is inserted as 0 here, which also makes sure the UPDATE in
    // WriteConfigValue later finds a row to change.
    FVersion = ReadConfigFloat(*scope, SystemDataVersionKey, true, 0);
    for (const TRun::TStepEntry &step : TRun::StepList())
    {
      // Versions are listed as integer tenths; for example, an entry of 53 stands for version 5.3.
      const double version = step.VersionTimesTen / 10.0;
      // The tolerance absorbs rounding from the text round trip: a stored 5.3 against a step of
      // 5.3 gives about 0 and is skipped, while a step of 5.4 gives 0.1 and runs. Since FVersion
      // rises to each step that ran, a later entry with a lower version is skipped, so the list
      // must stay in ascending order.
      if (version - FVersion > VersionTolerance)
      {
        (run.*step.Step)();
        FVersion = version;
        // Written inside the same transaction, so if a later step fails this write is rolled back
        // along with the step.
        run.StoreSystemDataVersion(FVersion);
      }
    }
    // Done on every connect, even when no step ran.
    run.RaiseTemplateGenerators();
    scope.Commit();
  }
  catch (const Exception &e)
  {
    // Rolled back by now; the connect goes on without the new data.
    ShowErrorMessage(GetMessageText(QStringLiteral("SystemDataUpdateFailed"),
                                    QStringLiteral("Fout tijdens systeem data update na versie %1"))
                         .arg(FormatFloat(QStringLiteral("##0.0"), FVersion, UserFormatSettings())) +
                     QStringLiteral("\r\n\r\n") + e.Message());
  }
}

// Fixed format settings keep the text independent of the user's locale; ReadConfigFloat parses it
// back with the same settings.
QString TVinterSystemData::VersionText(double version)
{
  return FloatToStr(version, FixedFormatSettings());
}

// Returns the stored value when the key exists; otherwise it returns the default and, when asked,
// inserts it first.
QString TVinterSystemData::ReadConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                           bool insertIfMissing, const QString &defaultValue)
{
  {
    // The inner block closes the select before the insert runs on the same transaction.
    TRunQuery query(transaction, SelectConfig);
    query->SetParamAsString(QStringLiteral("ConfigID"), key);
    query->Open();
    if (!query->Eof())
      return query->AsString(QStringLiteral("ConfigValue"));
  }
  if (insertIfMissing)
  {
    TRunQuery insert(transaction, InsertConfig);
    insert->SetParamAsString(QStringLiteral("ConfigID"), key);
    insert->SetParamAsString(QStringLiteral("ConfigValue"), defaultValue);
    insert->Execute();
  }
  return defaultValue;
}

double TVinterSystemData::ReadConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key,
                                          bool insertIfMissing, double defaultValue)
{
  // The default goes through VersionText, so an inserted default is stored in the same form that
  // is parsed here.
  return StrToFloat(ReadConfigValue(transaction, key, insertIfMissing, VersionText(defaultValue)),
                    FixedFormatSettings());
}

// Only an UPDATE, so the row must already exist; for the version key, the insert in
// ReadConfigFloat takes care of that.
void TVinterSystemData::WriteConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                         const QString &value)
{
  TRunQuery update(transaction, UpdateConfig);
  update->SetParamAsString(QStringLiteral("ConfigValue"), value);
  update->SetParamAsString(QStringLiteral("ConfigID"), key);
  update->Execute();
}

void TVinterSystemData::WriteConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key,
                                         double value)
{
  WriteConfigValue(transaction, key, VersionText(value));
}

void TVinterSystemData::TRun::StoreSystemDataVersion(double version)
{
  WriteConfigFloat(Transaction(), SystemDataVersionKey, version);
}

void TVinterSystemData::TRun::RaiseTemplateGenerators()
{
  // The schema raised these generators to 10000 to keep the built-in keys
  // free, but the built-in templates 4 and 5 use keys above that; a user's
  // first template category would otherwise be given the key of an FKPA
  // category and fail to insert. Reading a generator with increment 0
  // changes nothing, so a run without work writes nothing here either.
  TFwCustomSQLTransaction &transaction = Transaction();
  for (const TGeneratedKey &key : TemplateKeys)
  {
    // Stays 0 for an empty table, because MAX over no rows yields NULL.
    qint64 highest = 0;
    {
      TRunQuery query(transaction, QStringLiteral("SELECT MAX(%1) AS HighestKey FROM %2")
                                       .arg(QLatin1String(key.KeyColumn), QLatin1String(key.Table)));
      query->Open();
      if (!query->Eof() && !query->IsNull(QStringLiteral("HighestKey")))
        highest = query->AsInt64(QStringLiteral("HighestKey"));
    }
    const QString generator = QLatin1String(key.Generator);
    // An increment of 0 only reads the current value.
    const qint64 current = transaction.GetGeneratorValue(generator, 0);
    // The generator is only ever raised, never lowered; for example, a current value of 10000 and
    // a highest key of 10450 give an increment of 450, leaving the generator at 10450.
    if (current < highest)
      transaction.GetGeneratorValue(generator, static_cast<int>(highest - current));
  }
}

// ---- row routines -------------------------------------------------------------------

void TVinterSystemData::TRun::UpdateDiscipline(int id, const QString &code, const QString &description,
                                               double caliber, const QString &caliberUnit, double distance,
                                               double innerTenDistance, double innerTenPoints, int targetID,
                                               int minScore, int maxScore)
{
  // If Load finds no row, the object stays new and Store inserts it; otherwise every column set
  // below overwrites the loaded one.
  TDisciplineBO discipline;
  discipline.SetDisciplineID(id);
  Transaction().Load(discipline);
  discipline.SetDisciplineID(id);
  discipline.SetDisciplineCode(code);
  discipline.SetDescription(description);
  discipline.SetCaliber(caliber);
  discipline.SetCaliberUnit(caliberUnit);
  discipline.SetDistance(distance);
  // A negative distance or point value means there is no threshold, so the column is cleared
  // instead; for example, -1 clears it.
  if (innerTenDistance >= 0)
    discipline.SetInnerTenThresholdDistance(innerTenDistance);
  else
    discipline.ClearInnerTenThresholdDistance();
  if (innerTenPoints >= 0)
    discipline.SetInnerTenThresholdPoints(innerTenPoints);
  else
    discipline.ClearInnerTenThresholdPoints();
  discipline.SetSystem(true);
  // A target key below 1 means the discipline has no target.
  if (targetID >= 1)
    discipline.SetTargetID(targetID);
  else
    discipline.ClearTargetID();
  discipline.SetMinScore(minScore);
  discipline.SetMaxScore(maxScore);
  // Created is set only when the row is first inserted; Modified is set on every run.
  if (discipline.IsNew())
    discipline.SetCreated(Now());
  discipline.SetModified(Now());
  Transaction().Store(discipline);
}

// Only inserts: an existing type keeps its description and is stored again unchanged.
void TVinterSystemData::TRun::AddDisciplineType(int id, const QString &description)
{
  TDisciplineTypeBO type;
  type.SetDisciplineTypeID(id);
  Transaction().Load(type);
  if (!type.IsNew())
    return;
  type.SetDisciplineTypeID(id);
  type.SetDescription(description);
  Transaction().Store(type);
}

// A new type takes the given description, prefix and visibility. An existing type keeps its
// description and prefix but is always made visible, whatever is passed in visible.
void TVinterSystemData::TRun::UpdateLicenseType(const QString &licenseType, const QString &description,
                                                const QString &prefix, bool visible)
{
  TLicenseTypeBO type;
  type.SetLicenseType(licenseType);
  Transaction().Load(type);
  type.SetLicenseType(licenseType);
  if (type.IsNew())
  {
    type.SetDescription(description);
    type.SetLicensePrefix(prefix);
    type.SetIsVisible(visible);
  }
  else
    type.SetIsVisible(true);
  type.SetSystem(true);
  Transaction().Store(type);
}

void TVinterSystemData::TRun::UpdateTemplate(int id, const QString &description)
{
  TTemplateBO templ;
  templ.SetTemplateID(id);
  Transaction().Load(templ);
  templ.SetTemplateID(id);
  templ.SetDescription(description);
  Transaction().Store(templ);
}

// Overwrites a template discipline from its seed row, including its template, discipline, target
// and tie-breaking method.
void TVinterSystemData::TRun::UpdateTemplateDiscipline(const TSeedTemplateDiscipline &seed)
{
  TTemplateDisciplineBO discipline;
  discipline.SetTemplateDisciplineID(seed.TemplateDisciplineID);
  Transaction().Load(discipline);
  discipline.SetTemplateDisciplineID(seed.TemplateDisciplineID);
  discipline.SetTemplateID(seed.TemplateID);
  discipline.SetDisciplineID(seed.DisciplineID);
  discipline.SetDisciplineCode(Text(seed.DisciplineCode));
  discipline.SetDescription(Text(seed.Description));
  discipline.SetTargetReaderTargetID(seed.TargetReaderTargetID);
  discipline.SetTieBreakingMethod(static_cast<TTieBreakingMethod>(seed.TieBreakingMethod));
  discipline.SetForceTenth(seed.ForceTenth);
  discipline.SetMultiDiscipline(seed.MultiDiscipline);
  // All three links are cleared first, so a row that was multi-part before loses its old links
  // when the seed no longer names them.
  discipline.ClearLinkDisciplineID1();
  discipline.ClearLinkDisciplineID2();
  discipline.ClearLinkDisciplineID3();
  // Links of 0 stay cleared. For a single discipline, the part descriptions are not written, so
  // any loaded values stay as they were.
  if (seed.MultiDiscipline >= 1)
  {
    if (seed.Links[0] >= 1)
      discipline.SetLinkDisciplineID1(seed.Links[0]);
    if (seed.Links[1] >= 1)
      discipline.SetLinkDisciplineID2(seed.Links[1]);
    if (seed.Links[2] >= 1)
      discipline.SetLinkDisciplineID3(seed.Links[2]);
    discipline.SetDescriptionDiscipline1(Text(seed.Parts[0]));
    discipline.SetDescriptionDiscipline2(Text(seed.Parts[1]));
    discipline.SetDescriptionDiscipline3(Text(seed.Parts[2]));
  }
  Transaction().Store(discipline);
}

// Overwrites a template category from the given values.
void TVinterSystemData::TRun::UpdateTemplateCategory(int id, int templateDisciplineID, const QString &code,
                                                     const QString &description, int sexKind,
                                                     int ageMeasureType, int minimumAge, int maximumAge,
                                                     int shootersInTeam, int maxShootersInTeam, int serieSize,
                                                     int personalShots, int teamShots, int excludeWorstShots,
                                                     bool tenth)
{
  TTemplateCategoryBO category;
  category.SetTemplateCategoryID(id);
  Transaction().Load(category);
  category.SetTemplateCategoryID(id);
  category.SetTemplateDisciplineID(templateDisciplineID);
  category.SetCategoryCode(code);
  category.SetDescription(description);
  category.SetSexKind(sexKind);
  category.SetAgeMeasureType(ageMeasureType);
  // A negative age leaves that column as loaded, or as the object's default for a new row.
  if (minimumAge >= 0)
    category.SetMinimumAge(minimumAge);
  if (maximumAge >= 0)
    category.SetMaximumAge(maximumAge);
  category.SetShootersInTeam(shootersInTeam);
  category.SetMaxShootersInTeam(maxShootersInTeam);
  category.SetSerieSize(serieSize);
  category.SetPersonalShots(personalShots);
  category.SetTeamShots(teamShots);
  // One tenth flag serves both the personal and team results, while championship and
  // unlimited-serie tenths are always off.
  category.SetPersonalTenth(tenth);
  category.SetTeamTenth(tenth);
  category.SetChampionshipTenth(false);
  category.SetUnlimitedSerieTenth(false);
  category.SetExcludeWorstShots(excludeWorstShots);
  Transaction().Store(category);
}

// Every class written here gets a threshold of 999 and three winners in each ranking, regardless
// of its category.
void TVinterSystemData::TRun::UpdateTemplateClass(int id, int templateCategoryID, const QString &code,
                                                  const QString &description, int shotsOnVisual)
{
  TTemplateClassBO templateClass;
  templateClass.SetTemplateClassID(id);
  Transaction().Load(templateClass);
  templateClass.SetTemplateClassID(id);
  templateClass.SetTemplateCategoryID(templateCategoryID);
  templateClass.SetClassCode(code);
  templateClass.SetDescription(description);
  templateClass.SetShotsOnVisual(shotsOnVisual);
  templateClass.SetPerformanceThreshold(999);
  templateClass.SetPersonalWinners(3);
  templateClass.SetTeamWinners(3);
  templateClass.SetChampionshipWinners(3);
  templateClass.SetUnlimitedSerieWinners(3);
  Transaction().Store(templateClass);
}

void TVinterSystemData::TRun::DeleteTemplateCategory(int id)
{
  TTemplateCategoryBO category;
  category.SetTemplateCategoryID(id);
  // A key with no row is a no-op, so a step may delete rows that never existed.
  if (!Transaction().Load(category))
    return;
  category.MarkDeleted();
  Transaction().Store(category);
}

void TVinterSystemData::TRun::DeleteTemplateClass(int id)
{
  TTemplateClassBO templateClass;
  templateClass.SetTemplateClassID(id);
  if (!Transaction().Load(templateClass))
    return;
  templateClass.MarkDeleted();
  Transaction().Store(templateClass);
}

void TVinterSystemData::TRun::SetTemplateTieBreakingMethod(int templateID, int method)
{
  TRunQuery update(Transaction(), UpdateTieBreakingMethod);
  update->SetParamAsInteger(QStringLiteral("TieBreakingMethod"), method);
  update->SetParamAsInteger(QStringLiteral("TemplateID"), templateID);
  update->Execute();
}

// SeedTarget raises for an unknown key before anything is loaded, which fails the whole run.
void TVinterSystemData::TRun::UpdateTarget(int targetID)
{
  const TSeedTarget &seed = SeedTarget(targetID);
  TTarget target;
  target.SetTargetID(targetID);
  const bool found = Transaction().Load(target);
  target.SetTargetID(targetID);
  target.SetBackgroundColor(seed.BackgroundColor);
  target.SetBlackColor(seed.BlackColor);
  target.SetBlackSize(seed.BlackSize);
  target.SetDescription(Text(seed.Description));
  target.SetFontName(QStringLiteral("Arial"));
  target.SetFontSizePercent(seed.FontSizePercent);
  target.SetModified(Now());
  target.SetRingThickness(seed.RingThickness);
  target.SetTargetSize(seed.TargetSize);
  target.SetTextDiagonal(seed.TextDiagonal);
  // Faces without the flag keep the loaded HorizontalBlocks value, or the default for a new face.
  if (seed.SetsHorizontalBlocks)
    target.SetHorizontalBlocks(true);
  // Existing rings are marked deleted before the seed rings are appended, so the stored face
  // carries the seed's rings rather than a mix of old and new.
  if (found)
    target.MarkAllRingsDeleted();
  for (const TSeedRing &ring : seed.Rings)
    AddRing(target, ring);
  Transaction().Store(target);
}

void TVinterSystemData::TRun::AddRing(TTarget &target, const TSeedRing &seed)
{
  TTargetRingBO *ring = target.AddTargetRing();
  // The ring takes its target key from the face, which was set above.
  ring->SetTargetID(target.GetTargetID());
  ring->SetRingNumber(seed.RingNumber);
  ring->SetTextVisible(seed.TextVisible);
  ring->SetRingVisible(seed.RingVisible);
  ring->SetRingWidth(seed.RingWidth);
  ring->SetFilled(seed.Filled);
  ring->SetRingColor(seed.RingColor);
  ring->SetTextColor(seed.TextColor);
  ring->SetTextOffset(seed.TextOffset);
}

// ---- category generators --------------------------------------------------------------

void TVinterSystemData::TRun::WriteGeneratedCategory(int key, int templateDisciplineID, const QString &code,
                                                     const TSeedCategorySlot &slot, int shots,
                                                     int shotsOnVisual)
{
  // 'M' maps to male and 'F' to woman; any other value, including 0, means both sexes.
  const int sexKind = slot.Sex == 'M' ? cstMale : slot.Sex == 'F' ? cstWoman : cstBoth;
  // Ages are measured in years. Teams are 3 of at most 3 with series of 10, personal and team
  // shots are equal, no worst shots are dropped, and tenths are off.
  UpdateTemplateCategory(key, templateDisciplineID, code, Text(slot.Description), sexKind, amtYear,
                         slot.MinimumAge, slot.MaximumAge, 3, 3, 10, shots, shots, 0, false);
  // Each category gets exactly one class with the same key, code "-" and an empty description.
  UpdateTemplateClass(key, key, QStringLiteral("-"), QString(), shotsOnVisual);
}

// The key is firstKey plus the slot index, so a skipped slot leaves a gap and keys stay stable
// whatever options are chosen; for example, firstKey 5000 and slot 3 give key 5003. A sexChoice of
// 0 skips every slot that is not 'M', including both-sexes slots, and 1 skips the 'M' slots.
void TVinterSystemData::TRun::AddDSBCategories(int firstKey, int templateDisciplineID,
                                               const QString &codePrefix, int menShots, int womenShots,
                                               int youthShots, int /*unused*/, int pupilShots,
                                               int seniorGroupShots, int sexChoice)
{
  const std::span<const TSeedCategorySlot> slotList = SeedDSBSlots();
  for (int n = 0; n < static_cast<int>(slotList.size()); ++n)
  {
    const TSeedCategorySlot &slot = slotList[n];
    const bool menSlot = slot.Sex == 'M';
    if ((sexChoice == 0 && !menSlot) || (sexChoice == 1 && menSlot))
      continue;
    int shots = 0;
    switch (SeedDSBSlotShots(n))
    {
    case TSeedDSBShots::Men:
      shots = menShots;
      break;
    case TSeedDSBShots::Women:
      shots = womenShots;
      break;
    case TSeedDSBShots::Pupils:
      shots = pupilShots;
      break;
    case TSeedDSBShots::Youth:
      shots = youthShots;
      break;
    case TSeedDSBShots::PlainSenior:
      // Plain senior slots are written only without senior groups: a seniorGroupShots of 0 gives
      // the men's or women's shots, while 40 or -1 gives 0, so the slot is skipped.
      shots = seniorGroupShots == 0 ? (menSlot ? menShots : womenShots) : 0;
      break;
    case TSeedDSBShots::SeniorGroup:
      shots = seniorGroupShots;
      break;
    }
    // A shot count of 0 or less drops the slot; for example, a pupilShots of 0 writes no pupil
    // categories.
    if (shots <= 0)
      continue;
    // The category code is the template discipline's prefix followed by the slot's suffix.
    WriteGeneratedCategory(firstKey + n, templateDisciplineID, codePrefix + Text(slot.CodeOrSuffix), slot,
                           shots, 1);
  }
}

void TVinterSystemData::TRun::AddFKPACategories(int firstKey, int templateDisciplineID)
{
  const std::span<const TSeedCategorySlot> slotList = SeedFKPASlots();
  // Every FKPA slot is written, each with 20 shots and one shot on the visual.
  for (int n = 0; n < static_cast<int>(slotList.size()); ++n)
    WriteGeneratedCategory(firstKey + n, templateDisciplineID, Text(slotList[n].CodeOrSuffix), slotList[n],
                           20, 1);
}

void TVinterSystemData::TRun::AddFROSCategories(int firstKey, int templateDisciplineID, bool cadets,
                                                bool juniorWomen, bool juniorMen, bool women, bool men,
                                                bool split, int menShots, int womenShots, int shotsOnVisual)
{
  const std::span<const TSeedCategorySlot> slotList = SeedFROSSlots();
  for (int n = 0; n < static_cast<int>(slotList.size()); ++n)
  {
    bool written = false;
    // Split chooses between the split and the not-split slots of men and women; the cadet and
    // junior slots depend only on their own flags.
    switch (SeedFROSSlotOption(n))
    {
    case TSeedFROSOption::Cadets:
      written = cadets;
      break;
    case TSeedFROSOption::JuniorMen:
      written = juniorMen;
      break;
    case TSeedFROSOption::JuniorWomen:
      written = juniorWomen;
      break;
    case TSeedFROSOption::MenNotSplit:
      written = men && !split;
      break;
    case TSeedFROSOption::MenSplit:
      written = men && split;
      break;
    case TSeedFROSOption::WomenNotSplit:
      written = women && !split;
      break;
    case TSeedFROSOption::WomenSplit:
      written = women && split;
      break;
    }
    if (!written)
      continue;
    // Only 'M' slots take the men's shots; every other slot, including a both-sexes slot, takes
    // the women's shots.
    const int shots = slotList[n].Sex == 'M' ? menShots : womenShots;
    WriteGeneratedCategory(firstKey + n, templateDisciplineID, Text(slotList[n].CodeOrSuffix), slotList[n],
                           shots, shotsOnVisual);
  }
}

// ---- registration ---------------------------------------------------------------------

TVinterSystemData &VinterSystemData()
{
  // Constructed on the first call and kept for the program's lifetime, so every connect uses this
  // one updater and its FVersion.
  static TVinterSystemData instance;
  return instance;
}

void RegisterVinterSystemData(TVnDatabase &database)
{
  TVinterSystemData &updater = VinterSystemData();
  // Capturing by reference is sound here because the captured updater is the function-local static
  // above.
  database.GetAfterConnectListeners().Add([&updater](TVnDatabase &connected)
                                          { updater.DatabaseConnected(connected); });
}
