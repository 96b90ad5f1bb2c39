#pragma once

// Element names by class for the XML storage: a row, container or field of a
// mapped class is written under the mapped name instead of its own table,
// relation or column name.

#include "framework/named_list.h"

#include <QString>

#include <typeinfo>

class TFwCustomField;
class TFwCustomTransactionObject;

class TFwXMLStorageClassMapping
{
public:
  explicit TFwXMLStorageClassMapping(const QString &elementName) : FElementName(elementName) {}

  const QString &GetElementName() const { return FElementName; }

private:
  QString FElementName;
};

class TFwXMLStorageClassMappings
{
public:
  TFwXMLStorageClassMappings();
  virtual ~TFwXMLStorageClassMappings();
  TFwXMLStorageClassMappings(const TFwXMLStorageClassMappings &) = delete;
  TFwXMLStorageClassMappings &operator=(const TFwXMLStorageClassMappings &) = delete;

  // Maps the class (its name without regard to case) to the element name,
  // replacing an earlier mapping of the class.
  void Add(const QString &className, const QString &elementName);
  // The same for the object's own class.
  void AddForObject(const TFwCustomTransactionObject &object, const QString &elementName);
  // Forgets the mapping of the class; an unmapped class is no error.
  void Remove(const QString &className);
  int GetCount() const { return FMappings.Count(); }

  // The element name of a thing whose own name is `name` (a table or
  // relation name, a column name): the mapped name when the thing's class
  // has a mapping, else `name`. An empty result raises
  // "Name is obligated, but not found for class <class>".
  QString GetElementName(const TFwCustomTransactionObject &thing, const QString &name) const;
  QString GetElementName(const TFwCustomField &field, const QString &name) const;
  QString GetElementName(const QString &className, const QString &name) const;

private:
  QString ElementName(const std::type_info &type, const QString &name) const;

  TFwNamedList<TFwXMLStorageClassMapping> FMappings;
};
