#include "model/parent_key_container.h"

TParentKeyContainer::TParentKeyContainer(const TFwObjectClass *itemClass, const QString &keyColumn,
                                         bool writeKeyOnStore)
    : TFwCustomContainer(itemClass), FKeyColumn(keyColumn), FWriteKeyOnStore(writeKeyOnStore)
{
}

void TParentKeyContainer::SetParentKey(int value)
{
  if (value == FParentKey)
    return;
  FParentKey = value;
  RebuildFilter();
}

void TParentKeyContainer::RebuildFilter()
{
  TFwFilter &filter = GetFilter();
  filter.GetRoot().Clear();
  if (FParentKey > 0)
  {
    filter.GetRoot().AddColumnEquals(FKeyColumn, FParentKey);
  }
  filter.SetActive(true);
  filter.Changed();
}

void TParentKeyContainer::BeforeStore()
{
  TFwCustomContainer::BeforeStore();
  // Writing 0 into every row of a container that loaded the whole table would
  // move all of them to a parent that does not exist.
  if (!FWriteKeyOnStore || FParentKey <= 0)
    return;
  for (int i = 0; i < GetCount(); ++i)
  {
    TFwCustomObject *row = GetItem(i);
    if (!row->IsDeleted())
      row->FieldByName(FKeyColumn).SetAsInteger(FParentKey);
  }
}

void TParentKeyContainer::Assign(const TFwCustomContainer &other)
{
  TFwCustomContainer::Assign(other);
  if (const auto *o = dynamic_cast<const TParentKeyContainer *>(&other))
  {
    FKeyColumn = o->FKeyColumn;
    FParentKey = o->FParentKey;
    FWriteKeyOnStore = o->FWriteKeyOnStore;
  }
}
