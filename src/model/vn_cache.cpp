#include "model/vn_cache.h"

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/disciplines.h"
#include "model/license_types.h"
#include "model/targets.h"

#include <mutex>

TVnCache::TVnCache()
    : FDisciplines(std::make_unique<TDisciplines>()), FTargets(std::make_unique<TTargets>()),
      FLicenseTypes(std::make_unique<TLicenseTypesBO>())
{
}

TVnCache::TVnCache(TVnDatabase &database) : TVnCache()
{
  FDatabase = &database;
}

TVnCache::~TVnCache() = default;

TVnDatabase &TVnCache::Database() const
{
  // The process-wide instance may outlive the database object (freed and made
  // anew in between), so it looks the program's database up at each use.
  return FDatabase ? *FDatabase : VnDatabase();
}

void TVnCache::Refresh()
{
  const std::lock_guard<QRecursiveMutex> guard(FLock);
  TVnDatabase &database = Database();
  if (!database.IsConnected())
    return;
  // The loads only read: on an error what was read stays, and the error
  // that stopped them is the one the caller sees.
  TFwTransactionScope scope(*database.GetSQLManager().GetConnection());
  scope->Load(*FTargets);
  scope->Load(*FDisciplines);
  scope->Load(*FLicenseTypes);
  scope.Commit();
}

TVnCache &VnCache()
{
  static TVnCache instance;
  return instance;
}
