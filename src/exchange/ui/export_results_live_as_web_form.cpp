/*
 * Runs a live results web site for the open competition. Once started, the window rewrites the
 * site's files on a repeating timer and, when enabled, sends the changed files to an FTP server on
 * a separate upload thread. A start runs StartLiveExport, StartConnected after the connect job,
 * StartWriteSite and StartUploaded, which starts the timer; each tick runs tmrExportTimer,
 * RunExportCycle, the upload, CycleUploaded and EndCycle. FRunning marks an active loop, FBusy a
 * start or cycle in flight, and FStopping a stop asked while busy; FUpload moves into each job and
 * back in UploadFinished.
 */
#include "exchange/ui/export_results_live_as_web_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "exchange/ftp_certificate_trust.h"
#include "exchange/live_site_files.h"
#include "exchange/live_site_upload.h"
#include "exchange/ui/choose_ftp_directory_form.h"
#include "exchange/ui/ftp_password_keyring.h"
#include "exchange/ui/live_upload_thread.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/final_displays.h"
#include "model/result_view.h"
#include "scoring/ui/result_view_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// Texts are looked up under this section, and each GetText call gives its own fallback.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ExportResultsLiveAsWeb"));

// Item data role under which each log row keeps its log kind.
constexpr int KKindRole = Qt::UserRole;

// Storage keys, each named after the widget and property it remembers.
const QString KResultViewID = QStringLiteral("ResultViewID");
const QString KHeaderText = QStringLiteral("edHeaderText.Text");
const QString KExportDirectory = QStringLiteral("edFTPExportDirectory.Text");
const QString KProgramNumber = QStringLiteral("edProgramNumber.Text");
const QString KServerName = QStringLiteral("edServerName.Text");
const QString KUserName = QStringLiteral("edUserName.Text");
const QString KUploadChanges = QStringLiteral("cbUploadChanges.Checked");
const QString KExportFinal = QStringLiteral("rbExportFinal.Checked");
const QString KExportProgramma = QStringLiteral("rbExportProgramma.Checked");
// Stored indexes. The result view is found again by KResultViewID instead, and the final display
// index is clamped to the list when the window is shown.
const QString KFinalDisplay = QStringLiteral("cbFinalDisplay.ItemIndex");
const QString KResultView = QStringLiteral("cbResultView.ItemIndex");

// The FTP password is kept for the process once typed, never in the
// settings, so that it is not written to disk in clear.
QString &ProcessFtpPassword()
{
  // A function-local static lives for the whole process, so a window that is freed and created
  // again still gets the password typed earlier.
  static QString password;
  return password;
}

// Null until LiveExportWindow creates the window. The QPointer goes back to null when the window
// is deleted, so a later call creates a fresh one.
QPointer<TfrmExportResultsLiveAsWeb> GWindow;
} // namespace

