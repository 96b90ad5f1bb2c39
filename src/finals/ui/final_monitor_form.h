#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "framework/number_format.h"

class QScreen;
class QTimer;
class TDisciplines;
class TFinalBO;
class TFinalDisplayBO;
class TFinalMonitorPollSession;
class TFwQuery;
class TOutputSettings;
class TTargets;
class TVnFormStorage;

namespace FinalMonitor
{
class TFinalItem;
class TFinalList;
class TFinalMonitorFrame;
} // namespace FinalMonitor

// The full-screen window that shows one final display row on any screen of
// any workstation. It has no controls: it polls the row and the final's
// shots in one read-only read-committed transaction (committed every 60th
// tick), keeps the finalists in a standings list and draws the layout of
// the row's display type. Off screen it renders the same frames for the
// live web export without ever showing.
//
// A poll that fails (a lost connection) neither stops the polling nor
// blocks an unattended screen with a message box: the error is logged,
// marked on the frame once (off screen handed to the owner), and the next
// poll that succeeds clears it.
class TfrmFinalMonitor : public QWidget
{
  Q_OBJECT

public:
  explicit TfrmFinalMonitor(QWidget *parent = nullptr);
  ~TfrmFinalMonitor() override;

  // Opens one more monitor window on the row; it frees itself when closed.
  static TfrmFinalMonitor *OpenMonitor(int finalDisplayID, bool fullScreen, QScreen *screen = nullptr);
  // The main window's final-monitor action: a window, full screen only when
  // the last one was left so.
  static void Execute(int finalDisplayID);

  // Full screen when asked or when the last monitor was left full screen,
  // on the chosen screen (else the one the window is on).
  void ShowForDisplay(int finalDisplayID, bool fullScreen, QScreen *screen = nullptr);

  // The off-screen user's frame hand-over: called after every frame with
  // its user data and the monitor, whose BackBuffer then holds the frame.
  using TRenderCallback = std::function<void(void *userData, TfrmFinalMonitor &monitor)>;
  void SetRenderCallback(TRenderCallback callback, void *userData);
  // Off screen, a failed poll is handed to the owner (once per error).
  void SetErrorCallback(std::function<void(const QString &message)> callback);
  void StartOffscreen(int finalDisplayID, int width, int height);

  void DrawDisplay();
  void DrawCountdown();
  int GetDrawWidth() const;
  int GetDrawHeight() const;

  // Timer handlers, public so that tests inject ticks.
  void tmrRefreshTimer();
  void tmrCountdownTimer();
  void tmrDisableCursorTimer();

  void ToggleFullScreen();
  void ToggleBorder();
  void EnterFullScreen();
  void LeaveFullScreen();

  // This workstation's clock; tests set one that runs apart from the
  // server's.
  void SetClock(std::function<TDateTime()> clock) { FClock = std::move(clock); }
  // Every poll ("PollStandings 3"), load ("LoadFinal") and commit
  // ("Commit 60"), for tests and diagnostics.
  void SetTrace(std::function<void(const QString &event)> trace) { FTrace = std::move(trace); }

  const QImage &BackBuffer() const;
  const QImage &CountdownImage() const;
  FinalMonitor::TFinalList &List() const { return *FList; }
  const TFinalBO &Final() const { return *FFinal; }
  const TFinalDisplayBO &Display() const { return *FDisplay; }
  int TickCount() const { return FTickCount; }
  bool Offscreen() const { return FOffscreen; }
  bool FullScreenFlag() const { return FFullScreen; }
  bool DecimalFlag() const;
  int FinalistFloor() const { return FFinalistFloor; }
  bool CountdownShown() const { return FCountdownShown; }
  // The seconds the clock shows now.
  int RemainingSeconds() const;
  TDateTime LocalStartTime() const { return FLocalStartTime; }
  // The error marked on the frame, empty once a poll succeeded again.
  const QString &PollError() const { return FPollError; }
  QTimer *tmrRefresh() const { return FTmrRefresh; }
  QTimer *tmrCountdown() const { return FTmrCountdown; }
  QTimer *tmrDisableCursor() const { return FTmrDisableCursor; }
  QWidget *pbFinal() const { return FPbFinal; }
  QWidget *pbCountdown() const { return FPbCountdown; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  void Start(int finalDisplayID);
  void PresentFrame();
  void Trace(const QString &event);
  void PollDisplay(int depth = 0);
  // Starts the read when none runs, does the work and commits on every
  // 60th tick, also when the work failed.
  void RunPoll(const char *name, const std::function<void()> &work);
  void CommitIfDue();
  void PollBlank();
  void PollSightersOrPresentation(const char *name);
  void PollStandings();
  void PollVisualsOrShootOff(int depth);
  void LoadFinal(bool reloadAll);
  void FillFinalist(FinalMonitor::TFinalItem &item, TFwQuery &query, bool reloadAll);
  void RefreshQualification(FinalMonitor::TFinalItem &item);
  void ComputeFinalistValues();
  // The shoot-off value of a finalist as the full load computes it.
  double LoadedShootOffValue(const FinalMonitor::TFinalItem &item) const;
  void LoadDisplayRow();
  void SyncServerClock();
  void UpdateDecimalFlag();
  void CopyCaches();
  void LoadOutputSettings();
  void ApplyFrameSettings();
  void PollFailed(const QString &message);
  void MarkErrorOnFrame();
  void SetCountdownShown(bool shown);
  void ApplyStoredPlacement();
  void RememberPlacement();
  void MouseMoved();

  std::unique_ptr<FinalMonitor::TFinalList> FList;
  std::unique_ptr<FinalMonitor::TFinalMonitorFrame> FFrame;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  std::unique_ptr<TFinalBO> FFinal;
  std::unique_ptr<TFinalDisplayBO> FDisplay;
  std::unique_ptr<TOutputSettings> FOutputSettings;
  std::unique_ptr<TFinalMonitorPollSession> FSession;

  int FFinalDisplayID = 0;
  int FTickCount = 0;
  TDateTime FLocalStartTime = 0;
  TDateTime FLastCounterStart = 0;
  bool FDecimalFlag = false;
  int FPrevWidth = 800;
  int FPrevHeight = 600;
  int FPrevTop = 0;
  int FPrevLeft = 0;
  bool FPrevStored = false;
  bool FFullScreen = false;
  bool FOffscreen = true;
  bool FStarted = false;
  bool FCountdownShown = false;
  int FOffscreenWidth = 0;
  int FOffscreenHeight = 0;
  TRenderCallback FRenderCallback;
  void *FRenderUserData = nullptr;
  std::function<void(const QString &)> FErrorCallback;
  QString FPollError;
  int FShotsPerSeries = 3;
  int FFirstStageSeries = 2;
  int FFinalistFloor = 8;
  int FEliminationStep = 2;
  std::function<TDateTime()> FClock;
  std::function<void(const QString &)> FTrace;

  QWidget *FPbFinal;
  QWidget *FPbCountdown;
  QTimer *FTmrRefresh;
  QTimer *FTmrCountdown;
  QTimer *FTmrDisableCursor;
  TVnFormStorage *FFormStorage;
};
