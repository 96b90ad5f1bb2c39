/*
 * Builds the program's main window: a menu bar made from fixed name and caption tables, with
 * actions bound by name to routines of other layers that may or may not be registered, and a
 * client area that docks the participants panel of the open competition. Start-up loads local
 * settings, connects to the database with at most three password dialogs, reopens the last
 * competition and may run command-line backups, recording an exit code through Terminate.
 * ApplyCompetition rebuilds the title, panel, menu visibility and output language; restore,
 * database settings and competition choice all end there. Shutdown saves settings step by step,
 * and an application-wide event filter turns F1 into context help.
 */
#include "program/vinter_main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "app/command_line.h"
#include "app/database.h"
#include "app/database_services.h"
#include "app/folders.h"
#include "app/general_texts.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/start_language.h"
#include "app/ui/admin_advanced_form.h"
#include "app/ui/ask_for_password_form.h"
#include "app/ui/change_password_form.h"
#include "app/ui/database_settings_form.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/info_form.h"
#include "app/ui/printer_setup_form.h"
#include "app/ui/printers.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/output_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "program/statistics_form.h"
#include "program/unattended_messages.h"

namespace
{
// Base window title; ApplyCompetition resets to it before appending the competition title, so
// repeated calls never pile titles up.
const QString KCaption = QStringLiteral("Vinter");
// Key under which the form storage keeps the ID of the open competition between runs; 0 stands for
// none.
const QString KCompetitionID = QStringLiteral("CompetitionID");
// At most this many login dialogs are shown.
constexpr int KMaxLoginDialogs = 3;

// Pairs an object name with its built-in Dutch caption; the name is also the key into FActionWork
// and, with ".Caption" appended, the translation key in ApplyLanguage.
struct TMenuText
{
  const char *Name;
  const char *Caption;
};

// The top-level menus in order, with their Dutch captions.
constexpr TMenuText KTopLevelMenus[TfrmVinter::TopLevelMenuCount] = {
    {"aciFileMenu", "Bestand"},
    {"aciCompetitionMenu", "Competitie"},
    {"aciMasterDataMenu", "Stamgegevens"},
    {"aciPrintMenu", "Afdrukken"},
    {"aciDisplayMenu", "Display"},
    {"aciExportMenu", "Export"},
    {"aciImportMenu", "Import"},
    {"aciExtraMenu", "Extra"},
    {"aciHelpMenu", "Help"},
};

// The actions with their Dutch captions.
constexpr TMenuText KActionTexts[] = {
    {"actChooseTargetReader", "Kaartlezer..."},
    {"actChoosePrinter", "Printer..."},
    {"actChangePassword", "Wachtwoord wijzigen..."},
    {"actDatabaseBackup", "Backup database..."},
    {"actDatabaseRestore", "Restore database..."},
    {"actDatabaseSettings", "Database instellingen..."},
    {"actClose", "Sluiten"},
    {"actChooseCompetition", "Competitie..."},
    {"actCompetitionSettings", "Instellingen..."},
    {"actCompetitionRounds", "Competitie ronden..."},
    {"actDisplaySettings", "Weergave instellingen..."},
    {"actResultViews", "Resultaat overzicht..."},
    {"actReportFooterClasses", "Rapport voet teksten..."},
    {"actEquipmentControlLayouts", "Wapen -en kledingkeuring sjablonen..."},
    {"actContactGroups", "Contact groepen..."},
    {"actContacts", "Contacten..."},
    {"actTeams", "Teams..."},
    {"actPrograms", "Programma..."},
    {"actFinalDisplays", "Finale weergaven..."},
    {"actFinals", "Finale..."},
    {"actMasterDataShooters", "Schutters..."},
    {"actMasterDataClubs", "Verenigingen..."},
    {"actShooterLicenseClasses", "Klassering lijsten..."},
    {"actCountries", "Landen..."},
    {"actLicenseTypes", "Licentie soorten..."},
    {"actTargets", "Schijven..."},
    {"actDisciplines", "Discipline groepen..."},
    {"actPrintResults", "Afdrukken resultaten..."},
    {"actAutoPrintResults", "Automatisch afdrukken..."},
    {"actPrintTeamsFKPA", "Afdrukken FKPA teams..."},
    {"actResultViewer", "Resultaten kijker..."},
    {"actResultMonitor", "Resultaten monitor..."},
    {"actLaneMonitor", "Baan monitor..."},
    {"actFinalMonitor", "Finale monitor..."},
    {"actLigaMonitor", "Liga monitor..."},
    {"actExportResultsAsWeb", "Exporteren resultaten naar bestand..."},
    {"actExportResultsLiveAsWeb", "Live exporteren resultaten naar internet..."},
    {"actExportToScorvexWeb", "Exporteren gegevens naar Scorvex website..."},
    {"actImportFromFile", "Importeren bestand..."},
    {"actImportQueue", "Verwerken wachtrij externe koppelingen..."},
    {"actHaeringControl", "Haering control..."},
    {"actIntarsoControl", "Intarso control..."},
    {"actPhotoStudio", "Foto studio..."},
    {"actStatistics", "Statistieken..."},
    {"actChooseLanguage", "Taal..."},
    {"actAdminMode", "Beheerder mode..."},
    {"actTargetReaderTest", "Test kaartlezer"},
    {"actLanguageEditor", "Taal beheer..."},
    {"actRecalculate", "Herberekenen totalen..."},
    {"actAdminAdvanced", "Advanced..."},
    {"actHelpMenu", "Vinter Help"},
    {"actInfo", "Info..."},
};

// The items of each top-level menu in order; "-" is a separator.
const std::vector<std::vector<const char *>> KMenuItems = {
    {"actChooseTargetReader", "actChoosePrinter", "-", "actChangePassword", "-", "actDatabaseBackup",
     "actDatabaseRestore", "actDatabaseSettings", "-", "actClose"},
    {"actChooseCompetition", "-", "actCompetitionSettings", "actCompetitionRounds", "actDisplaySettings",
     "actResultViews", "actReportFooterClasses", "actEquipmentControlLayouts", "-", "actContactGroups",
     "actContacts", "-", "actTeams", "actPrograms", "actFinalDisplays", "actFinals"},
    {"actMasterDataShooters", "actMasterDataClubs", "actShooterLicenseClasses", "actCountries", "-",
     "actLicenseTypes", "actTargets", "actDisciplines"},
    {"actPrintResults", "actAutoPrintResults", "actPrintTeamsFKPA"},
    {"actResultViewer", "actResultMonitor", "actLaneMonitor", "actFinalMonitor", "actLigaMonitor"},
    {"actExportResultsAsWeb", "actExportResultsLiveAsWeb", "actExportToScorvexWeb"},
    {"actImportFromFile", "actImportQueue"},
    {"actHaeringControl", "actIntarsoControl", "-", "actPhotoStudio", "actStatistics", "actChooseLanguage",
     "actAdminMode", "actTargetReaderTest", "actLanguageEditor", "actRecalculate", "actAdminAdvanced"},
    {"actHelpMenu", "actInfo"},
};

// Hidden until admin mode.
const QStringList KAdminTools = {QStringLiteral("actTargetReaderTest"), QStringLiteral("actLanguageEditor"),
                                 QStringLiteral("actRecalculate"), QStringLiteral("actAdminAdvanced")};

// A routine of another layer, run when it is there.
template <typename F> std::function<bool()> Has(const F &routine)
{
  // The check reads the std::function each time it runs, so a routine registered after the menus
  // were built still counts; the referenced std::function must outlive the returned lambda.
  return [&routine] { return bool(routine); };
}

template <typename R, typename... A> R CallOr(const std::function<R(A...)> &routine, R otherwise, A... args)
{
  // An empty std::function yields otherwise instead of throwing std::bad_function_call; e.g.
  // CallOr(routine, false) is false when no routine was registered.
  return routine ? routine(args...) : otherwise;
}
} // namespace

