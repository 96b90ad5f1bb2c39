#pragma once

// The name a competition gives to a discipline type kind 1..6 in its lists
// and prints (table CompetitionDisciplineTypes).

#include "framework/custom_object.h"

class TCompetitionDisciplineTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionDisciplineTypeWrapper)

public:
  TCompetitionDisciplineTypeWrapper();

  int GetCompetitionID() const { return FieldByName(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FieldByName(u"CompetitionID").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FieldByName(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FieldByName(u"DisciplineTypeID").SetAsInteger(value); }
  QString GetDescription() const { return FieldByName(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FieldByName(u"Description").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The caller fills the key: no trigger, no defaults.
class TCompetitionDisciplineTypeBO : public TCompetitionDisciplineTypeWrapper
{
  FW_CLASS(TCompetitionDisciplineTypeBO)
};
