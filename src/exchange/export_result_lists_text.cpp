/*
 * Builds the fixed-width text report. BuildText collects lines in FText through Line, which folds
 * line breaks and ends each line with CR LF. The walk writes a heading block per discipline type
 * and a heading per list. WriteList then picks a row layout from the list's concrete type. Every
 * cell comes from Column or RankColumn and ends in one blank. FText is swapped out at the end, so
 * it is empty after each build.
 */
#include "exchange/export_result_lists_text.h"

void TExportResultListsAsText::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(FileName());
  const QString text = BuildText(tree);
  WriteTextFile(FileName(), text);
}

// Line breaks are folded before measuring, so the length test counts the folded text. For example,
// "Johnson" at width 5 becomes "Joh.. " and "ab" right-aligned at width 5 becomes "   ab ". A cut
// cell is one character wider than the width, the same as a padded one.
QString TExportResultListsAsText::Column(const QString &value, int width, bool rightAligned)
{
  const QString text = FoldLineBreaks(value);
  if (text.size() > width)
    return text.left(width - 2) + QStringLiteral(".. ");
  return (rightAligned ? text.rightJustified(width) : text.leftJustified(width)) + u' ';
}

// Rank "12" becomes " 12 ", and "*12 " with a prize. Rank "1" with a prize becomes "* 1 ". A
// three-character rank loses its first character to the star, and a longer rank loses its tail.
QString TExportResultListsAsText::RankColumn(const QString &rank, bool prize)
{
  QString text = FoldLineBreaks(rank).left(3).rightJustified(3);
  if (prize)
    text[0] = u'*';
  return text + u' ';
}

void TExportResultListsAsText::Line(const QString &text)
{
  FText += FoldLineBreaks(text);
  FText += QStringLiteral("\r\n");
}

// An empty value adds nothing, not even padding, so later cells move left on rows with fewer
// values.
void TExportResultListsAsText::SkippableColumn(QString &line, const QString &value, int width)
{
  if (!value.isEmpty())
    line += Column(value, width, true);
}

QString TExportResultListsAsText::BuildText(const TDisciplineTypeList &tree)
{
  // Starting from an empty buffer keeps a repeated build free of earlier text.
  FText.clear();
  Line(CompetitionTitle);
  TResultListWalk walk;
  // Each discipline type opens with two blank lines, its description and one more blank line.
  walk.OnType = [this](const TDisciplineTypeItem &type)
  {
    Line(QString());
    Line(QString());
    Line(type.Description);
    Line(QString());
  };
  walk.OnList = [this](const TDisciplineTypeItem &, const TDisciplineItem &discipline,
                       const TCategoryClassItem *group, const TBaseDisciplineTypeList *list)
  {
    Line(QString());
    Line(ListHeading(discipline, group));
    Line(QString());
    WriteList(list);
  };
  WalkResultLists(tree, walk);
  // The swap hands the text to the caller and leaves FText empty.
  QString text;
  text.swap(FText);
  return text;
}

