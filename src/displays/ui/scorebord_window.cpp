/*
 * Provides top-level scoreboard windows as templates over QWidget or QDialog, explicitly
 * instantiated at the end. TScorebordWindow fills itself with a TScorebordControl, hides the mouse
 * cursor 5 s after the last move when asked to, and handles Space and Escape.
 * TScorebordMonitorWindow adds screen choice, full screen (F11), border toggling (F10) and window
 * bounds kept in form storage. Normal bounds are captured only in the normal window state, so
 * full-screen geometry never replaces them.
 */
#include "displays/ui/scorebord_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <type_traits>

#include "app/ui/form_storage.h"
#include "displays/ui/scorebord_control.h"

namespace
{
// The cursor hides 5000 ms after the last mouse move.
constexpr int KCursorInterval = 5000;

// Changing the frame hint re-creates the native window, which hides it.
void SetFrameless(QWidget &window, bool frameless)
{
  // Returns early when the flag already matches, which avoids a needless re-creation. A window
  // that was visible is shown again.
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
    return;
  const bool visible = window.isVisible();
  window.setWindowFlag(Qt::FramelessWindowHint, frameless);
  if (visible)
    window.show();
}
} // namespace

// Qt::Window makes it a top-level window even with a parent. The control is registered as a cursor
// part so mouse moves over it count. The cursor timer exists only when hideCursor is true.
template <class TBase>
TScorebordWindow<TBase>::TScorebordWindow(QWidget *parent, const QString &objectName, bool hideCursor)
    : TBase(parent, Qt::Window), FScorebord(new TScorebordControl(this))
{
  this->setObjectName(objectName);
  this->setMouseTracking(true);
  AddCursorPart(FScorebord);
  FScorebord->setGeometry(this->rect());
  if (hideCursor)
  {
    FTmrDisableCursor = new QTimer(this);
    FTmrDisableCursor->setObjectName(QStringLiteral("tmrDisableCursor"));
    FTmrDisableCursor->setInterval(KCursorInterval);
    QObject::connect(FTmrDisableCursor, &QTimer::timeout, this, [this] { tmrDisableCursorTimer(); });
  }
  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

// Children get their own mouse moves, so the event filter routes them to MouseMoved as well.
template <class TBase> void TScorebordWindow<TBase>::AddCursorPart(QWidget *part)
{
  part->setMouseTracking(true);
  part->installEventFilter(this);
  FCursorParts.append(part);
}

// Sets the cursor on the window and on every registered part, so the blank cursor shows over each
// of them.
template <class TBase> void TScorebordWindow<TBase>::SetPartsCursor(bool blank)
{
  if (blank)
    this->setCursor(Qt::BlankCursor);
  else
    this->unsetCursor();
  for (QWidget *part : FCursorParts)
  {
    if (blank)
      part->setCursor(Qt::BlankCursor);
    else
      part->unsetCursor();
  }
}

template <class TBase> void TScorebordWindow<TBase>::tmrDisableCursorTimer()
{
  if (!FTmrDisableCursor)
    return;
  // Stopping makes the timer act once per idle period.
  FTmrDisableCursor->stop();
  // The cursor hides only while it is over the window. A cursor resting on another screen stays
  // visible.
  if (this->rect().contains(this->mapFromGlobal(QCursor::pos())))
    SetPartsCursor(true);
}

template <class TBase> void TScorebordWindow<TBase>::MouseMoved()
{
  if (!FTmrDisableCursor)
    return;
  SetPartsCursor(false);
  // Restarting the timer counts the 5 s from the latest move.
  FTmrDisableCursor->start();
}

template <class TBase> bool TScorebordWindow<TBase>::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseMove)
    MouseMoved();
  // Mouse moves are only observed here, never consumed.
  return TBase::eventFilter(watched, event);
}

template <class TBase> void TScorebordWindow<TBase>::mouseMoveEvent(QMouseEvent *event)
{
  MouseMoved();
  TBase::mouseMoveEvent(event);
}

// The order matters: lay out, render into the bitmap, then invalidate. The control hooks
// invalidation to its own update.
template <class TBase> void TScorebordWindow<TBase>::RedrawBoard()
{
  TScorebord &board = FScorebord->Scorebord();
  board.Layout();
  board.Render();
  board.Invalidate();
}

template <class TBase> void TScorebordWindow<TBase>::RefreshOnce(const std::function<void()> &refresh)
{
  // A nested call during a refresh is dropped, not queued.
  if (FRefreshing)
    return;
  struct TClear
  {
    bool &Flag;
    // The flag is cleared even if refresh throws.
    ~TClear() { Flag = false; }
  } clear{FRefreshing};
  FRefreshing = true;
  refresh();
}

