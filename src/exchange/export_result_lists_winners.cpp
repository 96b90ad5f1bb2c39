/*
 * Builds a delimited file of prize winners with their contact details. BuildText creates one
 * parameterised query on the transaction. It then lets WriteDelimitedListTree write the tree and
 * call WriteList for each list. WriteWinnerFields reruns the query for each winner, appends the
 * contact and bank fields and ends the line. FQuery is set only while BuildText runs and is reset
 * by a scope guard, so the row writers work only inside a build.
 */
#include "exchange/export_result_lists_winners.h"

#include <QScopeGuard>

#include "framework/query.h"
#include "framework/sql_transaction.h"

namespace
{
// Country is a left join, so a shooter without a country still gives a row, with a null country
// name.
const QString KWinnerDetailsSQL = QStringLiteral(
    "SELECT   s.Address, s.Postalcode, s.City, cry.CountryName,   s.Phone, s.Mobilephone, s.Email, "
    "s.Bankaccount, s.IBAN, s.BIC FROM   Participants p   JOIN Shooters s ON (s.ShooterID = p.ShooterID)   "
    "LEFT JOIN Countries cry ON (cry.CountryID = s.CountryID) WHERE   p.ParticipantID = :ParticipantID ");
// This order is the order of the contact fields in each line, and every name must be a column the
// query returns.
const QStringList KWinnerColumns = {QStringLiteral("Address"), QStringLiteral("Postalcode"),
                                    QStringLiteral("City"),    QStringLiteral("CountryName"),
                                    QStringLiteral("Phone"),   QStringLiteral("Mobilephone"),
                                    QStringLiteral("Email"),   QStringLiteral("Bankaccount"),
                                    QStringLiteral("IBAN"),    QStringLiteral("BIC")};
} // namespace

TExportResultListsWinnersAsCsv::TExportResultListsWinnersAsCsv(TFwCustomSQLTransaction &transaction)
    : FTransaction(transaction)
{
}

TExportResultListsWinnersAsCsv::~TExportResultListsWinnersAsCsv() = default;

void TExportResultListsWinnersAsCsv::Execute(const TDisciplineTypeList &tree)
{
  ForceExportDirectory(FileName());
  const QString text = BuildText(tree);
  WriteTextFile(FileName(), text);
}

QString TExportResultListsWinnersAsCsv::BuildText(const TDisciplineTypeList &tree)
{
  // The query is owned here and lives through every WriteWinnerFields call of this build.
  const std::unique_ptr<TFwQuery> query = FTransaction.CreateQuery(KWinnerDetailsSQL);
  FQuery = query.get();
  const auto forget = qScopeGuard([this] { FQuery = nullptr; });

  FBuffer.Clear();
  FBuffer.SetDelimiter(Delimiter);
  // Club columns are dropped only for a period competition where HasSeveralClubs(tree) is false.
  FClubColumns = CompetitionKind != KPeriodCompetitionKind || HasSeveralClubs(tree);
  // Reset per build, so each file gets its own round header line.
  FPeriodHeaderWritten = false;
  WriteDelimitedListTree(FBuffer, tree, CompetitionTitle,
                         [this](const TBaseDisciplineTypeList *list) { WriteList(list); });
  const QString text = FBuffer.Text();
  FBuffer.Clear();
  return text;
}

