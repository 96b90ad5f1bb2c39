// The personal result card against the program's database object on a copy
// of the template database: what one card loads, the layout it chooses, the
// Printed flag after the output, the header, results and footer bands, and
// the text and hit-marker shot grids. Bands are looked at on the prepared
// page; printed cards go to PDF files through the print-target folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <zlib.h>

#include "app/database.h"
#include "app/language_collection.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "app/vendor_info.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/shot_bo.h"
#include "model/target.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_error.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "reports/print_individual_result.h"
#include "scoring/participant_result.h"
#include "support/external_tools.h"
#include "support/failing_transaction.h"
#include "support/program_ini.h"
#include "support/program_read_scope.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace print_individual_result_test
{

// Texts in the failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
  *os << '"' << text.toStdString() << '"';
}

namespace
{
// The club id given to the Clubs row in SetUp and to every participant that NewParticipant makes.
// The club-line test renames this one row in place rather than adding clubs.
constexpr int KClub = 701;

// One text of a prepared band as the tests look at it.
struct TCardText
{
  QString Text;
  double Left;
  // Coordinates are in millimetres, measured from the prepared band's own top and left. The
  // drawing tests add the band's GetTop and GetLeft before they look at pixels.
  double Top;
  double Width;
  int Size;
  bool Bold;
  // The text item's alignment value as the engine holds it. The tests compare it with the value
  // the card sets and do not interpret it.
  int Alignment;
};

// A shape item of a prepared band, with its band-relative place and its fill. The hit-marker test
// counts these and samples the page at their centres.
struct TCardShape
{
  double Left;
  double Top;
  bool Filled;
  int FillColor;
};

// Writes the value as four bytes, most significant first, which is how PNG stores chunk lengths,
// image sizes and CRCs. For example, 40000 becomes the bytes 00 00 9C 40.
QByteArray BigEndian(quint32 value)
{
  QByteArray bytes;
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.append(char((value >> shift) & 0xFF));
  return bytes;
}

// Builds a PNG chunk: the length of the data alone, then the type and the data, then a CRC-32 over
// the type and the data. The length does not count the type or the CRC.
QByteArray PngChunk(const QByteArray &type, const QByteArray &data)
{
  const QByteArray body = type + data;
  // zlib's crc32 starts from 0 here, so the checksum covers exactly the type followed by the data.
  const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size())));
  return BigEndian(quint32(data.size())) + body + BigEndian(crc);
}

// A PNG that claims that size but holds a few bytes of pixel data only: a
// reader learns the size without decoding anything.
QByteArray HugePngHeader(quint32 width, quint32 height)
{
  // Joins the signature, an IHDR with the claimed width and height, one IDAT, and an empty IEND.
  // qCompress puts a 4-byte length in front of its zlib stream, and mid(4) strips it so that the
  // IDAT holds only that stream.
  return QByteArray("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", BigEndian(width) + BigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5)) +
         PngChunk("IDAT", qCompress(QByteArray(64, 0)).mid(4)) + PngChunk("IEND", QByteArray());
}

// One shot of a stored total.
struct TShot
{
  // The score stored for the shot. The text grid shows it whole or in tenths, and the ring choice
  // and the sums are taken from it.
  double Value;
  bool InnerTen = false;
  // Only when this is set does StoreTotal write X and Y. Shots without it count as unplaced when
  // the card chooses its layout and draws its targets. The default (3, 4) lies 5 mm from the
  // centre.
  bool Position = false;
  double X = 3;
  double Y = 4;
};

// Turns plain values into shots with no inner ten and no position. A card built from these alone
// has no placed shots to draw.
std::vector<TShot> WholeShots(const std::vector<double> &values)
{
  std::vector<TShot> shots;
  for (const double value : values)
    shots.push_back({value});
  return shots;
}

// Each test starts on a fresh copy of the template database. It holds two targets, two
// disciplines, one club, a simple match with one discipline, a personal category and class, and a
// team category and class. The helpers below add participants, totals and settings by SQL, then
// build cards and read their prepared bands.
class PrintIndividualResultTest : public ::testing::Test, public TTestActions
{
protected:
  // The steps run in this order. The ini for the copy is written first, and the process-wide
  // database and competition objects are freed before Connect, so each test connects anew. Only
  // once connected are the rows inserted and the competition loaded.
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    // Frees the database object the previous test left behind, so VnDatabase hands out a new one
    // for this test's ini.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The program selects the output language at start; the built-in Dutch
    // texts then resolve the captions' links.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    // Fixes the number and date formats for the reports. The expected texts below, such as 391.4
    // and the dd-dd-dddd print time, then do not depend on the machine's settings.
    SetReportFormatSettings(FixedFormatSettings());
    ASSERT_TRUE(Output.isValid());
    // Print writes its PDF into this folder under the card's title. The first test then reads
    // "Persoonlijk resultaat (tekst).pdf" from here.
    SetReportPrintTargetFolder(Output.path());

    // Target 901 is 60 mm wide. The colour test scales the drawn face by 47.5 / 60 for the first
    // cell.
    Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (901, 'Kaart', 60)"));
    // Target 16 is the one that sends a card to the hit-marker layout. UPDATE OR INSERT works
    // whether or not the template already has this row.
    Exec(QStringLiteral("UPDATE OR INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (16, "
                        "'Kleiduif', 110) MATCHING (TargetID)"));
    // The regular discipline, on target 901. Its calibre of 4.5 is the group size a single point
    // gives ("4.50 mm") and the diameter of the white shot in the colour test.
    Exec(QStringLiteral(
        "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, "
        "MaxScore, Caliber) VALUES (801, 'LG', 'Luchtgeweer', 901, 0, 10, 4.5)"));
    // The trap discipline, scored 0 or 1 on target 16. Tests switch to it by setting DisciplineID
    // = 802 on the competition discipline.
    Exec(QStringLiteral(
        "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, "
        "MaxScore, Caliber) VALUES (802, 'TR', 'Trap', 16, 0, 1, 0)"));
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'De Roos', 'Ede')")
             .arg(KClub));
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Clubkampioenschap"));
    competition.SetCompetitionType(ctSimpleMatch);
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();
    // The competition discipline every category hangs off. Its three part descriptions become the
    // part titles of the multi-discipline grids, where only the first two are used.
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDisciplineID(801);
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescription(QStringLiteral("Luchtgeweer 10m"));
    // "Liggend" and "Staand" are the titles the multi-discipline tests expect above the first and
    // second parts.
    discipline.SetDescriptionDiscipline1(QStringLiteral("Liggend"));
    discipline.SetDescriptionDiscipline2(QStringLiteral("Staand"));
    discipline.SetDescriptionDiscipline3(QStringLiteral("Knielend"));
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(4);
    ASSERT_TRUE(Store(discipline));
    Discipline = discipline.GetCompetitionDisciplineID();
    // Forty personal shots and no team shots. A 41st stored shot therefore lies outside the
    // counted total, as the results test checks.
    PersonalCategory = NewCategory(QStringLiteral("Senioren"), 40, 0);
    PersonalClass = NewClass(PersonalCategory, QStringLiteral("A"));
    // A separate category with 60 team shots and no personal ones, just to carry the team class
    // that NewParticipant's teams use.
    TeamClass = NewClass(NewCategory(QStringLiteral("Teams"), 0, 60), QStringLiteral("T"));
    // The competition is loaded only after its discipline, categories and classes are stored, and
    // the caches are refreshed after that. This lets the first build see all of them.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    RefreshCaches();
  }

  // Undoes the process-wide settings from SetUp, so the next test does not inherit the print
  // folder, the format settings or the chosen languages.
  void TearDown() override
  {
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    ResetProcessLanguages();
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // TTestActions runs its statements through the program's own connection. Rows written with Exec
  // are therefore visible to the card and to the monitoring query in the first test.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // Settings, categories, targets and disciplines changed by raw SQL reach the card only after
  // this refresh. That is why the tests call it after such an UPDATE.
  static void RefreshCaches()
  {
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
  }

  // Writes the type straight into the row, then reloads the competition management, which holds
  // its own copy of the competition, and refreshes the caches.
  void SetCompetitionType(TCompetitionType kind)
  {
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1 WHERE CompetitionID = %2")
             .arg(int(kind))
             .arg(Competition));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    RefreshCaches();
  }

  // A settings row of the competition: numbers and switches in ValueInt and
  // ValueBool, texts in ValueChar.
  void SetSetting(const QString &group, const QString &name, const QVariant &value)
  {
    // The variant's type picks the columns. A QString goes to ValueChar with SettingType 3.
    // Anything else is read as an int and written to both ValueInt and ValueBool with type 0. For
    // example, ("ScoreForm", "ShowSerie", 0) stores 0, 0.
    const bool text = value.typeId() == QMetaType::QString;
    const QString columns = text ? QStringLiteral("ValueChar") : QStringLiteral("ValueInt, ValueBool");
    const QString values =
        text ? QStringLiteral("'%1'").arg(value.toString()) : QStringLiteral("%1, %1").arg(value.toInt());
    // MATCHING on competition, group and name makes a repeated call replace the earlier value. The
    // loops that change ZoomType or DesignImage per case rely on that.
    Exec(
        QStringLiteral("UPDATE OR INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, "
                       "SettingType, %1) VALUES (%2, '%3', '%4', %5, %6) MATCHING (CompetitionID, "
                       "SettingGroup, SettingName)")
            .arg(columns)
            .arg(Competition)
            .arg(group, name)
            .arg(text ? 3 : 0)
            .arg(values));
    RefreshCaches();
  }

  // Serie size defaults to 10. Three shooters per team and no excluded worst shots are fixed here;
  // the tenths test later raises ExcludeWorstShots by SQL.
  int NewCategory(const QString &description, int personalShots, int teamShots, int serieSize = 10)
  {
    TCategoryBO category;
    category.SetCompetitionDisciplineID(Discipline);
    category.SetDescription(description);
    category.SetPersonalShots(personalShots);
    category.SetTeamShots(teamShots);
    category.SetSerieSize(serieSize);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    EXPECT_TRUE(Store(category));
    return category.GetCategoryID();
  }

  int NewClass(int category, const QString &description)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetDescription(description);
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  // A participant of the personal class and the club, in a new team of the
  // team class when asked.
  int NewParticipant(bool withTeam = false, const QString &lastName = QStringLiteral("Jansen"))
  {
    // Shooter ids start at 601 and rise by one per call within a test. Each shooter gets the same
    // address, postal code, city, email and phone, which the header test expects.
    const int shooter = ++Shooters + 600;
    Exec(QStringLiteral(
             "INSERT INTO Shooters (ShooterID, LastName, FirstName, Address, PostalCode, City, Email, "
             "Phone) VALUES (%1, '%2', 'Piet', 'Dorpsstraat 1', '6711 AA', 'Ede', 'piet@example.org', "
             "'0318-123456')")
             .arg(shooter)
             .arg(lastName));
    // Every participant is placed in the personal class and the fixed club. Tests that need a bare
    // participant null those columns afterwards.
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(KClub);
    participant.SetClassID(PersonalClass);
    if (withTeam)
    {
      // Each team is new and named after the shooter id, so two participants never share a team.
      // The discipline-block test reads the name back from the database.
      TTeamBO team;
      team.SetCompetitionID(Competition);
      team.SetTeamName(QStringLiteral("Team %1").arg(shooter));
      team.SetClassID(TeamClass);
      EXPECT_TRUE(Store(team));
      participant.SetTeamID(team.GetTeamID());
    }
    EXPECT_TRUE(Store(participant));
    return participant.GetParticipantID();
  }

  // Stores a total with these shots in place of the one there.
  void StoreTotal(int participant, const std::vector<TShot> &shots, int totalNumber = 0)
  {
    // The old row for this participant and total number is deleted first, so the stored total
    // holds exactly the given shots. For example, StoreTotal(p, {}) leaves a completed total with
    // no shots.
    Exec(QStringLiteral("DELETE FROM Totals WHERE ParticipantID = %1 AND TotalNumber = %2")
             .arg(participant)
             .arg(totalNumber));
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(totalNumber);
    result.SetCompleted(true);
    for (size_t i = 0; i < shots.size(); ++i)
    {
      TShotBO *row = result.AddShotRow();
      row->SetParticipantID(participant);
      row->SetTotalNumber(totalNumber);
      // Shot numbers are 1-based in the order given. The card's ranges "1..10" and its recorded
      // draws 1..10, 11..20 follow these numbers.
      row->SetShotNumber(static_cast<int>(i) + 1);
      row->SetShot(shots[i].Value);
      row->SetInnerTen(shots[i].InnerTen);
      if (shots[i].Position)
      {
        // By default 5 mm from the centre: divisor 500.0.
        row->SetXOffset(shots[i].X);
        row->SetYOffset(shots[i].Y);
      }
    }
    ASSERT_TRUE(Store(result));
  }

  // The row the results band prints beside "Individueel". SortKey gets a placeholder because only
  // the total is read.
  void StorePersonalTotal(int participant, double total)
  {
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, 'x')")
             .arg(participant)
             .arg(total));
  }

  // Captions for the result rows. Per the first test, id 1 is the personal row, 2 the team, 3 the
  // unlimited series, 4 the championship and 6 the divisor. Without them the results band has no
  // labels to look for.
  void AddTypeDescriptions()
  {
    const std::pair<int, const char *> types[] = {
        {1, "Individueel"}, {2, "Team"}, {3, "Onbeperkt"}, {4, "Kampioenschap"}, {6, "Deler"}};
    for (const auto &[id, description] : types)
      Exec(QStringLiteral(
               "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
               "VALUES (%1, %2, '%3')")
               .arg(Competition)
               .arg(id)
               .arg(QString::fromLatin1(description)));
  }

  // True when the total's Printed column holds a non-zero value. The flag tests read it after each
  // Print or SaveAsPDF.
  bool Printed(int participant, int totalNumber = 0)
  {
    return Value(QStringLiteral("SELECT Printed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = %2")
                     .arg(participant)
                     .arg(totalNumber))
               .toInt() != 0;
  }

  // The card of the participant laid out by the object (a new one when none
  // is given).
  std::unique_ptr<TCvCustomReport> Build(int participant, bool textOnly = true,
                                         TPrintIndividualResult *card = nullptr, int totalNumber = 0)
  {
    auto report = std::make_unique<TCvCustomReport>();
    // With a caller's card the object is reused and LastLayout and LastTitle stay as they were.
    // Tests that pass a card read GetCardLayout from it directly.
    if (card)
      card->Build(*report, TProgramReadScope(), participant, textOnly, totalNumber);
    else
    {
      TPrintIndividualResult own;
      own.Build(*report, TProgramReadScope(), participant, textOnly, totalNumber);
      // Kept after the object is gone, so loops can compare each case's layout and title without
      // holding a card.
      LastLayout = own.GetCardLayout();
      LastTitle = own.GetTitle();
    }
    return report;
  }

  // The first prepared band of that name (a band that does not fit on the
  // first page lies on a later one).
  static TCvReportBand *PreparedBand(TCvCustomReport &report, const QString &name)
  {
    // Pages are walked in order and the first band with that name wins. Bands of the same name on
    // later pages are never reached.
    for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
    {
      TCvReportPage *page = report.GetPreparedPages().Items(p);
      for (int i = 0; i < page->GetItems().Count(); ++i)
        if (auto *band = dynamic_cast<TCvReportBand *>(page->GetItems().Items(i)))
          if (band->GetName() == name)
            return band;
    }
    // A non-fatal failure, so the test goes on. Texts and Shapes return empty lists for a null
    // band.
    ADD_FAILURE() << "no band " << name.toStdString();
    return nullptr;
  }

  static std::vector<TCardText> Texts(TCvCustomReport &report, const QString &bandName)
  {
    std::vector<TCardText> texts;
    TCvReportBand *band = PreparedBand(report, bandName);
    if (!band)
      return texts;
    for (int i = 0; i < band->GetItems().Count(); ++i)
      if (auto *text = dynamic_cast<TCvReportText *>(band->GetItems().Items(i)))
      {
        // The effective font rather than the item's own, so a size or bold style inherited from
        // the band is reported as printed.
        TCvFontData &font = text->GetEffectiveFont();
        texts.push_back({text->GetText(), text->GetLeft(), text->GetTop(), text->GetWidth(), font.GetSize(),
                         (font.GetStyle() & TCvFontData::fsBold) != 0, text->GetAlignment()});
      }
    return texts;
  }

  static std::vector<TCardShape> Shapes(TCvCustomReport &report, const QString &bandName)
  {
    std::vector<TCardShape> shapes;
    TCvReportBand *band = PreparedBand(report, bandName);
    for (int i = 0; band && i < band->GetItems().Count(); ++i)
      if (auto *shape = dynamic_cast<TCvReportShape *>(band->GetItems().Items(i)))
        shapes.push_back({shape->GetLeft(), shape->GetTop(), shape->GetFilled(), shape->GetFillColor()});
    return shapes;
  }

  // The texts of the band, row by row (top to the nearest 0.1 mm), left to
  // right, each row joined with " | ".
  static QStringList Rows(TCvCustomReport &report, const QString &bandName)
  {
    // Sorts by top in tenths of a millimetre, then by left. stable_sort keeps items with equal top
    // and left in the band's order.
    std::vector<TCardText> texts = Texts(report, bandName);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TCardText &a, const TCardText &b)
                     {
                       // Rounding to 0.1 mm puts texts at 16.0 and 16.04 on one row. Two texts 0.2
                       // mm apart form two rows.
                       const qint64 ta = qRound64(a.Top * 10), tb = qRound64(b.Top * 10);
                       return ta != tb ? ta < tb : a.Left < b.Left;
                     });
    QStringList rows;
    // -1 is no real rounded top. Together with the isEmpty check, this means the first text always
    // opens a row.
    qint64 top = -1;
    for (const TCardText &text : texts)
    {
      const qint64 t = qRound64(text.Top * 10);
      // A new row starts when the rounded top changes. Otherwise the text joins the row. For
      // example, "1..10" at left 0 and "6" at left 20 on top 12 read "1..10 | 6".
      if (rows.isEmpty() || t != top)
        rows << text.Text;
      else
        rows.last() += QStringLiteral(" | ") + text.Text;
      top = t;
    }
    return rows;
  }

  // The value beside a label of the header or results band: the text on the
  // label's row that starts valueOffset to the right of it.
  static QString ValueOf(TCvCustomReport &report, const QString &bandName, const QString &label,
                         double valueOffset)
  {
    // Each text equal to the label is tried in turn. The value must lie on the same top and
    // exactly valueOffset to the right, both within 0.01 mm.
    const std::vector<TCardText> texts = Texts(report, bandName);
    for (const TCardText &l : texts)
      if (l.Text == label)
        for (const TCardText &v : texts)
          if (qAbs(v.Top - l.Top) < 0.01 && qAbs(v.Left - (l.Left + valueOffset)) < 0.01)
            return v.Text;
    // A marker no card text matches. It separates "no value item" from an item with empty text,
    // which the tests expect as QString().
    return QStringLiteral("<none>");
  }

  static QString HeaderValue(TCvCustomReport &report, const QString &label)
  {
    // Header values sit 192 / 8 = 24 mm right of their label. For a left-block label at 0 that is
    // 24, and for a right-block label at 96 it is 120.
    return ValueOf(report, QStringLiteral("Header"), label, 192.0 / 8);
  }

  static QString ResultValue(TCvCustomReport &report, const QString &label)
  {
    // Result values sit 192 / 3 + 2 = 66 mm right of their label.
    return ValueOf(report, QStringLiteral("Results"), label, 192.0 / 3 + 2);
  }

  // Removed with the fixture. It holds the printed PDFs, the test language file and the design
  // images.
  QTemporaryDir Output;
  int Competition = 0;
  int Discipline = 0;
  int PersonalCategory = 0;
  int PersonalClass = 0;
  int TeamClass = 0;
  int Shooters = 0;
  // Set only by Build without a card. It stays -1 until then.
  int LastLayout = -1;
  QString LastTitle;
};

