/*
 * Builds result lists as delimited text and writes it to the export file. BuildText resets the
 * buffer and per-build state, then has WriteDelimitedListTree walk the discipline tree and call
 * WriteList for each list. WriteList picks a row writer by the list's dynamic type and appends the
 * list footer. The row writers share the start-number, license and inner-tens options, so each
 * kind of row keeps a fixed column layout. FClubColumns and FPeriodHeaderWritten live only for one
 * BuildText run, and the buffer is cleared before and after each run.
 */
#include "exchange/export_result_lists_csv.h"

TExportResultListsAsCsv::TExportResultListsAsCsv() = default;

void TExportResultListsAsCsv::Execute(const TDisciplineTypeList &tree)
{
  // The directory is made before the text is built, and the file is written in one call from the
  // finished text.
  ForceExportDirectory(FileName());
  const QString text = BuildText(tree);
  WriteTextFile(FileName(), text);
}

QString TExportResultListsAsCsv::BuildText(const TDisciplineTypeList &tree)
{
  FBuffer.Clear();
  FBuffer.SetDelimiter(Delimiter);
  // Club columns always appear outside period competitions; in a period competition they appear
  // only when HasSeveralClubs(tree) is true.
  FClubColumns = CompetitionKind != KPeriodCompetitionKind || HasSeveralClubs(tree);
  // The period header is written once per build, above the first period row of the whole tree, not
  // once per list.
  FPeriodHeaderWritten = false;

  WriteDelimitedListTree(FBuffer, tree, CompetitionTitle,
                         [this](const TBaseDisciplineTypeList *list) { WriteList(list); });
  const QString text = FBuffer.Text();
  // Clearing after taking the text leaves the buffer empty between builds.
  FBuffer.Clear();
  return text;
}

void TExportResultListsAsCsv::WriteList(const TBaseDisciplineTypeList *list)
{
  // A null list writes nothing, not even a footer.
  if (!list)
    return;
  // The first matching cast chooses the row writer; a list of none of these types writes only its
  // footer.
  if (const auto *personal = dynamic_cast<const TPersonalList *>(list))
  {
    if (CompetitionKind == KPeriodCompetitionKind)
    {
      // The rounds are the columns of a period list, and it has no footer.
      for (int i = 0; i < personal->GetCount(); ++i)
        WritePeriodRow(*personal->GetItem(i));
      return;
    }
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
      WriteUnlimitedSerieRow(*unlimited->GetItem(i));
  }
  else if (const auto *championship = dynamic_cast<const TChampionshipList *>(list))
  {
    for (int i = 0; i < championship->GetCount(); ++i)
      WriteChampionshipRow(*championship->GetItem(i));
  }
  else if (const auto *interval = dynamic_cast<const TIntervalList *>(list))
  {
    for (int i = 0; i < interval->GetCount(); ++i)
      WriteIntervalRow(*interval->GetItem(i));
  }
  else if (const auto *divisor = dynamic_cast<const TDivisorList *>(list))
  {
    for (int i = 0; i < divisor->GetCount(); ++i)
      WriteDivisorRow(*divisor->GetItem(i));
  }
  // Every non-null list except a period personal list ends with its footer.
  WriteFooter(*list);
}

void TExportResultListsAsCsv::WriteFooter(const TBaseDisciplineTypeList &list)
{
  // An empty footer writes nothing. Otherwise the footer lines sit between two lines of two empty
  // fields, each indented by one empty field, so two footer lines give four lines.
  if (list.Footer.isEmpty())
    return;
  FBuffer.EmptyFields(2);
  FBuffer.EndLine();
  for (const QString &line : list.Footer)
  {
    FBuffer.EmptyFields(1);
    FBuffer.Field(line);
    FBuffer.EndLine();
  }
  FBuffer.EmptyFields(2);
  FBuffer.EndLine();
}

// No prize gives an empty mark. Only personal rows with IncludingPersonalPricePreference map
// preference 1 to "a" and 2 to "b". Every other case gives "*", so team, unlimited, championship,
// interval and divisor rows always get "*" for a prize.
QString TExportResultListsAsCsv::PrizeMark(bool prize, int pricePreference, bool personal) const
{
  if (!prize)
    return QString();
  if (personal && IncludingPersonalPricePreference)
  {
    if (pricePreference == 1)
      return QStringLiteral("a");
    if (pricePreference == 2)
      return QStringLiteral("b");
  }
  return QStringLiteral("*");
}

