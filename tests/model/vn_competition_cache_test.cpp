// The competition cache against a real database: the open competition's
// disciplines tree, settings, period settings and licence type, nothing of
// the competition cached before, the short-title rule, and readers on other
// threads while the open competition changes and the cache refreshes.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "cache_threads.h"
#include "framework/exceptions.h"
#include "model/category_bo.h"
#include "model/championship_setting_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "vn_database_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vn_competition_cache_test
{

namespace
{

class CompetitionCacheDatabase : public VnDatabaseTest
{
protected:
  void SetUp() override
  {
    VnDatabaseTest::SetUp();
    FHolder = std::make_unique<TCompetitionManagement>(*FDatabase);
    FCache = std::make_unique<TVnCompetitionCache>(*FHolder, *FDatabase);
  }

  void TearDown() override
  {
    FCache.reset();
    FHolder.reset();
    VnDatabaseTest::TearDown();
  }

  void Open(int competition)
  {
    ASSERT_TRUE(FHolder->LoadCompetition(competition));
    FCache->Refresh();
  }

  int NewCompetition(const QString &title)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  // A competition discipline with one category holding one class.
  int NewCompetitionDiscipline(int competition, const QString &description)
  {
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition);
    discipline.SetDescription(description);
    discipline.SetDescriptionDiscipline1(QStringLiteral(""));
    discipline.SetDescriptionDiscipline2(QStringLiteral(""));
    discipline.SetDescriptionDiscipline3(QStringLiteral(""));
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    EXPECT_TRUE(Store(discipline));
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
    category.SetCategoryCode(QStringLiteral("S"));
    category.SetDescription(description + QStringLiteral(" senioren"));
    EXPECT_TRUE(Store(category));
    TClassesBO cls;
    cls.SetCategoryID(category.GetCategoryID());
    cls.SetClassCode(QStringLiteral("A"));
    EXPECT_TRUE(Store(cls));
    return discipline.GetCompetitionDisciplineID();
  }

  void SetSetting(int competition, const QString &group, const QString &name, const QString &text)
  {
    Exec(QStringLiteral(
             "INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, SettingType, "
             "ValueChar) VALUES (%1, '%2', '%3', 3, '%4')")
             .arg(competition)
             .arg(group, name, text));
  }

  void SetIntSetting(int competition, const QString &group, const QString &name, int value)
  {
    Exec(QStringLiteral(
             "INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, SettingType, "
             "ValueInt) VALUES (%1, '%2', '%3', 0, %4)")
             .arg(competition)
             .arg(group, name)
             .arg(value));
  }

  std::unique_ptr<TCompetitionManagement> FHolder;
  std::unique_ptr<TVnCompetitionCache> FCache;
};

// The process-wide cache: one object whose lock a thread may take twice.
TEST(VnCompetitionCache, LockTakenTwiceOnOneThreadDoesNotBlock)
{
  TVnCompetitionCache &cache = VnCompetitionCache();
  EXPECT_EQ(&cache, &VnCompetitionCache());
  auto nested = std::async(std::launch::async,
                           [&]
                           {
                             TVnCacheLocker<TVnCompetitionCache> outer(cache);
                             TVnCacheLocker<TVnCompetitionCache> inner(cache);
                           });
  ASSERT_EQ(nested.wait_for(CacheWaitBound), std::future_status::ready);
  EXPECT_TRUE(OtherThreadCanLock(cache));
}

TEST_F(CompetitionCacheDatabase, RefreshLoadsTheOpenCompetitionOnly)
{
  const int first = NewCompetition(QStringLiteral("Clubkampioenschap"));
  const int second = NewCompetition(QStringLiteral("Bondswedstrijd"));
  NewCompetitionDiscipline(first, QStringLiteral("Luchtgeweer"));
  NewCompetitionDiscipline(first, QStringLiteral("Luchtpistool"));
  const int other = NewCompetitionDiscipline(second, QStringLiteral("Kleinkaliber"));
  SetIntSetting(first, QStringLiteral("Input"), QStringLiteral("UseDivisor"), 1);
  SetIntSetting(first, QStringLiteral("LongCompetition"), QStringLiteral("StartRound"), 5);
  SetIntSetting(second, QStringLiteral("LongCompetition"), QStringLiteral("StartRound"), 9);
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 1, 'Individueel')")
           .arg(first));
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 2, 'Ploegen')")
           .arg(second));

  EXPECT_EQ(FCache->GetCompetitionID(), 0);
  Open(first);
  EXPECT_EQ(FCache->GetCompetitionID(), first);
  {
    TVnCacheLocker<TVnCompetitionCache> lock(*FCache);
    const TCompetitionDisciplinesBO &tree = FCache->GetCompetitionDisciplines();
    ASSERT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.GetDiscipline(0)->GetCategoryCount(), 1);
    ASSERT_EQ(tree.GetDiscipline(0)->GetCategory(0)->GetClassCount(), 1);
    const int classID = tree.GetDiscipline(0)->GetCategory(0)->GetClass(0)->GetClassID();
    EXPECT_EQ(tree.FindClass(classID), tree.GetDiscipline(0)->GetCategory(0)->GetClass(0));
    EXPECT_EQ(tree.FindByCompetitionDisciplineID(other), nullptr);
    const TOpenMatchCompetitionSettings &settings = FCache->GetSettings();
    EXPECT_EQ(settings.GetCompetitionID(), first);
    EXPECT_EQ(settings.GetCompetitionDisciplineTypes().GetCount(), 1);
    EXPECT_EQ(FCache->GetLongCompetitionSettings().GetStartRound(), 5);
  }

  Open(second);
  EXPECT_EQ(FCache->GetCompetitionID(), second);
  TVnCacheLocker<TVnCompetitionCache> lock(*FCache);
  const TCompetitionDisciplinesBO &tree = FCache->GetCompetitionDisciplines();
  ASSERT_EQ(tree.GetCount(), 1);
  EXPECT_EQ(tree.GetDiscipline(0)->GetCompetitionDisciplineID(), other);
  const TCompetitionDisciplineTypes &types = FCache->GetSettings().GetCompetitionDisciplineTypes();
  ASSERT_EQ(types.GetCount(), 1);
  EXPECT_EQ(types.FindByDisciplineTypeID(1), nullptr);
  ASSERT_NE(types.FindByDisciplineTypeID(2), nullptr);
  EXPECT_EQ(types.FindByDisciplineTypeID(2)->GetDescription(), QStringLiteral("Ploegen"));
  EXPECT_EQ(FCache->GetLongCompetitionSettings().GetStartRound(), 9);
  EXPECT_EQ(FCache->GetLongCompetitionSettings().GetCompetitionID(), second);
}

