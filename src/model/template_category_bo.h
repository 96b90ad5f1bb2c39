#pragma once

// A category of a template discipline (table TemplateCategories): who may
// enter and how many shots count. Its columns carry the names of the
// columns of Categories, so that applying a template copies a row by column
// name.

#include "framework/custom_object.h"
#include "model/model_types.h"

class TTemplateCategoryWrapper : public TFwCustomObject
{
  FW_CLASS(TTemplateCategoryWrapper)

public:
  TTemplateCategoryWrapper();

  int GetTemplateCategoryID() const { return FW_FIELD(u"TemplateCategoryID").GetAsInteger(); }
  void SetTemplateCategoryID(int value) { FW_FIELD(u"TemplateCategoryID").SetAsInteger(value); }
  int GetTemplateDisciplineID() const { return FW_FIELD(u"TemplateDisciplineID").GetAsInteger(); }
  void SetTemplateDisciplineID(int value) { FW_FIELD(u"TemplateDisciplineID").SetAsInteger(value); }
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
  qint64 GetPersonalPrice() const { return FW_FIELD(u"PersonalPrice").GetAsInt64(); }
  void SetPersonalPrice(qint64 value) { FW_FIELD(u"PersonalPrice").SetAsInt64(value); }
  int GetTeamShots() const { return FW_FIELD(u"TeamShots").GetAsInteger(); }
  void SetTeamShots(int value) { FW_FIELD(u"TeamShots").SetAsInteger(value); }
  bool GetTeamTenth() const { return FW_FIELD(u"TeamTenth").GetAsBoolean(); }
  void SetTeamTenth(bool value) { FW_FIELD(u"TeamTenth").SetAsBoolean(value); }
  qint64 GetTeamPrice() const { return FW_FIELD(u"TeamPrice").GetAsInt64(); }
  void SetTeamPrice(qint64 value) { FW_FIELD(u"TeamPrice").SetAsInt64(value); }
  int GetShootersInTeam() const { return FW_FIELD(u"ShootersInTeam").GetAsInteger(); }
  void SetShootersInTeam(int value) { FW_FIELD(u"ShootersInTeam").SetAsInteger(value); }
  int GetMaxShootersInTeam() const { return FW_FIELD(u"MaxShootersInTeam").GetAsInteger(); }
  void SetMaxShootersInTeam(int value) { FW_FIELD(u"MaxShootersInTeam").SetAsInteger(value); }
  bool GetUnlimitedSerieTenth() const { return FW_FIELD(u"UnlimitedSerieTenth").GetAsBoolean(); }
  void SetUnlimitedSerieTenth(bool value) { FW_FIELD(u"UnlimitedSerieTenth").SetAsBoolean(value); }
  qint64 GetUnlimitedSeriePrice() const { return FW_FIELD(u"UnlimitedSeriePrice").GetAsInt64(); }
  void SetUnlimitedSeriePrice(qint64 value) { FW_FIELD(u"UnlimitedSeriePrice").SetAsInt64(value); }
  bool GetChampionshipTenth() const { return FW_FIELD(u"ChampionshipTenth").GetAsBoolean(); }
  void SetChampionshipTenth(bool value) { FW_FIELD(u"ChampionshipTenth").SetAsBoolean(value); }
  qint64 GetChampionshipPrice() const { return FW_FIELD(u"ChampionshipPrice").GetAsInt64(); }
  void SetChampionshipPrice(qint64 value) { FW_FIELD(u"ChampionshipPrice").SetAsInt64(value); }
  int GetSerieSize() const { return FW_FIELD(u"SerieSize").GetAsInteger(); }
  void SetSerieSize(int value) { FW_FIELD(u"SerieSize").SetAsInteger(value); }
  int GetExcludeWorstShots() const { return FW_FIELD(u"ExcludeWorstShots").GetAsInteger(); }
  void SetExcludeWorstShots(int value) { FW_FIELD(u"ExcludeWorstShots").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key comes from GEN_TEMPLATECATEGORYID when none is set.
class TTemplateCategoryBO : public TTemplateCategoryWrapper
{
  FW_CLASS(TTemplateCategoryBO)

public:
  TTemplateCategoryBO();

  // The values of a new category: age not measured over the year, no age
  // bounds and no prices, empty description, both sexes, 40 shots
  // individual and in a team, series of 10, teams of 3 out of at most 3,
  // whole points everywhere, no shots excluded.
  void SetDefaults();
  // "M" men, "F" women (either case), anything else both.
  TCategorySexType GetSexType() const;
  // 0 "M", 1 "F", any other value "B".
  void SetSexKind(int value);
  // 0 measures the age over the calendar year; any other value the KNSA way.
  void SetAgeMeasureType(int value) { SetAgeMeasuredOnYear(value == amtYear); }
  bool IsMinimumAgeNull() const { return FW_FIELD(u"MinimumAge").IsNull(); }
  bool IsMaximumAgeNull() const { return FW_FIELD(u"MaximumAge").IsNull(); }
};