TfrmVinter::TfrmVinter(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("frmVinter"));
  // FindHelpKeyword walks up from the focused control to the first widget with this property, so
  // controls of the main window without a keyword of their own open the help at "mainform".
  setProperty("HelpKeyword", QStringLiteral("mainform"));
  setProperty("HelpContext", 1);
  // The first start, with no placement kept yet: most of the screen, centred.
  // From then on the form storage keeps what the user made of it. The
  // window's frame (title bar and borders, added by the window system
  // around this geometry) must fit on the screen too, so a small screen
  // keeps room for it even below the designed size.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
  {
    // Available area without the taskbar and similar reserved parts of the screen.
    const QRect available = screen->availableGeometry();
    const QRect inside = available.marginsRemoved(QMargins(16, 32, 16, 16));
    // Worked example: available 1920x1040 gives inside 1888x992 and size 1728x936; a small 800x600
    // area gives inside 768x552, 720x540 grows to 798x540, then is bounded to 768x540.
    const QSize size = QSize(available.width() * 9 / 10, available.height() * 9 / 10)
                           .expandedTo(QSize(798, 329))
                           .boundedTo(inside.size());
    // Centred within inside, so the margins kept at 16 and 32 pixels stay free for the window
    // frame.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, inside));
  }
  else
    setGeometry(44, 44, 798, 329);

  FClientArea = new QWidget(this);
  FClientArea->setObjectName(QStringLiteral("pnlClient"));
  FClientLayout = new QVBoxLayout(FClientArea);
  // No margins, so the docked panel fills the whole client area.
  FClientLayout->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(FClientArea);

  // Menus and FActionWork exist before FormCreate, which may call ApplyCompetition and so set
  // action visibility by name.
  CreateMenus();
  FFormStorage = new TVnFormStorage(this);
  // Registered with default 0 before ReopenCompetition calls RestoreStoredValues and reads it.
  FFormStorage->AddStoredValue(KCompetitionID, 0);
  // Lets other layers ask this window to refresh its participants list; the hook is cleared again
  // if construction fails and in FormDestroy.
  SetMainWindowRefreshParticipants([this] { RefreshParticipants(); });
  // A filter on the application sees the key presses of every window, which eventFilter needs for
  // F1 anywhere.
  qApp->installEventFilter(this);

  try
  {
    // May throw; the catch below undoes the registrations made above.
    FormCreate(arguments);
  }
  catch (...)
  {
    // Without a window nothing may call back into it.
    qApp->removeEventFilter(this);
    LanguageManager().RemoveListener(FLanguageListener);
    SetMainWindowRefreshParticipants(nullptr);
    // Rethrown so the caller gets no window; a destructor never runs for an object whose
    // constructor threw, so this clean-up is the only one.
    throw;
  }
}

TfrmVinter::~TfrmVinter()
{
  // The filter goes first, so no F1 is handled while FormDestroy frees the panel and saves
  // settings.
  qApp->removeEventFilter(this);
  FormDestroy();
}

// ---- Menus and actions ----------------------------------------------------------------

void TfrmVinter::CreateMenus()
{
  // Object name of the menu bar, for lookups by name.
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("ammMain"));
  // Menu i of KTopLevelMenus gets item list i of KMenuItems; both tables are kept in the same
  // order.
  for (int i = 0; i < TopLevelMenuCount; ++i)
  {
    FTopLevelMenus[i] = bar->addMenu(QString::fromUtf8(KTopLevelMenus[i].Caption));
    FTopLevelMenus[i]->setObjectName(QString::fromUtf8(KTopLevelMenus[i].Name));
    // Each name becomes a QAction child of the window with that object name, which Action finds
    // later.
    for (const char *item : KMenuItems[i])
      if (QLatin1String(item) == QLatin1String("-"))
        FTopLevelMenus[i]->addSeparator();
      else
        AddAction(FTopLevelMenus[i], QLatin1String(item));
  }
  // FActionWork must be filled before the loop below, because SetActionVisible hides any action
  // whose work is absent or unavailable.
  DefineActionWork();
  for (const TMenuText &text : KActionTexts)
  {
    const QString name = QLatin1String(text.Name);
    // Admin tools start hidden; every other action starts shown, but only if its layer registered
    // a routine.
    SetActionVisible(name, !KAdminTools.contains(name));
    // The work is looked up by name on each trigger; a name with no entry or with an empty Run
    // does nothing.
    connect(Action(name), &QAction::triggered, this,
            [this, name]
            {
              const auto work = FActionWork.find(name);
              if (work != FActionWork.end() && work->second.Run)
                work->second.Run();
            });
  }
}

