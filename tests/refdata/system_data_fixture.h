#pragma once

// A test's own copy of the template database (which the test run's set-up
// seeded with the built-in reference data), its own database object through
// an ini file of its own, the message boxes answered and recorded, and
// helpers that run one action each.

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include "app/database.h"
#include "app/message_boxes.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/variants.h"
#include "support/template_database.h"

#include <functional>
#include <memory>
#include <vector>

class SystemDataTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(FDir.isValid());
    FDatabasePath = VinterCopyTemplateDatabase();
    FIniFile = FDir.filePath(QStringLiteral("vinter.ini"));
    QFile file(FIniFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Database]\r\nServerName=\r\nDatabaseName=" + FDatabasePath.toUtf8() + "\r\n");
    file.close();
    FPreviousHandler = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          FMessages.push_back(request);
          return mrOk;
        });
    FDatabase = std::make_unique<TVnDatabase>(FIniFile);
  }

  void TearDown() override
  {
    FDatabase.reset();
    SetMessageBoxHandler(FPreviousHandler);
    QLocale::setDefault(FSavedLocale);
  }

  // Connects without any listener (the schema is already up to date).
  void Connect() { ASSERT_TRUE(FDatabase->Connect(false)); }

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

  void Exec(const QString &sql)
  {
    Action([&](TFwCustomSQLTransaction &t) { t.ExecSQL(sql); });
  }

  // Every row of the query, its columns as text joined with "|" (NULL as
  // "<null>").
  QStringList Rows(const QString &sql)
  {
    QStringList rows;
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          for (; !query->Eof(); query->Next())
          {
            QStringList columns;
            for (int i = 0; i < query->GetFieldCount(); ++i)
            {
              const QString name = query->GetFieldName(i);
              columns.append(query->IsNull(name) ? QStringLiteral("<null>")
                                                 : query->AsString(name).trimmed());
            }
            rows.append(columns.join(u'|'));
          }
          query->Close();
        });
    return rows;
  }

  // The single row of the query; empty without a row.
  QString Row(const QString &sql)
  {
    const QStringList rows = Rows(sql);
    EXPECT_LE(rows.size(), 1) << sql.toStdString();
    return rows.isEmpty() ? QString() : rows.first();
  }

  int Count(const QString &fromWhere) { return Row(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt(); }

  // The stored reference-data version; "<none>" without the row.
  QString StoredVersion()
  {
    const QStringList rows =
        Rows(QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = 'SystemDataVersion'"));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
  }

  void StoreVersion(const QString &version)
  {
    Exec(QStringLiteral("UPDATE Configuration SET ConfigValue = '%1' WHERE ConfigID = 'SystemDataVersion'")
             .arg(version));
  }

  qint64 GeneratorValue(const QString &generator)
  {
    return Row(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator)).toLongLong();
  }

  // Takes every built-in row and the stored version out, as in a database
  // that never saw the reference data.
  void EmptyReferenceData()
  {
    for (const char *sql :
         {"DELETE FROM TemplateClasses", "DELETE FROM TemplateCategories",
          "UPDATE TemplateDisciplines SET LinkDisciplineID1 = NULL, LinkDisciplineID2 = NULL, "
          "LinkDisciplineID3 = NULL",
          "DELETE FROM TemplateDisciplines", "DELETE FROM Templates", "DELETE FROM TargetRings",
          "DELETE FROM Targets", "DELETE FROM Disciplines", "DELETE FROM LicenseTypes",
          "DELETE FROM DisciplineTypes WHERE DisciplineTypeID = 6",
          "DELETE FROM Configuration WHERE ConfigID = 'SystemDataVersion'"})
      Exec(QString::fromLatin1(sql));
  }

  // What the built-in rows hold, apart from the stamps and the generated
  // ring keys that every write renews.
  QStringList ReferenceContent()
  {
    QStringList content;
    for (const char *sql :
         {"SELECT * FROM Templates ORDER BY TemplateID",
          "SELECT * FROM TemplateDisciplines ORDER BY TemplateDisciplineID",
          "SELECT * FROM TemplateCategories ORDER BY TemplateCategoryID",
          "SELECT * FROM TemplateClasses ORDER BY TemplateClassID",
          "SELECT DisciplineID, DisciplineCode, TargetID, Description, Distance, Caliber, CaliberUnit, "
          "InnerTenThresholdPoints, InnerTenThresholdDistance, System, MaxScore, MinScore, IsVisible "
          "FROM Disciplines ORDER BY DisciplineID",
          "SELECT * FROM DisciplineTypes ORDER BY DisciplineTypeID",
          "SELECT * FROM LicenseTypes ORDER BY LicenseType",
          "SELECT TargetID, Description, BackgroundColor, BlackColor, BlackSize, TargetSize, RingThickness, "
          "TextDiagonal, FontName, FontSizePercent, HorizontalBlocks FROM Targets ORDER BY TargetID",
          "SELECT TargetID, RingNumber, TextVisible, RingVisible, RingWidth, Filled, RingColor, TextColor, "
          "TextOffset FROM TargetRings ORDER BY TargetID, RingWidth DESC, RingNumber"})
      content += Rows(QString::fromLatin1(sql));
    return content;
  }

  void UseDutchLocale() { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }

  QTemporaryDir FDir;
  QString FDatabasePath;
  QString FIniFile;
  std::unique_ptr<TVnDatabase> FDatabase;
  std::vector<TMessageBoxRequest> FMessages;
  TMessageBoxHandler FPreviousHandler;
  QLocale FSavedLocale;
};
