/*
 * Edits one competition together with all of its settings rows and its discipline tree, then
 * writes them back in a single transaction. The constructor creates every settings object empty.
 * Start loads them for an existing competition and fills in dates and defaults for the new and
 * copy modes; the window then edits them, and Store writes the competition first, hands its key to
 * every settings object, writes the discipline tree in two passes and adds the mode-dependent
 * rows. FLinks maps each multi-discipline object to its three part objects, and FKeysCleared makes
 * sure the tree's keys are dropped only once. A process-wide copy routine can be installed and
 * runs inside Store's transaction when copying.
 */
#include "setup/competition_editor.h"

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_rounds.h"
#include "model/display_setting.h"
#include "model/divisor_settings.h"
#include "model/final_display_bo.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/liga_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_settings.h"
#include "model/result_view.h"
#include "model/score_form_settings.h"
#include "model/start_card_settings.h"
#include "model/team_competition_settings.h"
#include "model/unlimited_series_settings.h"
#include "model/vn_cache.h"
#include "scoring/long_competition_recalculate_all.h"

namespace
{
// One routine for the whole process, created on first use; SetCompetitionCopyRoutine replaces it,
// and Store calls it in copy mode only when it is set.
TCompetitionCopyRoutine &CopyRoutine()
{
  static TCompetitionCopyRoutine routine;
  return routine;
}

// Three-state switches: 2 is always off.
constexpr int KAlwaysOff = 2;

// Writes the key of linked into link column part, or clears that column when linked is null; any
// part other than 1 or 2 goes to the third column.
void SetLink(TCompetitionDiscipline &discipline, int part, const TCompetitionDiscipline *linked)
{
  if (!linked)
  {
    switch (part)
    {
    case 1:
      discipline.ClearLinkDisciplineID1();
      break;
    case 2:
      discipline.ClearLinkDisciplineID2();
      break;
    default:
      discipline.ClearLinkDisciplineID3();
      break;
    }
    return;
  }
  const int key = linked->GetCompetitionDisciplineID();
  switch (part)
  {
  case 1:
    discipline.SetLinkDisciplineID1(key);
    break;
  case 2:
    discipline.SetLinkDisciplineID2(key);
    break;
  default:
    discipline.SetLinkDisciplineID3(key);
    break;
  }
}

// Reads link column part with the same fallback as SetLink: anything but 1 or 2 reads the third
// column.
int LinkOf(const TCompetitionDiscipline &discipline, int part)
{
  switch (part)
  {
  case 1:
    return discipline.GetLinkDisciplineID1();
  case 2:
    return discipline.GetLinkDisciplineID2();
  default:
    return discipline.GetLinkDisciplineID3();
  }
}

// One built-in league-match discipline; AddDefaultDisciplines converts its strings from UTF-8 when
// it copies them into the tree.
struct TDefaultDiscipline
{
  const char *Code;
  const char *Description;
  int DisciplineID;
  int TargetReaderTargetID;
};
} // namespace

