#pragma once

// Helpers of the cache tests that run readers on other threads: every wait
// has a bound, none is a sleep.

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

// The bound of every wait for another thread; never reached when the code
// works.
constexpr std::chrono::seconds CacheWaitBound{60};

// Lets a thread wait until a number of others have arrived.
class TStartGate
{
public:
  explicit TStartGate(int count) : FCount(count) {}

  void Arrive()
  {
    const std::lock_guard<std::mutex> guard(FMutex);
    if (--FCount == 0)
      FCondition.notify_all();
  }

  // False when they did not all arrive within the bound.
  bool Wait()
  {
    std::unique_lock<std::mutex> lock(FMutex);
    return FCondition.wait_for(lock, CacheWaitBound, [this] { return FCount <= 0; });
  }

private:
  std::mutex FMutex;
  std::condition_variable FCondition;
  int FCount;
};

// True when another thread can take and release the cache's lock within
// the bound.
template <class TCache> bool OtherThreadCanLock(TCache &cache)
{
  auto result = std::async(std::launch::async,
                           [&cache]
                           {
                             cache.Lock();
                             cache.Unlock();
                           });
  return result.wait_for(CacheWaitBound) == std::future_status::ready;
}
