// What every lane thread gets from its base: the thread's start and end, the
// count of running lanes of its kind, the pacer, the error event on the main
// thread with the lane marked as in a hand-over, and the growing pause before
// a message is offered again.

#include "fake_installation.h"
#include "framework/exceptions.h"
#include "links/haering_link_item.h"
#include "links/lane_thread.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace lane_thread_test
{

namespace
{
// A lane whose pass reports an error once, then only pauses as its pacer says.
class TProbeLane : public TLaneThread<TProbeLane>
{
public:
  static std::shared_ptr<TProbeLane> Start(int lane, std::shared_ptr<TLinkHandOver> handOver,
                                           const std::function<void(TProbeLane &)> &prepare = {})
  {
    return Launch(std::shared_ptr<TProbeLane>(new TProbeLane(lane, std::move(handOver))), prepare);
  }

  static QString CommandText(TLaneCommand command)
  {
    return QStringLiteral("cmd%1").arg(static_cast<int>(command));
  }
  static QString SetupMessage(int lane, const THaeringLinkItem &item)
  {
    return QStringLiteral("setup %1 %2").arg(lane).arg(item.Name);
  }
  // What the thread would send next, and sending it.
  QString Next() const
  {
    const auto next = NextOutgoing();
    return next ? QString::number(next->Code) + u' ' + next->Text : QString();
  }
  // Sends the first message as the thread does; `meanwhile` runs while it
  // is on its way.
  bool SendNext(const std::function<void()> &meanwhile = {})
  {
    const auto next = NextOutgoing();
    if (!next)
      return false;
    if (meanwhile)
      meanwhile();
    return Sent(*next);
  }

  std::atomic<int> Passes{0};
  std::atomic<int> Ended{0};
  std::atomic<bool> FinishedBeforeEnd{false};

private:
  friend class TLaneThread<TProbeLane>;

  TProbeLane(int lane, std::shared_ptr<TLinkHandOver> handOver) : TLaneThread(lane, std::move(handOver)) {}

  void QueueCommand(const QString &text) { QueueOutgoing(7, text); }

  void Execute()
  {
    while (!Stopping())
    {
      if (++Passes == 1)
        ReportError(QStringLiteral("first pass failed"));
      Pause(Paced(1000));
    }
  }
  void ThreadEnded()
  {
    FinishedBeforeEnd = Finished();
    ++Ended;
  }
};

// Another kind of lane: its threads are counted apart.
class TOtherLane : public TLaneThread<TOtherLane>
{
public:
  static std::shared_ptr<TOtherLane> Start(std::shared_ptr<TLinkHandOver> handOver)
  {
    return Launch(std::shared_ptr<TOtherLane>(new TOtherLane(std::move(handOver))), {});
  }

private:
  friend class TLaneThread<TOtherLane>;
  explicit TOtherLane(std::shared_ptr<TLinkHandOver> handOver) : TLaneThread(9, std::move(handOver)) {}
  void Execute()
  {
    while (!Stopping())
      Pause(1000);
  }
};
} // namespace

TEST(LaneThreadTest, ErrorsReachTheMainThreadAsTheLaneAndTheThreadEndsOnce)
{
  ASSERT_EQ(TProbeLane::RunningCount(), 0);
  const auto handOver = TLinkHandOver::Create();
  QThread *const main = QThread::currentThread();
  QStringList errors;
  bool onMain = false;
  bool markedInHandOver = false;
  std::vector<std::pair<int, int>> paced;
  std::mutex pacedLock;
  const auto lane = TProbeLane::Start(4, handOver,
                                      [&](TProbeLane &probe)
                                      {
                                        probe.SetOnError(
                                            [&](TProbeLane *sender, const QString &text)
                                            {
                                              onMain = QThread::currentThread() == main;
                                              markedInHandOver = sender->InHandOver();
                                              errors << text;
                                            });
                                        probe.SetPacer(
                                            [&](int number, int milliseconds)
                                            {
                                              std::lock_guard lock(pacedLock);
                                              paced.emplace_back(number, milliseconds);
                                              return 5;
                                            });
                                      });
  const auto other = TOtherLane::Start(handOver);
  EXPECT_EQ(TProbeLane::RunningCount(), 1);
  EXPECT_EQ(TOtherLane::RunningCount(), 1);

  ASSERT_TRUE(WaitUntil([&] { return !errors.isEmpty() && lane->Passes > 3; }));
  EXPECT_EQ(errors, QStringList{"Lane 4: first pass failed"});
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(markedInHandOver);
  EXPECT_FALSE(lane->InHandOver());
  {
    // The pacer is asked with the lane and the pause the lane wants, and
    // its answer is the pause taken (a 1000 ms pause would not give the
    // passes counted above).
    std::lock_guard lock(pacedLock);
    ASSERT_FALSE(paced.empty());
    EXPECT_EQ(paced.front(), std::make_pair(4, 1000));
  }

  EXPECT_FALSE(lane->Terminated());
  lane->Terminate();
  EXPECT_TRUE(lane->Terminated());
  lane->WaitFor();
  EXPECT_TRUE(lane->Finished());
  EXPECT_EQ(lane->Ended, 1);
  EXPECT_FALSE(lane->FinishedBeforeEnd);
  EXPECT_EQ(TProbeLane::RunningCount(), 0);
  EXPECT_EQ(TOtherLane::RunningCount(), 1);

  // A closed hand-over ends every lane on it.
  handOver->Close();
  other->WaitFor();
  EXPECT_EQ(TOtherLane::RunningCount(), 0);
}

TEST(LaneThreadTest, ADetachedLaneEndsOnItsOwnAndGoesWithItsThread)
{
  const auto handOver = TLinkHandOver::Create();
  std::weak_ptr<TProbeLane> watched;
  {
    const auto lane = TProbeLane::Start(1, handOver);
    watched = lane;
    lane->Detach();
    lane->Terminate();
  }
  ASSERT_TRUE(WaitWithoutEvents([] { return TProbeLane::RunningCount() == 0; }));
  // A routine it handed to the main thread may still hold it until the
  // main thread comes to it.
  EXPECT_TRUE(WaitUntil([&] { return watched.expired(); }));
}

// Every command is worded by the lane and queued with its code; a message
// leaves the queue once sent, but not one queued again after a clear.
TEST(LaneThreadTest, CommandsQueueInOrderUntilSent)
{
  const auto handOver = TLinkHandOver::Create();
  // A closed hand-over: the thread ends at once and sends nothing itself.
  handOver->Close();
  const auto lane = TProbeLane::Start(3, handOver);
  lane->WaitFor();
  THaeringLinkItem item;
  item.Name = QStringLiteral("Jansen");
  lane->SendStart();
  lane->SendHalt();
  lane->SendEnd();
  lane->SendUnlock();
  lane->SendMatch();
  lane->SendSighters();
  lane->SendBlockOff();
  lane->SendFinalMode();
  lane->SendQualificationMode();
  lane->SendPosition(4);
  lane->SendPosition(-1);
  lane->SendSetup(item);
  const QStringList expected = {"7 cmd0", "7 cmd1", "7 cmd2", "7 cmd3", "7 cmd4", "7 cmd5",
                                "7 cmd6", "7 cmd7", "7 cmd8", "7 254",  "7 25 ",  "7 setup 3 Jansen"};
  ASSERT_EQ(lane->SendQueueCount(), expected.size());
  QStringList sent;
  while (lane->SendQueueCount() > 0)
  {
    sent << lane->Next();
    const bool more = lane->SendNext();
    EXPECT_EQ(more, lane->SendQueueCount() > 0);
  }
  EXPECT_EQ(sent, expected);

  // Cleared while the first was on its way: the same words queued again
  // are a message of their own and stay.
  lane->SendStart();
  EXPECT_TRUE(lane->SendNext(
      [&]
      {
        lane->ClearSendQueue();
        lane->SendStart();
      }));
  EXPECT_EQ(lane->SendQueueCount(), 1);
  EXPECT_FALSE(lane->SendNext());
  EXPECT_EQ(lane->SendQueueCount(), 0);
}

TEST(LaneThreadTest, RetryPauseDoublesFromTheFirstUpToTheLast)
{
  const std::pair<int, int> cases[] = {
      {1, 100}, {2, 200}, {3, 400}, {6, 3200}, {7, 5000}, {40, 5000},
  };
  for (const auto &[retries, pause] : cases)
    EXPECT_EQ(TProbeLane::RetryPause(retries), pause) << retries << " retries";
}

} // namespace lane_thread_test