// ---- loading and output ------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, LoadsEveryRowOfTheCardInOneReadOnlyTransactionAndPrints)
{
  // Captions for the five result-row types, which the getters checked below return.
  AddTypeDescriptions();
  // Written with a MATCHING clause and then turned into UPDATE OR INSERT, so it runs whether or
  // not the template already has the KNSA type.
  Exec(QStringLiteral(
           "INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix) VALUES ('KNSA', 'K', '') "
           "MATCHING (LicenseType)")
           .replace(QStringLiteral("INSERT INTO"), QStringLiteral("UPDATE OR INSERT INTO")));
  Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'KNSA')")
           .arg(Competition));
  const int participant = NewParticipant(true);
  const int shooter =
      Value(QStringLiteral("SELECT ShooterID FROM Participants WHERE ParticipantID = %1").arg(participant))
          .toInt();
  const int team =
      Value(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(participant))
          .toInt();
  // The licence carries spaces around the number. The card returns it trimmed as "12345".
  Exec(QStringLiteral(
           "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('  12345 ', 'KNSA', %1)")
           .arg(shooter));
  Exec(QStringLiteral(
           "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C-77', 'KNSA', %1)")
           .arg(KClub));
  Exec(QStringLiteral(
           "INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber, ProgramCode, Description) "
           "VALUES (51, %1, 1, 'P1', 'Ochtend')")
           .arg(Competition));
  // Lane 7 of program 51 gives the card its lane number "7" and program code "P1".
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (51, 7, %1)")
           .arg(participant));
  StoreTotal(participant, WholeShots({10, 9, 8}));
  StorePersonalTotal(participant, 27);
  Exec(QStringLiteral(
           "INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (%1, %2, 27, "
           "'x')")
           .arg(team)
           .arg(participant));

  // While the card lays itself out, its loads are done; the connection then
  // holds exactly one read-only transaction: the card's.
  int readOnly = -1;
  TCvCustomReport report;
  // The hook runs while the card is laid out, after its loads. It counts the read-only
  // transactions on this attachment in Firebird's MON$TRANSACTIONS, and the card's own should be
  // the only one.
  report.OnBeforePrepare = [&](TCvCustomReport &)
  {
    readOnly = Value(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                    "CURRENT_CONNECTION AND MON$READ_ONLY = 1"))
                   .toInt();
  };
  TPrintIndividualResult card;
  // Build reads through the given read scope and lays the card out into the caller's report.
  card.Build(report, TProgramReadScope(), participant, true, 0);
  EXPECT_EQ(readOnly, 1);
  EXPECT_EQ(card.GetCompetitionID(), Competition);
  EXPECT_EQ(card.Participant().GetShooterID(), shooter);
  EXPECT_EQ(card.Result().Shots.GetCount(), 4);
  EXPECT_EQ(card.PersonalCategory().GetDescription(), QStringLiteral("Senioren"));
  EXPECT_EQ(card.Team().GetTeamID(), team);
  ASSERT_NE(card.Discipline(), nullptr);
  EXPECT_EQ(card.Discipline()->GetDisciplineID(), 801);
  ASSERT_NE(card.Target(), nullptr);
  EXPECT_EQ(card.Target()->GetTargetID(), 901);
  // Stored with surrounding spaces, read back trimmed.
  EXPECT_EQ(card.GetShooterLicence(), QStringLiteral("12345"));
  EXPECT_EQ(card.GetClubLicence(), QStringLiteral("C-77"));
  EXPECT_EQ(card.GetLaneNumber(), QStringLiteral("7"));
  EXPECT_EQ(card.GetProgramCode(), QStringLiteral("P1"));
  // Joined in getter order, which pins which type id each getter reads: 1, 2, 4, 3, 6.
  EXPECT_EQ(QStringList({card.GetPersonalDescription(), card.GetTeamDescription(),
                         card.GetChampionshipDescription(), card.GetUnlimitedSerieDescription(),
                         card.GetDivisorDescription()})
                .join(u','),
            QStringLiteral("Individueel,Team,Kampioenschap,Onbeperkt,Deler"));

  // Printed through the engine: one job under the text card's title.
  card.Print(VnDatabase().GetConnection(), participant, true, 0);
  // The text card's title names the PDF in the print-target folder. PdfText extracts its text.
  const QString printed = PdfText(Output.filePath(QStringLiteral("Persoonlijk resultaat (tekst).pdf")));
  // The club line joins name, city and club licence. The personal total 27 and the type caption
  // are looked for among the rest.
  for (const char *expected : {"Jansen, Piet", "Dorpsstraat 1", "6711 AA", "De Roos - Ede (C-77)", "12345",
                               "Luchtgeweer 10m", "Senioren A", "Individueel", "27"})
    EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << "\n" << printed.toStdString();
  EXPECT_TRUE(printed.contains(VendorInfo().VendorText()));
  EXPECT_TRUE(Printed(participant));

  // SaveAsPDF writes the file it is given.
  const QString file = Output.filePath(QStringLiteral("kaart.pdf"));
  // A request that is not text-only with three unplaced shots. The layout choice still gives text,
  // and the given file name is used as is.
  card.SaveAsPDF(VnDatabase().GetConnection(), participant, false, 0, file);
  EXPECT_TRUE(PdfText(file).contains(QStringLiteral("Jansen, Piet")));
}

// ---- choice of layout ----------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, ChoosesTheLayoutByTargetShotPositionsAndShotOutput)
{
  struct TCase
  {
    const char *Name;
    bool Trap;
    bool TextOnly;
    int Shots;
    int WithoutPosition;
    int ShotOutput;
    int Layout;
  };
  // Target 16 gives the hit-marker layout on either request. Otherwise the share of unplaced shots
  // decides. 6 of 25 (24%) is still graphic, while 99 of 400 (24.75%) and 10 of 40 (25%) are text.
  // A shot output setting of 0, a text request or no shots give text as well.
  const TCase cases[] = {
      {"target 16 on a text request", true, true, 25, 25, 1, TPrintIndividualResult::clHitMarker},
      {"target 16 on a graphical request", true, false, 25, 0, 1, TPrintIndividualResult::clHitMarker},
      {"10 of 40 without position", false, false, 40, 10, 1, TPrintIndividualResult::clText},
      {"6 of 25 without position", false, false, 25, 6, 1, TPrintIndividualResult::clGraphic},
      {"99 of 400 without position", false, false, 400, 99, 1, TPrintIndividualResult::clText},
      {"every shot placed, no shot picture", false, false, 40, 0, 0, TPrintIndividualResult::clText},
      {"every shot placed, text request", false, true, 40, 0, 1, TPrintIndividualResult::clText},
      {"no shots at all", false, false, 0, 0, 1, TPrintIndividualResult::clText},
  };
  const int participant = NewParticipant();
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // Changes the discipline without a refresh. SetSetting on the next line refreshes the caches,
    // so both changes reach the card.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = %1").arg(c.Trap ? 802 : 801));
    SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("ShotOutput"), c.ShotOutput);
    std::vector<TShot> shots;
    for (int i = 0; i < c.Shots; ++i)
      shots.push_back({9, false, i >= c.WithoutPosition});
    StoreTotal(participant, shots);
    Build(participant, c.TextOnly);
    EXPECT_EQ(LastLayout, c.Layout);
    // The hit-marker layout shares the graphical title, so only the text layout gets "(tekst)".
    EXPECT_EQ(LastTitle, c.Layout == TPrintIndividualResult::clText
                             ? QStringLiteral("Persoonlijk resultaat (tekst)")
                             : QStringLiteral("Persoonlijk resultaat (grafisch)"));
  }
}

