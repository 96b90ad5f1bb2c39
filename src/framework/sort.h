#pragma once

// The ORDER BY of a container's load: either a text given as it is, or a list
// of items (column or linked field, direction, nulls placement).

#include <QString>

#include <memory>
#include <vector>

class TFwCustomField;

enum class TFwSortNulls : quint8
{
  Unspecified = 0,
  First = 1,
  Last = 2,
};

enum class TFwSortDirection : quint8
{
  Unspecified = 0,
  Ascending = 1,
  Descending = 2,
};

struct TFwSortItem
{
  QString Name;
  // When set, its name is used instead of Name (not owned).
  TFwCustomField *LinkedField = nullptr;
  TFwSortNulls Nulls = TFwSortNulls::Unspecified;
  TFwSortDirection Direction = TFwSortDirection::Unspecified;
};

class TFwSort
{
public:
  TFwSort();
  ~TFwSort();
  TFwSort(const TFwSort &) = delete;
  TFwSort &operator=(const TFwSort &) = delete;

  bool GetActive() const { return FActive; }
  void SetActive(bool active) { FActive = active; }

  // Removes every item; the text becomes the ORDER BY text.
  void SetText(const QString &text);
  // With items: "A ASC NULLS LAST, B DESC" built from them; else the text.
  QString GetText() const;
  // A new empty item, appended.
  TFwSortItem &AddItem();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TFwSortItem &GetItem(int index) const;
  // Takes the other's text (as built) without items, and its Active flag.
  void Assign(const TFwSort &other);

private:
  bool FActive = false;
  std::vector<std::unique_ptr<TFwSortItem>> FItems;
  QString FText;
};
