#include "framework/xml_storage_class_mappings.h"

#include "framework/exceptions.h"
#include "framework/transaction_object.h"
#include "framework/typed_fields.h"

#include <memory>

TFwXMLStorageClassMappings::TFwXMLStorageClassMappings() = default;

TFwXMLStorageClassMappings::~TFwXMLStorageClassMappings() = default;

void TFwXMLStorageClassMappings::Add(const QString &className, const QString &elementName)
{
  Remove(className);
  FMappings.Add(className, std::make_unique<TFwXMLStorageClassMapping>(elementName));
}

void TFwXMLStorageClassMappings::AddForObject(const TFwCustomTransactionObject &object,
                                              const QString &elementName)
{
  Add(object.ClassName(), elementName);
}

void TFwXMLStorageClassMappings::Remove(const QString &className)
{
  const int index = FMappings.IndexOf(className);
  if (index >= 0)
    FMappings.Delete(index);
}

QString TFwXMLStorageClassMappings::GetElementName(const TFwCustomTransactionObject &thing,
                                                   const QString &name) const
{
  return ElementName(typeid(thing), name);
}

QString TFwXMLStorageClassMappings::GetElementName(const TFwCustomField &field, const QString &name) const
{
  return ElementName(typeid(field), name);
}

QString TFwXMLStorageClassMappings::GetElementName(const QString &className, const QString &name) const
{
  QString result = name;
  const int index = FMappings.IndexOf(className);
  if (index >= 0)
    result = FMappings.At(index)->GetElementName();
  if (result.isEmpty())
    throw EFwException(QStringLiteral("Name is obligated, but not found for class ") + className);
  return result;
}

QString TFwXMLStorageClassMappings::ElementName(const std::type_info &type, const QString &name) const
{
  // Every field of every row asks: the class name is only needed when some
  // class is mapped or the name is missing.
  if (FMappings.Count() == 0 && !name.isEmpty())
    return name;
  return GetElementName(FwTypeName(type), name);
}