// ---- the Printed flag ------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, MarksTheTotalPrintedOnceAfterTheOutput)
{
  // Every store of a Totals row counted by the database itself.
  Exec(QStringLiteral("CREATE TABLE TotalsStores (ParticipantID INTEGER)"));
  // The trigger adds one row per UPDATE of Totals. The count then shows how often the card stored
  // the total, whatever the flag's value.
  Exec(QStringLiteral("CREATE TRIGGER TotalsStored FOR Totals AFTER UPDATE AS BEGIN INSERT INTO TotalsStores "
                      "(ParticipantID) VALUES (NEW.ParticipantID); END"));
  const int participant = NewParticipant();
  StoreTotal(participant, WholeShots({10, 9}));
  ASSERT_FALSE(Printed(participant));
  // Taken after StoreTotal, so inserting the total does not enter the comparison.
  const int before = Value(QStringLiteral("SELECT COUNT(*) FROM TotalsStores")).toInt();

  TPrintIndividualResult card;
  card.Print(VnDatabase().GetConnection(), participant, false, 0);
  EXPECT_TRUE(Printed(participant));
  // The scoring-office copy right after: already printed, not stored again.
  card.Print(VnDatabase().GetConnection(), participant, true, 0);
  EXPECT_TRUE(Printed(participant));
  // One update across both prints. The second Print found the total already printed and did not
  // store it again.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TotalsStores")).toInt(), before + 1);

  // A total that does not exist prints an empty card and gets no row.
  const int without = NewParticipant(false, QStringLiteral("Zonder"));
  // Total number 3 does not exist for this participant. The card is still written to the file and
  // no Totals row is created.
  card.SaveAsPDF(VnDatabase().GetConnection(), without, true, 3,
                 Output.filePath(QStringLiteral("zonder.pdf")));
  EXPECT_TRUE(QFile::exists(Output.filePath(QStringLiteral("zonder.pdf"))));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Totals WHERE ParticipantID = %1").arg(without)).toInt(), 0);
}

TEST_F(PrintIndividualResultTest, AFailureWhileBuildingOrPrintingLeavesTheTotalUnprinted)
{
  const int participant = NewParticipant();
  StoreTotal(participant, WholeShots({10, 9}));

  // Output: a PDF file in a folder that does not exist.
  {
    TPrintIndividualResult card;
    // The PDF cannot be written, and the exception leaves the flag unset. The flag is set only
    // after the output succeeds.
    EXPECT_THROW(card.SaveAsPDF(VnDatabase().GetConnection(), participant, true, 0,
                                Output.filePath(QStringLiteral("absent/kaart.pdf"))),
                 Exception);
  }
  EXPECT_FALSE(Printed(participant));

  // Building: a translated record text with a directive other than "%s" is
  // refused by the report's own pattern, never handed to a printf routine.
  SetCompetitionType(ctOpenMatch);
  // An open match with the record medal shown and used by the participant makes the card fetch the
  // translated YesNumberX text while it lays out.
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("ShowRecMed"), 1);
  Exec(QStringLiteral("UPDATE Participants SET UseRecMed = 1 WHERE ParticipantID = %1").arg(participant));
  // Two history years. The record row then has something to number, so the translated text is
  // built.
  Exec(QStringLiteral(
           "INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) VALUES "
           "(1, %1, 2020, 90, 10)")
           .arg(participant));
  Exec(QStringLiteral(
           "INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) VALUES "
           "(2, %1, 2021, 95, 10)")
           .arg(participant));
  TLanguageManager &output = OutputLanguageManager();
  TLanguageList *language = output.Collection().AddList();
  // A new language list with a file name inside the temporary folder, made the active output
  // language before its one item is added.
  language->SetCode(QStringLiteral("xx-PR"));
  language->SetFileName(Output.filePath(QStringLiteral("lang-xx-PR.xml")));
  ASSERT_TRUE(output.SetLanguage(QStringLiteral("xx-PR")));
  // "%d" differs from the "%s" the report accepts, so building stops with ECvReportError before
  // any output.
  language->AddItem(QStringLiteral("reports.IndividualResult.YesNumberX"), QStringLiteral("Ja, nummer %d"));
  {
    TPrintIndividualResult card;
    // The throw happens while building. Print never reaches the output or the Printed flag.
    EXPECT_THROW(card.Print(VnDatabase().GetConnection(), participant, true, 0), ECvReportError);
  }
  EXPECT_FALSE(Printed(participant));
  // Nothing was written to the print folder under the text card's title.
  EXPECT_FALSE(QFile::exists(Output.filePath(QStringLiteral("Persoonlijk resultaat (tekst).pdf"))));
}

// The database fails while the card is read (from the first, a middle or the
// last statement of the card on): the caller gets the database's error with
// no page laid out, and the same card object builds the card once the
// database answers again.
TEST_F(PrintIndividualResultTest, ADatabaseFailingMidwayReachesTheCallerWithNoPageLaidOut)
{
  const int participant = NewParticipant(true);
  StoreTotal(participant, WholeShots({10, 9, 8}));

  int calls = 0;
  int shots = 0;
  {
    // With 0 as the failure point no statement fails, as the prepared pages below show. The
    // transaction only counts the card's statements and takes no part in the result.
    TStatementFailingTransaction counting(&VnDatabase().GetConnection(), 0);
    TFwTransactionScope scope(counting);
    TPrintIndividualResult card;
    TCvCustomReport report;
    card.Build(report, *scope, participant, true, 0);
    ASSERT_GT(report.GetPreparedPages().Count(), 0);
    // The statement count of one full build bounds the failure points tried below.
    calls = counting.Calls();
    shots = card.Result().Shots.GetCount();
  }
  ASSERT_GT(shots, 0);
  // More than eight statements, so the first, middle and last failure points are distinct places
  // in the load.
  ASSERT_GT(calls, 8);
  TPrintIndividualResult card;
  // The same card object is used for every failure and for the rebuild after it. State left behind
  // by a failed load would show up in the next case's shot count.
  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    TCvCustomReport report;
    // A fresh report per case. The failed build must leave this one with no prepared page.
    TStatementFailingTransaction failing(&VnDatabase().GetConnection(), failAt);
    const QString message = ErrorOfUnitOfWork(failing, [&](TFwCustomSQLTransaction &transaction)
                                              { card.Build(report, transaction, participant, true, 0); });
    // The error may name the statement and row before the database's own
    // message.
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    EXPECT_EQ(report.GetPreparedPages().Count(), 0);

    TCvCustomReport again;
    // Rebuilt in the program's own read scope once statements succeed again. The shot count must
    // equal the first run's.
    card.Build(again, TProgramReadScope(), participant, true, 0);
    EXPECT_GT(again.GetPreparedPages().Count(), 0);
    EXPECT_EQ(card.Result().Shots.GetCount(), shots);
  }
  EXPECT_FALSE(Printed(participant));
}

// ---- the same object for many cards ----------------------------------------------------------

TEST_F(PrintIndividualResultTest, EveryCardLoadsItsRowsAfresh)
{
  AddTypeDescriptions();
  Exec(QStringLiteral(
           "INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber, ProgramCode) VALUES (51, %1, "
           "1, 'P1')")
           .arg(Competition));
  const int first = NewParticipant(true, QStringLiteral("Eerste"));
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (51, 3, %1)")
           .arg(first));
  StoreTotal(first, WholeShots({10, 10}));
  StorePersonalTotal(first, 20);
  // The second: no class, no team, no lane, no club, no totals.
  const int second = NewParticipant(false, QStringLiteral("Tweede"));
  // With ClassID and ClubID nulled and no lane, totals or team, the header has nothing to print
  // but the name.
  Exec(QStringLiteral("UPDATE Participants SET ClassID = NULL, ClubID = NULL WHERE ParticipantID = %1")
           .arg(second));

  TPrintIndividualResult card;
  const auto firstReport = Build(first, true, &card);
  EXPECT_EQ(HeaderValue(*firstReport, QStringLiteral("Persoonlijk")), QStringLiteral("Senioren A"));
  EXPECT_EQ(HeaderValue(*firstReport, QStringLiteral("Baan")), QStringLiteral("3"));
  EXPECT_NE(HeaderValue(*firstReport, QStringLiteral("Team")), QStringLiteral("-"));

  const auto secondReport = Build(second, true, &card);
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Naam")), QStringLiteral("Tweede, Piet"));
  // Missing class, team, lane and program print as "-".
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Persoonlijk")), QStringLiteral("-"));
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Team")), QStringLiteral("-"));
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Baan")), QStringLiteral("-"));
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Programma")), QStringLiteral("-"));
  EXPECT_EQ(HeaderValue(*secondReport, QStringLiteral("Vereniging")), QString());
  // No personal total and no team: no result rows at all.
  EXPECT_EQ(Rows(*secondReport, QStringLiteral("Results")), QStringList());
  EXPECT_EQ(card.Result().Shots.GetCount(), 0);
}

// ---- header band -----------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, TheParticipantBlockFollowsTheCompetitionKind)
{
  struct TCase
  {
    TCompetitionType Kind;
    QStringList Rows;
  };
  // An international match shows the start number from RegisterID and drops the address, email,
  // phone and licence rows. The simple and open matches show the licence and contact rows. "PC +
  // Plaats" joins postal code and city with two spaces.
  const TCase cases[] = {
      {ctInternationalMatch,
       {QStringLiteral("Startnummer=17"), QStringLiteral("Naam=Jansen, Piet"), QStringLiteral("Plaats=Ede"),
        QStringLiteral("Vereniging=De Roos - Ede")}},
      {ctSimpleMatch,
       {QStringLiteral("Licentie="), QStringLiteral("Naam=Jansen, Piet"),
        QStringLiteral("Adres=Dorpsstraat 1"), QStringLiteral("PC + Plaats=6711 AA  Ede"),
        QStringLiteral("E-mail=piet@example.org"), QStringLiteral("Telefoon=0318-123456"),
        QStringLiteral("Vereniging=De Roos - Ede")}},
      {ctOpenMatch,
       {QStringLiteral("Licentie="), QStringLiteral("Naam=Jansen, Piet"),
        QStringLiteral("Adres=Dorpsstraat 1"), QStringLiteral("PC + Plaats=6711 AA  Ede"),
        QStringLiteral("E-mail=piet@example.org"), QStringLiteral("Telefoon=0318-123456"),
        QStringLiteral("Vereniging=De Roos - Ede")}},
  };
  const int participant = NewParticipant();
  // RegisterID 17 is the start number of the international match. The other kinds do not show it.
  Exec(QStringLiteral("UPDATE Participants SET RegisterID = 17 WHERE ParticipantID = %1").arg(participant));
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(int(c.Kind));
    SetCompetitionType(c.Kind);
    const auto report = Build(participant);
    // The left block, label=value from the top down: 4.1 mm apart from 16.
    std::vector<TCardText> labels;
    for (const TCardText &text : Texts(*report, QStringLiteral("Header")))
      if (text.Left == 0 && text.Top >= 16)
        labels.push_back(text);
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.Top < b.Top; });
    QStringList rows;
    for (size_t i = 0; i < labels.size(); ++i)
    {
      EXPECT_NEAR(labels[i].Top, 16 + 4.1 * double(i), 1e-9);
      // Each label is 192 / 8 - 2 = 22 mm wide, 2 mm short of its value at 24 mm.
      EXPECT_NEAR(labels[i].Width, 192.0 / 8 - 2, 1e-9);
      rows << labels[i].Text + QStringLiteral("=") + HeaderValue(*report, labels[i].Text);
    }
    EXPECT_EQ(rows, c.Rows);
  }
  // A start number that is NULL prints nothing.
  SetCompetitionType(ctInternationalMatch);
  Exec(QStringLiteral("UPDATE Participants SET RegisterID = NULL WHERE ParticipantID = %1").arg(participant));
  // A NULL start number gives an empty value item, not a missing one.
  EXPECT_EQ(HeaderValue(*Build(participant), QStringLiteral("Startnummer")), QString());
}

