/*
 * Tests storing and loading rows through the UIB layer and the state the rows are left in: every
 * column type making the round trip, NULLs, plain and compressed blobs, names the character set
 * cannot hold, updates that write only changed columns and notice rows changed or deleted
 * elsewhere, error texts that name table, key and column, deletes of parents with loaded children,
 * and rollbacks (full, after an error, when a transaction is freed, and to savepoints) that give
 * rows back their earlier state. StoreCommitted and LoadCommitted wrap one Store or Load in a
 * transaction of its own, so each call has ended before the test looks at the database.
 * StoreThreeShots lays down the rows most update tests start from. Rows are checked through IsNew,
 * IsExisting, IsDeleted and IsModified, the database through Value and Count.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/firebird_error.h"
#include "framework/sql_store_exception.h"
#include "sql_test_rows.h"
#include "uib_test_database.h"

#include <QRandomGenerator>

namespace uib_store_test
{

namespace
{

// A generator seeded with seed gives the same bytes on every run; bounded(256) draws each value
// from 0 to 255.
QByteArray RandomBytes(qsizetype size, quint32 seed)
{
  QRandomGenerator random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(random.bounded(256));
  return bytes;
}

} // namespace

class UibStoreTest : public UibDatabaseTest
{
protected:
  // Stores the object in a transaction of its own: commits, or rolls back
  // and raises again.
  bool StoreCommitted(TFwCustomTransactionObject &object)
  {
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    try
    {
      // The layer's result is passed on only after the commit.
      const bool result = transaction->Store(object);
      transaction->Commit();
      return result;
    }
    catch (...)
    {
      // The rollback lets the test store the same object again; the error is raised again for the
      // test to catch.
      transaction->Rollback();
      throw;
    }
  }

  // A Load error passes through without an explicit rollback; the transaction's owner frees it.
  bool LoadCommitted(TFwCustomTransactionObject &object)
  {
    const auto transaction = FConnection->CreateTransaction();
    transaction->Start();
    const bool result = transaction->Load(object);
    transaction->Commit();
    return result;
  }

  // Three shots of participant 1, total 1, in the database.
  void StoreThreeShots()
  {
    TFwCustomContainer shots(FwClassOf<TSqlShot>());
    for (int i = 1; i <= 3; ++i)
    {
      // Shot numbers 1 to 3, with Shot values 10.1, 10.2 and 10.3 (10.0 + i / 10.0), which later
      // tests expect; only shot 1 gets the boolean set.
      auto *shot = shots.AddAs<TSqlShot>();
      shot->SetKey(1, 1, i);
      shot->SetValues(10.0 + i / 10.0, i == 1, i, -i, EncodeTime(0, 0, i, 0));
    }
    ASSERT_TRUE(StoreCommitted(shots));
  }
};

TEST_F(UibStoreTest, EveryColumnTypeMakesTheRoundTrip)
{
  TRoundTripRow row;
  // 9000000000 does not fit in 32 bits, so the key has to go through as a 64-bit integer.
  row.FieldByName(u"ID").SetAsInt64(Q_INT64_C(9000000000));
  row.FieldByName(u"Flag").SetAsBoolean(true);
  row.FieldByName(u"Native").SetAsBoolean(true);
  row.FieldByName(u"CharFlag").SetAsBoolean(false);
  row.FieldByName(u"TextFlag").SetAsBoolean(true);
  // A leap day one second before midnight, with milliseconds.
  const TDateTime stamp = EncodeDateTime(2024, 2, 29, 23, 59, 58, 987);
  row.FieldByName(u"Stamp").SetAsDateTime(stamp);
  row.FieldByName(u"BirthDate").SetAsDateTime(EncodeDate(1888, 7, 14));
  row.FieldByName(u"Duration").SetAsDateTime(EncodeTime(1, 2, 3, 456));
  row.FieldByName(u"Shot").SetAsFloat(10.9);
  row.FieldByName(u"Distance").SetAsFloat(-12.3457);
  row.FieldByName(u"Big").SetAsInt64(Q_INT64_C(-8000000000123));
  // -2147483647 is one above the smallest 32-bit integer.
  row.FieldByName(u"Amount").SetAsInteger(-2147483647);
  row.FieldByName(u"Name").SetAsString(QStringLiteral("Ærøskøbing Müller-Lüdenscheidt"));
  // The photo bytes include a zero byte and 0xff.
  row.Photo().GetStream().SetBytes(QByteArray("\x00\x01\xff", 3));
  row.Packed().GetStream().SetBytes(QByteArray(1000, 'z'));
  ASSERT_TRUE(StoreCommitted(row));
  EXPECT_TRUE(row.IsExisting());
  EXPECT_FALSE(row.IsModified());

  // What the columns hold: booleans as 1/0, 'F' and "True".
  EXPECT_EQ(Value(QStringLiteral("SELECT Flag FROM FwRoundTrip")).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT CharFlag FROM FwRoundTrip")).toString(), "F");
  EXPECT_EQ(Value(QStringLiteral("SELECT TextFlag FROM FwRoundTrip")).toString(), "True");
  EXPECT_EQ(Value(QStringLiteral("SELECT Shot FROM FwRoundTrip")).toDouble(), 10.9);
  // Duration keeps four fraction digits: 456 ms shows as .4560.
  EXPECT_EQ(Value(QStringLiteral("SELECT CAST(Duration AS VARCHAR(20)) FROM FwRoundTrip")).toString(),
            "01:02:03.4560");

  TRoundTripRow loaded;
  loaded.FieldByName(u"ID").SetAsInt64(Q_INT64_C(9000000000));
  ASSERT_TRUE(LoadCommitted(loaded));
  EXPECT_FALSE(loaded.IsModified());
  EXPECT_TRUE(loaded.FieldByName(u"Flag").GetAsBoolean());
  EXPECT_TRUE(loaded.FieldByName(u"Native").GetAsBoolean());
  EXPECT_FALSE(loaded.FieldByName(u"CharFlag").GetAsBoolean());
  EXPECT_TRUE(loaded.FieldByName(u"TextFlag").GetAsBoolean());
  EXPECT_EQ(loaded.FieldByName(u"Stamp").GetAsDateTime(), stamp);
  EXPECT_EQ(loaded.FieldByName(u"BirthDate").GetAsDateTime(), EncodeDate(1888, 7, 14));
  EXPECT_EQ(loaded.FieldByName(u"Duration").GetAsDateTime(), EncodeTime(1, 2, 3, 456));
  EXPECT_EQ(loaded.FieldByName(u"Shot").GetAsFloat(), 10.9);
  EXPECT_EQ(loaded.FieldByName(u"Distance").GetAsFloat(), -12.3457);
  EXPECT_EQ(loaded.FieldByName(u"Big").GetAsInt64(), Q_INT64_C(-8000000000123));
  EXPECT_EQ(loaded.FieldByName(u"Amount").GetAsInteger(), -2147483647);
  EXPECT_EQ(loaded.FieldByName(u"Name").GetAsString(), "Ærøskøbing Müller-Lüdenscheidt");
  EXPECT_EQ(loaded.Photo().GetStream().Bytes(), QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(loaded.Packed().GetStream().Bytes(), QByteArray(1000, 'z'));
  // The compressed column holds less than the content.
  EXPECT_LT(Value(QStringLiteral("SELECT OCTET_LENGTH(Packed) FROM FwRoundTrip")).toInt(), 100);
}

TEST_F(UibStoreTest, NullsStayNullAndClearLoadedValues)
{
  TRoundTripRow row;
  row.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(StoreCommitted(row));
  // A row stored with only its key leaves every other column NULL, blobs included.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM FwRoundTrip WHERE Flag IS NULL AND Stamp IS NULL AND "
                                 "Shot IS NULL AND Name IS NULL AND Photo IS NULL AND Packed IS NULL"))
                .toInt(),
            1);

  TRoundTripRow loaded;
  loaded.FieldByName(u"ID").SetAsInt64(1);
  // Values set before the load must be replaced by the NULLs read, not kept.
  loaded.FieldByName(u"Name").SetAsString(QStringLiteral("stale"));
  loaded.FieldByName(u"Big").SetAsInt64(5);
  ASSERT_TRUE(LoadCommitted(loaded));
  const TFwFieldList &fields = loaded.GetFieldList();
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    if (fields.GetField(i).GetName() != QLatin1String("ID"))
    {
      EXPECT_TRUE(fields.GetField(i).IsNull()) << fields.GetField(i).GetName().toStdString();
    }
  }
  EXPECT_FALSE(loaded.IsModified());
}

TEST_F(UibStoreTest, EmptyAndLargeBlobsPlainAndCompressed)
{
  // 5 MiB plus 17 bytes of seeded random data.
  const QByteArray large = RandomBytes(5 * 1024 * 1024 + 17, 42);
  struct TCase
  {
    qint64 ID;
    QByteArray Bytes;
  };
  // Case 1 is an empty blob and case 2 the large one; each goes into plain Photo and compressed
  // Packed.
  const TCase cases[] = {{1, QByteArray()}, {2, large}};
  for (const TCase &c : cases)
  {
    TRoundTripRow row;
    row.FieldByName(u"ID").SetAsInt64(c.ID);
    row.Photo().GetStream().SetBytes(c.Bytes);
    row.Packed().GetStream().SetBytes(c.Bytes);
    ASSERT_TRUE(StoreCommitted(row));
  }
  // An empty stream is stored as a zero-length blob, not NULL, and loads back as not null.
  EXPECT_EQ(Value(QStringLiteral("SELECT OCTET_LENGTH(Photo) FROM FwRoundTrip WHERE ID = 1")).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT OCTET_LENGTH(Photo) FROM FwRoundTrip WHERE ID = 2")).toInt(),
            large.size());
  for (const TCase &c : cases)
  {
    TRoundTripRow loaded;
    loaded.FieldByName(u"ID").SetAsInt64(c.ID);
    ASSERT_TRUE(LoadCommitted(loaded));
    EXPECT_FALSE(loaded.Photo().IsNull());
    EXPECT_FALSE(loaded.Packed().IsNull());
    EXPECT_EQ(loaded.Photo().GetStream().Bytes(), c.Bytes);
    EXPECT_EQ(loaded.Packed().GetStream().Bytes(), c.Bytes);
    EXPECT_FALSE(loaded.IsModified());
  }
}

TEST_F(UibStoreTest, AccentedNamesTravelWithTheDefaultCharacterSetAndOthersAreRefused)
{
  TRoundTripRow row;
  row.FieldByName(u"ID").SetAsInt64(1);
  // This name holds a character the column's character set cannot represent, so the store fails
  // with the server's transliteration error wrapped in EFwSQLStoreException.
  row.FieldByName(u"Name").SetAsString(QStringLiteral("José Ñúñez, Čapek"));
  try
  {
    StoreCommitted(row);
    FAIL() << "a name the column's character set cannot hold was stored";
  }
  catch (const EFwSQLStoreException &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Cannot transliterate"))) << e.Message().toStdString();
  }
  // Only accented characters the column's set holds: this stores and reads back unchanged.
  row.FieldByName(u"Name").SetAsString(QStringLiteral("José Ñúñez, Brontë"));
  ASSERT_TRUE(StoreCommitted(row));
  EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM FwRoundTrip")).toString(), "José Ñúñez, Brontë");
}

TEST_F(UibStoreTest, UpdateWritesOnlyChangedColumnsAndKeyChangesFindTheOldRow)
{
  StoreThreeShots();
  TSqlShot shot;
  shot.SetKey(1, 1, 2);
  ASSERT_TRUE(LoadCommitted(shot));
  EXPECT_EQ(shot.GetShot(), 10.2);

  // Another workstation changes a column this row does not touch.
  Run(QStringLiteral("UPDATE Shots SET YOffset = 7 WHERE ShotNumber = 2;"));
  shot.FieldByName(u"Shot").SetAsFloat(9.5);
  // ShotNumber is a key column: the UPDATE must find the row under the key it was loaded with, 2,
  // and move it to 20.
  shot.FieldByName(u"ShotNumber").SetAsInteger(20);
  ASSERT_TRUE(StoreCommitted(shot));
  EXPECT_FALSE(shot.IsModified());
  EXPECT_EQ(Value(QStringLiteral("SELECT Shot FROM Shots WHERE ShotNumber = 20")).toDouble(), 9.5);
  // YOffset keeps the other workstation's 7, so the UPDATE wrote only Shot and ShotNumber.
  EXPECT_EQ(Value(QStringLiteral("SELECT YOffset FROM Shots WHERE ShotNumber = 20")).toDouble(), 7.0);
  // Still three rows: the key change moved the row instead of adding one.
  EXPECT_EQ(Count(QStringLiteral("Shots")), 3);

  // Not modified: no statement, still true.
  Run(QStringLiteral("DELETE FROM Shots WHERE ShotNumber = 20;"));
  EXPECT_TRUE(StoreCommitted(shot));
  // Store reports success for an unmodified row and leaves it existing, though the row is gone
  // from the database.
  EXPECT_TRUE(shot.IsExisting());
}

TEST_F(UibStoreTest, UpdateOfARowDeletedByAnotherWorkstationRaisesAndKeepsTheRow)
{
  StoreThreeShots();
  TFwCustomContainer shots(FwClassOf<TSqlShot>());
  ASSERT_TRUE(LoadCommitted(shots));
  ASSERT_EQ(shots.GetCount(), 3);
  // The row is deleted after the container loaded it.
  Run(QStringLiteral("DELETE FROM Shots WHERE ShotNumber = 2;"));

  TSqlShot *shot = shots.ItemAs<TSqlShot>(1);
  ASSERT_EQ(shot->GetShotNumber(), 2);
  shot->FieldByName(u"Shot").SetAsFloat(8.0);
  try
  {
    // The UPDATE finds no row. That raises EFwSQLUpdateConflict, whose message starts with the
    // operation and the SQL and ends with the fixed conflict text.
    StoreCommitted(*shot);
    FAIL() << "the lost row went unnoticed";
  }
  catch (const EFwSQLUpdateConflict &e)
  {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("Error on update\r\n\r\nwith SQL:\r\nUPDATE\r\n Shots\r\n")));
    EXPECT_TRUE(e.Message().endsWith(EFwSQLUpdateConflict::KUpdateConflictMessage));
  }
  // The rolled-back store leaves the row existing and modified, so it can be stored again.
  EXPECT_TRUE(shot->IsExisting());
  EXPECT_TRUE(shot->IsModified());
  EXPECT_EQ(Count(QStringLiteral("Shots")), 2);

  // The same for a row that was stored rather than loaded.
  TSqlShot stored;
  // Same case for a row that was stored by this program, not loaded.
  stored.SetKey(1, 1, 9);
  stored.SetValues(5, false, 0, 0, 0);
  ASSERT_TRUE(StoreCommitted(stored));
  Run(QStringLiteral("DELETE FROM Shots WHERE ShotNumber = 9;"));
  stored.FieldByName(u"Shot").SetAsFloat(6);
  EXPECT_THROW(StoreCommitted(stored), EFwSQLUpdateConflict);
}

// Comparing every column: a column loaded as NULL still finds the row, and
// a column another workstation changed makes the UPDATE miss it.
TEST_F(UibStoreTest, UpdateComparingEveryColumnFindsNullsAndNoticesOtherChanges)
{
  StoreThreeShots();
  // With NULL in Duration and YOffset, the WHERE comparing every column must still match those
  // columns, which a plain = comparison with NULL would not.
  Run(QStringLiteral("UPDATE Shots SET Duration = NULL, YOffset = NULL;"));
  TFwCustomContainer shots(FwClassOf<TSqlShot>());
  shots.GetSort().SetText(QStringLiteral("ShotNumber"));
  shots.GetSort().SetActive(true);
  ASSERT_TRUE(LoadCommitted(shots));
  for (int i = 0; i < shots.GetCount(); ++i)
  {
    // AllFields makes the UPDATE's WHERE compare every loaded column, not only the key.
    shots.GetItem(i)->SetWhereMode(TFwWhereMode::AllFields);
    shots.GetItem(i)->FieldByName(u"Shot").SetAsFloat(1.0 + i);
  }
  ASSERT_TRUE(StoreCommitted(*shots.GetItem(0)));
  EXPECT_EQ(Value(QStringLiteral("SELECT Shot FROM Shots WHERE ShotNumber = 1")).toDouble(), 1.0);

  // A column changed elsewhere after the load makes the every-column WHERE miss the row; the store
  // conflicts and Shot stays 10.2.
  Run(QStringLiteral("UPDATE Shots SET XOffset = 99 WHERE ShotNumber = 2;"));
  EXPECT_THROW(StoreCommitted(*shots.GetItem(1)), EFwSQLUpdateConflict);
  EXPECT_EQ(Value(QStringLiteral("SELECT Shot FROM Shots WHERE ShotNumber = 2")).toDouble(), 10.2);
}

// A row built in code and marked existing has no loaded values: its UPDATE
// finds nothing, the row becomes new, and the next store inserts it.
TEST_F(UibStoreTest, RowMarkedExistingInCodeIsInsertedByTheNextStore)
{
  TSqlShot shot;
  shot.SetKey(4, 1, 1);
  shot.SetValues(10.0, false, 0, 0, 0);
  shot.MarkExisting();
  // Store returns false when the UPDATE found no row.
  EXPECT_FALSE(StoreCommitted(shot));
  EXPECT_TRUE(shot.IsNew());
  EXPECT_EQ(Count(QStringLiteral("Shots")), 0);
  EXPECT_TRUE(StoreCommitted(shot));
  EXPECT_TRUE(shot.IsExisting());
  EXPECT_EQ(Count(QStringLiteral("Shots")), 1);
}

TEST_F(UibStoreTest, DeleteThatFindsNothingIsNoErrorAndRowWithoutFieldsStoresNothing)
{
  TSqlShot shot;
  shot.SetKey(1, 1, 1);
  // The row was never stored, so the DELETE affects nothing. Store returns false without an error,
  // and the row stays deleted.
  shot.MarkDeleted();
  EXPECT_FALSE(StoreCommitted(shot));
  EXPECT_TRUE(shot.IsDeleted());

  TFieldlessRow nothing;
  // A row with no fields runs no statement, returns false and stays new.
  EXPECT_FALSE(StoreCommitted(nothing));
  EXPECT_TRUE(nothing.IsNew());
}

TEST_F(UibStoreTest, DuplicateInsertRaisesStoreErrorAndTheRowStaysNew)
{
  StoreThreeShots();
  TSqlShot shot;
  shot.SetKey(1, 1, 2);
  shot.SetValues(7.5, false, 1, 2, 0);
  try
  {
    StoreCommitted(shot);
    FAIL() << "no error";
  }
  catch (const EFwSQLStoreException &e)
  {
    // This transaction object only produces the INSERT text, to compare with the SQL the exception
    // carries.
    const TFwUIBTransaction generator(FConnection.get());
    const QString insert = generator.GetInsertSQL(shot);
    EXPECT_EQ(e.GetSQL(), insert);
    // The message gives the operation, the SQL, the row's table and key, and then the server's own
    // message.
    const QString head = QStringLiteral("Error on inserting\r\n\r\nwith SQL:\r\n") + insert +
                         QStringLiteral("\r\nand row:\r\n"
                                        "table: Shots; key: ParticipantID=1, ShotNumber=2, TotalNumber=1"
                                        "\r\n\r\nand original message:\r\n");
    EXPECT_TRUE(e.Message().startsWith(head)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().mid(head.size()).contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY")))
        << e.Message().toStdString();
    // A key violation concerns no single column, so the place names none.
    EXPECT_EQ(e.GetPlace().Column, QString());
  }
  // The failed insert leaves the row new and modified, ready to store again.
  EXPECT_TRUE(shot.IsNew());
  EXPECT_TRUE(shot.IsModified());
}

// A store error is shown and logged: it names the table, the row's key and
// the column, never the row's other values (names, bank data, long texts).
TEST_F(UibStoreTest, AStoreErrorNamesTableKeyAndColumnButNoOtherValue)
{
  // A value that must not show up in the message, followed by 100000 characters to make the text
  // far too long for Name.
  const QString secret = QStringLiteral("NL91ABNA0417164300");
  const QString longText = QString(100000, QLatin1Char('x'));
  const struct
  {
    const char *Name;
    QString Value;
    const char *Operation;
  } cases[] = {
      // A text longer than its column: refused while binding.
      {"too long", secret + longText, "Error on inserting"},
      // The same value once the row exists.
      {"too long on update", secret + longText, "Error on update"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    Run(QStringLiteral("DELETE FROM FwRoundTrip;"));
    TRoundTripRow row;
    row.FieldByName(u"ID").SetAsInt64(42);
    row.FieldByName(u"Big").SetAsInt64(987654321);
    // For the update case the row is first stored with a short name, so the failing store is an
    // UPDATE.
    if (QLatin1String(c.Operation) == QLatin1String("Error on update"))
    {
      row.FieldByName(u"Name").SetAsString(QStringLiteral("kort"));
      ASSERT_TRUE(StoreCommitted(row));
    }
    row.FieldByName(u"Name").SetAsString(c.Value);
    try
    {
      StoreCommitted(row);
      ADD_FAILURE() << "no error";
    }
    catch (const EFwSQLStoreException &e)
    {
      EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.Operation))) << e.Message().left(300).toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("table: FwRoundTrip; key: ID=42; column: Name\r\n")))
          << e.Message().left(2000).toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("string right truncation")))
          << e.Message().left(2000).toStdString();
      // Neither the name's value nor the Big value may appear, and the message stays under 2000
      // characters despite the 100000-character value.
      EXPECT_FALSE(e.Message().contains(secret));
      EXPECT_FALSE(e.Message().contains(QStringLiteral("987654321")));
      EXPECT_LT(e.Message().size(), 2000);
      // GetPlace returns the same table, key and column as separate fields.
      EXPECT_EQ(e.GetPlace().Table, QStringLiteral("FwRoundTrip"));
      EXPECT_EQ(e.GetPlace().Key, QStringLiteral("ID=42"));
      EXPECT_EQ(e.GetPlace().Column, QStringLiteral("Name"));
    }
  }
}

TEST_F(UibStoreTest, DeletedParentDeletesItsLoadedChildrenFirst)
{
  TSqlTotal total;
  total.SetKey(1, 1);
  total.AddShot(1, 10.0);
  total.AddShot(2, 9.0);
  ASSERT_TRUE(StoreCommitted(total));
  EXPECT_EQ(Count(QStringLiteral("Shots")), 2);

  TSqlTotal loaded;
  loaded.SetKey(1, 1);
  ASSERT_TRUE(LoadCommitted(loaded));
  ASSERT_EQ(loaded.Shots().GetCount(), 2);
  // Deleting a loaded total first deletes its two loaded shots. Store returns true and leaves the
  // total new with an empty Shots container.
  loaded.MarkDeleted();
  EXPECT_TRUE(StoreCommitted(loaded));
  EXPECT_TRUE(loaded.IsNew());
  EXPECT_EQ(loaded.Shots().GetCount(), 0);
  EXPECT_EQ(Count(QStringLiteral("Shots")), 0);
  EXPECT_EQ(Count(QStringLiteral("Totals")), 0);
}

TEST_F(UibStoreTest, MissingRowLoadsAsNewWithEmptyChildren)
{
  TSqlTotal total;
  total.SetKey(5, 5);
  // A value set before a load that finds nothing survives: there was nothing to overwrite it.
  total.FieldByName(u"Completed").SetAsBoolean(true);
  EXPECT_FALSE(LoadCommitted(total));
  EXPECT_TRUE(total.IsNew());
  EXPECT_TRUE(total.FieldByName(u"Completed").GetAsBoolean());
  EXPECT_EQ(total.Shots().GetCount(), 0);
}

// A failed store is rolled back; its rows must be storable again as they
// were, and the second attempt must store all of them.
TEST_F(UibStoreTest, RolledBackStoreLeavesEveryRowStorableAgain)
{
  StoreThreeShots();
  TFwCustomContainer shots(FwClassOf<TSqlShot>());
  shots.GetSort().SetText(QStringLiteral("ShotNumber"));
  shots.GetSort().SetActive(true);
  ASSERT_TRUE(LoadCommitted(shots));
  ASSERT_EQ(shots.GetCount(), 3);

  shots.GetItem(0)->MarkDeleted();                                 // DELETE runs first
  shots.ItemAs<TSqlShot>(1)->FieldByName(u"Shot").SetAsFloat(5.5); // UPDATE
  auto *added = shots.AddAs<TSqlShot>();                           // INSERT
  added->SetKey(1, 1, 4);
  added->SetValues(8.8, false, 0, 0, 0);
  auto *clash = shots.AddAs<TSqlShot>(); // INSERT of a key another row has
  clash->SetKey(1, 1, 3);
  clash->SetValues(1.0, false, 0, 0, 0);

  // The clash with key 1/1/3 fails the store, and the DELETE, UPDATE and first INSERT are rolled
  // back with it.
  EXPECT_THROW(StoreCommitted(shots), EFwSQLStoreException);
  // All five rows stay in the container with their state from before the store: the deleted row is
  // still present and deleted, the updated one still modified.
  ASSERT_EQ(shots.GetCount(), 5);
  EXPECT_TRUE(shots.GetItem(0)->IsDeleted());
  EXPECT_TRUE(shots.GetItem(1)->IsExisting());
  EXPECT_TRUE(shots.GetItem(1)->IsModified());
  EXPECT_TRUE(added->IsNew());
  EXPECT_TRUE(added->IsModified());
  EXPECT_TRUE(clash->IsNew());
  EXPECT_EQ(Count(QStringLiteral("Shots")), 3);

  // Pressing OK again after the clash is resolved stores everything.
  clash->FieldByName(u"ShotNumber").SetAsInteger(5);
  ASSERT_TRUE(StoreCommitted(shots));
  EXPECT_EQ(shots.GetCount(), 4);
  // Shot 2 has the updated 5.5, shot 3 is untouched, 4 and 5 are the inserts, and shot 1 is gone.
  EXPECT_EQ(Value(QStringLiteral("SELECT LIST(ShotNumber || '=' || Shot, ' ') FROM (SELECT ShotNumber, Shot "
                                 "FROM Shots ORDER BY ShotNumber)"))
                .toString(),
            "2=5.5 3=10.3 4=8.8 5=1.0");
}

TEST_F(UibStoreTest, RollbackWithoutErrorAlsoGivesRowsTheirStateBack)
{
  TSqlTotal total;
  total.SetKey(2, 1);
  total.AddShot(1, 10.0);
  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  // Within the transaction the stored rows count as existing. Rollback must turn the total and its
  // shot back to new and clear GetInDatabase.
  ASSERT_TRUE(transaction->Store(total));
  EXPECT_TRUE(total.IsExisting());
  transaction->Rollback();
  EXPECT_TRUE(total.IsNew());
  EXPECT_TRUE(total.Shots().GetItem(0)->IsNew());
  EXPECT_FALSE(total.GetInDatabase());

  // Freeing an active transaction rolls it back too.
  {
    const auto other = FConnection->CreateTransaction();
    other->Start();
    ASSERT_TRUE(other->Store(total));
  }
  // The freed transaction rolled back: the total is new again and no row was committed.
  EXPECT_TRUE(total.IsNew());
  EXPECT_EQ(Count(QStringLiteral("Totals")), 0);
  // Storing again works from the restored state and inserts the total with its one shot.
  ASSERT_TRUE(StoreCommitted(total));
  EXPECT_EQ(Count(QStringLiteral("Shots")), 1);
}

TEST_F(UibStoreTest, RowFreedBeforeTheRollbackIsLeftAlone)
{
  auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  {
    TFwCustomContainer shots(FwClassOf<TSqlShot>());
    auto *shot = shots.AddAs<TSqlShot>();
    shot->SetKey(1, 1, 1);
    shot->SetValues(1, false, 0, 0, 0);
    // The deleted row is still handed to the transaction, which records it for a possible
    // rollback.
    shot->MarkDeleted();
    transaction->Store(shots);
  }
  // The container and its row are already freed; the rollback must leave them alone. The test
  // passes if nothing goes wrong here.
  transaction->Rollback();
  SUCCEED();
}

// Comparing the modified columns with their loaded values must never miss an
// unchanged row: every kind of column, changed again after the program
// wrote a value the column rounds (a number, a time with a fraction of a
// millisecond), after a load, and from a NULL; a modified blob is not
// compared. A column another workstation changed is noticed.
TEST_F(UibStoreTest, ComparingModifiedColumnsFindsUnchangedRowsAndNoticesOtherChanges)
{
  // Counts the calls, so each call writes values different from those before.
  int round = 0;
  const auto changeEverything = [&round](TRoundTripRow &row)
  {
    ++round;
    row.SetWhereMode(TFwWhereMode::KeyAndModified);
    row.FieldByName(u"Flag").SetAsBoolean(round % 2 == 1);
    row.FieldByName(u"Native").SetAsBoolean(round % 2 == 0);
    row.FieldByName(u"CharFlag").SetAsBoolean(round % 2 == 1);
    row.FieldByName(u"TextFlag").SetAsBoolean(round % 2 == 0);
    // Stamp and Duration get fractions of a millisecond (0.4 and 0.6) on top of whole
    // milliseconds, so what is stored may differ from what was set.
    row.FieldByName(u"Stamp").SetAsDateTime(EncodeDateTime(2024, 3, 1, 12, 0, round, 987) +
                                            0.4 / MSecsPerDay);
    row.FieldByName(u"BirthDate").SetAsDateTime(EncodeDate(1990, 1, round));
    row.FieldByName(u"Duration").SetAsDateTime(EncodeTime(0, 1, round, 123) + 0.6 / MSecsPerDay);
    // Round 1 gives 10.15 and 1/3 + 0.3, doubles with no exact binary form.
    row.FieldByName(u"Shot").SetAsFloat(10.05 + round / 10.0);
    row.FieldByName(u"Distance").SetAsFloat(round / 3.0 + 0.1 + 0.2);
    row.FieldByName(u"Big").SetAsInt64(Q_INT64_C(9000000000) + round);
    row.FieldByName(u"Amount").SetAsInteger(round);
    row.FieldByName(u"Name").SetAsString(QStringLiteral("Naam %1  ").arg(round));
    row.Photo().GetStream().SetBytes(QByteArray(round, 'p'));
  };

  TRoundTripRow row;
  row.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(StoreCommitted(row)); // every column NULL
  TRoundTripRow fromNulls;
  fromNulls.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(LoadCommitted(fromNulls));
  changeEverything(fromNulls);
  // The first change is compared against the NULLs loaded.
  EXPECT_TRUE(StoreCommitted(fromNulls));
  changeEverything(fromNulls); // the originals are the values written
  EXPECT_TRUE(StoreCommitted(fromNulls));

  TRoundTripRow loaded;
  loaded.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(LoadCommitted(loaded));
  changeEverything(loaded);
  EXPECT_TRUE(StoreCommitted(loaded));
  // Amount equals round, 3 after three changes, so the last store really wrote.
  EXPECT_EQ(Value(QStringLiteral("SELECT Amount FROM FwRoundTrip")).toInt(), round);

  // Another workstation changes the name: a copy that changes the name too
  // is refused, one that changes other columns and the blob stores.
  TRoundTripRow stale;
  stale.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(LoadCommitted(stale));
  stale.SetWhereMode(TFwWhereMode::KeyAndModified);
  TRoundTripRow other;
  other.FieldByName(u"ID").SetAsInt64(1);
  ASSERT_TRUE(LoadCommitted(other));
  other.SetWhereMode(TFwWhereMode::KeyAndModified);
  other.FieldByName(u"Name").SetAsString(QStringLiteral("Ander"));
  other.Photo().GetStream().SetBytes(QByteArray("other"));
  // other changes Name and the blob after stale was loaded.
  ASSERT_TRUE(StoreCommitted(other));

  stale.FieldByName(u"Amount").SetAsInteger(-1);
  stale.Photo().GetStream().SetBytes(QByteArray("stale"));
  // stale's modified columns are Amount and the blob. Name is not compared, so the row is found
  // and Amount becomes -1 although Name changed elsewhere.
  EXPECT_TRUE(StoreCommitted(stale));
  stale.FieldByName(u"Name").SetAsString(QStringLiteral("Verouderd"));
  // Now Name is modified too. Its loaded value no longer matches Ander, so the UPDATE misses and
  // conflicts.
  EXPECT_THROW(StoreCommitted(stale), EFwSQLUpdateConflict);
  EXPECT_TRUE(stale.IsExisting());
  EXPECT_TRUE(stale.IsModified());
  EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM FwRoundTrip")).toString(), "Ander");
  EXPECT_EQ(Value(QStringLiteral("SELECT Amount FROM FwRoundTrip")).toInt(), -1);
}

// A rollback to a savepoint undoes only the work since the savepoint, in the
// database and in memory: a row stored before it keeps its stored state, a
// row stored (again) after it gets the state it had at the savepoint, and a
// row deleted after it returns to its container; released savepoints keep
// their work, and a full rollback still reaches the state from before.
TEST_F(UibStoreTest, RollbackToSavepointUndoesOnlyTheWorkSinceTheSavepoint)
{
  StoreThreeShots();
  TFwCustomContainer shots(FwClassOf<TSqlShot>());
  shots.GetSort().SetText(QStringLiteral("ShotNumber"));
  shots.GetSort().SetActive(true);
  ASSERT_TRUE(LoadCommitted(shots));
  ASSERT_EQ(shots.GetCount(), 3);

  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  auto *first = shots.ItemAs<TSqlShot>(0);
  first->FieldByName(u"Shot").SetAsFloat(1.1);
  // Stored before the savepoint, so Shot 1.1 survives the rollback to it.
  ASSERT_TRUE(transaction->Store(*first));

  transaction->Savepoint(QStringLiteral("ROW1"));
  EXPECT_EQ(transaction->SavepointCount(), 1);
  first->FieldByName(u"Shot").SetAsFloat(2.2);
  ASSERT_TRUE(transaction->Store(*first));
  shots.GetItem(2)->MarkDeleted();
  TSqlShot added;
  added.SetKey(1, 1, 9);
  added.SetValues(9.9, false, 0, 0, 0);
  // Storing the container deletes shot 3 and takes it out of the container, leaving two.
  ASSERT_TRUE(transaction->Store(shots));
  ASSERT_TRUE(transaction->Store(added));
  EXPECT_EQ(shots.GetCount(), 2);
  // Rolling back to ROW1 also ends it, so the count drops to 0.
  transaction->RollbackToSavepoint(QStringLiteral("ROW1"));
  EXPECT_EQ(transaction->SavepointCount(), 0);

  // In memory: as at the savepoint.
  ASSERT_EQ(shots.GetCount(), 3);
  EXPECT_TRUE(shots.GetItem(2)->IsDeleted());
  EXPECT_TRUE(added.IsNew());
  EXPECT_TRUE(first->IsExisting());
  EXPECT_TRUE(first->IsModified()); // 2.2 is not stored any more

  // A released savepoint keeps its work.
  transaction->Savepoint(QStringLiteral("ROW2"));
  auto *second = shots.ItemAs<TSqlShot>(1);
  second->FieldByName(u"Shot").SetAsFloat(7.7);
  ASSERT_TRUE(transaction->Store(*second));
  transaction->ReleaseSavepoint(QStringLiteral("ROW2"));
  // A released savepoint is gone: releasing it again raises.
  EXPECT_THROW(transaction->ReleaseSavepoint(QStringLiteral("ROW2")), EFwException);
  // A savepoint name that is not a plain identifier is refused.
  EXPECT_THROW(transaction->Savepoint(QStringLiteral("x; DELETE FROM Shots")), EFwException);
  transaction->Commit();

  // 1.1 from before ROW1, 7.7 from the released ROW2, and shot 3 back because its delete was
  // rolled back.
  EXPECT_EQ(Value(QStringLiteral("SELECT LIST(ShotNumber || '=' || Shot, ' ') FROM (SELECT ShotNumber, Shot "
                                 "FROM Shots ORDER BY ShotNumber)"))
                .toString(),
            "1=1.1 2=7.7 3=10.3");

  // A full rollback after a released savepoint restores the state from
  // before the transaction.
  const auto other = FConnection->CreateTransaction();
  other->Start();
  other->Savepoint(QStringLiteral("A"));
  ASSERT_TRUE(other->Store(added));
  other->ReleaseSavepoint(QStringLiteral("A"));
  EXPECT_TRUE(added.IsExisting());
  other->Rollback();
  EXPECT_TRUE(added.IsNew());
  EXPECT_EQ(Count(QStringLiteral("Shots")), 3);
}

// A row is recorded once per savepoint level: stored within a savepoint,
// again after it is released or rolled back to, a rollback still gives it
// what it had before the transaction; a new row freed and another made in
// its place is recorded as the new row it is.
TEST_F(UibStoreTest, RowsStoredAcrossSavepointsRollBackToTheirStateBeforeTheTransaction)
{
  StoreThreeShots();
  TSqlShot loaded;
  loaded.SetKey(1, 1, 2);
  ASSERT_TRUE(LoadCommitted(loaded));
  TSqlShot added;
  added.SetKey(1, 1, 8);
  added.SetValues(8.8, false, 0, 0, 0);

  const auto transaction = FConnection->CreateTransaction();
  transaction->Start();
  transaction->Savepoint(QStringLiteral("A"));
  loaded.FieldByName(u"Shot").SetAsFloat(1.1);
  ASSERT_TRUE(transaction->Store(loaded));
  ASSERT_TRUE(transaction->Store(added));
  transaction->ReleaseSavepoint(QStringLiteral("A"));
  loaded.FieldByName(u"Shot").SetAsFloat(2.2);
  ASSERT_TRUE(transaction->Store(loaded));
  added.FieldByName(u"Shot").SetAsFloat(9.9);
  ASSERT_TRUE(transaction->Store(added));
  TSqlShot firstInB;
  firstInB.SetKey(1, 1, 11);
  firstInB.SetValues(11.0, false, 0, 0, 0);
  transaction->Savepoint(QStringLiteral("B"));
  loaded.FieldByName(u"Shot").SetAsFloat(3.3);
  ASSERT_TRUE(transaction->Store(loaded));
  ASSERT_TRUE(transaction->Store(firstInB));
  transaction->RollbackToSavepoint(QStringLiteral("B"));
  // After the rollback to B, loaded's original is 2.2, the value stored between A's release and B.
  EXPECT_EQ(loaded.FieldByName(u"Shot").GetOriginalAsFloat(), 2.2);
  // firstInB was first stored inside B, so the rollback makes it new again.
  EXPECT_TRUE(firstInB.IsNew());
  loaded.FieldByName(u"Shot").SetAsFloat(4.4);
  ASSERT_TRUE(transaction->Store(loaded));
  ASSERT_TRUE(transaction->Store(firstInB));
  {
    // This container and its row are freed before the rollback, which must not use the freed row.
    TFwCustomContainer shots(FwClassOf<TSqlShot>());
    auto *shot = shots.AddAs<TSqlShot>();
    shot->SetKey(1, 1, 9);
    shot->SetValues(9.0, false, 0, 0, 0);
    ASSERT_TRUE(transaction->Store(shots));
  }
  // Made after the container above is freed; the rollback must treat its row as new, not as the
  // freed one.
  TFwCustomContainer later(FwClassOf<TSqlShot>());
  auto *reused = later.AddAs<TSqlShot>();
  reused->SetKey(1, 1, 10);
  reused->SetValues(10.0, false, 0, 0, 0);
  ASSERT_TRUE(transaction->Store(later));
  transaction->Rollback();

  EXPECT_TRUE(loaded.IsExisting());
  EXPECT_TRUE(loaded.IsModified());
  // The original is back to 10.2, the value from before the transaction, although the row was
  // stored at several savepoint levels.
  EXPECT_EQ(loaded.FieldByName(u"Shot").GetOriginalAsFloat(), 10.2);
  EXPECT_TRUE(added.IsNew());
  EXPECT_TRUE(added.IsModified());
  EXPECT_FALSE(added.GetInDatabase());
  EXPECT_TRUE(reused->IsNew());
  EXPECT_TRUE(reused->IsModified());
  EXPECT_TRUE(firstInB.IsNew());
  // Three rows: every insert and update of the transaction was undone.
  EXPECT_EQ(Count(QStringLiteral("Shots")), 3);

  // Stored again, every row finds the database as it was before.
  ASSERT_TRUE(StoreCommitted(loaded));
  ASSERT_TRUE(StoreCommitted(added));
  ASSERT_TRUE(StoreCommitted(later));
  ASSERT_TRUE(StoreCommitted(firstInB));
  // Shots 1 and 3 are untouched, 2 has loaded's 4.4, 8 has added's last value 9.9, and 10 and 11
  // are inserted; shot 9 was only in the freed container.
  EXPECT_EQ(Value(QStringLiteral("SELECT LIST(ShotNumber || '=' || Shot, ' ') FROM (SELECT ShotNumber, Shot "
                                 "FROM Shots ORDER BY ShotNumber)"))
                .toString(),
            "1=10.1 2=4.4 3=10.3 8=9.9 10=10.0 11=11.0");
}

} // namespace uib_store_test
