#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "links/haering_lane_communication.h"
#include "links/lane_link_manager.h"

class THaeringControlSettings;

// The link manager of a Häring installation: one lane thread per lane (lane i
// at position i - 1), the lane commands, and the events of what the lanes
// receive. Shots, totals, messages and log lines are raised on the main thread
// (the thread that made the manager), one at a time; OnSend runs on the lane's
// own thread. Errors of the lanes are written to the communication log.
class THaeringCommunication : public TLaneLinkManager<THaeringCommunication, THaeringLaneCommunication>
{
public:
  using TMessageEvent = std::function<void(THaeringCommunication *sender, int lane, const QString &text)>;

  // The log file empty: the program's name with "Comm.log" (beside the
  // program, or in the per-user folder when that is not writable). The clock
  // gives the time stamps of the log; empty means the system clock.
  explicit THaeringCommunication(const QString &logFileName = QString(), TCvLogger::TClock logClock = {});
  // Ends every lane thread, also one that waits for the main thread.
  ~THaeringCommunication();

  const QString &Path() const { return FPath; }
  // The control folder, for every lane.
  void SetPath(const QString &folder);
  int PollDelay() const { return FPollDelay; }
  void SetPollDelay(int milliseconds);
  // For tests: the clock of the repeat rule, the pauses between passes and
  // how long a lane waits for the installation; given to every lane.
  void SetClock(THaeringClock clock);
  void SetPacer(THaeringPacer pacer);
  void SetExchangeTimeout(int milliseconds);

  // The workstation's Häring settings, as the lane-control window takes them
  // when it opens and when they were edited: the folder, lane threads 1 to
  // "LanesTo", the poll delay, and only the lanes "LanesFrom" to "LanesTo" active.
  void ApplySettings(const THaeringControlSettings &settings);

  // Adds lanes numbered on from the last one, or ends lanes from the end.
  void SetLaneCount(int count);
  int LaneCount() const { return static_cast<int>(FLanes.size()); }
  // The lane thread of lane 1 .. LaneCount, else none.
  THaeringLaneCommunication *Lanes(int number) const;
  void DeactivateAll();

  // The text as it is to the lane; a lane number without a lane does nothing.
  void SendText(int lane, const QString &text);

  // A message as if the lane had just sent it (a message set aside and
  // stored again).
  void Dispatch(int lane, const QString &text);

  // Main-thread events (besides OnShot, OnTotal and OnLog).
  // Every received message, before it is read as a shot or total.
  TMessageEvent OnMessage;
  // A shot or total message whose fields cannot be read (after OnMessage),
  // and the beginning of a message file too large to be a message.
  TMessageEvent OnUnreadable;
  // Every message written for the installation, raised on the lane's thread:
  // what the handler touches must be safe beside the main thread.
  void SetOnSend(TMessageEvent handler);

private:
  // The handler of OnSend, which runs on the lane threads.
  struct TSendEvent
  {
    std::mutex Lock;
    TMessageEvent Handler;
  };

  void LaneMessage(int lane, const QString &text);
  void LaneUnreadable(int lane, const QString &text);
  void LaneSent(int lane, const QString &text);

  std::shared_ptr<TSendEvent> FSendEvent = std::make_shared<TSendEvent>();
  QString FPath;
  int FPollDelay = 0;
  int FExchangeTimeout = 5000;
  THaeringClock FClock;
  THaeringPacer FPacer;
  std::vector<std::shared_ptr<THaeringLaneCommunication>> FLanes;
};
