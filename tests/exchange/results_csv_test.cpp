/*
 * Tests the text that TExportResultListsAsCsv builds for in-memory result-list trees, called
 * through BuildText so nothing touches the disk. PersonalTree builds one personal list with two
 * rows and a footer line. Csv runs a writer with a fixed competition title, after an optional
 * lambda has set its options, and Lines splits the text at CR LF. The first eight lines are the
 * title and heading lines, so the first data row sits at index 8 in most tests. Whole lines are
 * compared, so a column that is added, dropped or moved shows as a changed string.
 */
#include <gtest/gtest.h>

#include "exchange/export_result_lists_csv.h"
#include "result_tree.h"

namespace results_csv_test
{

namespace
{
// Row one has a prize, three series, inner tens and remarks. Row two has no prize and no remarks.
// The footer line ends up after the rows.
TPersonalList &PersonalTree(TDisciplineTypeList &tree)
{
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("Personen"),
                                               QStringLiteral("Luchtgeweer"), QStringLiteral("Senioren A"));
  AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                        .Name = QStringLiteral("Jansen, Piet"),
                        .Club = QStringLiteral("SV Doel - Ede"),
                        .Series = {QStringLiteral("98"), QStringLiteral("97"), QStringLiteral("99")},
                        .Total = QStringLiteral("294"),
                        .Prize = true,
                        .StartNumber = QStringLiteral("12"),
                        .License = QStringLiteral("1234567"),
                        .ClubLicense = QStringLiteral("9876"),
                        .InnerTens = QStringLiteral("20"),
                        .Remarks = QStringLiteral("PR")});
  AddPersonalRow(list, {.Rank = QStringLiteral("2"),
                        .Name = QStringLiteral("Smit, Anna"),
                        .Club = QStringLiteral("SV Doel - Ede"),
                        .Series = {QStringLiteral("90"), QStringLiteral("91"), QStringLiteral("92")},
                        .Total = QStringLiteral("273"),
                        .StartNumber = QStringLiteral("14"),
                        .License = QStringLiteral("7654321"),
                        .ClubLicense = QStringLiteral("9876"),
                        .InnerTens = QStringLiteral("8")});
  list.Footer << QStringLiteral("Scheidsrechter: K. de Vries");
  return list;
}

// A default-constructed std::function is empty, so options is called only when a test passes one.
QString Csv(const TDisciplineTypeList &tree,
            const std::function<void(TExportResultListsAsCsv &)> &options = {})
{
  TExportResultListsAsCsv writer;
  writer.CompetitionTitle = QStringLiteral("Clubkampioenschap");
  if (options)
    options(writer);
  return writer.BuildText(tree);
}
} // namespace

// The structure lines, the rows with only their filled series, and the
// footer block; the name's comma quotes it only when the comma delimits.
TEST(ResultsCsv, TheFileOfOneListWithEitherDelimiter)
{
  TDisciplineTypeList tree;
  PersonalTree(tree);
  // Default row columns: prize mark, rank, start number, license, name, club license, club,
  // series, total, remarks and a trailing empty field. Inner tens is not among them. Structure
  // lines have one leading empty field, and the footer block wraps its text between ";;" lines.
  EXPECT_EQ(Csv(tree).toStdString(), ";Clubkampioenschap\r\n"
                                     ";\r\n"
                                     ";\r\n"
                                     ";Personen\r\n"
                                     ";\r\n"
                                     ";\r\n"
                                     ";Luchtgeweer Senioren A\r\n"
                                     ";\r\n"
                                     "*;1;12;1234567;Jansen, Piet;9876;SV Doel - Ede;98;97;99;294;PR;\r\n"
                                     ";2;14;7654321;Smit, Anna;9876;SV Doel - Ede;90;91;92;273;;\r\n"
                                     ";;\r\n"
                                     ";Scheidsrechter: K. de Vries;\r\n"
                                     ";;\r\n");
  const QStringList comma =
      Lines(Csv(tree, [](TExportResultListsAsCsv &w) { w.Delimiter = QStringLiteral(","); }));
  // Thirteen lines: eight heading lines, two rows and three footer lines.
  ASSERT_EQ(comma.size(), 13);
  EXPECT_EQ(comma.at(6).toStdString(), ",Luchtgeweer Senioren A");
  EXPECT_EQ(comma.at(8).toStdString(), "*,1,12,1234567,\"Jansen, Piet\",9876,SV Doel - Ede,98,97,99,294,PR,");
}

