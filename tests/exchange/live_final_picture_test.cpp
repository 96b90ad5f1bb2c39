// The live site on the program's database: the final picture from the real
// final monitor rendering off screen, and the open competition taken from
// the caches at every start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "app/database.h"
#include "exchange/live_site_files.h"
#include "exchange/ui/live_final_picture.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/final_display_bo.h"
#include "model/model_types.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace live_final_picture_test
{

namespace
{

// Checks the live site against a real database with no fakes: one test has the real final monitor
// render off screen into final.jpg, and the other switches between two competitions to show that
// each start publishes the competition open at that moment. The fixture copies the template
// database, points the program ini at it, drops the cached database and competition-management
// singletons, connects and refreshes the cache. Every test therefore sees the template plus only
// its own rows. TearDown frees the database again and deletes the ini, so the next test's SetUp
// starts from a fresh copy.
class LiveFinalPicture : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    VnCache().Refresh();
    // The temporary folder serves as DocumentsFolder, so the exported live files of every test
    // vanish with the fixture.
    ASSERT_TRUE(FFolder.isValid());
  }

  void TearDown() override
  {
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // Routes TTestActions helpers such as Store and Exec through the program's own connection, so
  // rows they write are visible to TLiveSiteFiles on that same connection.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  QTemporaryDir FFolder;
};

TEST_F(LiveFinalPicture, RendersTheDisplayAt800By600)
{
  TCompetitionBO competition;
  competition.SetTitle(QStringLiteral("Finale"));
  ASSERT_TRUE(Store(competition));
  TFinalDisplayBO display;
  display.SetCompetitionID(competition.GetCompetitionID());
  display.SetDescription(QStringLiteral("Scherm 1"));
  ASSERT_TRUE(Store(display));

  // The real monitor factory must be registered for WriteFinalImage to create a picture, and the
  // scope guard clears it again even when an assertion returns early, so later tests never inherit
  // it.
  LiveFinalPictureFactory() = MakeLiveFinalPicture;
  const auto unregister = qScopeGuard([] { LiveFinalPictureFactory() = nullptr; });
  TLiveSiteFiles site(VnDatabase().GetConnection());
  site.DocumentsFolder = FFolder.path() + QStringLiteral("/");
  site.ExportMode = TLiveSiteFiles::emFinal;
  site.FinalDisplayID = display.GetFinalDisplayID();
  // GetLiveFolder already ends in a separator, so the file name is appended directly.
  const QString picture = site.GetLiveFolder() + QStringLiteral("final.jpg");
  // The monitor renders on its own timer.
  const QDeadlineTimer deadline(20000);
  // WriteFinalImage only writes once the monitor's timer has produced a picture, so the loop keeps
  // calling it and processing events in 50 ms slices until the file appears or 20 seconds pass; on
  // timeout the image load below fails the test.
  while (!QFileInfo::exists(picture) && !deadline.hasExpired())
  {
    site.WriteFinalImage();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QImage image;
  ASSERT_TRUE(image.load(picture, "JPG"));
  EXPECT_EQ(image.size(), QSize(800, 600));
  EXPECT_TRUE(QFileInfo::exists(site.GetLiveFolder() + QStringLiteral("finalupdate.js")));
  // The final monitor is released explicitly, before the fixture frees the database it renders
  // from.
  site.ReleaseFinalMonitor();
}

TEST_F(LiveFinalPicture, EveryStartPublishesTheCompetitionOpenNow)
{
  // Two competitions, each shooting a discipline on a target of its own.
  QList<int> competitions;
  for (int n = 1; n <= 2; ++n)
  {
    // Target IDs 701 and 702 keep clear of the template's own targets, and UPDATE OR INSERT lets
    // the row exist already.
    Exec(QStringLiteral("UPDATE OR INSERT INTO Targets (TargetID, Description) VALUES (%1, 'Kaart %1') "
                        "MATCHING (TargetID)")
             .arg(700 + n));
    // One ring per target, 100 wide for the first and 200 for the second, so the two multipliers
    // differ and show which competition was published.
    Exec(
        QStringLiteral("INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (%1, %1, 1, "
                       "%2)")
            .arg(700 + n)
            .arg(n * 100));
    Exec(QStringLiteral(
             "UPDATE OR INSERT INTO Disciplines (DisciplineID, TargetID, Description, Caliber, "
             "CaliberUnit, MinScore, MaxScore) VALUES (%1, %1, 'Discipline %1', 4.5, 'mm', 0, 10) MATCHING "
             "(DisciplineID)")
             .arg(700 + n));
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Wedstrijd %1").arg(n));
    ASSERT_TRUE(Store(competition));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(competition.GetCompetitionID());
    discipline.SetDisciplineID(700 + n);
    discipline.SetDescription(QStringLiteral("Discipline %1").arg(n));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    ASSERT_TRUE(Store(discipline));
    competitions << competition.GetCompetitionID();
  }
  // The global cache is refreshed after the inserts so it contains the new targets and disciplines
  // before the first load.
  VnCache().Refresh();

  TLiveSiteFiles site(VnDatabase().GetConnection());
  site.DocumentsFolder = FFolder.path() + QStringLiteral("/");
  for (int n = 1; n <= 2; ++n)
  {
    // Each pass opens a competition, refreshes the competition cache and only then loads the site,
    // so LoadCompetition reads the competition that is open now rather than the one from the
    // previous pass.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(competitions[n - 1]));
    VnCompetitionCache().Refresh();
    site.LoadCompetition();
    site.WriteTargetImages();
    // The competition's title "Wedstrijd n" names its export folder, which proves that the live
    // folder follows the loaded competition.
    const QString folder = FFolder.path() + QStringLiteral("/Export/Wedstrijd %1/html/live/").arg(n);
    EXPECT_EQ(site.GetLiveFolder(), folder);
    QFile multiplier(folder + QStringLiteral("multiplier.js"));
    ASSERT_TRUE(multiplier.open(QIODevice::ReadOnly));
    // The expected multipliers 3 and 1.5 equal 300 divided by the ring widths of 100 and 200.
    EXPECT_EQ(multiplier.readAll(), QStringLiteral("addMultiplier(%1,1,%2);\r\n")
                                        .arg(700 + n)
                                        .arg(n == 1 ? QStringLiteral("3") : QStringLiteral("1.5"))
                                        .toUtf8());
    // The shot picture is named after the discipline ID, here 701 or 702, so its existence
    // confirms that the pictures were drawn for this pass's discipline.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("z1s%1.gif").arg(700 + n)));
  }
}

} // namespace

} // namespace live_final_picture_test