void TfrmVinter::DefineActionWork()
{
  // A later define for the same name replaces the earlier entry.
  const auto define = [this](const char *name, std::function<bool()> available, std::function<void()> run) {
    FActionWork[QLatin1String(name)] = TActionWork{std::move(available), std::move(run)};
  };
  // Availability for actions that rely on nothing outside this window.
  const auto always = [] { return true; };
  // A list or window of another layer: there when that layer registered it.
  const auto call = [&define](const char *name, const std::function<void()> &routine)
  { define(name, Has(routine), [&routine] { routine(); }); };
  // A list whose editors store what the participants panel shows (teams,
  // lanes, shooters, clubs): the panel shows it as soon as the list closes.
  const auto callAndRefresh = [this, &define](const char *name, const std::function<void()> &routine)
  {
    // RefreshParticipants runs after the routine returns, so the list shows what its modal window
    // stored; with no panel docked it does nothing.
    define(name, Has(routine),
           [this, &routine]
           {
             routine();
             RefreshParticipants();
           });
  };

  // The lambdas below capture these references, or members reached through them, so the services
  // objects must live as long as the window's actions.
  TVnSetupServices &setup = SetupServices();
  TVnMasterDataServices &masterData = MasterDataServices();
  TVnReportServices &reports = ReportServices();
  TVnFinalsServices &finals = FinalsServices();
  TVnDisplayServices &displays = DisplayServices();
  TVnExchangeServices &exchange = ExchangeServices();
  TVnShellServices &shell = ShellServices();
  TVnLinkServices &links = LinkServices();
  TVnEntryServices &entry = EntryServices();

  // File
  call("actChooseTargetReader", links.ChooseTargetReader);
  // Opens the printer setup dialog with this window as parent.
  define("actChoosePrinter", always, [this] { ChoosePrinter(); });
  define("actChangePassword", always, [] { TfrmChangePassword::Execute(); });
  // The same routine as command-line backups, given an empty target instead of one from the
  // command line.
  define("actDatabaseBackup", always, [this] { BackupDatabase(QString()); });
  define("actDatabaseRestore", always, [this] { RestoreDatabase(); });
  define("actDatabaseSettings", always, [this] { ChangeDatabaseSettings(); });
  // close() goes through closeEvent, which quits the whole application once the close is accepted.
  define("actClose", always, [this] { close(); });

  // Competition
  define("actChooseCompetition", Has(setup.ExecuteCompetitions), [this] { ChooseCompetition(); });
  // ApplyCompetition runs only when the settings dialog returns true, so a cancelled dialog leaves
  // panel and menus as they are.
  define("actCompetitionSettings", Has(setup.ExecuteCompetitionSettings),
         [this, &setup]
         {
           if (setup.ExecuteCompetitionSettings())
             ApplyCompetition();
         });
  call("actCompetitionRounds", setup.ExecuteCompetitionRounds);
  call("actDisplaySettings", displays.ExecuteDisplaySettings);
  call("actResultViews", shell.ExecuteResultViews);
  call("actReportFooterClasses", reports.ExecuteReportFooterClasses);
  call("actEquipmentControlLayouts", setup.ExecuteEquipmentControlLayouts);
  call("actContactGroups", masterData.ExecuteContactGroups);
  call("actContacts", masterData.ExecuteContacts);
  // Teams come from the entry layer; their edits show at once in the panel.
  callAndRefresh("actTeams", entry.ExecuteTeams);
  callAndRefresh("actPrograms", setup.ExecutePrograms);
  call("actFinalDisplays", finals.ExecuteFinalDisplays);
  call("actFinals", finals.ExecuteFinals);

  // Master data; the cache keeps the lists of the last three.
  callAndRefresh("actMasterDataShooters", masterData.ExecuteShooters);
  // Clubs refresh the panel as shooters do.
  callAndRefresh("actMasterDataClubs", masterData.ExecuteClubs);
  call("actShooterLicenseClasses", masterData.ExecuteShooterLicenseClasses);
  call("actCountries", masterData.ExecuteCountries);
  // Each pair holds a pointer to a member, so the lambda copies only the pointer yet still reaches
  // that member when run; Has(*routine) binds a reference to the same member.
  for (auto [name, routine] : {std::pair{"actLicenseTypes", &masterData.ExecuteLicenseTypes},
                               std::pair{"actTargets", &masterData.ExecuteTargets},
                               std::pair{"actDisciplines", &masterData.ExecuteDisciplines}})
    define(name, Has(*routine),
           [routine]
           {
             (*routine)();
             // Refreshed after the window closes, whether or not anything changed in it.
             VnCache().Refresh();
           });

  // Print
  call("actPrintResults", reports.ExecutePrintResultList);
  call("actAutoPrintResults", reports.ShowAutoPrintResults);
  call("actPrintTeamsFKPA", exchange.ExecuteFKPATeams);

  // Display
  define("actResultViewer", Has(displays.RunResultViewer),
         [&displays]
         {
           // A period competition uses the long-competition viewer when that routine is
           // registered, otherwise the common one; availability checks only RunResultViewer.
           const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
           if (competition.GetCompetitionType() == ctPeriodCompetition &&
               displays.RunResultViewerLongCompetition)
             displays.RunResultViewerLongCompetition();
           else
             displays.RunResultViewer();
         });
  call("actResultMonitor", displays.RunResultMonitor);
  call("actLaneMonitor", displays.RunLaneMonitor);
  // Available only when both routines are registered, since the monitor needs a display chosen
  // first.
  define(
      "actFinalMonitor", [&finals] { return finals.SelectFinalDisplay && finals.ExecuteFinalMonitor; },
      [&finals]
      {
        // Stays 0 until SelectFinalDisplay fills it in; a false return opens no monitor.
        int finalDisplayID = 0;
        if (finals.SelectFinalDisplay(finalDisplayID))
          finals.ExecuteFinalMonitor(finalDisplayID);
      });
  call("actLigaMonitor", displays.RunLigaMonitor);

  // Export and import
  call("actExportResultsAsWeb", exchange.ExecuteExportResultsAsWeb);
  call("actExportResultsLiveAsWeb", exchange.ShowExportResultsLiveAsWeb);
  call("actExportToScorvexWeb", exchange.ExecuteExportToScorvexWeb);
  // The panel is refreshed after an import, as imported rows may be participants.
  define("actImportFromFile", Has(exchange.ExecuteImportFromFile),
         [this, &exchange]
         {
           exchange.ExecuteImportFromFile();
           RefreshParticipants();
         });
  call("actImportQueue", exchange.ShowImportQueue);

  // Extra
  define("actHaeringControl", Has(links.HaeringMainForm),
         [this, &links] { ShowLaneControl(links.HaeringMainForm, links.HaeringShowLogReplay); });
  // Both lane-control entries share ShowLaneControl; the log-replay routine is passed along but
  // called there only in admin mode.
  define("actIntarsoControl", Has(links.IntarsoMainForm),
         [this, &links] { ShowLaneControl(links.IntarsoMainForm, links.IntarsoShowLogReplay); });
  call("actPhotoStudio", masterData.ExecutePhotoStudio);
  // The statistics window reads the database itself, so it is always offered.
  define("actStatistics", always, [] { TfrmStatistics::Execute(); });
  // Offered only when the shell layer registered ChooseLanguage, which ChooseLanguage() calls
  // directly.
  define("actChooseLanguage", Has(shell.ChooseLanguage), [this] { ChooseLanguage(); });
  // Always offered; the access check is inside SwitchAdminMode.
  define("actAdminMode", always, [this] { SwitchAdminMode(); });
  call("actTargetReaderTest", links.TargetReaderTest);
  call("actLanguageEditor", shell.ExecuteLanguageEditor);
  call("actRecalculate", shell.ShowRecalculateTotals);
  // Always offered, but as one of KAdminTools it stays hidden until admin mode.
  define("actAdminAdvanced", always, [] { TfrmAdminAdvanced::Execute(); });

  // Help
  define("actHelpMenu", always, [this] { OpenHelp(QString()); });
  // The info window needs nothing from another layer.
  define("actInfo", always, [] { TfrmInfo::Execute(); });
}

