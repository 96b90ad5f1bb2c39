#pragma once

// The common base of everything a transaction can load or store: row
// objects, containers and collections.

#include "framework/triggers.h"

#include <QString>

#include <memory>

enum class TFwTransactionObjectKind : quint8
{
  Other,
  Object,
  Container,
  Collection,
};

class TFwCustomTransactionObject
{
public:
  TFwCustomTransactionObject();
  virtual ~TFwCustomTransactionObject();
  TFwCustomTransactionObject(const TFwCustomTransactionObject &) = delete;
  TFwCustomTransactionObject &operator=(const TFwCustomTransactionObject &) = delete;

  // Hooks the transaction calls around loading and storing this thing
  // (after the triggers of the same phase). Overrides call the inherited
  // hook first.
  virtual void BeforeLoad();
  virtual void AfterLoad();
  virtual void BeforeStore();
  virtual void AfterStore();

  // The table name of a row object; the relation name of a relation's
  // container.
  const QString &GetName() const { return FName; }
  void SetName(const QString &name) { FName = name; }
  TFwTriggerList &GetTriggers() { return FTriggers; }
  const TFwTriggerList &GetTriggers() const { return FTriggers; }

  // The class name of the object ("TParticipantBO"), for messages.
  QString ClassName() const;

  virtual TFwTransactionObjectKind GetTransactionObjectKind() const
  {
    return TFwTransactionObjectKind::Other;
  }

  // Virtual constructor: a new default-constructed object of this object's
  // own class. Classes that are cloned declare it with FW_CLASS.
  virtual std::unique_ptr<TFwCustomTransactionObject> NewInstance() const;

  // A weak reference that expires when this object is freed: a transaction
  // that must give rows their state back after a rollback keeps one, so it
  // never touches a row its owner has freed meanwhile.
  std::weak_ptr<void> GetLifeToken() const;

private:
  QString FName;
  TFwTriggerList FTriggers;
  mutable std::shared_ptr<char> FLifeToken;
};

// Gives a class its virtual constructor (used by Clone of rows and
// containers). Put it at the top of the class body.
#define FW_CLASS(Class)                                                                                      \
public:                                                                                                      \
  std::unique_ptr<TFwCustomTransactionObject> NewInstance() const override                                   \
  {                                                                                                          \
    return std::make_unique<Class>();                                                                        \
  }                                                                                                          \
                                                                                                             \
private:

// The name of a C++ class without its namespaces.
QString FwTypeName(const std::type_info &type);
