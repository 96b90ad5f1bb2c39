#include "displays/ui/liga_monitor_form.h"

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
#include "displays/liga_monitor.h"
#include "displays/ui/scorebord_control.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
constexpr int KRefreshInterval = 1500;
constexpr int KCursorInterval = 5000;

TLanguageLazyValueLookup &Texts()
{
  // Shown on the display, so in the output language.
  static TLanguageLazyValueLookup texts(QStringLiteral("forms.LigaMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts;
}

QString Text(const char *key, const char *fallback)
{
  return Texts().GetText(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

TLigaMonitorTexts MonitorTexts()
{
  TLigaMonitorTexts texts;
  texts.AverageAbbreviation = Text("AverageAbbreviation", "~");
  texts.LaneAbbreviation = Text("LaneAbbreviation", ">general.LaneAbbreviation");
  texts.Name = Text("Name", ">general.Name");
  texts.RankAbbreviation = Text("RankAbbreviation", ">general.RankAbbreviation");
  for (int k = 1; k <= 6; ++k)
  {
    const QString key = QStringLiteral("S%1").arg(k);
    texts.Series[static_cast<size_t>(k)] = Texts().GetText(key, key);
  }
  texts.ShootOffAbbreviation = Text("ShootOffAbbreviation", "");
  texts.Total = Text("Total", ">general.Total");
  texts.Sighters = Text("Sighters", ">general.Sighters");
  texts.Match = Text("Match", ">general.Match");
  texts.ShootOff = Text("ShootOff", ">general.ShootOff");
  return texts;
}

void SetFrameless(QWidget &window, bool frameless)
{
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
    return;
  const bool visible = window.isVisible();
  window.setWindowFlag(Qt::FramelessWindowHint, frameless);
  if (visible)
    window.show();
}
} // namespace

TfrmLigaMonitor::TfrmLigaMonitor(QWidget *parent)
    : QWidget(parent, Qt::Window), FScorebord(new TScorebordControl(this)), FTmrShotViewRefresh(new QTimer(this)),
      FTmrDisableCursor(new QTimer(this))
{
  setObjectName(QStringLiteral("frmLigaMonitor"));
  setWindowTitle(Text("Caption", "Liga monitor"));
  setMouseTracking(true);
  FScorebord->setMouseTracking(true);
  FScorebord->installEventFilter(this);
  FScorebord->setGeometry(rect());

  FMonitor = std::make_unique<TLigaMonitor>(FScorebord->Scorebord());
  FMonitor->Texts = MonitorTexts();
  FMonitor->SetColumnTitles();
  FMonitor->Data.CopyCaches();
  FMonitor->Data.CompetitionID = CompetitionManagement().GetCompetition().GetCompetitionID();
  FMonitor->Data.ColorTeam1 = 0x00FFFF;
  FMonitor->Data.ColorTeam2 = 0x00FF00;
  FMonitor->Data.ColorAverage = 0x808080;
  FMonitor->Data.ColorBackground = 0x600000;
  FMonitor->Data.ColorHighlight = 0xFFFFFF;
  FMonitor->OnReload = [this] { LoadLigaData(); };

  FTmrShotViewRefresh->setObjectName(QStringLiteral("tmrShotViewRefresh"));
  FTmrShotViewRefresh->setInterval(KRefreshInterval);
  FTmrShotViewRefresh->start();
  connect(FTmrShotViewRefresh, &QTimer::timeout, this, &TfrmLigaMonitor::tmrShotViewRefreshTimer);
  FTmrDisableCursor->setObjectName(QStringLiteral("tmrDisableCursor"));
  FTmrDisableCursor->setInterval(KCursorInterval);
  connect(FTmrDisableCursor, &QTimer::timeout, this, &TfrmLigaMonitor::tmrDisableCursorTimer);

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
}

TfrmLigaMonitor::~TfrmLigaMonitor()
{
  FScorebord->Scorebord().SetActive(false);
  if (!FShown)
    return;
  RememberBounds();
  FFormStorage->SetStoredValue(QStringLiteral("ShowBorder"), !windowFlags().testFlag(Qt::FramelessWindowHint));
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

void TfrmLigaMonitor::ApplyRefreshTimer()
{
  const int state = FMonitor->RefreshTimerState();
  if (state == 1 && !FTmrShotViewRefresh->isActive())
    FTmrShotViewRefresh->start();
  else if (state == 0)
    FTmrShotViewRefresh->stop();
}

void TfrmLigaMonitor::LoadLigaData()
{
  // Committed also when the load failed: what the transaction read stays
  // harmless, and the error reaches the caller.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  struct TCommit
  {
    TFwTransactionScope &Scope;
    ~TCommit() { Scope.Commit(); }
  } commit{scope};
  FMonitor->Load(*scope);
  ApplyRefreshTimer();
}

void TfrmLigaMonitor::Start(int screenNumber, bool fullScreen)
{
  const QList<QScreen *> screens = QGuiApplication::screens();
  if (screenNumber >= 1 && screenNumber <= screens.size())
  {
    QScreen *screen = screens[screenNumber - 1];
    setScreen(screen);
    move(screen->geometry().left() + 1, screen->geometry().top() + 1);
  }
  FMonitor->SetColumnTitles();
  FMonitor->Count = 0;
  LoadLigaData();
  if (fullScreen)
    EnterFullScreen();
  else
  {
    setWindowState(Qt::WindowNoState);
    RestoreBounds();
  }
  show();
}

void TfrmLigaMonitor::tmrShotViewRefreshTimer()
{
  if (FRefreshing)
    return;
  struct TClear
  {
    bool &Flag;
    ~TClear() { Flag = false; }
  } clear{FRefreshing};
  FRefreshing = true;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    struct TCommit
    {
      TFwTransactionScope &Scope;
      ~TCommit() { Scope.Commit(); }
    } commit{scope};
    FMonitor->Refresh(*scope);
  }
  ApplyRefreshTimer();
  TScorebord &board = FScorebord->Scorebord();
  board.Layout();
  board.Render();
  board.Invalidate();
}

void TfrmLigaMonitor::tmrDisableCursorTimer()
{
  FTmrDisableCursor->stop();
  if (rect().contains(mapFromGlobal(QCursor::pos())))
  {
    setCursor(Qt::BlankCursor);
    FScorebord->setCursor(Qt::BlankCursor);
  }
}

void TfrmLigaMonitor::MouseMoved()
{
  unsetCursor();
  FScorebord->unsetCursor();
  FTmrDisableCursor->start();
}

bool TfrmLigaMonitor::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseMove)
    MouseMoved();
  return QWidget::eventFilter(watched, event);
}

void TfrmLigaMonitor::mouseMoveEvent(QMouseEvent *event)
{
  MouseMoved();
  QWidget::mouseMoveEvent(event);
}

void TfrmLigaMonitor::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Space)
  {
    FScorebord->Scorebord().NextPage();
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

void TfrmLigaMonitor::keyReleaseEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_F11)
    ToggleFullScreen();
  else if (event->key() == Qt::Key_F10)
    ToggleBorder();
  else
    QWidget::keyReleaseEvent(event);
}

