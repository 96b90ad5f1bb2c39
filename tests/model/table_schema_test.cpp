// Every table class declares exactly the columns of its table in a database
// at the latest schema version, with the table's primary key as its key
// fields, field kinds that fit the column types, and (for a generated key)
// the generator its trigger uses.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/triggers.h"
#include "model/category_bo.h"
#include "model/championship_setting_bo.h"
#include "model/championship_total_bo.h"
#include "model/classes_bo.h"
#include "model/club_bo.h"
#include "model/club_license_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_round_bo.h"
#include "model/competition_setting_bo.h"
#include "model/country_bo.h"
#include "model/discipline_bo.h"
#include "model/discipline_type_bo.h"
#include "model/equipment_control_layout_bo.h"
#include "model/divisor_serie_bo.h"
#include "model/divisor_serie_shot_bo.h"
#include "model/divisor_total_bo.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_sighter_shot_bo.h"
#include "model/final_total_bo.h"
#include "model/history_total_bo.h"
#include "model/license_type_bo.h"
#include "model/liga_participant_bo.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
#include "model/personal_serie_bo.h"
#include "model/personal_total_bo.h"
#include "model/report_footer_class_bo.h"
#include "model/result_view_bo.h"
#include "model/round_total_bo.h"
#include "model/shooter_bo.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_license_class_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/shooter_weapon_bo.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/target.h"
#include "model/target_ring_bo.h"
#include "model/team_bo.h"
#include "model/team_match_participant_bo.h"
#include "model/team_participant_serie_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/team_serie_bo.h"
#include "model/team_total_bo.h"
#include "model/team_total_participant_bo.h"
#include "model/template_bo.h"
#include "model/template_category_bo.h"
#include "model/template_class_bo.h"
#include "model/template_discipline_bo.h"
#include "model/totals_bo.h"
#include "model/unlimited_serie_bo.h"
#include "model/unlimited_serie_shot_bo.h"
#include "model/unlimited_serie_total_bo.h"
#include "support/template_database.h"

#include <QMap>
#include <QSet>

#include <functional>

namespace table_schema_test
{

namespace
{

// Holds one column's type as read from the system tables by Columns. KindFits then judges a field
// kind against it.
struct TColumn
{
  // Holds the RDB$FIELD_TYPE code, compared against the fb* constants below.
  int Type = 0;
  // Holds RDB$FIELD_SCALE. It is 0 for whole numbers and negative for exact numerics with
  // decimals. For example, a NUMERIC(9,2) column comes back as fbInteger with scale -2.
  int Scale = 0;
};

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
  // Only the type code is read, not the blob subtype, so text and binary blobs both match Stream
  // and MemoryStream.
  fbBlob = 261,
};

// Decides whether a field kind can live in a column, from the type code and scale alone; lengths
// and precision are not checked. For example, Number against fbInteger with scale -2 fits, but
// Integer against the same column fails because its scale is not 0. Any kind not listed falls to
// default and fails, so a new kind makes the test fail until it is added here.
bool KindFits(TFwFieldType kind, const TColumn &c)
{
  switch (kind)
  {
  case TFwFieldType::Integer:
  case TFwFieldType::Boolean: // stored as the integer 1 or 0
    return (c.Type == fbInteger || c.Type == fbSmallint) && c.Scale == 0;
  case TFwFieldType::Int64:
    // Int64 also accepts a 32-bit integer column and ignores the scale.
    return c.Type == fbBigint || c.Type == fbInteger;
  case TFwFieldType::Number:
    // A scaled exact type or a floating type fits Number. An unscaled integer does not, because it
    // cannot hold a fraction.
    return ((c.Type == fbSmallint || c.Type == fbInteger || c.Type == fbBigint) && c.Scale < 0) ||
           c.Type == fbFloat || c.Type == fbDouble;
  case TFwFieldType::DateTime:
    return c.Type == fbDate || c.Type == fbTime || c.Type == fbTimestamp;
  case TFwFieldType::String:
    // Any CHAR or VARCHAR fits, whatever its length.
    return c.Type == fbChar || c.Type == fbVarchar;
  case TFwFieldType::MemoryStream:
  case TFwFieldType::Stream:
    return c.Type == fbBlob;
  default:
    return false;
  }
}

// Each test attaches to the database returned by VinterCopyTemplateDatabase and starts one
// transaction. The three lookup helpers all read the system tables through that transaction.
class TableSchema : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FAttachment.Attach(VinterCopyTemplateDatabase(),
                       {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
    // The transaction is built on the attachment, so it can only be created after Attach.
    FTransaction = std::make_unique<TFbTransaction>(FAttachment);
    FTransaction->Start();
  }

  void TearDown() override
  {
    // The transaction is released before the attachment is detached, the reverse of SetUp's order.
    FTransaction.reset();
    FAttachment.Detach();
  }

  // Maps each column name of a table to its type and scale. It joins the table's relation fields
  // to their domains in RDB$FIELDS through RDB$FIELD_SOURCE. TRIM strips the padding of the CHAR
  // name columns. A table that does not exist yields an empty map, not an error.
  QMap<QString, TColumn> Columns(const QString &table)
  {
    QMap<QString, TColumn> columns;
    TFbStatement q(FAttachment);
    q.Prepare(*FTransaction,
              QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_SCALE "
                             "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                             "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                             "WHERE rf.RDB$RELATION_NAME = :TABLE_NAME"));
    // Unquoted names are stored upper case in the system tables, so the class's table name is
    // upper-cased before the lookup.
    q.SetString(QStringLiteral("TABLE_NAME"), table.toUpper());
    q.Open(*FTransaction);
    for (; !q.Eof(); q.Next())
      columns.insert(q.AsString(0), TColumn{q.AsInteger(1), q.AsInteger(2)});
    q.Close();
    return columns;
  }

