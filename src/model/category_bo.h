#pragma once

// A category of a competition discipline (table Categories): who may enter,
// how many shots count and in which series size.

#include "framework/custom_object.h"
#include "model/model_types.h"

// The columns a competition category and a template category share: all but
// the key and the parent key.
void DefineCategoryColumns(TFwFieldList &fields);

class TCategoryWrapper : public TFwCustomObject
{
  FW_CLASS(TCategoryWrapper)

public:
  TCategoryWrapper();

  int GetCategoryID() const { return FW_FIELD(u"CategoryID").GetAsInteger(); }
  void SetCategoryID(int value) { FW_FIELD(u"CategoryID").SetAsInteger(value); }
  int GetCompetitionDisciplineID() const { return FW_FIELD(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FW_FIELD(u"CompetitionDisciplineID").SetAsInteger(value); }
  QString GetCategoryCode() const { return FW_FIELD(u"CategoryCode").GetAsString(); }
  void SetCategoryCode(const QString &value) { FW_FIELD(u"CategoryCode").SetAsString(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  int GetMinimumAge() const { return FW_FIELD(u"MinimumAge").GetAsInteger(); }
  void SetMinimumAge(int value) { FW_FIELD(u"MinimumAge").SetAsInteger(value); }
  int GetMaximumAge() const { return FW_FIELD(u"MaximumAge").GetAsInteger(); }
  void SetMaximumAge(int value) { FW_FIELD(u"MaximumAge").SetAsInteger(value); }
  bool GetAgeMeasuredOnYear() const { return FW_FIELD(u"AgeMeasuredOnYear").GetAsBoolean(); }
  void SetAgeMeasuredOnYear(bool value) { FW_FIELD(u"AgeMeasuredOnYear").SetAsBoolean(value); }
  QString GetSex() const { return FW_FIELD(u"Sex").GetAsString(); }
  void SetSex(const QString &value) { FW_FIELD(u"Sex").SetAsString(value); }
  int GetPersonalShots() const { return FW_FIELD(u"PersonalShots").GetAsInteger(); }
  void SetPersonalShots(int value) { FW_FIELD(u"PersonalShots").SetAsInteger(value); }
  bool GetPersonalTenth() const { return FW_FIELD(u"PersonalTenth").GetAsBoolean(); }
  void SetPersonalTenth(bool value) { FW_FIELD(u"PersonalTenth").SetAsBoolean(value); }
  int GetTeamShots() const { return FW_FIELD(u"TeamShots").GetAsInteger(); }
  void SetTeamShots(int value) { FW_FIELD(u"TeamShots").SetAsInteger(value); }
  bool GetTeamTenth() const { return FW_FIELD(u"TeamTenth").GetAsBoolean(); }
  void SetTeamTenth(bool value) { FW_FIELD(u"TeamTenth").SetAsBoolean(value); }
  int GetShootersInTeam() const { return FW_FIELD(u"ShootersInTeam").GetAsInteger(); }
  void SetShootersInTeam(int value) { FW_FIELD(u"ShootersInTeam").SetAsInteger(value); }
  int GetMaxShootersInTeam() const { return FW_FIELD(u"MaxShootersInTeam").GetAsInteger(); }
  void SetMaxShootersInTeam(int value) { FW_FIELD(u"MaxShootersInTeam").SetAsInteger(value); }
  bool GetUnlimitedSerieTenth() const { return FW_FIELD(u"UnlimitedSerieTenth").GetAsBoolean(); }
  void SetUnlimitedSerieTenth(bool value) { FW_FIELD(u"UnlimitedSerieTenth").SetAsBoolean(value); }
  bool GetChampionshipTenth() const { return FW_FIELD(u"ChampionshipTenth").GetAsBoolean(); }
  void SetChampionshipTenth(bool value) { FW_FIELD(u"ChampionshipTenth").SetAsBoolean(value); }
  int GetSerieSize() const { return FW_FIELD(u"SerieSize").GetAsInteger(); }
  void SetSerieSize(int value) { FW_FIELD(u"SerieSize").SetAsInteger(value); }
  int GetExcludeWorstShots() const { return FW_FIELD(u"ExcludeWorstShots").GetAsInteger(); }
  void SetExcludeWorstShots(int value) { FW_FIELD(u"ExcludeWorstShots").SetAsInteger(value); }
  // The four Price columns (PersonalPrice, TeamPrice, UnlimitedSeriePrice,
  // ChampionshipPrice) stay in the table but nothing uses them: no accessors,
  // always NULL.

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TCategoryBO : public TCategoryWrapper
{
  FW_CLASS(TCategoryBO)

public:
  TCategoryBO();

  // The values of a new category: both sexes, age on 31 December, no age
  // bounds, 40 shots individual and in a team, series of 10, teams of 3 out
  // of at most 3, whole points everywhere, no shots excluded. The key, the
  // parent key and the code are left as they are.
  void SetDefaults();

  // "M" men, "F" women (either case), anything else both.
  TCategorySexType GetSexType() const;
  void SetSexKind(int value);
  TAgeMeasureType GetAgeMeasureType() const { return GetAgeMeasuredOnYear() ? amtYear : amtKNSA; }
  void SetAgeMeasureType(int value) { SetAgeMeasuredOnYear(value == amtYear); }

  bool IsMinimumAgeNull() const { return FW_FIELD(u"MinimumAge").IsNull(); }
  bool IsMaximumAgeNull() const { return FW_FIELD(u"MaximumAge").IsNull(); }
  void ClearMinimumAge() { FW_FIELD(u"MinimumAge").Clear(); }
  void ClearMaximumAge() { FW_FIELD(u"MaximumAge").Clear(); }
  void ClearCategoryID() { FW_FIELD(u"CategoryID").Clear(); }
};