// A decimal comma written by the builder is part of the value: with the comma
// as delimiter the value is quoted.
TEST(ResultsCsv, AQuoteIsDoubledAndADecimalCommaQuotesTheValue)
{
  TDisciplineTypeList tree;
  TPersonalList &list = PersonalTree(tree);
  list.GetItem(0)->Remarks = QStringLiteral("\"DNF\" na 2");
  list.GetItem(0)->Total = QStringLiteral("294,5");
  // With the semicolon delimiter the comma in "294,5" needs no quotes. The quotes in the remark
  // force quoting and are doubled.
  EXPECT_EQ(Lines(Csv(tree)).at(8).toStdString(),
            "*;1;12;1234567;Jansen, Piet;9876;SV Doel - Ede;98;97;99;294,5;\"\"\"DNF\"\" na 2\";");
  EXPECT_EQ(Lines(Csv(tree, [](TExportResultListsAsCsv &w) { w.Delimiter = QStringLiteral(","); }))
                .at(8)
                .toStdString(),
            "*,1,12,1234567,\"Jansen, Piet\",9876,SV Doel - Ede,98,97,99,\"294,5\",\"\"\"DNF\"\" na 2\",");
}

TEST(ResultsCsv, ThePrizeMarkFollowsThePrizeAndThePreferenceOption)
{
  struct TCase
  {
    bool Prize;
    int Preference;
    bool Option;
    const char *Mark;
  };
  // The letter appears only with the option on and a nonzero preference: 1 gives "a" and 2 gives
  // "b". Without a prize the field is empty whatever the preference.
  for (const TCase &c : {TCase{true, 0, false, "*"}, TCase{true, 1, true, "a"}, TCase{true, 2, true, "b"},
                         TCase{true, 2, false, "*"}, TCase{true, 0, true, "*"}, TCase{false, 2, true, ""},
                         TCase{false, 0, false, ""}})
  {
    SCOPED_TRACE(testing::Message() << c.Prize << ' ' << c.Preference << ' ' << c.Option);
    TDisciplineTypeList tree;
    TPersonalList &list = PersonalTree(tree);
    list.GetItem(0)->Prize = c.Prize;
    list.GetItem(0)->PricePreference = c.Preference;
    const QString line =
        Lines(Csv(tree, [&](TExportResultListsAsCsv &w) { w.IncludingPersonalPricePreference = c.Option; }))
            .at(8);
    // Section 0 is the first field, the prize mark.
    EXPECT_EQ(line.section(u';', 0, 0).toStdString(), c.Mark);
  }
}

TEST(ResultsCsv, StartNumberLicenceAndInnerTenColumnsFollowTheirOptions)
{
  struct TCase
  {
    bool StartNumber;
    bool License;
    bool InnerTens;
    const char *Row;
  };
  // The start number follows the rank, and the license follows it. The club license comes after
  // the name, and inner tens sits between the last series and the total.
  for (const TCase &c :
       {TCase{false, false, false, "*;1;Jansen, Piet;SV Doel - Ede;98;97;99;294;PR;"},
        TCase{true, false, true, "*;1;12;Jansen, Piet;SV Doel - Ede;98;97;99;20;294;PR;"},
        TCase{false, true, false, "*;1;1234567;Jansen, Piet;9876;SV Doel - Ede;98;97;99;294;PR;"},
        TCase{true, true, true, "*;1;12;1234567;Jansen, Piet;9876;SV Doel - Ede;98;97;99;20;294;PR;"}})
  {
    TDisciplineTypeList tree;
    PersonalTree(tree);
    const QString line = Lines(Csv(tree,
                                   [&](TExportResultListsAsCsv &w)
                                   {
                                     w.IncludingStartNumber = c.StartNumber;
                                     w.IncludingLicense = c.License;
                                     w.IncludingInnerTens = c.InnerTens;
                                   }))
                             .at(8);
    EXPECT_EQ(line.toStdString(), c.Row);
  }
}

