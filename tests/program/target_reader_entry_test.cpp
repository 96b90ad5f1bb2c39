// A result-entry window receives a shot from a DISAG RM III reader through
// the reader seam the program fills: the reader on one end of a socat
// pseudo-terminal pair, the test playing the card reader on the other.

#include "entry/result_entry_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "entry/result_entry.h"
#include "entry/ui/result_edit_form.h"
#include "links/target_reader.h"
#include "program/program_services.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "support/pty_pair.h"

namespace target_reader_entry_test
{

namespace
{
constexpr int KPort = 4;
} // namespace

class TargetReaderEntryTest : public ResultEntryTest
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    RegisterProgramServices();
    TVinterTargetReader &settings = VinterLocalSettings().TargetReader;
    FSaved = settings;
    settings.TargetReaderName = QStringLiteral("disag rmiii");
    settings.Comport = KPort;
    settings.PortDevices[KPort] = Pair.SystemEnd();
    // The window reads the stored settings anew.
    VinterLocalSettings().Save();
  }

  void TearDown() override
  {
    VinterLocalSettings().TargetReader = FSaved;
    VinterLocalSettings().Save();
    UnregisterProgramServices();
    ResultEntryTest::TearDown();
  }

  TPtyPair Pair;

private:
  TVinterTargetReader FSaved;
};

TEST_F(TargetReaderEntryTest, AShotFromTheReaderReachesTheResultWindow)
{
  ASSERT_TRUE(Pair.Started()) << "socat is needed for the serial tests";
  ASSERT_TRUE(Pair.OpenDevice());
  const int participant = NewParticipant(false);
  auto result = LoadResult(participant);
  {
    TfrmResultEdit form;
    ASSERT_TRUE(form.Prepare(*result, false));
    form.show();
    ASSERT_TRUE(form.ReaderActive());
    EXPECT_EQ(TargetReaderManager().CurrentReader().GetName(), QStringLiteral("DISAG RMIII"));
    // The greeting, then the card: the discipline names no target, 40 shots.
    EXPECT_EQ(Pair.Read(12), QByteArray("V\r114103211\r"));

    ASSERT_TRUE(Pair.Write("1;9.6;0;1.0;0.0;\r"));
    const TShotList &shots = form.Entry().Shots();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !(shots.GetCount() > 1 && !shots.GetShot(1).Empty))
    {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    ASSERT_GT(shots.GetCount(), 1);
    EXPECT_DOUBLE_EQ(shots.GetShot(1).Value, 9.6);
    EXPECT_FALSE(shots.GetShot(1).NoPosition);
    // Target 0: the reader's coordinates pass unscaled.
    EXPECT_DOUBLE_EQ(shots.GetShot(1).XOffset, 1.0);
    EXPECT_EQ(form.CurrentShotNumber(), 2);
  }
  // The window gave the reader back: closed, and no receiver left.
  EXPECT_FALSE(TargetReaderManager().CurrentReader().Connected());
  EXPECT_FALSE(TargetReaderManager().OnShot);
  EXPECT_FALSE(TargetReaderManager().CurrentReader().OnShot);
}

} // namespace target_reader_entry_test
