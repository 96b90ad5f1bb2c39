#include "app/mainwindow/vinter_main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/command_line.h"
#include "app/database.h"
#include "app/folders.h"
#include "app/general_texts.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/mainwindow/unattended_messages.h"
#include "app/printers.h"
#include "app/start_language.h"
#include "app/ui/ask_for_password_form.h"
#include "app/ui/db_grid.h"
#include "app/ui/form_storage.h"
#include "app/ui/message_boxes.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/output_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
const QString KCaption = QStringLiteral("Vinter");
const QString KCompetitionID = QStringLiteral("CompetitionID");
// At most this many login dialogs are shown.
constexpr int KMaxLoginDialogs = 3;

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
    {"actDatabaseBackup", "Backup database..."},
    {"actDatabaseSettings", "Database instellingen..."},
    {"actClose", "Sluiten"},
    {"actEquipmentControlLayouts", "Wapen -en kledingkeuring sjablonen..."},
    {"actLicenseTypes", "Licentie soorten..."},
    {"actPrintTeamsFKPA", "Afdrukken FKPA teams..."},
    {"actHaeringControl", "Haering control..."},
    {"actIntarsoControl", "Intarso control..."},
    {"actTargetReaderTest", "Test kaartlezer"},
    {"actLanguageEditor", "Taal beheer..."},
    {"actRecalculate", "Herberekenen totalen..."},
    {"actAdminAdvanced", "Advanced..."},
};

template <typename R, typename... A> R CallOr(const std::function<R(A...)> &routine, R otherwise, A... args)
{
  return routine ? routine(args...) : otherwise;
}
} // namespace

TfrmVinter::TfrmVinter(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("frmVinter"));
  setProperty("HelpKeyword", QStringLiteral("mainform"));
  setProperty("HelpContext", 1);
  setGeometry(44, 44, 798, 329);

  FClientArea = new QWidget(this);
  FClientArea->setObjectName(QStringLiteral("pnlClient"));
  FClientLayout = new QVBoxLayout(FClientArea);
  FClientLayout->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(FClientArea);

  CreateMenus();
  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KCompetitionID, 0);
  SetMainWindowRefreshParticipants([this] { RefreshParticipants(); });

  try
  {
    FormCreate(arguments);
  }
  catch (...)
  {
    // Without a window nothing may call back into it.
    LanguageManager().RemoveListener(FLanguageListener);
    SetMainWindowRefreshParticipants(nullptr);
    throw;
  }
}

TfrmVinter::~TfrmVinter()
{
  FormDestroy();
}

// ---- Menus and actions ----------------------------------------------------------------

void TfrmVinter::CreateMenus()
{
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("ammMain"));
  for (int i = 0; i < TopLevelMenuCount; ++i)
  {
    FTopLevelMenus[i] = bar->addMenu(QString::fromUtf8(KTopLevelMenus[i].Caption));
    FTopLevelMenus[i]->setObjectName(QString::fromUtf8(KTopLevelMenus[i].Name));
  }
  QMenu *file = FTopLevelMenus[0];
  AddAction(file, QStringLiteral("actDatabaseBackup"));
  AddAction(file, QStringLiteral("actDatabaseSettings"));
  file->addSeparator();
  AddAction(file, QStringLiteral("actClose"));
  AddAction(FTopLevelMenus[1], QStringLiteral("actEquipmentControlLayouts"));
  AddAction(FTopLevelMenus[2], QStringLiteral("actLicenseTypes"));
  AddAction(FTopLevelMenus[3], QStringLiteral("actPrintTeamsFKPA"));
  QMenu *extra = FTopLevelMenus[7];
  AddAction(extra, QStringLiteral("actHaeringControl"));
  AddAction(extra, QStringLiteral("actIntarsoControl"));
  extra->addSeparator();
  AddAction(extra, QStringLiteral("actTargetReaderTest"), false);
  AddAction(extra, QStringLiteral("actLanguageEditor"), false);
  AddAction(extra, QStringLiteral("actRecalculate"), false);
  AddAction(extra, QStringLiteral("actAdminAdvanced"), false);

  // An action without its work stays disabled, so that the menu offers
  // nothing it cannot do.
  for (QAction *action : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
    if (!action->objectName().isEmpty())
      action->setEnabled(false);
  Action(QStringLiteral("actClose"))->setEnabled(true);
  connect(Action(QStringLiteral("actClose")), &QAction::triggered, this, &QWidget::close);
  Action(QStringLiteral("actDatabaseBackup"))->setEnabled(true);
  connect(Action(QStringLiteral("actDatabaseBackup")), &QAction::triggered, this,
          [this] { RunEventHandler([this] { BackupDatabase(QString()); }); });
}

QAction *TfrmVinter::AddAction(QMenu *menu, const QString &name, bool visible)
{
  auto *action = new QAction(this);
  action->setObjectName(name);
  for (const TMenuText &text : KActionTexts)
    if (name == QLatin1String(text.Name))
      action->setText(QString::fromUtf8(text.Caption));
  action->setVisible(visible);
  menu->addAction(action);
  return action;
}

