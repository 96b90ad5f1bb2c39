// The score cards of a participant's extra divisor and unlimited series,
// against series stored in a real database: the variant a card chooses, the
// header, targets, shot table and best results on the prepared page, the
// logo footer, and the printed PDF read back.

#include "result_entry_fixture.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

#include "app/language_manager.h"
#include "entry/print_extra_series.h"
#include "framework/transaction_scope.h"
#include "model/score_form_settings.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/extra_divisor_series.h"
#include "scoring/unlimited_serie_result.h"
#include "support/external_tools.h"

namespace print_extra_series_test
{

namespace
{
// One stored shot: its value, and its position when it has one (5 mm to
// the right of the centre unless told).
struct TSerieShot
{
  // Written to the row's shot and added to the serie total by the Store helpers, so the stored
  // total is the sum of these values and never of the divisors.
  double Value;
  // When true the Store helpers give the row an X offset of 5 and a Y offset of 0. When false they
  // set no offsets at all, which is how the cases below leave shots without a position.
  bool Position = true;
  // Only StoreDivisorSerie reads this. Left empty, the row gets no divisor score, and the card
  // then writes no divisor under that shot.
  std::optional<double> Divisor = std::nullopt;
};

// One shot per value, all with the same position flag and no divisor. For example, Shots({10, 9})
// gives two positioned shots of 10 and 9.
std::vector<TSerieShot> Shots(std::initializer_list<double> values, bool positioned = true)
{
  std::vector<TSerieShot> shots;
  for (const double value : values)
    shots.push_back({value, positioned});
  return shots;
}

// One text item read off a prepared band: its string, its place in the band, the point size of its
// effective font and whether that font carries the bold style.
struct TItemText
{
  QString Text;
  double Left;
  double Top;
  int Size;
  bool Bold;
};

} // namespace

// Fixture that fixes the output language to nl-NL and the number formats, and makes a temporary
// folder the PDF print target. Its helpers store series, change the score form settings and read
// the bands of the prepared pages.
class PrintExtraSeriesTest : public ResultEntryTest
{
protected:
  // The card laid out in a read-only transaction of its own.
  void Build(TPrintExtraSeries &card, TCvCustomReport &report, int participant, bool textOnly)
  {
    // Build gets its transaction through the scope. Committing right after it ends the read-only
    // transaction before the test inspects the report.
    TFwTransactionScope scope(ActionConnection(), TFwTransactionScope::ReadOnly);
    card.Build(report, *scope, participant, textOnly);
    scope.Commit();
  }

