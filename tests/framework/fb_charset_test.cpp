/*
 * Tests how Firebird character sets are handled on the connection and when text is converted. The
 * fixture adds a Names table with a default-charset column, a UTF8 column and a text blob to the
 * FbDatabaseTest database. Its Insert and Read helpers each run in their own transaction. Tests
 * reattach with different lc_ctype values and check that accented text round-trips, and that text
 * a column cannot hold raises an error instead of being stored altered. They also check
 * TFbCharset's encoding, decoding and name lookup.
 */
#include "fb_test_database.h"

#include "framework/fb_charset.h"
#include "framework/firebird_error.h"

namespace fb_charset_test
{

namespace
{

// Every character here fits in ISO8859_1, so the string must survive the Name column and the blob
// unchanged, at one byte per character.
const QString KAccented = QStringLiteral("Ëlise Müller-Ñúñez");

class FbCharsetTest : public FbDatabaseTest
{
protected:
  void SetUp() override
  {
    // The base SetUp runs first so that RunScript has an attached database to create the table in.
    FbDatabaseTest::SetUp();
    // Names columns take the database's default character set, ISO8859_1.
    RunScript(QStringLiteral("CREATE TABLE Names (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(30), "
                             "Wide VARCHAR(30) CHARACTER SET UTF8, Memo BLOB SUB_TYPE 1);"));
  }

  // Inserts (id, name) through attachment and returns the error, if any.
  QString Insert(TFbAttachment &attachment, int id, const QString &column, const QString &value)
  {
    TFbTransaction transaction(attachment);
    transaction.Start();
    // Only EFirebirdError is caught: the transaction is rolled back and the message returned. An
    // empty result means the insert committed; a failure leaves no row.
    try
    {
      TFbStatement insert(attachment);
      insert.Prepare(transaction,
                     QStringLiteral("INSERT INTO Names (ID, %1) VALUES (:ID, :Value)").arg(column));
      insert.SetInteger(QStringLiteral("ID"), id);
      insert.SetString(QStringLiteral("Value"), value);
      insert.Execute(transaction);
      transaction.Commit();
      return QString();
    }
    catch (const EFirebirdError &e)
    {
      transaction.Rollback();
      return e.Message();
    }
  }