QMenu *TfrmVinter::TopLevelMenu(int index) const
{
  return index >= 0 && index < TopLevelMenuCount ? FTopLevelMenus[index] : nullptr;
}

QAction *TfrmVinter::Action(const QString &name) const
{
  return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// ---- Start-up ---------------------------------------------------------------------------

void TfrmVinter::FormCreate(const QStringList &arguments)
{
  TVinterLocalSettings &localSettings = VinterLocalSettings();
  localSettings.Load();

  TVnPrinters &printers = Printers();
  if (!printers.Printers().isEmpty())
    printers.SetPrinterIndex(printers.IndexOf(localSettings.PrinterName));

  FLanguageListener =
      LanguageManager().AddListener([this](TLanguageManager &manager) { ApplyLanguage(manager); });
  setWindowTitle(KCaption);

  FAdminMode = false;
  const TVinterCommandLine commandLine = TVinterCommandLine::Parse(arguments);
  // Backups from the command line run from a scheduled job, where nobody
  // answers a dialog: messages go to the error output instead.
  FUnattended = !commandLine.BackupTargets.isEmpty();
  TVnUnattendedMessages unattendedMessages(FUnattended);

  SelectStartLanguage(LanguageManager(),
                      StartLanguageCode(VnDatabase().GetIniFileName(), localSettings.LanguageCode));

  if (ConnectDatabase(commandLine))
  {
    try
    {
      InitFormStorage(*FFormStorage, true);
      ReopenCompetition(commandLine);
    }
    catch (const Exception &error)
    {
      // As any failing event: shown, and the window carries on.
      ShowExceptionMessage(error);
    }
    RunBackups(commandLine);
  }
}

bool TfrmVinter::ConnectDatabase(const TVinterCommandLine &commandLine)
{
  TVnDatabase &database = VnDatabase();
  try
  {
    if (commandLine.PasswordGiven)
      database.GetConnection().SetPassword(commandLine.Password);
    if (!database.TryConnect(false))
    {
      if (FUnattended)
      {
        // Nobody is there to type a password.
        WriteErrorOutput(QStringLiteral("Login: ") + QString::fromLatin1(TVnDatabase::LoginFailedText));
        Terminate(1);
        return false;
      }
      QString password = database.GetConnection().GetPassword();
      bool refused = true;
      for (int dialogs = 1; dialogs <= KMaxLoginDialogs && refused; ++dialogs)
      {
        if (!AskForPassword(password))
        {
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
    database.Connect(false);
  }
  catch (const Exception &error)
  {
    ShowMessageBox({QStringLiteral("Error"),
                    QStringLiteral("Error while trying to connect to the database:") +
                        QStringLiteral("\n\n") + error.Message(),
                    TMessageBoxIcon::Error, TMessageBoxButtons::Ok, false});
  }
  return true;
}

void TfrmVinter::ReopenCompetition(const TVinterCommandLine &commandLine)
{
  if (VnDatabase().IsConnected())
  {
    VnCache().Refresh();
    FFormStorage->RestoreStoredValues();
    const int competitionID = FFormStorage->StoredValue(KCompetitionID).toInt();
    if (competitionID > 0)
      CompetitionManagement().LoadCompetition(competitionID);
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
  Terminate(failed ? 1 : 0);
}

void TfrmVinter::Terminate(int exitCode)
{
  FTerminated = true;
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
      WriteErrorOutput(QString::fromUtf8(error.what()));
    }
  };
  step(
      []
      {
        TVinterLocalSettings &localSettings = VinterLocalSettings();
        if (!Printers().Printers().isEmpty())
          localSettings.PrinterName = Printers().PrinterName();
        localSettings.Save();
      });
  step(
      [this]
      {
        const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
        FFormStorage->SetStoredValue(KCompetitionID,
                                     competition.IsExisting() ? competition.GetCompetitionID() : 0);
        FFormStorage->SaveStoredValues();
        if (isVisible())
          FFormStorage->SaveFormPlacement();
      });
  step([this] { FreeParticipantsPanel(); });
  LanguageManager().RemoveListener(FLanguageListener);
  SetMainWindowRefreshParticipants(nullptr);
}

void TfrmVinter::closeEvent(QCloseEvent *event)
{
  QMainWindow::closeEvent(event);
  // Closing the main window ends the program, whatever other windows are open.
  if (event->isAccepted())
    QCoreApplication::quit();
}

void TfrmVinter::showEvent(QShowEvent *event)
{
  QMainWindow::showEvent(event);
  for (const char *name : {"actDatabaseSettings", "actHaeringControl", "actIntarsoControl"})
    Action(QLatin1String(name))->setVisible(true);
}

// ---- The open competition ---------------------------------------------------------------

void TfrmVinter::ApplyCompetition()
{
  setWindowTitle(KCaption);
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  if (!competition.IsExisting())
  {
    FreeParticipantsPanel();
    SetNoCompetitionActionsVisible();
    return;
  }
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + competition.GetTitle());
  VnCompetitionCache().Refresh();
  FreeParticipantsPanel();
  const int competitionType = competition.TCompetitionWrapper::GetCompetitionType();
  DockParticipantsPanel(competitionType);
  SetCompetitionActionsVisible(competitionType);

  TCompetitionLicenseTypeBO licenseType;
  licenseType.SetCompetitionID(competition.GetCompetitionID());
  TOutputSettings output;
  output.SetCompetitionID(competition.GetCompetitionID());
  {
    const std::unique_ptr<TFwCustomSQLTransaction> transaction =
        VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    // A read: committed whatever happens.
    try
    {
      transaction->Load(licenseType);
      transaction->Load(output);
    }
    catch (...)
    {
      try
      {
        transaction->Commit();
      }
      catch (...)
      {
      }
      throw;
    }
    transaction->Commit();
  }
  if (licenseType.GetLicenseType().trimmed().compare(QLatin1String("FKPA"), Qt::CaseInsensitive) == 0)
    Action(QStringLiteral("actPrintTeamsFKPA"))->setVisible(true);

  // Without a presentation language of its own the output follows the
  // interface.
  const QString presentationLanguage = output.GetPresentationLanguageCode();
  TLanguageManager &outputLanguage = OutputLanguageManager();
  if (presentationLanguage.isEmpty() || !outputLanguage.SetLanguage(presentationLanguage))
    outputLanguage.SetLanguage(LanguageManager().GetLanguageCode());

  const TVnLinkServices &links = LinkServices();
  if (CallOr(links.HaeringMainFormExists, false) && links.HaeringApplyCompetition)
    links.HaeringApplyCompetition();
}

void TfrmVinter::DockParticipantsPanel(int competitionType)
{
  const TVnEntryServices &entry = EntryServices();
  TVnParticipantsPanelFactory create;
  // The short and long panels offer their grid to work in at once.
  bool focusGrid = false;
  switch (competitionType)
  {
  case 1:
    create = entry.CreateParticipantsLongCompetition;
    focusGrid = true;
    break;
  case 3:
    create = entry.CreateLigaParticipants;
    break;
  case 5:
    create = entry.CreateParticipantsTeamCompetition;
    break;
  default:
    create = entry.CreateParticipantsShortCompetition;
    focusGrid = true;
    break;
  }
  if (!create)
    return;
  FParticipantsPanel = create();
  if (!FParticipantsPanel)
    return;
  QWidget *panel = FParticipantsPanel->ParticipantsPanel();
  if (panel)
  {
    FDockedPanel = panel;
    FClientLayout->addWidget(panel);
    panel->show();
  }
  FParticipantsPanel->RefreshList();
  if (focusGrid)
    if (QWidget *grid = FParticipantsPanel->ParticipantsGrid())
      grid->setFocus();
}

void TfrmVinter::FreeParticipantsPanel()
{
  FParticipantsPanel.reset();
  // The form frees its panel; should it not have, the panel goes here.
  delete FDockedPanel.data();
  FDockedPanel.clear();
}

void TfrmVinter::RefreshParticipants()
{
  if (FParticipantsPanel)
    FParticipantsPanel->RefreshList();
}

void TfrmVinter::SetCompetitionActionsVisible(int)
{
  Action(QStringLiteral("actEquipmentControlLayouts"))->setVisible(false);
  Action(QStringLiteral("actPrintTeamsFKPA"))->setVisible(false);
}

void TfrmVinter::SetNoCompetitionActionsVisible()
{
  Action(QStringLiteral("actPrintTeamsFKPA"))->setVisible(false);
}

void TfrmVinter::EnableAdminMode()
{
  for (const char *name : {"actEquipmentControlLayouts", "actLicenseTypes", "actTargetReaderTest",
                           "actLanguageEditor", "actRecalculate", "actAdminAdvanced", "actIntarsoControl"})
    Action(QLatin1String(name))->setVisible(true);
  CompetitionManagement().SetAdmin(true);
}

// ---- Backups ----------------------------------------------------------------------------

void TfrmVinter::BackupDatabase(const QString &target)
{
  const TBackupTarget backup = BackupTargetOf(target, GetDocumentsFolder());
  // A folder that cannot be made is reported by the backup itself.
  QDir().mkpath(backup.Folder);
  VnDatabase().BackupDatabase(backup.Folder, backup.FileName);
}

// ---- Texts ------------------------------------------------------------------------------

void TfrmVinter::ApplyLanguage(TLanguageManager &manager)
{
  FHelpFile = GetHelpFileName(manager, GetProgramFolder());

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

  texts.SetKeyPrefix(QStringLiteral("messages"));
  FOverwriteQuestion =
      texts.GetText(QStringLiteral("OverwriteCompleteDatabase"),
                    QStringLiteral("Weet u zeker dat de data (alle competities) overschreven mag worden?"));

  texts.SetKeyPrefix(QStringLiteral("global"));
  SetCvDBGridExportCaption(
      texts.GetText(QStringLiteral("MenuItem.ExportGrid.Caption"), QStringLiteral("Export naar bestand...")));

  RegisterGeneralWords(manager);
}
