#pragma once

// The open competition's data, kept loaded for scoring, result entry,
// printing and the displays: its disciplines with their categories and
// classes, its settings, its period settings and its licence type. Nothing
// refreshes it by itself: the main window refreshes it whenever it applies
// an open competition, and the editors that store a competition and the
// lane windows call Refresh.
//
// Readers take the lock around every use of a cached member (Lock, and
// Unlock in a final block, or a TVnCacheLocker) and either finish with it
// under the lock or copy what they need. The lock is re-entrant.

#include <QRecursiveMutex>

#include <memory>

class TCompetitionDisciplinesBO;
class TCompetitionLicenseTypeBO;
class TCompetitionManagement;
class TLongCompetitionSettings;
class TOpenMatchCompetitionSettings;
class TVnDatabase;

class TVnCompetitionCache
{
public:
  // Empty members; refreshes the process-wide holder's competition through
  // the process-wide database object.
  TVnCompetitionCache();
  // The same for the given holder and database object.
  TVnCompetitionCache(TCompetitionManagement &holder, TVnDatabase &database);
  ~TVnCompetitionCache();
  TVnCompetitionCache(const TVnCompetitionCache &) = delete;
  TVnCompetitionCache &operator=(const TVnCompetitionCache &) = delete;

  void Lock() { FLock.lock(); }
  void Unlock() { FLock.unlock(); }

  // The key of the holder's competition (0 while none is open).
  int GetCompetitionID() const;

  // Under the lock, in one transaction: gives the holder's competition key
  // to every member and loads, in this order, the disciplines tree, the
  // settings, the period settings and the licence type. Each member starts
  // from nothing: the championship formulas and the licence type of a
  // competition without such a row are those of a new row, never those of
  // the competition cached before. A short title "." reads as the
  // competition's title (in memory only; the cache never stores). While no
  // competition is open the members are emptied and nothing is loaded. A
  // database error is raised after the transaction has been committed and
  // the lock released; members loaded before the failing one keep their new
  // content.
  void Refresh();

  // The cached members. Objects inside them are valid until the next
  // refresh.
  TCompetitionDisciplinesBO &GetCompetitionDisciplines() const { return *FCompetitionDisciplines; }
  TOpenMatchCompetitionSettings &GetSettings() const { return *FSettings; }
  TLongCompetitionSettings &GetLongCompetitionSettings() const { return *FLongCompetitionSettings; }
  TCompetitionLicenseTypeBO &GetCompetitionLicenseType() const { return *FCompetitionLicenseType; }

private:
  TCompetitionManagement &Holder() const;
  TVnDatabase &Database() const;

  QRecursiveMutex FLock;
  TCompetitionManagement *FHolder = nullptr;
  TVnDatabase *FDatabase = nullptr;
  std::unique_ptr<TCompetitionDisciplinesBO> FCompetitionDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TLongCompetitionSettings> FLongCompetitionSettings;
  std::unique_ptr<TCompetitionLicenseTypeBO> FCompetitionLicenseType;
};

// The process-wide competition cache, created on first use; it lives until
// the process ends.
TVnCompetitionCache &VnCompetitionCache();
