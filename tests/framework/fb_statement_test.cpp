/*
 * Checks how TFbStatement binds parameters and reads columns, over a RoundTrip table with one
 * column per Firebird type. A parameterized fixture writes a value through SetParam in its own
 * committed transaction. It then reads the value back with Value, IsNull and AsString. The tests
 * cover NULLs, large blobs, time precision, values too large for their column, parsing of named
 * parameters, positional markers, affected-row counts, case-insensitive column lookup, server
 * error details, and the single row from EXECUTE PROCEDURE or RETURNING.
 */
#include "fb_test_database.h"

#include "framework/firebird_error.h"

#include <QRandomGenerator>

namespace fb_statement_test
{

namespace
{

// Scaled columns limit what fits. NUMERIC(3,1), for example, keeps one decimal with at most three
// digits in all.
const char *const KRoundTripTable = R"(
CREATE TABLE RoundTrip (
  ID INTEGER NOT NULL PRIMARY KEY,
  SmallValue SMALLINT,
  IntValue INTEGER,
  BigValue BIGINT,
  Num31 NUMERIC(3,1),
  Num84 NUMERIC(8,4),
  Num184 NUMERIC(18,4),
  Dec182 DECIMAL(18,2),
  DoubleValue DOUBLE PRECISION,
  FloatValue FLOAT,
  CharValue CHAR(10),
  TextValue VARCHAR(100),
  DateValue DATE,
  TimeValue TIME,
  StampValue TIMESTAMP,
  BoolValue BOOLEAN,
  BinBlob BLOB SUB_TYPE 0,
  TextBlob BLOB SUB_TYPE 1
);
)";

class FbStatementTest : public FbDatabaseTest
{
protected:
  void SetUp() override
  {
    FbDatabaseTest::SetUp();
    // The base SetUp runs first. RoundTrip then exists for every test of this fixture and of
    // FbStatementRoundTrip.
    RunScript(QString::fromLatin1(KRoundTripTable));
  }

  // Writes value into column of a new row and reads the row back.
  void WriteRow(int id, const QString &column, const QVariant &value)
  {
    // The row is written in a transaction of its own and committed, so the reading transaction
    // opened afterwards sees it. Exactly one affected row is expected.
    TFbTransaction transaction(FAttachment);
    transaction.Start();
    TFbStatement insert(FAttachment);
    insert.Prepare(transaction,
                   QStringLiteral("INSERT INTO RoundTrip (ID, %1) VALUES (:ID, :Value)").arg(column));
    insert.SetInteger(QStringLiteral("ID"), id);
    insert.SetParam(QStringLiteral("Value"), value);
    EXPECT_EQ(insert.Execute(transaction), 1u);
    transaction.Commit();
  }

