/*
 * Wraps a TScorebord in a widget. The widget's size is passed on to the board, the board's
 * invalidation triggers a repaint, and painting copies the board's bitmap. A 10 ms timer feeds the
 * board's TimerTick, and RestFor makes ticks skip the board until a deadline passes.
 */
#include "displays/ui/scorebord_control.h"

#include <QPainter>
#include <QTimer>

namespace
{
constexpr int KTimerInterval = 10;
} // namespace

TScorebordControl::TScorebordControl(QWidget *parent) : QWidget(parent), FTimer(new QTimer(this))
{
  setObjectName(QStringLiteral("Scorebord"));
  // The paint handler draws the whole bitmap, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(100, 100);
  FScorebord.Resize(100, 100);
  FScorebord.OnInvalidate = [this] { update(); };
  FTimer->setObjectName(QStringLiteral("tmrScorebord"));
  FTimer->setInterval(KTimerInterval);
  connect(FTimer, &QTimer::timeout, this, &TScorebordControl::TimerTick);
  FTimer->start();
}

TScorebordControl::~TScorebordControl()
{
  // Cleared so the board cannot call update on a widget being destroyed.
  FScorebord.OnInvalidate = nullptr;
}

void TScorebordControl::TimerTick()
{
  // A default QDeadlineTimer is already expired, so every tick reaches the board until RestFor is
  // first called.
  if (!FRest.hasExpired())
    return;
  // The timer rests while a page changes and runs again whatever happened.
  struct TRestart
  {
    QTimer *Timer;
    ~TRestart() { Timer->start(); }
  } restart{FTimer};
  // Stopping first means ticks cannot pile up while a slow board tick runs. The guard object
  // starts the timer again even if TimerTick throws.
  FTimer->stop();
  FScorebord.TimerTick();
}

void TScorebordControl::RestFor(int milliseconds)
{
  // For example, 500 skips the board for about the next 50 ticks.
  FRest.setRemainingTime(milliseconds);
}

void TScorebordControl::paintEvent(QPaintEvent *)
{
  QPainter painter(this);
  painter.drawImage(0, 0, FScorebord.Bitmap());
}

void TScorebordControl::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  FScorebord.Resize(width(), height());
}
