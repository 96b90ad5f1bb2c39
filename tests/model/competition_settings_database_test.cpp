// The competition settings against a real database: groups and the
// open-match collection stored, loaded, rewritten and copied.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "model/back_number_form_settings.h"
#include "model/championship_setting_bo.h"
#include "model/competition_discipline_types.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/interval_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/output_settings.h"
#include "model/packet_setting.h"
#include "model/packet_settings.h"
#include "model/score_form_settings.h"
#include "model/setting_picture.h"
#include "model/start_card_settings.h"
#include "model/unlimited_series_settings.h"
#include "support/competition_test_database.h"

#include <QBuffer>
#include <QImage>

namespace competition_settings_database_test
{

namespace
{

class CompetitionSettingsDatabase : public CompetitionTestDatabase
{
protected:
  // Returns only the FROM/WHERE tail, starting with a space, so callers prepend "SELECT column",
  // "DELETE" or pass it to Count. For example, Where(3, "Input") gives " FROM CompetitionSettings
  // WHERE CompetitionID = 3 AND SettingGroup = 'Input'". The group text is pasted verbatim between
  // single quotes.
  QString Where(int competition, const QString &group)
  {
    return QStringLiteral(" FROM CompetitionSettings WHERE CompetitionID = %1 AND SettingGroup = '%2'")
        .arg(competition)
        .arg(group);
  }

  // Narrows Where to one SettingName, so Value, IsNull and Bytes read that setting's own row and
  // Exec("DELETE" + Row(...)) removes just it.
  QString Row(int competition, const QString &group, const QString &name)
  {
    return Where(competition, group) + QStringLiteral(" AND SettingName = '%1'").arg(name);
  }

  // Runs the query inside an Action transaction and returns the first column of the first row as
  // raw bytes. If the query finds no row, the result is a null QByteArray. The picture cases use
  // it to compare a stored blob byte for byte.
  QByteArray Bytes(const QString &sql)
  {
    QByteArray bytes;
    // The lambda captures by reference, so the assignment inside it fills the local bytes that is
    // returned after Action ends.
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query = t.CreateQuery(sql);
          query->Open();
          // Eof right after Open means the query found no row, so bytes keeps its null state.
          if (!query->Eof())
            bytes = query->AsBytes(query->GetFieldName(0));
          query->Close();
        });
    return bytes;
  }

  // A settings row written the way another program version might have.
  void InsertRow(int competition, const QString &group, const QString &name, int type,
                 const QVariant &valueInt, const QString &valueChar, const QByteArray &blob)
  {
    // Writes the row directly with SQL, bypassing the settings classes, so a test can place values
    // those classes would not produce themselves.
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          const auto query =
              t.CreateQuery(QStringLiteral("INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, "
                                           "SettingName, SettingType, ValueInt, ValueChar, ValueBlob) VALUES "
                                           "(:C, :G, :N, :T, :I, :S, :B)"));
          t.SetParamAsInteger(*query, QStringLiteral("C"), competition);
          t.SetParamAsString(*query, QStringLiteral("G"), group);
          t.SetParamAsString(*query, QStringLiteral("N"), name);
          t.SetParamAsInteger(*query, QStringLiteral("T"), type);
          // An invalid QVariant binds NULL to ValueInt, as the picture row does. A valid one binds
          // the full 64-bit value, such as (1 << 32) + 5 in the integer case.
          if (valueInt.isValid())
            t.SetParamAsInt64(*query, QStringLiteral("I"), valueInt.toLongLong());
          else
            t.SetParamNull(*query, QStringLiteral("I"));
          t.SetParamAsString(*query, QStringLiteral("S"), valueChar);
          // Only a null QByteArray becomes a NULL blob. An empty but non-null array would still be
          // bound as bytes.
          if (blob.isNull())
            t.SetParamNull(*query, QStringLiteral("B"));
          else
            query->SetParamAsBytes(QStringLiteral("B"), blob);
          t.ExecuteQuery(*query);
        });
  }

  // A competition whose open-match settings are stored as created.
  int CompetitionWithSettings()
  {
    const int competition = NewCompetition();
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(competition);
    // Stores every group's created rows under the new competition, so a test can then delete,
    // rewrite or add single rows against a complete set.
    Store(settings);
    return competition;
  }
};

