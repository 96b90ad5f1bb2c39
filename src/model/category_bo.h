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

  int GetCategoryID() const { return FieldByName(u"CategoryID").GetAsInteger(); }
  void SetCategoryID(int value) { FieldByName(u"CategoryID").SetAsInteger(value); }
  int GetCompetitionDisciplineID() const { return FieldByName(u"CompetitionDisciplineID").GetAsInteger(); }
  void SetCompetitionDisciplineID(int value) { FieldByName(u"CompetitionDisciplineID").SetAsInteger(value); }
  QString GetCategoryCode() const { return FieldByName(u"CategoryCode").GetAsString(); }
  void SetCategoryCode(const QString &value) { FieldByName(u"CategoryCode").SetAsString(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  int GetMinimumAge() const { return FieldByName(u"MinimumAge").GetAsInteger(); }
  void SetMinimumAge(int value) { FieldByName(u"MinimumAge").SetAsInteger(value); }
  int GetMaximumAge() const { return FieldByName(u"MaximumAge").GetAsInteger(); }
  void SetMaximumAge(int value) { FieldByName(u"MaximumAge").SetAsInteger(value); }
  bool GetAgeMeasuredOnYear() const { return FieldByName(u"AgeMeasuredOnYear").GetAsBoolean(); }
  void SetAgeMeasuredOnYear(bool value) { FieldByName(u"AgeMeasuredOnYear").SetAsBoolean(value); }
  QString GetSex() const { return FieldByName(u"Sex").GetAsString(); }
  void SetSex(const QString &value) { FieldByName(u"Sex").SetAsString(value); }
  int GetPersonalShots() const { return FieldByName(u"PersonalShots").GetAsInteger(); }
  void SetPersonalShots(int value) { FieldByName(u"PersonalShots").SetAsInteger(value); }
  bool GetPersonalTenth() const { return FieldByName(u"PersonalTenth").GetAsBoolean(); }
  void SetPersonalTenth(bool value) { FieldByName(u"PersonalTenth").SetAsBoolean(value); }
  int GetTeamShots() const { return FieldByName(u"TeamShots").GetAsInteger(); }
  void SetTeamShots(int value) { FieldByName(u"TeamShots").SetAsInteger(value); }
  bool GetTeamTenth() const { return FieldByName(u"TeamTenth").GetAsBoolean(); }
  void SetTeamTenth(bool value) { FieldByName(u"TeamTenth").SetAsBoolean(value); }
  int GetShootersInTeam() const { return FieldByName(u"ShootersInTeam").GetAsInteger(); }
  void SetShootersInTeam(int value) { FieldByName(u"ShootersInTeam").SetAsInteger(value); }
  int GetMaxShootersInTeam() const { return FieldByName(u"MaxShootersInTeam").GetAsInteger(); }
  void SetMaxShootersInTeam(int value) { FieldByName(u"MaxShootersInTeam").SetAsInteger(value); }
  bool GetUnlimitedSerieTenth() const { return FieldByName(u"UnlimitedSerieTenth").GetAsBoolean(); }
  void SetUnlimitedSerieTenth(bool value) { FieldByName(u"UnlimitedSerieTenth").SetAsBoolean(value); }
  bool GetChampionshipTenth() const { return FieldByName(u"ChampionshipTenth").GetAsBoolean(); }
  void SetChampionshipTenth(bool value) { FieldByName(u"ChampionshipTenth").SetAsBoolean(value); }
  int GetSerieSize() const { return FieldByName(u"SerieSize").GetAsInteger(); }
  void SetSerieSize(int value) { FieldByName(u"SerieSize").SetAsInteger(value); }
  int GetExcludeWorstShots() const { return FieldByName(u"ExcludeWorstShots").GetAsInteger(); }
  void SetExcludeWorstShots(int value) { FieldByName(u"ExcludeWorstShots").SetAsInteger(value); }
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

  bool IsMinimumAgeNull() const { return FieldByName(u"MinimumAge").IsNull(); }
  bool IsMaximumAgeNull() const { return FieldByName(u"MaximumAge").IsNull(); }
  void ClearMinimumAge() { FieldByName(u"MinimumAge").Clear(); }
  void ClearMaximumAge() { FieldByName(u"MaximumAge").Clear(); }
  void ClearCategoryID() { FieldByName(u"CategoryID").Clear(); }
};
