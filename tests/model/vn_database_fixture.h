#pragma once

// A test fixture whose program database object (TVnDatabase) is connected to
// this test's own copy of the template database, through an ini file of its
// own. The helpers of TTestActions run one action each on that connection.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/database.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "support/template_database.h"
#include "support/test_database.h"

#include <memory>

class VnDatabaseTest : public ::testing::Test, public TTestActions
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

  TFwCustomSQLConnection &ActionConnection() override { return Connection(); }

  QTemporaryDir FDir;
  QString FDatabasePath;
  std::unique_ptr<TVnDatabase> FDatabase;
};
