#include "framework/container.h"

#include "framework/exceptions.h"

#include <algorithm>
#include <typeinfo>

TFwCustomContainer::TFwCustomContainer(const TFwObjectClass *itemClass, TFwCustomObject *parent)
    : FParent(parent), FItemClass(itemClass)
{
}

TFwCustomContainer::~TFwCustomContainer()
{
  Clear();
}

void TFwCustomContainer::AfterStore()
{
  TFwCustomTransactionObject::AfterStore();
  if (!FRemoveDeletedAfterStore)
    return;
  for (int i = GetCount() - 1; i >= 0; --i)
  {
    const TFwCustomObject &row = *FItems[i];
    if (row.IsDeleted() || row.WasDeleted())
      FItems.erase(FItems.begin() + i);
  }
}

std::unique_ptr<TFwCustomContainer> TFwCustomContainer::CreateForParent(const TFwObjectClass *itemClass,
                                                                        TFwCustomObject *parent) const
{
  std::unique_ptr<TFwCustomTransactionObject> instance = NewInstance();
  if (typeid(*instance) != typeid(*this))
    throw EAbstractError(ClassName() + QStringLiteral(" has no virtual constructor (FW_CLASS)"));
  std::unique_ptr<TFwCustomContainer> container(static_cast<TFwCustomContainer *>(instance.release()));
  container->FItemClass = itemClass;
  container->FParent = parent;
  return container;
}

void TFwCustomContainer::Assign(const TFwCustomContainer &other)
{
  if (&other == this)
    return;
  Clear();
  FFilter.Assign(other.FFilter);
  FSort.Assign(other.FSort);
  FItemClass = other.FItemClass;
  for (const auto &row : other.FItems)
    Add()->Assign(*row);
}

std::unique_ptr<TFwCustomContainer> TFwCustomContainer::Clone(TFwCustomObject *parent) const
{
  std::unique_ptr<TFwCustomContainer> copy = CreateForParent(FItemClass, parent);
  copy->Assign(*this);
  return copy;
}

void TFwCustomContainer::RemoveDeleted()
{
  for (int i = GetCount() - 1; i >= 0; --i)
  {
    if (FItems[i]->IsDeleted())
      FItems.erase(FItems.begin() + i);
  }
}

TFwCustomObject *TFwCustomContainer::Add()
{
  FItems.push_back(FItemClass->Create());
  return FItems.back().get();
}

void TFwCustomContainer::Clear()
{
  std::vector<std::unique_ptr<TFwCustomObject>> items;
  items.swap(FItems);
}

TFwCustomObject *TFwCustomContainer::GetItem(int index) const
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  return FItems[index].get();
}

void TFwCustomContainer::Remove(TFwCustomObject *row)
{
  const auto it = std::find_if(FItems.begin(), FItems.end(), [row](const auto &p) { return p.get() == row; });
  if (it != FItems.end())
    FItems.erase(it);
}

std::unique_ptr<TFwCustomObject> TFwCustomContainer::Extract(int index)
{
  if (index < 0 || index >= GetCount())
    RaiseListIndexError(index);
  std::unique_ptr<TFwCustomObject> row = std::move(FItems[index]);
  FItems.erase(FItems.begin() + index);
  return row;
}

void TFwCustomContainer::Insert(int index, std::unique_ptr<TFwCustomObject> row)
{
  index = std::clamp(index, 0, GetCount());
  FItems.insert(FItems.begin() + index, std::move(row));
}

void TFwCustomContainer::Move(int fromIndex, int toIndex)
{
  if (fromIndex == toIndex)
    return;
  if (fromIndex < 0 || fromIndex >= GetCount())
    RaiseListIndexError(fromIndex);
  if (toIndex < 0 || toIndex >= GetCount())
    RaiseListIndexError(toIndex);
  std::unique_ptr<TFwCustomObject> row = std::move(FItems[fromIndex]);
  FItems.erase(FItems.begin() + fromIndex);
  FItems.insert(FItems.begin() + toIndex, std::move(row));
}

