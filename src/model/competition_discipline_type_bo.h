#pragma once

// The name a competition gives to a discipline type kind 1..6 in its lists
// and prints (table CompetitionDisciplineTypes).

#include "framework/custom_object.h"

class TCompetitionDisciplineTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TCompetitionDisciplineTypeWrapper)

public:
  TCompetitionDisciplineTypeWrapper();

  int GetCompetitionID() const { return FW_FIELD(u"CompetitionID").GetAsInteger(); }
  void SetCompetitionID(int value) { FW_FIELD(u"CompetitionID").SetAsInteger(value); }
  int GetDisciplineTypeID() const { return FW_FIELD(u"DisciplineTypeID").GetAsInteger(); }
  void SetDisciplineTypeID(int value) { FW_FIELD(u"DisciplineTypeID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The caller fills the key: no trigger, no defaults.
class TCompetitionDisciplineTypeBO : public TCompetitionDisciplineTypeWrapper
{
  FW_CLASS(TCompetitionDisciplineTypeBO)
};
