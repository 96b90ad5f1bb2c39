#include "framework/sql_text_cache.h"

#include "framework/field_list.h"

bool TFwTableTexts::Matches(const TFwFieldList &fields) const
{
  const int count = fields.GetCount();
  if (count != static_cast<int>(Names.size()))
    return false;
  for (int i = 0; i < count; ++i)
  {
    const TFwCustomField &field = fields.GetField(i);
    if (field.IsKey() != Keys[i] || field.GetName() != Names[i])
      return false;
  }
  return true;
}

TFwSQLTextCache::TFwSQLTextCache() = default;

TFwSQLTextCache::~TFwSQLTextCache() = default;

TFwTableTexts *TFwSQLTextCache::Find(const std::type_info &rowClass, const QString &table,
                                     const TFwFieldList &fields)
{
  std::lock_guard<std::mutex> lock(FLock);
  const auto it = FTables.find({&rowClass, table});
  if (it == FTables.end())
    return nullptr;
  for (const auto &texts : it->second)
  {
    if (texts->Matches(fields))
      return texts.get();
  }
  return nullptr;
}

TFwTableTexts *TFwSQLTextCache::Add(const std::type_info &rowClass, const QString &table,
                                    std::unique_ptr<TFwTableTexts> texts)
{
  std::lock_guard<std::mutex> lock(FLock);
  auto &shapes = FTables[{&rowClass, table}];
  shapes.push_back(std::move(texts));
  return shapes.back().get();
}

QString TFwSQLTextCache::FindUpdate(TFwTableTexts &texts, const QByteArray &key)
{
  std::lock_guard<std::mutex> lock(FLock);
  return texts.Updates.value(key);
}

void TFwSQLTextCache::AddUpdate(TFwTableTexts &texts, const QByteArray &key, const QString &sql)
{
  std::lock_guard<std::mutex> lock(FLock);
  texts.Updates.insert(key, sql);
}
