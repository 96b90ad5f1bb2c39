#pragma once

// The scoreboard as a window part: it drives the scoreboard's page timer
// every 10 ms and only copies the scoreboard's bitmap to the screen, so a
// repaint costs nothing and never flickers.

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

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  TScorebord FScorebord;
  QTimer *FTimer;
};
