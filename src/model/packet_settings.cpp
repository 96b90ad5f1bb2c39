#include "model/packet_settings.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "model/packet_setting.h"

namespace
{
QString PacketName(int number)
{
  return QStringLiteral("Packet") + IntToStr(number);
}
} // namespace

TPacketSettings::TPacketSettings()
{
  SetName(QStringLiteral("PacketSettings"));
  for (int number = FFirstPacket; number <= FLastPacket; ++number)
    GetRelations().AddRelationContainer(PacketName(number), std::make_unique<TPacketSetting>(number));
  for (int number = FFirstPacket; number <= FLastPacket; ++number)
    GetPacket(number)->SetEnabled(false);
}

TPacketSettings::~TPacketSettings() = default;

void TPacketSettings::DefineFields(TFwFieldList &)
{
}

TPacketSetting *TPacketSettings::GetPacket(int number) const
{
  if (number < FFirstPacket || number > FLastPacket)
    throw EListError(QStringLiteral("Index ") + IntToStr(number) +
                     QStringLiteral(" out of bounds for packets"));
  return static_cast<TPacketSetting *>(GetRelations().RelationByName(PacketName(number))->GetContainer());
}

void TPacketSettings::SetCompetitionID(int value)
{
  FCompetitionID = value;
  for (int number = FFirstPacket; number <= FLastPacket; ++number)
    GetPacket(number)->SetCompetitionID(value);
}

void TPacketSettings::MarkAllNew()
{
  for (int number = FFirstPacket; number <= FLastPacket; ++number)
    GetPacket(number)->MarkAllNew();
}

void TPacketSettings::Assign(const TFwCustomObject &other)
{
  const auto *source = dynamic_cast<const TPacketSettings *>(&other);
  if (!source)
  {
    TFwCustomObject::Assign(other);
    return;
  }
  if (source == this)
    return;
  RestoreState(source->GetState(), source->GetPreviousState(), source->GetInDatabase());
  FCompetitionID = source->FCompetitionID;
  for (int number = FFirstPacket; number <= FLastPacket; ++number)
    GetPacket(number)->Assign(*source->GetPacket(number));
}
