#pragma once

// The live web export window: one per process, non-modal and on top. After
// Start it keeps the live results site of the open competition up to date
// on a timer (the result lists of a result view and every participant's
// shots, or the picture of a final display), sends what changed by FTP and
// logs what it does, newest first. Closing stops the export and hides the
// window; the site's state stays for the next Start.
//
// The site's files are written on this thread (they read the database
// through its connection); the FTP connects and transfers run on the upload
// thread, which reports back by queued signals, so that the window answers
// Stop and Close while the server takes its time.

#include "exchange/live_site_upload.h"

#include <QDateTime>
#include <QLockFile>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TFinalDisplays;
class TLiveSiteFiles;
class TLiveUploadThread;
class TResultView;
class TResultViews;
class TVnFormStorage;

class TfrmExportResultsLiveAsWeb : public QWidget
{
  Q_OBJECT

public:
  // The log keeps growing while stopped; while running it is cut back to
  // KLogLinesKept once it reaches KLogLinesLimit.
  static constexpr int KLogLinesLimit = 2000;
  static constexpr int KLogLinesKept = 1800;
  static constexpr int KProgramInterval = 40000;
  static constexpr int KFinalInterval = 2000;
  static constexpr int KRetryInterval = 600;

  explicit TfrmExportResultsLiveAsWeb(QWidget *parent = nullptr);
  ~TfrmExportResultsLiveAsWeb() override;

  // Loads the result views and final displays of the open competition and
  // shows the window.
  void ShowLiveExport();

  void btnStartClick();
  void btnStopClick();
  void btnCloseClick();
  void btnResetClick();
  void btnEditResultViewClick();
  void btnEditFTPDirectoryClick();
  void tmrExportTimer();

  // A log entry at the top: kind 1 information, 0 error.
  void AddLog(const QString &message, int kind);
  void SetStatus(const QString &text);

  bool Running() const { return FRunning; }
  // A start or a cycle is at work (its upload perhaps on the upload thread).
  bool Busy() const { return FBusy; }
  bool SettingsChanged() const { return FSettingsChanged; }
  TLiveSiteFiles &Site() const { return *FSite; }
  // The upload state; while Busy it may be with the upload thread.
  TLiveSiteUpload &Upload() const { return *FUpload; }
  QTimer &Timer() const { return *FTimer; }
  // 1 for the first program instance on this computer, 2, 3, ... after it.
  int InstanceNumber() const { return FInstanceNumber; }
  // The log's and the elapsed times' clock (tests set their own).
  std::function<QDateTime()> Clock;
  // The folder chooser (tests answer here): settings, start path; returns
  // true with the chosen path.
  std::function<bool(QString &path)> ChooseFolder;

protected:
  void closeEvent(QCloseEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  // What goes on once an upload job is back (or at once when nothing
  // travels).
  using TUploadDone = void (TfrmExportResultsLiveAsWeb::*)(TLiveUploadJob &job);

  void StartLiveExport();
  // Runs a step of a start; an error ends the start ("Stopped with error").
  void StartStep(const std::function<void()> &step);
  void StartConnected(TLiveUploadJob &job);
  void StartWriteSite();
  void StartUploaded(TLiveUploadJob &job);
  // True, with the window stopped, when the job was stopped or Stop was
  // clicked meanwhile.
  bool EndedByStop(const TLiveUploadJob &job);
  void RunExportCycle();
  void CycleUploaded(TLiveUploadJob &job);
  // Logs the error being handled (call inside a catch).
  void LogFailure();
  void LogUploadStopped();
  void EndCycle();
  // Sends the upload list on the upload thread, then done.
  void UploadChanges(TUploadDone done);
  void RunUpload(TLiveUploadJob::TAction action, TUploadDone done);
  void UploadFinished(const std::shared_ptr<TLiveUploadJob> &job);
  // Asks the job at work (if any) to stop.
  void StopUpload();
  void UpdateButtons();
  void ApplyTimerInterval();
  void ApplyFTPSettings();
  void ApplySiteInputs();
  void SyncExportDirectory();
  void StopRunning();
  void NumberInstance();
  void RestoreRemembered();
  void SaveRemembered();
  QDateTime Time() const;
  int ProgramNumber() const;
  int FinalDisplayID() const;
  TResultView *SelectedResultView() const;
  bool FinalMode() const;

  std::unique_ptr<TLiveSiteFiles> FSite;
  // With the upload thread (null here) while a job runs.
  std::unique_ptr<TLiveSiteUpload> FUpload;
  std::unique_ptr<TLiveUploadThread> FUploadThread;
  TUploadDone FUploadDone = nullptr;
  std::unique_ptr<TResultViews> FResultViews;
  std::unique_ptr<TFinalDisplays> FFinalDisplays;
  std::unique_ptr<QLockFile> FInstanceLock;
  int FInstanceNumber = 1;
  bool FRunning = false;
  bool FSettingsChanged = false;
  // A start or a cycle is at work (the window answers meanwhile).
  bool FBusy = false;
  // Stop or Close asked the start or cycle at work to end.
  bool FStopping = false;
  // The user was asked about the server's certificate in this start.
  bool FTrustAsked = false;
  QDateTime FStarted;
  // The competition the site was last built for (0: none yet).
  int FLastCompetitionID = 0;

  QTabWidget *pcLiveExport;
  QWidget *tsLiveResultsSettings;
  QGroupBox *gbExportView;
  QRadioButton *rbExportProgramma;
  QRadioButton *rbExportFinal;
  QLabel *lblResultView;
  QComboBox *cbResultView;
  QPushButton *btnEditResultView;
  QLabel *lblProgramNumber;
  QLineEdit *edProgramNumber;
  QLabel *lblHeaderText;
  QLineEdit *edHeaderText;
  QLabel *lblFinalDisplay;
  QComboBox *cbFinalDisplay;
  QWidget *tsFTPSettings;
  QCheckBox *cbUploadChanges;
  QLabel *lblServerName;
  QLineEdit *edServerName;
  QLabel *lblUserName;
  QLineEdit *edUserName;
  QLabel *lblPassword;
  QLineEdit *edPassword;
  // Shown when no keyring service answers: the password is then kept for
  // this session only.
  QLabel *lblKeyringNotice;
  QLabel *lblExportDirectory;
  QLineEdit *edFTPExportDirectory;
  QPushButton *btnEditFTPDirectory;
  QWidget *tsLogBook;
  QTreeWidget *lvLogBook;
  QStatusBar *sbLiveExport;
  QLabel *FStatusPanel;
  QPushButton *btnStart;
  QPushButton *btnStop;
  QPushButton *btnReset;
  QPushButton *btnClose;
  QTimer *FTimer;
  TVnFormStorage *FFormStorage;
};

// The process-wide window, created on first use; freed at program end.
TfrmExportResultsLiveAsWeb &LiveExportWindow();
void FreeLiveExportWindow();