// Builds the settings, FTP and log tabs, the status bar, the buttons and the timer, connects the
// upload thread, registers the remembered values, takes an instance number and sets the buttons
// for the idle state. The site and upload objects are created here.
TfrmExportResultsLiveAsWeb::TfrmExportResultsLiveAsWeb(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      FSite(std::make_unique<TLiveSiteFiles>(VnDatabase().GetConnection())),
      FUpload(std::make_unique<TLiveSiteUpload>()), FResultViews(std::make_unique<TResultViews>()),
      FFinalDisplays(std::make_unique<TFinalDisplays>())
{
  setObjectName(QStringLiteral("frmExportResultsLiveAsWeb"));
  setWindowTitle(KTexts.GetText("Caption", "Live export results"));
  setMinimumSize(593, 314);
  setProperty("HelpKeyword", QStringLiteral("liveexport"));

  const auto label = [this](const char *name, const QString &text)
  {
    auto *result = new QLabel(text, this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  const auto edit = [this](const char *name, int maxLength)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(maxLength);
    return result;
  };
  const auto button = [this](const char *name, const QString &text)
  {
    auto *result = new QPushButton(text, this);
    result->setObjectName(QLatin1String(name));
    // The "..." buttons beside an edit stay small.
    if (text == QStringLiteral("..."))
      result->setMaximumWidth(result->fontMetrics().horizontalAdvance(text) + 24);
    return result;
  };

  pcLiveExport = new QTabWidget(this);
  pcLiveExport->setObjectName(QStringLiteral("pcLiveExport"));

  // Export settings.
  tsLiveResultsSettings = new QWidget(this);
  tsLiveResultsSettings->setObjectName(QStringLiteral("tsLiveResultsSettings"));
  gbExportView =
      new QGroupBox(KTexts.GetText("gbExportView.Caption", "Export scherm"), tsLiveResultsSettings);
  gbExportView->setObjectName(QStringLiteral("gbExportView"));
  rbExportProgramma =
      new QRadioButton(KTexts.GetText("rbExportProgramma.Caption", ">general.Program"), gbExportView);
  rbExportProgramma->setObjectName(QStringLiteral("rbExportProgramma"));
  rbExportProgramma->setChecked(true);
  rbExportFinal = new QRadioButton(KTexts.GetText("rbExportFinal.Caption", ">general.Final"), gbExportView);
  rbExportFinal->setObjectName(QStringLiteral("rbExportFinal"));
  auto *modes = new QHBoxLayout(gbExportView);
  modes->addWidget(rbExportProgramma);
  modes->addWidget(rbExportFinal);
  modes->addStretch();

  lblResultView = label("lblResultView", KTexts.GetText("lblResultView.Caption", ">general.ResultView"));
  cbResultView = new QComboBox(this);
  cbResultView->setObjectName(QStringLiteral("cbResultView"));
  cbResultView->setMaxVisibleItems(12);
  // Index 0 is "None" with a null view pointer, and SelectedResultView returns null for it.
  cbResultView->addItem(KTexts.GetText("None", ">general.None"), QVariant::fromValue<void *>(nullptr));
  btnEditResultView = button("btnEditResultView", QStringLiteral("..."));
  lblProgramNumber =
      label("lblProgramNumber", KTexts.GetText("lblProgramNumber.Caption", "Programma nummer"));
  edProgramNumber = edit("edProgramNumber", 6);
  // Digits only: every other key or pasted character is refused.
  edProgramNumber->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edProgramNumber));
  lblHeaderText = label("lblHeaderText", KTexts.GetText("lblHeaderText.Caption", "Kop tekst"));
  edHeaderText = edit("edHeaderText", 255);
  // Default header with the discipline and category class placeholders named in the tool tip.
  edHeaderText->setText(QStringLiteral("[D] [C]"));
  edHeaderText->setToolTip(QStringLiteral("[D] = Discipline, [C] = Category class, [P] = Program number"));
  lblFinalDisplay = label("lblFinalDisplay", KTexts.GetText("lblFinalDisplay.Caption", "Finale weergave"));
  cbFinalDisplay = new QComboBox(this);
  cbFinalDisplay->setObjectName(QStringLiteral("cbFinalDisplay"));

  auto *settings = new QGridLayout(tsLiveResultsSettings);
  settings->addWidget(gbExportView, 0, 0, 1, 3);
  settings->addWidget(lblResultView, 1, 0);
  settings->addWidget(cbResultView, 1, 1);
  settings->addWidget(btnEditResultView, 1, 2);
  settings->addWidget(lblProgramNumber, 2, 0);
  settings->addWidget(edProgramNumber, 2, 1);
  settings->addWidget(lblHeaderText, 3, 0);
  settings->addWidget(edHeaderText, 3, 1);
  settings->addWidget(lblFinalDisplay, 4, 0);
  settings->addWidget(cbFinalDisplay, 4, 1);
  settings->setColumnStretch(1, 1);
  settings->setRowStretch(5, 1);
  for (QWidget *w : std::initializer_list<QWidget *>{lblResultView, cbResultView, btnEditResultView,
                                                     lblProgramNumber, edProgramNumber, lblHeaderText,
                                                     edHeaderText, lblFinalDisplay, cbFinalDisplay})
    w->setParent(tsLiveResultsSettings);
  pcLiveExport->addTab(tsLiveResultsSettings, KTexts.GetText("tsLiveResultsSettings.Caption", "Uitvoer"));

  // FTP settings.
  tsFTPSettings = new QWidget(this);
  tsFTPSettings->setObjectName(QStringLiteral("tsFTPSettings"));
  cbUploadChanges =
      new QCheckBox(KTexts.GetText("cbUploadChangesToFTP.Caption", "Verzenden wijzigingen via FTP"), this);
  cbUploadChanges->setObjectName(QStringLiteral("cbUploadChanges"));
  // Uploading starts on; RestoreRemembered replaces this with the stored choice.
  cbUploadChanges->setChecked(true);
  lblServerName = label("lblServerName", KTexts.GetText("lblServerName.Caption", "Servernaam"));
  edServerName = edit("edServerName", 150);
  lblUserName = label("lblUserName", KTexts.GetText("lblUserName.Caption", "Login naam"));
  edUserName = edit("edUserName", 150);
  lblPassword = label("lblPassword", KTexts.GetText("lblPassword.Caption", "Wachtwoord"));
  edPassword = edit("edPassword", 150);
  edPassword->setEchoMode(QLineEdit::Password);
  // Filled from the process-wide password, so a re-created window keeps what was typed.
  edPassword->setText(ProcessFtpPassword());
  lblKeyringNotice =
      label("lblKeyringNotice",
            KTexts.GetText("lblKeyringNotice.Caption",
                           "Er draait geen wachtwoordkluis (keyring) op dit bureaublad: het wachtwoord wordt "
                           "alleen onthouden tot het programma sluit."));
  lblKeyringNotice->setWordWrap(true);
  // Shown only when ProbeFtpKeyring reports no keyring, which it checks on a first show.
  lblKeyringNotice->setVisible(false);
  lblExportDirectory =
      label("lblExportDirectory", KTexts.GetText("lblExportDirectory.Caption", "Export locatie"));
  edFTPExportDirectory = edit("edFTPExportDirectory", 300);
  btnEditFTPDirectory = button("btnEditFTPDirectory", QStringLiteral("..."));
  auto *ftp = new QGridLayout(tsFTPSettings);
  ftp->addWidget(cbUploadChanges, 0, 0, 1, 3);
  ftp->addWidget(lblServerName, 1, 0);
  ftp->addWidget(edServerName, 1, 1, 1, 2);
  ftp->addWidget(lblUserName, 2, 0);
  ftp->addWidget(edUserName, 2, 1, 1, 2);
  ftp->addWidget(lblPassword, 3, 0);
  ftp->addWidget(edPassword, 3, 1, 1, 2);
  ftp->addWidget(lblKeyringNotice, 4, 1, 1, 2);
  ftp->addWidget(lblExportDirectory, 5, 0);
  ftp->addWidget(edFTPExportDirectory, 5, 1);
  ftp->addWidget(btnEditFTPDirectory, 5, 2);
  ftp->setColumnStretch(1, 1);
  ftp->setRowStretch(6, 1);
  for (QWidget *w : std::initializer_list<QWidget *>{
           cbUploadChanges, lblServerName, edServerName, lblUserName, edUserName, lblPassword, edPassword,
           lblKeyringNotice, lblExportDirectory, edFTPExportDirectory, btnEditFTPDirectory})
    w->setParent(tsFTPSettings);
  pcLiveExport->addTab(tsFTPSettings, KTexts.GetText("tsFTPSettings.Caption", "FTP"));

  // Log.
  tsLogBook = new QWidget(this);
  tsLogBook->setObjectName(QStringLiteral("tsLogBook"));
  lvLogBook = new QTreeWidget(tsLogBook);
  lvLogBook->setObjectName(QStringLiteral("lvLogBook"));
  lvLogBook->setColumnCount(2);
  lvLogBook->setHeaderLabels(
      {KTexts.GetText("lvLogBook.ColumnTime", "Tijd"), KTexts.GetText("lvLogBook.ColumnMessage", "Melding")});
  lvLogBook->setRootIsDecorated(false);
  lvLogBook->setUniformRowHeights(true);
  lvLogBook->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvLogBook->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvLogBook->header()->setStretchLastSection(true);
  // The time column fits a whole date and time of the user's format, so
  // the minutes and seconds of an entry are never cut off.
  lvLogBook->setColumnWidth(
      0, lvLogBook->fontMetrics().horizontalAdvance(FormatDateTime(
             QStringLiteral("c"), QDateTimeToDateTime(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58))),
             UserFormatSettings())) +
             2 * lvLogBook->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8);
  auto *log = new QVBoxLayout(tsLogBook);
  log->addWidget(lvLogBook);
  pcLiveExport->addTab(tsLogBook, KTexts.GetText("tsLogBook.Caption", "Log"));

  sbLiveExport = new QStatusBar(this);
  sbLiveExport->setObjectName(QStringLiteral("sbLiveExport"));
  sbLiveExport->setSizeGripEnabled(false);
  FStatusPanel = new QLabel(sbLiveExport);
  FStatusPanel->setObjectName(QStringLiteral("sbLiveExportPanel"));
  FStatusPanel->setMinimumWidth(350);
  sbLiveExport->addWidget(FStatusPanel);

  btnStart = button("btnStart", KTexts.GetText("btnStart.Caption", ">general.Start"));
  btnStop = button("btnStop", KTexts.GetText("btnStop.Caption", ">general.Stop"));
  btnStop->setEnabled(false);
  btnReset = button("btnReset", KTexts.GetText("btnReset.Caption", ">general.Reset"));
  btnClose = button("btnClose", KTexts.GetText("btnClose.Caption", ">general.Close"));
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnStart);
  buttons->addWidget(btnStop);
  buttons->addWidget(btnReset);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pcLiveExport, 1);
  layout->addLayout(buttons);
  layout->addWidget(sbLiveExport);
  resize(620, 360);

  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("tmrExport"));
  // The timer repeats, but each tick stops it and EndCycle restarts it. Cycles therefore never
  // overlap, and the interval counts from the end of the previous cycle.
  FTimer->setSingleShot(false);
  FTimer->setInterval(KProgramInterval);
  connect(FTimer, &QTimer::timeout, this, &TfrmExportResultsLiveAsWeb::tmrExportTimer);

  connect(btnStart, &QPushButton::clicked, this, &TfrmExportResultsLiveAsWeb::btnStartClick);
  connect(btnStop, &QPushButton::clicked, this, &TfrmExportResultsLiveAsWeb::btnStopClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmExportResultsLiveAsWeb::btnCloseClick);
  connect(btnReset, &QPushButton::clicked, this, &TfrmExportResultsLiveAsWeb::btnResetClick);
  connect(btnEditResultView, &QPushButton::clicked, this,
          &TfrmExportResultsLiveAsWeb::btnEditResultViewClick);
  connect(btnEditFTPDirectory, &QPushButton::clicked, this,
          &TfrmExportResultsLiveAsWeb::btnEditFTPDirectoryClick);
  // Any change to what the lists show marks them for a rewrite on the next cycle, even when no
  // result changed.
  connect(cbResultView, qOverload<int>(&QComboBox::activated), this, [this] { FSettingsChanged = true; });
  connect(edHeaderText, &QLineEdit::textEdited, this, [this] { FSettingsChanged = true; });
  connect(edProgramNumber, &QLineEdit::textEdited, this, [this] { FSettingsChanged = true; });
  // Every change, whether typed or set by code, is copied to the process-wide password.
  connect(edPassword, &QLineEdit::textChanged, this,
          [](const QString &text) { ProcessFtpPassword() = text; });
  for (QRadioButton *rb : {rbExportProgramma, rbExportFinal})
    connect(rb, &QRadioButton::clicked, this,
            [this]
            {
              // The new mode's interval is applied first, then a tick runs at once. The tick
              // returns straight away unless the loop is running and idle.
              ApplyTimerInterval();
              tmrExportTimer();
            });

  // Site messages go to the log as information, and its progress goes to the status bar.
  FSite->OnLog = [this](const QString &text) { AddLog(text, TLiveSiteUpload::lkInformation); };
  FSite->OnStatus = [this](const QString &text) { SetStatus(text); };
  // The connects and transfers run on the upload thread for as long as the
  // server takes; this window keeps answering and hears of them by queued
  // signals. Nothing else starts meanwhile: a timer tick or a mode switch
  // finds the cycle busy, and Start, Reset and the FTP settings are
  // disabled until the job is back.
  FUploadThread = std::make_unique<TLiveUploadThread>();
  connect(FUploadThread.get(), &TLiveUploadThread::Log, this, &TfrmExportResultsLiveAsWeb::AddLog);
  connect(FUploadThread.get(), &TLiveUploadThread::Status, this, &TfrmExportResultsLiveAsWeb::SetStatus);
  connect(FUploadThread.get(), &TLiveUploadThread::Finished, this,
          &TfrmExportResultsLiveAsWeb::UploadFinished);
  // A replaceable folder chooser. The default browses the server with the current upload settings,
  // starting from the given path and writing the choice back into it.
  ChooseFolder = [this](QString &path)
  { return TfrmChooseFTPDirectory::ChooseFTPDirectory(FUpload->Settings, path, path); };

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(KHeaderText, edHeaderText->text());
  FFormStorage->AddStoredValue(KExportDirectory, QString());
  FFormStorage->AddStoredValue(KProgramNumber, QString());
  FFormStorage->AddStoredValue(KServerName, QString());
  FFormStorage->AddStoredValue(KUserName, QString());
  // Defaults: upload on, program mode, no display or view index (-1) and no view ID (0).
  FFormStorage->AddStoredValue(KUploadChanges, true);
  FFormStorage->AddStoredValue(KExportFinal, false);
  FFormStorage->AddStoredValue(KExportProgramma, true);
  FFormStorage->AddStoredValue(KFinalDisplay, -1);
  FFormStorage->AddStoredValue(KResultView, -1);
  FFormStorage->AddStoredValue(KResultViewID, 0);

  // Runs before the first show, so the title and instance folder are settled before any site is
  // written.
  NumberInstance();
  pcLiveExport->setCurrentWidget(tsLiveResultsSettings);
  UpdateButtons();
}