  QString Read(TFbAttachment &attachment, int id, const QString &column)
  {
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement select(attachment);
    select.Prepare(transaction, QStringLiteral("SELECT %1 FROM Names WHERE ID = :ID").arg(column));
    select.SetInteger(QStringLiteral("ID"), id);
    select.Open(transaction);
    const QString value = select.Eof() ? QStringLiteral("<none>") : select.AsString(0);
    transaction.Commit();
    return value;
  }
};

// EffectiveCharacterSet maps an empty value, NONE and none alike to UTF8. The monitoring query
// then confirms that the server sees the reattached connection as UTF8 too.
TEST_F(FbCharsetTest, NoneMeansUtf8OnTheConnection)
{
  for (const QString &lcCtype : {QString(), QStringLiteral("NONE"), QStringLiteral("none")})
    EXPECT_EQ(TFbAttachment::EffectiveCharacterSet(lcCtype), QStringLiteral("UTF8"));
  FAttachment.Detach();
  FAttachment.Attach(FPath, {{QStringLiteral("lc_ctype"), QStringLiteral("NONE")}});
  EXPECT_EQ(FAttachment.CharacterSet(), QStringLiteral("UTF8"));
  EXPECT_EQ(
      QueryValue(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$CHARACTER_SETS cs "
                                "JOIN MON$ATTACHMENTS a ON a.MON$CHARACTER_SET_ID = cs.RDB$CHARACTER_SET_ID "
                                "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
          .toString(),
      QStringLiteral("UTF8"));
}

TEST_F(FbCharsetTest, AccentedNamesRoundTripWithTheDefaultSetting)
{
  FAttachment.Detach();
  FAttachment.Attach(FPath, {{QStringLiteral("lc_ctype"), QStringLiteral("NONE")}});
  EXPECT_EQ(Insert(FAttachment, 1, QStringLiteral("Name"), KAccented), QString());
  EXPECT_EQ(Insert(FAttachment, 2, QStringLiteral("Memo"), KAccented), QString());
  EXPECT_EQ(Read(FAttachment, 1, QStringLiteral("Name")), KAccented);
  EXPECT_EQ(Read(FAttachment, 2, QStringLiteral("Memo")), KAccented);
  // Stored as ISO8859_1: one byte per character, in the column and the blob.
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT OCTET_LENGTH(Name) FROM Names WHERE ID = 1")).toInt(),
            KAccented.size());
  EXPECT_EQ(QueryValue(QStringLiteral("SELECT OCTET_LENGTH(Memo) FROM Names WHERE ID = 2")).toInt(),
            KAccented.size());

  // A client on ISO8859_1 reads the same characters.
  TFbAttachment latin1;
  FAttachment.Detach();
  latin1.Attach(FPath, {{QStringLiteral("lc_ctype"), QStringLiteral("ISO8859_1")}});
  EXPECT_EQ(Read(latin1, 1, QStringLiteral("Name")), KAccented);
  EXPECT_EQ(Read(latin1, 2, QStringLiteral("Memo")), KAccented);
}

TEST_F(FbCharsetTest, UnrepresentableCharacterIsAnErrorNeverDamage)
{
  const QString polish = QStringLiteral("Łukasz Żółć");
  // The Name column cannot hold these characters, so the server rejects the insert with the
  // transliteration message and Read then finds no row.
  const QString error = Insert(FAttachment, 1, QStringLiteral("Name"), polish);
  EXPECT_TRUE(error.contains(QStringLiteral("Cannot transliterate character between character sets")))
      << error.toStdString();
  EXPECT_EQ(Read(FAttachment, 1, QStringLiteral("Name")), QStringLiteral("<none>"));
  // A UTF8 column holds it.
  EXPECT_EQ(Insert(FAttachment, 2, QStringLiteral("Wide"), polish + QStringLiteral(" 😀")), QString());
  EXPECT_EQ(Read(FAttachment, 2, QStringLiteral("Wide")), polish + QStringLiteral(" 😀"));

  // With ISO8859_1 on the connection the client refuses before sending.
  FAttachment.Detach();
  TFbAttachment latin1;
  latin1.Attach(FPath, {{QStringLiteral("lc_ctype"), QStringLiteral("ISO8859_1")}});
  // Here the error is exactly the message text, while the server-side error earlier only contains
  // it.
  EXPECT_EQ(Insert(latin1, 3, QStringLiteral("Name"), polish),
            QStringLiteral("Cannot transliterate character between character sets"));
  EXPECT_EQ(Insert(latin1, 4, QStringLiteral("Name"), KAccented), QString());
  EXPECT_EQ(Read(latin1, 4, QStringLiteral("Name")), KAccented);
}

TEST(FbCharset, EncodeRefusesWhatTheCharacterSetCannotHold)
{
  const int win1252 = TFbCharset::IdByName(QStringLiteral("win1252"));
  ASSERT_EQ(win1252, 53);
  EXPECT_EQ(TFbCharset::Encode(win1252, QStringLiteral("€é"), TFbCharset::Utf8), QByteArray("\x80\xe9"));
  EXPECT_THROW(TFbCharset::Encode(win1252, QStringLiteral("Ł"), TFbCharset::Utf8), EFirebirdError);
  EXPECT_THROW(TFbCharset::Encode(TFbCharset::Iso8859_1, QStringLiteral("€"), TFbCharset::Utf8),
               EFirebirdError);
  EXPECT_THROW(TFbCharset::Encode(TFbCharset::Ascii, QStringLiteral("é"), TFbCharset::Utf8), EFirebirdError);
  // With None there is no check: Encode returns the text's UTF8 bytes unchanged, and Decode of a
  // single byte still returns a character.
  EXPECT_EQ(TFbCharset::Encode(TFbCharset::None, QStringLiteral("é"), TFbCharset::Utf8),
            QByteArray("\xc3\xa9"));
  EXPECT_EQ(TFbCharset::Decode(TFbCharset::None, "\xe9", 1, TFbCharset::Utf8), QStringLiteral("é"));
  // An unknown name gives -1 rather than an error.
  EXPECT_EQ(TFbCharset::IdByName(QStringLiteral("KLINGON")), -1);
}

TEST(FbCharset, UnknownConnectionCharacterSetIsRefused)
{
  TFbAttachment attachment;
  try
  {
    // The character set is refused before the missing file can matter: the error names KLINGON and
    // the attachment stays detached.
    attachment.Attach(QStringLiteral("/nonexistent.fdb"),
                      {{QStringLiteral("lc_ctype"), QStringLiteral("KLINGON")}});
    ADD_FAILURE() << "no error";
  }
  catch (const EFirebirdError &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Character set \"KLINGON\" is not supported"));
  }
  EXPECT_FALSE(attachment.Attached());
}

} // namespace

} // namespace fb_charset_test