// Makes the competition's license type visible again when it exists only as a hidden type. It
// loads the competition's license type row, searches the cached types for an invisible one whose
// trimmed name matches ignoring case (the last such match wins), and stores it visible. Returns
// true only when a type was stored.
bool RestoreHiddenLicenseType(TFwCustomSQLConnection &connection, int competitionID)
{
  bool stored = false;
  {
    TFwTransactionScope scope(connection);
    TCompetitionLicenseTypeBO competitionType;
    competitionType.SetCompetitionID(competitionID);
    // With no license type row for the competition, nothing is searched, the scope still commits
    // and the result is false.
    if (scope->Load(competitionType))
    {
      TLicenseTypesBO types;
      {
        // The cache is read only while it is locked; the search and the change below work on the
        // local types object.
        TVnCacheLocker<TVnCache> lock(VnCache());
        types.Assign(VnCache().GetLicenseTypes());
      }
      const QString wanted = competitionType.GetLicenseType().trimmed();
      TLicenseTypeBO *hidden = nullptr;
      for (int i = 0; i < types.GetCount(); ++i)
      {
        TLicenseTypeBO *type = types.GetItem(i);
        if (!type->GetIsVisible() &&
            type->GetLicenseType().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
          hidden = type;
      }
      if (hidden)
      {
        hidden->SetIsVisible(true);
        scope->Store(*hidden);
        stored = true;
      }
    }
    scope.Commit();
  }
  // The cache is refreshed only after the scope has closed, so the refresh runs after the commit.
  if (stored)
    VnCache().Refresh();
  return stored;
}

// Each GetText call gets a second argument that is used when the form section has no entry of that
// name. These texts later describe the discipline types and the default displays.
TCompetitionEditorTexts TCompetitionEditorTexts::Read()
{
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.CompetitionSettings"));
  TCompetitionEditorTexts result;
  result.DescriptionIndividual =
      texts.GetText(QStringLiteral("DefaultDescriptionIndividual"), QStringLiteral(">general.Individual"));
  result.DescriptionTeam =
      texts.GetText(QStringLiteral("DefaultDescriptionTeam"), QStringLiteral(">general.Team"));
  result.DescriptionChampionship = texts.GetText(QStringLiteral("DefaultDescriptionChampionship"),
                                                 QStringLiteral(">general.Championship"));
  result.DescriptionUS = texts.GetText(QStringLiteral("DefaultDescriptionUS"), QStringLiteral(">general.US"));
  result.DescriptionInterval =
      texts.GetText(QStringLiteral("DefaultDescriptionInterval"), QStringLiteral(">general.Interval"));
  result.DescriptionDivisor =
      texts.GetText(QStringLiteral("DefaultDescriptionDivisor"), QStringLiteral(">general.Divisor"));
  result.DefaultText = texts.GetText(QStringLiteral("DefaultText"), QStringLiteral(">general.Default"));
  return result;
}

void SetCompetitionCopyRoutine(TCompetitionCopyRoutine routine)
{
  CopyRoutine() = std::move(routine);
}

const TCompetitionCopyRoutine &CompetitionCopyRoutine()
{
  return CopyRoutine();
}

// Every settings object is owned by the editor and starts with no competition ID;
// SetCompetitionIDs gives them one, in Start for an existing competition and in Store once the
// competition row has been stored.
TCompetitionEditor::TCompetitionEditor(TCompetitionBO &competition, TCompetitionEditMode mode,
                                       TFwCustomSQLConnection &connection, TCompetitionEditorTexts texts)
    : FCompetition(competition), FMode(mode), FConnection(connection), FTexts(std::move(texts)),
      FInputSettings(std::make_unique<TInputSettings>()),
      FChampionshipSettings(std::make_unique<TChampionshipSettingBO>()),
      FUnlimitedSeriesSettings(std::make_unique<TUnlimitedSeriesSettings>()),
      FDivisorSettings(std::make_unique<TDivisorSettings>()),
      FPacketSettings(std::make_unique<TPacketSettings>()),
      FOutputSettings(std::make_unique<TOutputSettings>()),
      FStartCardSettings(std::make_unique<TStartCardSettings>()),
      FScoreFormSettings(std::make_unique<TScoreFormSettings>()),
      FBackNumberFormSettings(std::make_unique<TBackNumberFormSettings>()),
      FIntervalSettings(std::make_unique<TIntervalSettings>()),
      FCompetitionDisciplineTypes(std::make_unique<TCompetitionDisciplineTypes>()),
      FCompetitionLicenseType(std::make_unique<TCompetitionLicenseTypeBO>()),
      FCompetitionDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FLigaSettings(std::make_unique<TLigaSettings>()),
      FLongCompetitionSettings(std::make_unique<TLongCompetitionSettings>()),
      FTeamCompetitionSettings(std::make_unique<TTeamCompetitionSettings>())
{
}

TCompetitionEditor::~TCompetitionEditor() = default;

// Called before loading, to select the competition's rows, and again after the competition is
// stored, so that rows created for a new competition carry its newly assigned key.
void TCompetitionEditor::SetCompetitionIDs(int id)
{
  FInputSettings->SetCompetitionID(id);
  FChampionshipSettings->SetCompetitionID(id);
  FUnlimitedSeriesSettings->SetCompetitionID(id);
  FDivisorSettings->SetCompetitionID(id);
  FPacketSettings->SetCompetitionID(id);
  FOutputSettings->SetCompetitionID(id);
  FStartCardSettings->SetCompetitionID(id);
  FScoreFormSettings->SetCompetitionID(id);
  FBackNumberFormSettings->SetCompetitionID(id);
  FIntervalSettings->SetCompetitionID(id);
  FCompetitionDisciplineTypes->SetCompetitionID(id);
  FCompetitionLicenseType->SetCompetitionID(id);
  FCompetitionDisciplines->SetCompetitionID(id);
  FLigaSettings->SetCompetitionID(id);
  FLongCompetitionSettings->SetCompetitionID(id);
  FTeamCompetitionSettings->SetCompetitionID(id);
}

// Call once before editing. Only an existing competition is loaded. In copy mode the loaded rows
// still belong to the source, whose ID is kept in FSourceCompetitionID. Afterwards new mode gets
// dates and defaults and copy mode gets new dates; edit mode keeps the data as loaded.
void TCompetitionEditor::Start(TDateTime now)
{
  if (FCompetition.IsExisting())
  {
    const int id = FCompetition.GetCompetitionID();
    if (FMode == cemCopy)
      FSourceCompetitionID = id;
    SetCompetitionIDs(id);
    TFwTransactionScope scope(FConnection);
    scope->Load(*FInputSettings);
    scope->Load(*FChampionshipSettings);
    scope->Load(*FUnlimitedSeriesSettings);
    scope->Load(*FDivisorSettings);
    scope->Load(*FPacketSettings);
    scope->Load(*FOutputSettings);
    scope->Load(*FStartCardSettings);
    scope->Load(*FScoreFormSettings);
    scope->Load(*FBackNumberFormSettings);
    scope->Load(*FIntervalSettings);
    scope->Load(*FCompetitionDisciplineTypes);
    scope->Load(*FCompetitionLicenseType);
    scope->Load(*FCompetitionDisciplines);
    scope->Load(*FLigaSettings);
    scope->Load(*FLongCompetitionSettings);
    scope->Load(*FTeamCompetitionSettings);
    scope.Commit();
    // "." stands for the competition's title.
    if (FOutputSettings->GetCompetitionShortTitle() == QLatin1String("."))
      FOutputSettings->SetCompetitionShortTitle(FCompetition.GetTitle());
  }
  if (FMode == cemNew)
    PrepareNew(now);
  else if (FMode == cemCopy)
    PrepareCopy(now);
}

// A new competition begins and ends on the day of now, since DateOf drops the time. It also gets
// license type "KNSA", the default liga, long and team settings, and every standard discipline
// type.
void TCompetitionEditor::PrepareNew(TDateTime now)
{
  FCompetition.SetBeginDate(DateOf(now));
  FCompetition.SetEndDate(FCompetition.GetBeginDate());
  SetLicenseType(QStringLiteral("KNSA"));
  FLigaSettings->SetDefaults();
  FLongCompetitionSettings->SetDefaults();
  FTeamCompetitionSettings->SetDefaults();
  AddMissingDisciplineTypes();
}

// Example: a source that began on day 10 and ended on day 12, copied on day 20, begins on day 20
// and ends on day 22.
void TCompetitionEditor::PrepareCopy(TDateTime now)
{
  // The copy starts on its own day and keeps the source's span in whole
  // days. A source without a begin date has no span to keep: the copy is
  // dated today.
  const TDateTime today = DateOf(now);
  if (FCompetition.IsBeginDateNull())
  {
    FCompetition.SetBeginDate(today);
    FCompetition.SetEndDate(today);
    return;
  }
  const TDateTime begin = DateOf(FCompetition.GetBeginDate());
  FCompetition.SetBeginDate(today);
  // A source with a begin date but no end date keeps a null end date.
  if (!FCompetition.IsEndDateNull())
    FCompetition.SetEndDate(today + (DateOf(FCompetition.GetEndDate()) - begin));
}

QString TCompetitionEditor::GetLicenseType() const
{
  return FCompetitionLicenseType->GetLicenseType();
}

void TCompetitionEditor::SetLicenseType(const QString &value)
{
  FCompetitionLicenseType->SetLicenseType(value);
}

// Kinds 1 to 6 each get a row with the matching text when they have none. Rows that already exist
// keep their description. New rows are appended in the order of the table, so kind 4 comes before
// kind 3.
void TCompetitionEditor::AddMissingDisciplineTypes()
{
  const struct
  {
    int Kind;
    const QString &Description;
  } kinds[] = {
      {1, FTexts.DescriptionIndividual}, {2, FTexts.DescriptionTeam},     {4, FTexts.DescriptionChampionship},
      {3, FTexts.DescriptionUS},         {5, FTexts.DescriptionInterval}, {6, FTexts.DescriptionDivisor},
  };
  for (const auto &kind : kinds)
  {
    if (FCompetitionDisciplineTypes->FindByDisciplineTypeID(kind.Kind))
      continue;
    TCompetitionDisciplineTypeBO *row = FCompetitionDisciplineTypes->Add();
    row->SetCompetitionID(FCompetition.GetCompetitionID());
    row->SetDisciplineTypeID(kind.Kind);
    row->SetDescription(kind.Description);
  }
}

// Fills only an empty tree, so defaults are never mixed with loaded disciplines. A team match gets
// one "LGS" discipline with one category and seven classes. A league match gets a rifle and a
// pistol discipline in the language given. Every other kind gets nothing.
void TCompetitionEditor::AddDefaultDisciplines(TCompetitionType kind, const QString &languageCode)
{
  if (FCompetitionDisciplines->GetCount() > 0)
    return;
  if (kind == ctTeamMatch)
  {
    TCompetitionDiscipline *discipline = FCompetitionDisciplines->AddDiscipline();
    discipline->SetDisciplineCode(QStringLiteral("LGS"));
    discipline->SetDescription(QStringLiteral("Luchtgeweer staand"));
    discipline->SetDisciplineID(2);
    discipline->SetTieBreakingMethod(2);
    discipline->SetTargetReaderTargetID(1);
    discipline->SetForceTenth(true);
    discipline->SetMultiDiscipline(0);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral(" "));
    category->SetDescription(QStringLiteral("Algemeen"));
    category->SetSex(QStringLiteral("B"));
    category->SetAgeMeasuredOnYear(true);
    category->SetPersonalTenth(false);
    category->SetTeamTenth(false);
    category->SetChampionshipTenth(false);
    category->SetUnlimitedSerieTenth(false);
    category->SetPersonalShots(20);
    category->SetTeamShots(20);
    category->SetSerieSize(5);
    category->SetMaxShootersInTeam(4);
    category->SetShootersInTeam(3);
    const char *const classes[][2] = {{"H", "Hoofdklasse"}, {"A", "A-klasse"}, {"B", "B-klasse"},
                                      {"C", "C-klasse"},    {"D", "D-klasse"}, {"E", "E-klasse"},
                                      {"NS", "NS-klasse"}};
    for (const auto &entry : classes)
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(QString::fromLatin1(entry[0]));
      cls->SetDescription(QString::fromLatin1(entry[1]));
      cls->SetShotsOnVisual(1);
      cls->SetPerformanceThreshold(999);
      cls->SetPersonalWinners(0);
      cls->SetTeamWinners(0);
      cls->SetChampionshipWinners(0);
      cls->SetUnlimitedSerieWinners(0);
    }
    return;
  }
  if (kind != ctLeagueMatch)
    return;

  // Any language code other than exactly "nl-NL" or "de-DE" gets the English set, including a code
  // that differs only in letter case.
  const bool dutch = languageCode == QLatin1String("nl-NL");
  const bool german = languageCode == QLatin1String("de-DE");
  const TDefaultDiscipline rifle = dutch ? TDefaultDiscipline{"LG", "Luchtgeweer", 2, 1}
                                         : (german ? TDefaultDiscipline{"1.10", "Luftgewehr", 2, 3}
                                                   : TDefaultDiscipline{"AR10", "Air Rifle", 2, 1});
  const TDefaultDiscipline pistol = dutch ? TDefaultDiscipline{"LP", "Luchtpistool", 3, 4}
                                          : (german ? TDefaultDiscipline{"2.10", "Luftpistole", 3, 4}
                                                    : TDefaultDiscipline{"AP10", "Air Pistol", 3, 4});
  const QString general =
      dutch ? QStringLiteral("Algemeen") : (german ? QStringLiteral("Allgemein") : QStringLiteral("General"));
  // Each league discipline gets one general category holding the single class "-", with 40 shots
  // in series of 10 and teams of 5.
  for (const TDefaultDiscipline &entry : {rifle, pistol})
  {
    TCompetitionDiscipline *discipline = FCompetitionDisciplines->AddDiscipline();
    discipline->SetDisciplineCode(QString::fromUtf8(entry.Code));
    discipline->SetDescription(QString::fromUtf8(entry.Description));
    discipline->SetDisciplineID(entry.DisciplineID);
    discipline->SetTieBreakingMethod(2);
    discipline->SetTargetReaderTargetID(entry.TargetReaderTargetID);
    discipline->SetForceTenth(true);
    discipline->SetMultiDiscipline(0);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral(" "));
    category->SetDescription(general);
    category->SetSex(QStringLiteral("B"));
    category->SetAgeMeasuredOnYear(true);
    category->SetPersonalTenth(false);
    category->SetTeamTenth(false);
    category->SetChampionshipTenth(false);
    category->SetUnlimitedSerieTenth(false);
    category->SetPersonalShots(40);
    category->SetTeamShots(40);
    category->SetSerieSize(10);
    category->SetMaxShootersInTeam(5);
    category->SetShootersInTeam(5);
    TCompetitionClass *cls = category->AddClass();
    cls->SetClassCode(QStringLiteral("-"));
    cls->SetDescription(QString());
    cls->SetShotsOnVisual(1);
    cls->SetPerformanceThreshold(999);
    cls->SetPersonalWinners(0);
    cls->SetTeamWinners(0);
    cls->SetChampionshipWinners(0);
    cls->SetUnlimitedSerieWinners(0);
  }
}