// Tears down in order: the timer first so no tick starts, then the upload thread, then the client
// if the upload state is back with the window, then the final monitor.
TfrmExportResultsLiveAsWeb::~TfrmExportResultsLiveAsWeb()
{
  FTimer->stop();
  // Stops a job still at work and waits for it (bounded); the job holds the
  // upload state then, and frees it.
  FUploadThread.reset();
  // FUpload is null while a job holds it, and there is then no client to free here.
  if (FUpload)
    FUpload->FreeClient();
  FSite->ReleaseFinalMonitor();
}

// Takes the lowest free number from 1 to 99 by trying each lock file without waiting. The lock
// object is kept in FInstanceLock, so the number stays taken while the window lives.
void TfrmExportResultsLiveAsWeb::NumberInstance()
{
  // Every program instance on this computer holds the lock of its number
  // for as long as its window lives; the first free number is ours.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Without a runtime folder, the temp folder is used.
  if (folder.isEmpty())
    folder = QDir::tempPath();
  QDir().mkpath(folder);
  for (int n = 1; n < 100; ++n)
  {
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/vinter-live-export-%1.lock").arg(n));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
      continue;
    FInstanceLock = std::move(lock);
    FInstanceNumber = n;
    break;
  }
  // Example: with 1 and 2 held by other instances, this window takes 3, shows " 3" after its title
  // and writes its site under "i3/". Instance 1 keeps the plain title and folder.
  if (FInstanceNumber >= 2)
  {
    setWindowTitle(windowTitle() + u' ' + QString::number(FInstanceNumber));
    FSite->InstanceFolder = u'i' + QString::number(FInstanceNumber) + u'/';
  }
}

