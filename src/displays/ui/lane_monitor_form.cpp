#include "displays/ui/lane_monitor_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "displays/lane_monitor.h"
#include "displays/ui/scorebord_control.h"
#include "framework/transaction_scope.h"

namespace
{
constexpr int KFirstPageInterval = 200;
constexpr int KRefreshInterval = 1500;
constexpr int KCursorInterval = 5000;

QString Caption()
{
  // Shown on the display, so in the output language.
  TLanguageLazyValueLookup texts(QStringLiteral("forms.LaneMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts.GetText(QStringLiteral("Caption"), QStringLiteral("Lane monitor"));
}

// Changing the frame hint re-creates the native window, which hides it.
void SetFrameless(QWidget &window, bool frameless)
{
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
    return;
  const bool visible = window.isVisible();
  window.setWindowFlag(Qt::FramelessWindowHint, frameless);
  if (visible)
    window.show();
}

QTimer *MakeTimer(QObject *parent, const QString &name, int interval, bool enabled)
{
  auto *timer = new QTimer(parent);
  timer->setObjectName(name);
  timer->setInterval(interval);
  if (enabled)
    timer->start();
  return timer;
}
} // namespace

TfrmLaneMonitor::TfrmLaneMonitor(QWidget *parent)
    : QWidget(parent, Qt::Window), FMonitor(std::make_unique<TLaneMonitor>()),
      FScorebord(new TScorebordControl(this))
{
  setObjectName(QStringLiteral("frmLaneMonitor"));
  setMouseTracking(true);
  FScorebord->setMouseTracking(true);
  FScorebord->installEventFilter(this);
  FScorebord->setGeometry(rect());

  TScorebord &scorebord = FScorebord->Scorebord();
  scorebord.Background().SetColor(6291456);
  scorebord.Background().SetDelay(2000);
  scorebord.Background().SetPicturePos(ppUpperLeft);
  scorebord.SetMaxRows(16);
  scorebord.SetRowDelay(200);
  scorebord.Header().SetHeight(12);
  scorebord.Footer().SetHeight(1);
  // The page is the background picture: the board draws no rows.
  scorebord.OnRowBegin = [](TScorebord &, int row, bool &continueRows)
  {
    if (row > 1)
      continueRows = false;
  };

  FTmrNextPage = MakeTimer(this, QStringLiteral("tmrNextPage"), KFirstPageInterval, true);
  connect(FTmrNextPage, &QTimer::timeout, this, &TfrmLaneMonitor::tmrNextPageTimer);
  FTmrShotViewRefresh = MakeTimer(this, QStringLiteral("tmrShotViewRefresh"), KRefreshInterval, true);
  connect(FTmrShotViewRefresh, &QTimer::timeout, this, &TfrmLaneMonitor::tmrShotViewRefreshTimer);
  FTmrDisableCursor = MakeTimer(this, QStringLiteral("tmrDisableCursor"), KCursorInterval, false);
  connect(FTmrDisableCursor, &QTimer::timeout, this, &TfrmLaneMonitor::tmrDisableCursorTimer);

  FMonitor->CopyCaches();
  setWindowTitle(Caption());

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(QStringLiteral("ShowBorder"), false);
  FFormStorage->AddStoredValue(QStringLiteral("PrevWidth"), 800);
  FFormStorage->AddStoredValue(QStringLiteral("PrevHeight"), 600);
  FFormStorage->AddStoredValue(QStringLiteral("PrevTop"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevLeft"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevStored"), false);
  FFormStorage->RestoreStoredValues();
  setWindowFlag(Qt::FramelessWindowHint, !FFormStorage->StoredValue(QStringLiteral("ShowBorder")).toBool());
  FPrevWidth = FFormStorage->StoredValue(QStringLiteral("PrevWidth")).toInt();
  FPrevHeight = FFormStorage->StoredValue(QStringLiteral("PrevHeight")).toInt();
  FPrevTop = FFormStorage->StoredValue(QStringLiteral("PrevTop")).toInt();
  FPrevLeft = FFormStorage->StoredValue(QStringLiteral("PrevLeft")).toInt();
  FPrevStored = FFormStorage->StoredValue(QStringLiteral("PrevStored")).toBool();
  RestoreBounds();
  FPrevStored = false;
  FMonitor->LanesPerPage = 10;
}

TfrmLaneMonitor::~TfrmLaneMonitor()
{
  // A window never shown (the language-key register makes one) has no
  // bounds of its own and leaves the kept ones alone.
  if (!FShown)
    return;
  RememberBounds();
  FFormStorage->SetStoredValue(QStringLiteral("ShowBorder"),
                               !windowFlags().testFlag(Qt::FramelessWindowHint));
  FFormStorage->SetStoredValue(QStringLiteral("PrevStored"), FPrevStored);
  if (FPrevStored)
  {
    FFormStorage->SetStoredValue(QStringLiteral("PrevWidth"), FPrevWidth);
    FFormStorage->SetStoredValue(QStringLiteral("PrevHeight"), FPrevHeight);
    FFormStorage->SetStoredValue(QStringLiteral("PrevTop"), FPrevTop);
    FFormStorage->SetStoredValue(QStringLiteral("PrevLeft"), FPrevLeft);
  }
  FFormStorage->SaveStoredValues();
}

void TfrmLaneMonitor::Start(int fromLane, int toLane, bool fullScreen, int screenNumber, int delaySeconds,
                            int lanesPerPage)
{
  FMonitor->Start(fromLane, toLane, delaySeconds, lanesPerPage);
  const QList<QScreen *> screens = QGuiApplication::screens();
  if (screenNumber >= 1 && screenNumber <= screens.size())
  {
    QScreen *screen = screens[screenNumber - 1];
    setScreen(screen);
    move(screen->geometry().left() + 1, screen->geometry().top() + 1);
  }
  if (fullScreen)
    EnterFullScreen();
  else
  {
    setWindowState(Qt::WindowNoState);
    RestoreBounds();
  }
  show();
}

void TfrmLaneMonitor::tmrNextPageTimer()
{
  // A timer with interval 0 would fire without pause: a page time of 0
  // stops the paging (Space still turns the page).
  struct TRestart
  {
    TfrmLaneMonitor *Form;
    ~TRestart()
    {
      Form->FTmrNextPage->setInterval(Form->FMonitor->PageDelay);
      if (Form->FMonitor->PageDelay > 0)
        Form->FTmrNextPage->start();
    }
  } restart{this};
  FTmrNextPage->stop();
  FMonitor->AdvancePage();
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FMonitor->LoadPage(*scope);
    scope.Commit();
  }
  RefreshPage();
}

void TfrmLaneMonitor::RefreshPage()
{
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FMonitor->LoadShots(*scope);
    scope.Commit();
  }
  TScorebord &scorebord = FScorebord->Scorebord();
  FMonitor->DrawPage(FScorebord->width(), FScorebord->height());
  scorebord.Background().Picture = FMonitor->Page();
  scorebord.Layout();
  scorebord.Render();
  scorebord.Invalidate();
}

