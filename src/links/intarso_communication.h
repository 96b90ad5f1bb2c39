#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "links/intarso_lane_communication.h"
#include "links/lane_link_manager.h"

class TIntarsoLaneSettings;
class TLaneJournal;

// The link manager of the Intarso lanes: one lane thread per lane number, the
// lane commands, and the events of what the lanes receive. Every event is
// raised on the main thread (the thread that made the manager), one at a
// time. Errors of the lanes are written to the communication log.
class TIntarsoCommunication : public TLaneLinkManager<TIntarsoCommunication, TIntarsoLaneCommunication>
{
public:
  using TMessageEvent =
      std::function<void(TIntarsoCommunication *sender, int lane, const QString &text, int code)>;
  // The sender is the lane thread.
  using TLaneEvent = std::function<void(TIntarsoLaneCommunication *sender, int lane)>;

  static constexpr int KDefaultInterval = 50;

  // The log file empty: the program's name with "Comm.log", the file of the
  // Häring link. The clock gives the time stamps of the log.
  explicit TIntarsoCommunication(const QString &logFileName = QString(), TCvLogger::TClock logClock = {});
  // Ends every lane thread, also one that waits for the main thread.
  ~TIntarsoCommunication();

  // For tests: the waits of every lane and the pauses between its passes.
  void SetTimeouts(const TIntarsoTimeouts &timeouts);
  void SetPacer(TIntarsoPacer pacer);
  // Every lane writes what it reads there before it hands it on.
  void SetJournal(std::shared_ptr<TLaneJournal> journal);

  // The lane thread of that lane number, made when missing, on the lane's
  // address and port (a change takes effect at the next connection).
  TIntarsoLaneCommunication *AddOrUpdateLane(const TIntarsoLaneSettings &settings);
  // Ends every inactive lane.
  void RemoveInactiveLanes();
  // Ends lanes from the end until at most `count` are left.
  void TrimLanes(int count);
  int LaneCount() const { return static_cast<int>(FLanes.size()); }
  TIntarsoLaneCommunication *Lanes(int number) const;
  TIntarsoLaneCommunication *LaneByIndex(int index) const;
  void Activate(int lane);
  void Deactivate(int lane);
  void DeactivateAll();

  // A frame of that code to the lane; a lane number without a lane does nothing.
  void SendText(int lane, int code, const QString &text);

  // A message as if the lane had just sent it: the journal's messages that
  // were never stored go this road at the next start.
  void Dispatch(int lane, const QString &text, int code);

  // Main-thread events (besides OnShot, OnTotal and OnLog).
  // Every received message, before it is read as a shot or total.
  TMessageEvent OnMessage;
  // A shot or total message whose fields cannot be read (after OnMessage).
  TMessageEvent OnUnreadable;
  TLaneEvent OnConnected;
  TLaneEvent OnDisconnected;
  // Every frame written.
  TMessageEvent OnSend;

private:
  struct TLane
  {
    std::shared_ptr<TIntarsoLaneCommunication> Thread;
    // The department of the settings the lane was last set from.
    int DepartmentNumber = -1;
  };

  void LaneMessage(int lane, const QString &text, int code);
  TLane *FindLane(int number);

  TIntarsoTimeouts FTimeouts;
  TIntarsoPacer FPacer;
  std::shared_ptr<TLaneJournal> FJournal;
  // In the order they were added; found by lane number.
  std::vector<TLane> FLanes;
};
