#pragma once

// The master data every competition shares, kept loaded for scoring, result
// entry, printing and the displays: the discipline groups, the targets with
// their rings and the licence types. Nothing refreshes it by itself: the
// main window and the editors that change this data call Refresh.
//
// Readers take the lock around every use of a cached member (Lock, and
// Unlock in a final block, or a TVnCacheLocker) and either finish with it
// under the lock or copy what they need. The lock is re-entrant, so a
// routine that locks may call another that locks again.

#include <QRecursiveMutex>

#include <memory>

class TDisciplines;
class TLicenseTypesBO;
class TTargets;
class TVnDatabase;

class TVnCache
{
public:
  // Empty containers; refreshes through the process-wide database object.
  TVnCache();
  // The same, refreshing through the given database object.
  explicit TVnCache(TVnDatabase &database);
  ~TVnCache();
  TVnCache(const TVnCache &) = delete;
  TVnCache &operator=(const TVnCache &) = delete;

  void Lock() { FLock.lock(); }
  void Unlock() { FLock.unlock(); }

  // Under the lock, when the database is connected: reloads the targets,
  // the discipline groups and the licence types, each emptied and filled
  // with every row of its table, in one transaction. Without a connection
  // the containers keep what they held and nothing is raised. A database
  // error is raised after the transaction has been committed and the lock
  // released; containers loaded before the failing one keep their new
  // content.
  void Refresh();

  // The cached members. Valid until the next refresh empties them.
  TDisciplines &GetDisciplines() const { return *FDisciplines; }
  TTargets &GetTargets() const { return *FTargets; }
  TLicenseTypesBO &GetLicenseTypes() const { return *FLicenseTypes; }

private:
  TVnDatabase &Database() const;

  QRecursiveMutex FLock;
  TVnDatabase *FDatabase = nullptr;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  std::unique_ptr<TLicenseTypesBO> FLicenseTypes;
};

// The process-wide master-data cache, created on first use; it lives until
// the process ends.
TVnCache &VnCache();

// Holds a cache's lock for as long as it lives: the final block of a reader.
template <class TCache> class TVnCacheLocker
{
public:
  explicit TVnCacheLocker(TCache &cache) : FCache(cache) { FCache.Lock(); }
  ~TVnCacheLocker() { FCache.Unlock(); }
  TVnCacheLocker(const TVnCacheLocker &) = delete;
  TVnCacheLocker &operator=(const TVnCacheLocker &) = delete;

private:
  TCache &FCache;
};
