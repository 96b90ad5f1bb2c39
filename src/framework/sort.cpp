#include "framework/sort.h"

#include "framework/exceptions.h"
#include "framework/typed_fields.h"

TFwSort::TFwSort() = default;
TFwSort::~TFwSort() = default;

void TFwSort::SetText(const QString &text)
{
  FItems.clear();
  FText = text;
}

QString TFwSort::GetText() const
{
  if (FItems.empty())
    return FText;
  QString text;
  for (const auto &item : FItems)
  {
    const QString name = item->LinkedField ? item->LinkedField->GetName() : item->Name;
    if (name.isEmpty())
      continue;
    if (!text.isEmpty())
      text += QLatin1String(", ");
    text += name;
    if (item->Direction == TFwSortDirection::Ascending)
      text += QLatin1String(" ASC");
    else if (item->Direction == TFwSortDirection::Descending)
      text += QLatin1String(" DESC");
    if (item->Nulls == TFwSortNulls::First)
      text += QLatin1String(" NULLS FIRST");
    else if (item->Nulls == TFwSortNulls::Last)
      text += QLatin1String(" NULLS LAST");
  }
  return text;
}

TFwSortItem &TFwSort::AddItem()
{
  FItems.push_back(std::make_unique<TFwSortItem>());
  return *FItems.back();
}

TFwSortItem &TFwSort::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return *FItems[index];
}

void TFwSort::Assign(const TFwSort &other)
{
  if (&other == this)
    return;
  SetText(other.GetText());
  FActive = other.FActive;
}