void TfrmLaneMonitor::tmrShotViewRefreshTimer()
{
  // A message box shown during a refresh runs the timer again.
  if (FRefreshing)
    return;
  struct TClear
  {
    bool &Flag;
    ~TClear() { Flag = false; }
  } clear{FRefreshing};
  FRefreshing = true;
  RefreshPage();
  TScorebord &scorebord = FScorebord->Scorebord();
  scorebord.Background().Picture = FMonitor->Page();
  scorebord.Layout();
  scorebord.Render();
  scorebord.Invalidate();
}

void TfrmLaneMonitor::tmrDisableCursorTimer()
{
  FTmrDisableCursor->stop();
  if (rect().contains(mapFromGlobal(QCursor::pos())))
  {
    setCursor(Qt::BlankCursor);
    FScorebord->setCursor(Qt::BlankCursor);
  }
}

void TfrmLaneMonitor::MouseMoved()
{
  unsetCursor();
  FScorebord->unsetCursor();
  FTmrDisableCursor->start();
}

bool TfrmLaneMonitor::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseMove)
    MouseMoved();
  return QWidget::eventFilter(watched, event);
}

void TfrmLaneMonitor::mouseMoveEvent(QMouseEvent *event)
{
  MouseMoved();
  QWidget::mouseMoveEvent(event);
}

void TfrmLaneMonitor::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Space)
  {
    FScorebord->Scorebord().NextPage();
    tmrNextPageTimer();
    return;
  }
  if (event->key() == Qt::Key_Escape)
  {
    FScorebord->Scorebord().SetActive(false);
    LeaveFullScreen();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmLaneMonitor::keyReleaseEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_F11)
    ToggleFullScreen();
  else if (event->key() == Qt::Key_F10)
    ToggleBorder();
  else
    QWidget::keyReleaseEvent(event);
}

void TfrmLaneMonitor::ToggleFullScreen()
{
  if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
    LeaveFullScreen();
  else
    EnterFullScreen();
}

void TfrmLaneMonitor::ToggleBorder()
{
  TScorebord &scorebord = FScorebord->Scorebord();
  scorebord.SetActive(false);
  RememberBounds();
  SetFrameless(*this, !windowFlags().testFlag(Qt::FramelessWindowHint));
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
  QCoreApplication::processEvents();
  scorebord.SetActive(true);
}

void TfrmLaneMonitor::EnterFullScreen()
{
  RememberBounds();
  SetFrameless(*this, true);
  setWindowState(Qt::WindowFullScreen);
}

void TfrmLaneMonitor::LeaveFullScreen()
{
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
}

void TfrmLaneMonitor::RememberBounds()
{
  if (windowState() != Qt::WindowNoState)
    return;
  FPrevWidth = width();
  FPrevHeight = height();
  FPrevTop = y();
  FPrevLeft = x();
  FPrevStored = true;
}

void TfrmLaneMonitor::RestoreBounds()
{
  if (windowState() != Qt::WindowNoState || !FPrevStored)
    return;
  resize(FPrevWidth, FPrevHeight);
  move(FPrevLeft, FPrevTop);
}

void TfrmLaneMonitor::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  FShown = true;
  RestoreBounds();
  FScorebord->setGeometry(rect());
  FScorebord->Scorebord().SetActive(true);
}

void TfrmLaneMonitor::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  FScorebord->setGeometry(rect());
}

void TfrmLaneMonitor::closeEvent(QCloseEvent *event)
{
  unsetCursor();
  FScorebord->unsetCursor();
  FScorebord->Scorebord().SetActive(false);
  event->accept();
}

TfrmLaneMonitor *ShowLaneMonitor(int fromLane, int toLane, bool fullScreen, int screenNumber,
                                 int delaySeconds, int lanesPerPage)
{
  auto *monitor = new TfrmLaneMonitor();
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  monitor->Start(fromLane, toLane, fullScreen, screenNumber, delaySeconds, lanesPerPage);
  return monitor;
}