// Clock, when set, replaces the system time for log stamps and elapsed times.
QDateTime TfrmExportResultsLiveAsWeb::Time() const
{
  return Clock ? Clock() : QDateTime::currentDateTime();
}

// Puts the stored texts, the upload choice and the mode back. The result view and final display
// are chosen in ShowLiveExport, after their lists are read.
void TfrmExportResultsLiveAsWeb::RestoreRemembered()
{
  FFormStorage->RestoreStoredValues();
  edHeaderText->setText(FFormStorage->StoredValue(KHeaderText).toString());
  edFTPExportDirectory->setText(FFormStorage->StoredValue(KExportDirectory).toString());
  edProgramNumber->setText(FFormStorage->StoredValue(KProgramNumber).toString());
  edServerName->setText(FFormStorage->StoredValue(KServerName).toString());
  edUserName->setText(FFormStorage->StoredValue(KUserName).toString());
  cbUploadChanges->setChecked(FFormStorage->StoredValue(KUploadChanges).toBool());
  // Program mode unless final was stored, so exactly one mode ends up checked.
  if (FFormStorage->StoredValue(KExportFinal).toBool())
    rbExportFinal->setChecked(true);
  else
    rbExportProgramma->setChecked(true);
}

// Runs on every hide, so closing keeps the settings too. Unlike the restore, it also persists the
// values itself.
void TfrmExportResultsLiveAsWeb::SaveRemembered()
{
  FFormStorage->SetStoredValue(KHeaderText, edHeaderText->text());
  FFormStorage->SetStoredValue(KExportDirectory, edFTPExportDirectory->text());
  FFormStorage->SetStoredValue(KProgramNumber, edProgramNumber->text());
  FFormStorage->SetStoredValue(KServerName, edServerName->text());
  FFormStorage->SetStoredValue(KUserName, edUserName->text());
  FFormStorage->SetStoredValue(KUploadChanges, cbUploadChanges->isChecked());
  FFormStorage->SetStoredValue(KExportFinal, rbExportFinal->isChecked());
  FFormStorage->SetStoredValue(KExportProgramma, rbExportProgramma->isChecked());
  FFormStorage->SetStoredValue(KFinalDisplay, cbFinalDisplay->currentIndex());
  FFormStorage->SetStoredValue(KResultView, cbResultView->currentIndex());
  // The view is found again by its ID, also after views were added.
  if (const TResultView *view = SelectedResultView())
    FFormStorage->SetStoredValue(KResultViewID, view->GetResultViewID());
  else
    FFormStorage->SetStoredValue(KResultViewID, 0);
  FFormStorage->SaveStoredValues();
}

