#include "framework/field_list.h"

#include <QHash>

#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{

// Every set of field names seen, numbered from 1. The sets are few (one or
// two per row class) and live as long as the program.
struct TLayoutRegistry
{
  std::mutex Mutex;
  std::deque<std::vector<QString>> Names;
  QHash<QString, quint32> ByKey;
};

TLayoutRegistry &Registry()
{
  static TLayoutRegistry registry;
  return registry;
}

bool SameName(const QString &a, const QString &b)
{
  // Names declared by the same class share their text, so the address
  // usually answers.
  return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The last layout each row class had on this thread.
struct TClassLayout
{
  quint32 Layout = 0;
  const std::vector<QString> *Names = nullptr;
  // How its last row defined its fields, once a definition went through
  // AddField alone from start to end.
  std::vector<TFwFieldList::TAddStep> Steps;
  bool StepsKnown = false;
  // The layout of the names those steps give.
  quint32 StepsLayout = 0;
  // A row is recording them (a row of the class made while another
  // defines its fields neither records nor replays).
  bool Recording = false;
};

// The entry of the row class on this thread. A load makes rows of one class
// one after another: the class asked for last is answered without a search.
// (The map never moves its entries.)
TClassLayout &ClassLayout(const std::type_info &rowClass)
{
  thread_local std::unordered_map<const std::type_info *, TClassLayout> classes;
  thread_local const std::type_info *lastClass = nullptr;
  thread_local TClassLayout *lastLayout = nullptr;
  if (lastClass != &rowClass)
  {
    lastLayout = &classes[&rowClass];
    lastClass = &rowClass;
  }
  return *lastLayout;
}

} // namespace

TFwFieldList::TFwFieldList() = default;
TFwFieldList::~TFwFieldList() = default;

bool TFwFieldList::IsModified() const
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
  {
    if (FFields.At(i)->IsModified())
      return true;
  }
  return false;
}

void TFwFieldList::RevertFields()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->Revert();
}

void TFwFieldList::AcceptChanges()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->AcceptChanges();
}

void TFwFieldList::LoadDefaults()
{
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
    FFields.At(i)->LoadDefault();
}

void TFwFieldList::AbandonSteps()
{
  if (FSteps && FStep < 0)
  {
    // Still this row's to finish (ShareLayoutOfClass), but never replayed.
    FSteps->clear();
    FStep = KAbandoned;
  }
  else
    FSteps = nullptr;
}

void TFwFieldList::ClearFields()
{
  FLayout = 0;
  // The places recorded so far no longer hold.
  AbandonSteps();
  FFields.Clear();
}

TFwCustomField *TFwFieldList::AddField(const QString &name, std::unique_ptr<TFwCustomField> field)
{
  FLayout = 0;
  if (FSteps && FStep >= 0)
  {
    // The same names in the same order go to the same places, and were
    // unique then.
    if (FStep < static_cast<int>(FSteps->size()) &&
        SameName((*FSteps)[static_cast<size_t>(FStep)].Name, name))
      return FFields.InsertAt((*FSteps)[static_cast<size_t>(FStep++)].Index, name, std::move(field));
    FSteps = nullptr;
  }
  const int index = FFields.AddIndex(name, std::move(field));
  if (FSteps && FStep == KRecording)
    FSteps->push_back(TAddStep{name, index});
  return FFields.At(index);
}

std::unique_ptr<TFwCustomField> TFwFieldList::RemoveField(const QString &name)
{
  FLayout = 0;
  // A definition that takes fields out again is not replayed.
  AbandonSteps();
  return FFields.Extract(FFields.IndexOf(name));
}

void TFwFieldList::Assign(const TFwFieldList &other)
{
  if (&other == this)
    return;
  ClearFields();
  const int n = other.GetCount();
  for (int i = 0; i < n; ++i)
    AddField(other.FFields.Name(i), TFwCustomField::Clone(*other.FFields.At(i)));
  // The same names in the same order.
  FLayout = other.FLayout;
}

void TFwFieldList::AssignValues(const TFwFieldList &other)
{
  if (&other == this)
    return;
  const int n = other.GetCount();
  for (int i = 0; i < n; ++i)
  {
    if (TFwCustomField *mine = FindField(other.FFields.Name(i)))
      TFwCustomField::AssignField(*mine, *other.FFields.At(i));
  }
}

