#pragma once

// Variant values of fields and filter expressions. Two absent states are kept
// apart, as the platform does: "unassigned" (QVariant(), never given a value;
// reads as 0, false or empty text) and Null (a value known to be absent;
// reading it as a number or text is an error).

#include "framework/number_format.h"

#include <QVariant>

// The Null value (shared, cheap to copy).
const QVariant &VarNull();
inline bool VarIsNull(const QVariant &v)
{
  return v.typeId() == QMetaType::Nullptr;
}
inline bool VarIsEmpty(const QVariant &v)
{
  return !v.isValid();
}
inline bool VarIsNullOrEmpty(const QVariant &v)
{
  return !v.isValid() || v.typeId() == QMetaType::Nullptr;
}
// Integer kinds of any width.
bool VarIsOrdinal(const QVariant &v);
// Integer kinds, float kinds.
bool VarIsNumeric(const QVariant &v);
bool VarIsText(const QVariant &v);

// The platform's name of the variant's kind ("Null", "Integer", "String", ...).
QString VarTypeName(const QVariant &v);

// Conversions with the platform's rules: unassigned reads as 0 / false /
// empty text; Null and unconvertible values raise EVariantError
// "Could not convert variant of type (<kind>) into type (<kind>)"; a
// floating value becomes an integer by Round (half to even); true is 1.
int VarToInteger(const QVariant &v);
qint64 VarToInt64(const QVariant &v);
double VarToFloat(const QVariant &v);
bool VarToBoolean(const QVariant &v);
TDateTime VarToDateTime(const QVariant &v);
QString VarToString(const QVariant &v);
// Like VarToString, but Null gives empty text.
QString VarToStr(const QVariant &v);

// Equality as used by the modified test: numbers compare by value whatever
// their width, texts case-sensitively, unassigned equals only unassigned and
// Null only Null.
bool VarSameValue(const QVariant &a, const QVariant &b);
