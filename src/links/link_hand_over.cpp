#include "links/link_hand_over.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <utility>
#include <vector>

struct TLinkHandOver::TCall
{
  std::function<void()> Routine;
  bool Started = false;
  bool Finished = false;
  // Released before the start: the routine must not run any more.
  bool Dropped = false;
  std::exception_ptr Error;
  // Work the routine left to another thread (see Defer).
  std::vector<std::pair<std::function<void()>, std::function<void(std::exception_ptr)>>> Deferred;
};

thread_local TLinkHandOver::TCall *TLinkHandOver::FRunning = nullptr;

bool TLinkHandOver::CanDefer()
{
  return FRunning != nullptr;
}

bool TLinkHandOver::Defer(std::function<void()> wait, std::function<void(std::exception_ptr error)> finish)
{
  if (!FRunning)
    return false;
  FRunning->Deferred.emplace_back(std::move(wait), std::move(finish));
  return true;
}

std::shared_ptr<TLinkHandOver> TLinkHandOver::Create()
{
  return std::shared_ptr<TLinkHandOver>(new TLinkHandOver());
}

TLinkHandOver::TLinkHandOver() : FContext(new QObject())
{
}

TLinkHandOver::~TLinkHandOver()
{
  // Close normally deleted the context on the main thread already; a context
  // left here belongs to a hand-over that was never closed and is deleted
  // where it lives.
  if (FContext)
    FContext->deleteLater();
}

void TLinkHandOver::Close()
{
  QObject *context = nullptr;
  bool executing = false;
  {
    std::lock_guard lock(FLock);
    FClosed = true;
    std::swap(context, FContext);
    executing = FExecuting > 0;
  }
  FChanged.notify_all();
  // Routines still queued for the main thread go with their context; when
  // one of them is closing the hand-over, the context goes once it returned.
  if (executing && context)
    context->deleteLater();
  else
    delete context;
}

bool TLinkHandOver::IsClosed() const
{
  std::lock_guard lock(FLock);
  return FClosed;
}

int TLinkHandOver::WaitingCount() const
{
  std::lock_guard lock(FLock);
  return FWaiting;
}

void TLinkHandOver::Wake()
{
  {
    std::lock_guard lock(FLock);
  }
  FChanged.notify_all();
}

TLinkHandOver::TResult TLinkHandOver::Run(const std::function<void()> &routine,
                                          const std::function<bool()> &cancelled)
{
  auto call = std::make_shared<TCall>();
  call->Routine = routine;
  std::unique_lock lock(FLock);
  if (FClosed || (cancelled && cancelled()))
    return TResult::NotRun;
  if (QThread::currentThread() == FContext->thread())
  {
    lock.unlock();
    // Run at once, so it does its work itself: nobody waits for work it
    // would leave to another thread.
    TCall *const outer = std::exchange(FRunning, nullptr);
    try
    {
      routine();
    }
    catch (...)
    {
      FRunning = outer;
      throw;
    }
    FRunning = outer;
    return TResult::Done;
  }
  auto self = shared_from_this();
  QMetaObject::invokeMethod(
      FContext, [self, call] { self->Execute(call); }, Qt::QueuedConnection);
  ++FWaiting;
  FChanged.wait(lock, [&] { return call->Finished || FClosed || (cancelled && cancelled()); });
  --FWaiting;
  if (!call->Finished)
  {
    if (call->Started)
      return TResult::Abandoned;
    call->Dropped = true;
    return TResult::NotRun;
  }
  if (call->Deferred.empty())
  {
    if (call->Error)
      std::rethrow_exception(call->Error);
    return TResult::Done;
  }
  lock.unlock();
  // The deferred work runs on while this thread waits; the main thread is
  // free. Its outcome is handed to the main thread in turn.
  TResult result = TResult::Done;
  std::exception_ptr finishError;
  for (auto &[wait, finish] : call->Deferred)
  {
    std::exception_ptr error;
    try
    {
      wait();
    }
    catch (...)
    {
      error = std::current_exception();
    }
    // A routine that failed itself keeps its own error: the work it left
    // was waited for, so none of it is still under way.
    if (call->Error || result != TResult::Done)
      continue;
    try
    {
      result = Run([&finish, error] { finish(error); }, cancelled);
    }
    catch (...)
    {
      if (!finishError)
        finishError = std::current_exception();
    }
  }
  if (call->Error)
    std::rethrow_exception(call->Error);
  if (finishError)
    std::rethrow_exception(finishError);
  return result;
}

void TLinkHandOver::Execute(const std::shared_ptr<TCall> &call)
{
  {
    std::lock_guard lock(FLock);
    if (call->Dropped || FClosed)
      return;
    call->Started = true;
    ++FExecuting;
  }
  std::exception_ptr error;
  TCall *const outer = std::exchange(FRunning, call.get());
  try
  {
    call->Routine();
  }
  catch (...)
  {
    error = std::current_exception();
  }
  FRunning = outer;
  {
    std::lock_guard lock(FLock);
    call->Error = error;
    call->Finished = true;
    --FExecuting;
  }
  FChanged.notify_all();
}

bool TLinkHandOver::Pause(int milliseconds, const std::function<bool()> &stop)
{
  std::unique_lock lock(FLock);
  return FChanged.wait_for(lock, std::chrono::milliseconds(std::max(milliseconds, 0)),
                           [&] { return FClosed || (stop && stop()); });
}
