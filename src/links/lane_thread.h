#pragma once

// What every lane thread of a lane link does alike, whatever road its
// messages take (files in a control folder, TCP frames): the thread itself
// and its end, the pauses between passes, handing routines to the main
// thread, the error event, and the pause before a message the main thread
// could not handle is offered again, and the queue of the lane commands. A
// lane class derives from TLaneThread<itself> and adds its exchange: its
// Execute loop, the words of its commands (CommandText, SetupMessage,
// QueueCommand), what it receives and its own events.

#include <QString>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "links/link_hand_over.h"

class THaeringLinkItem;

// Given a lane and the pause its thread is about to take between two passes,
// returns the pause to take (tests step the lanes with it).
using TLanePacer = std::function<int(int lane, int milliseconds)>;

// The lane commands every lane link knows; each words them its own way.
enum class TLaneCommand
{
  Start,
  Halt,
  End,
  Unlock,
  Match,
  Sighters,
  BlockOff,
  FinalMode,
  QualificationMode,
};

template <typename TLane> class TLaneThread : public std::enable_shared_from_this<TLane>
{
public:
  using TErrorEvent = std::function<void(TLane *sender, const QString &text)>;

  // A received message the main thread could not handle stays first in its
  // queue and is offered again after a pause that grows from the first to
  // the last; it is never given up.
  static constexpr int KFirstRetryPause = 100;
  static constexpr int KMaxRetryPause = 5000;
  // The pause after that many failures in a row (1: the first).
  static int RetryPause(int retries)
  {
    return std::min(KFirstRetryPause << std::clamp(retries - 1, 0, 16), KMaxRetryPause);
  }

  TLaneThread(const TLaneThread &) = delete;
  TLaneThread &operator=(const TLaneThread &) = delete;

  int Lane() const { return FLane; }
  bool Active() const { return FActive; }
  void SetPacer(TLanePacer pacer) { LockedSet(FPacer, std::move(pacer)); }
  // Raised on the main thread with "Lane <n>: " and the error text.
  void SetOnError(TErrorEvent handler) { LockedSet(FOnError, std::move(handler)); }

  // Asks the thread to end after its current step; returns at once.
  void Terminate()
  {
    FTerminated = true;
    FHandOver->Wake();
  }
  bool Terminated() const { return FTerminated; }
  // The thread has left its loop.
  bool Finished() const { return FFinished; }
  // Waits for the thread to end. Not from inside a routine the thread
  // handed to the calling thread.
  void WaitFor()
  {
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
      FThread.join();
  }
  // Lets the thread end on its own (the object then lives until it has).
  void Detach()
  {
    if (FThread.joinable())
      FThread.detach();
  }
  // True while a routine of this lane runs on the main thread.
  bool InHandOver() const { return FInHandOver; }

  // Lane threads of this kind in this process that have not ended yet.
  static int RunningCount() { return FRunningCount; }

  // The lane commands: each queues one message, which the thread sends when
  // it comes to it.
  void SendStart() { SendCommand(TLaneCommand::Start); }
  void SendHalt() { SendCommand(TLaneCommand::Halt); }
  void SendEnd() { SendCommand(TLaneCommand::End); }
  void SendUnlock() { SendCommand(TLaneCommand::Unlock); }
  void SendMatch() { SendCommand(TLaneCommand::Match); }
  void SendSighters() { SendCommand(TLaneCommand::Sighters); }
  void SendBlockOff() { SendCommand(TLaneCommand::BlockOff); }
  void SendFinalMode() { SendCommand(TLaneCommand::FinalMode); }
  void SendQualificationMode() { SendCommand(TLaneCommand::QualificationMode); }
  // "25" and the rank; a negative rank clears it ("25 ").
  void SendPosition(int position)
  {
    Self().QueueCommand(position < 0 ? QStringLiteral("25 ")
                                     : QStringLiteral("25") + QString::number(position));
  }
  // The lane's setup message of the link.
  void SendSetup(const THaeringLinkItem &item) { Self().QueueCommand(TLane::SetupMessage(FLane, item)); }
  void ClearSendQueue()
  {
    std::lock_guard lock(FSendLock);
    FSendQueue.clear();
  }
  int SendQueueCount() const
  {
    std::lock_guard lock(FSendLock);
    return static_cast<int>(FSendQueue.size());
  }

protected:
  // A message waiting to be sent; the serial tells it from an equal one
  // queued again after the queue was cleared.
  struct TOutgoing
  {
    int Code = 0;
    QString Text;
    quint64 Serial = 0;
  };
  void QueueOutgoing(int code, const QString &text)
  {
    std::lock_guard lock(FSendLock);
    FSendQueue.push_back({code, text, FNextSerial++});
  }
  // The first message waiting; it stays queued while it is being sent, so
  // that the main thread can queue more meanwhile.
  std::optional<TOutgoing> NextOutgoing() const
  {
    std::lock_guard lock(FSendLock);
    if (FSendQueue.empty())
      return std::nullopt;
    return FSendQueue.front();
  }
  // The message went out: it leaves the queue (unless the queue was cleared
  // meanwhile). True while more wait.
  bool Sent(const TOutgoing &message)
  {
    std::lock_guard lock(FSendLock);
    if (!FSendQueue.empty() && FSendQueue.front().Serial == message.Serial)
      FSendQueue.pop_front();
    return !FSendQueue.empty();
  }

  TLaneThread(int lane, std::shared_ptr<TLinkHandOver> handOver) : FLane(lane), FHandOver(std::move(handOver))
  {
  }
  // The thread holds its object until it has ended, so the object goes
  // either on the thread itself (which then only returns) or after it.
  ~TLaneThread()
  {
    if (!FThread.joinable())
      return;
    if (FThread.get_id() == std::this_thread::get_id())
      FThread.detach();
    else
      FThread.join();
  }

  // Lets `prepare` set the new lane up (events, clock, time-outs) and starts
  // its thread, which runs TLane::Execute and then TLane::ThreadEnded.
  static std::shared_ptr<TLane> Launch(std::shared_ptr<TLane> self,
                                       const std::function<void(TLane &lane)> &prepare)
  {
    if (prepare)
      prepare(*self);
    ++FRunningCount;
    TLaneThread &thread = *self;
    thread.FThread = std::thread(
        [self]() mutable
        {
          try
          {
            self->Execute();
          }
          catch (...)
          {
            // Nothing may leave a thread; the loop reports its own errors.
          }
          self->ThreadEnded();
          static_cast<TLaneThread &>(*self).FFinished = true;
          --FRunningCount;
          // The last owner may be this thread itself.
          self.reset();
        });
    return self;
  }
  // What the thread lets go of before it ends; a lane hides it with its own.
  void ThreadEnded() {}

  bool Stopping() const { return FTerminated || FHandOver->IsClosed(); }
  // Waits that long, or until Terminate or the hand-over closes; true when stopped.
  bool Pause(int milliseconds)
  {
    return FHandOver->Pause(milliseconds, [this] { return FTerminated.load(); });
  }
  // The pause between two passes as the pacer makes it.
  int Paced(int milliseconds) const
  {
    const TLanePacer pacer = LockedGet(FPacer);
    return pacer ? pacer(FLane, milliseconds) : milliseconds;
  }

  // The lane's settings and events are set on the main thread and read on
  // the lane thread, each under FStateLock.
  template <typename TValue> void LockedSet(TValue &field, TValue value)
  {
    std::lock_guard lock(FStateLock);
    field = std::move(value);
  }
  template <typename TValue> TValue LockedGet(const TValue &field) const
  {
    std::lock_guard lock(FStateLock);
    return field;
  }

  // Runs the routine on the main thread and waits for it; InHandOver holds
  // meanwhile, so that a manager freed from inside the routine lets the lane
  // end on its own instead of waiting for it.
  TLinkHandOver::TResult RunOnMain(const std::function<void(TLane &self)> &routine)
  {
    return FHandOver->Run(
        [self = this->shared_from_this(), routine]
        {
          TLaneThread &thread = *self;
          thread.FInHandOver = true;
          struct TReset
          {
            std::atomic<bool> &Flag;
            ~TReset() { Flag = false; }
          } reset{thread.FInHandOver};
          routine(*self);
        },
        [this] { return FTerminated.load(); });
  }

  // Raises the error event on the main thread; never raises itself.
  void ReportError(const QString &text)
  {
    const QString line = QStringLiteral("Lane ") + QString::number(FLane) + QStringLiteral(": ") + text;
    try
    {
      RunOnMain(
          [line](TLane &self)
          {
            const TErrorEvent handler = self.LockedGet(self.FOnError);
            if (handler)
              handler(&self, line);
          });
    }
    catch (...)
    {
      // The log itself failed; there is nowhere left to report it, and the lane goes on.
    }
  }

  const int FLane;
  std::shared_ptr<TLinkHandOver> FHandOver;

  std::atomic<bool> FActive{false};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FInHandOver{false};
  std::atomic<bool> FFinished{false};

  // Guards the pacer and the events, and what a lane adds to them.
  mutable std::mutex FStateLock;
  TErrorEvent FOnError;

private:
  TLane &Self() { return static_cast<TLane &>(*this); }
  void SendCommand(TLaneCommand command) { Self().QueueCommand(TLane::CommandText(command)); }

  std::thread FThread;
  TLanePacer FPacer;
  mutable std::mutex FSendLock;
  std::deque<TOutgoing> FSendQueue;
  quint64 FNextSerial = 1;
  static inline std::atomic<int> FRunningCount{0};
};
