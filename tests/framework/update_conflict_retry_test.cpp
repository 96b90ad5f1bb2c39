// A transaction run again after another workstation's concurrent change:
// only update conflicts are retried, and only a few times.
#include <gtest/gtest.h>

#include "framework/firebird_error.h"

#include <vector>

namespace update_conflict_retry_test
{

namespace
{
EFirebirdError ErrorWith(long code)
{
  return EFirebirdError(QStringLiteral("error"), {code});
}

struct TRetryCase
{
  const char *Name;
  // The codes of the failures of the first runs; the run after them works.
  std::vector<long> Failures;
  int ExpectedRuns;
  bool ExpectedThrow;
};
} // namespace

TEST(UpdateConflictRetry, OnlyConflictsRunAgainAndOnlyAFewTimes)
{
  const std::vector<TRetryCase> cases = {
      {"works at once", {}, 1, false},
      {"update conflict then works", {EFirebirdError::KUpdateConflict}, 2, false},
      {"deadlock and lock conflict then works",
       {EFirebirdError::KDeadlock, EFirebirdError::KLockConflict},
       3,
       false},
      {"three conflicts give up",
       {EFirebirdError::KUpdateConflict, EFirebirdError::KUpdateConflict, EFirebirdError::KUpdateConflict},
       3,
       true},
      {"other errors pass at once", {EFirebirdError::KUniqueKeyViolation}, 1, true},
  };
  for (const TRetryCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    int runs = 0;
    bool thrown = false;
    try
    {
      RunRetryingUpdateConflicts(
          [&]
          {
            ++runs;
            if (runs <= static_cast<int>(c.Failures.size()))
              throw ErrorWith(c.Failures[runs - 1]);
          });
    }
    catch (const EFirebirdError &)
    {
      thrown = true;
    }
    EXPECT_EQ(runs, c.ExpectedRuns);
    EXPECT_EQ(thrown, c.ExpectedThrow);
  }
}

} // namespace update_conflict_retry_test
