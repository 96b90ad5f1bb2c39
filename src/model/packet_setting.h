#pragma once

// One price packet of a competition (settings groups "Packet1" to
// "Packet4"): what the packet includes.

#include "model/custom_competition_settings.h"

class TPacketSetting : public TCustomCompetitionSettings
{
  FW_CLASS(TPacketSetting)

public:
  // The packet's number 1..4 and group "Packet" + number. Writes no rows:
  // the packet settings write Enabled into a new packet. The default number
  // serves the virtual constructor of a copy, which an assign then gives the
  // source's number and group.
  explicit TPacketSetting(int packetNumber = 1);

  // The group assign, then the packet number of a source packet; the key
  // suffix is cleared.
  void Assign(const TFwCustomContainer &source) override;

  int GetPacketNumber() const { return FPacketNumber; }
  const QString &GetKeySuffix() const { return FKeySuffix; }

  VINTER_BOOL_SETTING(Enabled, false)
  VINTER_BOOL_SETTING(Personal, false)
  VINTER_BOOL_SETTING(Championship, false)
  VINTER_BOOL_SETTING(RecMed, false)
  VINTER_BOOL_SETTING(Performance, false)
  VINTER_BOOL_SETTING(Interval, false)
  // Numbers of individual and extra unlimited and divisor series.
  VINTER_INT_SETTING(USPersonal, 0)
  VINTER_INT_SETTING(USExtra, 0)
  VINTER_INT_SETTING(DivisorPersonal, 0)
  VINTER_INT_SETTING(DivisorExtra, 0)

protected:
  // The keys carry the packet's key suffix (always empty, so the stored
  // names are the plain key names).
  QString KeyOf(QStringView key) const { return key.toString() + FKeySuffix; }

private:
  int FPacketNumber;
  QString FKeySuffix;
};