  // Opens "SELECT <column> FROM RoundTrip WHERE ID = <id>" on statement.
  void ReadRow(TFbTransaction &transaction, TFbStatement &statement, int id, const QString &column)
  {
    statement.Prepare(transaction, QStringLiteral("SELECT %1 FROM RoundTrip WHERE ID = :ID").arg(column));
    // Binds "id" although the SQL says :ID, relying on parameter names being matched without
    // regard to case.
    statement.SetInteger(QStringLiteral("id"), id);
    statement.Open(transaction);
    ASSERT_FALSE(statement.Eof());
  }
};

// One round-trip case. Written goes into SetParam, and Read is what Value must return, with an
// invalid QVariant meaning NULL. Text is the expected AsString result, in UTF-8.
struct RoundTripCase
{
  const char *Column;
  QVariant Written;
  QVariant Read;
  const char *Text;
};

// Names a case in gtest output by its column only.
void PrintTo(const RoundTripCase &c, std::ostream *os)
{
  *os << c.Column;
}

class FbStatementRoundTrip : public FbStatementTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(FbStatementRoundTrip, ValueComesBackAsWritten)
{
  const RoundTripCase &c = GetParam();
  const QString column = QString::fromLatin1(c.Column);
  WriteRow(1, column, c.Written);

  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  ReadRow(transaction, select, 1, column);
  // The column is looked up by its mixed-case name here and in lower case for AsString. The case
  // expects exactly one row.
  EXPECT_EQ(select.IsNull(column), !c.Read.isValid());
  EXPECT_EQ(select.Value(column), c.Read);
  EXPECT_EQ(select.AsString(column.toLower()), QString::fromUtf8(c.Text));
  select.Next();
  EXPECT_TRUE(select.Eof());
  transaction.Commit();
}

QDateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms)
{
  // Fixed UTC date-times, so the expected stamps do not depend on the local time zone.
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// In these cases a boolean written to SMALLINT reads as 1 or 0. The string " 42 " becomes 42.
// Rounding -0.04 to one decimal gives 0.0 with no minus sign, and 0.00005 at four decimals gives
// 0.0001. Text keeps the column's scale, so 7 reads as "7.0000". CHAR(10) is padded with spaces. A
// BLOB's byte 0xff reads as text "\xc3\xbf", the UTF-8 form of U+00FF. Names join column and
// index, so repeated columns stay distinct, as in Num319.
INSTANTIATE_TEST_SUITE_P(
    Types, FbStatementRoundTrip,
    ::testing::Values(
        RoundTripCase{"SmallValue", QVariant(-32768), QVariant(-32768), "-32768"},
        RoundTripCase{"SmallValue", QVariant(true), QVariant(1), "1"},
        RoundTripCase{"SmallValue", QVariant(false), QVariant(0), "0"},
        RoundTripCase{"IntValue", QVariant(2147483647), QVariant(2147483647), "2147483647"},
        RoundTripCase{"IntValue", QVariant(QStringLiteral(" 42 ")), QVariant(42), "42"},
        RoundTripCase{"BigValue", QVariant::fromValue<qlonglong>(-9223372036854775807LL - 1),
                      QVariant::fromValue<qlonglong>(-9223372036854775807LL - 1), "-9223372036854775808"},
        RoundTripCase{"BigValue", QVariant::fromValue<qlonglong>(5000000000LL),
                      QVariant::fromValue<qlonglong>(5000000000LL), "5000000000"},
        RoundTripCase{"Num31", QVariant(12.3), QVariant(12.3), "12.3"},
        // Half away from zero on the decimal the caller meant.
        RoundTripCase{"Num31", QVariant(1.05), QVariant(1.1), "1.1"},
        RoundTripCase{"Num31", QVariant(-1.05), QVariant(-1.1), "-1.1"},
        RoundTripCase{"Num31", QVariant(-0.04), QVariant(0.0), "0.0"},
        RoundTripCase{"Num84", QVariant(1234.5678), QVariant(1234.5678), "1234.5678"},
        RoundTripCase{"Num84", QVariant(0.00005), QVariant(0.0001), "0.0001"},
        RoundTripCase{"Num84", QVariant(7), QVariant(7.0), "7.0000"},
        RoundTripCase{"Num184", QVariant(QStringLiteral("12345678901234.5678")),
                      QVariant(12345678901234.5678), "12345678901234.5678"},
        RoundTripCase{"Num184", QVariant(QStringLiteral("-0.00005")), QVariant(-0.0001), "-0.0001"},
        RoundTripCase{"Dec182", QVariant(QStringLiteral("1e3")), QVariant(1000.0), "1000.00"},
        RoundTripCase{"DoubleValue", QVariant(3.141592653589793), QVariant(3.141592653589793),
                      "3.141592653589793"},
        RoundTripCase{"FloatValue", QVariant(1.25), QVariant(1.25), "1.25"},
        RoundTripCase{"CharValue", QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("abc       ")),
                      "abc       "},
        RoundTripCase{"TextValue", QVariant(QString()), QVariant(QString()), ""},
        RoundTripCase{"TextValue", QVariant(QStringLiteral("Ëlise Müller-Ñúñez")),
                      QVariant(QStringLiteral("Ëlise Müller-Ñúñez")), "Ëlise Müller-Ñúñez"},
        RoundTripCase{"DateValue", QVariant(QDate(2024, 2, 29)), QVariant(QDate(2024, 2, 29)), "2024-02-29"},
        RoundTripCase{"DateValue", QVariant(QDate(1899, 12, 30)), QVariant(QDate(1899, 12, 30)),
                      "1899-12-30"},
        RoundTripCase{"DateValue", QVariant(QDate(1, 1, 1)), QVariant(QDate(1, 1, 1)), "0001-01-01"},
        RoundTripCase{"TimeValue", QVariant(QTime(13, 45, 12, 345)), QVariant(QTime(13, 45, 12, 345)),
                      "13:45:12.345"},
        RoundTripCase{"TimeValue", QVariant(QTime(23, 59, 59, 999)), QVariant(QTime(23, 59, 59, 999)),
                      "23:59:59.999"},
        // A wall-clock time that does not exist where clocks skip an hour.
        RoundTripCase{"StampValue", QVariant(Utc(2024, 3, 31, 2, 30, 0, 123)),
                      QVariant(Utc(2024, 3, 31, 2, 30, 0, 123)), "2024-03-31 02:30:00.123"},
        RoundTripCase{"StampValue", QVariant(QStringLiteral("2001-02-03 04:05:06.789")),
                      QVariant(Utc(2001, 2, 3, 4, 5, 6, 789)), "2001-02-03 04:05:06.789"},
        RoundTripCase{"BoolValue", QVariant(true), QVariant(true), "TRUE"},
        RoundTripCase{"BoolValue", QVariant(0), QVariant(false), "FALSE"},
        RoundTripCase{"TextBlob", QVariant(QStringLiteral("Ëlise\r\nMüller")),
                      QVariant(QStringLiteral("Ëlise\r\nMüller")), "Ëlise\r\nMüller"},
        RoundTripCase{"BinBlob", QVariant(QByteArray("\x01\x02\xff")), QVariant(QByteArray("\x01\x02\xff")),
                      "\x01\x02\xc3\xbf"}),
    [](const ::testing::TestParamInfo<RoundTripCase> &info)
    { return std::string(info.param.Column) + std::to_string(info.index); });