namespace
{

struct TSortToken
{
  QString Text;
  bool Comma = false;
};

std::vector<TSortToken> TokenizeSort(const QString &text)
{
  std::vector<TSortToken> tokens;
  const int n = text.size();
  int i = 0;
  auto isBreak = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
  while (i < n)
  {
    const QChar c = text[i];
    if (isBreak(c))
    {
      ++i;
    }
    else if (c == u',')
    {
      tokens.push_back(TSortToken{QStringLiteral(","), true});
      ++i;
    }
    else if (c == u'\'' || c == u'"')
    {
      QString name;
      ++i;
      while (i < n)
      {
        if (text[i] == c)
        {
          if (i + 1 < n && text[i + 1] == c)
          {
            name += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        name += text[i];
        ++i;
      }
      tokens.push_back(TSortToken{name, false});
    }
    else
    {
      const int start = i;
      while (i < n && !isBreak(text[i]) && text[i] != u',' && text[i] != u'\'' && text[i] != u'"')
        ++i;
      tokens.push_back(TSortToken{text.mid(start, i - start), false});
    }
  }
  return tokens;
}

struct TSortEntry
{
  QString Name;
  bool Descending = false;
};

std::vector<TSortEntry> ParseSort(const QString &text)
{
  const auto quoted = [](const QString &s) { return u'"' + s + u'"'; };
  std::vector<TSortEntry> entries;
  enum
  {
    ExpectName,
    AfterName,
    AfterDirection
  } state = ExpectName;
  for (const TSortToken &token : TokenizeSort(text))
  {
    switch (state)
    {
    case ExpectName:
      if (token.Comma)
        throw EFwException(QStringLiteral("Syntax error on ") + quoted(QStringLiteral(",")) +
                           QStringLiteral(" in ") + quoted(text));
      entries.push_back(TSortEntry{token.Text, false});
      state = AfterName;
      break;
    case AfterName:
      if (token.Comma)
      {
        state = ExpectName;
      }
      else if (token.Text.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
      {
        state = AfterDirection;
      }
      else if (token.Text.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
      {
        entries.back().Descending = true;
        state = AfterDirection;
      }
      else
      {
        throw EFwException(QStringLiteral("Syntax error. Expected ASC or DESC, but found ") +
                           quoted(token.Text) + QStringLiteral(" in ") + quoted(text));
      }
      break;
    case AfterDirection:
      if (!token.Comma)
        throw EFwException(QStringLiteral("Syntax error. ") + quoted(QStringLiteral(",")) +
                           QStringLiteral(" expected, but found ") + quoted(token.Text) +
                           QStringLiteral(" in ") + quoted(text));
      state = ExpectName;
      break;
    }
  }
  return entries;
}

} // namespace

void TFwCustomContainer::Sort(const QString &text)
{
  const std::vector<TSortEntry> entries = ParseSort(text);
  const int count = GetCount();
  if (entries.empty() || count < 2)
    return;
  // Look every key field up once; the sort then compares fields directly.
  const size_t keys = entries.size();
  std::vector<const TFwCustomField *> fields(static_cast<size_t>(count) * keys);
  for (int r = 0; r < count; ++r)
  {
    const TFwFieldList &list = FItems[r]->GetFieldList();
    for (size_t k = 0; k < keys; ++k)
      fields[r * keys + k] = &list.FieldByName(entries[k].Name);
  }
  std::vector<int> order(count);
  for (int r = 0; r < count; ++r)
    order[r] = r;
  // Compare returns the sign of (other - this): a row goes before another
  // when the other's key is greater (ascending).
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b)
                   {
                     for (size_t k = 0; k < keys; ++k)
                     {
                       int c = fields[a * keys + k]->Compare(*fields[b * keys + k]);
                       if (entries[k].Descending)
                         c = -c;
                       if (c != 0)
                         return c > 0;
                     }
                     return false;
                   });
  std::vector<std::unique_ptr<TFwCustomObject>> sorted;
  sorted.reserve(count);
  for (int r : order)
    sorted.push_back(std::move(FItems[r]));
  FItems.swap(sorted);
}