// True only for a name with an entry whose Available is set and returns true; an unknown name
// gives false.
bool TfrmVinter::ActionAvailable(const QString &name) const
{
  const auto work = FActionWork.find(name);
  return work != FActionWork.end() && work->second.Available && work->second.Available();
}

void TfrmVinter::SetActionVisible(const QString &name, bool visible)
{
  // A menu item offers only what the program can do: the window of a layer
  // that is not there is not shown, whatever the situation asks.
  if (QAction *action = Action(name))
    action->setVisible(visible && ActionAvailable(name));
}

// Each name goes through SetActionVisible, so availability still applies to every one of them.
void TfrmVinter::SetActionsVisible(std::initializer_list<const char *> names, bool visible)
{
  for (const char *name : names)
    SetActionVisible(QLatin1String(name), visible);
}

// Walks KActionTexts, so only names listed there are reported, in table order.
QStringList TfrmVinter::UnavailableActions() const
{
  QStringList names;
  for (const TMenuText &text : KActionTexts)
    if (!ActionAvailable(QLatin1String(text.Name)))
      names << QLatin1String(text.Name);
  return names;
}

// The caption comes from KActionTexts and stays empty for a name not listed there; ApplyLanguage
// later replaces it by the translated text.
QAction *TfrmVinter::AddAction(QMenu *menu, const QString &name, bool visible)
{
  auto *action = new QAction(this);
  action->setObjectName(name);
  for (const TMenuText &text : KActionTexts)
    if (name == QLatin1String(text.Name))
      action->setText(QString::fromUtf8(text.Caption));
  action->setVisible(visible);
  // NoRole stops Qt from moving an item to the application menu by its text, as it can on macOS.
  action->setMenuRole(QAction::NoRole);
  menu->addAction(action);
  return action;
}

QMenu *TfrmVinter::TopLevelMenu(int index) const
{
  // Out-of-range indexes, negative ones included, give nullptr rather than reading past the array.
  return index >= 0 && index < TopLevelMenuCount ? FTopLevelMenus[index] : nullptr;
}

