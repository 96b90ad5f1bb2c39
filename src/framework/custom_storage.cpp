#include "framework/custom_storage.h"

#include "framework/collection.h"
#include "framework/container.h"
#include "framework/custom_object.h"
#include "framework/exceptions.h"
#include "framework/stream_fields.h"

TFwCustomStorage::TFwCustomStorage() = default;

TFwCustomStorage::~TFwCustomStorage() = default;

bool TFwCustomStorage::LoadFromXML(TFwCustomTransactionObject &root)
{
  return Load(root, nullptr);
}

bool TFwCustomStorage::StoreToXML(TFwCustomTransactionObject &root)
{
  return Store(root, nullptr);
}

void TFwCustomStorage::SetFileName(const QString &fileName)
{
  FFileName = fileName;
  FStorageType = TFwStorageType::File;
}

void TFwCustomStorage::SetStream(QIODevice &stream)
{
  FStream = &stream;
  FStorageType = TFwStorageType::Stream;
}

// ---- class dispatch ---------------------------------------------------------------

bool TFwCustomStorage::Load(TFwCustomTransactionObject &thing, TFwStoragePosition position)
{
  thing.BeforeLoad();
  bool result = false;
  switch (thing.GetTransactionObjectKind())
  {
  case TFwTransactionObjectKind::Object:
    result = LoadObject(static_cast<TFwCustomObject &>(thing), position);
    break;
  case TFwTransactionObjectKind::Container:
    result = LoadContainer(static_cast<TFwCustomContainer &>(thing), position);
    break;
  case TFwTransactionObjectKind::Collection:
    result = LoadCollection(static_cast<TFwCustomCollection &>(thing), position);
    break;
  default:
    throw EFwException(QStringLiteral("Unknown transaction-object ") + thing.ClassName() +
                       QStringLiteral(" on load"));
  }
  thing.AfterLoad();
  return result;
}

bool TFwCustomStorage::Store(TFwCustomTransactionObject &thing, TFwStoragePosition position)
{
  thing.BeforeStore();
  bool result = false;
  switch (thing.GetTransactionObjectKind())
  {
  case TFwTransactionObjectKind::Object:
    result = StoreObject(static_cast<TFwCustomObject &>(thing), position);
    break;
  case TFwTransactionObjectKind::Container:
    result = StoreContainer(static_cast<TFwCustomContainer &>(thing), position);
    break;
  case TFwTransactionObjectKind::Collection:
    result = StoreCollection(static_cast<TFwCustomCollection &>(thing), position);
    break;
  default:
    throw EFwException(QStringLiteral("Unknown transaction-object ") + thing.ClassName() +
                       QStringLiteral(" on store"));
  }
  thing.AfterStore();
  return result;
}

// ---- hooks --------------------------------------------------------------------------

void TFwCustomStorage::AfterLoadCollection(TFwCustomCollection &)
{
}

void TFwCustomStorage::AfterLoadContainer(TFwCustomContainer &)
{
}

void TFwCustomStorage::AfterLoadField(TFwCustomField &)
{
}

void TFwCustomStorage::AfterLoadObject(TFwCustomObject &)
{
}

void TFwCustomStorage::AfterStoreCollection(TFwCustomCollection &)
{
}

void TFwCustomStorage::AfterStoreContainer(TFwCustomContainer &)
{
}

void TFwCustomStorage::AfterStoreField(TFwCustomField &)
{
}

void TFwCustomStorage::AfterStoreObject(TFwCustomObject &)
{
}

