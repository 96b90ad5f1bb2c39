#pragma once

// Triggers run by the transaction at four points of every load and store of a
// row object. The one trigger class of the system fills a new row's key from
// a database generator just before the row is stored.

#include "framework/named_list.h"

#include <QString>

#include <memory>

class TFwCustomObject;
class TFwCustomTransaction;

enum class TFwTriggerPhase : quint8
{
  BeforeLoad = 0,  // before the object's BeforeLoad hook
  AfterLoad = 1,   // before the object's AfterLoad hook
  BeforeStore = 2, // before the object's BeforeStore hook
  AfterStore = 3,  // before the object's AfterStore hook
};

class TCustomTrigger
{
public:
  TCustomTrigger();
  virtual ~TCustomTrigger();
  TCustomTrigger(const TCustomTrigger &) = delete;
  TCustomTrigger &operator=(const TCustomTrigger &) = delete;

  // Copies the other trigger's settings (the base has none).
  virtual void Assign(const TCustomTrigger &other);
  // A new trigger of the same class with the same settings.
  virtual std::unique_ptr<TCustomTrigger> Clone() const;

protected:
  virtual std::unique_ptr<TCustomTrigger> NewInstance() const = 0;
};

class TFwObjectTransactionTrigger : public TCustomTrigger
{
public:
  // Runs the trigger for one phase of one row object.
  virtual void Execute(TFwTriggerPhase phase, TFwCustomObject &object, TFwCustomTransaction &transaction) = 0;
};

// Before a new row is stored, puts the next value of Generator into KeyField
// when the key is null or not greater than 0; a positive key is kept.
class TFwSequenceTrigger : public TFwObjectTransactionTrigger
{
public:
  TFwSequenceTrigger(const QString &keyField, const QString &generator, int increment);

  void Execute(TFwTriggerPhase phase, TFwCustomObject &object, TFwCustomTransaction &transaction) override;
  void Assign(const TCustomTrigger &other) override;

  const QString &GetKeyField() const { return FKeyField; }
  const QString &GetGenerator() const { return FGenerator; }
  int GetIncrement() const { return FIncrement; }

protected:
  std::unique_ptr<TCustomTrigger> NewInstance() const override;

private:
  QString FKeyField;
  QString FGenerator;
  int FIncrement;
};

// Named triggers, kept in the order of their names (without regard to case);
// that is the order they run in. The list owns its triggers.
class TFwTriggerList
{
public:
  TFwTriggerList();
  virtual ~TFwTriggerList();
  TFwTriggerList(const TFwTriggerList &) = delete;
  TFwTriggerList &operator=(const TFwTriggerList &) = delete;

  virtual void ClearTriggers();
  // A name already present raises the list's duplicate error.
  virtual TCustomTrigger *AddTrigger(const QString &name, std::unique_ptr<TCustomTrigger> trigger);
  // Takes the trigger out; an unknown name raises the list index error.
  virtual std::unique_ptr<TCustomTrigger> RemoveTrigger(const QString &name);
  // ClearTriggers, then a Clone of every trigger of the other list.
  virtual void Assign(const TFwTriggerList &other);

  TCustomTrigger *GetTrigger(int index) const { return FTriggers.Object(index); }
  const QString &GetName(int index) const { return FTriggers.Name(index); }
  int GetCount() const { return FTriggers.Count(); }

private:
  TFwNamedList<TCustomTrigger> FTriggers;
};