void TExportResultListsWinnersAsCsv::WriteList(const TBaseDisciplineTypeList *list)
{
  // A null list writes nothing, not even a footer.
  if (!list)
    return;
  if (const auto *personal = dynamic_cast<const TPersonalList *>(list))
  {
    const bool period = CompetitionKind == KPeriodCompetitionKind;
    for (int i = 0; i < personal->GetCount(); ++i)
    {
      const TPersonalItem &row = *personal->GetItem(i);
      // Only prize rows are written. In a period competition they use the round layout.
      if (!row.Prize)
        continue;
      if (period)
        WritePeriodRow(row);
      else
        WritePersonalRow(row);
    }
    // A period competition's personal list ends here, without its footer.
    if (period)
      return;
  }
  else if (const auto *team = dynamic_cast<const TTeamList *>(list))
  {
    for (int i = 0; i < team->GetCount(); ++i)
      if (team->GetItem(i)->Prize)
        WriteTeamRow(*team->GetItem(i));
  }
  else if (const auto *unlimited = dynamic_cast<const TUnlimitedSerieList *>(list))
  {
    for (int i = 0; i < unlimited->GetCount(); ++i)
    {
      const TUnlimitedSerieItem &row = *unlimited->GetItem(i);
      if (!row.Prize)
        continue;
      // These list kinds have no price preference, but the column is still written when the option
      // is on so later fields keep their places.
      WritePricePreference(QString());
      WritePerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
      for (int s = 1; s <= 5; ++s)
        FBuffer.Field(row.Series.at(static_cast<size_t>(s)));
      // Five series are filled. The empty fields stand for the sixth series and, when shown, inner
      // tens, and the one after the total stands for remarks.
      FBuffer.EmptyFields(IncludingInnerTens ? 2 : 1);
      FBuffer.Field(row.Total);
      FBuffer.EmptyFields(1);
      WriteWinnerFields(row.ParticipantID);
    }
  }
  else if (const auto *championship = dynamic_cast<const TChampionshipList *>(list))
  {
    for (int i = 0; i < championship->GetCount(); ++i)
    {
      const TChampionshipItem &row = *championship->GetItem(i);
      if (!row.Prize)
        continue;
      WritePricePreference(QString());
      WritePerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
      FBuffer.Field(row.Serie1);
      // Only the first series is set. Five empty fields stand for series 2 to 6, plus one for
      // inner tens when shown.
      FBuffer.EmptyFields(IncludingInnerTens ? 6 : 5);
      FBuffer.Field(row.Total);
      FBuffer.EmptyFields(1);
      WriteWinnerFields(row.ParticipantID);
    }
  }
  else if (const auto *interval = dynamic_cast<const TIntervalList *>(list))
  {
    for (int i = 0; i < interval->GetCount(); ++i)
    {
      const TIntervalItem &row = *interval->GetItem(i);
      // Interval lists are filtered on IntervalPrize, not Prize.
      if (!row.IntervalPrize)
        continue;
      WritePricePreference(QString());
      WritePerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
      for (int s = 1; s <= 6; ++s)
        FBuffer.Field(row.Series.at(static_cast<size_t>(s)));
      if (IncludingInnerTens)
        FBuffer.EmptyFields(1);
      FBuffer.Field(row.Total);
      FBuffer.EmptyFields(1);
      WriteWinnerFields(row.ParticipantID);
    }
  }
  else if (const auto *divisor = dynamic_cast<const TDivisorList *>(list))
  {
    for (int i = 0; i < divisor->GetCount(); ++i)
    {
      const TDivisorItem &row = *divisor->GetItem(i);
      if (!row.Prize)
        continue;
      WritePricePreference(QString());
      WritePerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
      FBuffer.Field(row.DivisorScore2);
      FBuffer.Field(row.DivisorScore3);
      FBuffer.Field(row.DivisorScore4);
      FBuffer.Field(row.DivisorScore5);
      // The four divisor scores fill the first four series fields. Two empty fields stand for
      // series 5 and 6, plus one for inner tens.
      FBuffer.EmptyFields(IncludingInnerTens ? 3 : 2);
      FBuffer.Field(row.DivisorScore);
      FBuffer.EmptyFields(1);
      WriteWinnerFields(row.ParticipantID);
    }
  }
  WriteFooter(*list);
}