// Shows and raises the window. When idle, it first reads the competition's result views and final
// displays, refills both combos and reselects the remembered choices. On a first show it also
// restores the settings and asks the keyring for its state and the password.
void TfrmExportResultsLiveAsWeb::ShowLiveExport()
{
  // A start or cycle in progress works with the views and displays read
  // now; they are read again the next time the window opens.
  if (FBusy)
  {
    show();
    raise();
    activateWindow();
    return;
  }
  // Only when the window was hidden, so a show while it is visible keeps the user's unsaved edits.
  if (!isVisible())
  {
    RestoreRemembered();
    ProbeFtpKeyring(
        [window = QPointer<TfrmExportResultsLiveAsWeb>(this)](bool available)
        {
          // The window may be gone before the answer arrives; the QPointer is then null and the
          // answer is dropped.
          if (window)
            window->lblKeyringNotice->setVisible(!available);
        });
    if (edPassword->text().isEmpty())
      ReadFtpPassword(edServerName->text().trimmed(), edUserName->text(),
                      [window = QPointer<TfrmExportResultsLiveAsWeb>(this)](const QString &password)
                      {
                        // A password typed while the keyring was being read is not overwritten.
                        if (window && window->edPassword->text().isEmpty())
                          window->edPassword->setText(password);
                      });
  }
  const int competitionID = CompetitionManagement().GetCompetition().GetCompetitionID();
  FResultViews->Clear();
  FResultViews->SetCompetitionID(competitionID);
  FFinalDisplays->Clear();
  FFinalDisplays->SetCompetitionID(competitionID);
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(*FResultViews);
    scope->Load(*FFinalDisplays);
    scope.Commit();
  }

  cbResultView->clear();
  cbResultView->addItem(KTexts.GetText("None", ">general.None"), QVariant::fromValue<void *>(nullptr));
  for (int i = 0; i < FResultViews->GetCount(); ++i)
    cbResultView->addItem(FResultViews->GetItem(i)->GetDescription(),
                          QVariant::fromValue<void *>(FResultViews->GetItem(i)));
  cbFinalDisplay->clear();
  for (int i = 0; i < FFinalDisplays->GetCount(); ++i)
    cbFinalDisplay->addItem(FFinalDisplays->GetItem(i)->GetDescription(),
                            FFinalDisplays->GetItem(i)->GetFinalDisplayID());
  if (cbFinalDisplay->count() == 0)
  {
    // Without displays the final mode cannot run, so program mode is forced.
    rbExportFinal->setEnabled(false);
    rbExportProgramma->setChecked(true);
  }
  else
  {
    const int stored = FFormStorage->StoredValue(KFinalDisplay).toInt();
    // Example: a stored index of 3 with two displays selects 0, and so does a stored -1.
    cbFinalDisplay->setCurrentIndex(stored >= 0 && stored < cbFinalDisplay->count() ? stored : 0);
    rbExportFinal->setEnabled(true);
  }

  const int storedID = FFormStorage->StoredValue(KResultViewID).toInt();
  int selected = 0;
  // Starts at 1 to skip "None", whose null pointer must not be dereferenced. With no match, "None"
  // stays selected.
  for (int i = 1; i < cbResultView->count(); ++i)
    if (static_cast<TResultView *>(cbResultView->itemData(i).value<void *>())->GetResultViewID() == storedID)
    {
      selected = i;
      break;
    }
  cbResultView->setCurrentIndex(selected);
  // The lists follow the views just read.
  FSettingsChanged = true;
  UpdateButtons();
  show();
  raise();
  activateWindow();
}

// Example: "042" gives 42, and an empty edit gives -1.
int TfrmExportResultsLiveAsWeb::ProgramNumber() const
{
  bool ok = false;
  const int number = edProgramNumber->text().toInt(&ok);
  return ok ? number : -1;
}

// Returns the display ID kept as item data, or -1 when there are no displays.
int TfrmExportResultsLiveAsWeb::FinalDisplayID() const
{
  return cbFinalDisplay->currentIndex() >= 0 ? cbFinalDisplay->currentData().toInt() : -1;
}

TResultView *TfrmExportResultsLiveAsWeb::SelectedResultView() const
{
  if (cbResultView->currentIndex() <= 0)
    return nullptr;
  return static_cast<TResultView *>(cbResultView->currentData().value<void *>());
}

bool TfrmExportResultsLiveAsWeb::FinalMode() const
{
  return rbExportFinal->isChecked();
}

// Copies the window's choices into the site writer. It runs at every start and cycle, so edits
// made while running take effect on the next cycle.
void TfrmExportResultsLiveAsWeb::ApplySiteInputs()
{
  FSite->ExportMode = FinalMode() ? TLiveSiteFiles::emFinal : TLiveSiteFiles::emProgram;
  FSite->ResultView = SelectedResultView();
  FSite->ProgramNumber = ProgramNumber();
  FSite->HeaderText = edHeaderText->text();
  FSite->FinalDisplayID = FinalDisplayID();
  FSite->LanguageCode = OutputLanguageManager().GetLanguageCode();
}

// Copies the FTP fields into the upload state. FUpload must be back with the window, which holds
// when not busy and in every callback after UploadFinished.
void TfrmExportResultsLiveAsWeb::ApplyFTPSettings()
{
  // The texts of the client's errors are read here, on this thread.
  FUpload->Texts = TFtpTexts::Lookup();
  FUpload->Settings.Host = edServerName->text().trimmed();
  FUpload->Settings.UserName = edUserName->text();
  FUpload->Settings.Password = edPassword->text();
  // A certificate the user trusted for this host (local settings).
  FUpload->Settings.PinnedPublicKey = TrustedFtpKeyPin(FUpload->Settings.Host);
  FUpload->ExportDirectory = edFTPExportDirectory->text();
  FUpload->Enabled = cbUploadChanges->isChecked();
}

void TfrmExportResultsLiveAsWeb::SyncExportDirectory()
{
  // An empty remote folder is the server's folder at the first connect.
  if (edFTPExportDirectory->text().isEmpty() && !FUpload->ExportDirectory.isEmpty())
    edFTPExportDirectory->setText(FUpload->ExportDirectory);
}

void TfrmExportResultsLiveAsWeb::ApplyTimerInterval()
{
  FTimer->setInterval(FinalMode() ? KFinalInterval : KProgramInterval);
}

// Start, Reset and the FTP tab need a fully idle window, with neither the loop nor a start or
// cycle at work.
void TfrmExportResultsLiveAsWeb::UpdateButtons()
{
  const bool idle = !FRunning && !FBusy;
  btnStart->setEnabled(idle);
  // A start or cycle at work can be stopped too, once.
  btnStop->setEnabled((FRunning || FBusy) && !FStopping);
  btnReset->setEnabled(idle);
  // The FTP tab is disabled while a job holds the upload state.
  tsFTPSettings->setEnabled(idle);
  // Painted at once, without running the event loop: a start holds this
  // thread while it writes the site.
  repaint();
}