// Saves the image into an in-memory buffer in the given format. The EXPECT names the format if
// saving fails; in that case the returned bytes may be empty or partial.
QByteArray Encoded(const QImage &image, const char *format)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// A 4x3 image of one colour; the decoding cases compare each decoded picture's size against it.
QImage Sample()
{
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 200));
  return image;
}

// A 1x1 GIF (Qt decodes GIF but does not write it).
QByteArray GifBytes()
{
  static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                      0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04,
                                      0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                      0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
  // The length comes from sizeof on the array, so the whole table is copied and no terminating
  // zero is looked for.
  return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

// The start of an enhanced metafile: its header record (type 1) with the
// signature " EMF" at byte 40. Nothing here can draw it.
QByteArray EmfBytes()
{
  // 108 zero bytes. Besides the type and signature, byte 4 gets the same 108 as the buffer's
  // length.
  QByteArray bytes(108, '\0');
  bytes[0] = 1;
  bytes[4] = 108;
  bytes.replace(40, 4, " EMF");
  return bytes;
}

TEST_F(CompetitionSettingsDatabase, TheCollectionStoresEveryGroupAsCreatedAndLoadsItBack)
{
  const int competition = NewCompetition();
  TOpenMatchCompetitionSettings settings;
  settings.SetCompetitionID(competition);
  settings.GetCompetitionDisciplineTypes().AddMissingKinds();
  settings.GetInputSettings().SetUseDivisor(true);
  settings.GetOutputSettings().SetCompetitionShortTitle(QStringLiteral("NK Luchtgeweer"));
  // Setting Personal and USExtra adds two rows to packet 2 beside its Enabled row, which is why
  // Packet2 expects 3 rows while the other packets expect 1.
  settings.GetPacketSettings().GetPacket(2)->SetPersonal(true);
  settings.GetPacketSettings().GetPacket(2)->SetUSExtra(3);
  settings.GetChampionshipSettings().SetFormula2(QStringLiteral("S1 + S2"));
  settings.GetDivisorSettings().SetMaximumScore(250);
  Store(settings);

  // Expected row count per group after the store. They sum to 17+8+4+3+3+17+26+6+1+3+1+1 = 90.
  const struct
  {
    const char *group;
    int rows;
  } groups[] = {{"Input", 17},  {"Output", 8},     {"Interval", 4},   {"UnlimitedSeries", 3},
                {"Divisor", 3}, {"StartCard", 17}, {"ScoreForm", 26}, {"BackNumberForm", 6},
                {"Packet1", 1}, {"Packet2", 3},    {"Packet3", 1},    {"Packet4", 1}};
  int total = 0;
  for (const auto &g : groups)
  {
    EXPECT_EQ(Count(Where(competition, QString::fromLatin1(g.group))), g.rows) << g.group;
    total += g.rows;
  }
  // The competition's total of 90 must equal the sum, so no rows exist outside the listed groups.
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionSettings WHERE CompetitionID = %1").arg(competition)),
            total);
  // Only the column of the setting's type holds a value.
  const QString others = QStringLiteral(
      "FROM CompetitionSettings WHERE CompetitionID = %1 AND ValueFloat IS NULL AND ("
      "(SettingType = 0 AND ValueInt IS NOT NULL AND ValueBool IS NULL AND ValueChar IS NULL) OR "
      "(SettingType = 2 AND ValueInt IS NULL AND ValueBool IS NOT NULL AND ValueChar IS NULL) OR "
      "(SettingType = 3 AND ValueInt IS NULL AND ValueBool IS NULL AND ValueChar IS NOT NULL) OR "
      "(SettingType = 5 AND ValueInt IS NULL AND ValueBool IS NULL AND ValueChar = 'NONE' AND "
      "ValueBlob IS NULL))");
  // Matching all 90 rows means none carries a value in a column other than its type's.
  EXPECT_EQ(Count(others.arg(competition)), total);
  // Booleans are stored as 1 or 0 in ValueBool.
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueBool") + Row(competition, "Input", "UseDivisor")).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt") + Row(competition, "Divisor", "MaximumScore")).toInt(),
            250);
  // Formula1 was never set, so its stored value is the championship default.
  EXPECT_EQ(Value(QStringLiteral("SELECT Formula1 FROM ChampionshipSettings WHERE CompetitionID = %1")
                      .arg(competition))
                .toString(),
            TChampionshipSettingBO::DefaultFormula1());
  EXPECT_EQ(
      Count(QStringLiteral("FROM CompetitionDisciplineTypes WHERE CompetitionID = %1").arg(competition)), 6);

  // Another competition's settings do not mix in.
  const int other = CompetitionWithSettings();
  ASSERT_NE(other, competition);

  TOpenMatchCompetitionSettings loaded;
  loaded.GetChampionshipSettings().SetFormula2(QStringLiteral("stale"));
  loaded.SetCompetitionID(competition);
  Load(loaded);
  EXPECT_EQ(loaded.GetInputSettings().GetCount(), 17);
  EXPECT_TRUE(loaded.GetInputSettings().GetUseDivisor());
  EXPECT_EQ(loaded.GetOutputSettings().GetCompetitionShortTitle(), QStringLiteral("NK Luchtgeweer"));
  // ShotColorMax was never set; this value comes back from the created row that the store wrote.
  EXPECT_EQ(loaded.GetOutputSettings().GetShotColorMax(), 0x00FF00);
  EXPECT_TRUE(loaded.GetPacketSettings().GetPacket(2)->GetPersonal());
  EXPECT_EQ(loaded.GetPacketSettings().GetPacket(2)->GetUSExtra(), 3);
  // Packet 3 has only its Enabled row, so Personal reads the getter default false.
  EXPECT_FALSE(loaded.GetPacketSettings().GetPacket(3)->GetPersonal());
  EXPECT_EQ(loaded.GetDivisorSettings().GetMaximumScore(), 250);
  EXPECT_EQ(loaded.GetChampionshipSettings().GetFormula2(), QStringLiteral("S1 + S2"));
  // Loaded objects are marked existing, so the next Store updates their rows instead of inserting
  // new ones.
  EXPECT_TRUE(loaded.GetChampionshipSettings().IsExisting());
  EXPECT_EQ(loaded.GetCompetitionDisciplineTypes().GetCount(), 6);
  EXPECT_EQ(loaded.GetScoreFormSettings().GetCount(), 26);
  // A fresh load starts unmodified, so storing it unchanged would have nothing to write.
  EXPECT_FALSE(loaded.GetInputSettings().IsModified());
  for (int i = 0; i < loaded.GetInputSettings().GetCount(); ++i)
    EXPECT_TRUE(loaded.GetInputSettings().GetSetting(i)->IsExisting());

  // A change is an update of that row alone.
  loaded.GetInputSettings().SetUseDivisor(false);
  EXPECT_TRUE(loaded.GetInputSettings().IsModified());
  Store(loaded);
  EXPECT_FALSE(loaded.GetInputSettings().IsModified());
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueBool") + Row(competition, "Input", "UseDivisor")).toInt(), 0);
  // Still 17 rows: the change was an update, not an insert.
  EXPECT_EQ(Count(Where(competition, QStringLiteral("Input"))), 17);
  // The other competition's UseDivisor keeps its created 0.
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueBool") + Row(other, "Input", "UseDivisor")).toInt(), 0);
}

