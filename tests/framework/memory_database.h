#pragma once

// A stand-in for the database in framework tests: tables of rows keyed by
// their key values, and generators. TMemoryTransaction applies the row-state
// rules of the SQL transaction to it (an INSERT of an existing key, an UPDATE
// or DELETE of a missing one affect no row), so everything the framework
// does above the SQL can be driven through real Load and Store calls.

#include "framework/collection.h"
#include "framework/container.h"
#include "framework/exceptions.h"
#include "framework/transaction.h"
#include "framework/variants.h"

#include <QStringList>
#include <QVariantMap>

#include <map>

struct TMemoryDatabase
{
  // table name -> key text -> column values
  std::map<QString, std::map<QString, QVariantMap>> Tables;
  std::map<QString, qint64> Generators;
  // One line per statement: "INSERT Shots 1/1/3", "UPDATE ...", "DELETE ...".
  QStringList Log;
};

class TMemoryTransaction : public TFwCustomTransaction
{
public:
  explicit TMemoryTransaction(TMemoryDatabase &db) : TFwCustomTransaction(nullptr), FDb(db) {}

  bool InTransaction() override { return FStarted; }
  void Start() override { FStarted = true; }
  void Commit() override { FStarted = false; }
  void Rollback() override { FStarted = false; }
  qint64 GetGeneratorValue(const QString &generator, int increment) override
  {
    return FDb.Generators[generator] += increment;
  }

  bool LoadObject(TFwCustomObject &row) override
  {
    TFwFieldList &fields = row.GetFieldList();
    if (fields.GetCount() > 0)
    {
      auto &table = FDb.Tables[row.GetName()];
      const auto it = table.find(KeyText(fields, false));
      if (it == table.end())
      {
        row.MarkNew();
      }
      else
      {
        ReadFields(fields, it->second);
        row.MarkExisting();
        row.AcceptChanges();
      }
    }
    LoadRelations(row);
    return row.IsExisting();
  }

  bool LoadContainer(TFwCustomContainer &container) override
  {
    const std::unique_ptr<TFwCustomObject> probe = container.GetItemClass()->Create();
    container.Clear();
    const auto conditions = Conditions(container.GetFilter());
    for (const auto &[key, values] : FDb.Tables[probe->GetName()])
    {
      bool match = true;
      for (const auto &[column, value] : conditions)
      {
        if (!VarSameValue(values.value(column), value))
          match = false;
      }
      if (!match)
        continue;
      TFwCustomObject *row = container.Add();
      ReadFields(row->GetFieldList(), values);
      row->MarkExisting();
      row->AcceptChanges();
      LoadRelations(*row);
    }
    if (container.GetSort().GetActive())
      container.Sort(container.GetSort().GetText());
    return true;
  }

  bool StoreObject(TFwCustomObject &row) override
  {
    TFwFieldList &fields = row.GetFieldList();
    auto &table = FDb.Tables[row.GetName()];
    switch (row.GetState())
    {
    case TFwObjectState::New:
      if (fields.GetCount() > 0)
      {
        const QString key = KeyText(fields, false);
        if (table.count(key))
        {
          row.MarkNew();
        }
        else
        {
          table[key] = Values(fields);
          FDb.Log << QStringLiteral("INSERT %1 %2").arg(row.GetName(), key);
          row.MarkExisting();
          row.AcceptChanges();
        }
      }
      StoreRelations(row);
      break;
    case TFwObjectState::Existing:
      if (!row.GetUpdateOnlyModified() || row.IsModified())
      {
        if (fields.GetCount() > 0)
        {
          const QString oldKey = KeyText(fields, true);
          if (table.count(oldKey))
          {
            table.erase(oldKey);
            table[KeyText(fields, false)] = Values(fields);
            FDb.Log << QStringLiteral("UPDATE %1 %2").arg(row.GetName(), oldKey);
            row.MarkExisting();
            row.AcceptChanges();
          }
          else
          {
            row.MarkNew();
          }
        }
        else
        {
          row.MarkExisting();
        }
      }
      StoreRelations(row);
      break;
    case TFwObjectState::Deleted:
    {
      const TFwContainerRelations &relations = row.GetRelations();
      for (int i = 0; i < relations.GetCount(); ++i)
      {
        TFwCustomContainer *children = relations.GetRelation(i)->GetContainer();
        for (int j = 0; j < children->GetCount(); ++j)
          children->GetItem(j)->MarkDeleted();
      }
      StoreRelations(row);
      if (fields.GetCount() > 0)
      {
        const QString key = KeyText(fields, false);
        if (table.erase(key))
        {
          FDb.Log << QStringLiteral("DELETE %1 %2").arg(row.GetName(), key);
          row.MarkNew();
        }
      }
      row.AcceptChanges();
      break;
    }
    }
    return row.IsExisting() || (row.IsNew() && row.WasDeleted());
  }

private:
  static QString KeyText(const TFwFieldList &fields, bool original)
  {
    QStringList parts;
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      const TFwCustomField &f = fields.GetField(i);
      if (f.IsKey())
        parts << VarToStr(original ? f.GetOriginalValue() : f.GetValue());
    }
    return parts.join(u'/');
  }

  static QVariantMap Values(const TFwFieldList &fields)
  {
    QVariantMap values;
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      const TFwCustomField &f = fields.GetField(i);
      values[f.GetName()] = f.IsNull() ? VarNull() : f.GetValue();
    }
    return values;
  }

  static void ReadFields(TFwFieldList &fields, const QVariantMap &values)
  {
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      TFwCustomField &f = fields.GetField(i);
      const QVariant v = values.value(f.GetName());
      if (VarIsNullOrEmpty(v))
        f.Clear();
      else
        f.SetValue(v);
    }
  }

  // The equality conditions of an "and" filter: column -> value.
  static std::vector<std::pair<QString, QVariant>> Conditions(TFwFilter &filter)
  {
    std::vector<std::pair<QString, QVariant>> conditions;
    if (!filter.GetActive())
      return conditions;
    if (!filter.IsPrepared())
      filter.Prepare();
    TFwFilterBooleanList &root = filter.GetRoot();
    for (int i = 0; i < root.GetCount(); ++i)
    {
      auto *comparison = dynamic_cast<TFwFilterComparison *>(root.GetNode(i));
      if (!comparison)
        throw Exception(QStringLiteral("the memory database evaluates comparisons only"));
      conditions.emplace_back(VarToStr(comparison->GetLeft().GetValue()->GetValue()),
                              comparison->GetRight().GetValue()->GetValue());
    }
    return conditions;
  }

  void LoadRelations(TFwCustomObject &row)
  {
    const TFwContainerRelations &relations = row.GetRelations();
    for (int i = 0; i < relations.GetCount(); ++i)
      Load(*relations.GetRelation(i)->GetContainer());
  }

  void StoreRelations(TFwCustomObject &row)
  {
    const TFwContainerRelations &relations = row.GetRelations();
    for (int i = 0; i < relations.GetCount(); ++i)
      Store(*relations.GetRelation(i)->GetContainer());
  }

  TMemoryDatabase &FDb;
  bool FStarted = false;
};