QAction *TfrmVinter::Action(const QString &name) const
{
  // Only direct children are searched; AddAction parents every action to this window under its
  // name.
  return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// ---- Start-up ---------------------------------------------------------------------------

void TfrmVinter::FormCreate(const QStringList &arguments)
{
  TVinterLocalSettings &localSettings = VinterLocalSettings();
  // Loaded first: the printer name and language code used below come from it.
  localSettings.Load();

  TVnPrinters &printers = Printers();
  // With no printers installed the printer index is left as it is.
  if (!printers.Printers().isEmpty())
    printers.SetPrinterIndex(printers.IndexOf(localSettings.PrinterName));

  // The listener also runs on later language changes, re-translating the menus; FormDestroy
  // removes it.
  FLanguageListener =
      LanguageManager().AddListener([this](TLanguageManager &manager) { ApplyLanguage(manager); });
  setWindowTitle(KCaption);

  FAdminMode = false;
  const TVinterCommandLine commandLine = TVinterCommandLine::Parse(arguments);
  // Backups from the command line run from a scheduled job, where nobody
  // answers a dialog: messages go to the error output instead.
  FUnattended = !commandLine.BackupTargets.isEmpty();
  // Lives until FormCreate returns, so every box of connect, reopen and backups is answered on the
  // error output; its destructor then restores the previous handler.
  TVnUnattendedMessages unattendedMessages(FUnattended);

  // Settled before the database connect, so the login and error dialogs below already use it.
  SelectStartLanguage(LanguageManager(),
                      StartLanguageCode(VnDatabase().GetIniFileName(), localSettings.LanguageCode));

  // False only when the program is to end (cancelled or refused passwords, or an unattended login
  // failure); a caught connect error still gives true.
  if (ConnectDatabase(commandLine))
  {
    try
    {
      InitFormStorage(*FFormStorage, true);
      // Runs inside the try, so an error while reopening is shown and start-up goes on to the
      // backups.
      ReopenCompetition(commandLine);
    }
    catch (const Exception &error)
    {
      // As any failing event: shown, and the window carries on.
      ShowExceptionMessage(error);
    }
    // Backups run even if reopening failed; without backup targets RunBackups returns at once.
    RunBackups(commandLine);
  }
  // A job learns of a failed connect (or of any other error shown on the
  // way) only by the exit code.
  if (unattendedMessages.ErrorReported())
    Terminate(1);
}

bool TfrmVinter::ConnectDatabase(const TVinterCommandLine &commandLine)
{
  TVnDatabase &database = VnDatabase();
  try
  {
    // A password from the command line replaces the stored one before the first, silent attempt.
    if (commandLine.PasswordGiven)
      database.GetConnection().SetPassword(commandLine.Password);
    // A first attempt with the known password; only its failure leads to the dialogs.
    if (!database.TryConnect(false))
    {
      if (FUnattended)
      {
        // Nobody is there to type a password.
        WriteErrorOutput(QStringLiteral("Login: ") + QString::fromLatin1(TVnDatabase::LoginFailedText));
        // Exit code 1, so the scheduled job sees the failed login.
        Terminate(1);
        return false;
      }
      // The dialog starts with the password already tried; AskForPassword may change it in place.
      QString password = database.GetConnection().GetPassword();
      bool refused = true;
      // Worked example: dialogs runs 1 to 3; three refusals end the loop with refused still true,
      // while success at dialog 2 clears refused and stops the loop there.
      for (int dialogs = 1; dialogs <= KMaxLoginDialogs && refused; ++dialogs)
      {
        if (!AskForPassword(password))
        {
          // Cancelling the dialog ends the program with exit code 0, not as an error.
          Terminate(0);
          return false;
        }
        database.GetConnection().SetPassword(password);
        refused = !database.TryConnect(false);
      }
      // Three refused passwords end the program. A password that was taken
      // but met another failure goes on to the full connect, which shows
      // that failure, rather than ending the program without a word.
      if (refused)
      {
        Terminate(0);
        return false;
      }
    }
    // Any Exception from the steps above, this connect included, is shown in the catch below and
    // start-up carries on.
    database.Connect(false);
  }
  catch (const Exception &error)
  {
    // The program stays open without a database; the user and the log get
    // the reason.
    ShowErrorMessage(GetMessageText(QStringLiteral("ConnectDatabaseFailed"),
                                    QStringLiteral("Error while trying to connect to the database:")) +
                         QStringLiteral("\n\n") + error.Message(),
                     GetMessageText(QStringLiteral("ConnectDatabaseFailedCaption"), QStringLiteral("Error")));
  }
  // True also after a caught error, so FormCreate goes on without a database and ReopenCompetition
  // only asks for admin mode.
  return true;
}

void TfrmVinter::ReopenCompetition(const TVinterCommandLine &commandLine)
{
  // Without a connection the stored competition ID is not read at all.
  if (VnDatabase().IsConnected())
  {
    VnCache().Refresh();
    // Stored values come back only here, after the connect, so the ID read next is the one saved
    // at the last shutdown.
    FFormStorage->RestoreStoredValues();
    const int competitionID = FFormStorage->StoredValue(KCompetitionID).toInt();
    // The default 0, stored when no saved competition was open at shutdown, loads nothing.
    if (competitionID > 0)
      CompetitionManagement().LoadCompetition(competitionID);
    // Admin mode is settled before ApplyCompetition sets the menu items.
    AskForAdminMode(commandLine);
    ApplyCompetition();
  }
  else
    AskForAdminMode(commandLine);
}

void TfrmVinter::AskForAdminMode(const TVinterCommandLine &commandLine)
{
  // Admin mode is never granted by the switch alone: it asks for the access
  // code, as the menu does. An unattended run asks nothing.
  if (!commandLine.AdminMode || FUnattended)
    return;
  // Only a true return from the access-code dialog grants admin mode.
  if (TfrmSwitchAdminMode::Execute(VnDatabase().GetIniFileName()))
  {
    FAdminMode = true;
    EnableAdminMode();
  }
}

void TfrmVinter::RunBackups(const TVinterCommandLine &commandLine)
{
  if (commandLine.BackupTargets.isEmpty())
    return;
  // Set once any target fails and never reset, so one failure decides the exit code.
  bool failed = false;
  for (const QString &target : commandLine.BackupTargets)
  {
    // One failed backup does not keep the others from being made.
    try
    {
      BackupDatabase(target);
    }
    catch (const Exception &error)
    {
      failed = true;
      ShowExceptionMessage(error);
    }
  }
  // Exit code 1 if any target failed, else 0; Terminate keeps the larger of this and any earlier
  // code.
  Terminate(failed ? 1 : 0);
}

void TfrmVinter::Terminate(int exitCode)
{
  // Only the flag and the code are set; this method closes nothing itself.
  FTerminated = true;
  // FExitCode only grows: Terminate(1) followed by Terminate(0) leaves 1.
  FExitCode = std::max(FExitCode, exitCode);
}

// ---- Shutdown ---------------------------------------------------------------------------

void TfrmVinter::FormDestroy()
{
  // Nothing may escape a destructor: a step that fails is reported and the
  // others still run.
  const auto step = [](auto routine)
  {
    try
    {
      routine();
    }
    catch (const std::exception &error)
    {
      // The error text goes to standard error, as nothing can be shown while the window is
      // destroyed.
      WriteErrorOutput(QString::fromUtf8(error.what()));
    }
  };
  step(
      []
      {
        TVinterLocalSettings &localSettings = VinterLocalSettings();
        // The printer name is taken only when printers exist, so an empty list does not erase the
        // stored choice.
        if (!Printers().Printers().isEmpty())
          localSettings.PrinterName = Printers().PrinterName();
        localSettings.Save();
      });
  step(
      [this]
      {
        const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
        // A competition not yet stored is saved as 0, which ReopenCompetition skips on the next
        // start.
        FFormStorage->SetStoredValue(KCompetitionID,
                                     competition.IsExisting() ? competition.GetCompetitionID() : 0);
        FFormStorage->SaveStoredValues();
        // Placement is saved only for a window that is visible, so a window never shown does not
        // overwrite the last placement kept.
        if (isVisible())
          FFormStorage->SaveFormPlacement();
      });
  // The panel is freed while the language listener and refresh hook are still registered; both are
  // removed just after.
  step([this] { FreeParticipantsPanel(); });
  // Outside step, so these two always run, even when an earlier step failed.
  LanguageManager().RemoveListener(FLanguageListener);
  SetMainWindowRefreshParticipants(nullptr);
}

void TfrmVinter::closeEvent(QCloseEvent *event)
{
  // The base class accepts the event; only an accepted close ends the program.
  QMainWindow::closeEvent(event);
  // Closing the main window ends the program, whatever other windows are open.
  if (event->isAccepted())
    QCoreApplication::quit();
}

void TfrmVinter::showEvent(QShowEvent *event)
{
  QMainWindow::showEvent(event);
  // The grid docked before the window was shown gets the keyboard now, so
  // that the arrows and Enter work at once.
  if (FFocusGrid && FParticipantsPanel)
    if (QWidget *grid = FParticipantsPanel->ParticipantsGrid())
      grid->setFocus(Qt::OtherFocusReason);
  // These three are shown on every show, each still only if its layer is available.
  SetActionsVisible({"actDatabaseSettings", "actHaeringControl", "actIntarsoControl"}, true);
}

// ---- The open competition ---------------------------------------------------------------

void TfrmVinter::ApplyCompetition()
{
  // Reset first, so each call builds the title afresh.
  setWindowTitle(KCaption);
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // With no competition the panel goes and only the items that need none stay visible.
  if (!competition.IsExisting())
  {
    FreeParticipantsPanel();
    SetNoCompetitionActionsVisible();
    return;
  }
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + competition.GetTitle());
  // Refreshed before the panel is created and the menu items are set.
  VnCompetitionCache().Refresh();
  // The old panel goes before the new one is docked, so the client layout holds at most one.
  FreeParticipantsPanel();
  const TCompetitionType competitionType = competition.GetCompetitionType();
  DockParticipantsPanel(competitionType);
  SetCompetitionActionsVisible(competitionType);

  TCompetitionLicenseTypeBO licenseType;
  licenseType.SetCompetitionID(competition.GetCompetitionID());
  TOutputSettings output;
  output.SetCompetitionID(competition.GetCompetitionID());
  {
    // Both settings load in one transaction, committed before their values are used.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(licenseType);
    scope->Load(output);
    scope.Commit();
  }
  // Trimmed and compared without case, so a padded or lower-case license type still matches;
  // SetCompetitionActionsVisible hid this item just before, so any other type keeps it hidden.
  if (licenseType.GetLicenseType().trimmed().compare(QLatin1String("FKPA"), Qt::CaseInsensitive) == 0)
    SetActionVisible(QStringLiteral("actPrintTeamsFKPA"), true);

  // Without a presentation language of its own the output follows the
  // interface.
  const QString presentationLanguage = output.GetPresentationLanguageCode();
  TLanguageManager &outputLanguage = OutputLanguageManager();
  // An empty code, or one SetLanguage refuses by returning false, falls back to the interface
  // language.
  if (presentationLanguage.isEmpty() || !outputLanguage.SetLanguage(presentationLanguage))
    outputLanguage.SetLanguage(LanguageManager().GetLanguageCode());

  const TVnLinkServices &links = LinkServices();
  // Each lane-control window is told only when its form exists and its apply routine is
  // registered.
  if (CallOr(links.HaeringMainFormExists, false) && links.HaeringApplyCompetition)
    links.HaeringApplyCompetition();
  if (CallOr(links.IntarsoMainFormExists, false) && links.IntarsoApplyCompetition)
    links.IntarsoApplyCompetition();
}