TFwCustomField &TFwFieldList::ResolveSlot(TFwFieldSlot &slot) const
{
  const int index = FFields.IndexOf(slot.GetName());
  if (index < 0)
    return FieldByName(slot.GetName());
  slot.Cache.store((quint64(GetLayout()) << 32) | quint32(index), std::memory_order_relaxed);
  return *FFields.At(index);
}

quint32 TFwFieldList::InternLayout() const
{
  const int n = FFields.Count();
  std::vector<QString> names;
  names.reserve(static_cast<size_t>(n));
  QString key;
  for (int i = 0; i < n; ++i)
  {
    names.push_back(FFields.Name(i));
    key += FFields.Name(i);
    key += QChar(u'\n');
  }
  TLayoutRegistry &registry = Registry();
  const std::lock_guard<std::mutex> lock(registry.Mutex);
  const auto found = registry.ByKey.constFind(key);
  if (found != registry.ByKey.constEnd())
    return found.value();
  registry.Names.push_back(std::move(names));
  const auto layout = static_cast<quint32>(registry.Names.size());
  registry.ByKey.insert(key, layout);
  return layout;
}

void TFwFieldList::ShareLayoutOfClass(const std::type_info &rowClass)
{
  TClassLayout &known = ClassLayout(rowClass);
  bool recorded = false;
  if (FSteps == &known.Steps)
  {
    if (FStep < 0)
    {
      recorded = FStep == KRecording && !known.Steps.empty();
      known.StepsKnown = recorded;
      known.Recording = false;
    }
    else if (FStep == static_cast<int>(known.Steps.size()) && FStep == FFields.Count() &&
             known.StepsLayout != 0)
    {
      // Every field came by a step of the recording and nothing else
      // changed the list (that ends the replay): the names are the
      // recording's.
      FSteps = nullptr;
      FLayout = known.StepsLayout;
      return;
    }
  }
  FSteps = nullptr;
  if (known.Names && static_cast<int>(known.Names->size()) == FFields.Count())
  {
    bool same = true;
    for (int i = 0; same && i < FFields.Count(); ++i)
      same = SameName((*known.Names)[static_cast<size_t>(i)], FFields.Name(i));
    if (same)
    {
      FLayout = known.Layout;
      if (recorded)
        known.StepsLayout = FLayout;
      return;
    }
  }
  FLayout = InternLayout();
  if (recorded)
    known.StepsLayout = FLayout;
  TLayoutRegistry &registry = Registry();
  const std::lock_guard<std::mutex> lock(registry.Mutex);
  known.Layout = FLayout;
  known.Names = &registry.Names[FLayout - 1];
}

void TFwFieldList::ReserveLikeClass(const std::type_info &rowClass)
{
  FSteps = nullptr;
  if (FFields.Count() > 0)
    return;
  TClassLayout &known = ClassLayout(rowClass);
  if (known.Names)
    FFields.Reserve(static_cast<int>(known.Names->size()));
  if (known.Recording)
    return;
  if (known.StepsKnown)
  {
    FSteps = &known.Steps;
    FStep = 0;
  }
  else
  {
    // Recorded by the first row of the class on this thread.
    known.Steps.clear();
    known.StepsLayout = 0;
    known.Recording = true;
    FSteps = &known.Steps;
    FStep = KRecording;
  }
}

TFwCustomField *TFwFieldList::FindField(QStringView name) const
{
  const int index = FFields.IndexOf(name);
  return index < 0 ? nullptr : FFields.At(index);
}

TFwCustomField &TFwFieldList::FieldByName(QStringView name) const
{
  if (TFwCustomField *field = FindField(name))
    return *field;
  throw EFwException(QStringLiteral("Field \"") + name.toString() +
                     QStringLiteral("\" not found in Fieldlist."));
}

QString TFwFieldList::GetDebugText() const
{
  QString text;
  const int n = FFields.Count();
  for (int i = 0; i < n; ++i)
  {
    if (!text.isEmpty())
      text += QLatin1String(", ");
    text += FFields.At(i)->GetDebugText();
  }
  return text;
}