// Call with the new title before anything else changes the competition's title, because the old
// title is read here. Every score form top text and the short title that equals the old title,
// ignoring case, is replaced; text the user edited by hand stays. Example: with old title "Cup", a
// top text "CUP" becomes the new title, while "Cup final" stays.
void TCompetitionEditor::SyncTitleTexts(const QString &title)
{
  const QString old = FCompetition.GetTitle();
  if (title == old)
    return;
  const auto follows = [&old](const QString &text) { return text.compare(old, Qt::CaseInsensitive) == 0; };
  TScoreFormSettings &form = *FScoreFormSettings;
  if (follows(form.GetTopTextPersonal()))
    form.SetTopTextPersonal(title);
  if (follows(form.GetTopTextTeam()))
    form.SetTopTextTeam(title);
  if (follows(form.GetTopTextUS()))
    form.SetTopTextUS(title);
  if (follows(form.GetTopTextDivisor()))
    form.SetTopTextDivisor(title);
  if (follows(form.GetTopTextAll()))
    form.SetTopTextAll(title);
  if (follows(FOutputSettings->GetCompetitionShortTitle()))
    FOutputSettings->SetCompetitionShortTitle(title);
  FCompetition.SetTitle(title);
}

// Parts are numbered 1 to 3, and any other number throws. The first link of a multi-discipline
// creates its entry with three empty parts. A null discipline clears the part. The map is keyed by
// object address, so a link stays valid when keys change.
void TCompetitionEditor::SetLinkedPart(TCompetitionDiscipline &multi, int part,
                                       TCompetitionDiscipline *discipline)
{
  if (part < 1 || part > 3)
    throw Exception(QStringLiteral("Index %1 out of bounds for discipline parts").arg(part));
  auto found = FLinks.find(&multi);
  if (found == FLinks.end())
    found = FLinks.emplace(&multi, std::array<TCompetitionDiscipline *, 3>{nullptr, nullptr, nullptr}).first;
  found->second[part - 1] = discipline;
}

