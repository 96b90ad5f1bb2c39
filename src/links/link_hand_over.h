#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

// Runs routines of the lane threads on the main thread (the thread that made
// the hand-over) and lets the lane thread wait for them, as the lane links
// need for every received message. Closing it releases every waiting lane
// thread at once, so the owner can end its threads while they wait for a
// main thread that is busy closing them.
class TLinkHandOver : public std::enable_shared_from_this<TLinkHandOver>
{
public:
  // Made on the main thread.
  static std::shared_ptr<TLinkHandOver> Create();
  ~TLinkHandOver();
  TLinkHandOver(const TLinkHandOver &) = delete;
  TLinkHandOver &operator=(const TLinkHandOver &) = delete;

  enum class TResult
  {
    // The routine ran to its end; an exception it raised has been raised again.
    Done,
    // The routine did not run: the hand-over was closed, or `cancelled` said so.
    NotRun,
    // Released while the routine was still running on the main thread (the
    // routine closed the hand-over itself).
    Abandoned,
  };

  // Runs the routine on the main thread and waits for it, or for Close, or
  // for `cancelled` to become true (checked whenever Wake is called). An
  // exception of the routine is raised again here. On the main thread itself
  // the routine runs at once.
  TResult Run(const std::function<void()> &routine, const std::function<bool()> &cancelled = {});

  // From a routine that runs on the main thread for a lane thread: the
  // rest of its work runs elsewhere. Once the routine returned, the lane
  // thread (not the main thread) calls `wait`, which returns when that work
  // is done or raises its error; then `finish` runs on the main thread with
  // that error (none: done) and what it raises is what Run raises. So the
  // main thread is free meanwhile, and the lane still learns the outcome
  // before it goes on. Returns false, and takes nothing, when no lane
  // thread waits for the routine that runs now (the caller then does the
  // work itself).
  static bool Defer(std::function<void()> wait, std::function<void(std::exception_ptr error)> finish);
  // Whether Defer would take work now.
  static bool CanDefer();

  // Makes waiting threads look at their `cancelled` condition again.
  void Wake();
  // From the main thread: no routine runs any more, every waiting thread is released.
  void Close();
  bool IsClosed() const;
  // Threads waiting for their routine (tests wait on it).
  int WaitingCount() const;

  // Waits up to `milliseconds` or until `stop` holds; stop is checked on every
  // Wake and Close. Returns true when stopped (or closed).
  bool Pause(int milliseconds, const std::function<bool()> &stop);

private:
  struct TCall;
  // The call whose routine runs now on this thread (see Defer).
  static thread_local TCall *FRunning;

  TLinkHandOver();
  void Execute(const std::shared_ptr<TCall> &call);

  mutable std::mutex FLock;
  std::condition_variable FChanged;
  bool FClosed = false;
  int FWaiting = 0;
  // Routines running on the main thread now.
  int FExecuting = 0;
  // Lives on the main thread; queued routines die with it.
  QObject *FContext = nullptr;
};

// Ends the lane threads a link manager let go of. A lane whose event is
// being handled further up the calling stack cannot end before that call
// returns: it is detached and ends on its own; every other one is waited for.
template <typename TLanes> void EndLaneThreads(TLanes &lanes)
{
  for (const auto &lane : lanes)
  {
    if (lane->InHandOver())
      lane->Detach();
    else
      lane->WaitFor();
  }
  lanes.clear();
}
