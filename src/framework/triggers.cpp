#include "framework/triggers.h"

#include "framework/custom_object.h"
#include "framework/transaction.h"

TCustomTrigger::TCustomTrigger() = default;
TCustomTrigger::~TCustomTrigger() = default;

void TCustomTrigger::Assign(const TCustomTrigger &)
{
}

std::unique_ptr<TCustomTrigger> TCustomTrigger::Clone() const
{
  std::unique_ptr<TCustomTrigger> copy = NewInstance();
  copy->Assign(*this);
  return copy;
}

TFwSequenceTrigger::TFwSequenceTrigger(const QString &keyField, const QString &generator, int increment)
    : FKeyField(keyField), FGenerator(generator), FIncrement(increment)
{
}

void TFwSequenceTrigger::Execute(TFwTriggerPhase phase, TFwCustomObject &object,
                                 TFwCustomTransaction &transaction)
{
  if (phase != TFwTriggerPhase::BeforeStore || !object.IsNew())
    return;
  TFwCustomField &key = object.FieldByName(FKeyField);
  if (key.IsNull() || key.GetAsInt64() <= 0)
    key.SetValue(QVariant(static_cast<qlonglong>(transaction.GetGeneratorValue(FGenerator, FIncrement))));
}

void TFwSequenceTrigger::Assign(const TCustomTrigger &other)
{
  TFwObjectTransactionTrigger::Assign(other);
  if (const auto *o = dynamic_cast<const TFwSequenceTrigger *>(&other))
  {
    FKeyField = o->FKeyField;
    FGenerator = o->FGenerator;
    FIncrement = o->FIncrement;
  }
}

std::unique_ptr<TCustomTrigger> TFwSequenceTrigger::NewInstance() const
{
  return std::make_unique<TFwSequenceTrigger>(QString(), QString(), 0);
}

TFwTriggerList::TFwTriggerList() = default;
TFwTriggerList::~TFwTriggerList() = default;

void TFwTriggerList::ClearTriggers()
{
  FTriggers.Clear();
}

TCustomTrigger *TFwTriggerList::AddTrigger(const QString &name, std::unique_ptr<TCustomTrigger> trigger)
{
  return FTriggers.Add(name, std::move(trigger));
}

std::unique_ptr<TCustomTrigger> TFwTriggerList::RemoveTrigger(const QString &name)
{
  return FTriggers.Extract(FTriggers.IndexOf(name));
}

void TFwTriggerList::Assign(const TFwTriggerList &other)
{
  if (&other == this)
    return;
  ClearTriggers();
  for (int i = 0; i < other.GetCount(); ++i)
    AddTrigger(other.GetName(i), other.GetTrigger(i)->Clone());
}
