#include "model/vn_cache.h"

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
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
  return FDatabase ? *FDatabase : VnDatabase();
}

void TVnCache::Refresh()
{
  const std::lock_guard<QRecursiveMutex> guard(FLock);
  TVnDatabase &database = Database();
  if (!database.IsConnected())
    return;
  const std::unique_ptr<TFwCustomSQLTransaction> transaction =
      database.GetSQLManager().GetConnection()->CreateTransaction();
  transaction->Start();
  try
  {
    transaction->Load(*FTargets);
    transaction->Load(*FDisciplines);
    transaction->Load(*FLicenseTypes);
  }
  catch (...)
  {
    // The loads only read: what was read stays, and the error that stopped
    // them is the one the caller sees.
    try
    {
      transaction->Commit();
    }
    catch (...)
    {
    }
    throw;
  }
  transaction->Commit();
}

TVnCache &VnCache()
{
  static TVnCache instance;
  return instance;
}
