#pragma once

// The replay panel of a lane-control window (admin tool): an event log is
// loaded into the memo and replayed line by line into the window's shot and
// total handlers, at the recorded pace, at random delays or at a fixed
// delay. The window embeds the panel and gives it its handlers.

#include "links/event_log_replay.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TReplayPanel : public QWidget
{
  Q_OBJECT

public:
  explicit TReplayPanel(QWidget *parent = nullptr);
  ~TReplayPanel() override;

  // The window's handlers (HandleShotEvent, HandleTotalEvent, Progress).
  TEventLogReplayHandlers Handlers;
  // The file to load; empty for cancelled (tests answer here).
  std::function<QString()> AskLogFileName;
  // The replay thread's clock (tests set their own before Start).
  std::function<qint64()> TickCount;

  void btnLoadLogFileClick();
  void btnStartLogProcessClick();
  void btnStopLogProcessClick();
  // Replaces the memo's lines by the file's.
  void LoadLogFile(const QString &fileName);
  bool Replaying() const { return !FThread.isNull(); }
  TProcessLogThread *ReplayThread() const { return FThread; }
  QPlainTextEdit *Memo() const { return FMemoLogFile; }

private:
  void UpdateReplayButtons();
  void UpdateDelayControls();
  bool TakeLine(QString &line);

  QPlainTextEdit *FMemoLogFile;
  QPushButton *FBtnLoadLogFile;
  QPushButton *FBtnStartLogProcess;
  QPushButton *FBtnStopLogProcess;
  QCheckBox *FCbOriginalDelays;
  QCheckBox *FCbRandomDelays;
  QLineEdit *FEdDelayTime;
  QLabel *FLblMilliSeconds;
  QString FOpenFolder;
  QPointer<TProcessLogThread> FThread;
};
