#pragma once

// The result monitor: a modal window whose scoreboard cycles through the
// classes of a result view and shows each class's live standings, page by
// page, with a rank trend arrow. It needs no timer of its own: the list is
// rebuilt after the last row of every class.

#include <QDialog>

#include <memory>

class QLabel;
class QTimer;
class QWidget;
class TResultMonitor;
class TResultMonitorSettings;
class TResultView;
class TScorebordControl;
class TVnFormStorage;

class TfrmResultMonitor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmResultMonitor(QWidget *parent = nullptr);
  ~TfrmResultMonitor() override;

  // The view must have a personal or a team list (TResultMonitor::CheckView).
  void Start(TResultView &view, int programNumber, const TResultMonitorSettings &settings);

  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();
  void ToggleBorder();
  void tmrDisableCursorTimer();

  TResultMonitor &Monitor() { return *FMonitor; }
  TScorebordControl *Scorebord() const { return FScorebord; }
  QLabel *lblBottomText() const { return FLblBottomText; }
  QTimer *tmrDisableCursor() const { return FTmrDisableCursor; }
  bool Maximized() const { return FMaximized; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  void RememberBounds();
  void RestoreBounds();
  void MouseMoved();
  void LayoutParts();

  TScorebordControl *FScorebord;
  QWidget *FPnlBottom;
  QLabel *FLblBottomText;
  QTimer *FTmrDisableCursor;
  TVnFormStorage *FFormStorage;
  std::unique_ptr<TResultMonitor> FMonitor;
  bool FShown = false;
  bool FMaximized = false;
  int FPrevWidth = 800;
  int FPrevHeight = 600;
  int FPrevTop = 0;
  int FPrevLeft = 0;
  bool FPrevStored = false;
};

// Runs the monitor modally over the view; refuses with a message a view
// that has no personal or team list. False when refused.
bool ShowResultMonitor(TResultView *view, int programNumber, const TResultMonitorSettings &settings);
