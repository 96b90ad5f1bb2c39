#include "framework/query_pool.h"

#include "framework/query.h"

#include <typeinfo>

TFwQueryPoolItem::TFwQueryPoolItem(TFwQueryPool &pool, std::unique_ptr<TFwQuery> statement)
    : FPool(&pool), FStatement(std::move(statement))
{
}

TFwQueryPoolItem::~TFwQueryPoolItem() = default;

TFwQueryPoolHandler::TFwQueryPoolHandler(TFwQueryPoolItem &item) : FItem(&item)
{
  FItem->FInUse = true;
}

TFwQueryPoolHandler::~TFwQueryPoolHandler()
{
  if (OnRelease)
  {
    try
    {
      OnRelease(*this, *FItem);
    }
    catch (...)
    {
      // The statement goes back to the pool whatever its release reports;
      // the next borrower binds it afresh.
    }
  }
  FItem->FInUse = false;
}

TFwQueryPool::TFwQueryPool() = default;

TFwQueryPool::~TFwQueryPool()
{
  Clear();
}

std::unique_ptr<TFwQueryPoolHandler> TFwQueryPool::Acquire(const QString &sql,
                                                           const std::type_info *statementClass)
{
  std::lock_guard<std::mutex> lock(FLock);
  const auto it = FItems.find(sql);
  if (it == FItems.end())
    return nullptr;
  for (const auto &item : it->second)
  {
    // The visit ends at the first statement of another class.
    if (statementClass && typeid(*item->GetStatement()) != *statementClass)
      break;
    if (!item->GetInUse())
      return std::make_unique<TFwQueryPoolHandler>(*item);
  }
  return nullptr;
}

std::unique_ptr<TFwQueryPoolHandler> TFwQueryPool::Add(std::unique_ptr<TFwQuery> statement,
                                                       const QString &sql)
{
  std::lock_guard<std::mutex> lock(FLock);
  auto &items = FItems[sql];
  items.push_back(std::make_unique<TFwQueryPoolItem>(*this, std::move(statement)));
  return std::make_unique<TFwQueryPoolHandler>(*items.back());
}

void TFwQueryPool::Clear()
{
  decltype(FItems) items;
  {
    std::lock_guard<std::mutex> lock(FLock);
    items.swap(FItems);
  }
}

void TFwQueryPool::ReleaseUnused()
{
  std::vector<std::unique_ptr<TFwQueryPoolItem>> unused;
  std::lock_guard<std::mutex> lock(FLock);
  for (auto it = FItems.begin(); it != FItems.end();)
  {
    auto &items = it->second;
    for (auto item = items.begin(); item != items.end();)
    {
      if ((*item)->GetInUse())
        ++item;
      else
      {
        unused.push_back(std::move(*item));
        item = items.erase(item);
      }
    }
    it = items.empty() ? FItems.erase(it) : std::next(it);
  }
}

int TFwQueryPool::GetCount() const
{
  std::lock_guard<std::mutex> lock(FLock);
  int count = 0;
  for (const auto &entry : FItems)
    count += static_cast<int>(entry.second.size());
  return count;
}

int TFwQueryPool::GetCount(const QString &sql) const
{
  std::lock_guard<std::mutex> lock(FLock);
  const auto it = FItems.find(sql);
  return it == FItems.end() ? 0 : static_cast<int>(it->second.size());
}
