#pragma once

// A class of a template category (table TemplateClasses). Its columns carry
// the names of the columns of Classes, so that applying a template copies a
// row by column name.

#include "framework/custom_object.h"

class TTemplateClassWrapper : public TFwCustomObject
{
  FW_CLASS(TTemplateClassWrapper)

public:
  TTemplateClassWrapper();

  int GetTemplateClassID() const { return FieldByName(u"TemplateClassID").GetAsInteger(); }
  void SetTemplateClassID(int value) { FieldByName(u"TemplateClassID").SetAsInteger(value); }
  int GetTemplateCategoryID() const { return FieldByName(u"TemplateCategoryID").GetAsInteger(); }
  void SetTemplateCategoryID(int value) { FieldByName(u"TemplateCategoryID").SetAsInteger(value); }
  // "-" is the single unnamed class of a category.
  QString GetClassCode() const { return FieldByName(u"ClassCode").GetAsString(); }
  void SetClassCode(const QString &value) { FieldByName(u"ClassCode").SetAsString(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }
  int GetShotsOnVisual() const { return FieldByName(u"ShotsOnVisual").GetAsInteger(); }
  void SetShotsOnVisual(int value) { FieldByName(u"ShotsOnVisual").SetAsInteger(value); }
  int GetPerformanceThreshold() const { return FieldByName(u"PerformanceThreshold").GetAsInteger(); }
  void SetPerformanceThreshold(int value) { FieldByName(u"PerformanceThreshold").SetAsInteger(value); }
  int GetPersonalWinners() const { return FieldByName(u"PersonalWinners").GetAsInteger(); }
  void SetPersonalWinners(int value) { FieldByName(u"PersonalWinners").SetAsInteger(value); }
  int GetTeamWinners() const { return FieldByName(u"TeamWinners").GetAsInteger(); }
  void SetTeamWinners(int value) { FieldByName(u"TeamWinners").SetAsInteger(value); }
  int GetUnlimitedSerieWinners() const { return FieldByName(u"UnlimitedSerieWinners").GetAsInteger(); }
  void SetUnlimitedSerieWinners(int value) { FieldByName(u"UnlimitedSerieWinners").SetAsInteger(value); }
  int GetChampionshipWinners() const { return FieldByName(u"ChampionshipWinners").GetAsInteger(); }
  void SetChampionshipWinners(int value) { FieldByName(u"ChampionshipWinners").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key comes from GEN_TEMPLATECLASSID when none is set. There are no
// defaults: whoever creates a template class sets every column.
class TTemplateClassBO : public TTemplateClassWrapper
{
  FW_CLASS(TTemplateClassBO)

public:
  TTemplateClassBO();
};
