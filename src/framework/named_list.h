#pragma once

// An owning list of named objects kept sorted by name without regard to
// letter case (Unicode case folding, never the user's locale, so the order
// is the same on every machine). A second entry with an already present name is refused. Field
// lists, trigger lists and relation lists are built on it; their iteration
// order is the alphabetical order of the names.

#include "framework/block_pool.h"
#include "framework/exceptions.h"

#include <QString>

#include <memory>
#include <vector>

template <class T> class TFwNamedList
{
public:
  struct Entry
  {
    QString Name;
    std::unique_ptr<T> Object;
  };

  // Index of the entry of that name, -1 when there is none.
  int IndexOf(QStringView name) const
  {
    int index;
    return Find(name, index) ? index : -1;
  }

  // The order of the list: Qt's case-insensitive compare (case folding,
  // then the shorter first). Column names are nearly always plain ASCII, so
  // those characters fold here in line; from the first other character on
  // Qt compares the rest, which gives the same answer as comparing all.
  static int CompareNames(QStringView a, QStringView b)
  {
    const qsizetype n = a.size() < b.size() ? a.size() : b.size();
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i)
    {
      char16_t ca = pa[i];
      char16_t cb = pb[i];
      if (ca >= 0x80 || cb >= 0x80)
        return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive);
      if (ca >= u'A' && ca <= u'Z')
        ca = static_cast<char16_t>(ca + (u'a' - u'A'));
      if (cb >= u'A' && cb <= u'Z')
        cb = static_cast<char16_t>(cb + (u'a' - u'A'));
      if (ca != cb)
        return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }

  // Binary search; `index` is the entry's index or the insertion point.
  bool Find(QStringView name, int &index) const
  {
    int lo = 0;
    int hi = static_cast<int>(FItems.size()) - 1;
    while (lo <= hi)
    {
      const int mid = (lo + hi) / 2;
      const int c = CompareNames(FItems[mid].Name, name);
      if (c < 0)
        lo = mid + 1;
      else if (c > 0)
        hi = mid - 1;
      else
      {
        index = mid;
        return true;
      }
    }
    index = lo;
    return false;
  }

  // Adds the pair and takes ownership; a duplicate name raises the list's
  // duplicate error (and the object is freed with the argument).
  T *Add(const QString &name, std::unique_ptr<T> object) { return At(AddIndex(name, std::move(object))); }

  // As Add; returns the index the entry went to.
  int AddIndex(const QString &name, std::unique_ptr<T> object)
  {
    int index;
    if (Find(name, index))
      RaiseDuplicateString();
    FItems.insert(FItems.begin() + index, Entry{name, std::move(object)});
    return index;
  }

  // Inserts without a search, at an index the caller knows keeps the order
  // and the names unique (the index Add gave the same name in a list built
  // by the same steps).
  T *InsertAt(int index, const QString &name, std::unique_ptr<T> object)
  {
    T *raw = object.get();
    FItems.insert(FItems.begin() + index, Entry{name, std::move(object)});
    return raw;
  }

  // Takes the entry out without freeing its object.
  std::unique_ptr<T> Extract(int index)
  {
    CheckIndex(index);
    std::unique_ptr<T> object = std::move(FItems[index].Object);
    FItems.erase(FItems.begin() + index);
    return object;
  }

  void Delete(int index) { Extract(index).reset(); }

  // Room for that many entries, so a list filled entry by entry grows once.
  void Reserve(int count) { FItems.reserve(static_cast<size_t>(count)); }

  void Clear()
  {
    // Free in a moved-out vector so that destructors never see a half list.
    TEntries items;
    items.swap(FItems);
  }

  int Count() const { return static_cast<int>(FItems.size()); }
  const QString &Name(int index) const
  {
    CheckIndex(index);
    return FItems[index].Name;
  }
  T *Object(int index) const
  {
    CheckIndex(index);
    return FItems[index].Object.get();
  }
  // Unchecked access for hot loops that iterate 0..Count()-1.
  T *At(int index) const { return FItems[index].Object.get(); }

  void CheckIndex(int index) const
  {
    if (index < 0 || index >= Count())
      RaiseListIndexError(index);
  }

private:
  // Every row has a list of its fields: the entries come from the block
  // pool, as the fields do.
  using TEntries = std::vector<Entry, TFwBlockAllocator<Entry>>;
  TEntries FItems;
};
