#pragma once

// Replay of a lane-control window's event log ("HaeringData.log"): the
// lines are fed back, one by one and with delays, into the same shot and
// total handlers as a live lane. The source is the window's memo; fetched
// lines are removed from it.
//
// TEventLogReplayTimer decides each line's delay: the recorded pace ("TM"
// seconds of the shot lines), a random delay up to the fixed one, or the
// fixed delay. TEventLogReplay interprets one line. TProcessLogThread waits
// the delays on its own thread and does everything else (fetching a line,
// replaying it) on the main thread, in the two steps it runs there through
// its host object; while the host is gone those steps do nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class TEventLogReplayTimer
{
public:
  // Lines longer than this are no event log lines.
  static constexpr int KMaxLineLength = 4096;
  // A time this far below the last one starts the time count anew.
  static constexpr qint64 KRestartSpan = 360000;

  TEventLogReplayTimer(bool originalDelays, bool randomDelays, int fixedDelay);

  // The delay before a fetched line is replayed; line becomes the line
  // without its time stamp. An empty memo is told as noLine: the replay
  // looks again after a second.
  int Delay(QString &line);
  int NoLineDelay() const { return 1000; }

  qint64 LastTime() const { return FLast; }

  // The random source of the random delays (tests fix it): 0 .. bound - 1.
  std::function<int(int bound)> Random;

private:
  bool FOriginalDelays;
  bool FRandomDelays;
  int FFixedDelay;
  qint64 FLast = 0;
  qint64 FPrevious = 0;
};

// What one event log line asks for.
struct TReplayEvent
{
  enum TKind
  {
    None,
    Shot,
    TotalEvent,
    // Not an event log line, or one whose values cannot be read.
    Invalid,
  };
  TKind Kind = None;
  int Lane = -1;
  int ShotNumber = -1;
  double Value = 0.0;
  double X = 0.0;
  double Y = 0.0;
  int Time = 0;
  // 0 sighter, 1 match, 2 final.
  quint8 ShotKind = 0;
  double TotalValue = 0.0;
  // For Invalid: why.
  QString Reason;
};

namespace EventLogReplay
{
// Reads a line without its time stamp ("Log=SE; C=4; TM=100; SS=104; ...").
TReplayEvent Parse(const QString &line);
} // namespace EventLogReplay

class TProcessLogThread : public QThread
{
  Q_OBJECT

public:
  struct TSteps
  {
    // The memo's first line, taken out of it; false when the memo is empty.
    std::function<bool(QString &line)> TakeLine;
    // Replays the line (the window's ProcessReplayLine).
    std::function<void(const QString &line)> ReplayLine;
  };

  // host: the main-thread object whose life bounds the steps. The thread
  // frees itself when it ends; it starts with Start.
  TProcessLogThread(QObject *host, TSteps steps, bool originalDelays, bool randomDelays, int fixedDelay);
  ~TProcessLogThread() override;

  // Milliseconds of a steady clock (tests set their own before Start).
  std::function<qint64()> TickCount;
  TEventLogReplayTimer &Timer() { return FTimer; }

  void Start() { start(); }
  // Asks the thread to end; it frees itself.
  void Stop() { requestInterruption(); }

protected:
  void run() override;

private:
  // On the main thread.
  void FetchReplayLine();
  void ReplayLine();
  qint64 Ticks() const;

  QPointer<QObject> FHost;
  TSteps FSteps;
  TEventLogReplayTimer FTimer;
  // Written by the fetch step, read by the thread between the steps.
  QString FCurrentLine;
  std::atomic<int> FDelay{0};
};

// Interprets a replayed line and calls the handlers; lines that are no
// event lines are told through Progress (kind 3) and skipped.
struct TEventLogReplayHandlers
{
  std::function<void(int lane, int shotNumber, double value, double x, double y, int time, quint8 kind)>
      HandleShotEvent;
  std::function<void(int lane, double total)> HandleTotalEvent;
  std::function<void(int kind, const QString &text)> Progress;

  void ProcessReplayLine(const QString &line) const;
};
