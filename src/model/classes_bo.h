#pragma once

// A class of a category (table Classes): its display text and how many
// prize winners each ranking of it has.

#include "framework/custom_object.h"

class TClassesWrapper : public TFwCustomObject
{
  FW_CLASS(TClassesWrapper)

public:
  TClassesWrapper();

  int GetClassID() const { return FW_FIELD(u"ClassID").GetAsInteger(); }
  void SetClassID(int value) { FW_FIELD(u"ClassID").SetAsInteger(value); }
  int GetCategoryID() const { return FW_FIELD(u"CategoryID").GetAsInteger(); }
  void SetCategoryID(int value) { FW_FIELD(u"CategoryID").SetAsInteger(value); }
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
  int GetDivisorWinners() const { return FW_FIELD(u"DivisorWinners").GetAsInteger(); }
  void SetDivisorWinners(int value) { FW_FIELD(u"DivisorWinners").SetAsInteger(value); }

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
  void ClearClassID() { FW_FIELD(u"ClassID").Clear(); }
};