  void SetUp() override
  {
    // Returns early when the base setup failed fatally, since the statements below need its
    // database and competition.
    ResultEntryTest::SetUp();
    if (HasFatalFailure())
      return;
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    // Fixed format settings keep expected texts such as "12.3" and "210.0" independent of the
    // machine's own settings.
    SetReportFormatSettings(FixedFormatSettings());
    ASSERT_TRUE(Output.isValid());
    // Print writes its PDF into this folder, named after the card's title.
    SetReportPrintTargetFolder(Output.path());
    // Every shooter gets the same address, which the printed card shows as "Dorpsstraat 1" and
    // "6711 AA Ede".
    Exec(QStringLiteral(
        "UPDATE Shooters SET Address = 'Dorpsstraat 1', PostalCode = '6711 AA', City = 'Ede'"));
    // Descriptions for discipline types 3 and 6 in this competition. The Results band is expected
    // to show "onbeperkt" on the unlimited card and "deler" on the divisor card.
    for (const auto &[id, description] : {std::pair{3, "onbeperkt"}, std::pair{6, "deler"}})
      Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, "
                          "Description) VALUES (%1, %2, '%3')")
               .arg(Competition)
               .arg(id)
               .arg(QString::fromLatin1(description)));
  }

  void TearDown() override
  {
    // Undoes the global print folder, format and language settings from SetUp, so later tests in
    // the same process start without them.
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    ResetProcessLanguages();
    ResultEntryTest::TearDown();
  }

  // A participant with an address, in the personal class and the club.
  int Participant(const QString &lastName = QStringLiteral("Jansen"))
  {
    const int participant = NewParticipant(false, lastName);
    // The update matches on last name, which is why each case that needs its own participant
    // passes a distinct name.
    Exec(QStringLiteral("UPDATE Shooters SET Address = 'Dorpsstraat 1', PostalCode = '6711 AA', City = "
                        "'Ede' WHERE LastName = '%1'")
             .arg(lastName));
    return participant;
  }

  void StoreDivisorSerie(int participant, const std::vector<TSerieShot> &shots)
  {
    // Shots are numbered from 1 in the given order, and the total is the plain sum of the values.
    // For example, shots 10, 9 and 8 store total 27 whatever their divisors are.
    TDivisorSerieResult serie;
    serie.SetParticipantID(participant);
    // Stored as a serie of its own; the tenths case shows that derived series are left off an
    // extra card's series.
    serie.SetDerivedSerie(false);
    double total = 0;
    int n = 0;
    for (const TSerieShot &shot : shots)
    {
      TDivisorSerieShotBO *row = serie.AddShotRow();
      row->SetShotNumber(++n);
      row->SetShot(shot.Value);
      total += shot.Value;
      if (shot.Position)
      {
        row->SetXOffset(5);
        row->SetYOffset(0);
      }
      if (shot.Divisor)
        row->SetDivisorScore(*shot.Divisor);
    }
    serie.SetTotal(total);
    // ASSERT inside a void helper only returns from the helper, so the calling test keeps running
    // after a failed store.
    ASSERT_TRUE(Store(serie));
  }

  // Like StoreDivisorSerie, but with a serie number and a derived flag and no divisors; the summed
  // total goes to SetSerie.
  void StoreUnlimitedSerie(int participant, int number, const std::vector<TSerieShot> &shots,
                           bool derived = false)
  {
    TUnlimitedSerieResult serie;
    serie.SetParticipantID(participant);
    serie.SetSerieNumber(number);
    serie.SetDerivedSerie(derived);
    double total = 0;
    int n = 0;
    for (const TSerieShot &shot : shots)
    {
      TUnlimitedSerieShotBO *row = serie.AddShotRow();
      row->SetShotNumber(++n);
      row->SetShot(shot.Value);
      total += shot.Value;
      if (shot.Position)
      {
        row->SetXOffset(5);
        row->SetYOffset(0);
      }
    }
    serie.SetSerie(total);
    ASSERT_TRUE(Store(serie));
  }

  // Loads the competition's score form settings, applies the change and stores them back in one
  // action. Each call therefore alters only what its lambda sets and keeps earlier changes.
  void ChangeScoreForm(const std::function<void(TScoreFormSettings &)> &change)
  {
    TScoreFormSettings settings;
    settings.SetCompetitionID(Competition);
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          t.Load(settings);
          change(settings);
          t.Store(settings);
        });
  }

  // Searches every prepared page and returns the first band with the name, or null when no page
  // has one. The cases use null to show that a band was left out.
  static TCvReportBand *PreparedBand(TCvCustomReport &report, const QString &name)
  {
    for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
    {
      TCvReportPage *page = report.GetPreparedPages().Items(p);
      for (int i = 0; i < page->GetItems().Count(); ++i)
        if (auto *band = dynamic_cast<TCvReportBand *>(page->GetItems().Items(i)))
          if (band->GetName() == name)
            return band;
    }
    return nullptr;
  }

  // A missing band counts as a failure here, but the helper still returns an empty list so the
  // caller can go on.
  static std::vector<TItemText> Texts(TCvCustomReport &report, const QString &bandName)
  {
    std::vector<TItemText> texts;
    TCvReportBand *band = PreparedBand(report, bandName);
    EXPECT_NE(band, nullptr) << bandName.toStdString();
    for (int i = 0; band && i < band->GetItems().Count(); ++i)
      if (auto *text = dynamic_cast<TCvReportText *>(band->GetItems().Items(i)))
      {
        TCvFontData &font = text->GetEffectiveFont();
        texts.push_back({text->GetText(), text->GetLeft(), text->GetTop(), font.GetSize(),
                         (font.GetStyle() & TCvFontData::fsBold) != 0});
      }
    return texts;
  }

  // Unlike Texts, a missing band is not a failure here: it just yields no pictures, which the logo
  // case relies on for the broken image.
  static std::vector<TCvReportPicture *> Pictures(TCvCustomReport &report, const QString &bandName)
  {
    std::vector<TCvReportPicture *> pictures;
    TCvReportBand *band = PreparedBand(report, bandName);
    for (int i = 0; band && i < band->GetItems().Count(); ++i)
      if (auto *picture = dynamic_cast<TCvReportPicture *>(band->GetItems().Items(i)))
        pictures.push_back(picture);
    return pictures;
  }

  // Both coordinates must match within 0.01 mm, so computed places such as 8 + 154 / 3 still match
  // after rounding; the first match wins.
  static std::optional<TItemText> TextAt(const std::vector<TItemText> &texts, double left, double top)
  {
    for (const TItemText &text : texts)
      if (std::abs(text.Left - left) < 0.01 && std::abs(text.Top - top) < 0.01)
        return text;
    return std::nullopt;
  }

  // Only the strings, in band order, for contains checks.
  static QStringList TextsOf(const std::vector<TItemText> &texts)
  {
    QStringList list;
    for (const TItemText &text : texts)
      list << text.Text;
    return list;
  }

  // Removed together with its files when the fixture is destroyed; SetUp makes it the print target
  // folder.
  QTemporaryDir Output;
};

