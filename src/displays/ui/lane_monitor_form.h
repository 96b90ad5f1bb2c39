#pragma once

// The lane monitor: a window that shows a range of lanes, a page of lane
// boxes at a time, on an extra screen. It pages on its page timer, reads new
// shots every 1500 ms and draws each page into a bitmap that its scoreboard
// shows; it never writes to the database.

#include <QWidget>

#include <memory>

class QTimer;
class TLaneMonitor;
class TScorebordControl;
class TVnFormStorage;

class TfrmLaneMonitor : public QWidget
{
  Q_OBJECT

public:
  explicit TfrmLaneMonitor(QWidget *parent = nullptr);
  ~TfrmLaneMonitor() override;

  void Start(int fromLane, int toLane, bool fullScreen, int screenNumber, int delaySeconds, int lanesPerPage);

  // Timer handlers, public so that tests inject the ticks.
  void tmrNextPageTimer();
  void tmrShotViewRefreshTimer();
  void tmrDisableCursorTimer();

  void RefreshPage();
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();
  void ToggleBorder();

  TLaneMonitor &Monitor() { return *FMonitor; }
  TScorebordControl *Scorebord() const { return FScorebord; }
  QTimer *tmrNextPage() const { return FTmrNextPage; }
  QTimer *tmrShotViewRefresh() const { return FTmrShotViewRefresh; }
  QTimer *tmrDisableCursor() const { return FTmrDisableCursor; }
  TVnFormStorage *FormStorage() const { return FFormStorage; }
  bool PrevStored() const { return FPrevStored; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  void RememberBounds();
  void RestoreBounds();
  void MouseMoved();

  std::unique_ptr<TLaneMonitor> FMonitor;
  TScorebordControl *FScorebord;
  QTimer *FTmrNextPage;
  QTimer *FTmrShotViewRefresh;
  QTimer *FTmrDisableCursor;
  TVnFormStorage *FFormStorage;
  bool FRefreshing = false;
  bool FShown = false;
  int FPrevWidth = 800;
  int FPrevHeight = 600;
  int FPrevTop = 0;
  int FPrevLeft = 0;
  bool FPrevStored = false;
};

// Opens a lane monitor without owner; it frees itself when closed.
TfrmLaneMonitor *ShowLaneMonitor(int fromLane, int toLane, bool fullScreen, int screenNumber,
                                 int delaySeconds, int lanesPerPage);
