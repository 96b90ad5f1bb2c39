#include "displays/ui/result_monitor_form.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "displays/lane_monitor.h"
#include "displays/result_monitor.h"
#include "displays/ui/scorebord_control.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"

namespace
{
constexpr int KCursorInterval = 5000;
constexpr int KBottomHeight = 29;

// Shown on the display, so in the output language.
TLanguageLazyValueLookup &Texts()
{
  static TLanguageLazyValueLookup texts(QStringLiteral("forms.ResultMonitor"));
  texts.SetLanguageManager(OutputLanguageManager());
  return texts;
}

QString Text(const char *key, const char *fallback)
{
  return Texts().GetText(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

TResultMonitorTexts MonitorTexts()
{
  TResultMonitorTexts texts;
  texts.Association = Text("Association", ">general.Association");
  texts.AverageAbbreviation = Text("AverageAbbreviation", "~");
  texts.LaneAbbreviation = Text("LaneAbbreviation", ">general.LaneAbbreviation");
  texts.Name = Text("Name", ">general.Name");
  texts.Team = Text("Team", ">general.Team");
  texts.RankAbbreviation = Text("RankAbbreviation", ">general.RankAbbreviation");
  for (int k = 1; k <= 6; ++k)
  {
    const QString key = QStringLiteral("S%1").arg(k);
    texts.Series[static_cast<size_t>(k)] = Texts().GetText(key, key);
  }
  texts.Total = Text("Total", ">general.Total");
  texts.InnerTens = Text("InnerTens", ">general.InnerTensAbbreviation");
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

TfrmResultMonitor::TfrmResultMonitor(QWidget *parent)
    : QDialog(parent, Qt::Window), FScorebord(new TScorebordControl(this)), FPnlBottom(new QWidget(this)),
      FLblBottomText(new QLabel(FPnlBottom)), FTmrDisableCursor(new QTimer(this))
{
  setObjectName(QStringLiteral("frmResultMonitor"));
  setWindowTitle(Text("Caption", ">general.ResultMonitor"));
  setMouseTracking(true);
  for (QWidget *part : {static_cast<QWidget *>(FScorebord), FPnlBottom})
  {
    part->setMouseTracking(true);
    part->installEventFilter(this);
  }
  FPnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  FPnlBottom->setAutoFillBackground(true);
  QPalette palette = FPnlBottom->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  FPnlBottom->setPalette(palette);
  auto *logo = new QLabel(FPnlBottom);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setPixmap(QPixmap::fromImage(LaneMonitor::DefaultLogo().scaledToHeight(KBottomHeight - 4)));
  logo->move(2, 2);
  logo->adjustSize();
  FLblBottomText->setObjectName(QStringLiteral("lblBottomText"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(19);
  FLblBottomText->setFont(font);
  FLblBottomText->move(logo->width() + 8, (KBottomHeight - 22) / 2);

  FTmrDisableCursor->setObjectName(QStringLiteral("tmrDisableCursor"));
  FTmrDisableCursor->setInterval(KCursorInterval);
  connect(FTmrDisableCursor, &QTimer::timeout, this, &TfrmResultMonitor::tmrDisableCursorTimer);

  TScorebord &board = FScorebord->Scorebord();
  // The builder is made for a run: a window made only for its texts needs
  // no open competition.
  FMonitor = std::make_unique<TResultMonitor>(board, nullptr);
  FMonitor->Texts = MonitorTexts();
  TScorebordFont bandFont = board.Header().Font();
  bandFont.Name = QStringLiteral("Arial");
  bandFont.Color = 0xC0C0C0;
  board.Header().SetFont(bandFont);
  board.Header().SetFontHeight(75);
  board.Footer().SetFont(bandFont);
  board.Footer().SetFontHeight(75);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  FFormStorage->AddStoredValue(QStringLiteral("ResultViewID"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("DisplaySettingID"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("ShowBorder"), false);
  FFormStorage->AddStoredValue(QStringLiteral("PrevWidth"), 800);
  FFormStorage->AddStoredValue(QStringLiteral("PrevHeight"), 600);
  FFormStorage->AddStoredValue(QStringLiteral("PrevTop"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevLeft"), 0);
  FFormStorage->AddStoredValue(QStringLiteral("PrevStored"), false);
  FFormStorage->AddStoredValue(QStringLiteral("Maximized"), false);
  FFormStorage->RestoreStoredValues();
  setWindowFlag(Qt::FramelessWindowHint, !FFormStorage->StoredValue(QStringLiteral("ShowBorder")).toBool());
  FPrevWidth = FFormStorage->StoredValue(QStringLiteral("PrevWidth")).toInt();
  FPrevHeight = FFormStorage->StoredValue(QStringLiteral("PrevHeight")).toInt();
  FPrevTop = FFormStorage->StoredValue(QStringLiteral("PrevTop")).toInt();
  FPrevLeft = FFormStorage->StoredValue(QStringLiteral("PrevLeft")).toInt();
  FPrevStored = FFormStorage->StoredValue(QStringLiteral("PrevStored")).toBool();
  FMaximized = FFormStorage->StoredValue(QStringLiteral("Maximized")).toBool();
  resize(FPrevWidth, FPrevHeight);
  RestoreBounds();
  LayoutParts();
}

TfrmResultMonitor::~TfrmResultMonitor()
{
  FScorebord->Scorebord().SetActive(false);
  // A window never shown (the language-key register makes one) leaves the
  // kept placement alone.
  if (!FShown)
    return;
  RememberBounds();
  FFormStorage->SetStoredValue(QStringLiteral("ShowBorder"), !windowFlags().testFlag(Qt::FramelessWindowHint));
  FFormStorage->SetStoredValue(QStringLiteral("PrevStored"), FPrevStored);
  FFormStorage->SetStoredValue(QStringLiteral("Maximized"), FMaximized);
  if (FPrevStored)
  {
    FFormStorage->SetStoredValue(QStringLiteral("PrevWidth"), FPrevWidth);
    FFormStorage->SetStoredValue(QStringLiteral("PrevHeight"), FPrevHeight);
    FFormStorage->SetStoredValue(QStringLiteral("PrevTop"), FPrevTop);
    FFormStorage->SetStoredValue(QStringLiteral("PrevLeft"), FPrevLeft);
  }
  FFormStorage->SaveStoredValues();
}

void TfrmResultMonitor::Start(TResultView &view, int programNumber, const TResultMonitorSettings &settings)
{
  view.SortByNumber();
  auto builder = std::make_unique<TCompetitionResultList>();
  builder->LoadCompetitionSettings();
  FMonitor->SetBuilder(std::move(builder));
  FMonitor->Ini = TResultMonitorIni();
  FMonitor->Ini.Read(VnDatabase().GetIniFileName());
  FMonitor->Start(view, programNumber, settings);
  FLblBottomText->setText(FMonitor->BottomText);
  FLblBottomText->adjustSize();
  if (FMaximized || settings.FullScreen)
    EnterFullScreen();
}

void TfrmResultMonitor::LayoutParts()
{
  FScorebord->setGeometry(0, 0, width(), std::max(height() - KBottomHeight, 1));
  FPnlBottom->setGeometry(0, height() - KBottomHeight, width(), KBottomHeight);
}

void TfrmResultMonitor::tmrDisableCursorTimer()
{
  FTmrDisableCursor->stop();
  if (rect().contains(mapFromGlobal(QCursor::pos())))
  {
    setCursor(Qt::BlankCursor);
    FScorebord->setCursor(Qt::BlankCursor);
    FPnlBottom->setCursor(Qt::BlankCursor);
  }
}

void TfrmResultMonitor::MouseMoved()
{
  unsetCursor();
  FScorebord->unsetCursor();
  FPnlBottom->unsetCursor();
  FTmrDisableCursor->start();
}

bool TfrmResultMonitor::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseMove)
    MouseMoved();
  return QDialog::eventFilter(watched, event);
}

void TfrmResultMonitor::mouseMoveEvent(QMouseEvent *event)
{
  MouseMoved();
  QDialog::mouseMoveEvent(event);
}

void TfrmResultMonitor::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Space)
  {
    FScorebord->Scorebord().NextPage();
    return;
  }
  if (event->key() == Qt::Key_Escape)
  {
    FScorebord->Scorebord().SetActive(false);
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmResultMonitor::keyReleaseEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_F11)
    ToggleFullScreen();
  else if (event->key() == Qt::Key_F10)
    ToggleBorder();
  else
  {
    QDialog::keyReleaseEvent(event);
    return;
  }
  FScorebord->update();
}

void TfrmResultMonitor::ToggleFullScreen()
{
  if (FMaximized)
    LeaveFullScreen();
  else
    EnterFullScreen();
}

void TfrmResultMonitor::ToggleBorder()
{
  FMaximized = false;
  RememberBounds();
  SetFrameless(*this, !windowFlags().testFlag(Qt::FramelessWindowHint));
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
  QCoreApplication::processEvents();
}

void TfrmResultMonitor::EnterFullScreen()
{
  RememberBounds();
  SetFrameless(*this, true);
  setWindowState(Qt::WindowFullScreen);
  FMaximized = true;
}

void TfrmResultMonitor::LeaveFullScreen()
{
  FMaximized = false;
  setWindowState(Qt::WindowNoState);
  RestoreBounds();
}

void TfrmResultMonitor::RememberBounds()
{
  if (windowState() != Qt::WindowNoState)
    return;
  FPrevWidth = width();
  FPrevHeight = height();
  FPrevTop = y();
  FPrevLeft = x();
  FPrevStored = true;
}

void TfrmResultMonitor::RestoreBounds()
{
  if (windowState() != Qt::WindowNoState || !FPrevStored)
    return;
  resize(FPrevWidth, FPrevHeight);
  move(FPrevLeft, FPrevTop);
}

void TfrmResultMonitor::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  FShown = true;
  LayoutParts();
  FScorebord->Scorebord().SetActive(true);
}

void TfrmResultMonitor::resizeEvent(QResizeEvent *event)
{
  QDialog::resizeEvent(event);
  LayoutParts();
}

bool ShowResultMonitor(TResultView *view, int programNumber, const TResultMonitorSettings &settings)
{
  const QString refusal = TResultMonitor::CheckView(view);
  if (!refusal.isEmpty())
  {
    ShowErrorMessage(refusal);
    return false;
  }
  TfrmResultMonitor form;
  form.Start(*view, programNumber, settings);
  form.exec();
  if (settings.FullScreen)
    form.LeaveFullScreen();
  return true;
}