void TfrmVinter::DockParticipantsPanel(TCompetitionType competitionType)
{
  const TVnEntryServices &entry = EntryServices();
  TVnParticipantsPanelFactory create;
  // The short and long panels offer their grid to work in at once.
  bool focusGrid = false;
  // Any type not listed gets the short-competition panel.
  switch (competitionType)
  {
  case ctPeriodCompetition:
    create = entry.CreateParticipantsLongCompetition;
    focusGrid = true;
    break;
  case ctLeagueMatch:
    create = entry.CreateLigaParticipants;
    break;
  case ctTeamMatch:
    create = entry.CreateParticipantsTeamCompetition;
    break;
  default:
    create = entry.CreateParticipantsShortCompetition;
    focusGrid = true;
    break;
  }
  // A layer without that factory leaves the client area empty.
  if (!create)
    return;
  FParticipantsPanel = create();
  if (!FParticipantsPanel)
    return;
  QWidget *panel = FParticipantsPanel->ParticipantsPanel();
  if (panel)
  {
    // Remembered so FreeParticipantsPanel can find the widget again.
    FDockedPanel = panel;
    FClientLayout->addWidget(panel);
    panel->show();
  }
  // The list is filled once docked, even when the factory gave no widget.
  FParticipantsPanel->RefreshList();
  // Remembered for showEvent, because a panel docked before the window was shown gets the focus
  // there.
  FFocusGrid = focusGrid;
  if (focusGrid)
    if (QWidget *grid = FParticipantsPanel->ParticipantsGrid())
      grid->setFocus();
}

void TfrmVinter::FreeParticipantsPanel()
{
  FParticipantsPanel.reset();
  // The form frees its panel; should it not have, the panel goes here.
  delete FDockedPanel.data();
  // Cleared, so a second call deletes nothing.
  FDockedPanel.clear();
}

