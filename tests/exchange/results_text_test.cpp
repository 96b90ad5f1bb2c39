#include <gtest/gtest.h>

#include "exchange/export_result_lists_text.h"
#include "result_tree.h"

namespace results_text_test
{

namespace
{
QString Blanks(int count)
{
  return QString(count, u' ');
}

// Right-aligned in width, then the blank after every column.
QString R(const QString &value, int width)
{
  // Example: R("98", 5) gives three blanks, "98" and the separator, six characters in all, the
  // same as Column("98", 5, true) further down.
  return Blanks(width - value.size()) + value + u' ';
}
} // namespace

TEST(ResultsText, RankColumnMarksAWinnerInItsFirstCharacter)
{
  // Rank text, prize flag and the four characters the rank column must become.
  struct TCase
  {
    const char *Rank;
    bool Prize;
    const char *Column;
  };
  // The rank takes three characters, right-aligned, and a prize overwrites the first of them with
  // '*'. So "100" with a prize becomes "*00", "1000" keeps only "100", and an empty rank with a
  // prize is a star and three blanks.
  for (const TCase &c : {TCase{"1", true, "* 1 "}, TCase{"1", false, "  1 "}, TCase{"100", true, "*00 "},
                         TCase{"12", false, " 12 "}, TCase{"1000", false, "100 "}, TCase{"", true, "*   "}})
    EXPECT_EQ(TExportResultListsAsText::RankColumn(QString::fromLatin1(c.Rank), c.Prize).toStdString(),
              c.Column)
        << c.Rank;
}

TEST(ResultsText, ColumnsArePaddedOrCutToTheirWidth)
{
  const QString club40 = QStringLiteral("Schietvereniging De Goede Korrel - Ermelo");
  // The club name holds 41 characters, as asserted; only its first 40 are used below.
  ASSERT_EQ(club40.size(), 41);
  const QString exact40 = club40.left(40);
  // A value longer than its width is cut to width minus two and ends in "..": the 40 characters at
  // width 38 keep 36, then ".. ".
  EXPECT_EQ(TExportResultListsAsText::Column(exact40, 38, false).toStdString(),
            (exact40.left(36) + QStringLiteral(".. ")).toStdString());
  // A value exactly as long as the width stays whole, followed by the blank.
  EXPECT_EQ(TExportResultListsAsText::Column(exact40.left(38), 38, false).toStdString(),
            (exact40.left(38) + u' ').toStdString());
  // true right-aligns and false left-aligns; both pad to width 5 and add the separator.
  EXPECT_EQ(TExportResultListsAsText::Column(QStringLiteral("98"), 5, true).toStdString(), "   98 ");
  EXPECT_EQ(TExportResultListsAsText::Column(QStringLiteral("ab"), 5, false).toStdString(), "ab    ");
}

TEST(ResultsText, TheFileOfAPersonalAndATeamList)
{
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("Personen"), QStringLiteral("LG"),
                                               QStringLiteral("Senioren"));
  const QString club = QStringLiteral("Schietvereniging De Goede Korrel - Erme");
  // At 39 characters the club is one longer than its 38-character column, so the row below shows
  // it cut.
  ASSERT_EQ(club.size(), 39);
  AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                        .Name = QStringLiteral("Jansen, Piet"),
                        .Club = club,
                        .Series = {QStringLiteral("98"), QStringLiteral("97"), QStringLiteral("99")},
                        .Total = QStringLiteral("294"),
                        .Prize = true,
                        .InnerTens = QStringLiteral("20")});
  // The footer line does not appear anywhere in the expected text.
  list.Footer << QStringLiteral("geen voet in de tekst");
  TTeamList &teams = AddList<TTeamList>(tree, QStringLiteral("Teams"), QStringLiteral("LG"), QString());
  TTeamItem *team = teams.Add();
  team->Rank = QStringLiteral("2");
  team->TeamName = QStringLiteral("Doel 1");
  team->Series[1] = QStringLiteral("290");
  team->Total = QStringLiteral("290");
  TTeamParticipantItem *member = team->Members.Add();
  member->Name = QStringLiteral("Smit, Anna");
  member->Series[1] = QStringLiteral("97");
  member->InnerTens = QStringLiteral("3");
  member->Total = QStringLiteral("97");

  TExportResultListsAsText writer;
  writer.CompetitionTitle = QStringLiteral("Clubkampioenschap");
  writer.IncludingInnerTens = true;
  // Title, two blank lines, list title, two blank lines, the discipline with its category and one
  // blank line come before the rows. The personal row has rank, name padded to 29 with its blank,
  // the club cut to 36 plus "..", three series, inner tens "20" and the total at width 6. The team
  // list has no category, so its header line is "LG" alone. Member lines are indented four blanks
  // in place of the rank.
  const QString expected =
      QStringLiteral("Clubkampioenschap\r\n\r\n\r\nPersonen\r\n\r\n\r\nLG Senioren\r\n\r\n") +
      QStringLiteral("* 1 Jansen, Piet") + Blanks(17) + club.left(36) + QStringLiteral(".. ") + R("98", 5) +
      R("97", 5) + R("99", 5) + R("20", 5) + R("294", 6) + QStringLiteral("\r\n") +
      QStringLiteral("\r\n\r\nTeams\r\n\r\n\r\nLG\r\n\r\n") + QStringLiteral("  2 Doel 1") + Blanks(33) +
      R("290", 5) + Blanks(6) + R("290", 6) + QStringLiteral("\r\n") + Blanks(4) +
      QStringLiteral("Smit, Anna") + Blanks(29) + R("97", 5) + R("3", 5) + R("97", 6) +
      QStringLiteral("\r\n");
  EXPECT_EQ(writer.BuildText(tree).toStdString(), expected.toStdString());
}