TEST_F(PrintIndividualResultTest, TheDisciplineBlockPlacesItsRowsAsPairs)
{
  Exec(QStringLiteral(
           "INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber, ProgramCode) VALUES (51, %1, "
           "1, 'P1')")
           .arg(Competition));
  const int participant = NewParticipant(true);
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (51, 12, %1)")
           .arg(participant));
  const QString team =
      Value(
          QStringLiteral("SELECT t.TeamName FROM Teams t JOIN Participants p ON (p.TeamID = t.TeamID) WHERE "
                         "p.ParticipantID = %1")
              .arg(participant))
          .toString();

  const auto rightBlock = [&](TCvCustomReport &report)
  {
    std::vector<TCardText> labels;
    for (const TCardText &text : Texts(report, QStringLiteral("Header")))
      if (text.Left == 96 && text.Top >= 16)
        labels.push_back(text);
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.Top < b.Top; });
    QStringList rows;
    for (size_t i = 0; i < labels.size(); ++i)
    {
      EXPECT_NEAR(labels[i].Top, 16 + 4.1 * double(i), 1e-9);
      rows << labels[i].Text + QStringLiteral("=") + HeaderValue(report, labels[i].Text);
    }
    return rows;
  };
  EXPECT_EQ(rightBlock(*Build(participant)),
            QStringList({QStringLiteral("Discipline=Luchtgeweer 10m"),
                         QStringLiteral("Persoonlijk=Senioren A"), QStringLiteral("Team=") + team,
                         QStringLiteral("Programma=P1"), QStringLiteral("Baan=12")}));

  // Without program and lane rows the lane moves up; a period competition
  // names the round instead of the team.
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("ShowSerie"), 0);
  SetSetting(QStringLiteral("LongCompetition"), QStringLiteral("RoundDescription"), QStringLiteral("Ronde"));
  // A period competition takes its round number from the total number passed to Build (4 here) and
  // labels it with the RoundDescription setting.
  SetCompetitionType(ctPeriodCompetition);
  TPrintIndividualResult card;
  EXPECT_EQ(
      rightBlock(*Build(participant, true, &card, 4)),
      QStringList({QStringLiteral("Discipline=Luchtgeweer 10m"), QStringLiteral("Persoonlijk=Senioren A"),
                   QStringLiteral("Ronde=4"), QStringLiteral("Baan=12")}));
  // A class without description prints the category alone.
  Exec(QStringLiteral("UPDATE Classes SET Description = '' WHERE ClassID = %1").arg(PersonalClass));
  // Hiding the lane drops the Baan row. The class's empty description leaves "Senioren" without "
  // A".
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("ShowLane"), 0);
  EXPECT_EQ(rightBlock(*Build(participant, true, &card, 4)),
            QStringList({QStringLiteral("Discipline=Luchtgeweer 10m"), QStringLiteral("Persoonlijk=Senioren"),
                         QStringLiteral("Ronde=4")}));
}

TEST_F(PrintIndividualResultTest, TheClubLineJoinsNameCityAndLicence)
{
  struct TCase
  {
    const char *Name;
    const char *City;
    const char *Licence;
    const char *Line;
  };
  // Name and city are joined with " - " only when both are present. A licence is appended in
  // parentheses with a leading space, giving " (C-1)" when name and city are empty. A licence of
  // spaces alone prints nothing.
  const TCase cases[] = {
      {"De Roos", "Ede", nullptr, "De Roos - Ede"},
      {"De Roos", "", nullptr, "De Roos"},
      {"", "Ede", nullptr, "Ede"},
      {"De Roos", "Ede", "C-1", "De Roos - Ede (C-1)"},
      {"", "", "C-1", " (C-1)"},
      {"De Roos", "Ede", "   ", "De Roos - Ede"},
  };
  Exec(QStringLiteral(
      "UPDATE OR INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix) VALUES ('KNSA', "
      "'K', '') MATCHING (LicenseType)"));
  Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'KNSA')")
           .arg(Competition));
  const int participant = NewParticipant();
  TPrintIndividualResult card;
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Line);
    Exec(QStringLiteral("UPDATE Clubs SET ClubName = '%1', ClubCity = '%2' WHERE ClubID = %3")
             .arg(QString::fromLatin1(c.Name), QString::fromLatin1(c.City))
             .arg(KClub));
    // The licences are cleared each round, so a case without a licence does not see the previous
    // case's one.
    Exec(QStringLiteral("DELETE FROM ClubLicenses"));
    if (c.Licence)
      Exec(QStringLiteral(
               "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('%1', 'KNSA', %2)")
               .arg(QString::fromLatin1(c.Licence))
               .arg(KClub));
    EXPECT_EQ(HeaderValue(*Build(participant, true, &card), QStringLiteral("Vereniging")),
              QString::fromLatin1(c.Line));
  }
}

TEST_F(PrintIndividualResultTest, TheTopTextsAndThePrintTime)
{
  TCvFontData font;
  font.SetSize(16);
  // The line height of a 16-point font, which the common top text must sit below.
  const double line = font.GetHeight();
  ASSERT_GT(line, 5);
  const int participant = NewParticipant();
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("TopTextAll"), QStringLiteral("Voor iedereen"));
  for (const char *personal : {"", "Persoonlijke kop"})
  {
    SCOPED_TRACE(personal);
    SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("TopTextPersonal"), QString::fromLatin1(personal));
    const auto report = Build(participant);
    std::optional<TCardText> all;
    std::optional<TCardText> time;
    for (const TCardText &text : Texts(*report, QStringLiteral("Header")))
    {
      if (text.Text == QStringLiteral("Voor iedereen"))
        all = text;
      if (text.Size == 8)
        time = text;
    }
    ASSERT_TRUE(all.has_value());
    // In both rounds the common text stays one 16-pt line from the top, whether the personal top
    // text is empty or set.
    EXPECT_NEAR(all->Top, line, 1e-9);
    EXPECT_EQ(all->Size, 16);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->Top, 0);
    EXPECT_EQ(time->Alignment, 2);
    // The 8-point text at the top right is the print time: two digits, dash, two digits, dash,
    // four digits, space, hours:minutes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$"))
                    .match(time->Text)
                    .hasMatch())
        << time->Text.toStdString();
  }
}

// ---- results band ---------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, ThePersonalTotalWithItsOtherSumAndRemarks)
{
  struct TCase
  {
    bool PersonalTenth;
    bool ForceTenth;
    const char *Remarks;
    const char *Value;
  };
  // The stored shots add up to 38 × 9.8 + 2 × 9.5 = 391.4 in tenths and 38 × 9 + 2 × 9 = 360 in
  // whole points. With personal tenths, the personal total 385 prints as 385.0 and the bracket
  // carries the whole-point sum 360. ForceTenth alone brackets the tenths sum 391.4. Remarks
  // follow after six spaces.
  const TCase cases[] = {
      {false, false, "", "385"},
      {false, true, "", "385    [ 391.4 ]"},
      {false, true, "Goed geschoten", "385    [ 391.4 ]      Goed geschoten"},
      {false, false, "Goed geschoten", "385      Goed geschoten"},
      {true, false, "", "385.0    [ 360 ]"},
  };
  AddTypeDescriptions();
  const int participant = NewParticipant();
  // 38 shots of 9.8 and two of 9.5 make up the 40 counted shots. The 10.9 after them is not
  // summed.
  std::vector<double> values(38, 9.8);
  values.push_back(9.5);
  values.push_back(9.5);
  // A 41st shot lies beyond the 40 counted ones.
  values.push_back(10.9);
  StoreTotal(participant, WholeShots(values));
  StorePersonalTotal(participant, 385);
  TPrintIndividualResult card;
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Value);
    // The category and discipline are changed by SQL, and the caches refreshed below, so each case
    // starts from both switches as listed.
    Exec(QStringLiteral("UPDATE Categories SET PersonalTenth = %1 WHERE CategoryID = %2")
             .arg(c.PersonalTenth ? 1 : 0)
             .arg(PersonalCategory));
    // Applied to every competition discipline. This test has only the one made in SetUp.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET ForceTenth = %1").arg(c.ForceTenth ? 1 : 0));
    Exec(QStringLiteral("UPDATE Totals SET Remarks = '%1' WHERE ParticipantID = %2")
             .arg(QString::fromLatin1(c.Remarks))
             .arg(participant));
    RefreshCaches();
    const auto report = Build(participant, true, &card);
    EXPECT_EQ(ResultValue(*report, QStringLiteral("Individueel")), QString::fromLatin1(c.Value));
    // One row: the band keeps its least height.
    EXPECT_NEAR(PreparedBand(*report, QStringLiteral("Results"))->GetHeight(), 33.6, 1e-9);
  }
}

TEST_F(PrintIndividualResultTest, TheOpenMatchRowsInTheirOrder)
{
  AddTypeDescriptions();
  SetCompetitionType(ctOpenMatch);
  // Every optional open-match row is switched on, along with the signature band. Together with the
  // inputs below, that makes nine rows and the 15 mm signature.
  for (const char *setting : {"ShowChampionship", "ShowPerformance", "ShowUS", "ShowDivisor", "ShowRecMed",
                              "ShowYearResults", "ShowSign"})
    SetSetting(QStringLiteral("ScoreForm"), QString::fromLatin1(setting), 1);
  SetSetting(QStringLiteral("Input"), QStringLiteral("UseUnlimitedSeries"), 1);
  SetSetting(QStringLiteral("Input"), QStringLiteral("UseDivisor"), 1);
  Exec(QStringLiteral("UPDATE Classes SET PerformanceThreshold = 380 WHERE ClassID = %1").arg(PersonalClass));
  const int participant = NewParticipant(true);
  const int team =
      Value(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(participant))
          .toInt();
  Exec(QStringLiteral("UPDATE Participants SET UseChampionship = 1, UsePerformance = 1, UseRecMed = 1 WHERE "
                      "ParticipantID = %1")
           .arg(participant));
  StoreTotal(participant, WholeShots({10, 9}));
  StorePersonalTotal(participant, 385);
  Exec(QStringLiteral(
           "INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (%1, %2, 19, "
           "'x')")
           .arg(team)
           .arg(participant));
  Exec(QStringLiteral("INSERT INTO ChampionshipTotals (ParticipantID, Total, SortKey) VALUES (%1, 190, 'x')")
           .arg(participant));
  // Twelve unlimited series of 81 to 92. The card shows the best ten from 92 down to 83.
  for (int serie = 1; serie <= 12; ++serie)
    Exec(QStringLiteral(
             "INSERT INTO UnlimitedSeries (ParticipantID, SerieNumber, Serie, DerivedSerie) VALUES (%1, "
             "%2, %3, 1)")
             .arg(participant)
             .arg(serie)
             .arg(80 + serie));
  // The first divisor plain and the other two in parentheses, each with one decimal: "12.3
  // (15.0)  (17.2)".
  Exec(QStringLiteral("INSERT INTO DivisorTotals (ParticipantID, DivisorScore, DivisorScore2, DivisorScore3, "
                      "SortKey) VALUES (%1, 12.3, 15.0, 17.2, 'x')")
           .arg(participant));
  // Eight years; the last three each beat the best average so far.
  const int totals[] = {95, 80, 81, 82, 83, 96, 97, 98};
  for (int i = 0; i < 8; ++i)
    Exec(
        QStringLiteral("INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) "
                       "VALUES (%1, %2, %3, %4, 10)")
            .arg(i + 1)
            .arg(participant)
            .arg(2014 + i)
            .arg(totals[i]));

  const auto report = Build(participant);
  // The year results wrap after six years. "2020=97  2021=98" takes a row of its own, with no
  // label.
  EXPECT_EQ(
      Rows(*report, QStringLiteral("Results")),
      QStringList(
          {QStringLiteral("Individueel | 385"), QStringLiteral("Team | 19"),
           QStringLiteral("Kampioenschap | 190"), QStringLiteral("Prestatie | Ja"),
           QStringLiteral("Onbeperkt | 92  91  90  89  88  87  86  85  84  83"),
           QStringLiteral("Deler | 12.3    (15.0)  (17.2)"), QStringLiteral("Record Medaille | Ja, nummer 3"),
           QStringLiteral("Scores afgelopen jaren | 2014=95  2015=80  2016=81  2017=82  2018=83  2019=96"),
           QStringLiteral("2020=97  2021=98")}));
  TCvReportBand *results = PreparedBand(*report, QStringLiteral("Results"));
  // Nine rows of 4.2 mm below a 3 mm start: 3 + 9 × 4.2 = 40.8.
  EXPECT_NEAR(results->GetHeight(), 3 + 9 * 4.2, 1e-9);

  // The signature band right below, with its two captions.
  TCvReportBand *signature = PreparedBand(*report, QStringLiteral("Signature"));
  // The signature band follows directly at the bottom of the results band, with no gap.
  EXPECT_NEAR(signature->GetTop(), results->GetTop() + results->GetHeight(), 1e-9);
  EXPECT_NEAR(signature->GetHeight(), 15, 1e-9);
  EXPECT_EQ(Rows(*report, QStringLiteral("Signature")),
            QStringList({QStringLiteral("Handtekening griffier : | Handtekening schutter :")}));

  // Below the threshold, without a record and without history: "Nee", "Nee"
  // and the year label alone, which still takes its row.
  Exec(QStringLiteral("UPDATE PersonalTotals SET Total = 379 WHERE ParticipantID = %1").arg(participant));
  Exec(QStringLiteral("DELETE FROM HistoryTotals"));
  const auto lower = Build(participant);
  EXPECT_EQ(ResultValue(*lower, QStringLiteral("Prestatie")), QStringLiteral("Nee"));
  EXPECT_EQ(ResultValue(*lower, QStringLiteral("Record Medaille")), QStringLiteral("Nee"));
  EXPECT_EQ(Rows(*lower, QStringLiteral("Results")).last(), QStringLiteral("Scores afgelopen jaren"));
  // 379 is below the class's threshold of 380, so "Prestatie" reads "Nee". With no history the
  // year row still counts, giving eight rows: 3 + 8 × 4.2 = 36.6.
  EXPECT_NEAR(PreparedBand(*lower, QStringLiteral("Results"))->GetHeight(), 3 + 8 * 4.2, 1e-9);
}

TEST_F(PrintIndividualResultTest, WithoutSignatureAOneMillimetreBandFollowsTheResults)
{
  const int participant = NewParticipant();
  StoreTotal(participant, WholeShots({10}));
  const auto report = Build(participant);
  TCvReportBand *results = PreparedBand(*report, QStringLiteral("Results"));
  TCvReportBand *signature = PreparedBand(*report, QStringLiteral("Signature"));
  // One personal row with no extra rows keeps the least height of 33.6 mm.
  EXPECT_NEAR(results->GetHeight(), 33.6, 1e-9);
  EXPECT_NEAR(signature->GetHeight(), 1, 1e-9);
  EXPECT_NEAR(signature->GetTop(), results->GetTop() + 33.6, 1e-9);
  // With signatures off, the Signature band is a 1 mm spacer with no items.
  EXPECT_EQ(signature->GetItems().Count(), 0);
}

