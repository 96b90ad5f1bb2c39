#pragma once

// Building filters in tests: the participant fields, and comparisons on them.

#include <gtest/gtest.h>

#include "entry/vn_filter.h"

inline TVnFilterExpressionList &Fields()
{
  static TVnFilterExpressionList fields;
  if (fields.GetCount() == 0)
    AddParticipantFilterFields(fields);
  return fields;
}

// A comparison on a participant field, appended to a group or negated.
template <class TParent>
inline TVnFilterComparison *Compare(TParent &group, const QString &field, TVnComparisonOperator op,
                                    const QVariant &value = QVariant())
{
  TVnFilterComparison *comparison = group.AddComparison(op);
  const TVnFilterExpression *source = Fields().FindByName(field);
  EXPECT_NE(source, nullptr) << field.toStdString();
  if (source)
    comparison->GetExpression().Assign(*source);
  comparison->SetValue(value);
  return comparison;
}
