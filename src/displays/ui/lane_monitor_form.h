#pragma once

// The lane monitor: a window that shows a range of lanes, a page of lane
// boxes at a time, on an extra screen. It pages on its page timer, reads new
// shots every 1500 ms and draws each page into a bitmap that its scoreboard
// shows; it never writes to the database.

#include <QWidget>

#include <memory>

#include "displays/ui/scorebord_window.h"

class QTimer;
class TLaneMonitor;

class TfrmLaneMonitor : public TScorebordMonitorWindow<QWidget>
{
  Q_OBJECT

public:
  explicit TfrmLaneMonitor(QWidget *parent = nullptr);
  ~TfrmLaneMonitor() override;

  void Start(int fromLane, int toLane, bool fullScreen, int screenNumber, int delaySeconds, int lanesPerPage);

  // Timer handlers, public so that tests inject the ticks.
  void tmrNextPageTimer();
  void tmrShotViewRefreshTimer();

  void RefreshPage();

  TLaneMonitor &Monitor() { return *FMonitor; }
  QTimer *tmrNextPage() const { return FTmrNextPage; }
  QTimer *tmrShotViewRefresh() const { return FTmrShotViewRefresh; }

protected:
  // Space turns the page at once and starts the page time again.
  void NextPageKey() override;

private:
  std::unique_ptr<TLaneMonitor> FMonitor;
  QTimer *FTmrNextPage;
  QTimer *FTmrShotViewRefresh;
};

// Opens a lane monitor without owner; it frees itself when closed.
TfrmLaneMonitor *ShowLaneMonitor(int fromLane, int toLane, bool fullScreen, int screenNumber,
                                 int delaySeconds, int lanesPerPage);