TEST_F(CompetitionSettingsDatabase, AMissingRowReadsItsGetterDefaultNotItsCreatedValue)
{
  const int competition = CompetitionWithSettings();
  // Removes one Input row and every StartCard row of this competition.
  Exec(QStringLiteral("DELETE") + Row(competition, "Input", "ChampionShip"));
  Exec(QStringLiteral("DELETE") + Where(competition, "StartCard"));

  TInputSettings input;
  // A new group holds its created ChampionShip row, which reads tssAlwaysOff.
  EXPECT_EQ(input.GetChampionShip(), tssAlwaysOff);
  input.SetCompetitionID(competition);
  ASSERT_TRUE(Load(input));
  // 16 of the 17 rows remain after the delete.
  EXPECT_EQ(input.GetCount(), 16);
  // With no ChampionShip row, the getter's own default tssAdjustable applies, not the created
  // value.
  EXPECT_EQ(input.GetChampionShip(), tssAdjustable);
  // Personal's row is still stored, so it reads the stored created value.
  EXPECT_EQ(input.GetPersonal(), tssAlwaysOn);

  // A group without any stored row stays empty after its load.
  TStartCardSettings startCard;
  // True here comes from the created row of a new group.
  EXPECT_TRUE(startCard.GetShowAddress());
  startCard.SetCompetitionID(competition);
  // The load finds no StartCard row and leaves the group with no rows at all, dropping the created
  // ones; ShowAddress then falls to its getter default false.
  Load(startCard);
  EXPECT_EQ(startCard.GetCount(), 0);
  EXPECT_FALSE(startCard.GetShowAddress());
}

