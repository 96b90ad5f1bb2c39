#pragma once

// What the link managers of the lane links (Häring, Intarso) do alike: the
// hand-over their lanes run routines on the main thread through, the
// communication log, the lane commands by lane number, reading shot and
// total messages into their events, and ending the lanes they let go of. A
// manager derives from TLaneLinkManager<itself, its lane class> and adds how
// it makes, finds and sets up its lanes and what it reads from them.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/logger.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

class THaeringLinkItem;

// The program's name with "Comm.log", beside the program or in the per-user
// folder when that is not writable: the communication log of both links.
QString DefaultLaneLinkLogFileName();

template <typename TManager, typename TLane> class TLaneLinkManager
{
public:
  using TShotEvent = std::function<void(TManager *sender, int lane, int shotNumber, double value, double x,
                                        double y, int time, bool isMatch)>;
  using TTotalEvent = std::function<void(TManager *sender, int lane, double total)>;
  using TLogEvent = std::function<void(TManager *sender, const QString &text)>;

  TLaneLinkManager(const TLaneLinkManager &) = delete;
  TLaneLinkManager &operator=(const TLaneLinkManager &) = delete;

  static QString DefaultLogFileName() { return DefaultLaneLinkLogFileName(); }
  const QString &LogFileName() const { return FLog->FileName(); }
  // Lane threads waiting now for the main thread.
  int LanesWaiting() const { return FHandOver->WaitingCount(); }

  // The lane commands; a lane number without a lane does nothing.
  void SendStart(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendStart(); });
  }
  void SendHalt(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendHalt(); });
  }
  void SendEnd(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendEnd(); });
  }
  void SendUnlock(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendUnlock(); });
  }
  void SendMatch(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendMatch(); });
  }
  void SendSighters(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendSighters(); });
  }
  void SendBlockOff(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendBlockOff(); });
  }
  void SendFinalMode(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendFinalMode(); });
  }
  void SendQualificationMode(int lane)
  {
    Command(lane, [](TLane &thread) { thread.SendQualificationMode(); });
  }
  void SendPosition(int lane, int position)
  {
    Command(lane, [position](TLane &thread) { thread.SendPosition(position); });
  }
  void SendSetup(int lane, const THaeringLinkItem &item)
  {
    Command(lane, [&item](TLane &thread) { thread.SendSetup(item); });
  }
  void ClearSendQueue(int lane)
  {
    Command(lane, [](TLane &thread) { thread.ClearSendQueue(); });
  }

  // Main-thread events.
  TShotEvent OnShot;
  TTotalEvent OnTotal;
  // Every line written to the communication log.
  TLogEvent OnLog;

protected:
  // The log file empty: DefaultLogFileName. The clock gives the time stamps
  // of the log; empty means the system clock.
  TLaneLinkManager(const QString &logFileName, TCvLogger::TClock logClock)
      : FShared(std::make_shared<TShared>()), FHandOver(TLinkHandOver::Create()),
        FLog(std::make_unique<TCvLogger>(logFileName.isEmpty() ? DefaultLogFileName() : logFileName,
                                         std::move(logClock)))
  {
  }
  ~TLaneLinkManager() = default;

  // What a running event handler may outlive the manager with: a handler on
  // the main thread can close the lane-control window, and with it the manager.
  struct TShared
  {
    std::recursive_mutex Dispatch;
    std::mutex Log;
    std::atomic<bool> Alive{true};
  };

  // Tells the lane to end; it is waited for in EndLanes.
  void EndLane(const std::shared_ptr<TLane> &lane)
  {
    lane->SetActive(false);
    lane->ClearEvents();
    lane->Terminate();
    // Lanes that ended already are let go; the others are waited for when the manager goes.
    std::erase_if(FEnding, [](const auto &ending) { return ending->Finished(); });
    FEnding.push_back(lane);
  }
  // The end of the manager, once every lane was told to end (from the
  // manager's destructor, while its members still live for the lanes).
  void EndLanes()
  {
    // Releases lanes that wait for the main thread, which is busy here.
    FHandOver->Close();
    EndLaneThreads(FEnding);
    FShared->Alive = false;
  }

  // Reads a shot (20) or total (22) message into its event; false when its
  // fields cannot be read. Any other kind of message is left as read.
  bool RaiseReading(int lane, int kind, const QString &text)
  {
    TManager *self = static_cast<TManager *>(this);
    if (kind == 20)
    {
      TLinkShot shot;
      if (!ReadLinkShot(text, shot))
        return false;
      if (OnShot)
      {
        const TShotEvent handler = OnShot;
        handler(self, lane, shot.ShotNumber, shot.Value, shot.X, shot.Y, shot.Time, shot.IsMatch);
      }
    }
    else if (kind == 22)
    {
      double total = 0;
      if (!ReadLinkTotal(text, total))
        return false;
      if (OnTotal)
      {
        const TTotalEvent handler = OnTotal;
        handler(self, lane, total);
      }
    }
    return true;
  }

  // An error of a lane: into the communication log, then to OnLog.
  void LogLaneError(const QString &text)
  {
    const auto shared = FShared;
    std::lock_guard lock(shared->Dispatch);
    {
      std::lock_guard logLock(shared->Log);
      FLog->WriteLine(text, true);
    }
    if (OnLog)
    {
      const TLogEvent handler = OnLog;
      handler(static_cast<TManager *>(this), text);
    }
  }

  std::shared_ptr<TShared> FShared;
  std::shared_ptr<TLinkHandOver> FHandOver;
  std::unique_ptr<TCvLogger> FLog;
  // Lanes told to end, waited for when the manager goes.
  std::vector<std::shared_ptr<TLane>> FEnding;

private:
  template <typename TCommand> void Command(int lane, const TCommand &command)
  {
    if (TLane *thread = static_cast<const TManager *>(this)->Lanes(lane))
      command(*thread);
  }
};
