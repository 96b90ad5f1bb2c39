#include "model/input_settings.h"

TInputSettings::TInputSettings()
{
  SetSettingGroup(QStringLiteral("Input"));
  SetCheckParticipantUniqueness(true);
  SetPersonal(tssAlwaysOn);
  SetChampionShip(tssAlwaysOff);
  SetRecMed(tssAlwaysOff);
  SetPerformance(tssAlwaysOff);
  SetInterval(tssAlwaysOff);
  SetRecMedNeverOnTenth(false);
  SetUseCardNumbers(false);
  SetUseDisciplineLinks(false);
  SetUseDivisor(false);
  SetUsePersonalPricePreference(false);
  SetUseRegisterCode(false);
  SetUseRegisterID(false);
  SetUseUnlimitedSeries(false);
  SetUseWeaponInfo(false);
  // Written for a new group; nothing reads or changes them.
  SetBoolValue(u"UseLaneNumber", false);
  SetBoolValue(u"UseSerieNumber", false);
}
