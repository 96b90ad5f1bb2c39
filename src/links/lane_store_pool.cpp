/*
 * Runs submitted database work on worker threads, each with its own attachment copied from a
 * template connection, taking jobs in queue order. Submit wraps the work in a job with a promise
 * and wakes one worker. A worker opens its attachment at its first job, runs the work and then
 * settles the promise. Destruction marks the pool as stopping, fails every job still queued, and
 * joins the workers once their current job ends.
 */
#include "links/lane_store_pool.h"

#include "framework/exceptions.h"
#include "framework/uib_connection.h"

TLaneStorePool::TLaneStorePool(const TFwCustomSQLConnection &connection, int workers)
    : FTemplate(std::make_unique<TFwUIBConnection>())
{
  FTemplate->Assign(connection);
  // A workers value of zero or below still starts one worker.
  for (int i = 0; i < std::max(workers, 1); ++i)
    FThreads.emplace_back([this] { Execute(); });
}

TLaneStorePool::~TLaneStorePool()
{
  std::deque<std::unique_ptr<TJob>> left;
  {
    std::lock_guard lock(FLock);
    FStopping = true;
    // The queue is swapped out under the lock so that the left-over promises are failed outside
    // it.
    left.swap(FJobs);
  }
  FChanged.notify_all();
  for (const auto &job : left)
    job->Done.set_exception(std::make_exception_ptr(
        Exception(QStringLiteral("The lane store closed before this message was stored"))));
  for (std::thread &thread : FThreads)
    thread.join();
}

bool TLaneStorePool::Supports(const TFwCustomSQLConnection &connection)
{
  return dynamic_cast<const TFwUIBConnection *>(&connection) != nullptr;
}

std::shared_future<void> TLaneStorePool::Submit(TWork work)
{
  auto job = std::make_unique<TJob>();
  job->Work = std::move(work);
  std::shared_future<void> done = job->Done.get_future().share();
  {
    std::lock_guard lock(FLock);
    // Checked under the lock the destructor sets it with, so a job is either queued in time to be
    // failed there or failed here.
    if (FStopping)
      job->Done.set_exception(std::make_exception_ptr(
          Exception(QStringLiteral("The lane store closed before this message was stored"))));
    else
      FJobs.push_back(std::move(job));
  }
  FChanged.notify_one();
  return done;
}

void TLaneStorePool::Execute()
{
  // The attachment belongs to this thread alone, from its opening to its
  // closing.
  TFwUIBConnection connection;
  connection.Assign(*FTemplate);
  for (;;)
  {
    std::unique_ptr<TJob> job;
    {
      std::unique_lock lock(FLock);
      FChanged.wait(lock, [&] { return FStopping || !FJobs.empty(); });
      if (FStopping)
        break;
      job = std::move(FJobs.front());
      FJobs.pop_front();
    }
    try
    {
      // Opened at the first work, and again after it was lost.
      if (!connection.GetConnected())
        connection.Open();
      job->Work(connection);
      job->Done.set_value();
    }
    catch (...)
    {
      // Failures from opening the attachment or from the work reach the submitter's future, and
      // the worker goes on with the next job.
      job->Done.set_exception(std::current_exception());
    }
  }
  try
  {
    connection.Close();
  }
  catch (...)
  {
    // The process is closing the lanes; an attachment that cannot say
    // goodbye is dropped by the engine.
  }
}
