#pragma once

// The container of the rows of one parent: its filter selects the rows whose
// parent-key column equals the parent key. A parent key of 0 or less selects
// every row of the table.

#include "framework/container.h"

class TParentKeyContainer : public TFwCustomContainer
{
  FW_CLASS(TParentKeyContainer)

public:
  // keyColumn: the rows' column that holds the parent key. writeKeyOnStore:
  // the rows must carry the parent key, so a store writes it into them.
  explicit TParentKeyContainer(const TFwObjectClass *itemClass = FwClassOf<TFwCustomObject>(),
                               const QString &keyColumn = QString(), bool writeKeyOnStore = false);

  // With writeKeyOnStore and a parent key above 0: after the inherited hook,
  // every row not marked deleted gets the parent key. A container that holds
  // every row (key 0) leaves the rows' own keys alone.
  void BeforeStore() override;
  // Also copies the parent key column, value and store rule of another
  // parent-key container.
  void Assign(const TFwCustomContainer &other) override;

  int GetParentKey() const { return FParentKey; }
  // Does nothing when the key is unchanged; otherwise stores it and rebuilds
  // the filter.
  void SetParentKey(int value);
  const QString &GetParentKeyColumn() const { return FKeyColumn; }
  bool GetWriteKeyOnStore() const { return FWriteKeyOnStore; }

private:
  void RebuildFilter();

  QString FKeyColumn;
  int FParentKey = 0;
  bool FWriteKeyOnStore;
};
