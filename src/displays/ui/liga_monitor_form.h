#pragma once

// The league monitor: a non-modal display window for a league match of the
// open competition. Its scoreboard shows the duel table, the shot view or
// both in turn, as the league's display type says; the data is read again
// at every refresh and after the last table row.

#include <QWidget>

#include <memory>

class QTimer;
class TLigaMonitor;
class TScorebordControl;
class TVnFormStorage;

class TfrmLigaMonitor : public QWidget
{
  Q_OBJECT

public:
  explicit TfrmLigaMonitor(QWidget *parent = nullptr);
  ~TfrmLigaMonitor() override;

  void Start(int screenNumber, bool fullScreen);
  // Reads the data in a transaction of its own.
  void LoadLigaData();
  void tmrShotViewRefreshTimer();
  void tmrDisableCursorTimer();
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();
  void ToggleBorder();

  TLigaMonitor &Monitor() { return *FMonitor; }
  TScorebordControl *Scorebord() const { return FScorebord; }
  QTimer *tmrShotViewRefresh() const { return FTmrShotViewRefresh; }
  QTimer *tmrDisableCursor() const { return FTmrDisableCursor; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  void ApplyRefreshTimer();
  void RememberBounds();
  void RestoreBounds();
  void MouseMoved();

  std::unique_ptr<TLigaMonitor> FMonitor;
  TScorebordControl *FScorebord;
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

// Opens a league monitor without owner; it frees itself when closed.
TfrmLigaMonitor *ShowLigaMonitor(int screenNumber, bool fullScreen);
