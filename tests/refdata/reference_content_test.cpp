// What the reference data holds once every step has run: the database that
// the test run's set-up made with vinter-dbinit, as a new user's database
// is made.

#include "system_data_fixture.h"

#include "support/qt_printers.h"

namespace reference_content_test
{

namespace
{

// Fixture that gives each test a connected copy of the template database. Connect(false) registers
// no after-connect listener, so the updater never runs here and every check reads the content
// exactly as the run's set-up seeded it.
class ReferenceContent : public SystemDataTest
{
protected:
  // The base SetUp must run first: it copies the database, writes the ini file and creates
  // FDatabase, which Connect dereferences.
  void SetUp() override
  {
    SystemDataTest::SetUp();
    Connect();
  }
};

// The stored version must equal the updater's latest step. Each template's discipline, category
// and class counts must also match the table below, and so must the grand totals.
TEST_F(ReferenceContent, TheNewDatabaseIsAtTheLatestVersionWithFiveTemplates)
{
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  // Rows joins each row's columns with "|", so "1|KNSA" is TemplateID 1 with Description KNSA.
  // ORDER BY fixes the row order so the two lists compare position by position.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TemplateID, Description FROM Templates ORDER BY TemplateID")),
            QStringList({QStringLiteral("1|KNSA"), QStringLiteral("2|ISSF"), QStringLiteral("3|DSB"),
                         QStringLiteral("4|FKPA"), QStringLiteral("5|FROS")}));
  // Expected row counts per template. Only template 1 has more classes than categories (273
  // against 168); in the other four, each category count equals its class count.
  const struct
  {
    int templateID;
    int disciplines;
    int categories;
    int classes;
  } cases[] = {{1, 49, 168, 273}, {2, 19, 59, 59}, {3, 16, 97, 97}, {4, 3, 33, 33}, {5, 6, 30, 30}};
  // Each of these is only the FROM/WHERE tail that Count puts after "SELECT COUNT(*) ", with the
  // template key filled into %1.
  const QString disciplines = QStringLiteral("FROM TemplateDisciplines d WHERE d.TemplateID = %1");
  // A category reaches its template only through its discipline, so the join goes through
  // TemplateDisciplines.
  const QString categories = QStringLiteral("FROM TemplateCategories c JOIN TemplateDisciplines d "
                                            "ON d.TemplateDisciplineID = c.TemplateDisciplineID "
                                            "WHERE d.TemplateID = %1");
  // A class reaches its template through two joins: class to category, then category to
  // discipline.
  const QString classes =
      QStringLiteral("FROM TemplateClasses k JOIN TemplateCategories c "
                     "ON c.TemplateCategoryID = k.TemplateCategoryID JOIN TemplateDisciplines d "
                     "ON d.TemplateDisciplineID = c.TemplateDisciplineID "
                     "WHERE d.TemplateID = %1");
  for (const auto &c : cases)
  {
    // Tags any failure inside this iteration with the template key, because the three checks look
    // the same for every template.
    SCOPED_TRACE(c.templateID);
    EXPECT_EQ(Count(disciplines.arg(c.templateID)), c.disciplines);
    EXPECT_EQ(Count(categories.arg(c.templateID)), c.categories);
    EXPECT_EQ(Count(classes.arg(c.templateID)), c.classes);
  }
  // The totals equal the sums of the per-template counts: 49+19+16+3+6 = 93 disciplines,
  // 168+59+97+33+30 = 387 categories and 273+59+97+33+30 = 492 classes. This proves that no row
  // hangs under a template other than keys 1 to 5.
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateDisciplines")), 93);
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateCategories")), 387);
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateClasses")), 492);
}

// Compares every built-in discipline field by field, including NULLs (shown as "<null>"), then the
// columns all of them share, then the added discipline type.
TEST_F(ReferenceContent, DisciplineGroupsHoldTheirLastWrite)
{
  // Key, code, description, calibre, distance, inner-ten distance and
  // points, target.
  const QStringList expected = {
      QStringLiteral("1|X|Unknown|1|1|<null>|<null>|<null>"),
      QStringLiteral("2|AR10M|ISSF 10m Air Rifle|4.5|10|<null>|10.2|1"),
      QStringLiteral("3|AP10M|ISSF 10m Air Pistol|4.5|10|5|<null>|3"),
      QStringLiteral("4|SBR12M|KNSA 12m Small Bore Rifle|5.59|12|<null>|10.7|4"),
      QStringLiteral("5|SBR50M|ISSF 50m Small Bore Rifle|5.59|50|5|<null>|6"),
      QStringLiteral("6|SBP10M|KNSA 10m Small Bore Pistol|5.59|10|5|<null>|3"),
      QStringLiteral("7|SBP25M|ISSF 25m Small Bore Pistol|5.59|25|25|<null>|7"),
      QStringLiteral("8|BBR100M|KNSA 100m Big Bore Rifle|8|100|11|<null>|8"),
      QStringLiteral("9|KBT|10m Kruisboog Traditioneel|3|10|<null>|<null>|5"),
      QStringLiteral("10|SBP50M|ISSF 50m Small Bore Pistol|5.59|50|25|<null>|7"),
      QStringLiteral("11|RFP25M|ISSF 25m Rapid Fire Pistol|5.59|25|50|<null>|9"),
      QStringLiteral("12|BBR300M|ISSF 300m Big Bore Rifle|8|300|50|<null>|11"),
      QStringLiteral("13|SBR100M|DSB KK 100m|5.59|100|25|<null>|7"),
      QStringLiteral("14|ZS15M|DSB Zimmerstutzen 15m|4.65|15|<null>|<null>|10"),
      QStringLiteral("15|SBR10MFKPA|FKPA 10m kogelkarabijn .22|5.59|10|2.25|<null>|12"),
      QStringLiteral("16|RT10M|ISSF 10m Running Target|4.5|10|0.5|<null>|13"),
      QStringLiteral("17|KKK12M|Klein kaliber karabijn 12m|5.6|12|<null>|<null>|14"),
      QStringLiteral("18|CFPP25M|ISSF 25m Center Fire Pistol Precision|9.65|25|25|<null>|7"),
      QStringLiteral("19|SBR100MKNSA|KNSA 100m Small Bore Rifle|5.59|100|11|<null>|8"),
      QStringLiteral("20|BBR100MKNSA|KNSA 100m Precision Rifle|8|100|1|<null>|15"),
      QStringLiteral("21|TRAP|ISSF Trap|18.2|20|1|<null>|16"),
      QStringLiteral("22|DOUBLETRAP|ISSF Double Trap|18.2|20|1|<null>|16"),
      QStringLiteral("23|SKEET|ISSF Skeet|18.2|20|1|<null>|16"),
  };
  // Numbers as the shortest decimal text, so 5.5900 compares as 5.59.
  const QStringList rows = Rows(QStringLiteral(
      "SELECT DisciplineID, DisciplineCode, Description, CAST(Caliber AS DOUBLE PRECISION) AS V1, "
      "CAST(Distance AS DOUBLE PRECISION) AS V2, CAST(InnerTenThresholdDistance AS DOUBLE PRECISION) AS V3, "
      "CAST(InnerTenThresholdPoints AS DOUBLE PRECISION) AS V4, TargetID FROM Disciplines ORDER BY "
      "DisciplineID"));
  // Whole-list equality fails both on a changed field and on an extra or missing discipline key.
  EXPECT_EQ(rows, expected);
  // A count of 23 equals the number of rows listed above, so every discipline has these unit,
  // score range, system and visibility values and both stamps set.
  EXPECT_EQ(Count(QStringLiteral(
                "FROM Disciplines WHERE CaliberUnit = 'mm' AND MinScore = 0 AND MaxScore = 10 "
                "AND System = 1 AND IsVisible = 1 AND Created IS NOT NULL AND Modified IS NOT NULL")),
            23);
  // Row also flags more than one row, so this checks that key 6 exists exactly once with this
  // description.
  EXPECT_EQ(Row(QStringLiteral("SELECT Description FROM DisciplineTypes WHERE DisciplineTypeID = 6")),
            QStringLiteral("Divisor"));
}

// The two counts are equal, so every licence type row is a hidden system row. Four rows are then
// sampled by their key.
TEST_F(ReferenceContent, LicenceTypesAreHiddenSystemRows)
{
  EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes")), 27);
  EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes WHERE System = 1 AND IsVisible = 0")), 27);
  // The key is quoted in the SQL, so keys with spaces and slashes such as "DSB / BY" can be passed
  // as they are.
  const QString select =
      QStringLiteral("SELECT Description, LicensePrefix FROM LicenseTypes WHERE LicenseType = '%1'");
  // A missing key gives Row an empty string, which fails against the expected text.
  EXPECT_EQ(Row(select.arg(QStringLiteral("NONE"))), QStringLiteral("Onbekend|-"));
  EXPECT_EQ(Row(select.arg(QStringLiteral("DSB / BY"))),
            QStringLiteral("Bayerischer Sportschützenbund|DSB/BY"));
  EXPECT_EQ(Row(select.arg(QStringLiteral("DSB / WT"))),
            QStringLiteral("Württembergischer Schützenverband|DSB/WT"));
  EXPECT_EQ(Row(select.arg(QStringLiteral("FROS"))), QStringLiteral("FROS|FROS"));
}

TEST_F(ReferenceContent, TargetFacesHaveTheirListedRings)
{
  // Key, description, background, black colour, ring count, smallest ring
  // number, horizontal blocks, text diagonal.
  const QStringList expected = {
      QStringLiteral("1|ISSF 10m Air Rifle|14811135|0|11|0|0|0"),
      QStringLiteral("3|ISSF 10m Air Pistol|14811135|0|12|0|0|0"),
      QStringLiteral("4|KNSA 12m Klein Kaliber model 1986|14811135|0|11|0|0|0"),
      QStringLiteral("5|Kruisboog traditioneel|16777215|0|6|6|0|0"),
      QStringLiteral("6|ISSF 50m Rifle|14811135|0|12|0|0|0"),
      QStringLiteral("7|ISSF 25m and 50m Precision Pistol|14811135|0|12|0|0|0"),
      QStringLiteral("8|KNSA 100m Geweer \"Woerden\"|14811135|0|12|0|0|0"),
      QStringLiteral("9|ISSF 25m Rapid Fire Pistol|14811135|0|7|5|1|0"),
      QStringLiteral("10|DSB 15m Rifle|14811135|0|11|0|0|0"),
      QStringLiteral("11|ISSF 300m Rifle|14811135|0|11|1|0|1"),
      QStringLiteral("12|FKPA 10m kogelkarabijn .22|14811135|0|12|0|0|0"),
      QStringLiteral("13|ISSF 10m Running Target|16777215|0|12|0|0|1"),
      QStringLiteral("14|KNSA 12m Klein Kaliber Karabijn|14811135|0|6|0|0|0"),
      QStringLiteral("15|KNSA 100m Precisie Geweer \"Breda\"|14811135|12632256|7|0|0|0"),
      QStringLiteral("16|ISSF Clay Target|16777215|0|1|1|0|0"),
  };
  // The LEFT JOIN keeps a target with no rings in the list, with a count of 0 and a NULL minimum.
  // The GROUP BY names every column that is not an aggregate (positions 1 to 4, 7 and 8). The
  // expected list skips key 2, so no target may have that key.
  EXPECT_EQ(
      Rows(QStringLiteral(
          "SELECT t.TargetID, t.Description, t.BackgroundColor, t.BlackColor, COUNT(r.RingID), "
          "MIN(r.RingNumber), t.HorizontalBlocks, t.TextDiagonal FROM Targets t LEFT JOIN TargetRings r "
          "ON r.TargetID = t.TargetID GROUP BY 1, 2, 3, 4, 7, 8 ORDER BY 1")),
      expected);
  // 15 is the number of targets listed above, so every target uses this font.
  EXPECT_EQ(Count(QStringLiteral("FROM Targets WHERE FontName = 'Arial'")), 15);

  // Rings come widest first, so index 0 is the outer ring. For the air rifle, with 11 rings, index
  // 0 is ring 0 at width 50.5 and index 10 is ring 10 at width 0.5. RingWidth and TextOffset are
  // cast so that they print as the shortest decimal.
  const QString rings = QStringLiteral(
      "SELECT RingNumber, TextVisible, RingVisible, CAST(RingWidth AS DOUBLE PRECISION) AS V5, Filled, "
      "RingColor, "
      "TextColor, CAST(TextOffset AS DOUBLE PRECISION) AS V6 FROM TargetRings WHERE TargetID = %1 "
      "ORDER BY RingWidth DESC");
  // The clay target: one ring, not drawn, filled.
  EXPECT_EQ(Rows(rings.arg(16)), QStringList({QStringLiteral("1|0|0|110|1|0|0|2")}));
  // The air rifle: the outer ring hidden, the ten a filled white dot, lines
  // white from 5 and numbers from 4.
  const QStringList airRifle = Rows(rings.arg(1));
  // A fatal check, so the indexing below never reads past a shorter list.
  ASSERT_EQ(airRifle.size(), 11);
  // Ring 0 is neither drawn nor numbered, and both its colours are 0.
  EXPECT_EQ(airRifle[0], QStringLiteral("0|0|0|50.5|0|0|0|1.25"));
  // Indexes 4 and 5 mark the point where the ring colour changes while the text colour stays the
  // same.
  EXPECT_EQ(airRifle[4], QStringLiteral("4|1|1|30.5|0|0|16777215|1.25"));
  EXPECT_EQ(airRifle[5], QStringLiteral("5|1|1|25.5|0|16777215|16777215|1.25"));
  EXPECT_EQ(airRifle[10], QStringLiteral("10|0|1|0.5|1|16777215|16777215|1.25"));
  // The inner ten of the air pistol, and the text offsets of the KNSA 12 m
  // face that change from ring 7 on.
  EXPECT_EQ(Rows(rings.arg(3)).last(), QStringLiteral("10|0|1|5|0|16777215|16777215|4"));
  const QStringList smallBore = Rows(rings.arg(4));
  // Index 6 is ring 6, whose text offset is still 1.25; ring 7 at index 7 is the first with 1.03.
  EXPECT_EQ(smallBore[6], QStringLiteral("6|1|1|15|0|16777215|16777215|1.25"));
  EXPECT_EQ(smallBore[7], QStringLiteral("7|1|1|10.9|0|16777215|16777215|1.03"));
  // The inner ten is filled and has no visible number.
  EXPECT_EQ(smallBore[10], QStringLiteral("10|0|1|1.4|1|16777215|0|1.03"));
  // The crossbow: all lines black but the inner ten's; only the first ten
  // has a white number.
  const QStringList crossbow = Rows(rings.arg(5));
  // The crossbow face has six rings starting at ring 6 (see the ring count above), so ring 10
  // appears twice. Index 4 is the outer ten at width 18 and index 5 is the inner ten at width 9.
  // Their ring and text colours are swapped.
  EXPECT_EQ(crossbow[4], QStringLiteral("10|0|1|18|0|0|16777215|4.5"));
  EXPECT_EQ(crossbow[5], QStringLiteral("10|0|1|9|0|16777215|0|4.5"));
  // The Breda face: a pale-yellow ten with a black number.
  EXPECT_EQ(Rows(rings.arg(15)).last(), QStringLiteral("10|1|1|10|1|14811135|0|2"));
}

// Samples single KNSA template rows by their key. Each sample is compared field by field, and the
// keys of removed categories and classes are checked to be absent.
TEST_F(ReferenceContent, KnsaTemplateSamples)
{
  // Blank description columns come back as empty text rather than "<null>". That is why
  // single-discipline rows read "0||||<null>": MultiDiscipline 0, three empty descriptions, then a
  // NULL first link.
  const QString discipline = QStringLiteral(
      "SELECT DisciplineCode, Description, DisciplineID, TargetReaderTargetID, ForceTenth, "
      "MultiDiscipline, DescriptionDiscipline1, DescriptionDiscipline2, DescriptionDiscipline3, "
      "LinkDisciplineID1, LinkDisciplineID2, TieBreakingMethod FROM TemplateDisciplines "
      "WHERE TemplateDisciplineID = %1");
  EXPECT_EQ(Row(discipline.arg(1)), QStringLiteral("LG-10-L|Luchtgeweer liggend|2|1|1|0||||<null>|<null>|3"));
  // A MultiDiscipline value of 2 comes with all three part descriptions filled in.
  EXPECT_EQ(
      Row(discipline.arg(4)),
      QStringLiteral("LG-10-3H|Luchtgeweer 3 houdingen|2|1|1|2|Liggend|Staand|Knielend|<null>|<null>|3"));
  EXPECT_EQ(Row(discipline.arg(13)),
            QStringLiteral("GKP-25-MKZ|Meesterkaart zwaar kaliber|18|9|0|0||||<null>|<null>|4"));
  // A discipline with TieBreakingMethod 1, where the others sampled here use 3, 4, 0 or 6.
  EXPECT_EQ(Row(discipline.arg(14)), QStringLiteral("GKP-MP|Militair pistool|1|0|0|0||||<null>|<null>|1"));
  EXPECT_EQ(Row(discipline.arg(30)),
            QStringLiteral("GKG-100-VETGL|GK Veteranen Geweer standaard 100m|8|20|0|0||||<null>|<null>|0"));
  // The last KNSA template discipline (key 49, the template's discipline count), linked to
  // discipline 23.
  EXPECT_EQ(Row(discipline.arg(49)), QStringLiteral("KLEI-ST|Sporting Trap|23|0|0|0||||<null>|<null>|6"));

  // Selects every category column the samples fix, so any change in shots, tenths, series size or
  // team size shows up as a mismatch.
  const QString category = QStringLiteral(
      "SELECT TemplateDisciplineID, CategoryCode, Description, Sex, MinimumAge, MaximumAge, "
      "AgeMeasuredOnYear, "
      "PersonalShots, TeamShots, PersonalTenth, TeamTenth, SerieSize, ShootersInTeam, MaxShootersInTeam, "
      "ExcludeWorstShots, ChampionshipTenth, UnlimitedSerieTenth, PersonalPrice FROM TemplateCategories "
      "WHERE TemplateCategoryID = %1");
  // Keys paired with the full expected row. The keys are not in order, and the rows span
  // disciplines 1 to 44.
  const struct
  {
    int id;
    const char *row;
  } categories[] = {
      {1, "1|VE|Veteranen|B|55|199|0|40|40|1|1|10|3|3|0|0|0|<null>"},
      // Back to both sexes after it was the boys' category for a while.
      {13, "2|JB|Junioren-B|B|15|17|0|40|40|1|1|10|3|3|0|0|0|<null>"},
      {72, "2|JBD|Junioren-B Dames|F|15|17|0|40|40|0|0|10|3|3|0|0|0|<null>"},
      {10, "2|DA|Dames|F|21|54|0|60|60|0|0|10|3|3|0|0|0|<null>"},
      {30, "5|JC|Junioren-C|B|13|14|0|40|40|1|1|10|3|3|0|0|0|<null>"},
      {31, "5|JD|Junioren-D|B|1|12|0|40|40|1|1|10|3|3|0|0|0|<null>"},
      {46, "14|SE|Senioren|B|21|54|0|24|24|0|0|6|3|3|0|0|0|<null>"},
      {102, "41|HE|Heren|M|1|199|0|60|60|0|0|10|3|3|0|0|0|<null>"},
      {103, "6|DA-SH1|Dames SH1|F|21|54|0|60|60|0|0|10|3|3|0|0|0|<null>"},
      {134, "42|HE|Senioren Heren|M|21|54|0|125|125|0|0|25|3|3|0|0|0|<null>"},
      {144, "44|HE|Senioren Heren|M|21|54|0|150|150|0|0|30|3|3|0|0|0|<null>"},
  };
  // Streaming the key onto the assertion names the failing sample, just as SCOPED_TRACE does in
  // the loop above.
  for (const auto &c : categories)
    EXPECT_EQ(Row(category.arg(c.id)), QString::fromUtf8(c.row)) << c.id;
  // The junior categories that came and went are gone.
  EXPECT_EQ(
      Count(QStringLiteral("FROM TemplateCategories WHERE TemplateCategoryID IN (101, 104, 105, 112, 118)")),
      0);

  // Joins the parent category so that each sample also proves which category and discipline the
  // class now hangs under.
  const QString templateClass = QStringLiteral(
      "SELECT c.TemplateCategoryID, c.TemplateDisciplineID, k.ClassCode, k.Description, k.ShotsOnVisual "
      "FROM TemplateClasses k JOIN TemplateCategories c ON c.TemplateCategoryID = k.TemplateCategoryID "
      "WHERE k.TemplateClassID = %1");
  // Class samples. A code of "-" has an empty description, while lettered codes carry their class
  // name.
  const struct
  {
    int id;
    const char *row;
  } classes[] = {
      // Deleted, written again under the men's disabled-shooter category,
      // which then moved to its own discipline.
      {50, "102|41|-||1"},
      {51, "103|6|-||1"},
      {2, "2|1|-||1"},
      {46, "32|6|H|Hoofdklasse|1"},
      {43, "29|5|H|Hoofdklasse|1"},
      {228, "29|5|C|C-klasse|1"},
      {107, "49|16|N|N-klasse|1"},
      {76, "43|11|H|Hoofdklasse|1"},
      {296, "173|49|-||1"},
  };
  // A missing class gives an empty row, which differs from every expected text.
  for (const auto &c : classes)
    EXPECT_EQ(Row(templateClass.arg(c.id)), QString::fromUtf8(c.row)) << c.id;
  // A count of 0 shows that none of the listed removed class keys is present.
  EXPECT_EQ(
      Count(QStringLiteral("FROM TemplateClasses WHERE TemplateClassID IN (3, 4, 16, 25, 26, 27, 35, 36, "
                           "37, 54, 157, 158, 213, 217)")),
      0);
}

// ISSF keys start at 1001. This covers multi-part disciplines and their links, a removed key,
// category samples and the one-class-per-category pattern.
TEST_F(ReferenceContent, IssfTemplateSamples)
{
  // Unlike the KNSA query, this one includes LinkDisciplineID3 and leaves out Description.
  const QString discipline = QStringLiteral(
      "SELECT DisciplineCode, DisciplineID, TargetReaderTargetID, ForceTenth, MultiDiscipline, "
      "DescriptionDiscipline1, DescriptionDiscipline2, DescriptionDiscipline3, LinkDisciplineID1, "
      "LinkDisciplineID2, LinkDisciplineID3, TieBreakingMethod FROM TemplateDisciplines "
      "WHERE TemplateDisciplineID = %1");
  EXPECT_EQ(Row(discipline.arg(1001)),
            QStringLiteral("R3P300|12|0|0|2|Prone|Standing|Kneeling|<null>|<null>|<null>|4"));
  EXPECT_EQ(Row(discipline.arg(1005)), QStringLiteral("RP50|5|16|1|0||||<null>|<null>|<null>|3"));
  // 1009 and 1011 each have two parts and a second link, to 1008 and 1007 respectively; their part
  // names come in opposite order.
  EXPECT_EQ(Row(discipline.arg(1009)),
            QStringLiteral("CFP25|18|8|0|1|Precision|Rapid Fire||<null>|1008|<null>|4"));
  EXPECT_EQ(Row(discipline.arg(1011)),
            QStringLiteral("P25|11|8|0|1|Rapid Fire|Precision||<null>|1007|<null>|4"));
  EXPECT_EQ(Row(discipline.arg(1017)), QStringLiteral("DT|22|0|0|0||||<null>|<null>|<null>|6"));
  // Template discipline 1015 must not exist.
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateDisciplines WHERE TemplateDisciplineID = 1015")), 0);

  const QString category =
      QStringLiteral("SELECT TemplateDisciplineID, CategoryCode, Description, Sex, MinimumAge, MaximumAge, "
                     "AgeMeasuredOnYear, PersonalShots, PersonalTenth, SerieSize, ShootersInTeam, "
                     "MaxShootersInTeam FROM TemplateCategories WHERE TemplateCategoryID = %1");
  EXPECT_EQ(Row(category.arg(1002)), QStringLiteral("1001|W|Women|F|21|99|1|40|0|10|3|3"));
  EXPECT_EQ(Row(category.arg(1015)), QStringLiteral("1006|W|Women|F|21|99|1|60|1|10|3|3"));
  EXPECT_EQ(Row(category.arg(1039)), QStringLiteral("1013|MWJ|Mixed Women Junior|F|1|20|1|40|0|10|3|3"));
  EXPECT_EQ(Row(category.arg(1048)), QStringLiteral("1017|M|Men|M|21|99|1|150|0|30|3|3"));
  EXPECT_EQ(Row(category.arg(1056)), QStringLiteral("1019|S|Senior|B|21|99|1|40|1|10|2|2"));
  // Every ISSF category has one class "-" under its own key.
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateClasses k JOIN TemplateCategories c ON c.TemplateCategoryID = "
                                 "k.TemplateCategoryID WHERE k.TemplateClassID = c.TemplateCategoryID AND "
                                 "k.ClassCode = '-' AND c.TemplateCategoryID BETWEEN 1001 AND 1059")),
            59);
}