// Repainted at once for the same reason as the buttons.
void TfrmExportResultsLiveAsWeb::SetStatus(const QString &text)
{
  FStatusPanel->setText(text);
  FStatusPanel->repaint();
}

// Inserts the entry at the top, so the newest comes first. Error entries get a red-tinted
// background with black text so they stay readable in any palette.
void TfrmExportResultsLiveAsWeb::AddLog(const QString &message, int kind)
{
  const QDateTime now = Time();
  auto *item = new QTreeWidgetItem;
  item->setText(0, FormatDateTime(QStringLiteral("c"), QDateTimeToDateTime(now), UserFormatSettings()));
  item->setText(1, message);
  item->setData(0, KKindRole, kind);
  item->setToolTip(0, message);
  item->setToolTip(1, message);
  if (kind == TLiveSiteUpload::lkError)
    for (int column = 0; column < 2; ++column)
    {
      item->setBackground(column, QColor(0xFF, 0xA0, 0xA0));
      item->setForeground(column, QColor(Qt::black));
    }
  // Updates are off during the insert and trim, so the list is painted once.
  lvLogBook->setUpdatesEnabled(false);
  lvLogBook->insertTopLevelItem(0, item);
  // Trimmed only while running: when the count reaches KLogLinesLimit, the oldest rows at the
  // bottom are deleted down to KLogLinesKept. A stopped window keeps its whole log.
  if (lvLogBook->topLevelItemCount() >= KLogLinesLimit && FRunning)
    while (lvLogBook->topLevelItemCount() > KLogLinesKept)
      delete lvLogBook->takeTopLevelItem(lvLogBook->topLevelItemCount() - 1);
  lvLogBook->setUpdatesEnabled(true);
  lvLogBook->viewport()->repaint();
}

// Ignored while a loop or a start is at work.
void TfrmExportResultsLiveAsWeb::btnStartClick()
{
  if (FRunning || FBusy)
    return;
  // Uploading needs a server: say so before the start fails on it.
  if (cbUploadChanges->isChecked() && edServerName->text().trimmed().isEmpty())
  {
    ShowWarningMessage(
        KTexts.GetText("MessageNoFTPServer",
                       "Er is geen FTP server ingevuld. Vul op het tabblad FTP de servernaam in, of zet "
                       "\"Verzenden wijzigingen via FTP\" uit om alleen in de map op deze computer te "
                       "exporteren."));
    pcLiveExport->setCurrentWidget(tsFTPSettings);
    edServerName->setFocus();
    return;
  }
  StartLiveExport();
}

// Marks the window busy, resets the stop and trust flags and the start time, and runs the first
// start step. The start then continues in the upload jobs' callbacks.
void TfrmExportResultsLiveAsWeb::StartLiveExport()
{
  FBusy = true;
  FStopping = false;
  // One certificate question per start.
  FTrustAsked = false;
  FStarted = Time();
  UpdateButtons();
  StartStep(
      [this]
      {
        // The site always shows the competition open now; another one than
        // the last run's is built from scratch.
        FSite->LoadCompetition();
        const int competitionID = CompetitionManagement().GetCompetition().GetCompetitionID();
        // Example: after a run for competition 4, a start with 5 open resets the site and forces a
        // rewrite of the lists. A start with 4 open again keeps the site's state.
        if (competitionID != FLastCompetitionID)
        {
          FSite->Reset();
          FSettingsChanged = true;
        }
        FLastCompetitionID = competitionID;
        ApplySiteInputs();
        AddLog(QStringLiteral("Use export directory: ") + QDir::toNativeSeparators(FSite->GetLiveFolder()),
               TLiveSiteUpload::lkInformation);
        ApplyFTPSettings();
        // Without uploading there is no connect, and the site is written at once.
        if (!cbUploadChanges->isChecked())
        {
          StartWriteSite();
          return;
        }
        SetStatus(QStringLiteral("Connecting to FTP server..."));
        RunUpload(TLiveUploadJob::jaConnectForStart, &TfrmExportResultsLiveAsWeb::StartConnected);
      });
}

// Runs one step of a start. A std::exception ends the start, leaves the window idle and logs the
// error. LogFailure reads the current exception, so it must be called inside the handler.
void TfrmExportResultsLiveAsWeb::StartStep(const std::function<void()> &step)
{
  try
  {
    step();
  }
  catch (const std::exception &)
  {
    LogFailure();
    SetStatus(QStringLiteral("Stopped with error"));
    FRunning = false;
    FBusy = false;
    FStopping = false;
    UpdateButtons();
  }
}

// Continues a start after the connect job. An untrusted certificate may be trusted once and the
// connect retried, any other failure ends the start through StartStep, and a stop ends it quietly.
void TfrmExportResultsLiveAsWeb::StartConnected(TLiveUploadJob &job)
{
  StartStep(
      [this, &job]
      {
        if (job.Outcome == TLiveUploadJob::joFailed && !FStopping)
        {
          try
          {
            // Rethrown here so that only the certificate error is handled; other errors leave the
            // lambda for StartStep.
            std::rethrow_exception(job.Error);
          }
          catch (const EFtpUntrustedCertificate &error)
          {
            // Shown to the user, who may trust it for this host; the start
            // goes on only then.
            if (FTrustAsked || !AskToTrustFtpCertificate(error.Certificate))
              throw;
            FTrustAsked = true;
            FUpload->Settings.PinnedPublicKey = error.Certificate.PublicKeyPin;
            // The retry calls back into this method. FTrustAsked then makes a second untrusted
            // answer end the start instead of asking again.
            RunUpload(TLiveUploadJob::jaConnect, &TfrmExportResultsLiveAsWeb::StartConnected);
            return;
          }
        }
        // A failure while stopping also gets here and ends as a stop, not as an error.
        if (EndedByStop(job))
          return;
        SyncExportDirectory();
        // The server took the password: the keyring keeps it for next time.
        WriteFtpPassword(FUpload->Settings.Host, FUpload->Settings.UserName, FUpload->Settings.Password);
        StartWriteSite();
      });
}

