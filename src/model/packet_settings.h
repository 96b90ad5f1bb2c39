#pragma once

// The four price packets of a competition as one object. It has no columns
// (its table name "PacketSettings" is never queried): a load or store
// touches only its four packet groups, which it holds as relations named
// "Packet1" to "Packet4".

#include "framework/custom_object.h"

class TPacketSetting;

class TPacketSettings : public TFwCustomObject
{
  FW_CLASS(TPacketSettings)

public:
  // The four packets, each a new group with Enabled = false.
  TPacketSettings();
  ~TPacketSettings() override;

  // The state, then the competition and every packet assigned from the
  // packet of the same number (the packets stay the ones this object holds).
  void Assign(const TFwCustomObject &other) override;

  // Packet 1..4; any other number raises "Index <n> out of bounds for
  // packets".
  TPacketSetting *GetPacket(int number) const;
  int GetCompetitionID() const { return FCompetitionID; }
  // Stores it and sets it on the four packets.
  void SetCompetitionID(int value);
  // Every row of the four packets new.
  void MarkAllNew();

  int GetFirstPacket() const { return FFirstPacket; }
  int GetLastPacket() const { return FLastPacket; }

protected:
  void DefineFields(TFwFieldList &fields) override;

private:
  int FCompetitionID = 0;
  int FFirstPacket = 1;
  int FLastPacket = 4;
};
