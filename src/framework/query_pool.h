#pragma once

// The prepared statements of one connection, keyed by their SQL text (with
// letter case), so that every generated text is prepared once per connection
// and reused by every later transaction. A statement is lent through a
// handler; freeing the handler returns it. A statement in use is never lent
// twice: a container load keeps its statement open while its rows load their
// children, which may need the very same text, and get a second statement
// for it.

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

class TFwQuery;
class TFwQueryPool;
class TFwQueryPoolHandler;

class TFwQueryPoolItem
{
public:
  TFwQueryPoolItem(TFwQueryPool &pool, std::unique_ptr<TFwQuery> statement);
  ~TFwQueryPoolItem();
  TFwQueryPoolItem(const TFwQueryPoolItem &) = delete;
  TFwQueryPoolItem &operator=(const TFwQueryPoolItem &) = delete;

  TFwQueryPool &GetPool() const { return *FPool; }
  TFwQuery *GetStatement() const { return FStatement.get(); }
  bool GetInUse() const { return FInUse; }

private:
  friend class TFwQueryPoolHandler;

  TFwQueryPool *FPool;
  std::unique_ptr<TFwQuery> FStatement;
  bool FInUse = false;
};

// The loan of one pooled statement. Creating it marks the item in use;
// freeing it calls OnRelease (when set) and then frees the item again.
class TFwQueryPoolHandler
{
public:
  explicit TFwQueryPoolHandler(TFwQueryPoolItem &item);
  ~TFwQueryPoolHandler();
  TFwQueryPoolHandler(const TFwQueryPoolHandler &) = delete;
  TFwQueryPoolHandler &operator=(const TFwQueryPoolHandler &) = delete;

  TFwQueryPoolItem &GetItem() const { return *FItem; }
  TFwQuery *GetStatement() const { return FItem->GetStatement(); }

  std::function<void(TFwQueryPoolHandler &handler, TFwQueryPoolItem &item)> OnRelease;

private:
  TFwQueryPoolItem *FItem;
};

class TFwQueryPool
{
public:
  TFwQueryPool();
  ~TFwQueryPool();
  TFwQueryPool(const TFwQueryPool &) = delete;
  TFwQueryPool &operator=(const TFwQueryPool &) = delete;

  // A free statement prepared for exactly this text (and, when given, of
  // exactly this class), lent through a new handler; nullptr when every
  // statement of the text is in use or there is none.
  std::unique_ptr<TFwQueryPoolHandler> Acquire(const QString &sql,
                                               const std::type_info *statementClass = nullptr);
  // Pools a new statement under the text, already lent.
  std::unique_ptr<TFwQueryPoolHandler> Add(std::unique_ptr<TFwQuery> statement, const QString &sql);
  // Frees every statement and empties the pool. No handler may be alive:
  // the connection calls it when it goes away.
  void Clear();
  // Frees every statement that is not lent out. A prepared statement keeps
  // its tables in use for the server, which refuses to drop them: DDL that
  // drops or recreates objects (a schema upgrade) calls this first.
  void ReleaseUnused();

  // The number of statements pooled, in all and for one text.
  int GetCount() const;
  int GetCount(const QString &sql) const;

private:
  // Texts compare with letter case; several statements may share a text.
  std::map<QString, std::vector<std::unique_ptr<TFwQueryPoolItem>>> FItems;
  mutable std::mutex FLock;
};
