#pragma once

// The scoreboard as a window part: it drives the scoreboard's page timer
// every 10 ms and only copies the scoreboard's bitmap to the screen, so a
// repaint costs nothing and never flickers.

#include <QDeadlineTimer>
#include <QWidget>

#include "displays/scorebord.h"

class QTimer;

class TScorebordControl : public QWidget
{
  Q_OBJECT

public:
  explicit TScorebordControl(QWidget *parent = nullptr);
  ~TScorebordControl() override;

  TScorebord &Scorebord() { return FScorebord; }
  QTimer *Timer() const { return FTimer; }
  void TimerTick();
  // The ticks of the next that many milliseconds pass the scoreboard by:
  // for a page that found nothing to show and should not search again at
  // once.
  void RestFor(int milliseconds);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  TScorebord FScorebord;
  QTimer *FTimer;
  QDeadlineTimer FRest;
};
