#pragma once

#include <gtest/gtest.h>

#include "framework/query.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "support/template_database.h"

#include <memory>

// A test connected through the Firebird layer (embedded) to its own copy of
// the base-schema database (the framework's rows are the installed tables as
// they are before the program's upgrade adds its columns), with the test
// tables added and the foreign keys of Shots and Totals dropped, so shots and
// totals can be stored on their own.
class UibDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FPath = VinterCopyBaseDatabase();
    FConnection = std::make_unique<TFwUIBConnection>();
    FConnection->SetUserName(QStringLiteral("SYSDBA"));
    FConnection->SetCharacterSet(QStringLiteral("NONE"));
    FConnection->SetDatabaseName(FPath);
    ASSERT_TRUE(FConnection->Open());
    CreateTestTables();
  }

  void TearDown() override { FConnection.reset(); }

  void CreateTestTables()
  {
    Run(QStringLiteral("ALTER TABLE Shots DROP CONSTRAINT FK_SHOTS_TOTALS;\n"
                       "ALTER TABLE Totals DROP CONSTRAINT FK_TOTALS_PARTICIPANTS;\n"
                       "CREATE TABLE FwRoundTrip (\n"
                       "  ID BIGINT NOT NULL PRIMARY KEY,\n"
                       "  Flag INTEGER, Native BOOLEAN, CharFlag CHAR(1), TextFlag VARCHAR(5),\n"
                       "  Stamp TIMESTAMP, BirthDate DATE, Duration TIME,\n"
                       "  Shot NUMERIC(3,1), Distance NUMERIC(8,4), Big BIGINT, Amount INTEGER,\n"
                       "  Name VARCHAR(60), Photo BLOB SUB_TYPE 0, Packed BLOB SUB_TYPE 0);\n"
                       "CREATE TABLE FwNodes (\n"
                       "  NodeID INTEGER NOT NULL PRIMARY KEY, ParentID INTEGER, Name VARCHAR(40));\n"));
  }

  // Runs a script in a transaction of its own and commits it.
  void Run(const QString &script)
  {
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    transaction->ExecuteScript(script);
    transaction->Commit();
  }

  // The first column of the first row of a query, in a transaction of its
  // own (a Null variant when there is no row).
  QVariant Value(const QString &sql)
  {
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    const auto query = transaction->CreateQuery(sql);
    query->Open();
    const QVariant value = query->Eof() ? QVariant() : query->AsVariant(query->GetFieldName(0));
    query->Close();
    transaction->Commit();
    return value;
  }

  int Count(const QString &table) { return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

  QString FPath;
  std::unique_ptr<TFwUIBConnection> FConnection;
};
