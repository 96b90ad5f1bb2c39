#pragma once

// The competition editor without its window: the competition and the
// sixteen objects that belong to it, their defaults for a new competition,
// the shift of a copy's dates, the default disciplines, displays and rounds,
// and the store of everything in one transaction. The window only moves
// values between its controls and this object.

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "framework/number_format.h"
#include "model/model_types.h"

class TBackNumberFormSettings;
class TChampionshipSettingBO;
class TCompetitionBO;
class TCompetitionDiscipline;
class TCompetitionDisciplineTypes;
class TCompetitionDisciplinesBO;
class TCompetitionLicenseTypeBO;
class TDivisorSettings;
class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TInputSettings;
class TIntervalSettings;
class TLicenseTypesBO;
class TLigaSettings;
class TLongCompetitionSettings;
class TOutputSettings;
class TPacketSettings;
class TScoreFormSettings;
class TStartCardSettings;
class TTeamCompetitionSettings;
class TUnlimitedSeriesSettings;

enum TCompetitionEditMode : quint8
{
  cemNew = 0,
  cemEdit = 1,
  cemCopy = 2,
};

// The texts a new competition's rows are described with (section
// "forms.CompetitionSettings").
struct TCompetitionEditorTexts
{
  QString DescriptionIndividual;
  QString DescriptionTeam;
  QString DescriptionChampionship;
  QString DescriptionUS;
  QString DescriptionInterval;
  QString DescriptionDivisor;
  QString DefaultText;

  // Read through the interface language manager, with their Dutch defaults.
  static TCompetitionEditorTexts Read();
};

class TCompetitionEditor;

// Copies the source competition's other data (result views, displays,
// participants, ...) into the new one, in the editor's transaction, after the
// new competition and its discipline tree are stored. False when the user
// cancelled: the editor then rolls everything back.
using TCompetitionCopyRoutine = std::function<bool(TFwCustomSQLTransaction &, TCompetitionEditor &)>;
// The routine that the competition copy registers; the competition list
// offers Copy only while one is registered.
void SetCompetitionCopyRoutine(TCompetitionCopyRoutine routine);
const TCompetitionCopyRoutine &CompetitionCopyRoutine();

// Makes the licence type that the competition uses visible again when it
// was hidden (the editor offers only visible ones, so it would otherwise
// replace it), in a transaction of its own, and then refreshes the
// master-data cache. True when one was made visible.
bool RestoreHiddenLicenseType(TFwCustomSQLConnection &connection, int competitionID);

class TCompetitionEditor
{
public:
  // The competition is the caller's: a new one for cemNew, the loaded one
  // to edit or copy otherwise. It holds the stored values after Store.
  TCompetitionEditor(TCompetitionBO &competition, TCompetitionEditMode mode,
                     TFwCustomSQLConnection &connection,
                     TCompetitionEditorTexts texts = TCompetitionEditorTexts::Read());
  ~TCompetitionEditor();
  TCompetitionEditor(const TCompetitionEditor &) = delete;
  TCompetitionEditor &operator=(const TCompetitionEditor &) = delete;

  // Loads the sixteen objects of an existing competition (a copy remembers
  // the source's key), then prepares a new competition or shifts a copy's
  // dates. now is the moment of the run (a copy starts on its day).
  void Start(TDateTime now);

  // The discipline-type rows that are missing, with the texts.
  void AddMissingDisciplineTypes();
  // A team match or league match with an empty tree gets its standard
  // disciplines; the league's names follow the interface language code.
  void AddDefaultDisciplines(TCompetitionType kind, const QString &languageCode);
  // The score-form top texts and the short title that equal the old title
  // (without regard to case) follow a changed title; then Title := title.
  void SyncTitleTexts(const QString &title);

  // The part of a multi-discipline: the discipline whose new key the store
  // writes into LinkDisciplineID<part> (1 to 3). A part not set this way is
  // the discipline of the tree whose key the link column holds.
  void SetLinkedPart(TCompetitionDiscipline &multi, int part, TCompetitionDiscipline *discipline);
  // The part set with SetLinkedPart; nullptr when none was set.
  TCompetitionDiscipline *GetLinkedPart(const TCompetitionDiscipline &multi, int part) const;

  // Stores the competition with everything in one transaction and commits;
  // then, when the period settings changed, recalculates a period
  // competition in a second one. False when the copy was cancelled (nothing
  // stored). On an error nothing is stored and the objects keep the user's
  // edits, so a second call stores them all again.
  bool Store();
  // True once a Store has committed: what fails after the commit (the
  // cache, the period recalculation) no longer undoes the competition.
  bool IsCommitted() const { return FCommitted; }

