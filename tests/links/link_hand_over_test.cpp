// A routine a lane thread hands to the main thread may leave its slow part
// to another thread: the main thread is free meanwhile, and the lane still
// learns the outcome, told on the main thread, before it goes on.

#include "fake_installation.h"
#include "framework/exceptions.h"
#include "links/link_hand_over.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace link_hand_over_test
{

namespace
{
struct TDeferCase
{
  const char *Name;
  // The deferred work fails.
  bool WorkFails;
  // What the routine on the main thread gets to see and raise.
  bool FinishRaises;
};

class LinkHandOverDefer : public ::testing::TestWithParam<TDeferCase>
{
};

TEST_P(LinkHandOverDefer, TheMainThreadIsFreeWhileTheWorkRunsAndTellsItsOutcome)
{
  const TDeferCase &c = GetParam();
  const auto handOver = TLinkHandOver::Create();
  QThread *const main = QThread::currentThread();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> routineDone{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> finishOnMain{false};
  std::atomic<bool> finishSawError{false};
  std::atomic<bool> deferred{false};
  TLinkHandOver::TResult result = TLinkHandOver::TResult::NotRun;
  QString raised;
  std::thread lane(
      [&]
      {
        try
        {
          result = handOver->Run(
              [&]
              {
                deferred = TLinkHandOver::Defer(
                    [&, fails = c.WorkFails]
                    {
                      // Waits for the main thread, which must be free by now.
                      released.wait();
                      if (fails)
                        throw Exception(QStringLiteral("work failed"));
                    },
                    [&, raises = c.FinishRaises](std::exception_ptr error)
                    {
                      finishOnMain = QThread::currentThread() == main;
                      finishSawError = static_cast<bool>(error);
                      finished = true;
                      if (raises && error)
                        std::rethrow_exception(error);
                    });
                routineDone = true;
              });
        }
        catch (const Exception &error)
        {
          raised = error.Message();
        }
      });
  bool releasedByTest = false;
  // Lets the lane end also when an assertion leaves the test early.
  struct TEndLane
  {
    std::promise<void> &Release;
    bool &Released;
    TLinkHandOver &HandOver;
    std::thread &Lane;
    ~TEndLane()
    {
      if (!Released)
        Release.set_value();
      HandOver.Close();
      if (Lane.joinable())
        Lane.join();
    }
  } endLane{release, releasedByTest, *handOver, lane};
  ASSERT_TRUE(WaitUntil([&] { return routineDone.load(); }));
  EXPECT_TRUE(deferred);
  // The routine returned, the lane waits for the work; the main thread runs on.
  EXPECT_FALSE(finished);
  release.set_value();
  releasedByTest = true;
  ASSERT_TRUE(WaitUntil([&] { return finished.load(); }));
  lane.join();
  EXPECT_TRUE(finishOnMain);
  EXPECT_EQ(finishSawError, c.WorkFails);
  EXPECT_EQ(raised, c.WorkFails && c.FinishRaises ? QStringLiteral("work failed") : QString());
  EXPECT_EQ(result,
            c.WorkFails && c.FinishRaises ? TLinkHandOver::TResult::NotRun : TLinkHandOver::TResult::Done);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkHandOverDefer,
                         ::testing::Values(TDeferCase{"Done", false, false},
                                           TDeferCase{"FailedAndTold", true, false},
                                           TDeferCase{"FailedAndRaised", true, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

// A routine run at once on the main thread, and code outside any routine,
// do their work themselves: nobody would wait for deferred work.
TEST(LinkHandOver, NothingIsDeferredWithoutALaneWaiting)
{
  const auto handOver = TLinkHandOver::Create();
  EXPECT_FALSE(TLinkHandOver::CanDefer());
  bool inside = true;
  bool taken = true;
  handOver->Run(
      [&]
      {
        inside = TLinkHandOver::CanDefer();
        taken = TLinkHandOver::Defer([] {}, [](std::exception_ptr) {});
      });
  EXPECT_FALSE(inside);
  EXPECT_FALSE(taken);
  handOver->Close();
}
} // namespace

} // namespace link_hand_over_test