// Three fields with both options off, six with both on; the club license is tied to
// IncludingLicense.
void TExportResultListsAsCsv::WriteRankAndPerson(const QString &rank, const QString &startNumber,
                                                 const QString &license, const QString &name,
                                                 const QString &clubLicense, const QString &club)
{
  FBuffer.Field(rank);
  if (IncludingStartNumber)
    FBuffer.Field(startNumber);
  if (IncludingLicense)
    FBuffer.Field(license);
  FBuffer.Field(name);
  if (IncludingLicense)
    FBuffer.Field(clubLicense);
  FBuffer.Field(club);
}

// Writes as many empty fields as a person row has before its name: prize mark, rank, and the
// start-number and license columns when enabled, so two to four fields.
void TExportResultListsAsCsv::WriteLeadingEmpties()
{
  FBuffer.EmptyFields(2);
  if (IncludingStartNumber)
    FBuffer.EmptyFields(1);
  if (IncludingLicense)
    FBuffer.EmptyFields(1);
}

void TExportResultListsAsCsv::WritePersonalRow(const TPersonalItem &row)
{
  FBuffer.Field(PrizeMark(row.Prize, row.PricePreference, true));
  WriteRankAndPerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  // Without stages the row gives its own ten series. With stages, each stage gives ten series or
  // one stage total, so three stages give 30 or 3 fields.
  if (row.Stages.GetCount() == 0)
  {
    for (int s = 1; s <= 10; ++s)
      FBuffer.SkippableField(row.GetSerie(s));
  }
  else
  {
    for (int i = 0; i < row.Stages.GetCount(); ++i)
    {
      const TStageItem &stage = *row.Stages.GetItem(i);
      if (ExportSeriesFromStages)
        for (int s = 1; s <= 10; ++s)
          FBuffer.SkippableField(stage.GetSerie(s));
      else
        FBuffer.SkippableField(stage.StageTotal);
    }
  }
  if (IncludingInnerTens)
    FBuffer.Field(row.InnerTens);
  FBuffer.Field(row.Total);
  FBuffer.Field(row.Remarks);
  FBuffer.EndLine();
  // The final's lines follow the row's own line.
  if (row.Final.Present)
    WriteFinalLines(row.Final);
}

// The header copies the person column count of WritePeriodRow and puts the round names of this
// first row over the round totals.
void TExportResultListsAsCsv::WritePeriodHeader(const TPersonalItem &row)
{
  FBuffer.EmptyFields(1);
  if (IncludingStartNumber)
    FBuffer.EmptyFields(1);
  if (IncludingLicense)
    FBuffer.EmptyFields(1);
  FBuffer.EmptyFields(1);
  if (FClubColumns)
  {
    if (IncludingLicense)
      FBuffer.EmptyFields(1);
    FBuffer.EmptyFields(1);
  }
  for (int i = 0; i < row.Rounds.GetCount(); ++i)
    FBuffer.Field(row.Rounds.GetItem(i)->Round);
  FBuffer.EmptyFields(1);
  FBuffer.EndLine();
}

void TExportResultListsAsCsv::WritePeriodRow(const TPersonalItem &row)
{
  if (!FPeriodHeaderWritten)
  {
    WritePeriodHeader(row);
    FPeriodHeaderWritten = true;
  }
  FBuffer.Field(row.Rank);
  if (IncludingStartNumber)
    FBuffer.Field(row.RegisterCode);
  if (IncludingLicense)
    FBuffer.Field(row.License);
  FBuffer.Field(row.Name);
  if (FClubColumns)
  {
    if (IncludingLicense)
      FBuffer.Field(row.ClubLicense);
    FBuffer.Field(row.ClubName);
  }
  for (int i = 0; i < row.Rounds.GetCount(); ++i)
    FBuffer.Field(row.Rounds.GetItem(i)->Total);
  FBuffer.Field(row.Total);
  FBuffer.Field(row.PeriodAverage);
  FBuffer.EndLine();
}