// ---- footers ---------------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, TheFootersCarryTheBottomTextsAndTheDesignImage)
{
  const int participant = NewParticipant();
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("BottomText1"), QStringLiteral("Onderaan een"));
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("BottomText2"), QStringLiteral("Onderaan twee"));
  // 60 × 30 pixels, so the design band shows a picture twice as wide as it is high.
  QImage picture(60, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString image = Output.filePath(QStringLiteral("ontwerp.png"));
  ASSERT_TRUE(picture.save(image));
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("DesignImage"), image);

  const auto report = Build(participant);
  std::vector<TCardText> footer = Texts(*report, QStringLiteral("TextFooter"));
  ASSERT_EQ(footer.size(), 3u);
  EXPECT_EQ(footer[0].Text, QStringLiteral("Onderaan een"));
  // The two bottom texts stand 4.5 mm apart. The vendor text follows at 9 mm in 8 point.
  EXPECT_EQ(footer[0].Top, 0);
  EXPECT_EQ(footer[1].Text, QStringLiteral("Onderaan twee"));
  EXPECT_EQ(footer[1].Top, 4.5);
  EXPECT_EQ(footer[2].Text, VendorInfo().VendorText());
  EXPECT_EQ(footer[2].Top, 9);
  EXPECT_EQ(footer[2].Size, 8);
  EXPECT_EQ(footer[2].Alignment, 2);
  // Right-aligned at the band's height, in the picture's proportions.
  TCvReportBand *design = PreparedBand(*report, QStringLiteral("DesignImage"));
  ASSERT_EQ(design->GetItems().Count(), 1);
  auto *item = dynamic_cast<TCvReportPicture *>(design->GetItems().Items(0));
  ASSERT_NE(item, nullptr);
  // The picture takes the band's 30 mm height, and its 2:1 proportion gives it 60 mm of width.
  EXPECT_NEAR(item->GetHeight(), 30, 1e-9);
  EXPECT_NEAR(item->GetWidth(), 60, 1e-9);
  // Right-aligned in the 192 mm width: 192 - 60 = 132.
  EXPECT_NEAR(item->GetLeft(), 192 - 60, 1e-9);
  ASSERT_NE(item->GetPicture().GetImage(), nullptr);
  EXPECT_EQ(item->GetPicture().GetImage()->size(), QSize(60, 30));
  // Both footers stand at the bottom of the page, the text footer last.
  TCvReportBand *text = PreparedBand(*report, QStringLiteral("TextFooter"));
  EXPECT_GT(design->GetTop(), PreparedBand(*report, QStringLiteral("Signature"))->GetTop());
  // The text footer begins where the 30 mm design band ends.
  EXPECT_NEAR(text->GetTop(), design->GetTop() + 30, 1e-9);

  // A file that is no picture, a picture whose header claims 40000 x 40000
  // pixels (far beyond what the card decodes), a folder and a missing file:
  // an empty band, no message.
  QFile fake(Output.filePath(QStringLiteral("nep.png")));
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("geen plaatje");
  fake.close();
  QFile huge(Output.filePath(QStringLiteral("groot.png")));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // The header claims 40000 × 40000 while the IDAT holds only the compressed 64 zero bytes.
  huge.write(HugePngHeader(40000, 40000));
  huge.close();
  // Qt reads the claimed size from the header alone, so the size check runs without decoding any
  // pixels.
  ASSERT_EQ(QImageReader(huge.fileName()).size(), QSize(40000, 40000));
  // Noted before the loop, so the check after it shows that no build left the process-wide limit
  // changed.
  const int allocationLimit = QImageReader::allocationLimit();
  for (const QString &name :
       {fake.fileName(), huge.fileName(), Output.path(), Output.filePath(QStringLiteral("weg.png"))})
  {
    SCOPED_TRACE(name.toStdString());
    SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("DesignImage"), name);
    const auto without = Build(participant);
    // Each of the four paths gives a design band with no item, and the card is still built.
    EXPECT_EQ(PreparedBand(*without, QStringLiteral("DesignImage"))->GetItems().Count(), 0);
  }
  // The decoder's process-wide limit is left as it was.
  EXPECT_EQ(QImageReader::allocationLimit(), allocationLimit);
}

// ---- text grid -------------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, TheTextGridRowsTheSeriesWithTheirSums)
{
  const int participant = NewParticipant();
  std::vector<double> values;
  for (int i = 1; i <= 25; ++i)
    values.push_back(5 + i % 6);
  StoreTotal(participant, WholeShots(values));
  const auto sum = [&](int first, int last)
  {
    int total = 0;
    for (int i = first; i <= last; ++i)
      total += int(values[size_t(i - 1)]);
    return QString::number(total);
  };
  const auto row = [&](int first, int last)
  {
    QStringList texts{QStringLiteral("%1..%2").arg(first).arg(last)};
    for (int i = first; i <= last; ++i)
      texts << QString::number(int(values[size_t(i - 1)]));
    texts << sum(first, last);
    return texts.join(QStringLiteral(" | "));
  };
  const auto report = Build(participant);
  QStringList header;
  for (int i = 1; i <= 10; ++i)
    header << QString::number(i);
  // A header row of shot numbers 1..10, three series rows (the last holding shots 21..25), then
  // the grand total on a row of its own.
  EXPECT_EQ(
      Rows(*report, QStringLiteral("Shots")),
      QStringList({header.join(QStringLiteral(" | ")), row(1, 10), row(11, 20), row(21, 25), sum(1, 25)}));

  // Geometry: header numbers 8 mm wide at 20 + 13.2 (i - 1); rows 7 mm
  // apart from 12; every row starts at the first column; sums at 152.
  const double step = (192.0 - 60) / 10;
  // Header numbers are at top 5. Range labels contain "..". Other texts are not checked in this
  // loop.
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
  {
    SCOPED_TRACE(text.Text.toStdString());
    // The step is (192 - 60) / 10 = 13.2 mm, so header number 10 lies at 20 + 9 × 13.2 = 138.8.
    if (text.Top == 5)
    {
      EXPECT_NEAR(text.Left, 20 + (text.Text.toInt() - 1) * step, 1e-9);
      EXPECT_EQ(text.Width, 8);
      EXPECT_TRUE(text.Bold);
      EXPECT_EQ(text.Size, 10);
    }
    else if (text.Text.contains(QStringLiteral("..")))
    {
      EXPECT_EQ(text.Left, 0);
      EXPECT_EQ(text.Width, 15);
      EXPECT_EQ(text.Alignment, 2);
    }
  }
  const std::vector<TCardText> texts = Texts(*report, QStringLiteral("Shots"));
  const auto at = [&](const QString &text, double top)
  {
    for (const TCardText &t : texts)
      if (t.Text == text && qAbs(t.Top - top) < 1e-9)
        return t.Left;
    return -1.0;
  };
  // Row k lies at 5 + 7k. The short last series is on row 3 at 26 mm and the total on row 4 at 33
  // mm. The band then ends one 7 mm line lower, at 40.
  EXPECT_NEAR(at(QStringLiteral("21..25"), 5 + 3 * 7), 0, 1e-9);
  EXPECT_NEAR(at(sum(21, 25), 5 + 3 * 7), 152, 1e-9);
  EXPECT_NEAR(at(sum(1, 25), 5 + 4 * 7), 152, 1e-9);
  // The band ends one line below the total.
  EXPECT_NEAR(PreparedBand(*report, QStringLiteral("Shots"))->GetHeight(), 5 + 5 * 7, 1e-9);
}

TEST_F(PrintIndividualResultTest, TenthsMarksAndDivisorsInTheTextGrid)
{
  // Five counted shots, the worst left out; series of five.
  Exec(QStringLiteral("UPDATE Categories SET PersonalShots = 5, ExcludeWorstShots = 1, SerieSize = 5 WHERE "
                      "CategoryID = %1")
           .arg(PersonalCategory));
  RefreshCaches();
  const int participant = NewParticipant();
  // 10.4 is an inner ten and placed, 9.5 is placed, and 6.2 is an inner ten and the worst shot, so
  // the one left out.
  StoreTotal(participant, {{10.4, true, true}, {9.5, false, true}, {8.7}, {7.1}, {6.2, true}});

  // Whole points: the worst shot (an inner ten) marked "-", the inner ten
  // "*", the sums without it.
  auto report = Build(participant);
  // The inner-ten "*" follows the 10 and the "-" follows the 6 in the row. The sum is 10 + 9 + 8 +
  // 7 = 34 without the 6. The line reads 1 although two shots are flagged, because the flagged 6.2
  // is the one left out.
  EXPECT_EQ(Rows(*report, QStringLiteral("Shots")),
            QStringList({QStringLiteral("1 | 2 | 3 | 4 | 5"),
                         QStringLiteral("1..5 | 10 | * | 9 | 8 | 7 | 6 | - | 34"), QStringLiteral("34"),
                         QStringLiteral("1 x Inner Ten")}));

  // Tenths: "#0.0", bracketed decimal sums, header numbers 7 mm wide.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET ForceTenth = 1"));
  RefreshCaches();
  report = Build(participant);
  // In tenths the counted shots sum to 10.4 + 9.5 + 8.7 + 7.1 = 35.7, shown in brackets after the
  // whole-point 34.
  EXPECT_EQ(Rows(*report, QStringLiteral("Shots")),
            QStringList({QStringLiteral("1 | 2 | 3 | 4 | 5"),
                         QStringLiteral("1..5 | 10.4 | * | 9.5 | 8.7 | 7.1 | 6.2 | - | 34 | [35.7]"),
                         QStringLiteral("34 | [35.7]"), QStringLiteral("1 x Inner Ten")}));
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
  {
    if (text.Top == 5)
    {
      EXPECT_EQ(text.Width, 7) << text.Text.toStdString();
    }
    if (text.Text == QStringLiteral("[35.7]"))
    {
      // The bracketed sum sits at 192 - 40 + 20 = 172, to the right of the whole-point sum column.
      EXPECT_NEAR(text.Left, 192 - 40 + 20, 1e-9);
    }
  }

  // Divisors under the shots that have a position, in 6-pt text, with rows
  // 8 mm apart.
  SetSetting(QStringLiteral("Input"), QStringLiteral("UseDivisor"), 1);
  report = Build(participant);
  std::vector<TCardText> divisors;
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
    if (text.Text == QStringLiteral("500.0"))
      divisors.push_back(text);
  // Only the two shots with a position get a divisor. Both lie at (3, 4), which gives 500.0.
  ASSERT_EQ(divisors.size(), 2u);
  const double step = (192.0 - 60) / 5;
  for (size_t i = 0; i < divisors.size(); ++i)
  {
    EXPECT_EQ(divisors[i].Size, 6);
    // With divisors the rows are 8 mm apart. The first row's divisors sit 4 mm under its top at 5
    // + 8, and each shot column is (192 - 60) / 5 = 26.4 mm wide.
    EXPECT_NEAR(divisors[i].Top, 5 + 8 + 4, 1e-9);
    EXPECT_NEAR(divisors[i].Left, 20 + double(i) * step, 1e-9);
    EXPECT_EQ(divisors[i].Width, 8);
  }
}

