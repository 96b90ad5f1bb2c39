#pragma once

// The settings of one competition as one unit of load and store: eleven
// members, loaded and stored in this order in one transaction. Each settings
// group loads through its filter, the championship row by its key (no row:
// it becomes new and keeps the formulas it held), the packets through their
// relations.

#include "framework/collection.h"

class TBackNumberFormSettings;
class TChampionshipSettingBO;
class TCompetitionDisciplineTypes;
class TDivisorSettings;
class TInputSettings;
class TIntervalSettings;
class TOutputSettings;
class TPacketSettings;
class TScoreFormSettings;
class TStartCardSettings;
class TUnlimitedSeriesSettings;

class TOpenMatchCompetitionSettings : public TFwCustomCollection
{
  FW_CLASS(TOpenMatchCompetitionSettings)

public:
  // The eleven members, new, owned by the collection.
  TOpenMatchCompetitionSettings();
  ~TOpenMatchCompetitionSettings() override;

  // Takes over the competition and assigns every member from the source's
  // member at the same place.
  void Assign(const TOpenMatchCompetitionSettings &source);

  int GetCompetitionID() const { return FCompetitionID; }
  // Stores it and hands it to every member.
  void SetCompetitionID(int value);
  // Every row of every member new, so the next store inserts them all (a
  // copied competition).
  void MarkAllNew();

  TBackNumberFormSettings &GetBackNumberFormSettings() const { return *FBackNumberFormSettings; }
  TChampionshipSettingBO &GetChampionshipSettings() const { return *FChampionshipSettings; }
  TCompetitionDisciplineTypes &GetCompetitionDisciplineTypes() const { return *FCompetitionDisciplineTypes; }
  TInputSettings &GetInputSettings() const { return *FInputSettings; }
  TIntervalSettings &GetIntervalSettings() const { return *FIntervalSettings; }
  TOutputSettings &GetOutputSettings() const { return *FOutputSettings; }
  TPacketSettings &GetPacketSettings() const { return *FPacketSettings; }
  TScoreFormSettings &GetScoreFormSettings() const { return *FScoreFormSettings; }
  TStartCardSettings &GetStartCardSettings() const { return *FStartCardSettings; }
  TUnlimitedSeriesSettings &GetUnlimitedSeriesSettings() const { return *FUnlimitedSeriesSettings; }
  TDivisorSettings &GetDivisorSettings() const { return *FDivisorSettings; }

private:
  template <class T> T *AddMember();

  TBackNumberFormSettings *FBackNumberFormSettings;
  TChampionshipSettingBO *FChampionshipSettings;
  TCompetitionDisciplineTypes *FCompetitionDisciplineTypes;
  TInputSettings *FInputSettings;
  TIntervalSettings *FIntervalSettings;
  TOutputSettings *FOutputSettings;
  TPacketSettings *FPacketSettings;
  TScoreFormSettings *FScoreFormSettings;
  TStartCardSettings *FStartCardSettings;
  TUnlimitedSeriesSettings *FUnlimitedSeriesSettings;
  TDivisorSettings *FDivisorSettings;
  int FCompetitionID = 0;
};