TEST_F(CompetitionSettingsDatabase, AnIntegerReadsTheLowThirtyTwoBitsAndIsStoredSignExtended)
{
  const int competition = NewCompetition();
  // ValueInt is (1 << 32) + 5 = 4294967301, a value wider than 32 bits.
  InsertRow(competition, QStringLiteral("Interval"), QStringLiteral("IntervalNumber"), stInteger,
            (qint64(1) << 32) + 5, QString(), QByteArray());
  TIntervalSettings interval;
  interval.SetCompetitionID(competition);
  Load(interval);
  ASSERT_EQ(interval.GetCount(), 1);
  // The row keeps the full 64-bit value.
  EXPECT_EQ(interval.GetSetting(0)->GetValueInt(), (qint64(1) << 32) + 5);
  // The getter keeps only the low 32 bits, so it reads 5.
  EXPECT_EQ(interval.GetIntervalNumber(), 5);
  // No StartNumber row was inserted, so the getter default 1 applies.
  EXPECT_EQ(interval.GetStartNumber(), 1);

  interval.SetStartNumber(-7);
  Store(interval);
  // Reading -7 back as a 64-bit value shows it was sign-extended, not stored as 2^32 - 7 =
  // 4294967289.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ValueInt") + Row(competition, "Interval", "StartNumber")).toLongLong(),
      -7);
  // The row added for StartNumber gets the integer type.
  EXPECT_EQ(Value(QStringLiteral("SELECT SettingType") + Row(competition, "Interval", "StartNumber")).toInt(),
            stInteger);
}

TEST_F(CompetitionSettingsDatabase, ARewrittenRowIsFoundWithoutRegardToCaseAndKeepsItsType)
{
  const int competition = CompetitionWithSettings();
  TInputSettings input;
  input.SetCompetitionID(competition);
  Load(input);
  // The lower-case name finds the existing UseDivisor row: no row is added, and the count stays
  // 17.
  input.SetBoolValue(u"usedivisor", true);
  EXPECT_EQ(input.GetCount(), 17);
  EXPECT_TRUE(input.GetUseDivisor());
  // Writing an integer into the boolean row fills ValueInt but keeps stBoolean as the row's type.
  input.SetIntValue(u"UseDivisor", 7);
  EXPECT_EQ(input.GetCount(), 17);
  EXPECT_EQ(input.FindSetting(u"USEDIVISOR")->GetSettingType(), stBoolean);
  Store(input);

  const QString row = Row(competition, QStringLiteral("Input"), QStringLiteral("UseDivisor"));
  EXPECT_EQ(Count(Where(competition, QStringLiteral("Input"))), 17);
  // After the store, both ValueBool (1) and ValueInt (7) hold values in the same row, and the type
  // is still stBoolean.
  EXPECT_EQ(Value(QStringLiteral("SELECT SettingType") + row).toInt(), stBoolean);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueBool") + row).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt") + row).toInt(), 7);

  // The integer row ChampionShip rewritten as text keeps type 0 as well.
  input.SetStringValue(u"ChampionShip", QStringLiteral("x"));
  // Text is written into ValueChar of the integer row, and the row's type stays stInteger.
  Store(input);
  const QString championShip = Row(competition, QStringLiteral("Input"), QStringLiteral("ChampionShip"));
  EXPECT_EQ(Value(QStringLiteral("SELECT SettingType") + championShip).toInt(), stInteger);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueChar") + championShip).toString(), QStringLiteral("x"));
  // The getter still reads tssAlwaysOff; the text in ValueChar does not change it.
  EXPECT_EQ(input.GetChampionShip(), tssAlwaysOff);
}

