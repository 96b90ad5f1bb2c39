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

  int GetTemplateCategoryID() const { return FieldByName(u"TemplateCategoryID").GetAsInteger(); }
  void SetTemplateCategoryID(int value) { FieldByName(u"TemplateCategoryID").SetAsInteger(value); }
  int GetTemplateDisciplineID() const { return FieldByName(u"TemplateDisciplineID").GetAsInteger(); }
  void SetTemplateDisciplineID(int value) { FieldByName(u"TemplateDisciplineID").SetAsInteger(value); }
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
  qint64 GetPersonalPrice() const { return FieldByName(u"PersonalPrice").GetAsInt64(); }
  void SetPersonalPrice(qint64 value) { FieldByName(u"PersonalPrice").SetAsInt64(value); }
  int GetTeamShots() const { return FieldByName(u"TeamShots").GetAsInteger(); }
  void SetTeamShots(int value) { FieldByName(u"TeamShots").SetAsInteger(value); }
  bool GetTeamTenth() const { return FieldByName(u"TeamTenth").GetAsBoolean(); }
  void SetTeamTenth(bool value) { FieldByName(u"TeamTenth").SetAsBoolean(value); }
  qint64 GetTeamPrice() const { return FieldByName(u"TeamPrice").GetAsInt64(); }
  void SetTeamPrice(qint64 value) { FieldByName(u"TeamPrice").SetAsInt64(value); }
  int GetShootersInTeam() const { return FieldByName(u"ShootersInTeam").GetAsInteger(); }
  void SetShootersInTeam(int value) { FieldByName(u"ShootersInTeam").SetAsInteger(value); }
  int GetMaxShootersInTeam() const { return FieldByName(u"MaxShootersInTeam").GetAsInteger(); }
  void SetMaxShootersInTeam(int value) { FieldByName(u"MaxShootersInTeam").SetAsInteger(value); }
  bool GetUnlimitedSerieTenth() const { return FieldByName(u"UnlimitedSerieTenth").GetAsBoolean(); }
  void SetUnlimitedSerieTenth(bool value) { FieldByName(u"UnlimitedSerieTenth").SetAsBoolean(value); }
  qint64 GetUnlimitedSeriePrice() const { return FieldByName(u"UnlimitedSeriePrice").GetAsInt64(); }
  void SetUnlimitedSeriePrice(qint64 value) { FieldByName(u"UnlimitedSeriePrice").SetAsInt64(value); }
  bool GetChampionshipTenth() const { return FieldByName(u"ChampionshipTenth").GetAsBoolean(); }
  void SetChampionshipTenth(bool value) { FieldByName(u"ChampionshipTenth").SetAsBoolean(value); }
  qint64 GetChampionshipPrice() const { return FieldByName(u"ChampionshipPrice").GetAsInt64(); }
  void SetChampionshipPrice(qint64 value) { FieldByName(u"ChampionshipPrice").SetAsInt64(value); }
  int GetSerieSize() const { return FieldByName(u"SerieSize").GetAsInteger(); }
  void SetSerieSize(int value) { FieldByName(u"SerieSize").SetAsInteger(value); }
  int GetExcludeWorstShots() const { return FieldByName(u"ExcludeWorstShots").GetAsInteger(); }
  void SetExcludeWorstShots(int value) { FieldByName(u"ExcludeWorstShots").SetAsInteger(value); }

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
  bool IsMinimumAgeNull() const { return FieldByName(u"MinimumAge").IsNull(); }
  bool IsMaximumAgeNull() const { return FieldByName(u"MaximumAge").IsNull(); }
};