void TExportResultListsAsText::WriteList(const TBaseDisciplineTypeList *list)
{
  // The list's concrete type picks the layout. A null list or a type not handled here writes no
  // rows; dynamic_cast of a null pointer yields null.
  if (const auto *personal = dynamic_cast<const TPersonalList *>(list))
  {
    for (int i = 0; i < personal->GetCount(); ++i)
      WritePersonalRow(*personal->GetItem(i));
  }
  else if (const auto *team = dynamic_cast<const TTeamList *>(list))
  {
    for (int i = 0; i < team->GetCount(); ++i)
      WriteTeamRow(*team->GetItem(i));
  }
  else if (const auto *unlimited = dynamic_cast<const TUnlimitedSerieList *>(list))
  {
    for (int i = 0; i < unlimited->GetCount(); ++i)
    {
      const TUnlimitedSerieItem &row = *unlimited->GetItem(i);
      QString line =
          RankColumn(row.Rank, row.Prize) + Column(row.Name, 28, false) + Column(row.ClubName, 38, false);
      for (int s = 1; s <= 5; ++s)
        line += Column(row.Series.at(static_cast<size_t>(s)), 5, true);
      Line(line + Column(row.Total, 6, true));
    }
  }
  else if (const auto *championship = dynamic_cast<const TChampionshipList *>(list))
  {
    for (int i = 0; i < championship->GetCount(); ++i)
    {
      const TChampionshipItem &row = *championship->GetItem(i);
      QString line =
          RankColumn(row.Rank, row.Prize) + Column(row.Name, 28, false) + Column(row.ClubName, 38, false);
      // Championship rows show only the first series, and only when it is set.
      SkippableColumn(line, row.Serie1, 6);
      Line(line + Column(row.Total, 6, true));
    }
  }
  else if (const auto *interval = dynamic_cast<const TIntervalList *>(list))
  {
    for (int i = 0; i < interval->GetCount(); ++i)
    {
      const TIntervalItem &row = *interval->GetItem(i);
      QString line = RankColumn(row.Rank, row.IntervalPrize) + Column(row.Name, 28, false) +
                     Column(row.ClubName, 38, false);
      for (int s = 1; s <= 6; ++s)
        line += Column(row.Series.at(static_cast<size_t>(s)), 5, true);
      Line(line + Column(row.Total, 6, true));
    }
  }
  else if (const auto *divisor = dynamic_cast<const TDivisorList *>(list))
  {
    for (int i = 0; i < divisor->GetCount(); ++i)
    {
      const TDivisorItem &row = *divisor->GetItem(i);
      Line(RankColumn(row.Rank, row.Prize) + Column(row.Name, 28, false) + Column(row.ClubName, 38, false) +
           Column(row.DivisorScore2, 5, true) + Column(row.DivisorScore3, 5, true) +
           Column(row.DivisorScore4, 5, true) + Column(row.DivisorScore5, 5, true) +
           Column(row.DivisorScore, 6, true));
    }
  }
}

void TExportResultListsAsText::WritePersonalRow(const TPersonalItem &row)
{
  QString line =
      RankColumn(row.Rank, row.Prize) + Column(row.Name, 28, false) + Column(row.ClubName, 38, false);
  // Rows with stages show one cell per stage total instead of series 1 to 10.
  if (row.Stages.GetCount() == 0)
    for (int s = 1; s <= 10; ++s)
      SkippableColumn(line, row.GetSerie(s), 5);
  else
    for (int i = 0; i < row.Stages.GetCount(); ++i)
      SkippableColumn(line, row.Stages.GetItem(i)->StageTotal, 5);
  if (IncludingInnerTens)
    SkippableColumn(line, row.InnerTens, 5);
  Line(line + Column(row.Total, 6, true));
  // A row with a final adds the final's detail lines under its result line.
  if (row.Final.Present)
    WriteFinalLines(row.Final);
}