TEST(ResultsCsv, AStageRowHasItsStageTotalsOrItsStageSeries)
{
  TDisciplineTypeList tree;
  TPersonalList &list = PersonalTree(tree);
  TPersonalItem &row = *list.GetItem(0);
  for (const auto &[total, first, second] : {std::tuple{"190", "95", "95"}, std::tuple{"188", "94", "94"}})
  {
    TStageItem *stage = row.Stages.Add();
    stage->StageTotal = QString::fromLatin1(total);
    stage->Series[1] = QString::fromLatin1(first);
    stage->Series[2] = QString::fromLatin1(second);
  }
  row.Total = QStringLiteral("378");
  const auto options = [](bool series)
  {
    return [series](TExportResultListsAsCsv &w)
    {
      w.IncludingStartNumber = false;
      w.IncludingLicense = false;
      w.ExportSeriesFromStages = series;
    };
  };
  // Without ExportSeriesFromStages, the stage totals 190 and 188 take the place of the row's own
  // series 98, 97 and 99. With it, each stage's series follow in turn: 95, 95, 94, 94.
  EXPECT_EQ(Lines(Csv(tree, options(false))).at(8).toStdString(),
            "*;1;Jansen, Piet;SV Doel - Ede;190;188;378;PR;");
  EXPECT_EQ(Lines(Csv(tree, options(true))).at(8).toStdString(),
            "*;1;Jansen, Piet;SV Doel - Ede;95;95;94;94;378;PR;");
}

TEST(ResultsCsv, ATeamRowIsFollowedByItsMembersAndATeamFinalRowIsNot)
{
  TDisciplineTypeList tree;
  TTeamList &list =
      AddList<TTeamList>(tree, QStringLiteral("Teams"), QStringLiteral("Luchtgeweer"), QString());
  TTeamItem *team = list.Add();
  team->Rank = QStringLiteral("1");
  team->TeamName = QStringLiteral("Doel 1");
  team->Prize = true;
  team->Series[1] = QStringLiteral("290");
  team->Series[2] = QStringLiteral("291");
  team->InnerTens = QStringLiteral("30");
  team->Total = QStringLiteral("581");
  for (const char *name : {"Jansen, Piet", "Smit, Anna"})
  {
    TTeamParticipantItem *member = team->Members.Add();
    member->Name = QString::fromLatin1(name);
    member->RegisterCode = QStringLiteral("7");
    member->License = QStringLiteral("111");
    member->Series[1] = QStringLiteral("97");
    member->InnerTens = QStringLiteral("4");
    member->Total = QStringLiteral("97");
  }
  TTeamItem *finalTeam = list.Add();
  finalTeam->Rank = QStringLiteral("2");
  finalTeam->TeamName = QStringLiteral("Doel 2");
  // Each final sum holds its own label, so the row shows which sum lands in which column.
  finalTeam->Final.Present = true;
  finalTeam->Final.SecondSum1_10 = QStringLiteral("s5");
  finalTeam->Final.TeamSum10 = QStringLiteral("s10");
  finalTeam->Final.SetSum(1, 30, QStringLiteral("s15"));
  finalTeam->Final.TeamSum17 = QStringLiteral("s17");
  finalTeam->Final.TeamSum19 = QStringLiteral("s19");
  finalTeam->Final.SetSum(1, 42, QStringLiteral("s21"));
  finalTeam->Final.FinalTotal = QStringLiteral("F");
  // This member of a final team is expected to produce no line.
  finalTeam->Members.Add()->Name = QStringLiteral("Niet getoond");

  const QStringList lines = Lines(Csv(tree, [](TExportResultListsAsCsv &w) { w.IncludingInnerTens = true; }));
  // Twelve lines: eight headings and four rows. An empty footer adds no footer block.
  ASSERT_EQ(lines.size(), 12);
  // The team row has empty start number and license fields, then its series, inner tens (option
  // on), total and empty trailing fields.
  EXPECT_EQ(lines.at(8).toStdString(), "*;1;;;Doel 1;290;291;30;581;;");
  // A member line leaves the prize mark and rank fields empty and shows its register code,
  // license, one series, inner tens and total.
  EXPECT_EQ(lines.at(9).toStdString(), ";;7;111;Jansen, Piet;97;4;97;");
  EXPECT_EQ(lines.at(10).toStdString(), ";;7;111;Smit, Anna;97;4;97;");
  // The final team's row carries the final sums in place of series, then the final total.
  EXPECT_EQ(lines.at(11).toStdString(), ";2;;;Doel 2;s5;s10;s15;s17;s19;s21;;F;;");
}

