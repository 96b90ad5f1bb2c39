#pragma once

// What the main window needs of the layers above the application shell, and
// what they need of it. The main window lives in the program itself, but the
// participants panels and the lane-control windows belong to layers that the
// shell may not include. Each of those layers fills in its part here at
// start-up (from the program's main window folder); a part that nobody
// filled in is simply not there: no panel is docked, no lane window exists.

#include <QString>

#include <functional>
#include <memory>

#include "app/target_reader_types.h"

class QWidget;
class TVnFilter;

// ---- Participants panels ---------------------------------------------------------

// A participants panel form: created without owner, owned by the main window,
// which places the form's panel in itself. Freeing the form frees its panel
// too, wherever it was placed.
class TVnParticipantsPanelForm
{
public:
  virtual ~TVnParticipantsPanelForm();

  // The panel ("pnlParticipants") that the main window places in itself.
  virtual QWidget *ParticipantsPanel() = 0;
  // The participants grid ("grdParticipants") that gets the focus in the main
  // window; null when the panel has none to offer.
  virtual QWidget *ParticipantsGrid() = 0;
  // Rebuilds the panel's list from the database, keeping its position and sort.
  virtual void RefreshList() = 0;
};

using TVnParticipantsPanelFactory = std::function<std::unique_ptr<TVnParticipantsPanelForm>()>;

struct TVnEntryServices
{
  // The panel of competition type 1.
  TVnParticipantsPanelFactory CreateParticipantsLongCompetition;
  // The panel of competition type 3.
  TVnParticipantsPanelFactory CreateLigaParticipants;
  // The panel of competition type 5.
  TVnParticipantsPanelFactory CreateParticipantsTeamCompetition;
  // The panel of every other competition type.
  TVnParticipantsPanelFactory CreateParticipantsShortCompetition;
  // The open competition's teams as a list.
  std::function<void()> ExecuteTeams;
};

TVnEntryServices &EntryServices();

// ---- Lane-control windows and target-card readers ------------------------------

struct TVnLinkServices
{
  // The Häring lane-control window, created without owner on first use.
  std::function<QWidget *()> HaeringMainForm;
  std::function<bool()> HaeringMainFormExists;
  // Tells the Häring window that another competition was opened.
  std::function<void()> HaeringApplyCompetition;
  // Offers the replay of a recorded communication log in the Häring window.
  std::function<void()> HaeringShowLogReplay;
  // The Intarso lane-control window, created without owner on first use.
  std::function<QWidget *()> IntarsoMainForm;
  std::function<bool()> IntarsoMainFormExists;
  // Tells the Intarso window that another competition was opened, so its
  // links, settings copy and caption follow the competition the shots are
  // stored in.
  std::function<void()> IntarsoApplyCompetition;
  // Offers the replay of a recorded event log in the Intarso window (admin
  // mode only: a replay stores shots and completes totals).
  std::function<void()> IntarsoShowLogReplay;
  // The choice of the target-card reader of this workstation.
  std::function<void()> ChooseTargetReader;
  // The target-card reader test window.
  std::function<void()> TargetReaderTest;
};

TVnLinkServices &LinkServices();

// ---- Windows of the other layers that the main window's menus open ----------------
//
// Each routine opens its window modally (a list in browse mode unless said
// otherwise) and returns when it is closed. A menu item whose routine is not
// filled in is not shown.

struct TVnSetupServices
{
  // The competition list. In: the open competition's key (0 for none)
  // preselects it; true when the user chose one, whose key is then set.
  std::function<bool(int &competitionID)> ExecuteCompetitions;
  // The settings of the open competition, stored on OK; true on OK.
  std::function<bool()> ExecuteCompetitionSettings;
  std::function<void()> ExecuteCompetitionRounds;
  std::function<void()> ExecuteEquipmentControlLayouts;
  std::function<void()> ExecutePrograms;
};

TVnSetupServices &SetupServices();

struct TVnMasterDataServices
{
  std::function<void()> ExecuteShooters;
  std::function<void()> ExecuteClubs;
  std::function<void()> ExecuteShooterLicenseClasses;
  std::function<void()> ExecuteCountries;
  // The caller refreshes the master-data cache after these three.
  std::function<void()> ExecuteLicenseTypes;
  std::function<void()> ExecuteTargets;
  std::function<void()> ExecuteDisciplines;
  std::function<void()> ExecuteContactGroups;
  std::function<void()> ExecuteContacts;
  // The pass-photo studio window.
  std::function<void()> ExecutePhotoStudio;
};

TVnMasterDataServices &MasterDataServices();

struct TVnReportServices
{
  // The print-result-list dialog.
  std::function<void()> ExecutePrintResultList;
  // Shows the process-wide auto-print window, non-modally.
  std::function<void()> ShowAutoPrintResults;
  std::function<void()> ExecuteReportFooterClasses;
};

TVnReportServices &ReportServices();

struct TVnFinalsServices
{
  std::function<void()> ExecuteFinals;
  std::function<void()> ExecuteFinalDisplays;
  // Picks one final display; true when one was chosen, whose key is then set.
  std::function<bool(int &finalDisplayID)> SelectFinalDisplay;
  // Opens and starts the final monitor of that final display.
  std::function<void(int finalDisplayID)> ExecuteFinalMonitor;
};