TEST_F(CompetitionSettingsDatabase, PicturesAreStoredByKindAndDecodedWhenShown)
{
  const QImage sample = Sample();
  // All cases write PictureLeft of the same competition in turn, so each store overwrites the
  // previous case's row.
  const struct
  {
    const char *name;
    QByteArray bytes;
    const char *stored; // the ValueChar
    bool keepsBytes;    // the blob holds the picture
    bool decodes;       // an image comes back
  } cases[] = {
      {"bitmap", Encoded(sample, "BMP"), "BMP", true, true},
      {"jpeg", Encoded(sample, "JPG"), "JPG", true, true},
      {"icon", Encoded(sample, "ICO"), "ICO", true, true},
      {"gif", GifBytes(), "GIF", true, true},
      {"metafile", EmfBytes(), "EMF", true, false},
      {"png", Encoded(sample, "PNG"), "PNG", true, true},
      {"unknown", QByteArray("not a picture"), "NONE", false, false},
  };
  const int competition = CompetitionWithSettings();
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.name);
    // FromBytes chooses the picture kind from the bytes themselves, and that kind is what
    // ValueChar stores.
    const TSettingPicture picture = TSettingPicture::FromBytes(c.bytes);
    TBackNumberFormSettings form;
    form.SetCompetitionID(competition);
    // Loading first makes PictureLeft an existing row, so the store updates it instead of adding a
    // second one.
    Load(form);
    form.SetPictureValue(u"PictureLeft", &picture);
    Store(form);

    const QString row = Row(competition, QStringLiteral("BackNumberForm"), QStringLiteral("PictureLeft"));
    EXPECT_EQ(Value(QStringLiteral("SELECT SettingType") + row).toInt(), stPicture);
    EXPECT_EQ(Value(QStringLiteral("SELECT ValueChar") + row).toString(), QString::fromLatin1(c.stored));
    // Bytes of an unrecognised kind are dropped: ValueChar becomes "NONE" and the blob NULL.
    EXPECT_EQ(IsNull(QStringLiteral("SELECT ValueBlob") + row), !c.keepsBytes);
    if (c.keepsBytes)
    {
      // The blob is stored without re-encoding, so it equals the input exactly.
      EXPECT_EQ(Bytes(QStringLiteral("SELECT ValueBlob") + row), c.bytes);
    }

    TBackNumberFormSettings loaded;
    loaded.SetCompetitionID(competition);
    Load(loaded);
    const TSettingPicture back = loaded.GetPictureValue(u"PictureLeft");
    // An unrecognised kind comes back as an empty picture.
    EXPECT_EQ(back.IsEmpty(), !c.keepsBytes);
    if (c.keepsBytes)
    {
      EXPECT_EQ(back.GetBytes(), c.bytes);
    }
    const QImage image = back.ToImage();
    // Decoding happens only when ToImage is called; the metafile keeps its bytes but yields no
    // image.
    EXPECT_EQ(image.isNull(), !c.decodes);
    // The GIF is 1x1, so only the other decoded pictures are compared against the 4x3 sample.
    if (c.decodes && c.bytes != GifBytes())
    {
      EXPECT_EQ(image.size(), sample.size());
    }
  }

  // No picture empties the blob again.
  TBackNumberFormSettings form;
  form.SetCompetitionID(competition);
  Load(form);
  // A null picture resets the row: ValueChar becomes "NONE" and the blob NULL.
  form.SetPictureValue(u"PictureLeft", nullptr);
  Store(form);
  const QString row = Row(competition, QStringLiteral("BackNumberForm"), QStringLiteral("PictureLeft"));
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueChar") + row).toString(), QStringLiteral("NONE"));
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT ValueBlob") + row));
}

