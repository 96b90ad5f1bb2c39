#pragma once

// An ordered list of row objects of one class, selected by its filter and
// ordered by its sort when a transaction loads it. It owns its rows.

#include "framework/custom_object.h"
#include "framework/filter.h"
#include "framework/sort.h"

#include <memory>
#include <vector>

class TFwCustomContainer : public TFwCustomTransactionObject
{
  FW_CLASS(TFwCustomContainer)

public:
  // Empty, with a new filter and sort (both inactive),
  // RemoveDeletedAfterStore true.
  explicit TFwCustomContainer(const TFwObjectClass *itemClass = FwClassOf<TFwCustomObject>(),
                              TFwCustomObject *parent = nullptr);
  ~TFwCustomContainer() override;

  TFwTransactionObjectKind GetTransactionObjectKind() const override
  {
    return TFwTransactionObjectKind::Container;
  }

  // After the inherited hook, when RemoveDeletedAfterStore: frees every row
  // that is deleted or was deleted by the store just done.
  void AfterStore() override;

  // Virtual constructor: a new container of this container's class with the
  // given item class and parent.
  virtual std::unique_ptr<TFwCustomContainer> CreateForParent(const TFwObjectClass *itemClass,
                                                              TFwCustomObject *parent) const;
  // Clear; copies of filter and sort; the other's item class; a copy (Add +
  // Assign) of every row.
  virtual void Assign(const TFwCustomContainer &other);
  // A new container of this class for `parent`, then Assign from this one.
  virtual std::unique_ptr<TFwCustomContainer> Clone(TFwCustomObject *parent) const;
  // Frees every row whose state is deleted.
  virtual void RemoveDeleted();

  // A new row of the item class, appended.
  TFwCustomObject *Add();
  void Clear();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TFwCustomObject *GetItem(int index) const;
  // Takes the row out of the list and frees it.
  void Remove(TFwCustomObject *row);
  // Takes the row at the index out of the list without freeing it.
  std::unique_ptr<TFwCustomObject> Extract(int index);
  // Puts a row into the list at the index (the end when beyond it).
  void Insert(int index, std::unique_ptr<TFwCustomObject> row);
  void Move(int fromIndex, int toIndex);
  // In-memory sort by a text such as "ShotNumber ASC, Total DESC": stable
  // (rows with equal keys keep their order; a row goes after its equals),
  // null fields compare by their defaults. Bad syntax raises
  // "Syntax error ..." texts; an unknown column the field list's error.
  void Sort(const QString &text);

  TFwFilter &GetFilter() { return FFilter; }
  TFwSort &GetSort() { return FSort; }
  const TFwFilter &GetFilter() const { return FFilter; }
  const TFwSort &GetSort() const { return FSort; }
  TFwCustomObject *GetParent() const { return FParent; }
  void SetParent(TFwCustomObject *parent) { FParent = parent; }
  const TFwObjectClass *GetItemClass() const { return FItemClass; }
  void SetItemClass(const TFwObjectClass *itemClass) { FItemClass = itemClass; }
  bool GetRemoveDeletedAfterStore() const { return FRemoveDeletedAfterStore; }
  void SetRemoveDeletedAfterStore(bool value) { FRemoveDeletedAfterStore = value; }

  // Typed access for containers whose rows are of class T.
  template <class T> T *ItemAs(int index) const { return static_cast<T *>(GetItem(index)); }
  template <class T> T *AddAs() { return static_cast<T *>(Add()); }

private:
  std::vector<std::unique_ptr<TFwCustomObject>> FItems;
  TFwFilter FFilter;
  TFwSort FSort;
  TFwCustomObject *FParent;
  const TFwObjectClass *FItemClass;
  bool FRemoveDeletedAfterStore = true;
};