// The formulas and the licence type of a competition without those rows are
// the defaults, never those of the competition cached before.
TEST_F(CompetitionCacheDatabase, NothingOfThePreviousCompetitionLeaksIntoTheNext)
{
  const int first = NewCompetition(QStringLiteral("Met formules"));
  const int second = NewCompetition(QStringLiteral("Zonder formules"));
  Exec(QStringLiteral("INSERT INTO ChampionshipSettings (CompetitionID, Formula1, Formula2) VALUES (%1, "
                      "'S1 + S2', 'S3')")
           .arg(first));
  Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'DSB')")
           .arg(first));
  SetIntSetting(first, QStringLiteral("LongCompetition"), QStringLiteral("StartRound"), 5);

  Open(first);
  ASSERT_EQ(FCache->GetSettings().GetChampionshipSettings().GetFormula1(), QStringLiteral("S1 + S2"));
  ASSERT_EQ(FCache->GetCompetitionLicenseType().GetLicenseType().trimmed(), QStringLiteral("DSB"));

  Open(second);
  const TChampionshipSettingBO &championship = FCache->GetSettings().GetChampionshipSettings();
  EXPECT_TRUE(championship.IsNew());
  EXPECT_EQ(championship.GetCompetitionID(), second);
  EXPECT_EQ(championship.GetFormula1(), TChampionshipSettingBO().GetFormula1());
  EXPECT_EQ(championship.GetFormula2(), QString());
  const TCompetitionLicenseTypeBO &licenseType = FCache->GetCompetitionLicenseType();
  EXPECT_TRUE(licenseType.IsNew());
  EXPECT_EQ(licenseType.GetCompetitionID(), second);
  EXPECT_EQ(licenseType.GetLicenseType(), QString());
  // The period group without rows shows the values of a new one.
  EXPECT_EQ(FCache->GetLongCompetitionSettings().GetStartRound(), 1);
  EXPECT_EQ(FCache->GetLongCompetitionSettings().GetRoundDescription(), QStringLiteral("Ronde"));

  Open(first);
  EXPECT_EQ(FCache->GetSettings().GetChampionshipSettings().GetFormula2(), QStringLiteral("S3"));
  EXPECT_TRUE(FCache->GetCompetitionLicenseType().IsExisting());
}

struct ShortTitleCase
{
  const char *stored; // nullptr: no row
  const char *cached;
};