// A multi-discipline with no entry yields null; this const lookup never inserts an entry.
TCompetitionDiscipline *TCompetitionEditor::GetLinkedPart(const TCompetitionDiscipline &multi, int part) const
{
  if (part < 1 || part > 3)
    throw Exception(QStringLiteral("Index %1 out of bounds for discipline parts").arg(part));
  const auto found = FLinks.find(&multi);
  return found == FLinks.end() ? nullptr : found->second[part - 1];
}

// Compares by object address, one discipline after another, to tell whether a remembered part is
// still one of the tree's disciplines.
bool TCompetitionEditor::InTree(const TCompetitionDiscipline *discipline) const
{
  for (int i = 0; i < FCompetitionDisciplines->GetCount(); ++i)
    if (FCompetitionDisciplines->GetDiscipline(i) == discipline)
      return true;
  return false;
}

void TCompetitionEditor::ResolveLinks()
{
  // The parts are found by the keys the link columns hold while the tree
  // still has its keys; from then on the editor follows the parts
  // themselves, whatever keys they get.
  for (int i = 0; i < FCompetitionDisciplines->GetCount(); ++i)
  {
    TCompetitionDiscipline *multi = FCompetitionDisciplines->GetDiscipline(i);
    // Deleted disciplines and those whose MultiDiscipline is 0 or less get no entry.
    if (multi->IsDeleted() || multi->GetMultiDiscipline() <= 0)
      continue;
    auto found = FLinks.find(multi);
    if (found == FLinks.end())
      found = FLinks.emplace(multi, std::array<TCompetitionDiscipline *, 3>{nullptr, nullptr, nullptr}).first;
    for (int part = 1; part <= 3; ++part)
    {
      // A part already set, by SetLinkedPart or an earlier call, wins over the stored column, so
      // calling this again keeps the user's choice.
      if (found->second[part - 1])
        continue;
      const int key = LinkOf(*multi, part);
      // A key of 0 or less means the column holds no link.
      if (key > 0)
        found->second[part - 1] = FCompetitionDisciplines->FindByCompetitionDisciplineID(key);
    }
  }
}

