// The Häring lanes against a control folder played by the test: which lane
// threads exist and exchange messages, which channels the window shows, and
// what the command buttons leave for the installation.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/ini_file.h"
#include "app/local_settings.h"
#include "fake_installation.h"
#include "links/haering_channels.h"
#include "links/haering_communication.h"
#include "links/haering_lanes.h"
#include "links/haering_link_list.h"
#include "support/qt_printers.h"

namespace haering_lanes_test
{

namespace
{
class HaeringLanes : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_EQ(THaeringLaneCommunication::RunningCount(), 0);
    FInstallation = std::make_unique<TFakeInstallation>(FControl.path());
  }

  void TearDown() override
  {
    FLanes.reset();
    FInstallation.reset();
    EXPECT_EQ(THaeringLaneCommunication::RunningCount(), 0);
  }

  THaeringLanes &Lanes(int from, int to)
  {
    FLanes = std::make_unique<THaeringLanes>(TProgramFileLocation(FProgram.path(), QString()),
                                             FProgram.filePath(QStringLiteral("vinterComm.log")));
    FLanes->ApplySettings(Settings(from, to));
    FLanes->ReloadLaneLinks();
    return *FLanes;
  }

  THaeringControlSettings Settings(int from, int to) const
  {
    THaeringControlSettings settings;
    settings.CommunicationPath = FControl.path();
    settings.LanesFrom = from;
    settings.LanesTo = to;
    settings.ThreadPollDelay = 50;
    return settings;
  }

  // Links on these lanes in "Haering.ini": lane and participant.
  void WriteLinks(const std::vector<std::pair<int, int>> &lanes)
  {
    THaeringLinkList list(TProgramFileLocation(FProgram.path(), QString()));
    for (const auto &[lane, participant] : lanes)
    {
      THaeringLinkItem *item = list.Add();
      item->Lane = lane;
      item->Name = QStringLiteral("Schutter %1").arg(lane);
      item->SetParticipantID(participant);
    }
    list.Save();
  }

  // The control texts the installation took from the lane, once there are
  // at least count.
  std::vector<QByteArray> WaitTaken(int lane, size_t count) const
  {
    EXPECT_TRUE(WaitUntil([&] { return FInstallation->TakenOf(lane).size() >= count; })) << "lane " << lane;
    std::vector<QByteArray> texts;
    for (const TFakeInstallation::TTaken &taken : FInstallation->Taken())
      if (taken.Lane == lane)
        texts.push_back(taken.Control);
    return texts;
  }

  QTemporaryDir FProgram;
  QTemporaryDir FControl;
  std::unique_ptr<TFakeInstallation> FInstallation;
  std::unique_ptr<THaeringLanes> FLanes;
};
} // namespace