TEST_F(PrintExtraSeriesTest, DivisorCardDrawsTheSeriesAndListsTheirShotsWithDivisors)
{
  const int participant = Participant();
  // Sorted by best divisor: the serie with 12.3 (two shots) comes first, then the one with 55.5
  // (three shots), then the one with no divisor at all (one shot).
  StoreDivisorSerie(participant, {{10, true, 55.5}, {9, true, 210.0}, {8, true, 480.2}});
  StoreDivisorSerie(participant, {{10, true, 12.3}, {10, true, std::nullopt}});
  StoreDivisorSerie(participant, {{7, true, std::nullopt}});
  // The best results are stored directly: 12.3, then 55.5 as the second score. The Results band
  // and the PDF are expected to show them as "12.3    (55.5)".
  Exec(QStringLiteral("INSERT INTO DivisorTotals (ParticipantID, DivisorScore, DivisorScore2, DivisorScore3, "
                      "Sortkey) VALUES (%1, 12.3, 55.5, NULL, 'x')")
           .arg(participant));
  ChangeScoreForm([](TScoreFormSettings &s) { s.SetTopTextDivisor(QStringLiteral("Extra teilers")); });
  // Every ring and its text visible, with rings 7 and up filled. The change goes straight to the
  // table, hence the cache refresh before building.
  Exec(
      QStringLiteral("UPDATE TargetRings SET RingVisible = 1, TextVisible = 1, RingColor = 0, TextColor = 0, "
                     "Filled = IIF(RingNumber >= 7, 1, 0)"));
  RefreshCaches();

  TPrintExtraDivisorSeries card;
  TCvCustomReport report;
  Build(card, report, participant, false);
  EXPECT_FALSE(card.GetTextVariant());
  EXPECT_EQ(card.GetTitle(), QStringLiteral("Extra teiler series (grafisch)"));

  // Best series first; the one without any divisor last.
  ASSERT_EQ(card.SerieCount(), 3);
  // SerieShots counts one more than the serie's shots, so subtracting 1 gives 2, 3 and 1 shots in
  // best-first order.
  EXPECT_EQ(card.SerieShots(0).GetCount() - 1, 2);
  EXPECT_EQ(card.SerieShots(1).GetCount() - 1, 3);
  EXPECT_EQ(card.SerieShots(2).GetCount() - 1, 1);
  // The longest serie has three shots, so the table has three shot columns.
  EXPECT_EQ(card.ShotColumnCount(), 3);

  const std::vector<TCvReportPicture *> targets = Pictures(report, QStringLiteral("Targets"));
  ASSERT_EQ(targets.size(), 3u);
  // Targets stand 48 mm apart, four across the 192 mm width, each 0.5 mm narrower than its step:
  // 192 / 4 - 0.5 = 47.5.
  const double size = 192.0 / 4 - 0.5;
  for (size_t i = 0; i < targets.size(); ++i)
  {
    EXPECT_DOUBLE_EQ(targets[i]->GetLeft(), i * 48.0);
    EXPECT_DOUBLE_EQ(targets[i]->GetTop(), 0);
    EXPECT_DOUBLE_EQ(targets[i]->GetWidth(), size);
    EXPECT_TRUE(targets[i]->GetClipped());
  }
  // The band is 96 mm high, two rows of 48 mm, although three targets fill only the first row.
  EXPECT_DOUBLE_EQ(PreparedBand(report, QStringLiteral("Targets"))->GetHeight(), 96);

  // Shot columns from 8 mm, (W - 38) / N wide; rows 7 mm apart from 5 mm.
  const std::vector<TItemText> table = Texts(report, QStringLiteral("Shots"));
  // With three columns: (192 - 38) / 3 = 51.33 mm, so column 2 starts at 8 + 51.33 = 59.33.
  const double step = (192.0 - 38) / 3;
  for (int n = 1; n <= 3; ++n)
  {
    // The header row at top 5 holds one bold column number per column.
    const std::optional<TItemText> header = TextAt(table, 8 + (n - 1) * step, 5);
    ASSERT_TRUE(header) << n;
    EXPECT_EQ(header->Text, QString::number(n));
    EXPECT_TRUE(header->Bold);
  }
  // The second row, at 12 + 7 = 19, is the three-shot serie. Its second shot 9 has the divisor
  // 210.0 printed 4 mm lower in 6 point. The first row's second shot is a 10 without divisor, so
  // nothing stands at 12 + 4.
  const std::optional<TItemText> second = TextAt(table, 8 + step, 12 + 7);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Text, QStringLiteral("9"));
  const std::optional<TItemText> divisor = TextAt(table, 8 + step, 12 + 7 + 4);
  ASSERT_TRUE(divisor);
  EXPECT_EQ(divisor->Text, QStringLiteral("210.0"));
  EXPECT_EQ(divisor->Size, 6);
  EXPECT_FALSE(TextAt(table, 8 + step, 12 + 4)) << "a shot without divisor writes none";
  // The serie sum 10 + 9 + 8 = 27 is bold at 192 - 30 on the serie's row. The decimal sum place at
  // 192 - 15 stays empty on this card.
  const std::optional<TItemText> sum = TextAt(table, 192.0 - 30, 12 + 7);
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->Text, QStringLiteral("27"));
  EXPECT_TRUE(sum->Bold);
  EXPECT_FALSE(TextAt(table, 192.0 - 15, 12 + 7)) << "no decimal sum without decimal output";
  // The shot table band is at least 68 mm high, even with only three rows.
  EXPECT_GE(PreparedBand(report, QStringLiteral("Shots"))->GetHeight(), 68);

  const QStringList results = TextsOf(Texts(report, QStringLiteral("Results")));
  EXPECT_TRUE(results.contains(QStringLiteral("deler")));
  EXPECT_TRUE(results.contains(QStringLiteral("12.3    (55.5)"))) << results.join(u'|').toStdString();

  // Printed: one job under the card's title.
  card.Print(ActionConnection(), participant, false);
  const QString pdf = Output.filePath(QStringLiteral("Extra teiler series (grafisch).pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  // pdftotext folds runs of blanks into one.
  const QString text = PdfText(pdf).replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
  // The score form's top text, the participant's name, address and club, the discipline, class and
  // best results, after blanks were folded.
  for (const char *expected :
       {"Extra teilers", "Jansen, Piet", "Dorpsstraat 1", "6711 AA Ede", "De Roos - Ede", "PC + Plaats",
        "Luchtgeweer", "Deler", "Senioren A", "12.3 (55.5)"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PrintExtraSeriesTest, CardsChooseTheTextVariantWhenShotsLackPositions)
{
  // Each case builds an unlimited card for a fresh participant with 12 shots of 9 over two series.
  // With shot output 1, three shots without position (25 %) give the text variant and two (about
  // 17 %) do not. An empty serie counts as 0 %, while shot output 0 or the textOnly argument
  // always give text.
  const struct
  {
    const char *name;
    int withoutPosition; // of 12 shots; -1 stores no shots at all
    int shotOutput;
    bool textOnly;
    bool text;
  } cases[] = {
      {"3 of 12 without position", 3, 1, false, true},
      {"2 of 12 without position", 2, 1, false, false},
      {"no shots count as 0 %", -1, 1, false, false},
      {"shot output 0", 0, 0, false, true},
      {"text asked", 0, 1, true, true},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.name);
    // The case name doubles as last name, so each case updates and uses its own participant.
    const int participant = Participant(QString::fromLatin1(c.name));
    if (c.withoutPosition >= 0)
      for (int serie = 0; serie < 2; ++serie)
      {
        std::vector<TSerieShot> shots;
        for (int n = 0; n < 6; ++n)
          shots.push_back({9, serie * 6 + n >= c.withoutPosition});
        StoreUnlimitedSerie(participant, 100 + serie, shots);
      }
    else
      StoreUnlimitedSerie(participant, 100, {});
    ChangeScoreForm([&](TScoreFormSettings &s) { s.SetShotOutput(c.shotOutput); });
    TPrintExtraUnlimitedSeries card;
    TCvCustomReport report;
    Build(card, report, participant, c.textOnly);
    EXPECT_EQ(card.GetTextVariant(), c.text);
    // The text variant lays out no Targets band at all.
    EXPECT_EQ(PreparedBand(report, QStringLiteral("Targets")) == nullptr, c.text);
    EXPECT_EQ(card.GetTitle(), c.text ? QStringLiteral("Extra vaste baan (tekst)")
                                      : QStringLiteral("Extra vaste baan (grafisch)"));
  }
}

TEST_F(PrintExtraSeriesTest, NineSeriesShowEightWhileTheColumnsCountThemAll)
{
  const int participant = Participant();
  // Eight series of five shots, each summing 43. The ninth, of six tens, has the most shots and
  // sets six columns.
  for (int serie = 1; serie <= 8; ++serie)
    StoreUnlimitedSerie(participant, serie, Shots({10, 9, 8, 7, 9}));
  StoreUnlimitedSerie(participant, 9, Shots({10, 10, 10, 10, 10, 10}));

  TPrintExtraUnlimitedSeries card;
  TCvCustomReport report;
  Build(card, report, participant, false);
  EXPECT_EQ(card.SerieCount(), 9);
  EXPECT_EQ(card.ShotColumnCount(), 6);
  // Only eight targets are drawn, in two rows of four: the fifth starts the second row at top 48,
  // and the eighth stands at 3 * 48 = 144.
  EXPECT_EQ(Pictures(report, QStringLiteral("Targets")).size(), 8u);
  const std::vector<TCvReportPicture *> targets = Pictures(report, QStringLiteral("Targets"));
  EXPECT_DOUBLE_EQ(targets[4]->GetLeft(), 0);
  EXPECT_DOUBLE_EQ(targets[4]->GetTop(), 48);
  EXPECT_DOUBLE_EQ(targets[7]->GetLeft(), 144);

  // Eight rows below the header fill the 68 mm table exactly.
  const std::vector<TItemText> table = Texts(report, QStringLiteral("Shots"));
  // Rows are counted by their text at left 0. The lowest label sits at 5 + 7 * 8 = 61, and 61 + 7
  // ends the table at 68.
  double lowest = 0;
  int rows = 0;
  for (const TItemText &text : table)
    if (text.Left == 0)
    {
      ++rows;
      lowest = std::max(lowest, text.Top);
    }
  EXPECT_EQ(rows, 8);
  EXPECT_DOUBLE_EQ(lowest + 7, 68);
  EXPECT_DOUBLE_EQ(PreparedBand(report, QStringLiteral("Shots"))->GetHeight(), 68);
  // The eighth row at top 61 shows 43. Every serie but the one of six tens sums 10 + 9 + 8 + 7 + 9
  // = 43.
  EXPECT_EQ(TextAt(table, 192.0 - 30, 5 + 7 * 8)->Text, QStringLiteral("43"));
}

TEST_F(PrintExtraSeriesTest, UnlimitedCardListsTheTenBestSeriesInTenthsOfItsCategory)
{
  // Every category counts unlimited series in tenths, which switches the card to decimal output.
  Exec(QStringLiteral("UPDATE Categories SET UnlimitedSerieTenth = 1"));
  const int participant = Participant();
  // The one extra serie, 10.4 and 9.7: 20.1 in tenths and 10 + 9 = 19 in whole shots.
  StoreUnlimitedSerie(participant, 100, {{10.4}, {9.7}});
  // Ten derived series of one shot each, valued 1 to 10. They are not extra series, but they do
  // count for the best results line.
  for (int serie = 1; serie <= 10; ++serie)
    StoreUnlimitedSerie(participant, serie, Shots({double(serie)}), true);

  TPrintExtraUnlimitedSeries card;
  TCvCustomReport report;
  Build(card, report, participant, false);
  EXPECT_TRUE(card.GetDecimalOutput());
  ASSERT_EQ(card.SerieCount(), 1) << "derived series are not extra series";
  const QStringList results = TextsOf(Texts(report, QStringLiteral("Results")));
  EXPECT_TRUE(results.contains(QStringLiteral("onbeperkt")));
  // The ten best results, highest first: the extra serie's 20.1, then the derived 10 down to 2.
  // The derived 1 drops off as the eleventh.
  EXPECT_TRUE(results.contains(QStringLiteral("20.1  10.0  9.0  8.0  7.0  6.0  5.0  4.0  3.0  2.0")))
      << results.join(u'|').toStdString();

  const std::vector<TItemText> table = Texts(report, QStringLiteral("Shots"));
  // The first row at top 12 shows the first shot in tenths, the whole sum at 192 - 30 and the
  // tenths sum in brackets at 192 - 15.
  EXPECT_EQ(TextAt(table, 8, 12)->Text, QStringLiteral("10.4"));
  EXPECT_EQ(TextAt(table, 192.0 - 30, 12)->Text, QStringLiteral("19"));
  EXPECT_EQ(TextAt(table, 192.0 - 15, 12)->Text, QStringLiteral("[20.1]"));
}

TEST_F(PrintExtraSeriesTest, HeaderShowsProgramAndLaneOnlyWhenAsked)
{
  // Only this participant gets a lane: number 12 in program P7.
  const int withLane = Participant(QStringLiteral("Baan"));
  Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramCode, Description) VALUES "
                      "(1, %1, 'P7', 'Ochtend')")
           .arg(Competition));
  Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (1, 12, %1)")
           .arg(withLane));
  const int withoutLane = Participant(QStringLiteral("Zonder"));
  const int withoutClass = Participant(QStringLiteral("Klasloos"));
  // A participant without a class.
  Exec(QStringLiteral("UPDATE Participants SET ClassID = NULL WHERE ParticipantID = %1").arg(withoutClass));

  // Builds a text-only divisor card for the participant, who has no series, and returns the
  // header's texts.
  const auto header = [this](int participant)
  {
    TPrintExtraDivisorSeries card;
    TCvCustomReport report;
    Build(card, report, participant, true);
    return TextsOf(Texts(report, QStringLiteral("Header")));
  };
  QStringList texts = header(withLane);
  EXPECT_TRUE(texts.contains(QStringLiteral("P7")));
  EXPECT_TRUE(texts.contains(QStringLiteral("12")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Deler")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Senioren A")));
  // Without a lane, the program and the lane each show "-".
  EXPECT_EQ(header(withoutLane).count(QStringLiteral("-")), 2);
  EXPECT_TRUE(header(withoutClass).contains(QStringLiteral("-")));

  // With ShowSerie and ShowLane off, neither the program code nor the lane number is in the
  // header, even for the participant who has both.
  ChangeScoreForm(
      [](TScoreFormSettings &s)
      {
        s.SetShowSerie(false);
        s.SetShowLane(false);
      });
  texts = header(withLane);
  EXPECT_FALSE(texts.contains(QStringLiteral("P7")));
  EXPECT_FALSE(texts.contains(QStringLiteral("12")));
}