// Turns every row into one to be inserted, for new and copy mode: the competition loses its key
// and gets fresh created and modified times, and every settings row is marked new.
void TCompetitionEditor::PrepareNewRows()
{
  FCompetition.SetCreated(Now());
  FCompetition.SetModified(FCompetition.GetCreated());
  FCompetition.ClearCompetitionID();
  FCompetition.MarkNew();
  FInputSettings->MarkAllNew();
  FChampionshipSettings->MarkNew();
  FUnlimitedSeriesSettings->MarkAllNew();
  FDivisorSettings->MarkAllNew();
  FPacketSettings->MarkAllNew();
  FOutputSettings->MarkAllNew();
  FStartCardSettings->MarkAllNew();
  FScoreFormSettings->MarkAllNew();
  FBackNumberFormSettings->MarkAllNew();
  FIntervalSettings->MarkAllNew();
  FCompetitionDisciplineTypes->MarkAllNew();
  FCompetitionLicenseType->MarkNew();
  FLigaSettings->MarkAllNew();
  FLongCompetitionSettings->MarkAllNew();
  FTeamCompetitionSettings->MarkAllNew();
  // The tree is reworked only on the first call; a later Store, for example after the copy routine
  // refused, only marks its rows new again.
  if (!FKeysCleared)
  {
    // Deleted disciplines are taken out of the tree before linking, so they are neither linked nor
    // inserted.
    FCompetitionDisciplines->RemoveDeleted();
    // Forget the parts that went with the deleted disciplines.
    for (auto link = FLinks.begin(); link != FLinks.end();)
    {
      if (!InTree(link->first))
        link = FLinks.erase(link);
      else
        ++link;
    }
    // Must run before ClearKeysForCopy: the link columns hold the old keys, and after the keys are
    // cleared they can no longer be matched to disciplines.
    ResolveLinks();
    FCompetitionDisciplines->MarkAllNew();
    FCompetitionDisciplines->ClearKeysForCopy();
    FKeysCleared = true;
  }
  else
    FCompetitionDisciplines->MarkAllNew();
  // AddMissingKinds runs in new mode only; a copy keeps the discipline types of its source.
  if (FMode == cemNew)
    FCompetitionDisciplineTypes->AddMissingKinds();
}