  // Collects the columns of the index behind the table's PRIMARY KEY constraint. A set makes
  // segment order irrelevant; a table without a primary key gives an empty set.
  QSet<QString> PrimaryKey(const QString &table)
  {
    QSet<QString> key;
    TFbStatement q(FAttachment);
    q.Prepare(*FTransaction,
              QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                             "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                             "WHERE c.RDB$RELATION_NAME = :TABLE_NAME "
                             "AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q.SetString(QStringLiteral("TABLE_NAME"), table.toUpper());
    q.Open(*FTransaction);
    for (; !q.Eof(); q.Next())
      key.insert(q.AsString(0));
    q.Close();
    return key;
  }

  // Reports whether a generator of exactly this name exists. Unlike the table name, the name is
  // not upper-cased, so it must match the stored spelling.
  bool GeneratorExists(const QString &generator)
  {
    TFbStatement q(FAttachment);
    q.Prepare(*FTransaction,
              QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :GENERATOR_NAME"));
    q.SetString(QStringLiteral("GENERATOR_NAME"), generator);
    q.Open(*FTransaction);
    // A query that is at Eof straight after Open found no row.
    const bool exists = !q.Eof();
    q.Close();
    return exists;
  }

  TFbAttachment FAttachment;
  std::unique_ptr<TFbTransaction> FTransaction;
};

// For every table class, checks the columns, field kinds, compare-on-update flags, primary key and
// generator triggers against the database.
TEST_F(TableSchema, TableClassesMatchTheirTables)
{
  // Each factory builds a fresh object, whose field list and triggers are read below. A table
  // class is only checked once it is listed here.
  const std::function<std::unique_ptr<TFwCustomObject>()> classes[] = {
      [] { return std::make_unique<TCompetitionBO>(); },
      [] { return std::make_unique<TCompetitionDisciplineBO>(); },
      [] { return std::make_unique<TCategoryBO>(); },
      [] { return std::make_unique<TClassesBO>(); },
      [] { return std::make_unique<TCompetitionLicenseTypeBO>(); },
      [] { return std::make_unique<TCountryBO>(); },
      [] { return std::make_unique<TClubBO>(); },
      [] { return std::make_unique<TClubLicenseBO>(); },
      [] { return std::make_unique<TLicenseTypeBO>(); },
      [] { return std::make_unique<TParticipantBO>(); },
      [] { return std::make_unique<TTotalsBO>(); },
      [] { return std::make_unique<TShotBO>(); },
      [] { return std::make_unique<TSighterShotBO>(); },
      [] { return std::make_unique<TDisciplineBO>(); },
      [] { return std::make_unique<TDisciplineTypeBO>(); },
      [] { return std::make_unique<TTarget>(); },
      [] { return std::make_unique<TTargetRingBO>(); },
      [] { return std::make_unique<TEquipmentControlLayout>(); },
      [] { return std::make_unique<TEquipmentControlItemBO>(); },
      [] { return std::make_unique<TFinalBO>(); },
      [] { return std::make_unique<TFinalTotalBO>(); },
      [] { return std::make_unique<TFinalShotBO>(); },
      [] { return std::make_unique<TFinalSighterShotBO>(); },
      [] { return std::make_unique<TFinalShootOffShotBO>(); },
      [] { return std::make_unique<TFinalDisplayBO>(); },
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
      [] { return std::make_unique<TCompetitionRoundBO>(); },
      [] { return std::make_unique<TRoundTotalBO>(); },
      [] { return std::make_unique<TPeriodTotalBO>(); },
      [] { return std::make_unique<TLigaParticipantBO>(); },
      [] { return std::make_unique<TTeamMatchParticipantBO>(); },
      [] { return std::make_unique<TResultViewBO>(); },
      [] { return std::make_unique<TResultViewTypeBO>(); },
      [] { return std::make_unique<TResultViewClassBO>(); },
      [] { return std::make_unique<TReportFooterClassBO>(); },
      [] { return std::make_unique<TShooterBO>(); },
      [] { return std::make_unique<TShooterPhotoBO>(); },
      [] { return std::make_unique<TShooterLicenseBO>(); },
      [] { return std::make_unique<TShooterLicenseClassBO>(); },
      [] { return std::make_unique<TShooterWeaponBO>(); },
      [] { return std::make_unique<TTemplateBO>(); },
      [] { return std::make_unique<TTemplateCategoryBO>(); },
      [] { return std::make_unique<TTemplateClassBO>(); },
      [] { return std::make_unique<TTemplateDisciplineBO>(); },
  };
  for (const auto &create : classes)
  {
    const std::unique_ptr<TFwCustomObject> row = create();
    // The object's name is taken as its table name and labels every failure through SCOPED_TRACE.
    const QString table = row->GetName();
    SCOPED_TRACE(table.toStdString());
    const QMap<QString, TColumn> columns = Columns(table);
    // An empty map means no table of that name. A fatal assertion leaves the whole test body, so
    // the classes after this one go unchecked.
    ASSERT_FALSE(columns.isEmpty());

    QSet<QString> declared;
    QSet<QString> keyFields;
    const TFwFieldList &fields = row->GetFieldList();
    for (int i = 0; i < fields.GetCount(); ++i)
    {
      const TFwCustomField &field = fields.GetField(i);
      // Field names are upper-cased to match the keys of the column map.
      const QString column = field.GetName().toUpper();
      declared.insert(column);
      if (field.IsKey())
        keyFields.insert(column);
      // This assertion is fatal too, so one undeclared column stops the whole test. The kind check
      // after it only runs for columns that exist.
      ASSERT_TRUE(columns.contains(column)) << column.toStdString() << " is not a column";
      EXPECT_TRUE(KindFits(field.GetFieldType(), columns.value(column)))
          << column.toStdString() << " type " << columns.value(column).Type;
    }
    // Comparing the sets catches both directions: a column no field declares, and a field with no
    // column.
    EXPECT_EQ(declared, QSet<QString>(columns.keyBegin(), columns.keyEnd()));
    // A stale copy must not overwrite another workstation's change; the
    // change stamp is the one column that is never compared.
    EXPECT_EQ(row->GetWhereMode(), TFwWhereMode::KeyAndModified);
    // Every field must be compared on update except the one named exactly "Modified". The name
    // comparison is case-sensitive.
    for (int i = 0; i < fields.GetCount(); ++i)
      EXPECT_EQ(fields.GetField(i).GetCompareOnUpdate(),
                fields.GetField(i).GetName() != QLatin1String("Modified"))
          << fields.GetField(i).GetName().toStdString();
    // The fields flagged as key must be exactly the primary key columns, with none missing and
    // none extra.
    EXPECT_EQ(keyFields, PrimaryKey(table));

    const TFwTriggerList &triggers = row->GetTriggers();
    for (int i = 0; i < triggers.GetCount(); ++i)
    {
      // Every trigger must be a sequence trigger; any other kind fails the assertion and ends the
      // test.
      const auto *sequence = dynamic_cast<const TFwSequenceTrigger *>(triggers.GetTrigger(i));
      ASSERT_NE(sequence, nullptr);
      EXPECT_TRUE(GeneratorExists(sequence->GetGenerator())) << sequence->GetGenerator().toStdString();
    }
  }
}

} // namespace

} // namespace table_schema_test
