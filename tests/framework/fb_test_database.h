#pragma once

#include <gtest/gtest.h>

#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "support/template_database.h"

// A test attached (embedded) to its own copy of the template database.
class FbDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FPath = VinterCopyTemplateDatabase();
    FAttachment.Attach(FPath, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  }

  void TearDown() override { FAttachment.Detach(); }

  // Runs a script in a transaction of its own and commits it.
  void RunScript(const QString &script)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    transaction.ExecuteScript(script);
    transaction.Commit();
  }

  // The first column of the first row of a query, in a transaction of its own.
  QVariant QueryValue(const QString &sql)
  {
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    TFbStatement statement(FAttachment);
    statement.Prepare(transaction, sql);
    statement.Open(transaction);
    const QVariant value = statement.Eof() ? QVariant() : statement.Value(0);
    statement.Close();
    transaction.Commit();
    return value;
  }

  QString FPath;
  TFbAttachment FAttachment;
};