// The footer is framed by a line of two empty fields before and after it. Each footer text sits in
// the second field of its own line.
void TExportResultListsWinnersAsCsv::WriteFooter(const TBaseDisciplineTypeList &list)
{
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

// With the option off no field is written at all. With it on, an empty mark still keeps the
// column.
void TExportResultListsWinnersAsCsv::WritePricePreference(const QString &mark)
{
  if (IncludingPersonalPricePreference)
    FBuffer.Field(mark);
}

void TExportResultListsWinnersAsCsv::WritePerson(const QString &rank, const QString &startNumber,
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

// Series arrays are read from index 1. Series 1 to 6 are always written, and 7 to 10 go through
// SkippableField.
void TExportResultListsWinnersAsCsv::WriteSeries(const std::array<QString, 11> &series)
{
  for (int s = 1; s <= 6; ++s)
    FBuffer.Field(series.at(static_cast<size_t>(s)));
  for (int s = 7; s <= 10; ++s)
    FBuffer.SkippableField(series.at(static_cast<size_t>(s)));
}

void TExportResultListsWinnersAsCsv::WritePersonalRow(const TPersonalItem &row)
{
  QString mark;
  // Preference 1 gives "a", 2 gives "b", and any other value an empty mark.
  if (row.PricePreference == 1)
    mark = QStringLiteral("a");
  else if (row.PricePreference == 2)
    mark = QStringLiteral("b");
  WritePricePreference(mark);
  WritePerson(row.Rank, row.RegisterCode, row.License, row.Name, row.ClubLicense, row.ClubName);
  // With stages, six fields are filled from the first stage on and padded with empty ones; four
  // stages leave two empty. No fields for series 7 to 10 are written then.
  if (row.Stages.GetCount() > 0)
  {
    for (int s = 0; s < 6; ++s)
      FBuffer.Field(s < row.Stages.GetCount() ? row.Stages.GetItem(s)->StageTotal : QString());
  }
  else
    WriteSeries(row.Series);
  if (IncludingInnerTens)
    FBuffer.Field(row.InnerTens);
  FBuffer.Field(row.Total);
  FBuffer.Field(row.Remarks);
  WriteWinnerFields(row.ParticipantID);
}

void TExportResultListsWinnersAsCsv::WritePeriodRow(const TPersonalItem &row)
{
  // Empty fields cover rank, start number, licence, name and the shown club columns, so each round
  // number stands over that round's total. The rounds come from the first period row written in
  // the file.
  if (!FPeriodHeaderWritten)
  {
    // The round numbers over the round columns, once per file.
    FBuffer.EmptyFields(1);
    if (IncludingStartNumber)
      FBuffer.EmptyFields(1);
    if (IncludingLicense)
      FBuffer.EmptyFields(1);
    FBuffer.EmptyFields(1);
    if (FClubColumns)
      FBuffer.EmptyFields(IncludingLicense ? 2 : 1);
    for (int i = 0; i < row.Rounds.GetCount(); ++i)
      FBuffer.Field(row.Rounds.GetItem(i)->Round);
    FBuffer.EmptyFields(1);
    FBuffer.EndLine();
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
  WriteWinnerFields(row.ParticipantID);
}

void TExportResultListsWinnersAsCsv::WriteTeamRow(const TTeamItem &row)
{
  WritePricePreference(QString());
  // Team rows put the club licence in the licence field and the team name in the name field. The
  // start number, club licence and club fields stay empty.
  FBuffer.Field(row.Rank);
  if (IncludingStartNumber)
    FBuffer.EmptyFields(1);
  if (IncludingLicense)
    FBuffer.Field(row.ClubLicense);
  FBuffer.Field(row.TeamName);
  if (IncludingLicense)
    FBuffer.EmptyFields(1);
  FBuffer.EmptyFields(1);
  WriteSeries(row.Series);
  if (IncludingInnerTens)
    FBuffer.Field(row.InnerTens);
  FBuffer.Field(row.Total);
  FBuffer.Field(row.Remarks);
  // Team and member lines end here, without contact fields.
  FBuffer.EndLine();
  for (int i = 0; i < row.Members.GetCount(); ++i)
    WriteMember(*row.Members.GetItem(i));
}

// Members are moved right under their team. The rank, licence and name fields stay empty, and the
// member's licence and name fill the club licence and club fields.
void TExportResultListsWinnersAsCsv::WriteMember(const TTeamParticipantItem &member)
{
  WritePricePreference(QString());
  FBuffer.EmptyFields(1);
  if (IncludingStartNumber)
    FBuffer.Field(member.RegisterCode);
  if (IncludingLicense)
    FBuffer.EmptyFields(1);
  FBuffer.EmptyFields(1);
  if (IncludingLicense)
    FBuffer.Field(member.License);
  FBuffer.Field(member.Name);
  WriteSeries(member.Series);
  if (IncludingInnerTens)
    FBuffer.Field(member.InnerTens);
  FBuffer.Field(member.Total);
  FBuffer.EndLine();
}

void TExportResultListsWinnersAsCsv::WriteWinnerFields(int participantID)
{
  // Each call reopens the shared query for one participant, and the guard closes it even if
  // writing throws. No matching row gives ten empty fields, and null columns are written empty.
  FQuery->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  FQuery->Open();
  const auto close = qScopeGuard([this] { FQuery->Close(); });
  const bool found = !FQuery->Eof();
  for (const QString &column : KWinnerColumns)
    FBuffer.Field(found && !FQuery->IsNull(column) ? FQuery->AsString(column) : QString());
  // This ends the winner's whole line, so the row writers that call WriteWinnerFields never end
  // the line themselves.
  FBuffer.EndLine();
}
