/*
 * Builds and drives the league monitor window. The constructor fills a TLigaMonitor with
 * output-language texts, fixed colours and the open competition's ID, starts the refresh timer and
 * restores the kept placement. Start moves the window to a screen, resets the monitor's Count,
 * loads the data and shows the window. Each timer tick refreshes the monitor inside its own
 * transaction and redraws the board. Every load and refresh ends with ApplyRefreshTimer, which
 * lets the monitor's RefreshTimerState switch the timer on or off, and OnReload lets the monitor
 * ask for a full load through the same path.
 */
#include "displays/ui/liga_monitor_form.h"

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
// Milliseconds between shot view refreshes; the timer keeps this interval whenever
// ApplyRefreshTimer starts it again.
constexpr int KRefreshInterval = 1500;

TLanguageLazyValueLookup &Texts()
{
  // Shown on the display, so in the output language.
  static TLanguageLazyValueLookup texts(QStringLiteral("forms.LigaMonitor"));
  // The lookup is made once, but its language manager is set again on every call, so a change of
  // output language reaches later GetText calls.
  texts.SetLanguageManager(OutputLanguageManager());
  return texts;
}

TLigaMonitorTexts MonitorTexts()
{
  TLigaMonitorTexts texts;
  texts.AverageAbbreviation = Texts().GetText("AverageAbbreviation", "~");
  texts.LaneAbbreviation = Texts().GetText("LaneAbbreviation", ">general.LaneAbbreviation");
  texts.Name = Texts().GetText("Name", ">general.Name");
  texts.RankAbbreviation = Texts().GetText("RankAbbreviation", ">general.RankAbbreviation");
  // Fills Series[1] to Series[6] and leaves index 0 as constructed; each key, such as S3, is also
  // its own fallback text.
  for (int k = 1; k <= 6; ++k)
  {
    const QString key = QStringLiteral("S%1").arg(k);
    texts.Series[static_cast<size_t>(k)] = Texts().GetText(key, key);
  }
  texts.ShootOffAbbreviation = Texts().GetText("ShootOffAbbreviation", "");
  texts.Total = Texts().GetText("Total", ">general.Total");
  texts.Sighters = Texts().GetText("Sighters", ">general.Sighters");
  texts.Match = Texts().GetText("Match", ">general.Match");
  texts.ShootOff = Texts().GetText("ShootOff", ">general.ShootOff");
  return texts;
}
} // namespace

TfrmLigaMonitor::TfrmLigaMonitor(QWidget *parent)
    : TScorebordMonitorWindow<QWidget>(parent, QStringLiteral("frmLigaMonitor")),
      FTmrShotViewRefresh(new QTimer(this))
{
  setWindowTitle(Texts().GetText("Caption", "Liga monitor"));

  // The monitor draws on the board of the inherited scoreboard control, so that control must exist
  // before this line.
  FMonitor = std::make_unique<TLigaMonitor>(FScorebord->Scorebord());
  FMonitor->Texts = MonitorTexts();
  FMonitor->SetColumnTitles();
  FMonitor->Data.CopyCaches();
  // Read once here, so this window keeps following the competition that was open when it was made.
  FMonitor->Data.CompetitionID = CompetitionManagement().GetCompetition().GetCompetitionID();
  FMonitor->Data.ColorTeam1 = 0x00FFFF;
  FMonitor->Data.ColorTeam2 = 0x00FF00;
  FMonitor->Data.ColorAverage = 0x808080;
  FMonitor->Data.ColorBackground = 0x600000;
  FMonitor->Data.ColorHighlight = 0xFFFFFF;
  // The monitor can ask for a full reload through the same transaction path that Start uses.
  FMonitor->OnReload = [this] { LoadLigaData(); };

  FTmrShotViewRefresh->setObjectName(QStringLiteral("tmrShotViewRefresh"));
  FTmrShotViewRefresh->setInterval(KRefreshInterval);
  FTmrShotViewRefresh->start();
  connect(FTmrShotViewRefresh, &QTimer::timeout, this, &TfrmLigaMonitor::tmrShotViewRefreshTimer);

  // The bounds values must be registered before RestoreStoredValues so that the kept ones are read
  // into them; ReadBoundsValues then hands them to RestoreBounds.
  AddBoundsValues();
  FFormStorage->RestoreStoredValues();
  ReadBoundsValues();
  RestoreBounds();
  FPrevStored = false;
}

TfrmLigaMonitor::~TfrmLigaMonitor()
{
  FScorebord->Scorebord().SetActive(false);
  // A monitor that was never shown leaves the placement stored earlier untouched.
  if (!Shown())
    return;
  StoreBoundsValues();
  FFormStorage->SaveStoredValues();
}

void TfrmLigaMonitor::ApplyRefreshTimer()
{
  // State 1 starts a stopped timer and 0 stops it; any other value leaves the timer as it is.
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
  // TCommit is declared after scope, so its destructor commits before scope's own destructor runs,
  // and it does so during unwinding too.
  struct TCommit
  {
    TFwTransactionScope &Scope;
    ~TCommit() { Scope.Commit(); }
  } commit{scope};
  FMonitor->Load(*scope);
  // Reached only when Load returns normally; a throw leaves the timer as it was.
  ApplyRefreshTimer();
}

void TfrmLigaMonitor::Start(int screenNumber, bool fullScreen)
{
  MoveToScreen(screenNumber);
  FMonitor->SetColumnTitles();
  // Count is reset before the load, so a restarted monitor does not carry on from its earlier run.
  FMonitor->Count = 0;
  LoadLigaData();
  ShowMonitor(fullScreen);
}

void TfrmLigaMonitor::tmrShotViewRefreshTimer()
{
  // The inner block closes and commits the transaction before the timer state is applied and the
  // board is redrawn, so the drawing happens with no transaction open.
  RefreshOnce(
      [this]
      {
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
        RedrawBoard();
      });
}

TfrmLigaMonitor *ShowLigaMonitor(int screenNumber, bool fullScreen)
{
  auto *monitor = new TfrmLigaMonitor();
  // Qt deletes the window when it closes, which runs the destructor and its placement save; the
  // returned pointer must not be used after that.
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  monitor->Start(screenNumber, fullScreen);
  return monitor;
}