TEST_F(CompetitionSettingsDatabase, APictureOfAFormatThisSystemDoesNotKnowKeepsItsBytes)
{
  const int competition = CompetitionWithSettings();
  const QByteArray wmf("\xD7\xCD\xC6\x9A windows metafile", 22);
  // ValueChar "WMF" names a kind that FromBytes does not produce, placed in the row directly.
  InsertRow(competition, QStringLiteral("BackNumberForm"), QStringLiteral("PictureExtra"), stPicture,
            QVariant(), QStringLiteral("WMF"), wmf);

  TBackNumberFormSettings form;
  form.SetCompetitionID(competition);
  Load(form);
  const TSettingPicture picture = form.GetPictureValue(u"PictureExtra");
  // An unknown stored kind gives an Unknown picture that still holds the stored bytes.
  EXPECT_EQ(picture.GetKind(), TSettingPictureKind::Unknown);
  EXPECT_EQ(picture.GetBytes(), wmf);
  EXPECT_TRUE(picture.ToImage().isNull());

  // Storing the group after another change leaves the row as it was.
  form.SetTopText1(QStringLiteral("Rugnummer"));
  // Only TopText1 changed, so this store leaves PictureExtra's ValueChar and blob exactly as they
  // were inserted.
  Store(form);
  const QString row = Row(competition, QStringLiteral("BackNumberForm"), QStringLiteral("PictureExtra"));
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueChar") + row).toString(), QStringLiteral("WMF"));
  EXPECT_EQ(Bytes(QStringLiteral("SELECT ValueBlob") + row), wmf);
}

TEST_F(CompetitionSettingsDatabase, DisciplineTypesAddOnlyTheMissingKindsInOrder)
{
  const int competition = NewCompetition();
  TCompetitionDisciplineTypes types;
  types.SetCompetitionID(competition);
  // Kinds 5 and 2 are added by hand, in that order, with descriptions of their own.
  for (int kind : {5, 2})
  {
    TCompetitionDisciplineTypeBO *row = types.Add();
    row->SetDisciplineTypeID(kind);
    row->SetDescription(QStringLiteral("Eigen %1").arg(kind));
  }
  // Appends only the missing kinds 1, 3, 4 and 6, in ascending order, after the two existing rows,
  // giving 6 rows.
  types.AddMissingKinds();
  ASSERT_EQ(types.GetCount(), 6);
  const struct
  {
    int kind;
    const char *description;
  } added[] = {{1, "Personal"}, {3, "Unlimited serie"}, {4, "Championship"}, {6, "Divisor"}};
  for (int i = 0; i < 4; ++i)
  {
    // i + 2 skips the two hand-added rows at indices 0 and 1.
    EXPECT_EQ(types.GetDisciplineType(i + 2)->GetDisciplineTypeID(), added[i].kind);
    EXPECT_EQ(types.GetDisciplineType(i + 2)->GetDescription(), QString::fromLatin1(added[i].description));
    EXPECT_EQ(types.GetDisciplineType(i + 2)->GetCompetitionID(), competition);
  }
  // A second call finds no kind missing and adds nothing.
  types.AddMissingKinds();
  EXPECT_EQ(types.GetCount(), 6);
  // A kind that already existed keeps its own description.
  EXPECT_EQ(types.FindByDisciplineTypeID(5)->GetDescription(), QStringLiteral("Eigen 5"));
  // Kind 7 is outside the set that AddMissingKinds fills, so the lookup finds nothing.
  EXPECT_EQ(types.FindByDisciplineTypeID(7), nullptr);

  // The rows get the competition when stored.
  Store(types);
  // Rows added before a competition was known are stored under it, six in all.
  EXPECT_EQ(
      Count(QStringLiteral("FROM CompetitionDisciplineTypes WHERE CompetitionID = %1").arg(competition)), 6);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Description FROM CompetitionDisciplineTypes WHERE CompetitionID = %1 "
                           "AND DisciplineTypeID = 5")
                .arg(competition))
          .toString(),
      QStringLiteral("Eigen 5"));

  TCompetitionDisciplineTypes loaded;
  loaded.SetCompetitionID(competition);
  Load(loaded);
  EXPECT_EQ(loaded.GetCount(), 6);
  EXPECT_EQ(loaded.FindByDisciplineTypeID(3)->GetDescription(), QStringLiteral("Unlimited serie"));
}

