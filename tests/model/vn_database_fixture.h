#pragma once

// A test fixture whose program database object (TVnDatabase) is connected to
// this test's own copy of the template database, through an ini file of its
// own. Helpers run one action each: start, work, commit; on any exception
// roll back and raise again.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/database.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/variants.h"
#include "support/template_database.h"

#include <functional>
#include <memory>

class VnDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(FDir.isValid());
    FDatabasePath = VinterCopyTemplateDatabase();
    const QString ini = FDir.filePath(QStringLiteral("vinter.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Database]\r\nServerName=\r\nDatabaseName=" + FDatabasePath.toUtf8() + "\r\n");
    file.close();
    FDatabase = std::make_unique<TVnDatabase>(ini);
    ASSERT_TRUE(FDatabase->Connect(false));
  }

  void TearDown() override { FDatabase.reset(); }

  TFwCustomSQLConnection &Connection() { return *FDatabase->GetSQLManager().GetConnection(); }

  void Action(const std::function<void(TFwCustomSQLTransaction &)> &work)
  {
    const auto transaction = Connection().CreateTransaction();
    transaction->Start();
    try
    {
      work(*transaction);
      transaction->Commit();
    }
    catch (...)
    {
      transaction->Rollback();
      throw;
    }
  }

  bool Store(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Store(object); });
    return result;
  }

  bool Load(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Load(object); });
    return result;
  }

  void Exec(const QString &sql)
  {
    Action([&](TFwCustomSQLTransaction &t) { t.ExecSQL(sql); });
  }

  // The first column of the first row (a Null variant without a row).
  QVariant Value(const QString &sql)
  {
    QVariant value = VarNull();
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          if (!query->Eof())
            value = query->AsVariant(query->GetFieldName(0));
          query->Close();
        });
    return value;
  }

  bool IsNull(const QString &sql) { return VarIsNullOrEmpty(Value(sql)); }

  QTemporaryDir FDir;
  QString FDatabasePath;
  std::unique_ptr<TVnDatabase> FDatabase;
};