// Checks the category keys of sampled DSB (11xx-17xx), FKPA (10xxx) and FROS (20xxx) disciplines,
// then joined category and class samples and four disciplines.
TEST_F(ReferenceContent, DsbFkpaAndFrosCategoriesComeFromTheirGenerators)
{
  const QString keys = QStringLiteral(
      "SELECT TemplateCategoryID FROM TemplateCategories WHERE TemplateDisciplineID = %1 ORDER BY 1");
  // Joins a discipline's category keys with commas. A discipline without categories gives an empty
  // string, since joining an empty list yields empty text.
  auto Keys = [&](int discipline) { return Rows(keys.arg(discipline)).join(u','); };
  EXPECT_EQ(Keys(1110),
            QStringLiteral("1101,1102,1103,1104,1105,1106,1107,1108,1109,1110,1111,1112,1113,1114"));
  EXPECT_EQ(Keys(1111), QStringLiteral("1165,1166,1167,1168,1169,1170"));
  EXPECT_EQ(Keys(1160), QStringLiteral("1401,1411,1413"));
  EXPECT_EQ(Keys(1220), QStringLiteral("1701,1705,1707,1709,1711"));
  // 1291 and 1292 have no categories of their own; discipline 1240 below refers to them as its two
  // links.
  EXPECT_EQ(Keys(1291), QString());
  EXPECT_EQ(Keys(1292), QString());
  EXPECT_EQ(Keys(20004), QStringLiteral("20402,20404"));
  EXPECT_EQ(Keys(20005), QStringLiteral("20503,20509"));
  EXPECT_EQ(Keys(20009), QStringLiteral("20901,20902,20903,20905,20906,20907,20908,20910,20911,20912,20913"));
  EXPECT_EQ(Keys(10011), QStringLiteral("10101,10102,10103,10104,10105,10106,10107,10108,10109,10110,10111"));

  // The inner join only returns a category that has a class, and Row flags more than one row. Each
  // sample therefore proves exactly one class for its category.
  const QString category = QStringLiteral(
      "SELECT c.CategoryCode, c.Description, c.Sex, c.MinimumAge, c.MaximumAge, c.AgeMeasuredOnYear, "
      "c.PersonalShots, c.TeamShots, c.PersonalTenth, k.TemplateClassID, k.ClassCode, k.ShotsOnVisual "
      "FROM TemplateCategories c JOIN TemplateClasses k ON k.TemplateCategoryID = c.TemplateCategoryID "
      "WHERE c.TemplateCategoryID = %1");
  // In every sample the class key equals the category key and the code is "-". Only ShotsOnVisual
  // differs (1, 2, 3 or 5).
  const struct
  {
    int id;
    const char *row;
  } cases[] = {
      {1101, "1.10.10|Schützen|M|21|45|1|40|40|0|1101|-|1"},
      {1103, "1.10.20|Schüler männl.|M|1|14|1|20|20|0|1103|-|1"},
      {1112, "1.10.51|Damen Altersklasse|F|46|55|1|40|40|0|1112|-|1"},
      {1113, "1.10.60|Senioren|M|56|99|1|40|40|0|1113|-|1"},
      {1170, "1.11.65|Seniorinnen C|F|72|99|1|30|30|0|1170|-|1"},
      {1709, "2.20.40|Junioren A|M|19|20|1|60|60|0|1709|-|1"},
      {10001, "KAD|Kaddet|B|12|15|1|20|20|0|10001|-|1"},
      {10061, "D4|Dames 4|F|70|99|1|20|20|0|10061|-|1"},
      {20404, "S|Seniors|M|21|49|1|60|60|0|20404|-|3"},
      {20604, "S|Seniors|M|21|49|1|40|40|0|20604|-|5"},
      {20901, "KAD|Kaddet|B|1|16|1|40|40|0|20901|-|1"},
      {20905, "S1|Seniors 1|M|21|49|1|60|60|0|20905|-|1"},
      {21113, "D4|Dames 4|F|70|99|1|40|40|0|21113|-|2"},
  };
  // Each failure names its category key.
  for (const auto &c : cases)
    EXPECT_EQ(Row(category.arg(c.id)), QString::fromUtf8(c.row)) << c.id;

  // TemplateID comes first, so each row also proves which template the discipline belongs to.
  const QString discipline =
      QStringLiteral("SELECT TemplateID, DisciplineCode, Description, DisciplineID, TargetReaderTargetID, "
                     "ForceTenth, MultiDiscipline, DescriptionDiscipline1, DescriptionDiscipline2, "
                     "LinkDisciplineID1, LinkDisciplineID2, LinkDisciplineID3, TieBreakingMethod "
                     "FROM TemplateDisciplines WHERE TemplateDisciplineID = %1");
  // The DSB sport pistol is the discipline that links to the two category-less disciplines 1291
  // and 1292.
  EXPECT_EQ(Row(discipline.arg(1240)),
            QStringLiteral("3|2.40|KK Sportpistole|11|8|0|1|Präzision|Duell|1291|1292|<null>|0"));
  EXPECT_EQ(Row(discipline.arg(1120)),
            QStringLiteral("3|1.20|Luftgewehr 3 stellig|2|1|1|2|Liegend|Stehend|<null>|<null>|<null>|2"));
  EXPECT_EQ(Row(discipline.arg(10008)), QStringLiteral("4|8|Kogelgeweer|15|2|1|0|||<null>|<null>|<null>|0"));
  EXPECT_EQ(Row(discipline.arg(20006)),
            QStringLiteral("5|6|50m Vrijgeweer 3 houdingen|5|16|1|2|Liggend|Staand|<null>|<null>|<null>|2"));
}