TEST_F(FbStatementTest, NullComesBackAsNullInEveryType)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement insert(FAttachment);
  insert.Prepare(transaction,
                 QStringLiteral("INSERT INTO RoundTrip (ID, SmallValue, IntValue, BigValue, Num31, "
                                "Num84, Num184, Dec182, DoubleValue, FloatValue, CharValue, TextValue, "
                                "DateValue, TimeValue, StampValue, BoolValue, BinBlob, TextBlob) "
                                "VALUES (1, :A, :B, :C, :D, :E, :F, :G, :H, :I, :J, :K, :L, :M, :N, :O, "
                                ":P, :Q)"));
  // ID is a literal, which leaves 17 parameters for the 17 other columns.
  ASSERT_EQ(insert.ParamCount(), 17);
  // Values set earlier are dropped by ClearParams.
  insert.SetInteger(QStringLiteral("B"), 5);
  insert.SetBlob(QStringLiteral("P"), QByteArray("x"));
  // ClearParams discards the earlier B and P values, so every parameter goes in as NULL.
  insert.ClearParams();
  insert.Execute(transaction);

  TFbStatement select(FAttachment);
  select.Prepare(transaction, QStringLiteral("SELECT * FROM RoundTrip"));
  select.Open(transaction);
  ASSERT_FALSE(select.Eof());
  ASSERT_EQ(select.ColumnCount(), 18);
  // Starts at 1, because column 0 is the literal ID.
  for (int i = 1; i < select.ColumnCount(); ++i)
  {
    SCOPED_TRACE(select.ColumnName(i).toStdString());
    EXPECT_TRUE(select.IsNull(i));
    EXPECT_FALSE(select.Value(i).isValid());
    EXPECT_EQ(select.AsString(i), QString());
    // For NULL, AsString gives an empty string and AsInt64 gives 0.
    EXPECT_EQ(select.AsInt64(i), 0);
  }
  transaction.Commit();
}