TEST_F(PrintExtraSeriesTest, ZoomFollowsTheZoomTypeAndNeverPassesMaxZoom)
{
  const int participant = Participant();
  // Serie 1 is a positioned 9 and an unpositioned 8, serie 2 a positioned 10 and 7, and serie 3 a
  // single 10 without position.
  StoreUnlimitedSerie(participant, 1, {{9}, {8, false}});
  StoreUnlimitedSerie(participant, 2, Shots({10, 7}));
  StoreUnlimitedSerie(participant, 3, Shots({10}, false));
  // ztCompleteSerie gives each serie ring 5. ztPer10Serie gives ring 7 to serie 1 and ring 5 to
  // serie 2, and 0 to serie 3, whose only shot has no position. A max zoom of 6 caps serie 1 at 6,
  // and ztNone gives 0 throughout.
  const struct
  {
    int zoomType;
    int maxZoom;
    std::vector<int> rings;
  } cases[] = {
      {ztCompleteSerie, 10, {5, 5, 5}},
      {ztPer10Serie, 10, {7, 5, 0}},
      {ztPer10Serie, 6, {6, 5, 0}},
      {ztNone, 10, {0, 0, 0}},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.zoomType << " " << c.maxZoom);
    ChangeScoreForm(
        [&](TScoreFormSettings &s)
        {
          s.SetZoomType(c.zoomType);
          s.SetMaxZoom(c.maxZoom);
        });
    TPrintExtraUnlimitedSeries card;
    TCvCustomReport report;
    Build(card, report, participant, false);
    // ZoomRing is read per serie index after the build.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(card.ZoomRing(i), c.rings[i]) << i;
  }
}

