#include "links/link_hand_over.h"

#include <QObject>
#include <QThread>

#include <chrono>

struct TLinkHandOver::TCall
{
  std::function<void()> Routine;
  bool Started = false;
  bool Finished = false;
  // Released before the start: the routine must not run any more.
  bool Dropped = false;
  std::exception_ptr Error;
};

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
    routine();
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
  if (call->Error)
    std::rethrow_exception(call->Error);
  return TResult::Done;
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
  try
  {
    call->Routine();
  }
  catch (...)
  {
    error = std::current_exception();
  }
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
