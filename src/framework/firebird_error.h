#pragma once

#include "framework/exceptions.h"

#include <functional>
#include <vector>

// An error reported by the Firebird client or server. The message is the
// server's status vector as isql prints it: one line per entry, every line
// after the first starting with "-". The status codes stay available so a
// caller can react to a kind of error without parsing the text.
class EFirebirdError : public Exception
{
public:
  explicit EFirebirdError(QString message, std::vector<long> codes = {}, QString sqlState = {});

  // Status codes callers react to (the client's isc_* values).
  static constexpr long KArithmeticException = 335544321L;
  static constexpr long KConversionError = 335544334L;
  static constexpr long KDeadlock = 335544336L;
  static constexpr long KLockConflict = 335544345L;
  static constexpr long KLockTimeout = 335544510L;
  static constexpr long KUpdateConflict = 335544451L;
  static constexpr long KForeignKey = 335544466L;
  static constexpr long KLoginFailed = 335544472L;
  static constexpr long KTransliterationFailed = 335544565L;
  static constexpr long KDatabaseShutdown = 335544528L;
  static constexpr long KTableUnknown = 335544580L;
  static constexpr long KUniqueKeyViolation = 335544665L;
  static constexpr long KNetworkError = 335544721L;
  static constexpr long KNetReadError = 335544726L;
  static constexpr long KNetWriteError = 335544727L;
  static constexpr long KLostDbConnection = 335544741L;
  static constexpr long KConnectionLost = 335544648L;
  static constexpr long KConnectionShutdown = 335544856L;
  static constexpr long KServerShutdown = 335544971L;
  static constexpr long KStringTruncation = 335544914L;
  static constexpr long KNumericOutOfRange = 335544916L;

  // The isc_* codes of the status vector, in order.
  const std::vector<long> &Codes() const { return FCodes; }
  bool HasCode(long code) const;
  // The error is of the network class (isc_network_error, isc_net_*,
  // connection lost or shut down): on an attachment that was open, the
  // server can no longer be reached through it.
  bool IsNetworkError() const;
  // Another transaction changed or locked a row this one writes (update
  // conflict, deadlock or lock conflict): the work may succeed when run
  // again in a new transaction.
  bool IsUpdateConflict() const;
  // The first line of the error raised when an open connection broke.
  static const QString &ConnectionLostText();
  // Five-character SQLSTATE, empty when the client supplied none.
  const QString &SqlState() const { return FSqlState; }

private:
  std::vector<long> FCodes;
  QString FSqlState;
};

// Runs work, a whole transaction from start to commit, again when it meets
// another workstation's concurrent change of the same rows: the later of
// two transactions waits for the earlier one and then fails with an update
// conflict, and a new run's snapshot holds the earlier one's work. Gives up
// after `attempts` runs with the last conflict; other errors pass at once.
void RunRetryingUpdateConflicts(const std::function<void()> &work, int attempts = 3);
