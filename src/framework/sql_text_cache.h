#pragma once

// The generated SQL texts of the tables a connection has worked on. The
// SELECT, INSERT and DELETE texts of a row class depend only on its table
// name and its columns, and an UPDATE text on which columns it sets and
// compares, so every row of a class shares them: they are built once and
// found again by the row's class and table name. The column names and key
// flags are kept with them and compared with each row's fields, so rows of
// one class with different fields each get texts of their own.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

class TFwFieldList;

struct TFwTableTexts
{
  // The shape the texts were built for.
  std::vector<QString> Names;
  std::vector<bool> Keys;

  QString Select;
  QString Insert;
  QString Delete;
  // Parameter names per field, in field order.
  std::vector<QString> ValueNames;
  std::vector<QString> SetNames;
  std::vector<QString> WhereNames;
  std::vector<QString> OriginalWhereNames;
  // UPDATE texts by the columns they set and compare.
  QHash<QByteArray, QString> Updates;

  bool Matches(const TFwFieldList &fields) const;
};

class TFwSQLTextCache
{
public:
  TFwSQLTextCache();
  ~TFwSQLTextCache();
  TFwSQLTextCache(const TFwSQLTextCache &) = delete;
  TFwSQLTextCache &operator=(const TFwSQLTextCache &) = delete;

  // The texts of the row class and table when they were built for fields of
  // this shape, else nullptr. Entries live as long as the cache.
  TFwTableTexts *Find(const std::type_info &rowClass, const QString &table, const TFwFieldList &fields);
  // Keeps the texts beside those of other shapes and returns them.
  TFwTableTexts *Add(const std::type_info &rowClass, const QString &table,
                     std::unique_ptr<TFwTableTexts> texts);
  // An UPDATE text built before for the key, or a null text.
  QString FindUpdate(TFwTableTexts &texts, const QByteArray &key);
  void AddUpdate(TFwTableTexts &texts, const QByteArray &key, const QString &sql);

private:
  std::map<std::pair<const std::type_info *, QString>, std::vector<std::unique_ptr<TFwTableTexts>>> FTables;
  std::mutex FLock;
};