void TfrmVinter::RefreshParticipants()
{
  // Does nothing without a panel, so editors may call it while no competition is open.
  if (FParticipantsPanel)
    FParticipantsPanel->RefreshList();
}

void TfrmVinter::SetCompetitionActionsVisible(TCompetitionType competitionType)
{
  // Starts from a known state, with type-specific items hidden and common ones shown; each type
  // then adjusts.
  SetActionsVisible({"actEquipmentControlLayouts", "actExportToScorvexWeb", "actCompetitionRounds",
                     "actLigaMonitor", "actExportResultsLiveAsWeb", "actPrintTeamsFKPA"},
                    false);
  SetActionsVisible({"actCompetitionSettings", "actDisplaySettings", "actResultViews", "actTeams",
                     "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer", "actResultMonitor",
                     "actFinalMonitor", "actLaneMonitor", "actImportQueue", "actImportFromFile"},
                    true);
  // E.g. a league match ends with teams, programs, finals, result viewer, final and lane monitors
  // hidden and the Liga monitor shown.
  switch (competitionType)
  {
  case ctPeriodCompetition:
    SetActionVisible(QStringLiteral("actCompetitionRounds"), true);
    SetActionsVisible(
        {"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultMonitor", "actFinalMonitor"},
        false);
    break;
  case ctLeagueMatch:
    SetActionsVisible({"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer",
                       "actFinalMonitor", "actLaneMonitor"},
                      false);
    SetActionVisible(QStringLiteral("actLigaMonitor"), true);
    break;
  case ctTeamMatch:
    SetActionsVisible({"actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer",
                       "actFinalMonitor", "actLaneMonitor"},
                      false);
    break;
  case ctOpenMatch:
  case ctInternationalMatch:
  case ctSimpleMatch:
    SetActionsVisible({"actExportToScorvexWeb", "actExportResultsLiveAsWeb"}, true);
    break;
  // Other types keep the common set from above.
  default:
    break;
  }
}

void TfrmVinter::SetNoCompetitionActionsVisible()
{
  // Only hides; file, master data, print and import-from-file items stay as they are.
  SetActionsVisible({"actCompetitionSettings", "actCompetitionRounds", "actDisplaySettings", "actResultViews",
                     "actTeams", "actPrograms", "actFinalDisplays", "actFinals", "actResultViewer",
                     "actResultMonitor", "actFinalMonitor", "actLigaMonitor", "actLaneMonitor",
                     "actExportResultsLiveAsWeb", "actImportQueue", "actPrintTeamsFKPA"},
                    false);
}

void TfrmVinter::EnableAdminMode()
{
  // Shows the tools hidden at start and a few more, each still only if its layer is available.
  SetActionsVisible({"actEquipmentControlLayouts", "actLicenseTypes", "actTargetReaderTest",
                     "actLanguageEditor", "actRecalculate", "actAdminAdvanced", "actIntarsoControl"},
                    true);
  // Admin mode is passed to CompetitionManagement as well.
  CompetitionManagement().SetAdmin(true);
}

// ---- Actions ----------------------------------------------------------------------------

void TfrmVinter::ChoosePrinter()
{
  TfrmPrinterSetup::Execute(this);
}

void TfrmVinter::RestoreDatabase()
{
  // The overwrite question comes once the file is chosen, with its date and
  // size, so that one Enter cannot put an old backup over the day's work.
  // The panel's rows are read into its own dataset and hold nothing of the
  // connection; it goes once the database has been replaced.
  TVnDatabase &database = VnDatabase();
  // The callback reconnects and turns a failed connect into an Exception; the overwrite question
  // comes from ApplyLanguage.
  const bool restored = TVnDatabaseServices(database.GetConnection())
                            .RestoreDatabase(
                                QDir(GetDocumentsFolder()).filePath(QStringLiteral("Backup")),
                                [&database]
                                {
                                  if (!database.Connect(false))
                                    throw Exception(
                                        GetMessageText(QStringLiteral("NoDatabaseConnection"),
                                                       QStringLiteral("Geen verbinding met de database.")));
                                },
                                FOverwriteQuestion);
  // Nothing restored: panel and competition stay as they were.
  if (!restored)
    return;
  FreeParticipantsPanel();
  // The competition is reloaded by the same ID from the restored data.
  CompetitionManagement().LoadCompetition(CompetitionManagement().GetCompetition().GetCompetitionID());
  ApplyCompetition();
  RefreshParticipants();
}

void TfrmVinter::ChangeDatabaseSettings()
{
  if (!TfrmDatabaseSettings::Execute())
    return;
  TVnDatabase &database = VnDatabase();
  TCompetitionManagement &holder = CompetitionManagement();
  // -1 when nothing was open or no connection existed, so the test below loads nothing.
  const int competitionID = database.IsConnected() && holder.GetCompetition().IsExisting()
                                ? holder.GetCompetition().GetCompetitionID()
                                : -1;
  // The old connection closes and the competition is marked new before reconnecting to the new
  // settings.
  database.GetConnection().Close();
  holder.GetCompetition().MarkNew();
  try
  {
    // A false return skips the cache refresh and the reload, leaving the competition marked new.
    if (database.Connect(true))
    {
      VnCache().Refresh();
      if (competitionID > 0)
        holder.LoadCompetition(competitionID);
    }
  }
  catch (...)
  {
    // The window shows what is open now, whatever went wrong.
    ApplyCompetition();
    // Rethrown after the window has been brought in line with what is open.
    throw;
  }
  ApplyCompetition();
}

void TfrmVinter::ChooseCompetition()
{
  TCompetitionManagement &holder = CompetitionManagement();
  // 0 when none is open; the dialog may change competitionID in place, and only a true return
  // loads it.
  int competitionID = holder.GetCompetition().IsExisting() ? holder.GetCompetition().GetCompetitionID() : 0;
  if (!SetupServices().ExecuteCompetitions(competitionID))
    return;
  holder.LoadCompetition(competitionID);
  ApplyCompetition();
}