// Returns false only when the copy routine refuses, after rolling back; otherwise true. The
// competition is stored first because every other row needs its key. OnCompetitionStored and the
// period recalculation run only after the commit, outside the transaction.
bool TCompetitionEditor::Store()
{
  bool longCompetitionModified = false;
  {
    TFwTransactionScope scope(FConnection);
    TFwCustomSQLTransaction &transaction = *scope;
    if (FMode == cemNew || FMode == cemCopy)
      PrepareNewRows();
    else
      ResolveLinks();
    // The modified time changes only when the competition row itself has changes.
    if (FCompetition.IsModified())
      FCompetition.SetModified(Now());
    transaction.Store(FCompetition);

    // From here on, every settings object carries the key the store gave the competition,
    // including a newly assigned one.
    SetCompetitionIDs(FCompetition.GetCompetitionID());
    // Read before the long competition row is stored, to decide about the recalculation after the
    // commit.
    longCompetitionModified = FLongCompetitionSettings->IsModified();
    transaction.Store(*FInputSettings);
    transaction.Store(*FChampionshipSettings);
    transaction.Store(*FUnlimitedSeriesSettings);
    transaction.Store(*FDivisorSettings);
    transaction.Store(*FPacketSettings);
    transaction.Store(*FOutputSettings);
    transaction.Store(*FStartCardSettings);
    transaction.Store(*FScoreFormSettings);
    transaction.Store(*FBackNumberFormSettings);
    transaction.Store(*FIntervalSettings);
    transaction.Store(*FCompetitionDisciplineTypes);
    transaction.Store(*FCompetitionLicenseType);
    StoreDisciplines(transaction);
    transaction.Store(*FLigaSettings);
    transaction.Store(*FLongCompetitionSettings);
    transaction.Store(*FTeamCompetitionSettings);

    // New mode adds the default displays. Copy mode runs the copy routine, if one is set, with the
    // open transaction and this editor.
    if (FMode == cemNew)
      CreateDefaultDisplays(transaction);
    else if (FMode == cemCopy && CompetitionCopyRoutine() && !CompetitionCopyRoutine()(transaction, *this))
    {
      scope.Rollback();
      return false;
    }
    CreatePeriodRounds(transaction);
    scope.Commit();
    FCommitted = true;
  }
  // Runs after the commit and gets the competition's key, which is newly assigned in new and copy
  // mode.
  if (OnCompetitionStored)
    OnCompetitionStored(FCompetition.GetCompetitionID());
  if (longCompetitionModified)
    RecalculatePeriodCompetition();
  return true;
}

