// The settings and derived-result table classes declare exactly the columns
// of their tables at the latest schema version, with the table's primary
// key as their key fields, field kinds that fit the column types, and (for a
// generated key) a generator that exists.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/stream_fields.h"
#include "framework/triggers.h"
#include "model/championship_setting_bo.h"
#include "model/championship_total_bo.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_setting_bo.h"
#include "model/divisor_serie_bo.h"
#include "model/divisor_serie_shot_bo.h"
#include "model/divisor_total_bo.h"
#include "model/history_total_bo.h"
#include "model/personal_serie_bo.h"
#include "model/personal_total_bo.h"
#include "model/team_bo.h"
#include "model/team_participant_serie_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/team_serie_bo.h"
#include "model/team_total_bo.h"
#include "model/team_total_participant_bo.h"
#include "model/unlimited_serie_bo.h"
#include "model/unlimited_serie_shot_bo.h"
#include "model/unlimited_serie_total_bo.h"
#include "support/template_database.h"

#include <QMap>
#include <QSet>

#include <functional>

namespace
{

// Firebird's RDB$FIELD_TYPE codes.
enum : int
{
  fbSmallint = 7,
  fbInteger = 8,
  fbFloat = 10,
  fbDate = 12,
  fbTime = 13,
  fbChar = 14,
  fbBigint = 16,
  fbDouble = 27,
  fbTimestamp = 35,
  fbVarchar = 37,
  fbBlob = 261,
};

struct TColumn
{
  int Type = 0;
  int Scale = 0;
};

bool KindFits(TFwFieldType kind, const TColumn &c)
{
  switch (kind)
  {
  case TFwFieldType::Integer:
  case TFwFieldType::Boolean: // stored as the integer 1 or 0
    return (c.Type == fbInteger || c.Type == fbSmallint) && c.Scale == 0;
  case TFwFieldType::Int64:
    return c.Type == fbBigint && c.Scale == 0;
  case TFwFieldType::Number:
    return ((c.Type == fbSmallint || c.Type == fbInteger || c.Type == fbBigint) && c.Scale < 0) ||
           c.Type == fbFloat || c.Type == fbDouble;
  case TFwFieldType::DateTime:
    return c.Type == fbDate || c.Type == fbTime || c.Type == fbTimestamp;
  case TFwFieldType::String:
    return c.Type == fbChar || c.Type == fbVarchar;
  case TFwFieldType::MemoryStream:
    return c.Type == fbBlob;
  default:
    return false;
  }
}

class SettingsAndResultTableSchema : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FAttachment.Attach(VinterCopyTemplateDatabase(),
                       {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
    FTransaction = std::make_unique<TFbTransaction>(FAttachment);
    FTransaction->Start();
  }

  void TearDown() override
  {
    FTransaction.reset();
    FAttachment.Detach();
  }

  // Each row of the query, its first column as text and its other columns as
  // integers.
  void Query(const QString &sql, const QString &name, const std::function<void(TFbStatement &)> &row)
  {
    TFbStatement q(FAttachment);
    q.Prepare(*FTransaction, sql);
    q.SetString(QStringLiteral("NAME"), name);
    q.Open(*FTransaction);
    for (; !q.Eof(); q.Next())
      row(q);
    q.Close();
  }

  TFbAttachment FAttachment;
  std::unique_ptr<TFbTransaction> FTransaction;
};

TEST_F(SettingsAndResultTableSchema, TableClassesMatchTheirTables)
{
  const std::function<std::unique_ptr<TFwCustomObject>()> classes[] = {
      [] { return std::make_unique<TCompetitionSettingBO>(); },
      [] { return std::make_unique<TChampionshipSettingBO>(); },
      [] { return std::make_unique<TCompetitionDisciplineTypeBO>(); },
      [] { return std::make_unique<TPersonalTotalBO>(); },
      [] { return std::make_unique<TPersonalSerieBO>(); },
      [] { return std::make_unique<TTeamBO>(); },
      [] { return std::make_unique<TTeamParticipantTotalBO>(); },
      [] { return std::make_unique<TTeamParticipantSerieBO>(); },
      [] { return std::make_unique<TTeamTotalBO>(); },
      [] { return std::make_unique<TTeamSerieBO>(); },
      [] { return std::make_unique<TTeamTotalParticipantBO>(); },
      [] { return std::make_unique<TChampionshipTotalBO>(); },
      [] { return std::make_unique<THistoryTotalBO>(); },
      [] { return std::make_unique<TUnlimitedSerieBO>(); },
      [] { return std::make_unique<TUnlimitedSerieShotBO>(); },
      [] { return std::make_unique<TUnlimitedSerieTotalBO>(); },
      [] { return std::make_unique<TDivisorSerieBO>(); },
      [] { return std::make_unique<TDivisorSerieShotBO>(); },
      [] { return std::make_unique<TDivisorTotalBO>(); },
  };
  for (const auto &create : classes)
  {
    const std::unique_ptr<TFwCustomObject> row = create();
    const QString table = row->GetName().toUpper();
    SCOPED_TRACE(table.toStdString());

    QMap<QString, TColumn> columns;
    Query(QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SCALE "
                         "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                         "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = :NAME"),
          table,
          [&](TFbStatement &q) {
            columns.insert(q.AsString(0), TColumn{q.AsInteger(1), q.AsInteger(2)});
          });
    ASSERT_FALSE(columns.isEmpty());
    QSet<QString> primaryKey;
    Query(QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                         "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                         "WHERE c.RDB$RELATION_NAME = :NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
          table, [&](TFbStatement &q) { primaryKey.insert(q.AsString(0)); });

    QSet<QString> declared;
    QSet<QString> keyFields;
    const TFwFieldList &fields = row->GetFieldList();
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      const TFwCustomField &field = fields.GetField(i);
      const QString column = field.GetName().toUpper();
      declared.insert(column);
      if (field.IsKey())
        keyFields.insert(column);
      ASSERT_TRUE(columns.contains(column)) << column.toStdString() << " is not a column";
      EXPECT_TRUE(KindFits(field.GetFieldType(), columns.value(column)))
          << column.toStdString() << " type " << columns.value(column).Type;
      if (field.GetFieldType() == TFwFieldType::MemoryStream)
      {
        EXPECT_FALSE(static_cast<const TFwMemoryStreamField &>(field).IsCompressed());
      }
    }
    EXPECT_EQ(declared, QSet<QString>(columns.keyBegin(), columns.keyEnd()));
    EXPECT_EQ(keyFields, primaryKey);

    const TFwTriggerList &triggers = row->GetTriggers();
    for (int i = 0; i < triggers.GetCount(); ++i)
    {
      const auto *sequence = dynamic_cast<const TFwSequenceTrigger *>(triggers.GetTrigger(i));
      ASSERT_NE(sequence, nullptr);
      int exists = 0;
      Query(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME"),
            sequence->GetGenerator(), [&](TFbStatement &) { ++exists; });
      EXPECT_EQ(exists, 1) << sequence->GetGenerator().toStdString();
    }
  }
}

} // namespace