TEST_F(PrintExtraSeriesTest, LogoAndSignaturesFollowTheSettings)
{
  const int participant = Participant();
  StoreDivisorSerie(participant, {{10, true, 20.0}});
  // A readable 40 by 20 pixel logo, and beside it a file that bears the .png name but holds plain
  // text.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  const QString logoFile = Output.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(logo.save(logoFile));
  const QString brokenFile = Output.filePath(QStringLiteral("broken.png"));
  {
    QFile broken(brokenFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
  }

  // Each call changes the settings, then builds a fresh card. The report is returned on the heap
  // so its prepared pages outlive the lambda.
  const auto build = [&](const QString &image, bool sign)
  {
    ChangeScoreForm(
        [&](TScoreFormSettings &s)
        {
          s.SetDesignImage(image);
          s.SetShowSign(sign);
        });
    auto report = std::make_unique<TCvCustomReport>();
    TPrintExtraDivisorSeries card;
    Build(card, *report, participant, false);
    return report;
  };
  std::unique_ptr<TCvCustomReport> report = build(logoFile, true);
  const std::vector<TCvReportPicture *> pictures = Pictures(*report, QStringLiteral("DesignImage"));
  ASSERT_EQ(pictures.size(), 1u);
  // The 2:1 logo is drawn 30 mm high and 60 mm wide, right aligned within the 192 mm width.
  EXPECT_DOUBLE_EQ(pictures[0]->GetHeight(), 30);
  EXPECT_DOUBLE_EQ(pictures[0]->GetWidth(), 60);
  EXPECT_DOUBLE_EQ(pictures[0]->GetLeft(), 192.0 - 60);
  const QStringList signatures = TextsOf(Texts(*report, QStringLiteral("Signature")));
  EXPECT_TRUE(signatures.contains(QStringLiteral("Handtekening griffier :")));
  EXPECT_TRUE(signatures.contains(QStringLiteral("Handtekening schutter :")));

  // With an unreadable image and signing off, no picture is drawn and the Signature band is left
  // out, while the text footer still prints.
  report = build(brokenFile, false);
  EXPECT_TRUE(Pictures(*report, QStringLiteral("DesignImage")).empty());
  EXPECT_EQ(PreparedBand(*report, QStringLiteral("Signature")), nullptr);
  EXPECT_NE(PreparedBand(*report, QStringLiteral("TextFooter")), nullptr) << "the card still prints";

  // A file that does not exist leaves out the DesignImage band itself.
  report = build(Output.filePath(QStringLiteral("missing.png")), false);
  EXPECT_EQ(PreparedBand(*report, QStringLiteral("DesignImage")), nullptr);
}

TEST_F(PrintExtraSeriesTest, ACardShowsNothingOfTheCardBefore)
{
  // One card object builds two reports, the second for a participant id 1000 higher, which has no
  // stored series here.
  TPrintExtraDivisorSeries card;
  TCvCustomReport report;
  const int participant = Participant();
  StoreDivisorSerie(participant, {{10, true, 20.0}});
  Build(card, report, participant, false);
  TCvCustomReport second;
  Build(card, second, participant + 1000, false);
  // The second build starts from nothing: no series and no name left over from the first
  // participant.
  EXPECT_EQ(card.SerieCount(), 0);
  EXPECT_FALSE(TextsOf(Texts(second, QStringLiteral("Header"))).contains(QStringLiteral("Jansen, Piet")));
}

} // namespace print_extra_series_test