// Two passes over the tree. The first gives each undeleted discipline the competition's key and
// stores those with MultiDiscipline 0. The second stores those above 0 after writing their link
// columns, so the columns can hold the keys the parts got in the first pass.
void TCompetitionEditor::StoreDisciplines(TFwCustomSQLTransaction &transaction)
{
  TCompetitionDisciplinesBO &tree = *FCompetitionDisciplines;
  const int competitionID = FCompetition.GetCompetitionID();
  // Plain disciplines first: the multi-disciplines refer to their keys.
  for (int i = 0; i < tree.GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = tree.GetDiscipline(i);
    if (!discipline->IsDeleted())
      discipline->SetCompetitionID(competitionID);
    if (discipline->GetMultiDiscipline() == 0)
      transaction.Store(*discipline);
  }
  for (int i = 0; i < tree.GetCount(); ++i)
  {
    TCompetitionDiscipline *discipline = tree.GetDiscipline(i);
    if (discipline->GetMultiDiscipline() <= 0)
      continue;
    const auto found = FLinks.find(discipline);
    for (int part = 1; part <= 3; ++part)
    {
      // A part that has left the tree or is marked deleted is written as no link, so the column is
      // cleared rather than left pointing at a row that was removed or deleted.
      const TCompetitionDiscipline *linked = found == FLinks.end() ? nullptr : found->second[part - 1];
      if (linked && (!InTree(linked) || linked->IsDeleted()))
        linked = nullptr;
      SetLink(*discipline, part, linked);
    }
    transaction.Store(*discipline);
  }
}