TEST(ResultsCsv, TheOtherListKindsHaveTheirOwnRows)
{
  TDisciplineTypeList tree;
  // Each list sits in its own discipline type. Seven heading lines plus one row step the row index
  // by eight: 8, 16, 24, 32.
  auto &unlimited = AddList<TUnlimitedSerieList>(tree, QStringLiteral("U"), QStringLiteral("D"), QString());
  TUnlimitedSerieItem *u = unlimited.Add();
  u->Prize = true;
  u->Rank = QStringLiteral("1");
  u->Name = QStringLiteral("N");
  u->ClubName = QStringLiteral("C");
  for (int s = 1; s <= 5; ++s)
    u->Series.at(static_cast<size_t>(s)) = QString::number(s);
  u->Total = QStringLiteral("T");
  auto &championship = AddList<TChampionshipList>(tree, QStringLiteral("K"), QStringLiteral("D"), QString());
  championship.Add()->Total = QStringLiteral("T");
  auto &interval = AddList<TIntervalList>(tree, QStringLiteral("I"), QStringLiteral("D"), QString());
  TIntervalItem *i = interval.Add();
  i->IntervalPrize = true;
  i->Series[1] = QStringLiteral("1");
  i->Series[2] = QStringLiteral("2");
  i->Total = QStringLiteral("T");
  auto &divisor = AddList<TDivisorList>(tree, QStringLiteral("V"), QStringLiteral("D"), QString());
  TDivisorItem *d = divisor.Add();
  d->DivisorScore2 = QStringLiteral("2");
  d->DivisorScore5 = QStringLiteral("5");
  d->DivisorScore = QStringLiteral("B");
  divisor.Footer << QStringLiteral("voet");

  const QStringList lines = Lines(Csv(tree,
                                      [](TExportResultListsAsCsv &w)
                                      {
                                        w.IncludingStartNumber = false;
                                        w.IncludingLicense = false;
                                      }));
  // Five series, an empty field, then the total.
  EXPECT_EQ(lines.at(8).toStdString(), "*;1;N;C;1;2;3;4;5;;T;");
  EXPECT_EQ(lines.at(16).toStdString(), ";;;;T;");
  // The interval prize sets the "*" mark.
  EXPECT_EQ(lines.at(24).toStdString(), "*;;;;1;2;T;");
  EXPECT_EQ(lines.at(32).toStdString(), ";;;;2;;;5;;;B;");
  // Only the divisor list has a footer, so the file ends with its three-line block.
  EXPECT_EQ(lines.mid(33).join(u'|').toStdString(), ";;|;voet;|;;");
}

