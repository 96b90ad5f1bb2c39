#pragma once

// The transaction: the only way the system loads and stores rows, containers
// and collections. This base holds what does not depend on SQL: dispatch by
// kind, the trigger phases and the hooks around every load and store, and the
// order in which collections and containers store their members. The SQL
// transaction builds on it with statement generation; a connection layer
// supplies the database operations.

#include "framework/triggers.h"

#include <QString>

class TFwCustomConnection;
class TFwCustomTransactionObject;
class TFwCustomObject;
class TFwCustomContainer;
class TFwCustomCollection;

class TFwCustomTransaction
{
public:
  // Registers with the connection (when there is one) until freed.
  explicit TFwCustomTransaction(TFwCustomConnection *connection);
  virtual ~TFwCustomTransaction();
  TFwCustomTransaction(const TFwCustomTransaction &) = delete;
  TFwCustomTransaction &operator=(const TFwCustomTransaction &) = delete;

  TFwCustomConnection *GetConnection() const { return FConnection; }

  // Called when the connection has opened / is about to close.
  virtual void NotifyConnected();
  virtual void NotifyDisconnected();

  // Every member in order through Load; true only when all are true.
  virtual bool LoadCollection(TFwCustomCollection &collection);
  virtual bool LoadContainer(TFwCustomContainer &container) = 0;
  virtual bool LoadObject(TFwCustomObject &object) = 0;
  // Every member in order through Store; true only when all are true.
  virtual bool StoreCollection(TFwCustomCollection &collection);
  // First every row marked deleted, in order, then every other row, in
  // order, each through Store (so each runs its triggers and hooks); true
  // only when all are true. Store then runs the container's AfterStore,
  // which drops the deleted rows.
  virtual bool StoreContainer(TFwCustomContainer &container);
  virtual bool StoreObject(TFwCustomObject &object) = 0;

  // Runs the object's triggers for the phase, in list order (alphabetical by
  // name). Only row objects run triggers, and only object-transaction
  // triggers.
  virtual void ExecuteTriggers(TFwTriggerPhase phase, TFwCustomTransactionObject &object);

  virtual bool InTransaction() = 0;
  virtual void Start() = 0;
  virtual void Rollback() = 0;
  virtual void Commit() = 0;
  // Advances the generator by the increment and returns its new value.
  virtual qint64 GetGeneratorValue(const QString &generator, int increment) = 0;

  // Triggers (phase 0), BeforeLoad, the load by kind, triggers (phase 1),
  // AfterLoad; returns the load's result. Something that is neither row,
  // container nor collection raises
  // "Unknown transaction-object <class> on load".
  virtual bool Load(TFwCustomTransactionObject &object);
  // The same with phases 2 and 3, BeforeStore and AfterStore.
  virtual bool Store(TFwCustomTransactionObject &object);

private:
  friend class TFwCustomConnection;

  TFwCustomConnection *FConnection;
};
