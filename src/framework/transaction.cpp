#include "framework/transaction.h"

#include "framework/collection.h"
#include "framework/connection.h"
#include "framework/container.h"
#include "framework/custom_object.h"
#include "framework/exceptions.h"

#include <vector>

TFwCustomTransaction::TFwCustomTransaction(TFwCustomConnection *connection) : FConnection(connection)
{
  if (FConnection)
    FConnection->RegisterTransaction(this);
}

TFwCustomTransaction::~TFwCustomTransaction()
{
  if (FConnection)
    FConnection->UnregisterTransaction(this);
}

void TFwCustomTransaction::NotifyConnected()
{
}

void TFwCustomTransaction::NotifyDisconnected()
{
}

bool TFwCustomTransaction::LoadCollection(TFwCustomCollection &collection)
{
  bool result = true;
  for (int i = 0; i < collection.GetCount(); ++i)
  {
    if (!Load(*collection.GetMember(i)))
      result = false;
  }
  return result;
}

bool TFwCustomTransaction::StoreCollection(TFwCustomCollection &collection)
{
  bool result = true;
  for (int i = 0; i < collection.GetCount(); ++i)
  {
    if (!Store(*collection.GetMember(i)))
      result = false;
  }
  return result;
}

bool TFwCustomTransaction::StoreContainer(TFwCustomContainer &container)
{
  // Which rows are deleted is decided before anything is stored: a deleted
  // row is new once its DELETE ran, and must not be stored again.
  std::vector<TFwCustomObject *> deleted;
  std::vector<TFwCustomObject *> others;
  const int count = container.GetCount();
  deleted.reserve(count);
  others.reserve(count);
  for (int i = 0; i < count; ++i)
  {
    TFwCustomObject *row = container.GetItem(i);
    (row->IsDeleted() ? deleted : others).push_back(row);
  }
  bool result = true;
  for (TFwCustomObject *row : deleted)
  {
    if (!Store(*row))
      result = false;
  }
  for (TFwCustomObject *row : others)
  {
    if (!Store(*row))
      result = false;
  }
  return result;
}

void TFwCustomTransaction::ExecuteTriggers(TFwTriggerPhase phase, TFwCustomTransactionObject &object)
{
  if (object.GetTransactionObjectKind() != TFwTransactionObjectKind::Object)
    return;
  TFwTriggerList &triggers = object.GetTriggers();
  const int count = triggers.GetCount();
  if (count == 0)
    return;
  auto &row = static_cast<TFwCustomObject &>(object);
  for (int i = 0; i < count; ++i)
  {
    if (auto *trigger = dynamic_cast<TFwObjectTransactionTrigger *>(triggers.GetTrigger(i)))
      trigger->Execute(phase, row, *this);
  }
}

bool TFwCustomTransaction::Load(TFwCustomTransactionObject &object)
{
  ExecuteTriggers(TFwTriggerPhase::BeforeLoad, object);
  object.BeforeLoad();
  bool result;
  switch (object.GetTransactionObjectKind())
  {
  case TFwTransactionObjectKind::Object:
    result = LoadObject(static_cast<TFwCustomObject &>(object));
    break;
  case TFwTransactionObjectKind::Container:
    result = LoadContainer(static_cast<TFwCustomContainer &>(object));
    break;
  case TFwTransactionObjectKind::Collection:
    result = LoadCollection(static_cast<TFwCustomCollection &>(object));
    break;
  default:
    throw EFwException(QStringLiteral("Unknown transaction-object ") + object.ClassName() +
                       QStringLiteral(" on load"));
  }
  ExecuteTriggers(TFwTriggerPhase::AfterLoad, object);
  object.AfterLoad();
  return result;
}

bool TFwCustomTransaction::Store(TFwCustomTransactionObject &object)
{
  ExecuteTriggers(TFwTriggerPhase::BeforeStore, object);
  object.BeforeStore();
  bool result;
  switch (object.GetTransactionObjectKind())
  {
  case TFwTransactionObjectKind::Object:
    result = StoreObject(static_cast<TFwCustomObject &>(object));
    break;
  case TFwTransactionObjectKind::Container:
    result = StoreContainer(static_cast<TFwCustomContainer &>(object));
    break;
  case TFwTransactionObjectKind::Collection:
    result = StoreCollection(static_cast<TFwCustomCollection &>(object));
    break;
  default:
    throw EFwException(QStringLiteral("Unknown transaction-object ") + object.ClassName() +
                       QStringLiteral(" on store"));
  }
  ExecuteTriggers(TFwTriggerPhase::AfterStore, object);
  object.AfterStore();
  return result;
}