void TExportResultListsAsText::WriteFinalLines(const TFinalItem &final)
{
  // The final total is shown only when it differs from the total. Otherwise its cell stays blank.
  const QString finalTotal = final.FinalTotal != final.Total ? final.FinalTotal : QString();
  // A blank indent of 9 characters: 3 plus blank, then 4 plus blank.
  const QString start = Column(QString(), 3, false) + Column(QString(), 4, true);
  const auto values = [](std::initializer_list<QString> texts)
  {
    QString line;
    for (const QString &text : texts)
      line += Column(text, 5, true);
    return line;
  };
  // cum(n) is the sum of shots 1 to n; shot(n) is the single shot n.
  const auto cum = [&](int end) { return final.GetSum(1, end); };
  const auto shot = [&](int n) { return final.GetShot(n); };
  const QString e;
  switch (final.FinalType)
  {
  // Type 3 puts a line of running sums after shots 3, 6, 8 and then every second shot to 20,
  // ending with the final total and total. Up to three lines below list the shots behind each sum:
  // shots 1 to 3 under the first, 4 to 6 under the second, then two shots each.
  case 3:
    Line(start + values({cum(3), cum(6), cum(8), cum(10), cum(12), cum(14), cum(16), cum(18), cum(20),
                         finalTotal, final.Total}));
    Line(start + values({shot(1), shot(4), shot(7), shot(9), shot(11), shot(13), shot(15), shot(17), shot(19),
                         e, e}));
    Line(start + values({shot(2), shot(5), shot(8), shot(10), shot(12), shot(14), shot(16), shot(18),
                         shot(20), e, e}));
    Line(start + values({shot(3), shot(6), e, e, e, e, e, e, e, e, e}));
    break;
  // Type 5 starts with the sum of shots 1 to 10, split into 1 to 5 and 6 to 10 below it. Running
  // sums at every second shot from 12 to 24 follow, each with its two shots beneath.
  case 5:
    Line(start + values({cum(10), cum(12), cum(14), cum(16), cum(18), cum(20), cum(22), cum(24), e,
                         finalTotal, final.Total}));
    Line(start + values({final.GetSum(1, 5), shot(11), shot(13), shot(15), shot(17), shot(19), shot(21),
                         shot(23), e, e, e}));
    Line(start + values({final.GetSum(6, 10), shot(12), shot(14), shot(16), shot(18), shot(20), shot(22),
                         shot(24), e, e, e}));
    break;
  // Shots 1 to 10 go in cells 4 wide. When shot 11 is set, those ten get a line of their own and
  // shots 11 to 20 start a second line, which then carries the totals.
  default:
  {
    QString line = Column(QString(), 3, false);
    for (int n = 1; n <= 10; ++n)
      line += Column(shot(n), 4, true);
    if (!shot(11).isEmpty())
    {
      Line(line);
      line = Column(QString(), 3, false);
      for (int n = 11; n <= 20; ++n)
        line += Column(shot(n), 4, true);
    }
    Line(line + values({finalTotal, final.Total}));
    break;
  }
  }
}

void TExportResultListsAsText::WriteTeamRow(const TTeamItem &row)
{
  QString line = RankColumn(row.Rank, row.Prize) + Column(row.TeamName, 38, false);
  // A team with a final shows six fixed sums and a blank inner-tens cell when that option is on.
  // The final total follows, then one line of participant names instead of member rows.
  if (row.Final.Present)
  {
    for (const QString &sum : {row.Final.SecondSum1_10, row.Final.TeamSum10, row.Final.GetSum(1, 30),
                               row.Final.TeamSum17, row.Final.TeamSum19, row.Final.GetSum(1, 42)})
      line += Column(sum, 6, true);
    if (IncludingInnerTens)
      line += Column(QString(), 5, true);
    Line(line + Column(row.Final.FinalTotal, 6, true));
    Line(Column(QString(), 3, false) + Column(row.GetParticipantNames(), 38, false));
    return;
  }
  for (int s = 1; s <= 10; ++s)
    SkippableColumn(line, row.Series.at(static_cast<size_t>(s)), 5);
  // Team and member inner tens use Column, so an empty value still takes its 5 characters.
  if (IncludingInnerTens)
    line += Column(row.InnerTens, 5, true);
  Line(line + Column(row.Total, 6, true));
  // Each member gets an indented line in the team's layout, with its own series, inner tens and
  // total.
  for (int i = 0; i < row.Members.GetCount(); ++i)
  {
    const TTeamParticipantItem &member = *row.Members.GetItem(i);
    QString memberLine = Column(QString(), 3, false) + Column(member.Name, 38, false);
    for (int s = 1; s <= 10; ++s)
      SkippableColumn(memberLine, member.Series.at(static_cast<size_t>(s)), 5);
    if (IncludingInnerTens)
      memberLine += Column(member.InnerTens, 5, true);
    Line(memberLine + Column(member.Total, 6, true));
  }
}