TEST(ResultsText, FinalLinesOfTypesThreeFiveAndTheOthers)
{
  struct TCase
  {
    int Type;
    bool SecondLine;
    QStringList Lines;
  };
  // Each line of types 3 and 5 begins with these nine blanks.
  const QString start = Blanks(9);
  // One cell per text, each right-aligned at width 5 with its blank.
  const auto values = [](std::initializer_list<const char *> texts)
  {
    QString line;
    for (const char *text : texts)
      line += R(QString::fromLatin1(text), 5);
    return line;
  };
  // A four-blank indent, then cells four characters wide, one per shot from first to last.
  const auto shots = [](int first, int last)
  {
    QString line = Blanks(4);
    for (int n = first; n <= last; ++n)
      line += R(QStringLiteral("s%1").arg(n), 4);
    return line;
  };
  // Type 3 heads each column with a cumulative sum, with three shots under c3 and c6 and two under
  // each later sum, then F and T. Type 5 shows the group sums "1-5" and "6-10" under c10, then
  // pairs of shots. Type 4 shows ten shots on one line. Type 1 shows twenty on two lines, with F
  // and T after the second.
  const std::vector<TCase> cases = {
      {3,
       false,
       {start + values({"c3", "c6", "c8", "c10", "c12", "c14", "c16", "c18", "c20", "F", "T"}),
        start + values({"s1", "s4", "s7", "s9", "s11", "s13", "s15", "s17", "s19", "", ""}),
        start + values({"s2", "s5", "s8", "s10", "s12", "s14", "s16", "s18", "s20", "", ""}),
        start + values({"s3", "s6", "", "", "", "", "", "", "", "", ""})}},
      {5,
       false,
       {start + values({"c10", "c12", "c14", "c16", "c18", "c20", "c22", "c24", "", "F", "T"}),
        start + values({"1-5", "s11", "s13", "s15", "s17", "s19", "s21", "s23", "", "", ""}),
        start + values({"6-10", "s12", "s14", "s16", "s18", "s20", "s22", "s24", "", "", ""})}},
      {4, false, {shots(1, 10) + values({"F", "T"})}},
      {1, true, {shots(1, 10), shots(11, 20) + values({"F", "T"})}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.Type);
    TDisciplineTypeList tree;
    TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
    TFinalItem &final =
        AddPersonalRow(list, {.Rank = QStringLiteral("1"), .Total = QStringLiteral("T")})->Final;
    final.Present = true;
    final.FinalType = c.Type;
    final.FinalTotal = QStringLiteral("F");
    final.Total = QStringLiteral("T");
    // Sums c1 to c45 and all 45 shots are stored, except that type 4 without a second line gets
    // only shots 1 to 10. The expected lines then show which of them each type picks.
    for (int n = 1; n <= 45; ++n)
    {
      if (n <= 10 || c.SecondLine || c.Type != 4)
        final.SetShot(n, QStringLiteral("s%1").arg(n));
      final.SetSum(1, n, QStringLiteral("c%1").arg(n));
    }
    // Group sums over 1-5, 6-10 and so on up to 36-40.
    for (int last = 5; last <= 40; last += 5)
      final.SetSum(last - 4, last, QStringLiteral("%1-%2").arg(last - 4).arg(last));
    TExportResultListsAsText writer;
    const QStringList lines = Lines(writer.BuildText(tree));
    EXPECT_EQ(lines.mid(9).join(u'\n').toStdString(), c.Lines.join(u'\n').toStdString());
  }
}

TEST(ResultsText, TheOtherListKindsHaveTheirOwnColumns)
{
  TDisciplineTypeList tree;
  TUnlimitedSerieItem *unlimited =
      AddList<TUnlimitedSerieList>(tree, QStringLiteral("U"), QStringLiteral("D"), QString()).Add();
  for (int s = 1; s <= 5; ++s)
    unlimited->Series.at(static_cast<size_t>(s)) = QString::number(s);
  unlimited->Total = QStringLiteral("T");
  AddList<TChampionshipList>(tree, QStringLiteral("K"), QStringLiteral("D"), QString()).Add()->Total =
      QStringLiteral("T");
  TIntervalItem *interval =
      AddList<TIntervalList>(tree, QStringLiteral("I"), QStringLiteral("D"), QString()).Add();
  interval->IntervalPrize = true;
  interval->Rank = QStringLiteral("1");
  interval->Series[1] = QStringLiteral("1");
  TDivisorItem *divisor =
      AddList<TDivisorList>(tree, QStringLiteral("V"), QStringLiteral("D"), QString()).Add();
  divisor->DivisorScore3 = QStringLiteral("3");
  divisor->DivisorScore = QStringLiteral("B");

  TExportResultListsAsText writer;
  const QStringList lines = Lines(writer.BuildText(tree));
  // Rank, name and club columns left empty: 4, 29 and 39 blanks.
  const QString person = Blanks(4) + Blanks(29) + Blanks(39);
  EXPECT_EQ(lines.at(8), person + R("1", 5) + R("2", 5) + R("3", 5) + R("4", 5) + R("5", 5) + R("T", 6));
  EXPECT_EQ(lines.at(16), person + R("T", 6));
  // IntervalPrize marks the rank column with '*', and the empty total still takes its six
  // characters.
  EXPECT_EQ(lines.at(24),
            QStringLiteral("* 1 ") + Blanks(29) + Blanks(39) + R("1", 5) + Blanks(30) + R("", 6));
  EXPECT_EQ(lines.at(32), person + Blanks(6) + R("3", 5) + Blanks(12) + R("B", 6));
}

} // namespace results_text_test
