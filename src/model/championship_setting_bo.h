#pragma once

// The two championship score formulas of a competition (table
// ChampionshipSettings; one row per competition, keyed by the competition).

#include "framework/custom_object.h"

class TChampionshipSettingWrapper : public TFwCustomObject
{
  FW_CLASS(TChampionshipSettingWrapper)

public:
  TChampionshipSettingWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  QString GetFormula1() const { return FW_FIELD(u"Formula1").GetAsString(); }
  void SetFormula1(const QString &value) { FW_FIELD(u"Formula1").SetAsString(value); }
  QString GetFormula2() const { return FW_FIELD(u"Formula2").GetAsString(); }
  void SetFormula2(const QString &value) { FW_FIELD(u"Formula2").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// A new row counts the first five series of each of the three positions;
// the second formula is empty. The caller fills the key: no trigger. A load
// that finds no row leaves the formulas as they were.
class TChampionshipSettingBO : public TChampionshipSettingWrapper
{
  FW_CLASS(TChampionshipSettingBO)

public:
  TChampionshipSettingBO();

  static QString DefaultFormula1();
};
