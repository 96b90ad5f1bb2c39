// Replay of the event log: the delays between lines, the reading of shot and
// total lines, and the replay thread with its panel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include "links/event_log_replay.h"
#include "links/ui/replay_panel.h"

#include <atomic>
#include <mutex>

namespace event_log_replay_test
{

namespace
{
QString Stamped(const QString &line)
{
  return QStringLiteral("[07-03-26 09:05] ") + line;
}

TEST(EventLogReplayTimer, OriginalDelaysRepeatTheRecordedPace)
{
  TEventLogReplayTimer timer(true, false, 250);
  QString first = Stamped(QStringLiteral("Log=SE; C=4; TM=100; SS=104; SNr=1; X=0; Y=0; PT=Qualification"));
  EXPECT_EQ(timer.Delay(first), 0);
  EXPECT_EQ(first, "Log=SE; C=4; TM=100; SS=104; SNr=1; X=0; Y=0; PT=Qualification");
  QString second = Stamped(QStringLiteral("Log=SE; C=4; TM=130; SS=99; SNr=2; X=0; Y=0; PT=Qualification"));
  EXPECT_EQ(timer.Delay(second), 30000);

  // Back in time by less than the restart span: at once, the last time kept.
  QString back = Stamped(QStringLiteral("Log=SE; C=4; TM=120; SS=99; SNr=3"));
  EXPECT_EQ(timer.Delay(back), 0);
  EXPECT_EQ(timer.LastTime(), 130);
  // A total line has no time: no delay.
  QString total = Stamped(QStringLiteral("Log=PT; C=4; T=985"));
  EXPECT_EQ(timer.Delay(total), 0);
  // A line without a stamp is taken as it is, at once.
  QString plain = QStringLiteral("Log=SE; C=4; TM=500; SS=99; SNr=3");
  EXPECT_EQ(timer.Delay(plain), 0);
  EXPECT_EQ(plain, "Log=SE; C=4; TM=500; SS=99; SNr=3");
  // A large jump back starts the count anew.
  TEventLogReplayTimer restart(true, false, 250);
  QString late = Stamped(QStringLiteral("Log=SE; TM=400000; SS=1"));
  QString early = Stamped(QStringLiteral("Log=SE; TM=10; SS=1"));
  restart.Delay(late);
  EXPECT_EQ(restart.Delay(early), 0);
  EXPECT_EQ(restart.LastTime(), 10);
}

TEST(EventLogReplayTimer, FixedAndRandomDelays)
{
  TEventLogReplayTimer fixed(false, false, 250);
  QString a = Stamped(QStringLiteral("Log=SE; C=4; TM=100; SS=104"));
  QString b = Stamped(QStringLiteral("Log=SE; C=4; TM=130; SS=104"));
  EXPECT_EQ(fixed.Delay(a), 250);
  EXPECT_EQ(fixed.Delay(b), 250);
  TEventLogReplayTimer random(false, true, 250);
  int bound = 0;
  random.Random = [&](int b) { bound = b; return 17; };
  QString c = Stamped(QStringLiteral("Log=SE; C=4; TM=160; SS=104"));
  EXPECT_EQ(random.Delay(c), 17);
  EXPECT_EQ(bound, 250);
}

TEST(EventLogReplay, LinesBecomeShotsAndTotals)
{
  TReplayEvent shot = EventLogReplay::Parse(QStringLiteral("Log=SE; C=4; TM=37; SS=104; SNr=5; X=-2.5; Y=1.25; "
                                                           "PT=Final"));
  ASSERT_EQ(shot.Kind, TReplayEvent::Shot);
  EXPECT_DOUBLE_EQ(shot.Value, 10.4);
  EXPECT_EQ(shot.ShotKind, 2);
  EXPECT_EQ(shot.Lane, 4);
  EXPECT_EQ(shot.ShotNumber, 5);
  EXPECT_EQ(shot.Time, 37);
  EXPECT_DOUBLE_EQ(shot.X, -2.5);
  EXPECT_DOUBLE_EQ(shot.Y, 1.25);

  const TReplayEvent noPosition = EventLogReplay::Parse(QStringLiteral("Log=SE; C=2; SS=90; PT=Sighters"));
  ASSERT_EQ(noPosition.Kind, TReplayEvent::Shot);
  EXPECT_EQ(noPosition.X, 0.0);
  EXPECT_EQ(noPosition.Y, 0.0);
  EXPECT_EQ(noPosition.ShotKind, 0);
  EXPECT_EQ(noPosition.ShotNumber, -1);

  const TReplayEvent total = EventLogReplay::Parse(QStringLiteral("Log=PT; C=4; T=985"));
  ASSERT_EQ(total.Kind, TReplayEvent::TotalEvent);
  EXPECT_DOUBLE_EQ(total.TotalValue, 98.5);
  EXPECT_EQ(total.Lane, 4);

  EXPECT_EQ(EventLogReplay::Parse(QString()).Kind, TReplayEvent::None);
  EXPECT_EQ(EventLogReplay::Parse(QStringLiteral("Log=XX; C=1")).Kind, TReplayEvent::None);
  for (const QString &garbage : {QStringLiteral("----------------------"), QStringLiteral("Log=SE; C=4; SS=abc"),
                                 QStringLiteral("Log=PT; C=4; T=x"),
                                 QStringLiteral("Log=SE; SS=1; ") + QString(1024 * 1024, u'x')})
    EXPECT_EQ(EventLogReplay::Parse(garbage).Kind, TReplayEvent::Invalid) << garbage.left(40).toStdString();
}

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()> &condition, int milliseconds = 20000)
{
  QElapsedTimer clock;
  clock.start();
  while (!condition())
  {
    if (clock.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The thread waits the recorded delays on its (here injected) clock and
// replays on the main thread; garbage is skipped with an error line; an
// empty memo is looked at again each second; Stop ends it.
TEST(ProcessLogThread, ReplaysAtTheRecordedPaceUntilStopped)
{
  auto panel = std::make_unique<TReplayPanel>();
  // Every reading of the clock moves it 500 ms on.
  auto ticks = std::make_shared<std::atomic<qint64>>(0);
  panel->TickCount = [ticks] { return ticks->fetch_add(500) + 500; };
  struct TReplayed
  {
    qint64 At;
    double Value;
    quint8 Kind;
  };
  std::vector<TReplayed> shots;
  std::vector<double> totals;
  QStringList errors;
  panel->Handlers.HandleShotEvent = [&](int, int, double value, double, double, int, quint8 kind)
  {
    EXPECT_EQ(QThread::currentThread(), qApp->thread());
    shots.push_back({ticks->load(), value, kind});
  };
  panel->Handlers.HandleTotalEvent = [&](int, double total) { totals.push_back(total); };
  panel->Handlers.Progress = [&](int kind, const QString &text)
  {
    EXPECT_EQ(kind, 3);
    errors << text;
  };
  panel->Memo()->setPlainText(Stamped(QStringLiteral("Log=SE; C=4; TM=100; SS=104; SNr=1; PT=Final")) + u'\n' +
                              QStringLiteral("Log=SE; C=4; SS=abc") + u'\n' +
                              Stamped(QStringLiteral("Log=SE; C=4; TM=130; SS=99; SNr=2; PT=Qualification")) +
                              u'\n' + Stamped(QStringLiteral("Log=PT; C=4; T=985")));
  auto *start = panel->findChild<QPushButton *>(QStringLiteral("btnStartLogProcess"));
  auto *stop = panel->findChild<QPushButton *>(QStringLiteral("btnStopLogProcess"));
  start->click();
  EXPECT_TRUE(panel->Replaying());
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(stop->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return totals.size() == 1; }));
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_DOUBLE_EQ(shots[0].Value, 10.4);
  EXPECT_EQ(shots[0].Kind, 2);
  const qint64 apart = shots[1].At - shots[0].At;
  EXPECT_GE(apart, 30000);
  EXPECT_LE(apart, 32500);
  EXPECT_DOUBLE_EQ(totals[0], 98.5);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(panel->Memo()->toPlainText().isEmpty());

  // The memo is empty: the thread looks again each second.
  const qint64 before = ticks->load();
  ASSERT_TRUE(WaitFor([&] { return ticks->load() > before + 5000; }));
  EXPECT_TRUE(panel->Replaying());
  // A line added now is replayed in its turn.
  panel->Memo()->setPlainText(QStringLiteral("Log=PT; C=5; T=1000"));
  ASSERT_TRUE(WaitFor([&] { return totals.size() == 2; }));

  QPointer<QThread> thread = panel->ReplayThread();
  stop->click();
  EXPECT_FALSE(panel->Replaying());
  EXPECT_TRUE(start->isEnabled());
  // The thread ends and frees itself.
  ASSERT_TRUE(WaitFor([&] { return thread.isNull(); }, 10000));
  EXPECT_EQ(totals.size(), 2u);
}
} // namespace

} // namespace event_log_replay_test
