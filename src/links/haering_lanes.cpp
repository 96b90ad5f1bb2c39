/*
 * Keeps the Häring channels, link list and link manager in step. ApplySettings stores the lane
 * range and passes the settings to the manager at once. ReloadLaneLinks rebuilds one channel per
 * lane of that range and attaches the loaded links. The command and selection methods walk the
 * channels and queue work on the manager by channel number. StoreLinks commits the occupation rows
 * in one transaction before it changes the link list or its file.
 */
#include "links/haering_lanes.h"

#include "app/local_settings.h"
#include "framework/transaction_scope.h"
#include "links/haering_channels.h"
#include "links/haering_communication.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/lane_shot_store.h"
#include "links/lane_step_runner.h"

THaeringLanes::THaeringLanes(TProgramFileLocation location, const QString &managerLog,
                             TCvLogger::TClock logClock)
    : FChannels(std::make_unique<THaeringChannels>(location)),
      FLinks(std::make_unique<THaeringLinkList>(location)),
      FManager(std::make_unique<THaeringCommunication>(managerLog, std::move(logClock)))
{
}

THaeringLanes::~THaeringLanes()
{
  // Destroys the manager, and with it the lane threads, before the channels and links it could
  // report to.
  FManager.reset();
}

void THaeringLanes::ApplySettings(const THaeringControlSettings &settings)
{
  // Only the range is kept here. The channel list keeps its old count and numbers until
  // ReloadLaneLinks.
  FRange = THaeringLaneRange{settings.LanesFrom, settings.LanesTo};
  FManager->ApplySettings(settings);
}

void THaeringLanes::ReloadLaneLinks()
{
  FChannels->SetCount(FRange.ChannelCount());
  for (int i = 0; i < FChannels->Count(); ++i)
    FChannels->Items(i)->Number = FRange.ChannelNumber(i);
  // Status and links are attached only after the numbering above, so they land on the channels of
  // the current range.
  FChannels->LoadStatus();
  FLinks->Load();
  FChannels->AssignLinks(*FLinks);
}

bool THaeringLanes::InUse(const THaeringLinkItem &link)
{
  // A participant ID of 0 or less without the dummy mark counts as free. A final ID alone does not
  // put a link in use.
  return link.GetParticipantID() > 0 || link.GetDummy();
}

int THaeringLanes::RunCommand(TLaneButton button)
{
  // Buttons that act on lanes in use ignore the selection. All other buttons act only on the
  // selected channels.
  const bool inUse = ActsOnLanesInUse(button);
  const std::vector<TLaneStep> steps = LaneStepsOf(button, TLaneLinkKind::Haering);
  int lanes = 0;
  for (int i = 0; i < FChannels->Count(); ++i)
  {
    const THaeringChannel &channel = *FChannels->Items(i);
    if (inUse ? !InUse(channel.LinkItem) : !channel.Selected)
      continue;
    // Each lane gets the same step list, together with that lane's own link.
    RunLaneSteps(*FManager, channel.Number, steps, channel.LinkItem);
    ++lanes;
  }
  return lanes;
}

int THaeringLanes::SendTextToSelected(const QString &text)
{
  int lanes = 0;
  for (int i = 0; i < FChannels->Count(); ++i)
  {
    const THaeringChannel &channel = *FChannels->Items(i);
    if (!channel.Selected)
      continue;
    FManager->SendText(channel.Number, text);
    ++lanes;
  }
  return lanes;
}

void THaeringLanes::ClearAllCommands()
{
  // Lane threads are numbered from 1, so this also empties the queues of lanes below LanesFrom,
  // which have threads but no channel.
  for (int lane = 1; lane <= FManager->LaneCount(); ++lane)
    FManager->ClearSendQueue(lane);
}

void THaeringLanes::SelectAll()
{
  for (int i = 0; i < FChannels->Count(); ++i)
    FChannels->Items(i)->Selected = true;
}

void THaeringLanes::DeselectAll()
{
  for (int i = 0; i < FChannels->Count(); ++i)
    FChannels->Items(i)->Selected = false;
}

void THaeringLanes::SelectInUse()
{
  for (int i = 0; i < FChannels->Count(); ++i)
  {
    THaeringChannel &channel = *FChannels->Items(i);
    if (InUse(channel.LinkItem))
      channel.Selected = true;
  }
}

void THaeringLanes::StoreLinks(const THaeringLinkList &edited, TFwCustomSQLConnection &connection)
{
  // The occupation rows first: when they cannot be written, the lanes keep
  // the links they had and neither the file nor the lanes change.
  FChannels->AssignLinks(edited);
  try
  {
    // Rows become permanent only at Commit. An exception before it leaves the scope uncommitted
    // and reaches the catch below.
    TFwTransactionScope scope(connection);
    for (int i = 0; i < FChannels->Count(); ++i)
    {
      const THaeringChannel &channel = *FChannels->Items(i);
      // A channel with a negative number has no lane, so no row is written for it.
      if (channel.Number < 0)
        continue;
      // A lane without a link carries the defaults, whose lane is -1: the
      // row written is the channel's, so the lane shows as free.
      THaeringLinkItem item;
      item.Assign(channel.LinkItem);
      item.Lane = channel.Number;
      TLaneShotStore::WriteLaneOccupation(*scope, item, TLaneOccupationVariant::FromLinks);
    }
    scope.Commit();
  }
  catch (...)
  {
    // Puts the channels back on the links of the unchanged list, then passes the error on to the
    // caller.
    FChannels->AssignLinks(*FLinks);
    throw;
  }
  // Reached only after Commit, so the list and "Haering.ini" change only when the rows did.
  FLinks->Assign(edited);
  FLinks->Save();
}

THaeringChannel *THaeringLanes::MarkReceived(int lane)
{
  THaeringChannel *channel = FChannels->FindChannel(lane);
  // The number is checked again, so a channel FindChannel returns for a different lane is neither
  // marked nor returned.
  if (channel && channel->Number == lane)
  {
    channel->Received = true;
    return channel;
  }
  return nullptr;
}

void THaeringLanes::SaveStatus(int lane)
{
  if (THaeringChannel *channel = FChannels->FindChannel(lane); channel && channel->Number == lane)
    FChannels->SaveStatus(*channel);
}
