#pragma once

// Database attachments of their own for the lanes' stores, each on a worker
// thread of its own. A commit waits for the disk; on one attachment the
// lanes would take turns for it, here as many stores as there are workers
// wait at once. The caller keeps the order of a lane's messages by having
// at most one of its stores under way; which worker runs it does not
// matter. A store that waits for a row another workstation holds keeps only
// its own worker, and only up to the lock time-out of its transaction.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TFwCustomSQLConnection;
class TFwUIBConnection;

class TLaneStorePool
{
public:
  using TWork = std::function<void(TFwCustomSQLConnection &connection)>;

  // Workers attached to the database of `connection` with its parameters;
  // a worker attaches at its first work.
  TLaneStorePool(const TFwCustomSQLConnection &connection, int workers);
  // Work not started yet is not done: its waiter gets an error. Work under
  // way ends first (committed or rolled back).
  ~TLaneStorePool();
  TLaneStorePool(const TLaneStorePool &) = delete;
  TLaneStorePool &operator=(const TLaneStorePool &) = delete;

  // Whether a pool can work on that connection (a connection of the
  // Firebird layer).
  static bool Supports(const TFwCustomSQLConnection &connection);

  // The work runs on the next free worker; the future raises its error.
  std::shared_future<void> Submit(TWork work);
  int Workers() const { return static_cast<int>(FThreads.size()); }

private:
  struct TJob
  {
    TWork Work;
    std::promise<void> Done;
  };

  void Execute();

  // The parameters every worker attaches with; only read once made.
  std::unique_ptr<TFwUIBConnection> FTemplate;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<std::unique_ptr<TJob>> FJobs;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};