TEST_F(PrintIndividualResultTest, TheMultiDisciplineGridShowsItsParts)
{
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 1"));
  Exec(
      QStringLiteral("UPDATE Categories SET PersonalShots = 20 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  const int participant = NewParticipant();
  std::vector<double> values;
  // Twenty 10s then twenty-two 9s. The first part sums to 200 and the second, over shots 21..40,
  // to 180. Shots 41 and 42 lie beyond the two parts of 20.
  for (int i = 1; i <= 42; ++i)
    values.push_back(i <= 20 ? 10 : 9);
  // Shots beyond the two parts are not shown.
  StoreTotal(participant, WholeShots(values));
  const auto series = [](int first, int value)
  {
    QStringList texts{QStringLiteral("%1..%2").arg(first).arg(first + 9)};
    for (int i = 0; i < 10; ++i)
      texts << QString::number(value);
    texts << QString::number(10 * value);
    return texts.join(QStringLiteral(" | "));
  };
  const auto report = Build(participant);
  QStringList rows = Rows(*report, QStringLiteral("Shots"));
  ASSERT_FALSE(rows.isEmpty());
  rows.removeFirst();
  // Each part has its title, two series of ten and its sum. The grand total 380 follows, and the
  // shot-number header row was removed above.
  EXPECT_EQ(rows, QStringList({QStringLiteral("Liggend"), series(1, 10), series(11, 10),
                               QStringLiteral("200"), QStringLiteral("Staand"), series(21, 9), series(31, 9),
                               QStringLiteral("180"), QStringLiteral("380")}));
  // 5.5 mm lines; an empty line before the total.
  double partSum = -1;
  double total = -1;
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
  {
    if (text.Text == QStringLiteral("180"))
      partSum = text.Top;
    if (text.Text == QStringLiteral("380"))
      total = text.Top;
    if (text.Text == QStringLiteral("Liggend"))
    {
      EXPECT_NEAR(text.Top, 5 + 5.5, 1e-9);
    }
  }
  // The total stands two 5.5 mm lines below the second part's sum, one of them left empty.
  EXPECT_NEAR(total - partSum, 2 * 5.5, 1e-9);

  // With divisors the multi-discipline grid writes 8-pt text, its divisors
  // 4 pt at 3.4 mm below the value.
  SetSetting(QStringLiteral("Input"), QStringLiteral("UseDivisor"), 1);
  std::vector<TShot> placed = WholeShots(values);
  placed[0].Position = true;
  StoreTotal(participant, placed);
  const auto divided = Build(participant);
  for (const TCardText &text : Texts(*divided, QStringLiteral("Shots")))
  {
    if (text.Text == QStringLiteral("500.0"))
    {
      EXPECT_EQ(text.Size, 4);
      // Divisor texts are placed 3.4 mm below the value's top. This first placed shot is at 5 + 6
      // + 6, the top of the first series row in this denser 6 mm grid.
      EXPECT_NEAR(text.Top, 5 + 6 + 6 + 3.4, 1e-9);
    }
    else if (text.Text == QStringLiteral("1..10"))
    {
      EXPECT_EQ(text.Size, 8);
    }
  }
}

TEST_F(PrintIndividualResultTest, EmptyTotalsAndOneShotSeries)
{
  // No shots: the text card with its header and a total of 0.
  const int participant = NewParticipant();
  StoreTotal(participant, {});
  TPrintIndividualResult card;
  auto report = Build(participant, false, &card);
  // A graphical request with no shots still gives the text layout.
  EXPECT_EQ(card.GetCardLayout(), TPrintIndividualResult::clText);
  // With no shots the grid holds just the total "0". The header band is still printed.
  EXPECT_EQ(Rows(*report, QStringLiteral("Shots")), QStringList({QStringLiteral("0")}));
  EXPECT_FALSE(Texts(*report, QStringLiteral("Header")).empty());

  // Series of one shot: a range label per shot, each row from the first
  // column.
  Exec(QStringLiteral("UPDATE Categories SET SerieSize = 1 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  StoreTotal(participant, WholeShots({7, 8, 9}));
  report = Build(participant, true, &card);
  // Each one-shot series is a row of its own with the range "n..n", the value and a sum equal to
  // it. The total is 7 + 8 + 9 = 24.
  EXPECT_EQ(Rows(*report, QStringLiteral("Shots")),
            QStringList({QStringLiteral("1"), QStringLiteral("1..1 | 7 | 7"), QStringLiteral("2..2 | 8 | 8"),
                         QStringLiteral("3..3 | 9 | 9"), QStringLiteral("24")}));
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
    if (text.Text == QStringLiteral("7") || text.Text == QStringLiteral("8") ||
        text.Text == QStringLiteral("9"))
    {
      // Shot values stand in the first column at 20 mm. The equal sums in the column at 152 mm are
      // left out by the left < 100 test.
      if (text.Left < 100)
      {
        EXPECT_NEAR(text.Left, 20, 1e-9) << text.Text.toStdString();
      }
    }

  // A category without a series size keeps the total in one series.
  Exec(QStringLiteral("UPDATE Categories SET SerieSize = 0 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  report = Build(participant, true, &card);
  // Serie size 0 puts all three shots in one series, "1..3", whose sum is also the total.
  EXPECT_EQ(Rows(*report, QStringLiteral("Shots")),
            QStringList({QStringLiteral("1 | 2 | 3"), QStringLiteral("1..3 | 7 | 8 | 9 | 24"),
                         QStringLiteral("24")}));
}

// ---- hit-marker grid ---------------------------------------------------------------------------

TEST_F(PrintIndividualResultTest, TheHitMarkerCardFillsABoxPerHit)
{
  // Discipline 802 is on target 16, which selects the hit-marker layout. One series holds all 25
  // shots.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = 802"));
  Exec(QStringLiteral("UPDATE Categories SET PersonalShots = 25, SerieSize = 25 WHERE CategoryID = %1")
           .arg(PersonalCategory));
  RefreshCaches();
  const int participant = NewParticipant();
  // 22 hits, the first five inner tens; misses at 6, 13 and 20.
  std::vector<TShot> shots;
  for (int i = 1; i <= 25; ++i)
  {
    // Misses score 0 and hits 1. The first five shots, all hits, are inner tens, giving 5 black,
    // 17 silver and 3 white boxes.
    const bool miss = i == 6 || i == 13 || i == 20;
    shots.push_back({miss ? 0.0 : 1.0, i <= 5});
  }
  StoreTotal(participant, shots);
  TPrintIndividualResult card;
  const auto report = Build(participant, true, &card);
  EXPECT_EQ(card.GetCardLayout(), TPrintIndividualResult::clHitMarker);

  // Sums in whole points only, in the sum column: the series and the total.
  QStringList sums;
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
    if (qAbs(text.Left - (192 - 18)) < 1e-9)
      sums << text.Text;
  // With one series the series sum and the total are both 22, the number of hits, in the column at
  // 192 - 18 = 174 mm.
  EXPECT_EQ(sums, QStringList({QStringLiteral("22"), QStringLiteral("22")}));

  // Drawn: the centre of every box is black, silver or white.
  const std::vector<TCardShape> boxes = Shapes(*report, QStringLiteral("Shots"));
  // One box for every shot, hit or not.
  ASSERT_EQ(boxes.size(), 25u);
  TCvReportBand *band = PreparedBand(*report, QStringLiteral("Shots"));
  const int dpi = 150;
  // At 150 dpi one millimetre is 150 / 25.4 ≈ 5.91 pixels, so the A4 page is 1240 × 1754 pixels.
  const double scale = dpi / 25.4;
  QImage image(qRound(210 * scale), qRound(297 * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TCvDrawPage(scale, scale, 0, 0).Draw(painter, *report->GetPreparedPages().Items(0));
  }
  int black = 0;
  int silver = 0;
  int white = 0;
  for (const TCardShape &box : boxes)
  {
    // Samples 1.4 mm right of and 2.5 mm below the box's top-left corner, adding the band's offset
    // on the page.
    const QColor centre = image.pixelColor(qRound((band->GetLeft() + box.Left + 1.4) * scale),
                                           qRound((band->GetTop() + box.Top + 2.5) * scale));
    // A gray below 40 counts as black, within 16 of 0xC0 as silver and above 245 as white. Any
    // other colour counts toward none of the three totals.
    if (qGray(centre.rgb()) < 40)
      ++black;
    else if (qAbs(qGray(centre.rgb()) - 0xC0) < 16)
      ++silver;
    else if (qGray(centre.rgb()) > 245)
      ++white;
  }
  EXPECT_EQ(black, 5);
  EXPECT_EQ(silver, 17);
  EXPECT_EQ(white, 3);
  // The inner-ten line below the total.
  bool innerTens = false;
  for (const TCardText &text : Texts(*report, QStringLiteral("Shots")))
    innerTens = innerTens || text.Text == QStringLiteral("5 x Inner Ten");
  EXPECT_TRUE(innerTens);
}

} // namespace

// ---- graphical layout ------------------------------------------------------------------------

namespace
{
// One picture item of a prepared band as the tests look at it.
struct TCardPicture
{
  double Left;
  double Top;
  double Width;
  double Height;
  // The picture's draw mode as the engine reports it. Targets are found with mode 1, and the
  // diagram and statistics pictures with mode 0.
  int DrawMode;
  // The raw bytes of the vector picture, empty when the item has none. Icons are compared byte for
  // byte with metafiles made directly.
  QByteArray Data;
};

bool SameMm(double a, double b)
{
  // Positions are compared within a micrometre, loose enough for sums such as 2 × 54.857 yet tight
  // enough to tell items apart.
  return qAbs(a - b) < 1e-6;
}

QByteArray Bytes(const QPicture &picture)
{
  // QPicture's recorded data, so two pictures drawn with the same commands compare equal as bytes.
  return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
}

// A card that notes every target it draws: the shots and the zoom ring.
class TRecordingCard : public TPrintIndividualResult
{
public:
  struct TDrawn
  {
    int First;
    int Last;
    int Ring;
    // Defaulted equality lets EXPECT_EQ compare whole lists of recorded draws.
    bool operator==(const TDrawn &) const = default;
  };
  std::vector<TDrawn> Drawn;

  QPicture DrawTargetMetafile(int first, int last, bool perTargetZoom, int ring) override
  {
    // The ring is recorded by calling TargetZoomRing with the same arguments. The base class then
    // draws as usual, so recording does not change the card.
    Drawn.push_back({first, last, TargetZoomRing(first, last, perTargetZoom, ring)});
    return TPrintIndividualResult::DrawTargetMetafile(first, last, perTargetZoom, ring);
  }
};

// Lets a failing comparison of Drawn print each draw as "first..last ring n".
void PrintTo(const TRecordingCard::TDrawn &drawn, std::ostream *os)
{
  *os << drawn.First << ".." << drawn.Last << " ring " << drawn.Ring;
}

std::vector<TShot> PlacedShots(int count, double value)
{
  // Every shot is placed at the default (3, 4) with the same value, so each series' mean point
  // lies 3 mm right of and 4 mm below the centre.
  return std::vector<TShot>(static_cast<size_t>(count), TShot{value, false, true});
}

// The page drawn at that resolution on white.
QImage RenderPage(TCvCustomReport &report, int dpi)
{
  // Draws the first prepared page on an A4 white image at the given dpi, with millimetres scaled
  // to pixels.
  const double scale = dpi / 25.4;
  QImage image(qRound(210 * scale), qRound(297 * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TCvDrawPage(scale, scale, 0, 0).Draw(painter, *report.GetPreparedPages().Items(0));
  return image;
}

// The picture's drawing as an image of its own size, on white.
QImage RenderIcon(const QPicture &picture, int size)
{
  // Renders the picture from the origin into a square image of its own unit size. The icon tests'
  // dark and light points are in these units.
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, picture);
  return image;
}

bool IsDark(const QImage &image, int x, int y)
{
  // A pixel counts as dark below gray 80. Shaft edges and antialiasing above that count as light.
  return qGray(image.pixel(x, y)) < 80;
}
} // namespace

// Helpers for the graphical layout, read from the prepared Shots band. Widths and heights are in
// millimetres.
class PrintIndividualResultGraphicTest : public PrintIndividualResultTest
{
protected:
  static std::vector<TCardPicture> Pictures(TCvCustomReport &report)
  {
    std::vector<TCardPicture> pictures;
    TCvReportBand *band = PreparedBand(report, QStringLiteral("Shots"));
    for (int i = 0; band && i < band->GetItems().Count(); ++i)
      if (auto *item = dynamic_cast<TCvReportPicture *>(band->GetItems().Items(i)))
      {
        // Raster-only pictures come back with empty Data.
        const QPicture *vector = item->GetPicture().GetVectorPicture();
        pictures.push_back({item->GetLeft(), item->GetTop(), item->GetWidth(), item->GetHeight(),
                            item->GetDrawMode(), vector ? Bytes(*vector) : QByteArray()});
      }
    return pictures;
  }

  // The targets (square pictures wider than any icon), top to bottom, left
  // to right.
  static std::vector<TCardPicture> Targets(TCvCustomReport &report)
  {
    std::vector<TCardPicture> targets;
    for (const TCardPicture &picture : Pictures(report))
      if (picture.DrawMode == 1 && picture.Width > 20 && SameMm(picture.Width, picture.Height))
        targets.push_back(picture);
    // Tops equal within SameMm form one row, sorted left to right. This gives the cell order the
    // cells test lists.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const TCardPicture &a, const TCardPicture &b)
                     { return SameMm(a.Top, b.Top) ? a.Left < b.Left : a.Top < b.Top; });
    return targets;
  }

  static std::vector<TCardPicture> PicturesOfSize(TCvCustomReport &report, double size)
  {
    std::vector<TCardPicture> found;
    for (const TCardPicture &picture : Pictures(report))
      if (SameMm(picture.Width, size) && SameMm(picture.Height, size))
        found.push_back(picture);
    return found;
  }

  static const TCardPicture *PictureAt(const std::vector<TCardPicture> &pictures, double left, double top)
  {
    for (const TCardPicture &picture : pictures)
      if (SameMm(picture.Left, left) && SameMm(picture.Top, top))
        return &picture;
    return nullptr;
  }

  static QString TextAt(TCvCustomReport &report, double left, double top)
  {
    for (const TCardText &text : Texts(report, QStringLiteral("Shots")))
      if (SameMm(text.Left, left) && SameMm(text.Top, top))
        return text.Text;
    // A marker no card text matches, so a missing text fails the comparison.
    return QStringLiteral("<none>");
  }

  static QStringList SerieSums(TCvCustomReport &report)
  {
    QStringList sums;
    for (const TCardText &text : Texts(report, QStringLiteral("Shots")))
      if (text.Text.startsWith(QStringLiteral(" serie = ")))
        sums << text.Text;
    return sums;
  }
};

// W = 192 mm: cells of o = W/4 below seven series, else W / (F/2); a cell
// is o + 5o/16 high; the overall block for at most six series.
TEST_F(PrintIndividualResultGraphicTest, TheCellsFollowTheNumberOfSeries)
{
  struct TCase
  {
    const char *Name;
    int Shots;
    std::vector<std::pair<double, double>> Cells; // left, top
    double Cell;
    bool OverallBlock;
    double BandHeight;
  };
  // Seven series give o = 192 / 3.5 ≈ 54.857 mm per cell.
  const double o7 = 192 / 3.5;
  // A cell is o + 5o/16 high: 63 mm for o = 48 and exactly 72 mm for o = 192 / 3.5.
  const double row7 = o7 + 5 * o7 / 16;
  // 60 shots make six series of 48 mm cells in two rows of 63 mm, plus the overall block. 80 shots
  // make eight cells and no block. 70 shots make seven cells of o7 in three rows, 216 mm. 25 shots
  // make three cells plus the block, still two rows high.
  const std::vector<TCase> cases = {
      {"60 shots", 60, {{0, 0}, {48, 0}, {96, 0}, {144, 0}, {0, 63}, {48, 63}}, 48, true, 126},
      {"80 shots",
       80,
       {{0, 0}, {48, 0}, {96, 0}, {144, 0}, {0, 63}, {48, 63}, {96, 63}, {144, 63}},
       48,
       false,
       126},
      {"70 shots",
       70,
       {{0, 0}, {o7, 0}, {2 * o7, 0}, {0, row7}, {o7, row7}, {2 * o7, row7}, {0, 2 * row7}},
       o7,
       false,
       3 * row7},
      {"25 shots", 25, {{0, 0}, {48, 0}, {96, 0}}, 48, true, 126},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const int participant = NewParticipant();
    StoreTotal(participant, PlacedShots(c.Shots, 9));
    TPrintIndividualResult card;
    const auto report = Build(participant, false, &card);
    ASSERT_EQ(card.GetCardLayout(), TPrintIndividualResult::clGraphic);

    std::vector<TCardPicture> targets = Targets(*report);
    ASSERT_EQ(targets.size(), c.Cells.size() + (c.OverallBlock ? 1 : 0));
    size_t cell = 0;
    for (const TCardPicture &target : targets)
    {
      // The overall target is 0.85 × 42 - 0.5 = 35.2 mm wide and is skipped here, so only the
      // series cells are matched against the list.
      if (c.OverallBlock && SameMm(target.Width, 0.85 * 42 - 0.5))
        continue;
      ASSERT_LT(cell, c.Cells.size());
      EXPECT_NEAR(target.Left, c.Cells[cell].first, 1e-6) << cell;
      EXPECT_NEAR(target.Top, c.Cells[cell].second, 1e-6) << cell;
      EXPECT_NEAR(target.Width, c.Cell - 0.5, 1e-6);
      ++cell;
    }
    EXPECT_EQ(cell, c.Cells.size());

    // Diagram and value statistics are the stretched pictures.
    std::vector<TCardPicture> stretched;
    for (const TCardPicture &picture : Pictures(*report))
      if (picture.DrawMode == 0)
        stretched.push_back(picture);
    if (c.OverallBlock)
    {
      // The overall target at the right edge of the second row, the diagram
      // beside it, the value statistics below both.
      const TCardPicture *overall = PictureAt(targets, 192 - (0.85 * 42 - 0.5), 63);
      ASSERT_NE(overall, nullptr);
      // Placed at the right edge of the second row, 192 - 35.2 = 156.8 mm, at the row's top of 63.
      EXPECT_NEAR(overall->Width, 35.2, 1e-6);
      ASSERT_EQ(stretched.size(), 2u);
      const TCardPicture *diagram = PictureAt(stretched, 96, 63);
      ASSERT_NE(diagram, nullptr);
      // The diagram fills from the page's middle at 96 up to the overall target's full 35.7 mm: 96
      // - 35.7 = 60.3.
      EXPECT_NEAR(diagram->Width, 96 - 0.85 * 42, 1e-6);
      EXPECT_NEAR(diagram->Height, 42, 1e-6);
      const TCardPicture *statistics = PictureAt(stretched, 96, 63 + 42 + 3);
      ASSERT_NE(statistics, nullptr);
      EXPECT_NEAR(statistics->Width, 96, 1e-6);
      // The statistics sit 3 mm under the 42 mm diagram, at 108, and are 15 × 0.75 + (48 - 42) =
      // 17.25 mm high.
      EXPECT_NEAR(statistics->Height, 15 * 0.75 + 48 - 42, 1e-6);
    }
    else
    {
      EXPECT_TRUE(stretched.empty());
    }
    // Two 63 mm rows give 126. With seven series, three rows of 72 give 216.
    EXPECT_NEAR(PreparedBand(*report, QStringLiteral("Shots"))->GetHeight(), c.BandHeight, 1e-6);
    if (c.Shots == 60)
    {
      // Six series with the overall block still fit on one page.
      EXPECT_EQ(report->GetPreparedPages().Count(), 1);
    }
  }
}

// The last, shorter series has its own target, statistics and sum.
TEST_F(PrintIndividualResultGraphicTest, AShortLastSeriesCoversOnlyItsOwnShots)
{
  const int participant = NewParticipant();
  std::vector<TShot> shots = PlacedShots(20, 9);
  // Five 7s placed 1.234 mm left of the centre line, at Y = 0. They form series 3 of only five
  // shots.
  for (int i = 0; i < 5; ++i)
    shots.push_back({7, false, true, -1.234, 0});
  StoreTotal(participant, shots);
  TRecordingCard card;
  const auto report = Build(participant, false, &card);
  ASSERT_EQ(card.GetCardLayout(), TPrintIndividualResult::clGraphic);
  // Each series, and the overall target over shots 1..25, gets ring 5. The lowest value in each is
  // 7 or 9, and 7 - 2 = 5 is shared by all.
  EXPECT_EQ(card.Drawn,
            (std::vector<TRecordingCard::TDrawn>{{1, 10, 5}, {11, 20, 5}, {21, 25, 5}, {1, 25, 5}}));
  EXPECT_EQ(SerieSums(*report), QStringList({QStringLiteral(" serie = 90"), QStringLiteral(" serie = 90"),
                                             QStringLiteral(" serie = 35")}));

  // The statistics row of a cell: o = 48, t = 15, R = 3.75; its top is
  // D + t - 1.7R below the text area's top D = 48.
  const double E = 48 + 15 - 1.7 * 3.75;
  // X = 0.6 × 3.75 = 2.25 mm is the size of the statistics symbols. Y = 48 / 4.5 ≈ 10.67 mm spaces
  // the texts, and E = 63 - 6.375 = 56.625 is the row's top.
  const double X = 0.6 * 3.75;
  const double Y = 48 / 4.5;
  const auto arrows = PicturesOfSize(*report, X);
  // The symbol's size in picture units at 1200. The reference arrows are drawn at the same size,
  // so their bytes can match the card's.
  const int units = TPrintIndividualResult::PictureUnits(X, 1200);
  // The first series lies 3 mm right of and 4 mm below the centre.
  EXPECT_EQ(TextAt(*report, X, E), QStringLiteral("3.00 mm"));
  // The vertical distance sits one 1.05Y step further right than the horizontal one, and its arrow
  // follows at 2X + 2.1Y.
  EXPECT_EQ(TextAt(*report, 2 * X + 1.05 * Y, E), QStringLiteral("4.00 mm"));
  ASSERT_NE(PictureAt(arrows, X + 1.05 * Y, E), nullptr);
  EXPECT_EQ(PictureAt(arrows, X + 1.05 * Y, E)->Data,
            Bytes(TPrintIndividualResult::ArrowMetafile(units, units, TPrintIndividualResult::adRight)));
  EXPECT_EQ(PictureAt(arrows, 2 * X + 2.1 * Y, E)->Data,
            Bytes(TPrintIndividualResult::ArrowMetafile(units, units, TPrintIndividualResult::adDown)));
  // The third only over its own shots: 1.234 mm left, on the centre line,
  // so no up or down arrow; one shot's group is its calibre.
  EXPECT_EQ(TextAt(*report, 96 + X, E), QStringLiteral("1.23 mm"));
  ASSERT_NE(PictureAt(arrows, 96 + X + 1.05 * Y, E), nullptr);
  EXPECT_EQ(PictureAt(arrows, 96 + X + 1.05 * Y, E)->Data,
            Bytes(TPrintIndividualResult::ArrowMetafile(units, units, TPrintIndividualResult::adLeft)));
  EXPECT_EQ(TextAt(*report, 96 + 2 * X + 1.05 * Y, E), QStringLiteral("0.00 mm"));
  EXPECT_EQ(PictureAt(arrows, 96 + 2 * X + 2.1 * Y, E), nullptr);
  // The group of the third series is 4.50 mm, the discipline's calibre, because all five of its
  // shots share one point.
  EXPECT_EQ(TextAt(*report, 96 + 32 + 1.15 * X, E), QStringLiteral("4.50 mm"));
  // The mean-point and group-size symbols of the three rows and the overall
  // block, besides the arrows.
  EXPECT_EQ(PicturesOfSize(*report, X).size(), 4u + 4 + 3 + 4);
}

TEST_F(PrintIndividualResultGraphicTest, ZoomRingsPerCardOrPerTarget)
{
  struct TCase
  {
    const char *Name;
    int ZoomType;
    int MaxZoom;
    std::vector<int> Rings; // series targets, then the overall target
  };
  // Per target, the ring is two below the lowest value's whole part: 8.3 gives 6, 9.5 gives 7, 5.0
  // gives 3 and 10 gives 8. Series 5, which has no positions, gets 0, and the overall target
  // follows its lowest placed 5.0 to 3. MaxZoom caps each ring, and card-wide zoom uses one ring
  // for all targets.
  const std::vector<TCase> cases = {
      {"card-wide", 1, 6, {5, 5, 5, 5, 5, 5}},   {"card-wide, at most 4", 1, 4, {4, 4, 4, 4, 4, 4}},
      {"per target", 2, 10, {6, 7, 3, 8, 0, 3}}, {"per target, at most 6", 2, 6, {6, 6, 3, 6, 0, 3}},
      {"no zoom", 0, 6, {0, 0, 0, 0, 0, 0}},
  };
  // Series 1 lowest 8.3, series 2 all 9.5, series 3 lowest 5.0, series 4 all
  // 10, series 5 without positions.
  std::vector<TShot> shots;
  // Fifty shots in five series of ten. Only the first forty are placed.
  for (int i = 1; i <= 50; ++i)
  {
    double value = 9;
    if (i == 4)
      value = 8.3;
    else if (i > 10 && i <= 20)
      value = 9.5;
    else if (i == 25)
      value = 5.0;
    else if (i > 30 && i <= 40)
      value = 10;
    else if (i > 40)
      value = 7.9;
    shots.push_back({value, false, i <= 40});
  }
  // For the card-wide cases the lowest placed shot is 7.9.
  std::vector<TShot> cardWide = shots;
  // For the card-wide cases, series 3's 5.0 becomes 9 and shot 4 becomes 7.9. The lowest placed
  // value is then 7.9 and the ring 7 - 2 = 5.
  cardWide[24].Value = 9;
  for (int i = 40; i < 50; ++i)
    cardWide[i].Position = false;
  cardWide[3].Value = 7.9;
  const int participant = NewParticipant();
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("ZoomType"), c.ZoomType);
    SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("MaxZoom"), c.MaxZoom);
    // Series 5's 7.9s are unplaced in both lists, so they never set the ring.
    StoreTotal(participant, c.ZoomType == 1 ? cardWide : shots);
    TRecordingCard card;
    Build(participant, false, &card);
    ASSERT_EQ(card.GetCardLayout(), TPrintIndividualResult::clGraphic);
    std::vector<int> rings;
    for (const auto &drawn : card.Drawn)
      rings.push_back(drawn.Ring);
    EXPECT_EQ(rings, c.Rings);
  }
}

// The black area in "PrintLowColor" while "PrintHighGraphic" is off, for
// that card only; shots drawn with the calibre in millimetres.
TEST_F(PrintIndividualResultGraphicTest, ColoursAndShotSizeOnThePrintedTarget)
{
  // A black area 40 wide in colour 0 on target 901. The centre of the first cell must render
  // black.
  Exec(QStringLiteral("UPDATE Targets SET BlackSize = 40, BlackColor = 0 WHERE TargetID = 901"));
  RefreshCaches();
  const int participant = NewParticipant();
  StoreTotal(participant, PlacedShots(10, 9));
  const int dpi = 300;
  const double scale = dpi / 25.4;
  // The target of 60 mm lies in the first cell, 47.5 mm wide.
  const double faceScale = 47.5 / 60;
  // Renders the whole page at 300 dpi for each lookup. It maps a target point (x, y) in
  // millimetres to the page through the cell's centre at 47.5 / 2 and the 47.5 / 60 face scale.
  const auto pixelAt = [&](TCvCustomReport &report, double x, double y)
  {
    const QImage image = RenderPage(report, dpi);
    TCvReportBand *band = PreparedBand(report, QStringLiteral("Shots"));
    return QColor(image.pixel(qRound((band->GetLeft() + 47.5 / 2 + x * faceScale) * scale),
                              qRound((band->GetTop() + 47.5 / 2 + y * faceScale) * scale)));
  };

  TPrintIndividualResult card;
  auto report = Build(participant, false, &card);
  // The target's centre lies in the black area.
  EXPECT_EQ(pixelAt(*report, 0, 0), QColor(Qt::black));
  // Inside the white shot of 4.5 mm around (3, 4), off its centre cross.
  EXPECT_EQ(pixelAt(*report, 3 + 1.2, 4 + 1.2), QColor(Qt::white));

  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("PrintHighGraphic"), 0);
  report = Build(participant, false, &card);
  // With PrintHighGraphic off the black area prints in the low colour, here mid gray before
  // PrintLowColor is set.
  EXPECT_EQ(pixelAt(*report, 0, 0), QColor(0x80, 0x80, 0x80));
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("PrintLowColor"), 0x0000FF);
  report = Build(participant, false, &card);
  // The stored integer 0x0000FF comes out as pure red on the page.
  EXPECT_EQ(pixelAt(*report, 0, 0), QColor(0xFF, 0, 0));
  // The next card with the setting on again prints black: the low colour
  // stayed with the card that asked for it.
  SetSetting(QStringLiteral("ScoreForm"), QStringLiteral("PrintHighGraphic"), 1);
  report = Build(participant, false, &card);
  EXPECT_EQ(pixelAt(*report, 0, 0), QColor(Qt::black));

  // A calibre in inches: .177 inch is 4.5 mm, not a dot of 0.18 mm.
  Exec(QStringLiteral(
      "UPDATE Disciplines SET Caliber = 0.177, CaliberUnit = 'inch' WHERE DisciplineID = 801"));
  RefreshCaches();
  TPrintIndividualResult inches;
  report = Build(participant, false, &inches);
  // 0.177 inch × 25.4 ≈ 4.50 mm. The point 1.2 mm off (3, 4) in both axes, about 1.7 mm away,
  // still lies inside the 2.25 mm radius.
  EXPECT_EQ(pixelAt(*report, 3 + 1.2, 4 + 1.2), QColor(Qt::white));
  const double E = 48 + 15 - 1.7 * 3.75;
  // The first cell's group text at 32 + 1.15X reads the inch calibre converted to millimetres.
  EXPECT_EQ(TextAt(*report, 32 + 1.15 * 0.6 * 3.75, E), QStringLiteral("4.50 mm"));
}

TEST_F(PrintIndividualResultGraphicTest, ShotDirectionsUnderTheTarget)
{
  const int participant = NewParticipant();
  std::vector<TShot> shots = PlacedShots(10, 9);
  shots[0].X = 0;
  shots[0].Y = 0;
  shots[1].Position = false;
  StoreTotal(participant, shots);
  const auto report = Build(participant, false);
  ASSERT_EQ(LastLayout, TPrintIndividualResult::clGraphic);
  // O = 7I/G with I = 4.8: icons of O/2 at U + O/2, D + 1.7R.
  const double O = 7 * 4.8 / 10;
  // Each shot column is I = 4.8 mm wide, and O = 7I / 10 = 3.36 mm, so the icons are 1.68 mm
  // square.
  const auto icons = PicturesOfSize(*report, O / 2);
  // Nine icons, one for each of the ten shots except the second, which has no position.
  EXPECT_EQ(icons.size(), 9u);
  const int units = TPrintIndividualResult::PictureUnits(O / 2, 1200);
  const TCardPicture *centre = PictureAt(icons, O / 2, 48 + 1.7 * 3.75);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->Data, Bytes(TPrintIndividualResult::ShotDirectionMetafile(units, units, 0, 0)));
  // No icon in the unplaced second shot's column. The third shot's icon stands two columns on.
  EXPECT_EQ(PictureAt(icons, 4.8 + O / 2, 48 + 1.7 * 3.75), nullptr);
  EXPECT_NE(PictureAt(icons, 2 * 4.8 + O / 2, 48 + 1.7 * 3.75), nullptr);
  // Values under the numbers: whole points bold and right-aligned.
  EXPECT_EQ(TextAt(*report, 0, 48), QStringLiteral("1"));
  // Under the shot number at 48 comes the whole value, 0.6R = 2.25 mm lower.
  EXPECT_EQ(TextAt(*report, 0, 48 + 0.6 * 3.75), QStringLiteral("9"));
}

