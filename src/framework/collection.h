#pragma once

// A group of rows, containers and other collections that are loaded and
// stored together in one transaction, in the order they were added.

#include "framework/transaction_object.h"

#include <memory>
#include <vector>

class TFwCustomCollection : public TFwCustomTransactionObject
{
  FW_CLASS(TFwCustomCollection)

public:
  TFwCustomCollection();
  // Frees the owned objects, never the members.
  ~TFwCustomCollection() override;

  TFwTransactionObjectKind GetTransactionObjectKind() const override
  {
    return TFwTransactionObjectKind::Collection;
  }

  // Appends a member (not owned).
  void Add(TFwCustomTransactionObject &member);
  int GetCount() const { return static_cast<int>(FMembers.size()); }
  TFwCustomTransactionObject *GetMember(int index) const;

  // Keeps an object alive as long as the collection.
  template <class T> T *AddOwned(std::unique_ptr<T> object)
  {
    T *raw = object.get();
    FOwned.push_back(std::move(object));
    return raw;
  }
  // Takes an owned object out without freeing it (nullptr when not owned).
  std::unique_ptr<TFwCustomTransactionObject> ExtractOwned(TFwCustomTransactionObject *object);

private:
  std::vector<TFwCustomTransactionObject *> FMembers;
  std::vector<std::unique_ptr<TFwCustomTransactionObject>> FOwned;
};