TVnFinalsServices &FinalsServices();

struct TVnDisplayServices
{
  std::function<void()> ExecuteDisplaySettings;
  // The launch dialogs of the viewers and monitors.
  std::function<void()> RunResultViewer;
  std::function<void()> RunResultViewerLongCompetition;
  std::function<void()> RunResultMonitor;
  std::function<void()> RunLaneMonitor;
  std::function<void()> RunLigaMonitor;
};

TVnDisplayServices &DisplayServices();

struct TVnExchangeServices
{
  std::function<void()> ExecuteFKPATeams;
  std::function<void()> ExecuteExportResultsAsWeb;
  // Shows the process-wide live web export window, non-modally.
  std::function<void()> ShowExportResultsLiveAsWeb;
  std::function<void()> ExecuteExportToScorvexWeb;
  std::function<void()> ExecuteImportFromFile;
  // Shows the process-wide import-queue window, non-modally.
  std::function<void()> ShowImportQueue;
  // The competition transport file of the competition list (admin mode):
  // writes one competition to the file, or reads the file into the
  // database.
  std::function<void(const QString &fileName, int competitionID)> ExportCompetition;
  std::function<void(const QString &fileName)> ImportCompetition;
  // The participants of the open competition as a participants panel lists
  // them: the panel's filter (not owned; inactive means all), the grid's
  // order ("," separated field names) and direction. Export to a file, and
  // Word mail merge choosing its template or with the one given; the mail
  // merge keeps its recently used templates in the local settings.
  std::function<void(const TVnFilter *filter, const QString &orderBy, bool ascending)> ExportParticipants;
  std::function<void(const TVnFilter *filter, const QString &orderBy, bool ascending)> MailMergeParticipants;
  std::function<void(const QString &templateFile, const TVnFilter *filter, const QString &orderBy,
                     bool ascending)>
      MailMergeParticipantsWithTemplate;
};

TVnExchangeServices &ExchangeServices();

// ---- Prints of the result and accreditation layer --------------------------------
//
// The prints that the editors and panels of the lower layers start. A routine
// that nobody filled in prints nothing, and a caller hides the action that
// needs it.
class TCvClientDataset;

struct TVnResultPrintServices
{
  // A participant's score card of that total: the graphic card, or the text
  // card when textVariant is true.
  std::function<void(int participantID, bool textVariant, int totalNumber)> PrintIndividualResult;
  // The same card written to a PDF file instead of printed.
  std::function<void(int participantID, bool textVariant, int totalNumber, const QString &fileName)>
      PrintIndividualResultToFile;
  // The team result form of a team.
  std::function<void(int teamID)> PrintTeamResult;
  // The team result form of the participant's team, when it has one.
  std::function<void(int participantID)> PrintTeamResultForParticipant;
  std::function<void(int participantID)> PrintAccreditationCardForParticipant;
  // contactGroupID above 0 names the card's group; 0: the contact's own.
  std::function<void(int contactID, int contactGroupID)> PrintAccreditationCardForContact;
  // A client dataset on its first row, ordered by club and name.
  std::function<void(TCvClientDataset &dataset)> PrintClubParticipantList;
  // The league match result sheet of the open competition.
  std::function<void()> PrintResultLiga;
  // The team match result sheet of the open competition.
  std::function<void()> PrintResultGEBTeams;
};

TVnResultPrintServices &ResultPrintServices();

// The shell's own windows that live above the shell's library: the result
// views of the scoring layer, the recalculation of totals, and the language
// windows.
struct TVnShellServices
{
  std::function<void()> ExecuteResultViews;
  std::function<void()> ShowRecalculateTotals;
  // The choice of the interface language. In: the current code; true when
  // the user chose one, whose code is then set.
  std::function<bool(QString &languageCode)> ChooseLanguage;
  std::function<void()> ExecuteLanguageEditor;
};

TVnShellServices &ShellServices();

// ---- The main window, for the windows above it -----------------------------------

// The lane-control windows refresh the docked participants panel while they
// store results. The main window registers its routine for its lifetime.
void SetMainWindowRefreshParticipants(std::function<void()> routine);
// Runs the main window's routine; nothing without a main window.
void RefreshMainWindowParticipants();

// ---- Target-card reader ------------------------------------------------------------

// The serial target-card reader of this workstation, as the result-entry
// forms use it. The reader layer fills the routines; while they are empty no
// reader is ever active and the forms work without one.
struct TVnTargetReaderServices
{
  // Selects the reader class registered under that name (without regard to
  // case); false when the name is unknown.
  std::function<bool(const QString &name)> SelectReader;
  // The serial port number of the selected reader, 1-based.
  std::function<void(int number)> SetComport;
  // Configures and opens the port.
  std::function<void()> Open;
  // The port is open.
  std::function<bool()> Connected;
  std::function<void()> Close;
  std::function<void(const TTargetReaderInitSettings &settings)> Initialize;
  // The one receiver of every shot the reader delivers, on the main thread;
  // null removes it.
  std::function<void(std::function<void(const TTargetReaderShot &shot)> receiver)> SetShotReceiver;
};

TVnTargetReaderServices &TargetReaderServices();