bool TFwCustomStorage::BeforeLoadCollection(TFwCustomCollection &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeLoadContainer(TFwCustomContainer &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeLoadField(TFwCustomField &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeLoadObject(TFwCustomObject &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeStoreCollection(TFwCustomCollection &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeStoreContainer(TFwCustomContainer &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeStoreField(TFwCustomField &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::BeforeStoreObject(TFwCustomObject &, TFwStoragePosition &)
{
  return true;
}

bool TFwCustomStorage::FindChild(TFwStorageIterateContext &, TFwCustomTransactionObject &,
                                 TFwStoragePosition &, TFwStoragePosition, TFwCustomTransactionObject *)
{
  return false;
}

// ---- walks ----------------------------------------------------------------------------

bool TFwCustomStorage::LoadObject(TFwCustomObject &object, TFwStoragePosition position)
{
  object.MarkNew();
  if (!BeforeLoadObject(object, position))
    return false;
  TFwFieldList &fields = object.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    TFwCustomField &field = fields.GetField(i);
    TFwStoragePosition fieldPosition = position;
    if (BeforeLoadField(field, fieldPosition))
    {
      LoadField(field, fieldPosition);
      AfterLoadField(field);
    }
  }
  TFwContainerRelations &relations = object.GetRelations();
  for (int i = 0; i < relations.GetCount(); ++i)
  {
    TFwCustomContainer *container = relations.GetRelation(i)->GetContainer();
    TFwStorageIterateContext context;
    TFwStoragePosition childPosition = nullptr;
    if (FindChild(context, object, childPosition, position, container))
      Load(*container, childPosition);
  }
  object.MarkExisting();
  object.AcceptChanges();
  AfterLoadObject(object);
  return true;
}

bool TFwCustomStorage::LoadContainer(TFwCustomContainer &container, TFwStoragePosition position)
{
  container.Clear();
  if (!BeforeLoadContainer(container, position))
    return false;
  TFwStorageIterateContext context;
  for (;;)
  {
    TFwStoragePosition itemPosition = nullptr;
    if (!FindChild(context, container, itemPosition, position, nullptr))
      break;
    // A refused item stays in the container, new and unloaded.
    Load(*container.Add(), itemPosition);
    context.Next();
  }
  AfterLoadContainer(container);
  return true;
}

bool TFwCustomStorage::LoadCollection(TFwCustomCollection &collection, TFwStoragePosition position)
{
  if (!BeforeLoadCollection(collection, position))
    return false;
  bool result = true;
  TFwStorageIterateContext context;
  for (int i = 0; i < collection.GetCount(); ++i)
  {
    TFwCustomTransactionObject *member = collection.GetMember(i);
    TFwStoragePosition memberPosition = nullptr;
    if (FindChild(context, collection, memberPosition, position, member))
    {
      if (!Load(*member, memberPosition))
        result = false;
    }
    else
    {
      result = false;
    }
    context.Next();
  }
  AfterLoadCollection(collection);
  return result;
}

bool TFwCustomStorage::StoreObject(TFwCustomObject &object, TFwStoragePosition position)
{
  if (!BeforeStoreObject(object, position))
    return false;
  TFwFieldList &fields = object.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    TFwCustomField &field = fields.GetField(i);
    TFwStoragePosition fieldPosition = position;
    if (BeforeStoreField(field, fieldPosition))
    {
      StoreField(field, fieldPosition);
      AfterStoreField(field);
    }
  }
  TFwContainerRelations &relations = object.GetRelations();
  for (int i = 0; i < relations.GetCount(); ++i)
    Store(*relations.GetRelation(i)->GetContainer(), position);
  AfterStoreObject(object);
  return true;
}

bool TFwCustomStorage::StoreContainer(TFwCustomContainer &container, TFwStoragePosition position)
{
  if (!BeforeStoreContainer(container, position))
    return true;
  bool result = true;
  for (int i = 0; i < container.GetCount(); ++i)
    if (!Store(*container.GetItem(i), position))
      result = false;
  AfterStoreContainer(container);
  return result;
}

bool TFwCustomStorage::StoreCollection(TFwCustomCollection &collection, TFwStoragePosition position)
{
  if (!BeforeStoreCollection(collection, position))
    return false;
  bool result = true;
  for (int i = 0; i < collection.GetCount(); ++i)
    if (!Store(*collection.GetMember(i), position))
      result = false;
  AfterStoreCollection(collection);
  return result;
}

// ---- field dispatch ---------------------------------------------------------------------

void TFwCustomStorage::LoadField(TFwCustomField &field, TFwStoragePosition position)
{
  switch (field.GetFieldType())
  {
  case TFwFieldType::String:
    LoadStringField(static_cast<TFwStringField &>(field), position);
    break;
  case TFwFieldType::Int64:
    LoadInt64Field(static_cast<TFwInt64Field &>(field), position);
    break;
  case TFwFieldType::Integer:
    LoadIntegerField(static_cast<TFwIntegerField &>(field), position);
    break;
  case TFwFieldType::Number:
    LoadNumberField(static_cast<TFwNumberField &>(field), position);
    break;
  case TFwFieldType::DateTime:
    LoadDateTimeField(static_cast<TFwDateTimeField &>(field), position);
    break;
  case TFwFieldType::Boolean:
    LoadBooleanField(static_cast<TFwBooleanField &>(field), position);
    break;
  case TFwFieldType::Variant:
    LoadVariantField(static_cast<TFwVariantField &>(field), position);
    break;
  case TFwFieldType::MemoryStream:
    LoadMemoryStreamField(static_cast<TFwMemoryStreamField &>(field), position);
    break;
  default:
    break;
  }
}

void TFwCustomStorage::StoreField(TFwCustomField &field, TFwStoragePosition position)
{
  if (field.IsNull())
  {
    StoreNullField(field, position);
    return;
  }
  switch (field.GetFieldType())
  {
  case TFwFieldType::String:
    StoreStringField(static_cast<TFwStringField &>(field), position);
    break;
  case TFwFieldType::Int64:
    StoreInt64Field(static_cast<TFwInt64Field &>(field), position);
    break;
  case TFwFieldType::Integer:
    StoreIntegerField(static_cast<TFwIntegerField &>(field), position);
    break;
  case TFwFieldType::Number:
    StoreNumberField(static_cast<TFwNumberField &>(field), position);
    break;
  case TFwFieldType::DateTime:
    StoreDateTimeField(static_cast<TFwDateTimeField &>(field), position);
    break;
  case TFwFieldType::Boolean:
    StoreBooleanField(static_cast<TFwBooleanField &>(field), position);
    break;
  case TFwFieldType::Variant:
    StoreVariantField(static_cast<TFwVariantField &>(field), position);
    break;
  case TFwFieldType::MemoryStream:
    StoreMemoryStreamField(static_cast<TFwMemoryStreamField &>(field), position);
    break;
  default:
    break;
  }
}
