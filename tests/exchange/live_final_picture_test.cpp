// The live site's final picture from the real final monitor, rendering off
// screen on the program's database.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "app/database.h"
#include "exchange/live_site_files.h"
#include "exchange/ui/live_final_picture.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/final_display_bo.h"
#include "model/vn_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace
{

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
    ASSERT_TRUE(FFolder.isValid());
  }

  void TearDown() override
  {
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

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

  LiveFinalPictureFactory() = MakeLiveFinalPicture;
  const auto unregister = qScopeGuard([] { LiveFinalPictureFactory() = nullptr; });
  TLiveSiteFiles site(VnDatabase().GetConnection());
  site.DocumentsFolder = FFolder.path() + QStringLiteral("/");
  site.ExportMode = TLiveSiteFiles::emFinal;
  site.FinalDisplayID = display.GetFinalDisplayID();
  const QString picture = site.GetLiveFolder() + QStringLiteral("final.jpg");
  // The monitor renders on its own timer.
  const QDeadlineTimer deadline(20000);
  while (!QFileInfo::exists(picture) && !deadline.hasExpired())
  {
    site.WriteFinalImage();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QImage image;
  ASSERT_TRUE(image.load(picture, "JPG"));
  EXPECT_EQ(image.size(), QSize(800, 600));
  EXPECT_TRUE(QFileInfo::exists(site.GetLiveFolder() + QStringLiteral("finalupdate.js")));
  site.ReleaseFinalMonitor();
}

} // namespace
