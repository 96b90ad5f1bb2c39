#include <gtest/gtest.h>

#include "links/monitor_finals.h"
#include "support/qt_printers.h"

namespace monitor_finals_test
{

// Each final is built once however many lanes shoot it; ranks come from the
// final's own list, and anything unlisted or unranked is -1 (sent as "25 ").
TEST(MonitorFinals, BuildsEachFinalOnceAndReadsRanks)
{
  QList<int> built;
  TMonitorFinals finals(
      [&](TMonitorFinalList &list, int finalID)
      {
        built << finalID;
        const auto add = [&](int participant, const char *rank)
        {
          TMonitorFinalItem *item = list.Add();
          item->ParticipantID = participant;
          item->Rank = QString::fromLatin1(rank);
        };
        if (finalID == 4)
        {
          add(11, "2");
          add(12, "1");
          add(13, "");
        }
        else
          add(11, "7");
      });
  finals.AddFinal(4);
  finals.AddFinal(4);
  finals.AddFinal(5);
  EXPECT_EQ(built, (QList<int>{4, 5}));
  EXPECT_EQ(finals.GetRank(4, 11), 2);
  EXPECT_EQ(finals.GetRank(4, 12), 1);
  EXPECT_EQ(finals.GetRank(5, 11), 7);
  EXPECT_EQ(finals.GetRank(4, 13), -1);
  EXPECT_EQ(finals.GetRank(4, 99), -1);
  EXPECT_EQ(finals.GetRank(6, 11), -1);
}

} // namespace monitor_finals_test