TEST_F(FbStatementTest, BlobsOfNoBytesAndOfSeveralMegabytes)
{
  QByteArray big(6 * 1024 * 1024 + 17, Qt::Uninitialized);
  // A fixed seed makes the random content the same on every run.
  QRandomGenerator generator(20240229);
  for (qsizetype i = 0; i < big.size(); ++i)
    big[i] = char(generator.bounded(256));
  const QString bigText = QString(3 * 1024 * 1024 / 2, QChar(0x00E9)); // 1.5 M 'é', 3 MB in UTF8

  // An empty but non-null byte array is stored as an empty blob, not as NULL.
  WriteRow(1, QStringLiteral("BinBlob"), QVariant(QByteArray("")));
  WriteRow(2, QStringLiteral("BinBlob"), QVariant(big));
  WriteRow(3, QStringLiteral("TextBlob"), QVariant(bigText));

  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  ReadRow(transaction, select, 1, QStringLiteral("BinBlob"));
  EXPECT_FALSE(select.IsNull(0));
  EXPECT_TRUE(select.AsBlob(0).isEmpty());
  ReadRow(transaction, select, 2, QStringLiteral("BinBlob"));
  // The blob is found by its upper-case column name.
  EXPECT_TRUE(select.AsBlob(QStringLiteral("BINBLOB")) == big);
  ReadRow(transaction, select, 3, QStringLiteral("TextBlob"));
  EXPECT_TRUE(select.AsString(0) == bigText);
  transaction.Commit();
  // OCTET_LENGTH on the server confirms that every byte was stored, not just what the client read
  // back.
  EXPECT_EQ(
      QueryValue(QStringLiteral("SELECT OCTET_LENGTH(BinBlob) FROM RoundTrip WHERE ID = 2")).toLongLong(),
      big.size());
}

TEST_F(FbStatementTest, TimeKeepsMillisecondsOfTheServersTenThousandths)
{
  RunScript(QStringLiteral("INSERT INTO RoundTrip (ID, TimeValue, StampValue) "
                           "VALUES (1, '10:11:12.3456', '2020-01-02 10:11:12.3456');"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  ReadRow(transaction, select, 1, QStringLiteral("TimeValue, StampValue"));
  // The server keeps ten-thousandths; reading cuts them to milliseconds without rounding. .3456
  // becomes 345 ms, not 346.
  EXPECT_EQ(select.AsTime(0), QTime(10, 11, 12, 345));
  EXPECT_EQ(select.AsDateTime(1), Utc(2020, 1, 2, 10, 11, 12, 345));
  // AsDate on a timestamp column yields its date part.
  EXPECT_EQ(select.AsDate(1), QDate(2020, 1, 2));
  transaction.Commit();
}

TEST_F(FbStatementTest, ValuesThatDoNotFitRaiseInsteadOfWrapping)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement insert(FAttachment);
  insert.Prepare(transaction,
                 QStringLiteral("INSERT INTO RoundTrip (ID, SmallValue, Num31, TextValue, IntValue) "
                                "VALUES (1, :Small, :Num, :Text, :Int)"));
  struct Case
  {
    const char *Param;
    QVariant Value;
    const char *Message;
  };
  // Each case binds one parameter a value that does not fit. 32768 is one past SMALLINT's 32767.
  // 3276.8 exceeds the three digits of NUMERIC(3,1). "12x" is no integer. 101 characters overflow
  // VARCHAR(100).
  const Case cases[] = {
      {"Small", QVariant(32768), "numeric value is out of range"},
      {"Num", QVariant(3276.8), "numeric value is out of range"},
      {"Int", QVariant(QStringLiteral("12x")), "conversion error from string \"12x\""},
      {"Text", QVariant(QString(101, QLatin1Char('x'))), "string right truncation"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Param);
    try
    {
      insert.SetParam(QString::fromLatin1(c.Param), c.Value);
      insert.Execute(transaction);
      ADD_FAILURE() << "no error";
    }
    catch (const EFirebirdError &e)
    {
      EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Message))) << e.what();
    }
    // Clearing after each case keeps a bad value from carrying over into the next case.
    insert.ClearParams();
  }
  insert.SetInteger(QStringLiteral("Int"), 1);
  // Setting a parameter the statement does not have raises instead of being ignored.
  EXPECT_THROW(insert.SetInteger(QStringLiteral("Missing"), 1), EFirebirdError);
  transaction.Rollback();
}