void TfrmVinter::ChooseLanguage()
{
  // In-out value: the dialog starts at the current interface language and may change it.
  QString code = LanguageManager().GetLanguageCode();
  if (!ShellServices().ChooseLanguage(code))
    return;
  LanguageManager().SetLanguage(code);
  // Kept in local settings, which FormDestroy saves.
  VinterLocalSettings().LanguageCode = code;

  QString presentationLanguage;
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  // Without an open competition or a connection the output simply follows the new interface
  // language.
  if (competition.IsExisting() && VnDatabase().IsConnected())
  {
    TOutputSettings output;
    output.SetCompetitionID(competition.GetCompetitionID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(output);
    scope.Commit();
    presentationLanguage = output.GetPresentationLanguageCode();
  }
  // The same fallback as in ApplyCompetition: an empty or refused presentation language gives the
  // interface one.
  if (presentationLanguage.isEmpty() || !OutputLanguageManager().SetLanguage(presentationLanguage))
    OutputLanguageManager().SetLanguage(code);
  RefreshParticipants();
}

void TfrmVinter::SwitchAdminMode()
{
  // The same access check as at start; a false return leaves the mode as it was.
  if (!TfrmSwitchAdminMode::Execute(VnDatabase().GetIniFileName()))
    return;
  FAdminMode = true;
  EnableAdminMode();
  const TVnLinkServices &links = LinkServices();
  // Open lane-control windows get their log replay at once; windows opened later get it in
  // ShowLaneControl.
  if (CallOr(links.HaeringMainFormExists, false) && links.HaeringShowLogReplay)
    links.HaeringShowLogReplay();
  if (CallOr(links.IntarsoMainFormExists, false) && links.IntarsoShowLogReplay)
    links.IntarsoShowLogReplay();
}

void TfrmVinter::ShowLaneControl(const std::function<QWidget *()> &window,
                                 const std::function<void()> &showLogReplay)
{
  QWidget *form = window();
  // A null form shows nothing and skips the log replay.
  if (!form)
    return;
  form->show();
  // Raised so an already open window comes to the front.
  form->raise();
  if (FAdminMode && showLogReplay)
    showLogReplay();
}

// ---- Help -------------------------------------------------------------------------------

QString FindHelpKeyword(QWidget *control)
{
  // Walks up the parent chain; a keyword of only whitespace counts as none.
  for (QWidget *widget = control; widget; widget = widget->parentWidget())
  {
    const QString keyword = widget->property("HelpKeyword").toString().trimmed();
    if (!keyword.isEmpty())
      return keyword;
  }
  return QString();
}

QString ContextHelpKeyword()
{
  // A modal dialog wins over the active window.
  QWidget *activeWindow = QApplication::activeModalWidget();
  if (!activeWindow)
    activeWindow = QApplication::activeWindow();
  QWidget *control = QApplication::focusWidget();
  if (!control)
    control = activeWindow;
  QString keyword = FindHelpKeyword(control);
  // When the focused control sits in another window than the active one, the active window's own
  // chain is tried as well.
  if (keyword.isEmpty() && control && activeWindow && control->window() != activeWindow)
    keyword = FindHelpKeyword(activeWindow);
  return keyword;
}

QUrl HelpUrl(const QString &helpFile, const QString &keyword)
{
  // E.g. keyword "mainform" adds the fragment #mainform to the file URL; an empty keyword opens
  // the file at its start.
  QUrl url = QUrl::fromLocalFile(helpFile);
  if (!keyword.isEmpty())
    url.setFragment(keyword);
  return url;
}

void TfrmVinter::OpenHelp(const QString &keyword)
{
  QDesktopServices::openUrl(HelpUrl(FHelpFile, keyword));
}

bool TfrmVinter::eventFilter(QObject *watched, QEvent *event)
{
  // F1 anywhere in the program opens the help at the keyword of the control
  // that has the focus, or of its window.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
      watched->isWidgetType() && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier)
  {
    OpenHelp(ContextHelpKeyword());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Backups ----------------------------------------------------------------------------

void TfrmVinter::BackupDatabase(const QString &target)
{
  const TBackupTarget backup = BackupTargetOf(target, GetDocumentsFolder());
  // A folder that cannot be made is reported by the backup itself.
  QDir().mkpath(backup.Folder);
  // The backup writes into the folder made above, under the file name from BackupTargetOf.
  VnDatabase().BackupDatabase(backup.Folder, backup.FileName);
}

// ---- Texts ------------------------------------------------------------------------------

void TfrmVinter::ApplyLanguage(TLanguageManager &manager)
{
  // The help file follows the interface language.
  FHelpFile = GetHelpFileName(manager, GetProgramFolder());

  // Keys are the action or menu name plus ".Caption", read under this prefix, with the built-in
  // Dutch caption as fallback.
  TLanguageLazyValueLookup texts(QStringLiteral("forms.vintermain"));
  texts.SetLanguageManager(manager);
  for (const TMenuText &text : KActionTexts)
    if (QAction *action = Action(QLatin1String(text.Name)))
      action->setText(texts.GetText(QLatin1String(text.Name) + QStringLiteral(".Caption"),
                                    QString::fromUtf8(text.Caption)));
  for (int i = 0; i < TopLevelMenuCount; ++i)
    FTopLevelMenus[i]->setTitle(
        texts.GetText(QLatin1String(KTopLevelMenus[i].Name) + QStringLiteral(".Caption"),
                      QString::fromUtf8(KTopLevelMenus[i].Caption)));

  // The same lookup is reused with other prefixes for the overwrite question and the grid export
  // caption.
  texts.SetKeyPrefix(QStringLiteral("messages"));
  // Kept for RestoreDatabase, which passes it to the restore routine.
  FOverwriteQuestion =
      texts.GetText(QStringLiteral("OverwriteCompleteDatabase"),
                    QStringLiteral("Weet u zeker dat de data (alle competities) overschreven mag worden?"));

  texts.SetKeyPrefix(QStringLiteral("global"));
  SetCvDBGridExportCaption(
      texts.GetText(QStringLiteral("MenuItem.ExportGrid.Caption"), QStringLiteral("Export naar bestand...")));

  // General words follow the same language.
  RegisterGeneralWords(manager);
}
