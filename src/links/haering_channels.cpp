/*
 * Holds the lanes of the lane-control window as owned THaeringChannel objects. They are numbered
 * on from the count when added. Each lane's Status is read from or written to an ini file under
 * "Channel<number>", and each lane gets a copy of its item from a THaeringLinkList.
 */
#include "links/haering_channels.h"

#include "app/ini_file.h"
#include "framework/exceptions.h"
#include "links/haering_link_list.h"
#include "links/link_ini_snapshot.h"

namespace
{
const QString KStatus = QStringLiteral("Status");
} // namespace

const QString THaeringChannels::KDefaultFileName = QStringLiteral("HaeringChannels.ini");

THaeringChannels::THaeringChannels(TProgramFileLocation location, QString fileName)
    : FLocation(std::move(location)), FFileName(std::move(fileName))
{
}

THaeringChannels::~THaeringChannels() = default;

THaeringChannel *THaeringChannels::Items(int index) const
{
  if (!IsValidIndex(index))
    RaiseListIndexError(index);
  return FChannels[static_cast<size_t>(index)].get();
}

THaeringChannel *THaeringChannels::Add()
{
  auto channel = std::make_unique<THaeringChannel>();
  // With 3 channels the new one is number 4; after SetCount shrinks and grows again, numbering
  // carries on from the count.
  channel->Number = Count() + 1;
  FChannels.push_back(std::move(channel));
  return FChannels.back().get();
}

void THaeringChannels::SetCount(int count)
{
  while (Count() > count)
    FChannels.pop_back();
  while (Count() < count)
    Add();
}

THaeringChannel *THaeringChannels::FindChannel(int number) const
{
  if (FChannels.empty())
    return nullptr;
  // With numbers 1..n, lane 5 lands on index 4 without a search.
  const int index = number - FChannels.front()->Number;
  if (IsValidIndex(index))
    return FChannels[static_cast<size_t>(index)].get();
  for (const auto &channel : FChannels)
    if (channel->Number == number)
      return channel.get();
  return nullptr;
}

QString THaeringChannels::SectionName(int number)
{
  return QStringLiteral("Channel") + QString::number(number);
}

void THaeringChannels::LoadStatus()
{
  const TLinkIniSnapshot ini(FLocation.ReadPath(FFileName));
  for (const auto &channel : FChannels)
  {
    // The current Status is the default, so a missing key changes nothing.
    const int status = ini.ReadInteger(SectionName(channel->Number), KStatus, channel->Status);
    channel->Status = static_cast<quint8>(status);
  }
}

void THaeringChannels::SaveStatus(const THaeringChannel &channel)
{
  TIniFile ini(FLocation.WritePath(FFileName));
  // Each call opens the file and writes this one key.
  ini.WriteInteger(SectionName(channel.Number), KStatus, channel.Status);
}

void THaeringChannels::AssignLinks(const THaeringLinkList &list)
{
  for (const auto &channel : FChannels)
  {
    // Negative lane numbers skip the lookup and reset the link.
    const int index = channel->Number < 0 ? -1 : list.IndexOfLane(channel->Number);
    if (index < 0)
      channel->LinkItem.Reset();
    else
      channel->LinkItem.Assign(*list.Items(index));
  }
}
