#pragma once

// A class of a category (table Classes): its display text and how many
// prize winners each ranking of it has.

#include "framework/custom_object.h"

class TClassesWrapper : public TFwCustomObject
{
  FW_CLASS(TClassesWrapper)

public:
  TClassesWrapper();

  int GetClassID() const { return FieldByName(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FieldByName(u"ClassID").SetAsInteger(value); }
  int GetCategoryID() const { return FieldByName(u"CategoryID").GetAsInteger(); }
  void SetCategoryID(int value) { FieldByName(u"CategoryID").SetAsInteger(value); }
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
  int GetDivisorWinners() const { return FieldByName(u"DivisorWinners").GetAsInteger(); }
  void SetDivisorWinners(int value) { FieldByName(u"DivisorWinners").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TClassesBO : public TClassesWrapper
{
  FW_CLASS(TClassesBO)

public:
  TClassesBO();

  // The values of a new class: one shot per aiming mark, threshold 999, three
  // prize winners in every ranking. Key, parent key and code are left alone.
  void SetDefaults();
  // The Description, or nothing when it is exactly "-" (a class shown without
  // its own text).
  QString GetDisplayDescription() const;
  // A score of at least the threshold is a performance.
  bool ReachesPerformanceThreshold(int score) const { return score >= GetPerformanceThreshold(); }
  void ClearClassID() { FieldByName(u"ClassID").Clear(); }
};