// "." (also what a missing row reads) stands for the competition's title,
// in the cache only; any other short title stays, even " .".
TEST_F(CompetitionCacheDatabase, ShortTitleFullStopBecomesTheTitle)
{
  const ShortTitleCase cases[] = {
      {nullptr, "Kampioenschap van Gelderland"},
      {".", "Kampioenschap van Gelderland"},
      {" .", " ."},
      {"NK 2008", "NK 2008"},
  };
  for (const ShortTitleCase &c : cases)
  {
    SCOPED_TRACE(c.stored ? c.stored : "(no row)");
    const int competition = NewCompetition(QStringLiteral("Kampioenschap van Gelderland"));
    if (c.stored)
      SetSetting(competition, QStringLiteral("Output"), QStringLiteral("CompetitionShortTitle"),
                 QString::fromLatin1(c.stored));
    Open(competition);
    EXPECT_EQ(FCache->GetSettings().GetOutputSettings().GetCompetitionShortTitle(),
              QString::fromLatin1(c.cached));
    const QString stored =
        Value(QStringLiteral("SELECT ValueChar FROM CompetitionSettings WHERE CompetitionID = %1 "
                             "AND SettingName = 'CompetitionShortTitle'")
                  .arg(competition))
            .toString();
    EXPECT_EQ(stored, c.stored ? QString::fromLatin1(c.stored) : QString());
  }
}

// Without an open competition a key of 0 would select every competition's
// disciplines and settings: the cache holds none instead.
TEST_F(CompetitionCacheDatabase, WithoutOpenCompetitionTheCacheHoldsNothing)
{
  const int competition = NewCompetition(QStringLiteral("Clubkampioenschap"));
  NewCompetitionDiscipline(competition, QStringLiteral("Luchtgeweer"));
  Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'DSB')")
           .arg(competition));
  SetIntSetting(competition, QStringLiteral("LongCompetition"), QStringLiteral("StartRound"), 5);
  Open(competition);
  ASSERT_EQ(FCache->GetCompetitionDisciplines().GetCount(), 1);

  TCompetitionManagement none(*FDatabase);
  TVnCompetitionCache cache(none, *FDatabase);
  cache.Refresh();
  EXPECT_EQ(cache.GetCompetitionID(), 0);
  EXPECT_EQ(cache.GetCompetitionDisciplines().GetCount(), 0);
  EXPECT_EQ(cache.GetLongCompetitionSettings().GetStartRound(), 1);
  EXPECT_EQ(cache.GetCompetitionLicenseType().GetLicenseType(), QString());
}

// A failing refresh is raised to the caller with the lock released.
TEST_F(CompetitionCacheDatabase, FailingRefreshRaisesAndReleasesTheLock)
{
  const int competition = NewCompetition(QStringLiteral("Clubkampioenschap"));
  ASSERT_TRUE(FHolder->LoadCompetition(competition));
  Connection().Close();
  EXPECT_THROW(FCache->Refresh(), Exception);
  EXPECT_TRUE(OtherThreadCanLock(*FCache));
  ASSERT_TRUE(Connection().Open());
  EXPECT_NO_THROW(FCache->Refresh());
}

// Readers on other threads, each under the lock, see one competition at a
// time while another thread switches the open competition and refreshes.
TEST_F(CompetitionCacheDatabase, ReadersOnOtherThreadsSeeOneCompetitionAtATime)
{
  struct Expected
  {
    int id;
    int disciplines;
    QString shortTitle;
    QString licenseType;
    int startRound;
  };
  std::vector<Expected> competitions;
  for (int c = 0; c < 2; ++c)
  {
    const QString title = QStringLiteral("Wedstrijd %1").arg(c + 1);
    const int id = NewCompetition(title);
    for (int d = 0; d <= c * 2; ++d)
      NewCompetitionDiscipline(id, QStringLiteral("Discipline %1").arg(d));
    const QString licenseType = c == 0 ? QStringLiteral("KNSA") : QString();
    if (!licenseType.isEmpty())
      Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, '%2')")
               .arg(id)
               .arg(licenseType));
    SetIntSetting(id, QStringLiteral("LongCompetition"), QStringLiteral("StartRound"), 10 + c);
    competitions.push_back({id, c * 2 + 1, title, licenseType, 10 + c});
  }
  Open(competitions[0].id);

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
              TVnCacheLocker<TVnCompetitionCache> lock(*FCache);
              const int id = FCache->GetSettings().GetCompetitionID();
              const Expected &e = id == competitions[0].id ? competitions[0] : competitions[1];
              const TCompetitionDisciplinesBO &tree = FCache->GetCompetitionDisciplines();
              bool whole =
                  e.id == id && tree.GetCount() == e.disciplines &&
                  FCache->GetSettings().GetOutputSettings().GetCompetitionShortTitle() == e.shortTitle &&
                  FCache->GetCompetitionLicenseType().GetLicenseType().trimmed() == e.licenseType &&
                  FCache->GetLongCompetitionSettings().GetStartRound() == e.startRound &&
                  FCache->GetLongCompetitionSettings().GetCompetitionID() == id;
              for (int d = 0; d < tree.GetCount(); ++d)
                whole = whole && tree.GetDiscipline(d)->GetCompetitionID() == id;
              if (!whole)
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
            for (int i = 0; i < 20; ++i)
            {
              // The holder belongs to this thread alone while it runs.
              FHolder->LoadCompetition(competitions[(i + 1) % 2].id);
              FCache->Refresh();
            }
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

} // namespace vn_competition_cache_test
