#pragma once

// The name of one discipline type kind (table DisciplineTypes): 1 personal,
// 2 team, 3 unlimited series, 4 championship, 5 interval, 6 divisor. The key
// is the kind itself, so there is no generator. The reference data writes
// the rows; everything else reads them by SQL.

#include "framework/custom_object.h"

class TDisciplineTypeWrapper : public TFwCustomObject
{
  FW_CLASS(TDisciplineTypeWrapper)

public:
  TDisciplineTypeWrapper();

  void SetDisciplineTypeID(int value) { FW_FIELD(u"DisciplineTypeID").SetAsInteger(value); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class TDisciplineTypeBO : public TDisciplineTypeWrapper
{
  FW_CLASS(TDisciplineTypeBO)
};