// Stores a default final display, one result view and one display setting, all described by
// DefaultText. The result view lists every class that is not deleted, under a discipline and
// category that are not deleted, in tree order and numbered from 1. Its discipline types are
// numbered from 1 again.
void TCompetitionEditor::CreateDefaultDisplays(TFwCustomSQLTransaction &transaction)
{
  const int competitionID = FCompetition.GetCompetitionID();

  TFinalDisplayBO finalDisplay;
  finalDisplay.SetCompetitionID(competitionID);
  finalDisplay.SetDescription(FTexts.DefaultText);
  transaction.Store(finalDisplay);

  TResultView view;
  view.SetCompetitionID(competitionID);
  view.SetDescription(FTexts.DefaultText);
  int number = 0;
  for (int d = 0; d < FCompetitionDisciplines->GetCount(); ++d)
  {
    const TCompetitionDiscipline *discipline = FCompetitionDisciplines->GetDiscipline(d);
    if (discipline->IsDeleted())
      continue;
    for (int c = 0; c < discipline->GetCategoryCount(); ++c)
    {
      const TCompetitionCategory *category = discipline->GetCategory(c);
      if (category->IsDeleted())
        continue;
      for (int k = 0; k < category->GetClassCount(); ++k)
      {
        const TCompetitionClass *cls = category->GetClass(k);
        if (cls->IsDeleted())
          continue;
        TResultViewClassBO *row = view.AddResultViewClass();
        row->SetResultViewNumber(++number);
        // Store calls this after StoreDisciplines, so the class IDs read here are the ones the
        // classes have after storing.
        row->SetClassID(cls->GetClassID());
      }
    }
  }
  number = 0;
  const auto addType = [&view, &number](int kind)
  {
    TResultViewTypeBO *row = view.AddResultViewType();
    row->SetDisciplineTypeID(kind);
    row->SetResultViewNumber(++number);
  };
  // Types 1 and 2 are always listed. Example: unlimited series off, championship switch 1 and
  // interval switch 2 give types 1, 2 and 4, numbered 1, 2 and 3.
  addType(1);
  addType(2);
  if (FInputSettings->GetUseUnlimitedSeries())
    addType(3);
  if (FInputSettings->GetChampionShip() != KAlwaysOff)
    addType(4);
  if (FInputSettings->GetInterval() != KAlwaysOff)
    addType(5);
  transaction.Store(view);

  TDisplaySetting display;
  display.SetCompetitionID(competitionID);
  display.SetDefaults();
  display.SetDescription(FTexts.DefaultText);
  transaction.Store(display);
}

// Only for period competitions. The round count is the largest of the three round settings: for
// example calculate 5, maximum 8 and minimum 3 give rounds numbered 1 to 8, none of them
// mandatory. Nothing is added when that count is below 1 or when the competition already has
// rounds.
void TCompetitionEditor::CreatePeriodRounds(TFwCustomSQLTransaction &transaction)
{
  if (FCompetition.GetCompetitionType() != ctPeriodCompetition)
    return;
  const TLongCompetitionSettings &settings = *FLongCompetitionSettings;
  const int rounds =
      std::max({settings.GetCalculateRounds(), settings.GetMaximumRounds(), settings.GetMinimumRounds()});
  if (rounds < 1)
    return;
  int existing = 0;
  {
    std::unique_ptr<TFwQuery> query = transaction.CreateQuery(
        QStringLiteral("SELECT Count(*) AS TotalRounds FROM CompetitionRounds cr WHERE cr.CompetitionID = "
                       ":CompetitionID"));
    transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), FCompetition.GetCompetitionID());
    query->Open();
    // An empty result counts as zero existing rounds.
    existing = query->Eof() ? 0 : query->AsInteger(QStringLiteral("TotalRounds"));
    query->Close();
  }
  if (existing > 0)
    return;
  TCompetitionRounds container;
  container.SetCompetitionID(FCompetition.GetCompetitionID());
  for (int number = 1; number <= rounds; ++number)
  {
    TCompetitionRoundBO *round = container.AddRound();
    round->SetTotalNumber(number);
    round->SetMandatory(false);
  }
  transaction.Store(container);
}

// Runs in its own transaction, after Store's transaction has committed, and only for period
// competitions.
void TCompetitionEditor::RecalculatePeriodCompetition()
{
  if (FCompetition.GetCompetitionType() != ctPeriodCompetition)
    return;
  TFwTransactionScope scope(FConnection);
  TLongCompetitionRecalculateAll().Recalculate(*scope, FCompetition);
  scope.Commit();
}