// Lanes 5 to 12: twelve lane threads, of which 1 to 4 exchange nothing; the
// window's channels are lanes 5 to 12 with their links and kept states.
TEST_F(HaeringLanes, TheRangeGivesThreadsActiveLanesAndChannels)
{
  WriteLinks({{6, 101}, {12, 102}, {3, 103}});
  TIniFile channels(FProgram.filePath(QStringLiteral("HaeringChannels.ini")));
  channels.WriteInteger(QStringLiteral("Channel7"), QStringLiteral("Status"), 2);

  THaeringLanes &lanes = Lanes(5, 12);
  THaeringCommunication &manager = lanes.Manager();
  ASSERT_EQ(manager.LaneCount(), 12);
  for (int lane = 1; lane <= 12; ++lane)
    EXPECT_EQ(manager.Lanes(lane)->Active(), lane >= 5) << lane;

  ASSERT_EQ(lanes.Channels().Count(), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(lanes.Channels().Items(i)->Number, 5 + i);
  EXPECT_EQ(lanes.Channels().Items(1)->LinkItem.GetParticipantID(), 101);
  EXPECT_EQ(lanes.Channels().Items(2)->Status, 2);
  EXPECT_EQ(lanes.Channels().Items(7)->LinkItem.GetParticipantID(), 102);
  // The link on lane 3 has no channel.
  EXPECT_EQ(lanes.Channels().FindChannel(3), nullptr);

  // Lanes 1 to 4 keep what they are sent; lane 5 passes it on.
  manager.SendHalt(2);
  manager.SendHalt(5);
  EXPECT_EQ(WaitTaken(5, 1), std::vector<QByteArray>{"52 - Anhalten"});
  EXPECT_TRUE(FInstallation->TakenOf(2).empty());
  EXPECT_EQ(manager.Lanes(2)->SendQueueCount(), 1);

  // A range that ends before it starts has no channels.
  lanes.ApplySettings(Settings(8, 4));
  lanes.ReloadLaneLinks();
  EXPECT_EQ(lanes.Channels().Count(), 0);
  EXPECT_EQ(manager.LaneCount(), 4);
}

// "Stoppen" on the lanes in use halts and unlocks; "beeindigen" on a selected
// lane only ends; a test text goes as it stands.
TEST_F(HaeringLanes, StopAndTerminateQueueTheirCommands)
{
  WriteLinks({{1, 101}});
  THaeringLanes &lanes = Lanes(1, 3);
  // A placeholder link of the lane windows counts as in use too.
  lanes.Channels().Items(1)->LinkItem.SetDummy(true);

  EXPECT_EQ(lanes.RunCommand(TLaneButton::MatchStop), 2);
  EXPECT_EQ(WaitTaken(1, 2), (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren"}));
  EXPECT_EQ(WaitTaken(2, 2), (std::vector<QByteArray>{"52 - Anhalten", "66 - Entsperren"}));

  lanes.Channels().Items(2)->Selected = true;
  EXPECT_EQ(lanes.RunCommand(TLaneButton::Terminate), 1);
  EXPECT_EQ(WaitTaken(3, 1), std::vector<QByteArray>{"53 - Beenden"});
  EXPECT_EQ(lanes.RunCommand(TLaneButton::Stop), 1);
  EXPECT_EQ(lanes.SendTextToSelected(QStringLiteral("83900")), 1);
  EXPECT_EQ(WaitTaken(3, 4),
            (std::vector<QByteArray>{"53 - Beenden", "52 - Anhalten", "66 - Entsperren", "83900"}));
  // Nothing went to the lanes in use meanwhile.
  EXPECT_EQ(FInstallation->TakenOf(1).size(), 2u);
}

TEST_F(HaeringLanes, SelectionAndClearingTheQueues)
{
  WriteLinks({{2, 101}});
  THaeringLanes &lanes = Lanes(1, 3);
  lanes.Channels().Items(0)->Selected = true;
  lanes.SelectInUse();
  EXPECT_TRUE(lanes.Channels().Items(0)->Selected);
  EXPECT_TRUE(lanes.Channels().Items(1)->Selected);
  EXPECT_FALSE(lanes.Channels().Items(2)->Selected);
  lanes.DeselectAll();
  EXPECT_EQ(lanes.RunCommand(TLaneButton::Stop), 0);
  lanes.SelectAll();
  EXPECT_TRUE(lanes.Channels().Items(2)->Selected);

  // A lane that takes nothing keeps its commands until they are cleared.
  FInstallation->SetTaking(3, false);
  lanes.Manager().Lanes(3)->SetActive(false);
  lanes.RunCommand(TLaneButton::Stop);
  EXPECT_EQ(lanes.Manager().Lanes(3)->SendQueueCount(), 2);
  lanes.ClearAllCommands();
  EXPECT_EQ(lanes.Manager().Lanes(3)->SendQueueCount(), 0);
}

// The kept state of a lane survives a new window; a message marks only the
// lane it came from.
TEST_F(HaeringLanes, StatusIsKeptAndReceivedMarksTheLane)
{
  {
    THaeringLanes &lanes = Lanes(4, 6);
    lanes.Channels().Items(1)->Status = 3;
    lanes.SaveStatus(5);
    lanes.Channels().Items(2)->Status = 2;
    EXPECT_EQ(lanes.MarkReceived(6), lanes.Channels().Items(2));
    EXPECT_TRUE(lanes.Channels().Items(2)->Received);
    EXPECT_FALSE(lanes.Channels().Items(0)->Received);
    EXPECT_EQ(lanes.MarkReceived(9), nullptr);
    // A lane outside the range is no channel.
    lanes.SaveStatus(9);
  }
  THaeringLanes &again = Lanes(4, 6);
  EXPECT_EQ(again.Channels().Items(1)->Status, 3);
  EXPECT_EQ(again.Channels().Items(2)->Status, 0);
}

} // namespace haering_lanes_test
