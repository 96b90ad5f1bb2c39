#include "model/packet_setting.h"

#include "framework/number_format.h"

TPacketSetting::TPacketSetting(int packetNumber) : FPacketNumber(packetNumber)
{
  SetSettingGroup(QStringLiteral("Packet") + IntToStr(packetNumber));
}

void TPacketSetting::Assign(const TFwCustomContainer &source)
{
  TCustomCompetitionSettings::Assign(source);
  if (const auto *packet = dynamic_cast<const TPacketSetting *>(&source))
    FPacketNumber = packet->FPacketNumber;
  FKeySuffix.clear();
}
