#pragma once

// The final monitor's read of the database. Each poll reads in the running
// read-only, read-committed transaction, started when none runs; the read is
// committed on every CommitTicks-th tick, so that a monitor running all day
// never holds one old snapshot of the server's record versions, and a poll
// that fails gives it up, so that the next poll starts afresh (also after a
// lost connection). Every start, commit and rollback goes through a
// transaction scope.

#include <memory>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TFwTransactionScope;

class TFinalMonitorPollSession
{
public:
  static constexpr int CommitTicks = 60;

  explicit TFinalMonitorPollSession(TFwCustomSQLConnection &connection);
  // Rolls a running read back; never raises.
  ~TFinalMonitorPollSession();
  TFinalMonitorPollSession(const TFinalMonitorPollSession &) = delete;
  TFinalMonitorPollSession &operator=(const TFinalMonitorPollSession &) = delete;

  // The running read, started when none runs.
  TFwCustomSQLTransaction &Read();
  // Ends the running read with a commit (nothing when none runs). A commit
  // that fails ends the read too, rolled back, and raises.
  void Commit();
  // Commits the running read on every CommitTicks-th tick; true when it did.
  bool CommitIfDue(int tick);
  // Gives the running read up with a rollback; never raises, as a read has
  // nothing to lose and a lost connection nothing to undo.
  void Abandon() noexcept;
  bool IsReading() const;

private:
  std::unique_ptr<TFwCustomSQLTransaction> FPollTransaction;
  std::unique_ptr<TFwTransactionScope> FRead;
};
