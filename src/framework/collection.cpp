#include "framework/collection.h"

#include "framework/exceptions.h"

#include <algorithm>

TFwCustomCollection::TFwCustomCollection() = default;

TFwCustomCollection::~TFwCustomCollection()
{
  FMembers.clear();
  std::vector<std::unique_ptr<TFwCustomTransactionObject>> owned;
  owned.swap(FOwned);
}

void TFwCustomCollection::Add(TFwCustomTransactionObject &member)
{
  FMembers.push_back(&member);
}

TFwCustomTransactionObject *TFwCustomCollection::GetMember(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FMembers[index];
}

std::unique_ptr<TFwCustomTransactionObject>
TFwCustomCollection::ExtractOwned(TFwCustomTransactionObject *object)
{
  const auto it =
      std::find_if(FOwned.begin(), FOwned.end(), [object](const auto &p) { return p.get() == object; });
  if (it == FOwned.end())
    return nullptr;
  std::unique_ptr<TFwCustomTransactionObject> result = std::move(*it);
  FOwned.erase(it);
  return result;
}
