#include "model/open_match_competition_settings.h"

#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/competition_discipline_types.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/output_settings.h"
#include "model/packet_settings.h"
#include "model/score_form_settings.h"
#include "model/start_card_settings.h"
#include "model/unlimited_series_settings.h"

template <class T> T *TOpenMatchCompetitionSettings::AddMember()
{
  T *member = AddOwned(std::make_unique<T>());
  Add(*member);
  return member;
}

TOpenMatchCompetitionSettings::TOpenMatchCompetitionSettings()
{
  FBackNumberFormSettings = AddMember<TBackNumberFormSettings>();
  FChampionshipSettings = AddMember<TChampionshipSettingBO>();
  FCompetitionDisciplineTypes = AddMember<TCompetitionDisciplineTypes>();
  FInputSettings = AddMember<TInputSettings>();
  FIntervalSettings = AddMember<TIntervalSettings>();
  FOutputSettings = AddMember<TOutputSettings>();
  FPacketSettings = AddMember<TPacketSettings>();
  FScoreFormSettings = AddMember<TScoreFormSettings>();
  FStartCardSettings = AddMember<TStartCardSettings>();
  FUnlimitedSeriesSettings = AddMember<TUnlimitedSeriesSettings>();
  FDivisorSettings = AddMember<TDivisorSettings>();
}

TOpenMatchCompetitionSettings::~TOpenMatchCompetitionSettings() = default;

void TOpenMatchCompetitionSettings::SetCompetitionID(int value)
{
  FCompetitionID = value;
  FBackNumberFormSettings->SetCompetitionID(value);
  FChampionshipSettings->SetCompetitionID(value);
  FCompetitionDisciplineTypes->SetCompetitionID(value);
  FInputSettings->SetCompetitionID(value);
  FIntervalSettings->SetCompetitionID(value);
  FOutputSettings->SetCompetitionID(value);
  FPacketSettings->SetCompetitionID(value);
  FScoreFormSettings->SetCompetitionID(value);
  FStartCardSettings->SetCompetitionID(value);
  FUnlimitedSeriesSettings->SetCompetitionID(value);
  FDivisorSettings->SetCompetitionID(value);
}

void TOpenMatchCompetitionSettings::Assign(const TOpenMatchCompetitionSettings &source)
{
  if (&source == this)
    return;
  FCompetitionID = source.FCompetitionID;
  FBackNumberFormSettings->Assign(*source.FBackNumberFormSettings);
  FChampionshipSettings->Assign(*source.FChampionshipSettings);
  FCompetitionDisciplineTypes->Assign(*source.FCompetitionDisciplineTypes);
  FInputSettings->Assign(*source.FInputSettings);
  FIntervalSettings->Assign(*source.FIntervalSettings);
  FOutputSettings->Assign(*source.FOutputSettings);
  FPacketSettings->Assign(*source.FPacketSettings);
  FScoreFormSettings->Assign(*source.FScoreFormSettings);
  FStartCardSettings->Assign(*source.FStartCardSettings);
  FUnlimitedSeriesSettings->Assign(*source.FUnlimitedSeriesSettings);
  FDivisorSettings->Assign(*source.FDivisorSettings);
}

void TOpenMatchCompetitionSettings::MarkAllNew()
{
  FBackNumberFormSettings->MarkAllNew();
  FChampionshipSettings->MarkNew();
  FCompetitionDisciplineTypes->MarkAllNew();
  FInputSettings->MarkAllNew();
  FIntervalSettings->MarkAllNew();
  FOutputSettings->MarkAllNew();
  FPacketSettings->MarkAllNew();
  FScoreFormSettings->MarkAllNew();
  FStartCardSettings->MarkAllNew();
  FUnlimitedSeriesSettings->MarkAllNew();
  FDivisorSettings->MarkAllNew();
}
