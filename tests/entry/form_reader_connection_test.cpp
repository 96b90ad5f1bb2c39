// A result form's hold on the target reader when forms open over one another:
// the newest receives the shots, and the one below gets the reader back, open
// and set up for its own discipline, when the newer one goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <memory>

#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "entry/ui/form_reader_connection.h"

namespace form_reader_connection_test
{

namespace
{
class FormReaderConnectionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    VinterLocalSettings().TargetReader.TargetReaderName = QStringLiteral("Testlezer");
    VinterLocalSettings().TargetReader.Comport = 2;
    TVnTargetReaderServices &reader = TargetReaderServices();
    reader.SelectReader = [](const QString &) { return true; };
    reader.SetComport = [](int) {};
    reader.Open = [this] { Calls << QStringLiteral("open"); };
    reader.Connected = [] { return true; };
    reader.Close = [this] { Calls << QStringLiteral("close"); };
    reader.Initialize = [this](const TTargetReaderInitSettings &settings)
    { Calls << QStringLiteral("init %1").arg(settings.TargetType); };
    reader.SetShotReceiver = [this](std::function<void(const TTargetReaderShot &)> receiver)
    { Receiver = std::move(receiver); };
  }
  void TearDown() override
  {
    TargetReaderServices() = TVnTargetReaderServices();
    VinterLocalSettings().TargetReader.TargetReaderName.clear();
  }

  // Delivers one shot and lets the queued call reach its form.
  void Shoot(double value)
  {
    ASSERT_TRUE(Receiver);
    TTargetReaderShot shot;
    shot.SetValue(value);
    Receiver(shot);
    QCoreApplication::processEvents();
  }

  static TTargetReaderInitSettings Target(int type)
  {
    TTargetReaderInitSettings settings;
    settings.TargetType = type;
    return settings;
  }

  QStringList Calls;
  std::function<void(const TTargetReaderShot &)> Receiver;
};
} // namespace

TEST_F(FormReaderConnectionTest, TheFormBelowGetsTheReaderBackWhenTheNewerOneCloses)
{
  QObject lowerForm;
  QObject upperForm;
  QList<double> lowerShots;
  QList<double> upperShots;
  auto lower = std::make_unique<TFormReaderConnection>();
  lower->Connect(lowerForm, [&](const TTargetReaderShot &shot) { lowerShots << shot.GetValue(); });
  lower->Initialize(Target(4));
  Shoot(10.1);
  {
    TFormReaderConnection upper;
    upper.Connect(upperForm, [&](const TTargetReaderShot &shot) { upperShots << shot.GetValue(); });
    upper.Initialize(Target(7));
    Shoot(9.5);
  }
  // The reader stays open for the lower form and is set up for its target again.
  EXPECT_EQ(Calls, (QStringList{"open", "init 4", "open", "init 7", "init 4"}));
  Shoot(8.2);
  EXPECT_EQ(lowerShots, (QList<double>{10.1, 8.2}));
  EXPECT_EQ(upperShots, (QList<double>{9.5}));
  lower.reset();
  EXPECT_EQ(Calls.last(), QStringLiteral("close"));
  EXPECT_FALSE(Receiver);
}

// Closed out of order: the older form going first leaves the newer one its
// receiver and the open reader.
TEST_F(FormReaderConnectionTest, AnOlderFormClosingFirstLeavesTheNewerOneItsReader)
{
  QObject lowerForm;
  QObject upperForm;
  QList<double> upperShots;
  auto lower = std::make_unique<TFormReaderConnection>();
  lower->Connect(lowerForm, [](const TTargetReaderShot &) {});
  TFormReaderConnection upper;
  upper.Connect(upperForm, [&](const TTargetReaderShot &shot) { upperShots << shot.GetValue(); });
  lower.reset();
  EXPECT_FALSE(Calls.contains(QStringLiteral("close")));
  Shoot(10.0);
  EXPECT_EQ(upperShots, (QList<double>{10.0}));
}

} // namespace form_reader_connection_test