  // Routines run by Store, in its transaction.
  void CreateDefaultDisplays(TFwCustomSQLTransaction &transaction);
  void CreatePeriodRounds(TFwCustomSQLTransaction &transaction);
  void StoreDisciplines(TFwCustomSQLTransaction &transaction);

  // Recalculates every participant of a period competition.
  void RecalculatePeriodCompetition();

  TCompetitionBO &GetCompetition() const { return FCompetition; }
  TCompetitionEditMode GetMode() const { return FMode; }
  // The copied competition's key (copy mode), else 0.
  int GetSourceCompetitionID() const { return FSourceCompetitionID; }
  const TCompetitionEditorTexts &GetTexts() const { return FTexts; }
  QString GetLicenseType() const;
  void SetLicenseType(const QString &value);

  TInputSettings &GetInputSettings() const { return *FInputSettings; }
  TChampionshipSettingBO &GetChampionshipSettings() const { return *FChampionshipSettings; }
  TUnlimitedSeriesSettings &GetUnlimitedSeriesSettings() const { return *FUnlimitedSeriesSettings; }
  TDivisorSettings &GetDivisorSettings() const { return *FDivisorSettings; }
  TPacketSettings &GetPacketSettings() const { return *FPacketSettings; }
  TOutputSettings &GetOutputSettings() const { return *FOutputSettings; }
  TStartCardSettings &GetStartCardSettings() const { return *FStartCardSettings; }
  TScoreFormSettings &GetScoreFormSettings() const { return *FScoreFormSettings; }
  TBackNumberFormSettings &GetBackNumberFormSettings() const { return *FBackNumberFormSettings; }
  TIntervalSettings &GetIntervalSettings() const { return *FIntervalSettings; }
  TCompetitionDisciplineTypes &GetCompetitionDisciplineTypes() const { return *FCompetitionDisciplineTypes; }
  TCompetitionLicenseTypeBO &GetCompetitionLicenseType() const { return *FCompetitionLicenseType; }
  TCompetitionDisciplinesBO &GetCompetitionDisciplines() const { return *FCompetitionDisciplines; }
  TLigaSettings &GetLigaSettings() const { return *FLigaSettings; }
  TLongCompetitionSettings &GetLongCompetitionSettings() const { return *FLongCompetitionSettings; }
  TTeamCompetitionSettings &GetTeamCompetitionSettings() const { return *FTeamCompetitionSettings; }

  // Called after a commit with the stored competition's key; the program
  // refreshes its competition cache there when that competition is open.
  std::function<void(int competitionID)> OnCompetitionStored;

private:
  void SetCompetitionIDs(int id);
  void PrepareNew(TDateTime now);
  void PrepareCopy(TDateTime now);
  void PrepareNewRows();
  void ResolveLinks();
  bool InTree(const TCompetitionDiscipline *discipline) const;

  TCompetitionBO &FCompetition;
  TCompetitionEditMode FMode;
  TFwCustomSQLConnection &FConnection;
  TCompetitionEditorTexts FTexts;
  int FSourceCompetitionID = 0;
  // The copy's keys are cleared once: a store that failed and is tried
  // again keeps the old keys remembered the first time.
  bool FKeysCleared = false;
  bool FCommitted = false;
  std::map<const TCompetitionDiscipline *, std::array<TCompetitionDiscipline *, 3>> FLinks;

  std::unique_ptr<TInputSettings> FInputSettings;
  std::unique_ptr<TChampionshipSettingBO> FChampionshipSettings;
  std::unique_ptr<TUnlimitedSeriesSettings> FUnlimitedSeriesSettings;
  std::unique_ptr<TDivisorSettings> FDivisorSettings;
  std::unique_ptr<TPacketSettings> FPacketSettings;
  std::unique_ptr<TOutputSettings> FOutputSettings;
  std::unique_ptr<TStartCardSettings> FStartCardSettings;
  std::unique_ptr<TScoreFormSettings> FScoreFormSettings;
  std::unique_ptr<TBackNumberFormSettings> FBackNumberFormSettings;
  std::unique_ptr<TIntervalSettings> FIntervalSettings;
  std::unique_ptr<TCompetitionDisciplineTypes> FCompetitionDisciplineTypes;
  std::unique_ptr<TCompetitionLicenseTypeBO> FCompetitionLicenseType;
  std::unique_ptr<TCompetitionDisciplinesBO> FCompetitionDisciplines;
  std::unique_ptr<TLigaSettings> FLigaSettings;
  std::unique_ptr<TLongCompetitionSettings> FLongCompetitionSettings;
  std::unique_ptr<TTeamCompetitionSettings> FTeamCompetitionSettings;
};
