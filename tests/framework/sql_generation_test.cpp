#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "sql_test_rows.h"

namespace sql_generation_test
{

// The SQL texts need no database: a transaction on a connection that was
// never opened generates them.
class SqlGenerationTest : public ::testing::Test
{
protected:
  // A shot as loaded: every field set and accepted, state existing.
  static void MakeLoaded(TSqlShot &shot)
  {
    shot.SetKey(7, 1, 3);
    shot.SetValues(10.4, true, 1.5, -2.25, EncodeTime(0, 0, 12, 345));
    shot.AcceptChanges();
    shot.MarkExisting();
  }

  TFwUIBConnection FConnection;
  TFwUIBTransaction FTransaction{&FConnection};
};

TEST_F(SqlGenerationTest, ShotsRowSelectInsertAndDeleteTexts)
{
  TSqlShot shot;
  EXPECT_EQ(
      FTransaction.GetSelectSQL(shot),
      "SELECT\r\n"
      " Duration, InnerTen, ParticipantID, Shot, ShotNumber, TotalNumber, Xoffset, Yoffset\r\n"
      "FROM\r\n"
      " Shots\r\n"
      "WHERE\r\n"
      " ParticipantID = :W_ParticipantID and ShotNumber = :W_ShotNumber and TotalNumber = :W_TotalNumber");
  EXPECT_EQ(
      FTransaction.GetInsertSQL(shot),
      "INSERT INTO\r\n"
      " Shots \r\n"
      "(Duration, InnerTen, ParticipantID, Shot, ShotNumber, TotalNumber, Xoffset, Yoffset)\r\n"
      "VALUES\r\n"
      " (:V_Duration, :V_InnerTen, :V_ParticipantID, :V_Shot, :V_ShotNumber, :V_TotalNumber, :V_Xoffset, "
      ":V_Yoffset)\r\n");
  EXPECT_EQ(
      FTransaction.GetDeleteSQL(shot),
      "DELETE FROM \r\n"
      " Shots\r\n"
      "WHERE\r\n"
      " ParticipantID = :W_ParticipantID and ShotNumber = :W_ShotNumber and TotalNumber = :W_TotalNumber");
}

TEST_F(SqlGenerationTest, UpdateTextOfEachWhereMode)
{
  struct TCase
  {
    TFwWhereMode Mode;
    const char *Where;
  };
  const TCase cases[] = {
      {TFwWhereMode::KeyOnly, " ParticipantID = :OW_ParticipantID and ShotNumber = :OW_ShotNumber and "
                              "TotalNumber = :OW_TotalNumber"},
      {TFwWhereMode::KeyAndModified,
       " ParticipantID = :OW_ParticipantID and Shot = :OW_Shot and ShotNumber = "
       ":OW_ShotNumber and TotalNumber = :OW_TotalNumber and Xoffset = :OW_Xoffset"},
      {TFwWhereMode::AllFields, " Duration = :OW_Duration and InnerTen = :OW_InnerTen and ParticipantID = "
                                ":OW_ParticipantID and Shot = "
                                ":OW_Shot and ShotNumber = :OW_ShotNumber and TotalNumber = :OW_TotalNumber "
                                "and Xoffset = :OW_Xoffset and "
                                "Yoffset = :OW_Yoffset"},
  };
  for (const TCase &c : cases)
  {
    TSqlShot shot;
    MakeLoaded(shot);
    shot.FieldByName(u"Shot").SetAsFloat(9.8);
    shot.FieldByName(u"Xoffset").SetAsFloat(0.5);
    shot.SetWhereMode(c.Mode);
    EXPECT_EQ(FTransaction.GetUpdateSQL(shot), QStringLiteral("UPDATE\r\n"
                                                              " Shots\r\n"
                                                              "SET\r\n"
                                                              " Shot = :S_Shot, Xoffset = :S_Xoffset\r\n"
                                                              "WHERE\r\n") +
                                                   QString::fromLatin1(c.Where))
        << "WhereMode " << int(c.Mode);
  }
}

// Comparing the modified columns leaves out what cannot be compared with its
// loaded value: a blob, and a field declared not compared (a stamp that is
// set on every change); the SET list still writes them.
TEST_F(SqlGenerationTest, ComparingModifiedColumnsLeavesOutBlobsAndUncomparedFields)
{
  TRoundTripRow row;
  row.FieldByName(u"ID").SetAsInt64(1);
  row.FieldByName(u"Amount").SetAsInteger(1);
  row.FieldByName(u"Name").SetAsString(QStringLiteral("a"));
  row.AcceptChanges();
  row.MarkExisting();
  row.SetWhereMode(TFwWhereMode::KeyAndModified);
  row.FieldByName(u"Amount").SetCompareOnUpdate(false);
  row.FieldByName(u"Amount").SetAsInteger(2);
  row.FieldByName(u"Name").SetAsString(QStringLiteral("b"));
  row.Photo().GetStream().SetBytes(QByteArray("\x01", 1));
  EXPECT_EQ(FTransaction.GetUpdateWhere(row), "ID = :OW_ID and Name = :OW_Name");
  EXPECT_EQ(FTransaction.GetUpdateSet(row), "Amount = :S_Amount, Name = :S_Name, Photo = :S_Photo");

  // The declaration goes with a copy of the row.
  const std::unique_ptr<TFwCustomObject> copy = row.Clone();
  copy->SetWhereMode(TFwWhereMode::KeyAndModified);
  EXPECT_EQ(FTransaction.GetUpdateWhere(*copy), "ID = :OW_ID and Name = :OW_Name");
}

TEST_F(SqlGenerationTest, UpdateSetsEveryFieldWithoutUpdateOnlyModified)
{
  TSqlShot shot;
  MakeLoaded(shot);
  shot.SetUpdateOnlyModified(false);
  EXPECT_EQ(
      FTransaction.GetUpdateSet(shot),
      "Duration = :S_Duration, InnerTen = :S_InnerTen, ParticipantID = :S_ParticipantID, Shot = :S_Shot, "
      "ShotNumber = :S_ShotNumber, TotalNumber = :S_TotalNumber, Xoffset = :S_Xoffset, Yoffset = :S_Yoffset");
}

// "Column = NULL" never holds, so a compared column whose loaded value was
// NULL must not make the UPDATE miss its row.
TEST_F(SqlGenerationTest, ComparedColumnLoadedAsNullUsesIsNotDistinctFrom)
{
  TSqlShot shot;
  MakeLoaded(shot);
  shot.FieldByName(u"Duration").Clear();
  shot.AcceptChanges();
  shot.FieldByName(u"Shot").SetAsFloat(9.8);
  shot.SetWhereMode(TFwWhereMode::AllFields);
  EXPECT_TRUE(FTransaction.GetUpdateWhere(shot).startsWith(
      "Duration IS NOT DISTINCT FROM :OW_Duration and InnerTen = :OW_InnerTen and "));
}

TEST_F(SqlGenerationTest, ContainerSelectWithFilterAndSort)
{
  TSqlTotal total;
  TSqlShot probe;
  EXPECT_EQ(FTransaction.GetContainerSelectSQL(total.Shots(), probe),
            "SELECT\r\n"
            " Duration, InnerTen, ParticipantID, Shot, ShotNumber, TotalNumber, Xoffset, Yoffset\r\n"
            "FROM\r\n"
            " Shots\r\n"
            "WHERE\r\n"
            "ParticipantID = :ParticipantID and TotalNumber = :TotalNumber\r\n"
            "ORDER BY\r\n"
            "ShotNumber ASC");

  TFwCustomContainer all(FwClassOf<TSqlShot>());
  EXPECT_EQ(FTransaction.GetContainerSelectSQL(all, probe),
            "SELECT\r\n"
            " Duration, InnerTen, ParticipantID, Shot, ShotNumber, TotalNumber, Xoffset, Yoffset\r\n"
            "FROM\r\n"
            " Shots");
}

TEST_F(SqlGenerationTest, RowWithoutTableNameIsRefused)
{
  TSqlShot shot;
  shot.SetName(QString());
  try
  {
    FTransaction.GetInsertSQL(shot);
    FAIL() << "no error";
  }
  catch (const EFwException &e)
  {
    EXPECT_EQ(e.Message(), "No tablename assigned");
  }
}

TEST_F(SqlGenerationTest, TransactionNeedsAConnectionOfTheFirebirdLayer)
{
  class TOtherConnection : public TFwCustomConnection
  {
  public:
    bool DoConnect() override { return true; }
    bool DoDisconnect() override { return true; }
    std::unique_ptr<TFwCustomTransaction> DoCreateTransaction() override { return nullptr; }
  } other;
  try
  {
    TFwUIBTransaction transaction(&other);
    FAIL() << "no error";
  }
  catch (const EFwException &e)
  {
    EXPECT_EQ(e.Message(), "class TFwUIBConnection expected");
  }
  EXPECT_TRUE(other.GetTransactions().empty());
}

} // namespace sql_generation_test
