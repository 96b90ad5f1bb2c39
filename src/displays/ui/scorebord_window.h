#pragma once

// The window handling that every scoreboard window on a display shares.
//
// TScorebordWindow owns the scoreboard control, sizes it with the window,
// runs it while the window is shown, turns the page on Space, stops on
// Escape and hides the mouse cursor 5000 ms after the last movement.
//
// TScorebordMonitorWindow adds what the monitors that stay up for a whole
// match need: full screen on and off (F11), the border on and off (F10) and
// the bounds of the bordered window kept across full screen and across runs.
//
// TBase is QWidget for a window that lives on its own and QDialog for one
// that runs modally; the handling is the same for both.

#include <QDialog>
#include <QList>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QTimer;
class TScorebordControl;
class TVnFormStorage;

template <class TBase> class TScorebordWindow : public TBase
{
public:
  TScorebordControl *Scorebord() const { return FScorebord; }
  // Null in a window that never hides the cursor.
  QTimer *tmrDisableCursor() const { return FTmrDisableCursor; }
  void tmrDisableCursorTimer();

protected:
  // The object name names the kept placement, so it is set first.
  TScorebordWindow(QWidget *parent, const QString &objectName, bool hideCursor);

  // A part of the window besides the scoreboard over which the mouse is
  // watched and the cursor hidden.
  void AddCursorPart(QWidget *part);
  // Puts the parts in place; by default the scoreboard fills the window.
  virtual void LayoutParts();
  // Space.
  virtual void NextPageKey();
  // Escape: the board stops and the window closes (a modal one ends its run).
  virtual void StopKey();
  // Called when shown, before the parts are laid out and the board runs.
  virtual void Showing() {}

  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

  // The blank cursor on the window and its parts, or their own again.
  void SetPartsCursor(bool blank);
  // Lays the board out again, draws it and has it shown.
  void RedrawBoard();
  // Runs refresh unless a refresh is running already: a message box shown
  // during a refresh lets the refresh timer fire again.
  void RefreshOnce(const std::function<void()> &refresh);

  TScorebordControl *FScorebord;
  TVnFormStorage *FFormStorage;

private:
  void MouseMoved();

  QTimer *FTmrDisableCursor = nullptr;
  QList<QWidget *> FCursorParts;
  bool FRefreshing = false;
};

template <class TBase> class TScorebordMonitorWindow : public TScorebordWindow<TBase>
{
public:
  void EnterFullScreen();
  void LeaveFullScreen();
  void ToggleFullScreen();
  void ToggleBorder();

  TVnFormStorage *FormStorage() const { return this->FFormStorage; }
  bool PrevStored() const { return FPrevStored; }

protected:
  TScorebordMonitorWindow(QWidget *parent, const QString &objectName);

  // Puts the window on screen number screenNumber (from 1; another
  // number leaves it where it is).
  void MoveToScreen(int screenNumber);
  // Shows the window full screen or at its kept bounds.
  void ShowMonitor(bool fullScreen);

  // The kept values of the border and the bounds; added before the form
  // storage restores its values, read after.
  void AddBoundsValues();
  void ReadBoundsValues();
  // Remembers the bounds and sets the kept values; the caller saves them.
  void StoreBoundsValues();
  void RememberBounds();
  void RestoreBounds();
  bool Shown() const { return FShown; }
  QSize PrevSize() const { return {FPrevWidth, FPrevHeight}; }
  // Whether F11 leaves full screen.
  virtual bool IsFullScreen() const;

  void StopKey() override;
  void Showing() override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

  bool FMaximized = false;
  bool FPrevStored = false;
  // A window that keeps its bounds while hidden takes them back when shown.
  bool FRestoreBoundsOnShow = true;
  // The board pauses while the native window is made again.
  bool FPauseOnBorderChange = true;

private:
  bool FShown = false;
  int FPrevWidth = 800;
  int FPrevHeight = 600;
  int FPrevTop = 0;
  int FPrevLeft = 0;
};

extern template class TScorebordWindow<QWidget>;
extern template class TScorebordWindow<QDialog>;
extern template class TScorebordMonitorWindow<QWidget>;
extern template class TScorebordMonitorWindow<QDialog>;
