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

  int GetTemplateClassID() const { return FW_FIELD(u"TemplateClassID").GetAsInteger(); }
  void SetTemplateClassID(int value) { FW_FIELD(u"TemplateClassID").SetAsInteger(value); }
  int GetTemplateCategoryID() const { return FW_FIELD(u"TemplateCategoryID").GetAsInteger(); }
  void SetTemplateCategoryID(int value) { FW_FIELD(u"TemplateCategoryID").SetAsInteger(value); }
  // "-" is the single unnamed class of a category.
  QString GetClassCode() const { return FW_FIELD(u"ClassCode").GetAsString(); }
  void SetClassCode(const QString &value) { FW_FIELD(u"ClassCode").SetAsString(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }
  int GetShotsOnVisual() const { return FW_FIELD(u"ShotsOnVisual").GetAsInteger(); }
  void SetShotsOnVisual(int value) { FW_FIELD(u"ShotsOnVisual").SetAsInteger(value); }
  int GetPerformanceThreshold() const { return FW_FIELD(u"PerformanceThreshold").GetAsInteger(); }
  void SetPerformanceThreshold(int value) { FW_FIELD(u"PerformanceThreshold").SetAsInteger(value); }
  int GetPersonalWinners() const { return FW_FIELD(u"PersonalWinners").GetAsInteger(); }
  void SetPersonalWinners(int value) { FW_FIELD(u"PersonalWinners").SetAsInteger(value); }
  int GetTeamWinners() const { return FW_FIELD(u"TeamWinners").GetAsInteger(); }
  void SetTeamWinners(int value) { FW_FIELD(u"TeamWinners").SetAsInteger(value); }
  int GetUnlimitedSerieWinners() const { return FW_FIELD(u"UnlimitedSerieWinners").GetAsInteger(); }
  void SetUnlimitedSerieWinners(int value) { FW_FIELD(u"UnlimitedSerieWinners").SetAsInteger(value); }
  int GetChampionshipWinners() const { return FW_FIELD(u"ChampionshipWinners").GetAsInteger(); }
  void SetChampionshipWinners(int value) { FW_FIELD(u"ChampionshipWinners").SetAsInteger(value); }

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