TEST_F(FbStatementTest, RepeatedNamedParameterBindsEveryPosition)
{
  // Row 2's text ':Value' matches only the quoted literal in the query, not a parameter.
  RunScript(QStringLiteral("INSERT INTO RoundTrip (ID, IntValue, TextValue) VALUES (1, 5, 'five');"
                           "INSERT INTO RoundTrip (ID, IntValue, TextValue) VALUES (2, 6, ':Value');"
                           "INSERT INTO RoundTrip (ID, IntValue, TextValue) VALUES (5, 7, 'x');"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  // The colon words in the block comment, the string literal and the line comment are not
  // parameters. :value and :VALUE are one name bound at two positions, so there are 2 parameters
  // and one name, kept in its first spelling. With 5 bound, IntValue = 5 selects ID 1, ID = 5
  // selects ID 5, and the literal selects ID 2.
  select.Prepare(transaction,
                 QStringLiteral("SELECT ID FROM RoundTrip /* :Other */\n"
                                "WHERE IntValue = :value OR ID = :VALUE OR TextValue = ':Value' -- :x\n"
                                "ORDER BY ID"));
  EXPECT_EQ(select.ParamCount(), 2);
  EXPECT_EQ(select.ParamNames(), QStringList{QStringLiteral("value")});
  select.SetInteger(QStringLiteral("Value"), 5);
  select.Open(transaction);
  QList<int> ids;
  for (; !select.Eof(); select.Next())
    ids.append(select.AsInteger(QStringLiteral("id")));
  EXPECT_EQ(ids, (QList<int>{1, 2, 5}));
  transaction.Commit();
}

TEST_F(FbStatementTest, PositionalStyleSendsTheTextUnchanged)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement insert(FAttachment);
  // In positional style parameters are set by index. ':NotAName' is stored as a plain value.
  insert.Prepare(transaction, QStringLiteral("INSERT INTO RoundTrip (ID, TextValue) VALUES (?, ?)"),
                 TFbParamStyle::Positional);
  EXPECT_EQ(insert.ParamCount(), 2);
  EXPECT_TRUE(insert.ParamNames().isEmpty());
  insert.SetParam(0, 3);
  insert.SetParam(1, QStringLiteral(":NotAName"));
  insert.Execute(transaction);
  TFbStatement named(FAttachment);
  // The text goes to the server as written, and the server rejects ":A".
  EXPECT_THROW(
      named.Prepare(transaction, QStringLiteral("SELECT :A FROM RDB$DATABASE"), TFbParamStyle::Positional),
      EFirebirdError);
  transaction.Commit();
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT TextValue FROM RoundTrip WHERE ID = 3")).toString(),
            QStringLiteral(":NotAName"));
}