template <class TBase> void TScorebordWindow<TBase>::LayoutParts()
{
  FScorebord->setGeometry(this->rect());
}

template <class TBase> void TScorebordWindow<TBase>::NextPageKey()
{
  FScorebord->Scorebord().NextPage();
}

template <class TBase> void TScorebordWindow<TBase>::StopKey()
{
  // The board stops before the window goes away.
  FScorebord->Scorebord().SetActive(false);
  // A modal window ends its run; the caller tidies up after it.
  if constexpr (std::is_base_of_v<QDialog, TBase>)
    this->accept();
  else
    this->close();
}

// Escape is taken here before the base sees it, so a dialog base does not reject on it.
template <class TBase> void TScorebordWindow<TBase>::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Space)
  {
    NextPageKey();
    return;
  }
  if (event->key() == Qt::Key_Escape)
  {
    StopKey();
    return;
  }
  TBase::keyPressEvent(event);
}

template <class TBase> void TScorebordWindow<TBase>::showEvent(QShowEvent *event)
{
  TBase::showEvent(event);
  // Showing runs before the layout, so restored bounds are in place before the control is sized
  // and the board started.
  Showing();
  LayoutParts();
  FScorebord->Scorebord().SetActive(true);
}

template <class TBase> void TScorebordWindow<TBase>::resizeEvent(QResizeEvent *event)
{
  TBase::resizeEvent(event);
  LayoutParts();
}

// ---------------------------------------------------------------------------

template <class TBase>
TScorebordMonitorWindow<TBase>::TScorebordMonitorWindow(QWidget *parent, const QString &objectName)
    : TScorebordWindow<TBase>(parent, objectName, true)
{
}

// The screen number is 1-based, and out-of-range numbers are ignored. With 2 screens, 3 does
// nothing. The window is placed one pixel inside the chosen screen's top-left corner.
template <class TBase> void TScorebordMonitorWindow<TBase>::MoveToScreen(int screenNumber)
{
  const QList<QScreen *> screens = QGuiApplication::screens();
  if (screenNumber < 1 || screenNumber > screens.size())
    return;
  QScreen *screen = screens[screenNumber - 1];
  this->setScreen(screen);
  this->move(screen->geometry().left() + 1, screen->geometry().top() + 1);
}

template <class TBase> void TScorebordMonitorWindow<TBase>::ShowMonitor(bool fullScreen)
{
  if (fullScreen)
    EnterFullScreen();
  else
  {
    this->setWindowState(Qt::WindowNoState);
    // Stored bounds apply only in the normal state just set.
    RestoreBounds();
  }
  this->show();
}

// The defaults are no border and 800 x 600 at 0, 0. PrevStored false means no bounds have been
// captured yet.
template <class TBase> void TScorebordMonitorWindow<TBase>::AddBoundsValues()
{
  TVnFormStorage &storage = *this->FFormStorage;
  storage.AddStoredValue(QStringLiteral("ShowBorder"), false);
  storage.AddStoredValue(QStringLiteral("PrevWidth"), 800);
  storage.AddStoredValue(QStringLiteral("PrevHeight"), 600);
  storage.AddStoredValue(QStringLiteral("PrevTop"), 0);
  storage.AddStoredValue(QStringLiteral("PrevLeft"), 0);
  storage.AddStoredValue(QStringLiteral("PrevStored"), false);
}