// Icons drawn as they point: the arrows' heads, the shot direction turned
// towards the shot, the dot in a ring for a centre shot.
TEST_F(PrintIndividualResultGraphicTest, IconsPointWhereTheyShould)
{
  const int size = 100;
  const auto Arrow = [size](int direction)
  { return TPrintIndividualResult::ArrowMetafile(size, size, direction); };
  struct TCase
  {
    const char *Name;
    QPicture Picture;
    QPoint Dark;
    QPoint Light;
  };
  const std::vector<TCase> cases = {
      // The head lies on the dark side, the other side has only the shaft,
      // which the light point misses.
      {"arrow down", Arrow(TPrintIndividualResult::adDown), {42, 60}, {42, 40}},
      {"arrow up", Arrow(TPrintIndividualResult::adUp), {42, 40}, {42, 60}},
      {"arrow right", Arrow(TPrintIndividualResult::adRight), {60, 42}, {40, 42}},
      {"arrow left", Arrow(TPrintIndividualResult::adLeft), {40, 42}, {60, 42}},
      {"shot right of the centre",
       TPrintIndividualResult::ShotDirectionMetafile(size, size, 5, 0),
       {60, 42},
       {40, 42}},
      {"shot above the centre",
       TPrintIndividualResult::ShotDirectionMetafile(size, size, 0, -5),
       {42, 40},
       {42, 60}},
      {"shot below left",
       TPrintIndividualResult::ShotDirectionMetafile(size, size, -5, 5),
       {30, 70},
       {75, 35}},
      {"shot in the centre",
       TPrintIndividualResult::ShotDirectionMetafile(size, size, 0, 0),
       {50, 50},
       {68, 50}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // Every icon fills the whole 100 × 100 square it was asked for, whatever its direction.
    EXPECT_EQ(c.Picture.boundingRect(), QRect(0, 0, size, size));
    const QImage image = RenderIcon(c.Picture, size);
    EXPECT_TRUE(IsDark(image, c.Dark.x(), c.Dark.y()));
    EXPECT_FALSE(IsDark(image, c.Light.x(), c.Light.y()));
  }
  // The centre shot's ring of radius 28 units.
  const QImage centre = RenderIcon(TPrintIndividualResult::ShotDirectionMetafile(size, size, 0, 0), size);
  // Point (78, 50) lies 28 units right of the centre, on the ring that surrounds the centre shot's
  // dot.
  EXPECT_TRUE(IsDark(centre, 78, 50));
}

// With divisors in an open match the divisors take the statistics row's
// place, at two heights in turn.
TEST_F(PrintIndividualResultGraphicTest, DivisorsInAnOpenMatchReplaceTheStatistics)
{
  SetSetting(QStringLiteral("Input"), QStringLiteral("UseDivisor"), 1);
  const int participant = NewParticipant();
  StoreTotal(participant, PlacedShots(10, 9));
  const double R = 3.75;
  const double X = 0.6 * R;

  // Elsewhere the statistics row stays (mean point, two arrows, group).
  auto report = Build(participant, false);
  ASSERT_EQ(LastLayout, TPrintIndividualResult::clGraphic);

  // E = 63 - 6.375 = 56.625, the statistics row's top in the first cell.
  const double E = 48 + 15 - 1.7 * R;
  const auto rowSymbols = [&](TCvCustomReport &card)
  {
    int count = 0;
    for (const TCardPicture &picture : PicturesOfSize(card, X))
      count += SameMm(picture.Top, E) ? 1 : 0;
    return count;
  };
  // Outside an open match the row keeps its four symbols: mean point, two arrows and group.
  EXPECT_EQ(rowSymbols(*report), 4);

  SetCompetitionType(ctOpenMatch);
  report = Build(participant, false);
  ASSERT_EQ(LastLayout, TPrintIndividualResult::clGraphic);
  EXPECT_EQ(rowSymbols(*report), 0);
  // Neither shot-direction icons.
  EXPECT_TRUE(PicturesOfSize(*report, 7 * 4.8 / 10 / 2).empty());
  for (int j = 1; j <= 10; ++j)
  {
    SCOPED_TRACE(j);
    // Odd shots put their divisor at 48 + 1.8R = 54.75 and even shots at 48 + 2.3R = 56.625. That
    // is exactly the statistics row's top E.
    EXPECT_EQ(TextAt(*report, (j - 1) * 4.8, 48 + (j % 2 == 1 ? 1.8 : 2.3) * R), QStringLiteral("500.0"));
  }
}

// Targets stay vector in the PDF: no raster image on the page.
TEST_F(PrintIndividualResultGraphicTest, ThePdfOfAGraphicalCardHoldsNoRasterImage)
{
  const int participant = NewParticipant();
  StoreTotal(participant, PlacedShots(60, 9));
  TPrintIndividualResult card;
  const QString file = Output.filePath(QStringLiteral("kaart.pdf"));
  card.SaveAsPDF(VnDatabase().GetConnection(), participant, false, 0, file);
  ASSERT_EQ(card.GetCardLayout(), TPrintIndividualResult::clGraphic);
  QProcess images;
  // Poppler's pdfimages with -list prints a two-line header and then one line per embedded image.
  images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
  ASSERT_TRUE(images.waitForFinished(30000));
  ASSERT_EQ(images.exitCode(), 0);
  // Only the two header lines of the list.
  const QStringList lines =
      QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Two lines means the list is empty. The targets went into the PDF without any image.
  EXPECT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("serie = 90"))) << text.toStdString();
  // SaveAsPDF sets the flag just as Print does.
  EXPECT_TRUE(Printed(participant));
}

