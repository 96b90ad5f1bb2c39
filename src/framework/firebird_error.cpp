#include "framework/firebird_error.h"

#include <algorithm>

EFirebirdError::EFirebirdError(QString message, std::vector<long> codes, QString sqlState)
    : Exception(std::move(message)), FCodes(std::move(codes)), FSqlState(std::move(sqlState))
{
}

bool EFirebirdError::HasCode(long code) const
{
  return std::find(FCodes.begin(), FCodes.end(), code) != FCodes.end();
}
