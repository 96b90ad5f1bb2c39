#include "framework/firebird_error.h"

#include <algorithm>
#include <iterator>

EFirebirdError::EFirebirdError(QString message, std::vector<long> codes, QString sqlState)
    : Exception(std::move(message)), FCodes(std::move(codes)), FSqlState(std::move(sqlState))
{
}

bool EFirebirdError::HasCode(long code) const
{
  return std::find(FCodes.begin(), FCodes.end(), code) != FCodes.end();
}

bool EFirebirdError::IsUpdateConflict() const
{
  return HasCode(KUpdateConflict) || HasCode(KDeadlock) || HasCode(KLockConflict);
}

bool EFirebirdError::IsNetworkError() const
{
  // isc_net_lookup_err, isc_net_init_error, isc_network_error and the
  // isc_net_* codes after it, then the lost and shut-down connections.
  static constexpr long KNetworkCodes[] = {
      335544704L,      335544719L,          KNetworkError,   335544722L,     335544723L,
      335544724L,      335544725L,          KNetReadError,   KNetWriteError, KLostDbConnection,
      KConnectionLost, KConnectionShutdown, KServerShutdown,
  };
  for (const long code : FCodes)
    if (std::find(std::begin(KNetworkCodes), std::end(KNetworkCodes), code) != std::end(KNetworkCodes))
      return true;
  return false;
}

const QString &EFirebirdError::ConnectionLostText()
{
  static const QString text = QStringLiteral("The connection to the database server was lost.");
  return text;
}

void RunRetryingUpdateConflicts(const std::function<void()> &work, int attempts)
{
  for (int attempt = 1;; ++attempt)
  {
    try
    {
      work();
      return;
    }
    catch (const EFirebirdError &error)
    {
      if (!error.IsUpdateConflict() || attempt >= attempts)
        throw;
    }
  }
}