// Shared class values, and the set of class codes with their descriptions and how often each
// occurs.
TEST_F(ReferenceContent, EveryClassHasTheBuiltInThresholdAndWinnersAndADescriptionForItsCode)
{
  // 492 is the class total checked earlier, so every class has these values.
  EXPECT_EQ(
      Count(QStringLiteral("FROM TemplateClasses WHERE PerformanceThreshold = 999 AND PersonalWinners = 3 "
                           "AND TeamWinners = 3 AND UnlimitedSerieWinners = 3 AND ChampionshipWinners = 3")),
      492);
  // GROUP BY gives no guaranteed order, so the list is sorted before comparing.
  QStringList codes =
      Rows(QStringLiteral("SELECT ClassCode, Description, COUNT(*) FROM TemplateClasses GROUP BY 1, 2"));
  codes.sort();
  // The counts add up to 343+44+28+25+8+36+8 = 492. Since each code appears once, no code has two
  // descriptions.
  EXPECT_EQ(codes, QStringList({QStringLiteral("-||343"), QStringLiteral("A|A-klasse|44"),
                                QStringLiteral("B|B-klasse|28"), QStringLiteral("C|C-klasse|25"),
                                QStringLiteral("D|D-klasse|8"), QStringLiteral("H|Hoofdklasse|36"),
                                QStringLiteral("N|N-klasse|8")}));
}

} // namespace

} // namespace reference_content_test