// The final detail lines of each final type, with every shot, cumulative and
// sum named by its number so that a misplaced value shows at once.
TEST(ResultsCsv, FinalDetailLinesPerFinalType)
{
  struct TCase
  {
    int Type;
    bool SecondLine;
    std::vector<const char *> Lines;
  };
  const std::vector<TCase> cases = {
      {3,
       false,
       {";;;;;c3;c6;c8;c10;c12;c14;c16;c18;c20;F;T;", ";;;;;s1;s4;s7;s9;s11;s13;s15;s17;s19;;;",
        ";;;;;s2;s5;s8;s10;s12;s14;s16;s18;s20;;;", ";;;;;s3;s6;;;;;;;;;;"}},
      {4,
       false,
       {";;;;;c15;c30;c40;c41;c42;c43;c44;c45;F;T;", ";;;;;1-5;16-20;31-35;s41;s42;s43;s44;s45;;;",
        ";;;;;6-10;21-25;36-40;;;;;;;;", ";;;;;11-15;26-30;;;;;;;;;"}},
      {5,
       false,
       {";;;;;c10;c12;c14;c16;c18;c20;c22;c24;;F;T;", ";;;;;1-5;s11;s13;s15;s17;s19;s21;s23;;;;",
        ";;;;;6-10;s12;s14;s16;s18;s20;s22;s24;;;;"}},
      {1, false, {";;;;s1;s2;s3;s4;s5;s6;s7;s8;s9;s10;F;T;"}},
      {1, true, {";;;;s1;s2;s3;s4;s5;s6;s7;s8;s9;s10;", ";;;;s11;s12;s13;s14;s15;s16;s17;s18;s19;s20;F;T;"}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.Type << (c.SecondLine ? " with shot 11" : ""));
    TDisciplineTypeList tree;
    TPersonalItem &row = *PersonalTree(tree).GetItem(0);
    TFinalItem &final = row.Final;
    final.Present = true;
    final.FinalType = c.Type;
    final.FinalTotal = QStringLiteral("F");
    final.Total = QStringLiteral("T");
    for (int n = 1; n <= 45; ++n)
    {
      // A type 1 final without the second line gets only shots 1–10. Every cumulative sum from
      // shot 1 is "cn", and each five-shot block from 1–5 up to 36–40 is "a-b".
      if (n <= 10 || c.SecondLine || c.Type != 1)
        final.SetShot(n, QStringLiteral("s%1").arg(n));
      final.SetSum(1, n, QStringLiteral("c%1").arg(n));
    }
    for (int last = 5; last <= 40; last += 5)
      final.SetSum(last - 4, last, QStringLiteral("%1-%2").arg(last - 4).arg(last));
    const QStringList lines = Lines(Csv(tree));
    QStringList expected;
    for (const char *line : c.Lines)
      expected << QString::fromLatin1(line);
    // The detail lines start right after the row at index 8.
    EXPECT_EQ(lines.mid(9, expected.size()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // The second competitor's row follows the last detail line directly, so no extra detail line
    // was written.
    EXPECT_TRUE(lines.at(9 + expected.size()).startsWith(u";2;"));
  }
}

TEST(ResultsCsv, TheFinalTotalIsLeftOutWhenItReadsAsTheTotal)
{
  TDisciplineTypeList tree;
  TFinalItem &final = PersonalTree(tree).GetItem(0)->Final;
  final.Present = true;
  final.FinalType = 2;
  final.FinalTotal = QStringLiteral("101,2");
  final.Total = QStringLiteral("101,2");
  // With the final total equal to the total, the single value is written once, at the end of the
  // detail line.
  EXPECT_EQ(Lines(Csv(tree)).at(9).toStdString(), ";;;;;;;;;;;;;;;101,2;");
}

// A period competition of one club has no club columns; the round header
// comes before the first row of the file only, and period lists have no
// footer.
TEST(ResultsCsv, APeriodCompetitionOfOneClub)
{
  TDisciplineTypeList tree;
  for (const char *group : {"Senioren", "Junioren"})
  {
    TPersonalList &list =
        AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString::fromLatin1(group));
    TPersonalItem *row = AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                                               .Name = QStringLiteral("Jansen, Piet"),
                                               .Club = QStringLiteral("SV Doel"),
                                               .Total = QStringLiteral("570"),
                                               .StartNumber = QStringLiteral("3"),
                                               .License = QStringLiteral("L")});
    row->PeriodAverage = QStringLiteral("190,0");
    for (const auto &[round, total] : {std::pair{"1", "189"}, std::pair{"2", "190"}, std::pair{"3", "191"}})
    {
      TRoundItem *item = row->Rounds.Add();
      item->Round = QString::fromLatin1(round);
      item->Total = QString::fromLatin1(total);
    }
    list.Footer << QStringLiteral("niet in een periode");
  }
  // The competition kind this test treats as a period competition.
  const auto period = [](TExportResultListsAsCsv &w) { w.CompetitionKind = 1; };
  const QStringList lines = Lines(Csv(tree, period));
  // The footer lines of both lists are left out.
  EXPECT_EQ(lines.filter(QStringLiteral("niet in een periode")).size(), 0);
  // Only one round header, though there are two lists.
  EXPECT_EQ(lines.filter(QStringLiteral(";;;;1;2;3;;")).size(), 1);
  EXPECT_EQ(lines.at(8).toStdString(), ";;;;1;2;3;;");
  // Rank, start number, license, name, round totals, total, period average: no prize mark field
  // and no club columns.
  EXPECT_EQ(lines.at(9).toStdString(), "1;3;L;Jansen, Piet;189;190;191;570;190,0;");

  // A second club brings the club columns back.
  static_cast<TPersonalList *>(
      tree.GetItem(1)->Disciplines.GetItem(0)->CategoryClasses.GetItem(0)->List.get())
      ->GetItem(0)
      ->ClubName = QStringLiteral("SV Raak");
  const QStringList two = Lines(Csv(tree, period));
  // The header gains two empty fields for the club license and club columns, which the row fills
  // with an empty club license and the club.
  EXPECT_EQ(two.at(8).toStdString(), ";;;;;;1;2;3;;");
  EXPECT_EQ(two.at(9).toStdString(), "1;3;L;Jansen, Piet;;SV Doel;189;190;191;570;190,0;");
}

TEST(ResultsCsv, AListWithoutRowsKeepsItsStructureAndFooter)
{
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  list.Footer << QStringLiteral("voet");
  EXPECT_EQ(Csv(tree).toStdString(),
            ";Clubkampioenschap\r\n;\r\n;\r\n;P\r\n;\r\n;\r\n;LG\r\n;\r\n;;\r\n;voet;\r\n;;\r\n");
  TDisciplineTypeList empty;
  // With no discipline types only the title line is written.
  EXPECT_EQ(Csv(empty).toStdString(), ";Clubkampioenschap\r\n");
}

} // namespace results_csv_test
