// The master-data cache against a real database: what a refresh loads, what
// it keeps without a connection, the lock taken twice on one thread, and
// readers on other threads while a refresh runs.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "cache_threads.h"
#include "model/disciplines.h"
#include "model/license_types.h"
#include "model/targets.h"
#include "model/vn_cache.h"
#include "vn_database_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vn_cache_test
{

namespace
{

class CacheDatabase : public VnDatabaseTest
{
protected:
  // Targets with rings, discipline groups on them and licence types.
  void AddMasterData(int targets, int disciplines, int licenseTypes)
  {
    for (int t = 1; t <= targets; ++t)
    {
      const int target = 900 + t;
      Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description) VALUES (%1, 'Kaart %1')").arg(target));
      for (int r = 1; r <= t; ++r)
        Exec(QStringLiteral(
                 "INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (%1, %2, %3, "
                 "%4)")
                 .arg(target * 100 + r)
                 .arg(target)
                 .arg(11 - r)
                 .arg(r * 5));
    }
    for (int d = 1; d <= disciplines; ++d)
      Exec(QStringLiteral(
               "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, "
               "MaxScore) VALUES (%1, 'D%1', 'Discipline %1', %2, 0, 10)")
               .arg(800 + d)
               .arg(901));
    for (int l = 1; l <= licenseTypes; ++l)
      Exec(QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description, IsVisible) VALUES ('L%1', "
                          "'Bond %1', 1)")
               .arg(l));
  }

  int Count(const QString &table) { return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};

// ---- master-data cache -------------------------------------------------

TEST_F(CacheDatabase, MasterDataRefreshLoadsEveryTargetDisciplineAndLicenceType)
{
  AddMasterData(3, 4, 2);
  TVnCache cache(*FDatabase);
  EXPECT_EQ(cache.GetTargets().GetCount(), 0);
  cache.Refresh();

  TVnCacheLocker<TVnCache> lock(cache);
  EXPECT_EQ(cache.GetTargets().GetCount(), Count(QStringLiteral("Targets")));
  EXPECT_EQ(cache.GetDisciplines().GetCount(), Count(QStringLiteral("Disciplines")));
  EXPECT_EQ(cache.GetLicenseTypes().GetCount(), Count(QStringLiteral("LicenseTypes")));
  const TTarget *third = cache.GetTargets().FindByTargetID(903);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetTargetRingCount(), 3);
  const TDiscipline *discipline = cache.GetDisciplines().FindByDisciplineID(802);
  ASSERT_NE(discipline, nullptr);
  EXPECT_EQ(discipline->GetDescription(), QStringLiteral("Discipline 802"));

  // A second refresh replaces the content, it does not add to it.
  Exec(QStringLiteral("DELETE FROM Disciplines WHERE DisciplineID = 804"));
  cache.Refresh();
  EXPECT_EQ(cache.GetDisciplines().GetCount(), Count(QStringLiteral("Disciplines")));
  EXPECT_EQ(cache.GetDisciplines().FindByDisciplineID(804), nullptr);
  EXPECT_EQ(cache.GetTargets().GetCount(), Count(QStringLiteral("Targets")));
}

TEST_F(CacheDatabase, MasterDataRefreshWithoutConnectionKeepsEverything)
{
  AddMasterData(2, 2, 2);
  TVnCache cache(*FDatabase);
  cache.Refresh();
  const int targets = cache.GetTargets().GetCount();
  const int disciplines = cache.GetDisciplines().GetCount();
  const int licenseTypes = cache.GetLicenseTypes().GetCount();
  const TDiscipline *first = cache.GetDisciplines().GetItem(0);

  Connection().Close();
  ASSERT_FALSE(FDatabase->IsConnected());
  EXPECT_NO_THROW(cache.Refresh());
  EXPECT_EQ(cache.GetTargets().GetCount(), targets);
  EXPECT_EQ(cache.GetDisciplines().GetCount(), disciplines);
  EXPECT_EQ(cache.GetLicenseTypes().GetCount(), licenseTypes);
  EXPECT_EQ(cache.GetDisciplines().GetItem(0), first);
}

// A reader that locks inside another reader's lock (a print routine calling
// one that locks again) does not block, and the lock is free again once
// both have unlocked.
TEST(VnCache, LockTakenTwiceOnOneThreadDoesNotBlock)
{
  TVnCache &cache = VnCache();
  EXPECT_EQ(&cache, &VnCache());

  auto nested = std::async(std::launch::async,
                           [&]
                           {
                             TVnCacheLocker<TVnCache> outer(cache);
                             TVnCacheLocker<TVnCache> inner(cache);
                           });
  ASSERT_EQ(nested.wait_for(CacheWaitBound), std::future_status::ready);
  EXPECT_TRUE(OtherThreadCanLock(cache));
}

// Readers on three threads, each under the lock, always see a whole
// refresh: never a container that is being emptied or filled.
TEST_F(CacheDatabase, MasterDataReadersOnOtherThreadsSeeWholeRefreshes)
{
  AddMasterData(4, 6, 3);
  TVnCache cache(*FDatabase);
  cache.Refresh();
  const int targets = Count(QStringLiteral("Targets"));
  const int rings = Count(QStringLiteral("TargetRings"));
  const int disciplines = Count(QStringLiteral("Disciplines"));
  const int licenseTypes = Count(QStringLiteral("LicenseTypes"));

  constexpr int Readers = 3;
  TStartGate gate(Readers);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> reads{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < Readers; ++i)
    readers.emplace_back(
        [&]
        {
          bool first = true;
          do
          {
            {
              TVnCacheLocker<TVnCache> lock(cache);
              int ringCount = 0;
              for (int t = 0; t < cache.GetTargets().GetCount(); ++t)
                ringCount += cache.GetTargets().GetItem(t)->GetTargetRingCount();
              if (cache.GetTargets().GetCount() != targets || ringCount != rings ||
                  cache.GetDisciplines().GetCount() != disciplines ||
                  cache.GetLicenseTypes().GetCount() != licenseTypes)
                ++torn;
              ++reads;
            }
            if (first)
            {
              first = false;
              gate.Arrive();
            }
          } while (!done);
        });

  std::exception_ptr failure;
  bool started = false;
  std::thread refresher(
      [&]
      {
        try
        {
          started = gate.Wait();
          if (started)
            for (int i = 0; i < 25; ++i)
              cache.Refresh();
        }
        catch (...)
        {
          failure = std::current_exception();
        }
        done = true;
      });
  refresher.join();
  for (std::thread &reader : readers)
    reader.join();

  ASSERT_FALSE(failure);
  EXPECT_TRUE(started);
  EXPECT_GE(reads.load(), Readers);
  EXPECT_EQ(torn.load(), 0);
}

} // namespace

} // namespace vn_cache_test