TEST_F(FbStatementTest, RowsAffectedCounts)
{
  RunScript(QStringLiteral("INSERT INTO RoundTrip (ID, IntValue) VALUES (1, 1);"
                           "INSERT INTO RoundTrip (ID, IntValue) VALUES (2, 1);"
                           "INSERT INTO RoundTrip (ID, IntValue) VALUES (3, 2);"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement update(FAttachment);
  update.Prepare(transaction, QStringLiteral("UPDATE RoundTrip SET BigValue = 1 WHERE IntValue = :I"));
  update.SetInteger(QStringLiteral("I"), 1);
  // IntValue 1 matches two of the three rows, and 9 matches none.
  EXPECT_EQ(update.Execute(transaction), 2u);
  update.SetInteger(QStringLiteral("I"), 9);
  EXPECT_EQ(update.Execute(transaction), 0u);
  // ExecSQL returns the affected count: 3 rows, then 0 once the table is empty.
  EXPECT_EQ(transaction.ExecSQL(QStringLiteral("DELETE FROM RoundTrip")), 3u);
  EXPECT_EQ(transaction.ExecSQL(QStringLiteral("DELETE FROM RoundTrip")), 0u);
  transaction.Rollback();
}

TEST_F(FbStatementTest, ColumnsAreFoundByNameWithoutRegardToCase)
{
  RunScript(QStringLiteral("INSERT INTO RoundTrip (ID, IntValue, TextValue) VALUES (1, 7, 'seven');"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement select(FAttachment);
  // Unquoted names come back in upper case, so two columns are named INTVALUE. The quoted alias
  // keeps its case, yet "mixedcase" still finds it.
  select.Prepare(transaction, QStringLiteral("SELECT IntValue, TextValue AS \"MixedCase\", 1 AS IntValue "
                                             "FROM RoundTrip"));
  select.Open(transaction);
  EXPECT_EQ(select.ColumnName(0), QStringLiteral("INTVALUE"));
  EXPECT_EQ(select.ColumnIndex(QStringLiteral("mixedcase")), 1);
  // The first of two columns with one name wins.
  EXPECT_EQ(select.AsInteger(QStringLiteral("intvalue")), 7);
  EXPECT_EQ(select.AsString(QStringLiteral("MIXEDCASE")), QStringLiteral("seven"));
  // ColumnIndex returns -1 for an unknown name. The name-based accessors raise instead, quoting
  // the name as the caller wrote it.
  EXPECT_EQ(select.ColumnIndex(QStringLiteral("nothing")), -1);
  try
  {
    select.AsString(QStringLiteral("Nothing"));
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Column \"Nothing\" not found"));
  }
  transaction.Commit();
}

TEST_F(FbStatementTest, ServerErrorsCarryTheServersMessage)
{
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement statement(FAttachment);
  try
  {
    statement.Prepare(transaction, QStringLiteral("SELECT * FROM NoSuchTable"));
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    // Message joins the server's status lines with "\n-". The error also carries its code and
    // SQLSTATE 42S02.
    EXPECT_EQ(e.Message(), QStringLiteral("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n"
                                          "-NOSUCHTABLE\n-At line 1, column 15"));
    EXPECT_TRUE(e.HasCode(EFirebirdError::KTableUnknown));
    EXPECT_EQ(e.SqlState(), QStringLiteral("42S02"));
  }
  // The same statement object is prepared again after the failed prepare and works.
  statement.Prepare(transaction, QStringLiteral("INSERT INTO RoundTrip (ID) VALUES (:ID)"));
  statement.SetInteger(QStringLiteral("ID"), 1);
  statement.Execute(transaction);
  try
  {
    // Running the insert again with ID 1 violates the primary key.
    statement.Execute(transaction);
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
        << e.what();
    EXPECT_TRUE(e.HasCode(EFirebirdError::KUniqueKeyViolation));
  }
  transaction.Rollback();
}

TEST_F(FbStatementTest, ExecuteProcedureAndReturningGiveTheirRow)
{
  RunScript(QStringLiteral("CREATE PROCEDURE Twice (A INTEGER) RETURNS (B INTEGER) AS\n"
                           "BEGIN\n  B = :A * 2;\nEND;"));
  TFbTransaction transaction(FAttachment);
  transaction.Start();
  TFbStatement call(FAttachment);
  call.Prepare(transaction, QStringLiteral("EXECUTE PROCEDURE Twice(:A)"));
  // Type reports ExecProcedure, and Execute fills the output row: 21 doubled is 42.
  EXPECT_EQ(call.Type(), TFbStatementType::ExecProcedure);
  call.SetInteger(QStringLiteral("a"), 21);
  call.Execute(transaction);
  ASSERT_FALSE(call.Eof());
  EXPECT_EQ(call.AsInteger(QStringLiteral("B")), 42);

  TFbStatement insert(FAttachment);
  insert.Prepare(
      transaction,
      QStringLiteral("INSERT INTO RoundTrip (ID, IntValue) VALUES (:ID, :ID + 1) RETURNING IntValue"));
  insert.SetInteger(QStringLiteral("ID"), 4);
  // With RETURNING, Execute reports one affected row and makes the returned IntValue readable: 4 +
  // 1 = 5.
  EXPECT_EQ(insert.Execute(transaction), 1u);
  EXPECT_EQ(insert.AsInteger(0), 5);
  transaction.Commit();
}

} // namespace

} // namespace fb_statement_test