TEST_F(CompetitionSettingsDatabase, ChampionshipSettingsWithoutARowStayNewWithTheirFormulas)
{
  const int competition = NewCompetition();
  TChampionshipSettingBO championship;
  championship.SetCompetitionID(competition);
  // Without a stored row, Load returns false and the object stays new with its constructor values.
  EXPECT_FALSE(Load(championship));
  EXPECT_TRUE(championship.IsNew());
  EXPECT_EQ(
      championship.GetFormula1(),
      QStringLiteral("S1 + S2 + S3 + S4 + S5 + S11 + S12 + S13 + S14 + S15 + S21 + S22 + S23 + S24 + S25"));
  EXPECT_EQ(championship.GetFormula2(), QString());
  // A new object's store inserts its row.
  ASSERT_TRUE(Store(championship));
  // No stored row has a non-empty Formula2, so this select finds nothing to return.
  EXPECT_TRUE(IsNull(
      QStringLiteral("SELECT Formula1 FROM ChampionshipSettings WHERE CompetitionID = %1 AND Formula2 <> ''")
          .arg(competition)));
}

TEST_F(CompetitionSettingsDatabase, SettingTheCollectionsCompetitionReachesEveryMemberAndRow)
{
  TOpenMatchCompetitionSettings settings;
  settings.GetCompetitionDisciplineTypes().AddMissingKinds();
  // The ID is set after the discipline rows exist, so it must reach rows that are already created
  // as well.
  settings.SetCompetitionID(12);
  EXPECT_EQ(settings.GetCompetitionID(), 12);
  EXPECT_EQ(settings.GetChampionshipSettings().GetCompetitionID(), 12);
  EXPECT_EQ(settings.GetCompetitionDisciplineTypes().GetCompetitionID(), 12);
  EXPECT_EQ(settings.GetPacketSettings().GetCompetitionID(), 12);
  // Twelve setting groups, the four packets included; every one has at least its created rows, so
  // the inner loop checks real rows.
  const std::vector<TCustomCompetitionSettings *> groups = {
      &settings.GetBackNumberFormSettings(),     &settings.GetInputSettings(),
      &settings.GetIntervalSettings(),           &settings.GetOutputSettings(),
      &settings.GetScoreFormSettings(),          &settings.GetStartCardSettings(),
      &settings.GetUnlimitedSeriesSettings(),    &settings.GetDivisorSettings(),
      settings.GetPacketSettings().GetPacket(1), settings.GetPacketSettings().GetPacket(2),
      settings.GetPacketSettings().GetPacket(3), settings.GetPacketSettings().GetPacket(4)};
  for (TCustomCompetitionSettings *group : groups)
  {
    SCOPED_TRACE(group->GetSettingGroup().toStdString());
    EXPECT_EQ(group->GetCompetitionID(), 12);
    ASSERT_GT(group->GetCount(), 0);
    for (int i = 0; i < group->GetCount(); ++i)
      EXPECT_EQ(group->GetSetting(i)->GetCompetitionID(), 12);
  }
  // The collection's members, in their order.
  ASSERT_EQ(settings.GetCount(), 11);
  // GetCount is 11 because the packet settings count as one member holding all four packets.
  EXPECT_EQ(settings.GetMember(0), &settings.GetBackNumberFormSettings());
  EXPECT_EQ(settings.GetMember(1), &settings.GetChampionshipSettings());
  EXPECT_EQ(settings.GetMember(6), &settings.GetPacketSettings());
  EXPECT_EQ(settings.GetMember(10), &settings.GetDivisorSettings());
}