void TExportResultListsAsCsv::WriteFinalLines(const TFinalItem &final)
{
  // The final total is shown only when it differs from Total; equal values give an empty field.
  const QString finalTotal = final.FinalTotal != final.Total ? final.FinalTotal : QString();
  // Cumulative sums from shot 1, so ends {3, 6} give the sums of shots 1–3 and 1–6.
  const auto cums = [&](std::initializer_list<int> ends)
  {
    for (const int end : ends)
      FBuffer.Field(final.GetSum(1, end));
  };
  const auto shots = [&](std::initializer_list<int> numbers)
  {
    for (const int n : numbers)
      FBuffer.Field(final.GetShot(n));
  };
  // Each layout line starts with the leading empties and ends the line itself.
  const auto line = [&](const std::function<void()> &values)
  {
    WriteLeadingEmpties();
    values();
    FBuffer.EndLine();
  };
  // Types 3, 4 and 5 write four, four and three lines. Any other type writes shots 1–10, adds a
  // line with shots 11–20 only when shot 11 is not empty, and puts the two totals at the end of
  // the last line.
  switch (final.FinalType)
  {
  // The cumulative sums head the columns and the shot lines below fill them. Column one holds
  // shots 1, 2 and 3 under the sum after 3, and column three holds shots 7 and 8 under the sum
  // after 8.
  case 3:
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          cums({3, 6, 8, 10, 12, 14, 16, 18, 20});
          FBuffer.Field(finalTotal);
          FBuffer.Field(final.Total);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          shots({1, 4, 7, 9, 11, 13, 15, 17, 19});
          FBuffer.EmptyFields(2);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          shots({2, 5, 8, 10, 12, 14, 16, 18, 20});
          FBuffer.EmptyFields(2);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          shots({3, 6});
          FBuffer.EmptyFields(9);
        });
    break;
  // Lines two to four hold five-shot sums under the cumulative sums they make up: 1–5, 6–10 and
  // 11–15 under the sum after 15, and 31–35 and 36–40 under the sum after 40. Shots 41 to 45 stand
  // under their own cumulative sums.
  case 4:
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          cums({15, 30, 40, 41, 42, 43, 44, 45});
          FBuffer.Field(finalTotal);
          FBuffer.Field(final.Total);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          FBuffer.Field(final.GetSum(1, 5));
          FBuffer.Field(final.GetSum(16, 20));
          FBuffer.Field(final.GetSum(31, 35));
          shots({41, 42, 43, 44, 45});
          FBuffer.EmptyFields(2);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          FBuffer.Field(final.GetSum(6, 10));
          FBuffer.Field(final.GetSum(21, 25));
          FBuffer.Field(final.GetSum(36, 40));
          FBuffer.EmptyFields(7);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          FBuffer.Field(final.GetSum(11, 15));
          FBuffer.Field(final.GetSum(26, 30));
          FBuffer.EmptyFields(8);
        });
    break;
  // The sums of shots 1–5 and 6–10 stand under the sum after 10. The single shots follow in pairs
  // under each later sum, for example 11 and 12 under the sum after 12.
  case 5:
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          cums({10, 12, 14, 16, 18, 20, 22, 24});
          FBuffer.EmptyFields(1);
          FBuffer.Field(finalTotal);
          FBuffer.Field(final.Total);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          FBuffer.Field(final.GetSum(1, 5));
          shots({11, 13, 15, 17, 19, 21, 23});
          FBuffer.EmptyFields(3);
        });
    line(
        [&]
        {
          FBuffer.EmptyFields(1);
          FBuffer.Field(final.GetSum(6, 10));
          shots({12, 14, 16, 18, 20, 22, 24});
          FBuffer.EmptyFields(3);
        });
    break;
  default:
    WriteLeadingEmpties();
    for (int n = 1; n <= 10; ++n)
      FBuffer.Field(final.GetShot(n));
    if (!final.GetShot(11).isEmpty())
    {
      FBuffer.EndLine();
      WriteLeadingEmpties();
      for (int n = 11; n <= 20; ++n)
        FBuffer.Field(final.GetShot(n));
    }
    FBuffer.Field(finalTotal);
    FBuffer.Field(final.Total);
    FBuffer.EndLine();
    break;
  }
}