// Writes the whole site once and then uploads it. It writes the redistributed files, the target
// images and the changed results, then the final image in final mode or the result lists in
// program mode. Its exceptions reach the StartStep of its caller.
void TfrmExportResultsLiveAsWeb::StartWriteSite()
{
  FSite->CopyRedistFiles();
  FSite->WriteTargetImages();
  AddLog(QStringLiteral("Get changed results since ") +
             FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), FSite->GetLastScan()),
         TLiveSiteUpload::lkInformation);
  FSite->ScanChangedResults();
  if (FinalMode())
    FSite->WriteFinalImage();
  else
  {
    FSettingsChanged = false;
    FSite->WriteResultLists();
  }
  // The chosen mode's interval applies from the first tick.
  ApplyTimerInterval();
  UploadChanges(&TfrmExportResultsLiveAsWeb::StartUploaded);
}

// Ends a start. On success the loop runs, the window is no longer busy and the timer starts; a
// failed upload ends the start as an error.
void TfrmExportResultsLiveAsWeb::StartUploaded(TLiveUploadJob &job)
{
  StartStep(
      [this, &job]
      {
        if (job.Outcome == TLiveUploadJob::joFailed)
          std::rethrow_exception(job.Error);
        if (EndedByStop(job))
          return;
        SyncExportDirectory();
        FSite->FinishStart();
        AddLog(QStringLiteral("Live export intitialized in ") + ElapsedText(FStarted, Time()),
               TLiveSiteUpload::lkInformation);
        // Where the user finds the result without a web server.
        AddLog(KTexts.GetText("OpenSiteInBrowser", "Open de site in een browser: ") +
                   QUrl::fromLocalFile(FSite->GetLiveFolder() + QStringLiteral("index.html")).toString(),
               TLiveSiteUpload::lkInformation);
        SetStatus(QStringLiteral("Waiting"));
        // From here on, tmrExportTimer runs the cycles.
        FRunning = true;
        FBusy = false;
        FTimer->start();
        UpdateButtons();
      });
}

// True when the job stopped or the user asked to stop, and it then ends the start with the window
// idle. The stop is logged only when the job itself reports stopped.
bool TfrmExportResultsLiveAsWeb::EndedByStop(const TLiveUploadJob &job)
{
  if (job.Outcome != TLiveUploadJob::joStopped && !FStopping)
    return false;
  if (job.Outcome == TLiveUploadJob::joStopped)
    LogUploadStopped();
  SetStatus(QStringLiteral("Stopped"));
  FBusy = false;
  FStopping = false;
  UpdateButtons();
  return true;
}

// The upload thread runs only when the upload state has work for the list. Otherwise the callback
// gets a fresh local job and runs before this returns.
void TfrmExportResultsLiveAsWeb::UploadChanges(TUploadDone done)
{
  if (!FUpload->HasWork(FSite->UploadList()))
  {
    // Nothing travels: no need for the upload thread.
    SetStatus(QStringLiteral("Check for uploading..."));
    TLiveUploadJob nothing;
    (this->*done)(nothing);
    return;
  }
  RunUpload(TLiveUploadJob::jaUpload, done);
}

// Moves the upload state into the job, so FUpload stays null until UploadFinished takes it back.
// The fields are filled under the job's lock because the thread reads them. Only one callback
// waits at a time, in FUploadDone.
void TfrmExportResultsLiveAsWeb::RunUpload(TLiveUploadJob::TAction action, TUploadDone done)
{
  auto job = std::make_shared<TLiveUploadJob>();
  {
    const std::lock_guard<std::mutex> hold(job->Lock);
    job->Action = action;
    job->Upload = std::move(FUpload);
    job->LiveFolder = FSite->GetLiveFolder();
    job->Files = FSite->UploadList();
  }
  FUploadDone = done;
  FUploadThread->Run(job);
}

// Takes the upload state back, drops the sent files from the front of the upload list and calls
// the waiting callback.
void TfrmExportResultsLiveAsWeb::UploadFinished(const std::shared_ptr<TLiveUploadJob> &job)
{
  int sent = 0;
  {
    const std::lock_guard<std::mutex> hold(job->Lock);
    FUpload = std::move(job->Upload);
    sent = job->Sent;
  }
  // What reached the server leaves the list; the rest waits for the next
  // cycle.
  FSite->UploadList().remove(0, std::min<qsizetype>(sent, FSite->UploadList().size()));
  // Cleared before the call, because the callback may start another upload that sets a new one, as
  // the certificate retry does.
  const TUploadDone done = std::exchange(FUploadDone, nullptr);
  if (done)
    (this->*done)(*job);
}

// Runs one cycle only while the loop runs and nothing else is at work. The timer stays stopped
// until EndCycle.
void TfrmExportResultsLiveAsWeb::tmrExportTimer()
{
  // The window answers the user while a cycle's upload works; a mode
  // switched then applies from the next cycle on.
  if (!FRunning || FBusy)
    return;
  FBusy = true;
  FTimer->stop();
  // After a failed upload, this cycle ends the retry interval and the mode's interval applies
  // again.
  if (FUpload->UploadFailed)
  {
    FUpload->UploadFailed = false;
    ApplyTimerInterval();
  }
  // Errors before the upload starts end the cycle here; once the upload runs, CycleUploaded ends
  // it.
  try
  {
    RunExportCycle();
  }
  catch (const std::exception &)
  {
    // A cycle's failure is logged; the timer goes on.
    LogFailure();
    EndCycle();
  }
}