TEST_F(CompetitionSettingsDatabase, ACopiedCompetitionInsertsEveryRowUnderItsOwnIdentifier)
{
  const int source = NewCompetition();
  {
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(source);
    settings.GetCompetitionDisciplineTypes().AddMissingKinds();
    settings.GetOutputSettings().SetSortingType(ISSFEqualsNotNumbered);
    settings.GetPacketSettings().GetPacket(4)->SetDivisorExtra(2);
    settings.GetChampionshipSettings().SetFormula2(QStringLiteral("S1"));
    Store(settings);
  }
  TOpenMatchCompetitionSettings original;
  original.SetCompetitionID(source);
  // The original comes from the database, so its rows are existing ones.
  Load(original);

  const int target = NewCompetition();
  TOpenMatchCompetitionSettings copy;
  copy.Assign(original);
  // Assign copies the competition ID as well, so the copy still points at the source until it is
  // set.
  EXPECT_EQ(copy.GetCompetitionID(), source);
  EXPECT_EQ(copy.GetPacketSettings().GetPacket(4)->GetPacketNumber(), 4);
  // The ID is set before MarkAllNew and Store, so the inserted rows carry the target and not the
  // source.
  copy.SetCompetitionID(target);
  copy.MarkAllNew();
  Store(copy);

  const QString perCompetition = QStringLiteral("FROM CompetitionSettings WHERE CompetitionID = %1");
  // The target gets exactly as many settings rows as the source has.
  EXPECT_EQ(Count(perCompetition.arg(target)), Count(perCompetition.arg(source)));
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt") + Row(target, "Output", "SortingType")).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt") + Row(target, "Packet4", "DivisorExtra")).toInt(), 2);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Formula2 FROM ChampionshipSettings WHERE CompetitionID = %1").arg(target))
          .toString(),
      QStringLiteral("S1"));
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionDisciplineTypes WHERE CompetitionID = %1").arg(target)), 6);
  // The source keeps its own rows.
  EXPECT_EQ(original.GetOutputSettings().GetSetting(0)->GetCompetitionID(), source);
  EXPECT_EQ(Value(QStringLiteral("SELECT ValueInt") + Row(source, "Output", "SortingType")).toInt(), 1);
}

TEST(CompetitionSettingsGroup, AssignTakesOverTheCompetitionAndTheGroupName)
{
  TPacketSetting source(3);
  source.SetCompetitionID(9);
  source.SetUSPersonal(2);
  TPacketSetting packet(1);
  // Assign takes over the source packet's group name and number, so packet 1 becomes Packet3.
  packet.Assign(source);
  EXPECT_EQ(packet.GetCompetitionID(), 9);
  EXPECT_EQ(packet.GetSettingGroup(), QStringLiteral("Packet3"));
  EXPECT_EQ(packet.GetPacketNumber(), 3);
  EXPECT_EQ(packet.GetUSPersonal(), 2);
  EXPECT_EQ(packet.GetKeySuffix(), QString());

  // Marking all rows new makes the next store insert them.
  for (int i = 0; i < packet.GetCount(); ++i)
  {
    // MarkExisting plus AcceptChanges put each row in the state a load leaves it in, so the group
    // reads as unmodified.
    packet.GetSetting(i)->MarkExisting();
    packet.GetSetting(i)->AcceptChanges();
  }
  EXPECT_FALSE(packet.IsModified());
  packet.MarkAllNew();
  for (int i = 0; i < packet.GetCount(); ++i)
    EXPECT_TRUE(packet.GetSetting(i)->IsNew());
}

} // namespace

} // namespace competition_settings_database_test