// A multi-discipline card: a target, sum and diagram per part, each part on
// the target of its linked discipline; shots beyond the parts are left out.
TEST_F(PrintIndividualResultGraphicTest, AMultiDisciplineCardDrawsItsParts)
{
  Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (902, 'Klein', 30)"));
  Exec(QStringLiteral(
      "INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, MinScore, MaxScore, "
      "Caliber) VALUES (803, 'KK', 'Kleinkaliber', 902, 0, 10, 5.6)"));
  TCompetitionDisciplineBO linked;
  linked.SetCompetitionID(Competition);
  linked.SetDisciplineID(803);
  linked.SetDisciplineCode(QStringLiteral("KK"));
  linked.SetDescription(QStringLiteral("Kleinkaliber"));
  linked.SetDescriptionDiscipline1(QString());
  linked.SetDescriptionDiscipline2(QString());
  linked.SetDescriptionDiscipline3(QString());
  linked.SetForceTenth(false);
  linked.SetTieBreakingMethod(4);
  ASSERT_TRUE(Store(linked));
  // The main discipline becomes multi-discipline, with its second part linked to the competition
  // discipline on target 902.
  Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 1, LinkDisciplineID2 = %1 WHERE "
                      "CompetitionDisciplineID = %2")
           .arg(linked.GetCompetitionDisciplineID())
           .arg(Discipline));
  Exec(
      QStringLiteral("UPDATE Categories SET PersonalShots = 20 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  const int participant = NewParticipant();
  std::vector<TShot> shots = PlacedShots(20, 10);
  for (int i = 0; i < 22; ++i)
    shots.push_back({9, false, true});
  StoreTotal(participant, shots);

  TRecordingCard card;
  const auto report = Build(participant, false, &card);
  ASSERT_EQ(card.GetCardLayout(), TPrintIndividualResult::clGraphic);
  ASSERT_EQ(card.Drawn.size(), 2u);
  EXPECT_EQ(card.Drawn[0].First, 1);
  EXPECT_EQ(card.Drawn[0].Last, 20);
  EXPECT_EQ(card.Drawn[1].First, 21);
  EXPECT_EQ(card.Drawn[1].Last, 40);
  ASSERT_NE(card.Target(), nullptr);
  // The card's target is the linked discipline's 902, not the main discipline's 901.
  EXPECT_EQ(card.Target()->GetTargetID(), 902);

  // o = W/3 = 64, t = o/5: titles at t/6, targets at t/2, sums at o + t/2,
  // diagrams of 19/20 o below the sums.
  const double o = 64;
  // t = 64 / 5 = 12.8. Titles sit at 2.133, targets at 6.4, sums at 70.4 and diagrams at 83.2.
  const double t = o / 5;
  EXPECT_EQ(TextAt(*report, 0, t / 6), QStringLiteral("Liggend"));
  EXPECT_EQ(TextAt(*report, o, t / 6), QStringLiteral("Staand"));
  EXPECT_EQ(TextAt(*report, 0, o + t / 2), QStringLiteral(" serie = 200"));
  EXPECT_EQ(TextAt(*report, o, o + t / 2), QStringLiteral(" serie = 180"));
  const std::vector<TCardPicture> targets = Targets(*report);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_NEAR(targets[1].Left, o, 1e-6);
  EXPECT_NEAR(targets[1].Top, t / 2, 1e-6);
  EXPECT_NEAR(targets[1].Width, o - 0.5, 1e-6);
  int diagrams = 0;
  for (const TCardPicture &picture : Pictures(*report))
    if (picture.DrawMode == 0)
    {
      ++diagrams;
      // Each part's diagram lies one t below its sum, at o + 1.5t, and is 19/20 of the cell wide:
      // 60.8 mm.
      EXPECT_NEAR(picture.Top, o + t / 2 + t, 1e-6);
      EXPECT_NEAR(picture.Width, o * 19 / 20, 1e-6);
    }
  EXPECT_EQ(diagrams, 2);
}

// Series of one shot each get their own cell; a category without a series
// size keeps the whole total on one target.
TEST_F(PrintIndividualResultGraphicTest, OneShotSeriesAndNoSeriesSize)
{
  const int participant = NewParticipant();
  StoreTotal(participant, PlacedShots(3, 9));
  Exec(QStringLiteral("UPDATE Categories SET SerieSize = 1 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  TRecordingCard single;
  auto report = Build(participant, false, &single);
  ASSERT_EQ(single.GetCardLayout(), TPrintIndividualResult::clGraphic);
  // Ring 9 - 2, held at the default "MaxZoom" of 6.
  EXPECT_EQ(single.Drawn, (std::vector<TRecordingCard::TDrawn>{{1, 1, 6}, {2, 2, 6}, {3, 3, 6}, {1, 3, 6}}));
  // Each one-shot series sums to its own 9.
  EXPECT_EQ(SerieSums(*report), QStringList({QStringLiteral(" serie = 9"), QStringLiteral(" serie = 9"),
                                             QStringLiteral(" serie = 9")}));

  Exec(QStringLiteral("UPDATE Categories SET SerieSize = 0 WHERE CategoryID = %1").arg(PersonalCategory));
  RefreshCaches();
  TRecordingCard whole;
  report = Build(participant, false, &whole);
  // One series target over shots 1..3 and the overall target over the same shots, both on ring 6.
  // The single sum is 27.
  EXPECT_EQ(whole.Drawn, (std::vector<TRecordingCard::TDrawn>{{1, 3, 6}, {1, 3, 6}}));
  EXPECT_EQ(SerieSums(*report), QStringList({QStringLiteral(" serie = 27")}));
}

} // namespace print_individual_result_test
