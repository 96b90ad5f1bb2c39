/*
 * Draws a final display row as a live picture, either in a window or off screen for a render
 * callback. LoadFinal reads the row, its final and its finalists into FList and works out the
 * stage plan; the frame object then draws the list into a back buffer, and the image boxes copy
 * that buffer to the window. A refresh timer restarts itself after each poll. PollDisplay chooses,
 * from the row's display type, which reader runs and how often; each reader runs through RunPoll
 * on the poll session's read transaction, and a change of type reloads the final. Each distinct
 * error is reported once, as a band on the frame or through the error callback, and is cleared
 * when a poll succeeds. Placement, border and full screen state are kept in form storage between
 * runs.
 */
#include "finals/ui/final_monitor_form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "finals/final_display_channel.h"
#include "finals/final_monitor_frame.h"
#include "finals/final_monitor_poll_session.h"
#include "finals/final_standings.h"
#include "finals/final_types.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "model/club_bo.h"
#include "model/disciplines.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shots.h"
#include "model/final_total.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/personal_total_bo.h"
#include "model/shooter_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/targets.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

using FinalMonitor::TFinalItem;

namespace
{
// The refresh timer is started again only after each poll, so 500 ms is the gap between polls and
// not their period. The tick counter paces the slower readers.
constexpr int KRefreshInterval = 500;
// The countdown is redrawn about three times a second, independent of polling.
constexpr int KCountdownInterval = 300;
// The cursor is hidden 5 s after the last mouse move.
constexpr int KCursorInterval = 5000;
constexpr int KPassPhotoType = 1;

// Each result line is one finalist of the row's final, in final number order. The inner joins
// return no lines for a row without a final or without final totals, and LoadFinal treats that as
// an empty list.
const QString KLoadFinalSQL = QStringLiteral(
    "SELECT fd.FinalNumber AS ShowFinalNumber, fd.ShotNumber AS ShowShotNumber, fd.ShootOffNumber AS "
    "ShowShootOffNumber, fd.FinalID, ft.FinalNumber, f.Description, p.ParticipantID, p.ClubID, p.TeamID, "
    "s.ShooterID, cd.DisciplineID FROM FinalDisplays fd JOIN Finals f ON (f.FinalID = fd.FinalID)  JOIN "
    "FinalTotals ft ON (ft.FinalID = f.FinalID)  LEFT JOIN Participants p ON (p.ParticipantID = "
    "ft.ParticipantID)  LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID)  LEFT JOIN "
    "CompetitionDisciplines "
    "cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID) WHERE fd.FinalDisplayID = "
    ":FinalDisplayID "
    "ORDER BY ft.FinalNumber ");

// A lighter read than KLoadFinalSQL: only the row's final, type, shot and shoot-off numbers,
// repeated on each finalist's line, plus the final numbers used to find the items.
const QString KPollStandingsSQL = QStringLiteral(
    "SELECT fd.FinalID, fd.DisplayType, ft.FinalNumber, fd.ShotNumber, fd.ShootOffNumber FROM FinalDisplays "
    "fd JOIN FinalTotals ft ON (ft.FinalID = fd.FinalID) WHERE fd.FinalDisplayID = :FinalDisplayID ORDER BY "
    "ft.FinalNumber ");

QString Caption()
{
  // The text is looked up through the output language manager.
  TLanguageLazyValueLookup texts(QStringLiteral("forms.FinalMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts.GetText(QStringLiteral("Caption"), QStringLiteral("Finale Monitor"));
}

// A paint box that copies its picture to its top left corner.
class TImageBox : public QWidget
{
public:
  TImageBox(QWidget *parent, std::function<const QImage &()> source)
      : QWidget(parent), FSource(std::move(source))
  {
    // WA_OpaquePaintEvent makes Qt skip clearing the background before each paint; the source is
    // called at each paint, so the box shows the frame's image as it is at that moment.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent *) override
  {
    QPainter painter(this);
    painter.drawImage(0, 0, FSource());
  }

private:
  std::function<const QImage &()> FSource;
};

int DisplayTypeOf(const TFinalDisplayBO &display)
{
  // The qualified call uses the wrapper's getter directly and bypasses any override in
  // TFinalDisplayBO.
  return display.TFinalDisplayWrapper::GetDisplayType();
}

// Shots of a finalist put into its final total in place of the one with
// that number, or added.
void PutShot(TFinalTotal &total, const TFinalShotBO &shot)
{
  // Keeps one shot per number in the total: for example, a newly read shot 7 replaces the held
  // shot 7 instead of being added as a second one.
  TFinalShotBO *target = total.FindShot(shot.GetShotNumber());
  if (!target)
    target = total.AddShot();
  target->Assign(shot);
}

void PutShootOff(TFinalTotal &total, const TFinalShootOffShotBO &shot)
{
  // Shoot-off shots are matched on both the shot number and the shoot-off number.
  TFinalShootOffShotBO *target = total.FindShootOffShot(shot.GetShotNumber(), shot.GetShootOffNumber());
  if (!target)
    target = total.AddShootOffShot();
  target->Assign(shot);
}
} // namespace

TfrmFinalMonitor::TfrmFinalMonitor(QWidget *parent)
    : QWidget(parent, Qt::Window), FList(std::make_unique<FinalMonitor::TFinalList>()),
      FFrame(std::make_unique<FinalMonitor::TFinalMonitorFrame>()),
      FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>()),
      FFinal(std::make_unique<TFinalBO>()), FDisplay(std::make_unique<TFinalDisplayBO>()),
      FOutputSettings(std::make_unique<TOutputSettings>()), FClock(&Now)
{
  setObjectName(QStringLiteral("frmFinalMonitor"));
  setWindowTitle(Caption());
  setStyleSheet(QStringLiteral("background-color: black;"));
  resize(800, 600);

  // The main box shows the frame's back buffer and the countdown box the clock image. DrawDisplay
  // moves the countdown box onto the clock's area, and it is shown only when the row asks for the
  // counter.
  FPbFinal = new TImageBox(this, [this]() -> const QImage & { return FFrame->BackBuffer(); });
  FPbFinal->setObjectName(QStringLiteral("pbFinal"));
  FPbCountdown = new TImageBox(this, [this]() -> const QImage & { return FFrame->ClockImage(); });
  FPbCountdown->setObjectName(QStringLiteral("pbCountdown"));
  FPbCountdown->setVisible(false);
  // Mouse tracking on both the window and the image box, together with the filter on the box, send
  // every move to MouseMoved.
  setMouseTracking(true);
  FPbFinal->setMouseTracking(true);
  FPbFinal->installEventFilter(this);

  FTmrRefresh = new QTimer(this);
  FTmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
  FTmrRefresh->setInterval(KRefreshInterval);
  connect(FTmrRefresh, &QTimer::timeout, this, &TfrmFinalMonitor::tmrRefreshTimer);
  FTmrCountdown = new QTimer(this);
  FTmrCountdown->setObjectName(QStringLiteral("tmrCountdown"));
  FTmrCountdown->setInterval(KCountdownInterval);
  connect(FTmrCountdown, &QTimer::timeout, this, &TfrmFinalMonitor::tmrCountdownTimer);
  // The countdown timer runs from construction on, while the refresh timer waits for Start.
  FTmrCountdown->start();
  FTmrDisableCursor = new QTimer(this);
  FTmrDisableCursor->setObjectName(QStringLiteral("tmrDisableCursor"));
  FTmrDisableCursor->setInterval(KCursorInterval);
  connect(FTmrDisableCursor, &QTimer::timeout, this, &TfrmFinalMonitor::tmrDisableCursorTimer);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // These are defaults for the first run; RestoreStoredValues then replaces them with what the
  // last monitor saved.
  FFormStorage->AddStoredValue(QStringLiteral("ShowBorder"), false);
  FFormStorage->AddStoredValue(QStringLiteral("PrevWidth"), 800);
  FFormStorage->AddStoredValue(QStringLiteral("PrevHeight"), 600);
  FFormStorage->AddStoredValue(QStringLiteral("PrevTop"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevLeft"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevStored"), false);
  FFormStorage->AddStoredValue(QStringLiteral("Maximized"), false);
  FFormStorage->RestoreStoredValues();
  // A stored ShowBorder of false gives a frameless window.
  setWindowFlag(Qt::FramelessWindowHint, !FFormStorage->StoredValue(QStringLiteral("ShowBorder")).toBool());
  FPrevWidth = FFormStorage->StoredValue(QStringLiteral("PrevWidth")).toInt();
  FPrevHeight = FFormStorage->StoredValue(QStringLiteral("PrevHeight")).toInt();
  FPrevTop = FFormStorage->StoredValue(QStringLiteral("PrevTop")).toInt();
  FPrevLeft = FFormStorage->StoredValue(QStringLiteral("PrevLeft")).toInt();
  FPrevStored = FFormStorage->StoredValue(QStringLiteral("PrevStored")).toBool();
  FFullScreen = FFormStorage->StoredValue(QStringLiteral("Maximized")).toBool();
  ApplyStoredPlacement();

  // The list gets the members' starting plan until LoadFinal reads the final's own plan.
  FList->SetStagePlan(FShotsPerSeries, FFirstStageSeries, FFinalistFloor, FEliminationStep);
  // The frame points at objects this form owns. LoadFinal replaces FFinal when no final is found
  // and points Frame->Final at the new one.
  FFrame->Display = FDisplay.get();
  FFrame->Final = FFinal.get();
  FFrame->List = FList.get();
  FFrame->PresentFrame = [this] { PresentFrame(); };
  CopyCaches();

  // Every poll and every load goes through this session's read transaction.
  FSession = std::make_unique<TFinalMonitorPollSession>(VnDatabase().GetConnection());
}

TfrmFinalMonitor::~TfrmFinalMonitor()
{
  FTmrRefresh->stop();
  // Only a window in the normal state updates the remembered size and position, so leaving full
  // screen keeps the last normal placement.
  RememberPlacement();
  FFormStorage->SetStoredValue(QStringLiteral("ShowBorder"),
                               !windowFlags().testFlag(Qt::FramelessWindowHint));
  FFormStorage->SetStoredValue(QStringLiteral("PrevStored"), FPrevStored);
  FFormStorage->SetStoredValue(QStringLiteral("Maximized"), FFullScreen);
  // Without a remembered placement, the stored size and position stay as they were.
  if (FPrevStored)
  {
    FFormStorage->SetStoredValue(QStringLiteral("PrevWidth"), FPrevWidth);
    FFormStorage->SetStoredValue(QStringLiteral("PrevHeight"), FPrevHeight);
    FFormStorage->SetStoredValue(QStringLiteral("PrevTop"), FPrevTop);
    FFormStorage->SetStoredValue(QStringLiteral("PrevLeft"), FPrevLeft);
  }
  FFormStorage->SaveStoredValues();
}

void TfrmFinalMonitor::CopyCaches()
{
  {
    // Each cache is copied under its own lock, so drawing later reads these copies and not the
    // shared caches.
    TVnCacheLocker<TVnCache> lock(VnCache());
    FDisciplines->Assign(VnCache().GetDisciplines());
    FTargets->Assign(VnCache().GetTargets());
  }
  {
    TVnCacheLocker<TVnCompetitionCache> lock(VnCompetitionCache());
    FOutputSettings->Assign(VnCompetitionCache().GetSettings().GetOutputSettings());
  }
  ApplyFrameSettings();
}

void TfrmFinalMonitor::LoadOutputSettings()
{
  // Reads the settings from the database through the poll session rather than from the cache;
  // LoadFinal calls this only when it reloads everything.
  FOutputSettings->SetCompetitionID(VnCompetitionCache().GetCompetitionID());
  FSession->Read().Load(*FOutputSettings);
  ApplyFrameSettings();
}

void TfrmFinalMonitor::ApplyFrameSettings()
{
  // Copied into the frame before every draw, so a change of settings or stage plan shows in the
  // next frame.
  FFrame->ShotColorMax = FOutputSettings->GetShotColorMax();
  FFrame->ShotColorBeforeMax = FOutputSettings->GetShotColorBeforeMax();
  FFrame->ShotColorNormal = FOutputSettings->GetShotColorNormal();
  FFrame->ShotsPerSeries = FShotsPerSeries;
  FFrame->FirstStageSeries = FFirstStageSeries;
  FFrame->EliminationStep = FEliminationStep;
  FFrame->DecimalFlag = FDecimalFlag;
}

// ---- opening ----------------------------------------------------------------------

TfrmFinalMonitor *TfrmFinalMonitor::OpenMonitor(int finalDisplayID, bool fullScreen, QScreen *screen)
{
  auto *monitor = new TfrmFinalMonitor;
  // The window is deleted by Qt when it is closed.
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  try
  {
    // If ShowForDisplay fails, the window is closed before the exception goes on, and the caller
    // gets no pointer.
    monitor->ShowForDisplay(finalDisplayID, fullScreen, screen);
  }
  catch (...)
  {
    monitor->close();
    throw;
  }
  return monitor;
}

void TfrmFinalMonitor::Execute(int finalDisplayID)
{
  // Opens in a window, and full screen only if the last monitor was left that way.
  OpenMonitor(finalDisplayID, false);
}

void TfrmFinalMonitor::ShowForDisplay(int finalDisplayID, bool fullScreen, QScreen *screen)
{
  FOffscreen = false;
  FFinalDisplayID = finalDisplayID;
  if (screen)
  {
    // The window is placed on the chosen screen before any change into or out of full screen.
    setScreen(screen);
    move(screen->geometry().topLeft());
  }
  if (fullScreen || FFullScreen)
    EnterFullScreen();
  else
    LeaveFullScreen();
  // The window is shown before Start, because DrawDisplay skips a hidden window and the first
  // frame would otherwise not be drawn.
  show();
  Start(finalDisplayID);
}

void TfrmFinalMonitor::SetRenderCallback(TRenderCallback callback, void *userData)
{
  FRenderCallback = std::move(callback);
  // userData is passed back unchanged as the callback's first argument.
  FRenderUserData = userData;
}

void TfrmFinalMonitor::SetErrorCallback(std::function<void(const QString &)> callback)
{
  FErrorCallback = std::move(callback);
}

void TfrmFinalMonitor::StartOffscreen(int finalDisplayID, int width, int height)
{
  FOffscreenWidth = width;
  FOffscreenHeight = height;
  // This path never shows the window: the given size replaces the image box's size for drawing,
  // and the cursor timer is not used.
  FOffscreen = true;
  FTmrDisableCursor->stop();
  Start(finalDisplayID);
}

void TfrmFinalMonitor::Start(int finalDisplayID)
{
  FFinalDisplayID = finalDisplayID;
  FDisplay->SetFinalDisplayID(finalDisplayID);
  // A failure of the first load with this library's Exception type is not thrown on. It becomes
  // the poll error, the frame is drawn with its mark, and polling still starts, so a later good
  // poll clears it.
  try
  {
    LoadFinal(false);
    UpdateDecimalFlag();
    // Cleared only on success; after a failure, PollFailed's message stays here for the mark
    // below.
    FPollError.clear();
  }
  catch (const Exception &e)
  {
    PollFailed(e.Message());
  }
  DrawDisplay();
  if (!FPollError.isEmpty())
    MarkErrorOnFrame();
  // FStarted allows resize events to draw and the refresh timer to restart itself.
  FStarted = true;
  FTmrRefresh->start();
}

// ---- drawing ----------------------------------------------------------------------

int TfrmFinalMonitor::GetDrawWidth() const
{
  // Off screen, the size given to StartOffscreen is used instead of the image box's size.
  return FOffscreen ? FOffscreenWidth : FPbFinal->width();
}

int TfrmFinalMonitor::GetDrawHeight() const
{
  return FOffscreen ? FOffscreenHeight : FPbFinal->height();
}

const QImage &TfrmFinalMonitor::BackBuffer() const
{
  return FFrame->BackBuffer();
}

const QImage &TfrmFinalMonitor::CountdownImage() const
{
  return FFrame->ClockImage();
}

bool TfrmFinalMonitor::DecimalFlag() const
{
  return FDecimalFlag;
}

void TfrmFinalMonitor::DrawDisplay()
{
  // A hidden window has nothing to show; off screen the frame is the point.
  if (!isVisible() && !FOffscreen)
    return;
  ApplyFrameSettings();
  FFrame->DrawDisplay(GetDrawWidth(), GetDrawHeight());
  // The frame reports where it drew the clock, and the countdown box is placed over that area.
  const QRect box = FFrame->ClockBox();
  if (!box.isEmpty() && !FOffscreen)
    FPbCountdown->setGeometry(box);
}

void TfrmFinalMonitor::PresentFrame()
{
  // In a window the box is repainted at once; off screen, each finished frame goes to the render
  // callback if one is set.
  if (!FOffscreen)
  {
    FPbFinal->repaint();
    return;
  }
  if (FRenderCallback)
    FRenderCallback(FRenderUserData, *this);
}

int TfrmFinalMonitor::RemainingSeconds() const
{
  // FLocalStartTime comes from SyncServerClock, which works it out from the server's time and the
  // row's counter start.
  return CountdownRemainingSeconds(FDisplay->GetCountdownDuration(), FLocalStartTime, FClock());
}

void TfrmFinalMonitor::DrawCountdown()
{
  FFrame->DrawCountdown(FDisplay->GetCountdownDuration(), RemainingSeconds());
}

void TfrmFinalMonitor::tmrCountdownTimer()
{
  // This runs every 300 ms whether or not the counter is shown; update only schedules the box's
  // repaint.
  DrawCountdown();
  FPbCountdown->update();
}

void TfrmFinalMonitor::SetCountdownShown(bool shown)
{
  FCountdownShown = shown;
  // Off screen only the flag changes, because there is no visible box.
  if (!FOffscreen)
    FPbCountdown->setVisible(shown);
}

void TfrmFinalMonitor::MarkErrorOnFrame()
{
  QImage &image = FFrame->BackBuffer();
  // Before the first draw there is no image to mark.
  if (image.isNull())
    return;
  QPainter painter(&image);
  // The text is a twentieth of the image's height, but at least 12 pixels, and the band is 4
  // pixels taller. For example, a 1080 pixel image gets 54 pixel text in a 58 pixel band starting
  // at y 1022.
  const int height = std::max(image.height() / 20, 12);
  const QRect band(0, image.height() - height - 4, image.width(), height + 4);
  painter.fillRect(band, QColor(0x80, 0, 0));
  FinalMonitor::TFinalMonitorFrame::SetFont(painter, height);
  painter.setPen(Qt::white);
  painter.drawText(band.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, FPollError);
  painter.end();
  if (!FOffscreen)
    FPbFinal->repaint();
}

// ---- polling ----------------------------------------------------------------------

void TfrmFinalMonitor::Trace(const QString &event)
{
  if (FTrace)
    FTrace(event);
}

void TfrmFinalMonitor::tmrRefreshTimer()
{
  // The timer is stopped during the poll and started again after it, so polls never overlap and
  // the next one comes 500 ms after this one ends.
  FTmrRefresh->stop();
  // The tick counts polls; PollDisplay uses it to run some readers only on every third or fifth
  // tick.
  ++FTickCount;
  try
  {
    PollDisplay();
  }
  catch (const Exception &e)
  {
    PollFailed(e.Message());
  }
  catch (const std::exception &e)
  {
    PollFailed(QString::fromUtf8(e.what()));
  }
  // The timer is not restarted once closeEvent has cleared FStarted.
  if (FStarted)
    FTmrRefresh->start();
}

void TfrmFinalMonitor::PollFailed(const QString &message)
{
  // A dead read transaction is given up, so the next poll starts afresh.
  FSession->Abandon();
  // A repeated message is reported only once; a repeat only abandons the transaction.
  if (message == FPollError)
    return;
  FPollError = message;
  qWarning("Final monitor %d: %s", FFinalDisplayID, qUtf8Printable(message));
  Trace(QStringLiteral("Error ") + message);
  if (FOffscreen)
  {
    if (FErrorCallback)
      FErrorCallback(message);
  }
  else
    MarkErrorOnFrame();
}

void TfrmFinalMonitor::PollDisplay(int depth)
{
  // For example, sighters poll on ticks 5, 10 and 15, at least 2.5 s apart. Result lists poll on
  // every third tick, and visuals and shoot-off on every tick.
  switch (DisplayTypeOf(*FDisplay))
  {
  case fdtSighters:
    if (FTickCount % 5 == 0)
      PollSightersOrPresentation("PollSighters");
    break;
  case fdtResultList:
    if (FTickCount % 3 == 0)
      PollStandings();
    break;
  case fdtVisuals:
  case fdtShootOff:
    PollVisualsOrShootOff(depth);
    break;
  case fdtPresentation:
    if (FTickCount % 5 == 0)
      PollSightersOrPresentation("PollPresentation");
    break;
  // Any other type only watches the row for a change of type.
  default:
    if (FTickCount % 3 == 0)
      PollBlank();
    break;
  }
}

void TfrmFinalMonitor::CommitIfDue()
{
  // The session decides from the tick count whether to commit now, and only a commit is traced.
  if (!FSession->CommitIfDue(FTickCount))
    return;
  Trace(QStringLiteral("Commit %1").arg(FTickCount));
}

void TfrmFinalMonitor::RunPoll(const char *name, const std::function<void()> &work)
{
  Trace(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(FTickCount));
  FSession->Read();
  try
  {
    // work runs on the session's read transaction, which was fetched just above.
    work();
  }
  catch (...)
  {
    // A failed poll still gets its due commit.
    try
    {
      CommitIfDue();
    }
    catch (const Exception &)
    {
      // The poll's own error is the one to report.
    }
    throw;
  }
  CommitIfDue();
  if (!FPollError.isEmpty())
  {
    // The database answers again: the frame is drawn without the mark.
    FPollError.clear();
    DrawDisplay();
  }
}

void TfrmFinalMonitor::LoadDisplayRow()
{
  FDisplay->SetFinalDisplayID(FFinalDisplayID);
  FSession->Read().Load(*FDisplay);
}

void TfrmFinalMonitor::PollBlank()
{
  // A type change here reloads the final with reloadAll true. That also rereads the output
  // settings and every finalist's shooter, club, team, sighters and photo.
  const int before = DisplayTypeOf(*FDisplay);
  RunPoll("PollBlank", [this] { LoadDisplayRow(); });
  if (DisplayTypeOf(*FDisplay) != before)
    LoadFinal(true);
  DrawDisplay();
}

void TfrmFinalMonitor::PollSightersOrPresentation(const char *name)
{
  const int before = DisplayTypeOf(*FDisplay);
  RunPoll(name,
          [this]
          {
            LoadDisplayRow();
            SetCountdownShown(FDisplay->GetShowCounter());
            // The server clock is read again only when the counter start changes, so each new
            // start costs one read of the server's time.
            if (FDisplay->GetCounterStartTime() != FLastCounterStart)
            {
              SyncServerClock();
              FLastCounterStart = FDisplay->GetCounterStartTime();
            }
            // These polls reread only the sighters; totals and shots stay as LoadFinal left them.
            for (int i = 0; i < FList->GetCount(); ++i)
              FSession->Read().Load(*FList->GetItem(i)->Sighters);
          });
  // Unlike PollBlank, a type change here reloads without reloadAll.
  if (DisplayTypeOf(*FDisplay) != before)
    LoadFinal(false);
  DrawDisplay();
}

void TfrmFinalMonitor::PollStandings()
{
  // reload is only decided inside the poll; LoadFinal runs after RunPoll has finished with the
  // read.
  bool reload = false;
  RunPoll("PollStandings",
          [this, &reload]
          {
            SetCountdownShown(false);
            const std::unique_ptr<TFwQuery> query = FSession->Read().CreateQuery(KPollStandingsSQL);
            FSession->Read().SetParamAsInteger(*query, QStringLiteral("FinalDisplayID"), FFinalDisplayID);
            query->Open();
            bool first = true;
            while (!query->Eof())
            {
              // The row's fields repeat on every line, so only the first line is compared with
              // what is held.
              if (first)
              {
                first = false;
                // When the row shows another final, nothing more is read and the whole final is
                // reloaded.
                if (query->AsInteger(QStringLiteral("FinalID")) != FFinal->GetFinalID())
                {
                  reload = true;
                  break;
                }
                const int type = query->AsInteger(QStringLiteral("DisplayType"));
                if (type != DisplayTypeOf(*FDisplay))
                {
                  FDisplay->TFinalDisplayWrapper::SetDisplayType(type);
                  reload = true;
                  break;
                }
                const int shot = query->AsInteger(QStringLiteral("ShotNumber"));
                const int shootOff = query->AsInteger(QStringLiteral("ShootOffNumber"));
                // A new shot or shoot-off number still lets the totals below be read, and then the
                // final is reloaded as well.
                if (shot != FDisplay->GetShotNumber() || shootOff != FDisplay->GetShootOffNumber())
                {
                  FDisplay->SetShotNumber(shot);
                  FDisplay->SetShootOffNumber(shootOff);
                  reload = true;
                }
              }
              if (TFinalItem *item =
                      FList->FindByFinalNumber(query->AsInteger(QStringLiteral("FinalNumber"))))
              {
                FSession->Read().Load(*item->FinalTotal);
                // A finalist whose participant or qualification total number has changed gets its
                // qualification read again.
                if (item->FinalTotal->GetParticipantID() != item->Qualification->GetParticipantID() ||
                    item->FinalTotal->GetTotalNumber() != item->Qualification->GetTotalNumber())
                  RefreshQualification(*item);
                const int shots = FFinal->GetShots();
                const int type = FFinal->TFinalWrapper::GetFinalType();
                // For example, a normal final whose 10 shots sum to 101.3 with a qualification of
                // 580 shows 681.3; elimination types show the final shots alone.
                item->Total = item->FinalTotal->GetShotSum(1, shots);
                if (type == ftNormal || type == ftShootOff)
                  item->Total += item->Qualification->GetTotal();
                item->ShotCount = shots;
                item->ShootOffValue = LoadedShootOffValue(*item);
              }
              query->Next();
            }
            query->Close();
            const int shot = FDisplay->GetShotNumber();
            // A shot number of 0 or less is passed to Rank as -1.
            FList->Rank(DisplayTypeOf(*FDisplay), shot <= 0 ? -1 : shot);
            UpdateDecimalFlag();
            DrawDisplay();
          });
  if (reload)
    LoadFinal(false);
}

void TfrmFinalMonitor::PollVisualsOrShootOff(int depth)
{
  const int before = DisplayTypeOf(*FDisplay);
  RunPoll(before == fdtVisuals ? "PollVisuals" : "PollShootOff",
          [this, before]
          {
            LoadDisplayRow();
            // When the row's type has changed, the counter is hidden and no shots are read; the
            // change is handled after the poll.
            const bool unchanged = DisplayTypeOf(*FDisplay) == before;
            SetCountdownShown(FDisplay->GetShowCounter() && unchanged);
            if (FDisplay->GetCounterStartTime() != FLastCounterStart)
            {
              SyncServerClock();
              FLastCounterStart = FDisplay->GetCounterStartTime();
            }
            if (unchanged)
            {
              const int shotNumber = FDisplay->GetShotNumber();
              const int shootOffNumber = FDisplay->GetShootOffNumber();
              const int shots = FFinal->GetShots();
              const int type = FFinal->TFinalWrapper::GetFinalType();
              // firstStage is the shot count of the series part, for example 5 shots by 2 series
              // gives 10.
              const int firstStage = FShotsPerSeries * FFirstStageSeries;
              for (int i = 0; i < FList->GetCount(); ++i)
              {
                TFinalItem &item = *FList->GetItem(i);
                item.CurrentShot->ClearShotValues();
                item.CurrentShootOff->ClearShotValues();
                // Before the first shot, finalists show their qualification total and no
                // shoot-off.
                if (shotNumber < 1)
                {
                  item.Total = item.Qualification->GetTotal();
                  item.ShootOffValue = 0;
                }
                else
                {
                  // The three-position type leaves the first stage one shot earlier. With
                  // firstStage 10, shot 10 belongs to the first stage for the other elimination
                  // types but not for this one.
                  const bool inFirstStage = ((type == ftElimination || type == ftElimination2017 ||
                                              type == ftEliminationMixedTeam) &&
                                             shotNumber <= firstStage) ||
                                            (type == ftElimination3P && shotNumber < firstStage);
                  if (inFirstStage)
                  {
                    // A series is fired at once: the shot shown is the last
                    // one stored of the current series.
                    FSession->Read().Load(*item.FinalTotal);
                    item.CurrentShot->ClearXOffset();
                    item.CurrentShot->ClearYOffset();
                    // For example, with 5 shots per series and shot 7, the series index is 1, so
                    // the last stored shot among shots 6 to 10 is shown.
                    const int series = (shotNumber - 1) / FShotsPerSeries;
                    if (const TFinalShotBO *last = item.FinalTotal->FindLastExistingShot(
                            series * FShotsPerSeries + 1, (series + 1) * FShotsPerSeries))
                      item.CurrentShot->Assign(*last);
                  }
                  else
                  {
                    // After the first stage only the current shot and shoot-off are read, and they
                    // are merged into the held total instead of rereading all of it.
                    item.CurrentShot->SetFinalID(FFinal->GetFinalID());
                    item.CurrentShot->SetFinalNumber(item.FinalNumber);
                    item.CurrentShot->SetShotNumber(shotNumber);
                    const bool shotFound = FSession->Read().Load(*item.CurrentShot);
                    item.CurrentShootOff->SetFinalID(FFinal->GetFinalID());
                    item.CurrentShootOff->SetFinalNumber(item.FinalNumber);
                    item.CurrentShootOff->SetShotNumber(shotNumber);
                    item.CurrentShootOff->SetShootOffNumber(shootOffNumber);
                    const bool shootOffFound = FSession->Read().Load(*item.CurrentShootOff);
                    if (shotFound)
                      PutShot(*item.FinalTotal, *item.CurrentShot);
                    if (shootOffFound)
                      PutShootOff(*item.FinalTotal, *item.CurrentShootOff);
                  }
                  // The shot number is capped at the final's shot count: shot 26 in a 24-shot
                  // final sums shots 1 to 24.
                  const int upTo = std::min(shotNumber, shots);
                  item.Total = item.FinalTotal->GetShotSum(1, upTo);
                  if (type == ftNormal || type == ftShootOff)
                    item.Total += item.Qualification->GetTotal();
                  // The shoot-off display bounds the sum by the current shoot-off number at shot
                  // upTo. The visuals display uses 10, at the last stored shot.
                  if (before == fdtShootOff)
                    item.ShootOffValue = item.FinalTotal->GetShootOffSum(upTo, 1, shootOffNumber);
                  else
                  {
                    const TFinalShotBO *last = item.FinalTotal->FindLastExistingShot(1, shotNumber);
                    item.ShootOffValue =
                        item.FinalTotal->GetShootOffSum(last ? last->GetShotNumber() : upTo, 1, 10);
                  }
                }
              }
              FList->Rank(before, shotNumber);
              DrawDisplay();
            }
            // The countdown is redrawn on every such poll, even when the type changed.
            DrawCountdown();
            FPbCountdown->update();
          });
  if (DisplayTypeOf(*FDisplay) != before)
  {
    // The final is reloaded once the read is done, then drawn for the new type.
    LoadFinal(false);
    DrawDisplay();
    // The new display polls at once; one level only, in case the row keeps
    // changing under us.
    if (depth == 0)
      PollDisplay(depth + 1);
  }
}

void TfrmFinalMonitor::LoadFinal(bool reloadAll)
{
  Trace(QStringLiteral("LoadFinal"));
  // The final is loaded in a read of its own.
  FSession->Commit();
  TFwCustomSQLTransaction &read = FSession->Read();
  try
  {
    const std::unique_ptr<TFwQuery> query = read.CreateQuery(KLoadFinalSQL);
    read.SetParamAsInteger(*query, QStringLiteral("FinalDisplayID"), FFinalDisplayID);
    // Output settings are loaded before the list is cleared, so a failure there leaves the old
    // list in place.
    if (reloadAll)
      LoadOutputSettings();
    FList->Clear();
    query->Open();
    bool first = true;
    int count = 0;
    while (!query->Eof())
    {
      if (first)
      {
        first = false;
        FFinal->SetFinalID(query->AsInteger(QStringLiteral("FinalID")));
        FSession->Read().Load(*FFinal);
        const int type = FFinal->TFinalWrapper::GetFinalType();
        // max takes the larger value: a normal final of 8 keeps 8, and a mixed team final of 6
        // gets a floor of 10.
        FFinalistFloor = std::max(FFinal->GetParticipants(), type == ftEliminationMixedTeam ? 10 : 8);
        LoadDisplayRow();
        TFinalStagePlan plan;
        // When there is no plan for the type, the previous plan stays in the members.
        if (GetFinalStagePlan(type, FFinal->GetParticipants(), plan))
        {
          FShotsPerSeries = plan.ShotsPerSeries;
          FFirstStageSeries = plan.FirstStageSeries;
          FEliminationStep = plan.ShotsBetweenEliminations;
          // The three-position final always starts its eliminations from 8.
          if (type == ftElimination3P)
            FFinalistFloor = 8;
        }
        FList->SetStagePlan(FShotsPerSeries, FFirstStageSeries, FFinalistFloor, FEliminationStep);
        FList->SetFinalType(type);
        FList->SetFinalShots(FFinal->GetShots());
        // The clock is synced once per load, and again by the polls whenever the counter start
        // changes.
        SyncServerClock();
        FLastCounterStart = FDisplay->GetCounterStartTime();
      }
      // Lines past the final's participant count are not read: 10 total lines for an 8-finalist
      // final give 8 items.
      if (count >= FFinal->GetParticipants())
        break;
      FillFinalist(*FList->Add(), *query, reloadAll);
      ++count;
      query->Next();
    }
    query->Close();
    if (first)
    {
      // The row points at no final, or at one without finalists: an empty
      // list, but the row itself still says what to show.
      FFinal = std::make_unique<TFinalBO>();
      FFrame->Final = FFinal.get();
      FList->SetFinalType(0);
      FList->SetFinalShots(0);
      LoadDisplayRow();
    }
    // Totals are worked out up to the row's shot number and then ranked.
    ComputeFinalistValues();
    FList->Rank(DisplayTypeOf(*FDisplay), FDisplay->GetShotNumber());
    FSession->Commit();
  }
  catch (...)
  {
    // The read is committed on success and abandoned on any failure before the exception goes on.
    FSession->Abandon();
    throw;
  }
}

void TfrmFinalMonitor::FillFinalist(TFinalItem &item, TFwQuery &query, bool reloadAll)
{
  const QString shooterID = QStringLiteral("ShooterID");
  const QString clubID = QStringLiteral("ClubID");
  const QString teamID = QStringLiteral("TeamID");
  const QString disciplineID = QStringLiteral("DisciplineID");
  const int finalID = FFinal->GetFinalID();
  item.FinalNumber = query.AsInteger(QStringLiteral("FinalNumber"));
  // Shooter, club and team are read again only when their key has changed, or when reloadAll is
  // set; a null key is not loaded.
  if (reloadAll || query.AsInteger(shooterID) != item.Shooter->GetShooterID())
  {
    item.Shooter->SetShooterID(query.AsInteger(shooterID));
    if (!query.IsNull(shooterID))
      FSession->Read().Load(*item.Shooter);
  }
  if (reloadAll || query.AsInteger(clubID) != item.Club->GetClubID())
  {
    item.Club->SetClubID(query.AsInteger(clubID));
    if (!query.IsNull(clubID))
      FSession->Read().Load(*item.Club);
  }
  if (reloadAll || query.AsInteger(teamID) != item.Team->GetTeamID())
  {
    // A finalist without a team gets a fresh empty team object, so no name from a former team
    // stays.
    if (query.IsNull(teamID))
    {
      item.Team = std::make_unique<TTeamBO>();
      item.Team->SetTeamID(0);
      item.Team->SetTeamName(QString());
    }
    else
    {
      item.Team->SetTeamID(query.AsInteger(teamID));
      FSession->Read().Load(*item.Team);
    }
  }
  const int discipline = query.AsInteger(disciplineID);
  if (!item.Discipline || item.Discipline->GetDisciplineID() != discipline)
  {
    // Discipline and target come from the form's cache copies and not from the database.
    item.Discipline = FDisciplines->FindByDisciplineID(discipline);
    if (item.Discipline)
      item.Target = FTargets->FindByTargetID(item.Discipline->GetTargetID());
  }
  item.Sighters->SetFinalID(finalID);
  item.Sighters->SetFinalNumber(item.FinalNumber);
  // The sighters' keys are set every time, but their values are read here only with reloadAll;
  // otherwise the sighters poll reads them.
  if (reloadAll)
    FSession->Read().Load(*item.Sighters);
  item.Photo->SetShooterID(item.Shooter->GetShooterID());
  item.Photo->SetShooterPhotoType(KPassPhotoType);
  // A photo that is already loaded is kept unless reloadAll is set, and shooter IDs of 0 or less
  // load no photo.
  if ((reloadAll || !item.Photo->IsExisting()) && item.Shooter->GetShooterID() > 0)
    FSession->Read().Load(*item.Photo);
  item.CurrentShot->SetFinalID(finalID);
  item.CurrentShot->SetFinalNumber(item.FinalNumber);
  // The current shot and shoot-off are read at the row's shot and shoot-off numbers.
  item.CurrentShot->SetShotNumber(FDisplay->GetShotNumber());
  FSession->Read().Load(*item.CurrentShot);
  item.CurrentShootOff->SetFinalID(finalID);
  item.CurrentShootOff->SetFinalNumber(item.FinalNumber);
  item.CurrentShootOff->SetShotNumber(FDisplay->GetShotNumber());
  item.CurrentShootOff->SetShootOffNumber(FDisplay->GetShootOffNumber());
  FSession->Read().Load(*item.CurrentShootOff);
  item.FinalTotal->SetFinalID(finalID);
  item.FinalTotal->SetFinalNumber(item.FinalNumber);
  FSession->Read().Load(*item.FinalTotal);
  RefreshQualification(item);
  item.ShotCount = FFinal->GetShots();
}

void TfrmFinalMonitor::RefreshQualification(TFinalItem &item)
{
  const int type = FFinal->TFinalWrapper::GetFinalType();
  item.Qualification->SetParticipantID(item.FinalTotal->GetParticipantID());
  // No total number, a shoot-off type or an open type gives total number -1 and total 0, so where
  // a qualification is added these finals add 0.
  if (item.FinalTotal->IsTotalNumberNull() || type == ftShootOff || type == ftOpen)
  {
    item.Qualification->SetTotalNumber(-1);
    item.Qualification->SetTotal(0);
    return;
  }
  item.Qualification->SetTotalNumber(item.FinalTotal->GetTotalNumber());
  FSession->Read().Load(*item.Qualification);
}

double TfrmFinalMonitor::LoadedShootOffValue(const TFinalItem &item) const
{
  const int type = FFinal->TFinalWrapper::GetFinalType();
  const int shots = FFinal->GetShots();
  const int firstStage = FShotsPerSeries * FFirstStageSeries;
  int first = 0;
  // The shoot-off value belongs to the last stored shot after the first stage. For example, with
  // firstStage 10 and 24 shots the search covers shots 11 to 24; the three-position type starts it
  // at shot 10.
  if (type == ftElimination || type == ftElimination2017 || type == ftEliminationMixedTeam)
    first = firstStage + 1;
  else if (type == ftElimination3P)
    first = firstStage;
  else
    return item.FinalTotal->GetShootOffSum(shots, 1, 10);
  const TFinalShotBO *last = item.FinalTotal->FindLastExistingShot(first, shots);
  // With no such shot yet, the value is 0.
  return last ? item.FinalTotal->GetShootOffSum(last->GetShotNumber(), 1, 10) : 0;
}

void TfrmFinalMonitor::ComputeFinalistValues()
{
  const int type = FFinal->TFinalWrapper::GetFinalType();
  // The row's shot number is capped at the final's shot count.
  const int upTo = std::min(FDisplay->GetShotNumber(), FFinal->GetShots());
  for (int i = 0; i < FList->GetCount(); ++i)
  {
    TFinalItem &item = *FList->GetItem(i);
    item.Total = item.FinalTotal->GetShotSum(1, upTo);
    if (type == ftNormal || type == ftShootOff)
      item.Total += item.Qualification->GetTotal();
    item.ShootOffValue = LoadedShootOffValue(item);
  }
}

void TfrmFinalMonitor::SyncServerClock()
{
  const TDateTime serverNow = ReadServerTime(FSession->Read());
  FLocalStartTime = LocalCounterStartTime(FClock(), serverNow, FDisplay->GetCounterStartTime());
}

void TfrmFinalMonitor::UpdateDecimalFlag()
{
  FDecimalFlag = false;
  for (int i = 0; i < FList->GetCount(); ++i)
  {
    const TPersonalTotalBO &qualification = *FList->GetItem(i)->Qualification;
    // The tenths digit, read from the value rounded to tenths, so 101.1
    // held as 101.0999... still counts.
    if (qualification.IsExisting() && Round(qualification.GetTotal() * 10) % 10 != 0)
    {
      FDecimalFlag = true;
      break;
    }
  }
}

// ---- keys, placement and cursor ---------------------------------------------------

void TfrmFinalMonitor::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Escape)
  {
    // The next monitor opens as this one was left.
    const bool fullScreen = FFullScreen;
    LeaveFullScreen();
    // Restored after LeaveFullScreen cleared it, so the destructor saves the full screen state.
    FFullScreen = fullScreen;
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmFinalMonitor::keyReleaseEvent(QKeyEvent *event)
{
  // F11 and F10 act on key release, Escape on key press.
  if (event->key() == Qt::Key_F11)
    ToggleFullScreen();
  else if (event->key() == Qt::Key_F10)
    ToggleBorder();
  else
    QWidget::keyReleaseEvent(event);
}

void TfrmFinalMonitor::ToggleFullScreen()
{
  if (windowState() & Qt::WindowFullScreen)
    LeaveFullScreen();
  else
    EnterFullScreen();
  DrawDisplay();
}

namespace
{
// Changing the frame hint re-creates the native window, which hides it.
void SetFrameless(QWidget &window, bool frameless)
{
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
    return;
  const bool visible = window.isVisible();
  window.setWindowFlag(Qt::FramelessWindowHint, frameless);
  // The window is shown again only if it was visible, so a hidden window stays hidden.
  if (visible)
    window.show();
}
} // namespace

void TfrmFinalMonitor::ToggleBorder()
{
  // Toggling the border always ends in the normal state. FFullScreen is cleared first so that
  // ApplyStoredPlacement does not go back to full screen.
  FFullScreen = false;
  // The placement is remembered only while the window is still normal; in full screen the last
  // normal placement is kept.
  RememberPlacement();
  const bool frameless = windowFlags().testFlag(Qt::FramelessWindowHint);
  setWindowState(Qt::WindowNoState);
  SetFrameless(*this, !frameless);
  ApplyStoredPlacement();
  // Drawn at the size the window has now; the resize that the new frame
  // brings, when it comes, draws again.
  DrawDisplay();
}

void TfrmFinalMonitor::EnterFullScreen()
{
  // The placement is remembered before the state changes, while the window may still be normal.
  RememberPlacement();
  // Full screen is always frameless, and leaving it does not restore the frame.
  SetFrameless(*this, true);
  setWindowState(Qt::WindowFullScreen);
  FFullScreen = true;
}

void TfrmFinalMonitor::LeaveFullScreen()
{
  setWindowState(Qt::WindowNoState);
  FFullScreen = false;
  ApplyStoredPlacement();
}

void TfrmFinalMonitor::ApplyStoredPlacement()
{
  // Only a window in the normal state takes the stored size and position.
  if (windowState() == Qt::WindowNoState && FPrevStored)
  {
    resize(FPrevWidth, FPrevHeight);
    move(FPrevLeft, FPrevTop);
  }
  // For example, after the constructor has read a stored Maximized of true, this enters full
  // screen.
  if (FFullScreen && !(windowState() & Qt::WindowFullScreen))
    EnterFullScreen();
}

void TfrmFinalMonitor::RememberPlacement()
{
  // Maximized, minimized and full screen sizes are not remembered.
  if (windowState() != Qt::WindowNoState)
    return;
  FPrevWidth = width();
  FPrevHeight = height();
  FPrevTop = y();
  FPrevLeft = x();
  FPrevStored = true;
}

void TfrmFinalMonitor::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  // The guard stops a show caused by the placement itself, such as SetFrameless showing the window
  // again inside EnterFullScreen, from applying the placement a second time. The flag is shared by
  // every monitor on the thread.
  static thread_local bool applying = false;
  if (applying)
    return;
  applying = true;
  ApplyStoredPlacement();
  applying = false;
}

void TfrmFinalMonitor::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // The image box always covers the whole window; drawing waits until Start has run.
  FPbFinal->setGeometry(rect());
  if (FStarted)
    DrawDisplay();
}