// The empty fields keep the start-number and license columns, so the team name lines up with
// person names.
void TExportResultListsAsCsv::WriteTeamRow(const TTeamItem &row)
{
  FBuffer.Field(PrizeMark(row.Prize, 0, false));
  FBuffer.Field(row.Rank);
  if (IncludingStartNumber)
    FBuffer.EmptyFields(1);
  if (IncludingLicense)
    FBuffer.EmptyFields(1);
  FBuffer.Field(row.TeamName);
  if (row.Final.Present)
  {
    // The pair's sums after 5, 10, 15, 17, 19 and 21 shots of each member.
    FBuffer.Field(row.Final.SecondSum1_10);
    FBuffer.Field(row.Final.TeamSum10);
    FBuffer.Field(row.Final.GetSum(1, 30));
    FBuffer.Field(row.Final.TeamSum17);
    FBuffer.Field(row.Final.TeamSum19);
    FBuffer.Field(row.Final.GetSum(1, 42));
    if (IncludingInnerTens)
      FBuffer.EmptyFields(1);
    FBuffer.Field(row.Final.FinalTotal);
    FBuffer.EmptyFields(1);
    FBuffer.EndLine();
    // A team with a final writes no series, remarks or member lines.
    return;
  }
  // Series are read at indexes 1 to 10, so the container needs at least eleven entries; index 0 is
  // not read.
  for (int s = 1; s <= 10; ++s)
    FBuffer.SkippableField(row.Series.at(static_cast<size_t>(s)));
  if (IncludingInnerTens)
    FBuffer.Field(row.InnerTens);
  FBuffer.Field(row.Total);
  FBuffer.Field(row.Remarks);
  FBuffer.EndLine();
  for (int i = 0; i < row.Members.GetCount(); ++i)
    WriteTeamMember(*row.Members.GetItem(i));
}

// A member line leaves the prize and rank columns empty and has no club fields.
void TExportResultListsAsCsv::WriteTeamMember(const TTeamParticipantItem &member)
{
  FBuffer.EmptyFields(2);
  if (IncludingStartNumber)
    FBuffer.Field(member.RegisterCode);
  if (IncludingLicense)
    FBuffer.Field(member.License);
  FBuffer.Field(member.Name);
  for (int s = 1; s <= 10; ++s)
    FBuffer.SkippableField(member.Series.at(static_cast<size_t>(s)));
  if (IncludingInnerTens)
    FBuffer.Field(member.InnerTens);
  FBuffer.Field(member.Total);
  FBuffer.EndLine();
}

// The five series use Field rather than SkippableField, and one empty field stands before the
// total.
void TExportResultListsAsCsv::WriteUnlimitedSerieRow(const TUnlimitedSerieItem &row)
{
  FBuffer.Field(PrizeMark(row.Prize, 0, false));
  WriteRankAndPerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  for (int s = 1; s <= 5; ++s)
    FBuffer.Field(row.Series.at(static_cast<size_t>(s)));
  FBuffer.EmptyFields(1);
  FBuffer.Field(row.Total);
  FBuffer.EndLine();
}

void TExportResultListsAsCsv::WriteChampionshipRow(const TChampionshipItem &row)
{
  FBuffer.Field(PrizeMark(row.Prize, 0, false));
  WriteRankAndPerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  FBuffer.SkippableField(row.Serie1);
  FBuffer.Field(row.Total);
  FBuffer.EndLine();
}

// The mark comes from IntervalPrize, not Prize.
void TExportResultListsAsCsv::WriteIntervalRow(const TIntervalItem &row)
{
  FBuffer.Field(PrizeMark(row.IntervalPrize, 0, false));
  WriteRankAndPerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  for (int s = 1; s <= 10; ++s)
    FBuffer.SkippableField(row.Series.at(static_cast<size_t>(s)));
  FBuffer.Field(row.Total);
  FBuffer.EndLine();
}

// Two empty fields separate scores 2–5 from DivisorScore, which closes the line.
void TExportResultListsAsCsv::WriteDivisorRow(const TDivisorItem &row)
{
  FBuffer.Field(PrizeMark(row.Prize, 0, false));
  WriteRankAndPerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  FBuffer.Field(row.DivisorScore2);
  FBuffer.Field(row.DivisorScore3);
  FBuffer.Field(row.DivisorScore4);
  FBuffer.Field(row.DivisorScore5);
  FBuffer.EmptyFields(2);
  FBuffer.Field(row.DivisorScore);
  FBuffer.EndLine();
}