void TfrmLigaMonitor::ToggleFullScreen()
{
  if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
    LeaveFullScreen();
  else
    EnterFullScreen();
}

void TfrmLigaMonitor::ToggleBorder()
{
  TScorebord &board = FScorebord->Scorebord();
  board.SetActive(false);
  RememberBounds();
  SetFrameless(*this, !windowFlags().testFlag(Qt::FramelessWindowHint));
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
  QCoreApplication::processEvents();
  board.SetActive(true);
}

void TfrmLigaMonitor::EnterFullScreen()
{
  RememberBounds();
  SetFrameless(*this, true);
  setWindowState(Qt::WindowFullScreen);
}

void TfrmLigaMonitor::LeaveFullScreen()
{
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
}

void TfrmLigaMonitor::RememberBounds()
{
  if (windowState() != Qt::WindowNoState)
    return;
  FPrevWidth = width();
  FPrevHeight = height();
  FPrevTop = y();
  FPrevLeft = x();
  FPrevStored = true;
}

void TfrmLigaMonitor::RestoreBounds()
{
  if (windowState() != Qt::WindowNoState || !FPrevStored)
    return;
  resize(FPrevWidth, FPrevHeight);
  move(FPrevLeft, FPrevTop);
}

void TfrmLigaMonitor::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  FShown = true;
  RestoreBounds();
  FScorebord->setGeometry(rect());
  FScorebord->Scorebord().SetActive(true);
}

void TfrmLigaMonitor::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  FScorebord->setGeometry(rect());
}

void TfrmLigaMonitor::closeEvent(QCloseEvent *event)
{
  unsetCursor();
  FScorebord->unsetCursor();
  FScorebord->Scorebord().SetActive(false);
  event->accept();
}

TfrmLigaMonitor *ShowLigaMonitor(int screenNumber, bool fullScreen)
{
  auto *monitor = new TfrmLigaMonitor();
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  monitor->Start(screenNumber, fullScreen);
  return monitor;
}
