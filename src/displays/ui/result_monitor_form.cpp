/*
 * Builds the modal result monitor window: a scoreboard above a fixed-height white strip that holds
 * a logo and the monitor's bottom text. The constructor sets up the strip, the output-language
 * column texts and the header and footer fonts, then registers the kept values before it restores
 * the placement and the Maximized flag. Start gives the TResultMonitor a result-list builder for
 * the open competition and the ini settings, starts it, and then copies its BottomText into the
 * strip. ShowResultMonitor checks the view, runs the form with exec and leaves full screen
 * afterwards when the run asked for it.
 */
#include "displays/ui/result_monitor_form.h"

#include <QLabel>
#include <QPainter>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "displays/lane_monitor.h"
#include "displays/result_monitor.h"
#include "displays/ui/scorebord_control.h"
#include "model/competition_management.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"

namespace
{
// Height of the bottom strip in pixels: the logo is scaled to 29 - 4 = 25, and the text label sits
// (29 - 22) / 2 = 3 pixels down.
constexpr int KBottomHeight = 29;

// Shown on the display, so in the output language.
TLanguageLazyValueLookup &Texts()
{
  static TLanguageLazyValueLookup texts(QStringLiteral("forms.ResultMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts;
}

TResultMonitorTexts MonitorTexts()
{
  TResultMonitorTexts texts;
  texts.Association = Texts().GetText("Association", ">general.Association");
  texts.AverageAbbreviation = Texts().GetText("AverageAbbreviation", "~");
  texts.LaneAbbreviation = Texts().GetText("LaneAbbreviation", ">general.LaneAbbreviation");
  texts.Name = Texts().GetText("Name", ">general.Name");
  texts.Team = Texts().GetText("Team", ">general.Team");
  texts.RankAbbreviation = Texts().GetText("RankAbbreviation", ">general.RankAbbreviation");
  // Fills Series[1] to Series[6] with the keys S1 to S6, each key also serving as its own
  // fallback.
  for (int k = 1; k <= 6; ++k)
  {
    const QString key = QStringLiteral("S%1").arg(k);
    texts.Series[static_cast<size_t>(k)] = Texts().GetText(key, key);
  }
  texts.Total = Texts().GetText("Total", ">general.Total");
  texts.InnerTens = Texts().GetText("InnerTens", ">general.InnerTensAbbreviation");
  return texts;
}
} // namespace

TfrmResultMonitor::TfrmResultMonitor(QWidget *parent)
    : TScorebordMonitorWindow<QDialog>(parent, QStringLiteral("frmResultMonitor")),
      FPnlBottom(new QWidget(this)), FLblBottomText(new QLabel(FPnlBottom))
{
  // Shown, it stays where its caller put it; its board runs on while the
  // border changes.
  FRestoreBoundsOnShow = false;
  FPauseOnBorderChange = false;
  setWindowTitle(Texts().GetText("Caption", ">general.ResultMonitor"));
  AddCursorPart(FPnlBottom);
  FPnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  FPnlBottom->setAutoFillBackground(true);
  QPalette palette = FPnlBottom->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  FPnlBottom->setPalette(palette);
  auto *logo = new QLabel(FPnlBottom);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setPixmap(QPixmap::fromImage(LaneMonitor::DefaultLogo().scaledToHeight(KBottomHeight - 4)));
  // Placed at (2, 2) so that the 25-pixel logo leaves 2 pixels above and below it in the 29-pixel
  // strip.
  logo->move(2, 2);
  logo->adjustSize();
  FLblBottomText->setObjectName(QStringLiteral("lblBottomText"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(19);
  FLblBottomText->setFont(font);
  // The logo ends at x = 2 + its width, so the text starts 6 pixels to the right of it.
  FLblBottomText->move(logo->width() + 8, (KBottomHeight - 22) / 2);

  TScorebord &board = FScorebord->Scorebord();
  // The builder is made for a run: a window made only for its texts needs
  // no open competition.
  FMonitor = std::make_unique<TResultMonitor>(board, nullptr);
  FMonitor->Texts = MonitorTexts();
  // Header and footer share one font: a copy of the header's font, changed to Arial with its own
  // colour, at height 75.
  TScorebordFont bandFont = board.Header().Font();
  bandFont.Name = QStringLiteral("Arial");
  bandFont.Color = 0xC0C0C0;
  board.Header().SetFont(bandFont);
  board.Header().SetFontHeight(75);
  board.Footer().SetFont(bandFont);
  board.Footer().SetFontHeight(75);

  // Each value must be added before RestoreStoredValues to be restored; the defaults 0 and false
  // apply when nothing is kept.
  FFormStorage->AddStoredValue(QStringLiteral("ResultViewID"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("DisplaySettingID"), 0);
  AddBoundsValues();
  FFormStorage->AddStoredValue(QStringLiteral("Maximized"), false);
  FFormStorage->RestoreStoredValues();
  ReadBoundsValues();
  FMaximized = FFormStorage->StoredValue(QStringLiteral("Maximized")).toBool();
  // PrevSize comes from the bounds just read. RestoreBounds then places the window, and
  // LayoutParts fits the board and the strip to the resulting size.
  resize(PrevSize());
  RestoreBounds();
  LayoutParts();
}

TfrmResultMonitor::~TfrmResultMonitor()
{
  FScorebord->Scorebord().SetActive(false);
  // A window never shown (the language-key register makes one) leaves the
  // kept placement alone.
  if (!Shown())
    return;
  StoreBoundsValues();
  // The kept flag is FMaximized as read at construction, so it is written back unchanged unless
  // something in the window changed it.
  FFormStorage->SetStoredValue(QStringLiteral("Maximized"), FMaximized);
  FFormStorage->SaveStoredValues();
}

void TfrmResultMonitor::Start(TResultView &view, int programNumber, const TResultMonitorSettings &settings)
{
  // The view is sorted by number before the monitor starts walking through it.
  view.SortByNumber();
  // Each Start makes a fresh builder, and SetBuilder hands its ownership to the monitor.
  auto builder = std::make_unique<TCompetitionResultList>(VnDatabase().GetConnection(),
                                                          CompetitionManagement().GetCompetition());
  builder->LoadCompetitionSettings();
  FMonitor->SetBuilder(std::move(builder));
  // Reset to defaults before reading, so a second Start reads into fresh values.
  FMonitor->Ini = TResultMonitorIni();
  FMonitor->Ini.Read(VnDatabase().GetIniFileName());
  FMonitor->Start(view, programNumber, settings);
  // The bottom text is known only after the monitor's Start; adjustSize then widens the label to
  // fit it.
  FLblBottomText->setText(FMonitor->BottomText);
  FLblBottomText->adjustSize();
  // Either the kept flag or the run's setting turns full screen on; neither of them turns it off
  // here.
  if (FMaximized || settings.FullScreen)
    EnterFullScreen();
}

void TfrmResultMonitor::LayoutParts()
{
  // The board gets everything above the strip, but at least 1 pixel: a window 20 pixels high gives
  // the board height max(20 - 29, 1) = 1 and puts the strip at y = -9.
  FScorebord->setGeometry(0, 0, width(), std::max(height() - KBottomHeight, 1));
  FPnlBottom->setGeometry(0, height() - KBottomHeight, width(), KBottomHeight);
}

bool ShowResultMonitor(TResultView *view, int programNumber, const TResultMonitorSettings &settings)
{
  // An empty refusal means the view is accepted.
  const QString refusal = TResultMonitor::CheckView(view);
  if (!refusal.isEmpty())
  {
    ShowErrorMessage(refusal);
    return false;
  }
  // Lives on the stack: exec blocks until the dialog closes, and the destructor stores the
  // placement when this function returns.
  TfrmResultMonitor form;
  form.Start(*view, programNumber, settings);
  form.exec();
  // Only the run's own FullScreen setting is undone here; the destructor then stores the Maximized
  // flag as it stands.
  if (settings.FullScreen)
    form.LeaveFullScreen();
  return true;
}
