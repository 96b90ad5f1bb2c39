#pragma once

// The import-queue window: one per process, non-modal and on top. While it
// runs, its timer processes the queue tables that outside software fills
// (TImportQueueProcessor) and the log shows what happened to every row,
// newest first, coloured by level.

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class TCompetitionManagement;
class TFwCustomSQLConnection;
class TImportQueueProcessor;
class TVnCache;
class TVnCompetitionCache;
class TVnFormStorage;

class TfrmImportQueue : public QWidget
{
  Q_OBJECT

public:
  // Most lines the log keeps; at this many it drops the oldest down to
  // KLogLinesKept.
  static constexpr int KLogLinesLimit = 2000;
  static constexpr int KLogLinesKept = 1800;

  // connection, holder and caches: nullptr for the process-wide ones.
  explicit TfrmImportQueue(QWidget *parent = nullptr, TFwCustomSQLConnection *connection = nullptr,
                           TCompetitionManagement *holder = nullptr, TVnCompetitionCache *cache = nullptr,
                           TVnCache *masterData = nullptr);
  ~TfrmImportQueue() override;

  // Sets the controls and shows the window.
  void ShowQueueWindow();

  void btnStartClick();
  void btnStopClick();
  void btnClearQueueClick();
  void btnClearLogClick();
  void ImportQueueTimerTimer();
  void miCopyLogItemsToClipboardClick();
  void miSaveLogClick();

  // A log line at the top: start number (0 or less for none), text, level.
  void AddLogLine(int startNumber, const QString &text, int level);
  // The log lines as copied or saved: "[I] 14:03:22 (12) text".
  QStringList LogLines(bool selectedOnly) const;

  bool Running() const { return FRunning; }
  TImportQueueProcessor &Processor() const { return *FProcessor; }
  QTimer &Timer() const { return *FTimer; }
  // The log's clock (tests set their own).
  std::function<QDateTime()> Clock;
  // Where the log is saved; empty for cancelled (tests answer here).
  std::function<QString()> AskLogFileName;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void SetRunning(bool running);
  void UpdateControls();
  // Runs the routine with the timer paused.
  void WithTimerPaused(const std::function<void()> &work);

  TFwCustomSQLConnection &FConnection;
  TVnCache *FMasterData;
  std::unique_ptr<TImportQueueProcessor> FProcessor;
  bool FRunning = false;
  // The empty queue is reported once, until rows come in again.
  bool FEmptyReported = false;

  QPushButton *FBtnStart;
  QPushButton *FBtnStop;
  QPushButton *FBtnClearQueue;
  QPushButton *FBtnClearLog;
  QPushButton *FBtnClose;
  QCheckBox *FCbRemoveOnlySucceededImports;
  QLabel *FLblRefreshFrequency;
  QComboBox *FCbRefreshFrequency;
  QLabel *FLblSeconds;
  QTreeWidget *FLvProgress;
  QMenu *FPmImportQueue;
  QTimer *FTimer;
  TVnFormStorage *FFormStorage;
};

// The process-wide window, created on first use; freed at program end.
TfrmImportQueue &ImportQueueWindow();
// Frees it now (program end, or the exchange layer going away).
void FreeImportQueueWindow();