void TfrmFinalMonitor::closeEvent(QCloseEvent *event)
{
  unsetCursor();
  FPbFinal->unsetCursor();
  // With FStarted false, tmrRefreshTimer no longer starts the timer again.
  FTmrRefresh->stop();
  FTmrDisableCursor->stop();
  FStarted = false;
  event->accept();
}

bool TfrmFinalMonitor::eventFilter(QObject *watched, QEvent *event)
{
  // Mouse moves over the image box are seen here and then passed on.
  if (event->type() == QEvent::MouseMove)
    MouseMoved();
  return QWidget::eventFilter(watched, event);
}

void TfrmFinalMonitor::mouseMoveEvent(QMouseEvent *event)
{
  MouseMoved();
  QWidget::mouseMoveEvent(event);
}

void TfrmFinalMonitor::MouseMoved()
{
  unsetCursor();
  FPbFinal->unsetCursor();
  // Each move starts the 5 s wait before the cursor is hidden again; off screen there is no cursor
  // to hide.
  if (!FOffscreen)
    FTmrDisableCursor->start();
}

void TfrmFinalMonitor::tmrDisableCursorTimer()
{
  FTmrDisableCursor->stop();
  // The cursor is hidden only while it is over the window; outside it stays, until a later move
  // starts the timer again.
  if (rect().contains(mapFromGlobal(QCursor::pos())))
  {
    setCursor(Qt::BlankCursor);
    FPbFinal->setCursor(Qt::BlankCursor);
  }
}
