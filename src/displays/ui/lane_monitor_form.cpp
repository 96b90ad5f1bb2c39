/*
 * A window that shows a range of lanes through a TLaneMonitor on its scoreboard. The constructor
 * configures the board, creates both timers and restores the kept window bounds. Start passes the
 * lane range, delay and lanes per page to the monitor, then moves the window to a screen and shows
 * it. Each page tick advances the page and loads it in a transaction, and RefreshPage loads shots,
 * draws the page at the board's size and sets it as the background picture. The refresh timer
 * repeats that drawing through RefreshOnce.
 */
#include "displays/ui/lane_monitor_form.h"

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
// The first page comes after 200 ms; after that, tmrNextPageTimer sets the interval to PageDelay.
constexpr int KFirstPageInterval = 200;
constexpr int KRefreshInterval = 1500;

QString Caption()
{
  // Shown on the display, so in the output language.
  TLanguageLazyValueLookup texts(QStringLiteral("forms.LaneMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts.GetText(QStringLiteral("Caption"), QStringLiteral("Baan monitor"));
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
    : TScorebordMonitorWindow<QWidget>(parent, QStringLiteral("frmLaneMonitor")),
      FMonitor(std::make_unique<TLaneMonitor>())
{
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

  FMonitor->CopyCaches();
  setWindowTitle(Caption());

  // The order matters: bounds values are registered before the stored values are restored, and
  // read back before the bounds are applied.
  AddBoundsValues();
  FFormStorage->RestoreStoredValues();
  ReadBoundsValues();
  RestoreBounds();
  FPrevStored = false;
  // Ten lanes per page until Start passes its own count.
  FMonitor->LanesPerPage = 10;
}

TfrmLaneMonitor::~TfrmLaneMonitor()
{
  // A window never shown (the language-key register makes one) has no
  // bounds of its own and leaves the kept ones alone.
  if (!Shown())
    return;
  StoreBoundsValues();
  FFormStorage->SaveStoredValues();
}

void TfrmLaneMonitor::Start(int fromLane, int toLane, bool fullScreen, int screenNumber, int delaySeconds,
                            int lanesPerPage)
{
  // The monitor is started before the window moves and shows, so the first tick has a range to
  // page through.
  FMonitor->Start(fromLane, toLane, delaySeconds, lanesPerPage);
  MoveToScreen(screenNumber);
  ShowMonitor(fullScreen);
}

void TfrmLaneMonitor::tmrNextPageTimer()
{
  // A timer with interval 0 would fire without pause: a page time of 0
  // stops the paging (Space still turns the page).
  struct TRestart
  {
    TfrmLaneMonitor *Form;
    // The destructor runs on every exit, including an exception from LoadPage, so the timer is
    // always set up again. PageDelay 5000 restarts it at 5000 ms; PageDelay 0 sets interval 0 and
    // leaves it stopped.
    ~TRestart()
    {
      Form->FTmrNextPage->setInterval(Form->FMonitor->PageDelay);
      if (Form->FMonitor->PageDelay > 0)
        Form->FTmrNextPage->start();
    }
  } restart{this};
  // Stopped first so that no tick arrives while the page loads.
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
  // Drawn at the board's current size, so a resize shows on the next refresh.
  FMonitor->DrawPage(FScorebord->width(), FScorebord->height());
  FScorebord->Scorebord().Background().Picture = FMonitor->Page();
  RedrawBoard();
}

void TfrmLaneMonitor::tmrShotViewRefreshTimer()
{
  RefreshOnce(
      [this]
      {
        RefreshPage();
        FScorebord->Scorebord().Background().Picture = FMonitor->Page();
        RedrawBoard();
      });
}

void TfrmLaneMonitor::NextPageKey()
{
  // Space takes the same path as a timer tick, so the page time restarts from this page.
  FScorebord->Scorebord().NextPage();
  tmrNextPageTimer();
}

TfrmLaneMonitor *ShowLaneMonitor(int fromLane, int toLane, bool fullScreen, int screenNumber,
                                 int delaySeconds, int lanesPerPage)
{
  auto *monitor = new TfrmLaneMonitor();
  // There is no owner, so Qt deletes the window on close; the returned pointer is invalid after
  // that.
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  monitor->Start(fromLane, toLane, fullScreen, screenNumber, delaySeconds, lanesPerPage);
  return monitor;
}