template <class TBase> void TScorebordMonitorWindow<TBase>::ReadBoundsValues()
{
  const TVnFormStorage &storage = *this->FFormStorage;
  // A false ShowBorder value means frameless.
  this->setWindowFlag(Qt::FramelessWindowHint, !storage.StoredValue(QStringLiteral("ShowBorder")).toBool());
  FPrevWidth = storage.StoredValue(QStringLiteral("PrevWidth")).toInt();
  FPrevHeight = storage.StoredValue(QStringLiteral("PrevHeight")).toInt();
  FPrevTop = storage.StoredValue(QStringLiteral("PrevTop")).toInt();
  FPrevLeft = storage.StoredValue(QStringLiteral("PrevLeft")).toInt();
  FPrevStored = storage.StoredValue(QStringLiteral("PrevStored")).toBool();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::StoreBoundsValues()
{
  // Captures the current bounds first if the window is in the normal state.
  RememberBounds();
  TVnFormStorage &storage = *this->FFormStorage;
  storage.SetStoredValue(QStringLiteral("ShowBorder"),
                         !this->windowFlags().testFlag(Qt::FramelessWindowHint));
  storage.SetStoredValue(QStringLiteral("PrevStored"), FPrevStored);
  // Bounds are written only once some have been captured, so the defaults are not saved as real
  // bounds.
  if (FPrevStored)
  {
    storage.SetStoredValue(QStringLiteral("PrevWidth"), FPrevWidth);
    storage.SetStoredValue(QStringLiteral("PrevHeight"), FPrevHeight);
    storage.SetStoredValue(QStringLiteral("PrevTop"), FPrevTop);
    storage.SetStoredValue(QStringLiteral("PrevLeft"), FPrevLeft);
  }
}

template <class TBase> void TScorebordMonitorWindow<TBase>::RememberBounds()
{
  // Maximized or full-screen geometry is never captured.
  if (this->windowState() != Qt::WindowNoState)
    return;
  FPrevWidth = this->width();
  FPrevHeight = this->height();
  FPrevTop = this->y();
  FPrevLeft = this->x();
  FPrevStored = true;
}

template <class TBase> void TScorebordMonitorWindow<TBase>::RestoreBounds()
{
  // Does nothing before any bounds are captured or outside the normal state.
  if (this->windowState() != Qt::WindowNoState || !FPrevStored)
    return;
  this->resize(FPrevWidth, FPrevHeight);
  this->move(FPrevLeft, FPrevTop);
}

template <class TBase> bool TScorebordMonitorWindow<TBase>::IsFullScreen() const
{
  // A maximized window also counts as full screen.
  return this->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized);
}

template <class TBase> void TScorebordMonitorWindow<TBase>::ToggleFullScreen()
{
  if (IsFullScreen())
    LeaveFullScreen();
  else
    EnterFullScreen();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::ToggleBorder()
{
  TScorebord &board = this->FScorebord->Scorebord();
  if (FPauseOnBorderChange)
    board.SetActive(false);
  // The toggle always ends in the normal state.
  FMaximized = false;
  // Captured before the frame change moves or resizes the window.
  RememberBounds();
  SetFrameless(*this, !this->windowFlags().testFlag(Qt::FramelessWindowHint));
  this->setWindowState(Qt::WindowNoState);
  RestoreBounds();
  // The board runs on once the window system's answers to the new frame and
  // bounds have been handled: a timer rather than running the event loop in
  // here, which could start a second change inside this one. A window closed
  // meanwhile stays paused.
  if (FPauseOnBorderChange)
    QTimer::singleShot(0, this,
                       [this]
                       {
                         if (this->isVisible())
                           this->FScorebord->Scorebord().SetActive(true);
                       });
}

template <class TBase> void TScorebordMonitorWindow<TBase>::EnterFullScreen()
{
  // Captured first, so the normal bounds survive the switch.
  RememberBounds();
  SetFrameless(*this, true);
  this->setWindowState(Qt::WindowFullScreen);
  FMaximized = true;
}

template <class TBase> void TScorebordMonitorWindow<TBase>::LeaveFullScreen()
{
  FMaximized = false;
  // The frame set by EnterFullScreen stays off, and F10 brings the border back.
  this->setWindowState(Qt::WindowNoState);
  RestoreBounds();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::StopKey()
{
  // A modal window's caller leaves full screen after the run.
  if constexpr (!std::is_base_of_v<QDialog, TBase>)
  {
    this->FScorebord->Scorebord().SetActive(false);
    LeaveFullScreen();
  }
  TScorebordWindow<TBase>::StopKey();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::Showing()
{
  FShown = true;
  if (FRestoreBoundsOnShow)
    RestoreBounds();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::keyReleaseEvent(QKeyEvent *event)
{
  // F11 and F10 act on release. After a toggle the control repaints.
  if (event->key() == Qt::Key_F11)
    ToggleFullScreen();
  else if (event->key() == Qt::Key_F10)
    ToggleBorder();
  else
  {
    TBase::keyReleaseEvent(event);
    return;
  }
  this->FScorebord->update();
}

template <class TBase> void TScorebordMonitorWindow<TBase>::closeEvent(QCloseEvent *event)
{
  // A modal window is tidied by its caller after the run.
  if constexpr (!std::is_base_of_v<QDialog, TBase>)
  {
    this->SetPartsCursor(false);
    this->FScorebord->Scorebord().SetActive(false);
  }
  TBase::closeEvent(event);
}

// The template bodies live only in this file, so these four instantiations are the ones other
// files can use.
template class TScorebordWindow<QWidget>;
template class TScorebordWindow<QDialog>;
template class TScorebordMonitorWindow<QWidget>;
template class TScorebordMonitorWindow<QDialog>;