// Applies the current inputs and writes the view control. Then, by the mode the site last wrote,
// it writes either the final image or the changed results of program mode.
void TfrmExportResultsLiveAsWeb::RunExportCycle()
{
  SetStatus(QStringLiteral("Check for changes..."));
  ApplySiteInputs();
  ApplyFTPSettings();
  FSite->WriteViewControl();
  // The mode read back from the site, not the radio button, decides this cycle.
  if (FSite->GetViewModeWritten() == TLiveSiteFiles::emFinal)
    FSite->WriteFinalImage();
  else
  {
    FSite->ReleaseFinalMonitor();
    const QDateTime started = Time();
    FSite->ScanChangedResults();
    AddLog(QString::number(FSite->GetChangedCount()) + QStringLiteral(" results changed"),
           TLiveSiteUpload::lkInformation);
    // Example: a view switch with no changed results still rewrites the lists, because the switch
    // set FSettingsChanged.
    if (FSite->GetChangedCount() > 0 || FSettingsChanged)
    {
      FSettingsChanged = false;
      FSite->WriteResultLists();
    }
    AddLog(QStringLiteral("Total export time: ") + ElapsedText(started, Time()),
           TLiveSiteUpload::lkInformation);
  }
  UploadChanges(&TfrmExportResultsLiveAsWeb::CycleUploaded);
}

// Ends a cycle after its upload, whatever the outcome. Failures and stops are logged, and EndCycle
// restarts the timer if the loop still runs.
void TfrmExportResultsLiveAsWeb::CycleUploaded(TLiveUploadJob &job)
{
  try
  {
    if (job.Outcome == TLiveUploadJob::joFailed)
      std::rethrow_exception(job.Error);
    if (job.Outcome == TLiveUploadJob::joDone)
    {
      SyncExportDirectory();
      SetStatus(QStringLiteral("Waiting"));
    }
  }
  catch (const std::exception &)
  {
    // A cycle's failure is logged; the timer goes on.
    LogFailure();
  }
  if (job.Outcome == TLiveUploadJob::joStopped)
    LogUploadStopped();
  EndCycle();
}

void TfrmExportResultsLiveAsWeb::LogFailure()
{
  AddLog(QStringLiteral("Error with Message: ") + ExceptionMessage(std::current_exception()),
         TLiveSiteUpload::lkError);
}

void TfrmExportResultsLiveAsWeb::LogUploadStopped()
{
  AddLog(KTexts.GetText("UploadStopped", "Het verzenden via FTP is gestopt."),
         TLiveSiteUpload::lkInformation);
}

// A failed upload sets the retry interval until the next tick resets it. The timer restarts only
// if Stop has not cleared FRunning.
void TfrmExportResultsLiveAsWeb::EndCycle()
{
  if (FUpload->UploadFailed)
    FTimer->setInterval(KRetryInterval);
  FBusy = false;
  if (FStopping)
  {
    FStopping = false;
    SetStatus(QStringLiteral("Stopped"));
  }
  if (FRunning)
    FTimer->start();
  UpdateButtons();
}

// Ends the loop; a cycle or start already at work runs on until its job returns.
void TfrmExportResultsLiveAsWeb::StopRunning()
{
  FRunning = false;
  FTimer->stop();
}

// Only while busy. FStopping is cleared later by EndedByStop or EndCycle.
void TfrmExportResultsLiveAsWeb::StopUpload()
{
  if (!FBusy)
    return;
  // The job ends at its next block or file; the window says so until it is
  // back.
  FStopping = true;
  FUploadThread->Stop();
  SetStatus(KTexts.GetText("StatusStopping", "Bezig met stoppen..."));
}

// When nothing is at work, the status shows Stopped at once. Otherwise the stopping text stays
// until the job returns.
void TfrmExportResultsLiveAsWeb::btnStopClick()
{
  StopRunning();
  StopUpload();
  UpdateButtons();
  if (!FStopping)
    SetStatus(QStringLiteral("Stopped"));
}

// Stops the loop here; close() then runs closeEvent, which also stops the upload.
void TfrmExportResultsLiveAsWeb::btnCloseClick()
{
  StopRunning();
  UpdateButtons();
  close();
}

// Only when idle: clears the site's state so the next start writes everything again, and marks the
// lists for a rewrite.
void TfrmExportResultsLiveAsWeb::btnResetClick()
{
  if (FRunning || FBusy)
    return;
  FSite->Reset();
  FSettingsChanged = true;
}

void TfrmExportResultsLiveAsWeb::btnEditResultViewClick()
{
  // Only an edit that EditResultView reports as made forces the lists to be rewritten.
  if (TResultView *view = SelectedResultView())
    if (EditResultView(*view, true))
      FSettingsChanged = true;
}

void TfrmExportResultsLiveAsWeb::btnEditFTPDirectoryClick()
{
  // The upload state is with the upload thread while a job runs.
  if (FBusy)
    return;
  // The chooser uses the fields as typed, not the values of the last start.
  ApplyFTPSettings();
  QString path = edFTPExportDirectory->text();
  if (ChooseFolder && ChooseFolder(path))
    edFTPExportDirectory->setText(path);
}

void TfrmExportResultsLiveAsWeb::closeEvent(QCloseEvent *event)
{
  // Closing only hides the window: the site's state stays for the next Start.
  // An upload at work is stopped and comes back on its own.
  StopRunning();
  StopUpload();
  UpdateButtons();
  FSite->ReleaseFinalMonitor();
  // Accepted, the close hides the window, which runs hideEvent and so saves the settings.
  event->accept();
}

void TfrmExportResultsLiveAsWeb::hideEvent(QHideEvent *event)
{
  SaveRemembered();
  QWidget::hideEvent(event);
}

// Creates the single window on first use and frees it when the application is about to quit.
TfrmExportResultsLiveAsWeb &LiveExportWindow()
{
  if (!GWindow)
  {
    GWindow = new TfrmExportResultsLiveAsWeb;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { FreeLiveExportWindow(); });
  }
  return *GWindow;
}

void FreeLiveExportWindow()
{
  // delete on a null pointer does nothing, so a call before creation or a second call has no
  // effect. Afterwards the QPointer is null, so LiveExportWindow would create a new window.
  delete GWindow.data();
}
