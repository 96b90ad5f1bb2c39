#pragma once

// The league monitor: a non-modal display window for a league match of the
// open competition. Its scoreboard shows the duel table, the shot view or
// both in turn, as the league's display type says; the data is read again
// at every refresh and after the last table row.

#include <QWidget>

#include <memory>

#include "displays/ui/scorebord_window.h"

class QTimer;
class TLigaMonitor;

class TfrmLigaMonitor : public TScorebordMonitorWindow<QWidget>
{
  Q_OBJECT

public:
  explicit TfrmLigaMonitor(QWidget *parent = nullptr);
  ~TfrmLigaMonitor() override;

  void Start(int screenNumber, bool fullScreen);
  // Reads the data in a transaction of its own.
  void LoadLigaData();
  void tmrShotViewRefreshTimer();

  TLigaMonitor &Monitor() { return *FMonitor; }
  QTimer *tmrShotViewRefresh() const { return FTmrShotViewRefresh; }

private:
  void ApplyRefreshTimer();

  std::unique_ptr<TLigaMonitor> FMonitor;
  QTimer *FTmrShotViewRefresh;
};

// Opens a league monitor without owner; it frees itself when closed.
TfrmLigaMonitor *ShowLigaMonitor(int screenNumber, bool fullScreen);
