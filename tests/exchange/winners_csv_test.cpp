/*
 * Checks the CSV export of prize winners. Small result trees are written with
 * TExportResultListsWinnersAsCsv, which reads ten detail fields per winner from the shooter tables
 * through the transaction it is given. Rows without a prize are left out, and team members follow
 * a winning team. The fixture seeds one participant with full details and one without, and the
 * tests compare the text line by line. Execute is also run against failing database statements,
 * and the tests check that the error reaches the caller and that any existing file in the folder
 * stays unchanged, with no other file beside it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "exchange/export_result_lists_winners.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "result_tree.h"
#include "support/competition_test_database.h"
#include "support/failing_transaction.h"

namespace winners_csv_test
{

namespace
{
class WinnersCsv : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    // The shooter's CountryID 'NL' appears in the export as the country's name, so the country row
    // must exist.
    Exec(QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('NL', 'Nederland')"));
    const int competition = NewCompetition();
    const int discipline = NewCompetitionDiscipline(competition);
    FWinner = NewParticipant(competition, discipline);
    // Only the first participant's shooter gets all ten detail fields, and its bank account holds
    // a semicolon to test CSV quoting.
    Exec(
        QStringLiteral("UPDATE Shooters SET Address = 'Dorpsstraat 1', PostalCode = '6711 AA', City = 'Ede', "
                       "CountryID = 'NL', Phone = '0318-1', MobilePhone = '06-2', Email = 'p@doel.nl', "
                       "BankAccount = '12;34', IBAN = 'NL00BANK0123', BIC = 'BANKNL2A' WHERE ShooterID = "
                       "(SELECT ShooterID FROM Participants WHERE ParticipantID = %1)")
            .arg(FWinner));
    // This participant's shooter keeps no detail fields.
    FBare = NewParticipant(competition, discipline);
  }

  QString Build(const TDisciplineTypeList &tree, bool preference = false)
  {
    // The writer reads shooter details through a read-only transaction opened here and ended when
    // Build returns.
    TFwTransactionScope read(*FConnection, TFwTransactionScope::ReadOnly);
    TExportResultListsWinnersAsCsv writer(*read);
    writer.CompetitionTitle = QStringLiteral("Kampioenschap");
    writer.IncludingStartNumber = false;
    // With the preference option, each winner row starts with one more field.
    writer.IncludingPersonalPricePreference = preference;
    return writer.BuildText(tree);
  }

  int FWinner = 0;
  int FBare = 0;
};

// Ten fields, each followed by ';'; "12;34" is quoted because it contains the separator.
const char *const KWinnerDetails = "Dorpsstraat 1;6711 AA;Ede;Nederland;0318-1;06-2;p@doel.nl;\"12;34\";"
                                   "NL00BANK0123;BANKNL2A;";
// Ten empty fields, each followed by ';'.
const char *const KNoDetails = ";;;;;;;;;;";
} // namespace

// Winners only, each with the ten fields of its shooter; a participant that
// the address query does not find gets ten empty fields; the footer lines
// follow every list.
TEST_F(WinnersCsv, PersonalWinnersWithTheirDetails)
{
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  AddPersonalRow(list, {.Rank = QStringLiteral("1"),
                        .Name = QStringLiteral("Winnaar"),
                        .Club = QStringLiteral("Doel"),
                        .Series = {QStringLiteral("98"), QStringLiteral("97")},
                        .Total = QStringLiteral("195"),
                        .Prize = true,
                        .License = QStringLiteral("L1"),
                        .ClubLicense = QStringLiteral("C1"),
                        .PricePreference = 2,
                        .ParticipantID = FWinner});
  // Rank 2 has no prize and is left out of the file.
  AddPersonalRow(list, {.Rank = QStringLiteral("2"),
                        .Name = QStringLiteral("Geen prijs"),
                        .Total = QStringLiteral("190"),
                        .ParticipantID = FBare});
  // Participant 999999 does not exist, so its detail fields come out empty.
  AddPersonalRow(list, {.Rank = QStringLiteral("3"),
                        .Name = QStringLiteral("Zonder schutter"),
                        .Total = QStringLiteral("180"),
                        .Prize = true,
                        .ParticipantID = 999999});
  list.Footer << QStringLiteral("voet");

  // Header lines put their text in the second field, and the footer line stands between two ";;"
  // lines.
  EXPECT_EQ(Build(tree).toStdString(), std::string(";Kampioenschap\r\n;\r\n;\r\n;P\r\n;\r\n;\r\n;LG\r\n;\r\n"
                                                   "1;L1;Winnaar;C1;Doel;98;97;;;;;195;;") +
                                           KWinnerDetails + "\r\n3;;Zonder schutter;;;;;;;;;180;;" +
                                           KNoDetails + "\r\n;;\r\n;voet;\r\n;;\r\n");
  const QStringList withPreference = Lines(Build(tree, true));
  // PricePreference 2 shows as "b" in the new first field, and row 3, with no preference set,
  // leaves it empty.
  EXPECT_TRUE(withPreference.at(8).startsWith(QStringLiteral("b;1;L1;Winnaar;")))
      << withPreference.at(8).toStdString();
  EXPECT_TRUE(withPreference.at(9).startsWith(QStringLiteral(";3;;Zonder schutter;")));
}

// A winning team brings every member, with the member's name where personal
// rows have the club; a team without a prize brings nobody.
TEST_F(WinnersCsv, AWinningTeamWithItsMembers)
{
  TDisciplineTypeList tree;
  TTeamList &list = AddList<TTeamList>(tree, QStringLiteral("T"), QStringLiteral("LG"), QString(), 2);
  TTeamItem *team = list.Add();
  team->Prize = true;
  team->Rank = QStringLiteral("1");
  team->TeamName = QStringLiteral("Doel 1");
  team->ClubLicense = QStringLiteral("C1");
  team->Series[1] = QStringLiteral("290");
  team->Total = QStringLiteral("290");
  for (const char *name : {"Een", "Twee", "Drie"})
  {
    TTeamParticipantItem *member = team->Members.Add();
    member->Name = QString::fromLatin1(name);
    member->License = QStringLiteral("L");
    member->Series[1] = QStringLiteral("97");
    member->Total = QStringLiteral("97");
  }
  TTeamItem *loser = list.Add();
  loser->TeamName = QStringLiteral("Doel 2");
  loser->Members.Add()->Name = QStringLiteral("Vier");

  // Eight header lines, then the winning team and its three members; the losing team and its
  // member are absent.
  const QStringList lines = Lines(Build(tree, true));
  ASSERT_EQ(lines.size(), 12);
  // The team row starts with the empty preference field and has no detail fields.
  EXPECT_EQ(lines.at(8).toStdString(), ";1;C1;Doel 1;;;290;;;;;;290;;");
  // Member rows leave rank and club fields empty, putting the license before the name and no
  // detail fields after the total.
  EXPECT_EQ(lines.at(9).toStdString(), ";;;;L;Een;97;;;;;;97;");
  EXPECT_EQ(lines.at(11).toStdString(), ";;;;L;Drie;97;;;;;;97;");
}

TEST_F(WinnersCsv, ADatabaseErrorWritesNoFile)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  AddPersonalRow(list, {.Rank = QStringLiteral("1"), .Prize = true, .ParticipantID = FWinner});
  // Without the BIC column, the query for a winner's details fails.
  Exec(QStringLiteral("ALTER TABLE Shooters DROP BIC"));
  TFwTransactionScope read(*FConnection, TFwTransactionScope::ReadOnly);
  TExportResultListsWinnersAsCsv writer(*read);
  writer.SetExportDirectory(folder.path());
  // Execute throws, and no winners.csv exists afterwards.
  EXPECT_THROW(writer.Execute(tree), Exception);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("winners.csv"))));
}

// The database failing at the first, a middle or the last statement of the
// export (the query made, a winner's details read): the error reaches the
// caller and the file from before is left as it was, nothing beside it.
TEST_F(WinnersCsv, ADatabaseFailingMidwayLeavesTheFileAsItWas)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  for (const int participant : {FWinner, FBare, 999999})
    AddPersonalRow(list, {.Rank = QStringLiteral("1"), .Prize = true, .ParticipantID = participant});
  const QString file = folder.filePath(QStringLiteral("winners.csv"));
  // One export in its own scope on the given transaction; Commit is reached only if Execute
  // returned.
  const auto run = [&](TFwCustomSQLTransaction &transaction)
  {
    TFwTransactionScope read(transaction);
    TExportResultListsWinnersAsCsv writer(*read);
    writer.SetExportDirectory(folder.path());
    writer.Execute(tree);
    read.Commit();
  };
  // A missing file reads as "(none)", which differs from any expected content.
  const auto contents = [&]
  {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  };
  const auto writeOld = [&]
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oud\r\n");
  };

  // With 0, no statement fails, so this run counts the statements and keeps the full file for
  // comparison.
  TStatementFailingTransaction counting(FConnection.get(), 0);
  run(counting);
  // The query made once, then opened once per winner.
  ASSERT_EQ(counting.Calls(), 4);
  const QByteArray whole = contents();
  ASSERT_TRUE(whole.contains("Dorpsstraat 1")) << whole.toStdString();

  // Statement 1 is making the query, 2 the read for the first winner and 4 the read for the third.
  for (const int failAt : {1, 2, 4})
  {
    SCOPED_TRACE(failAt);
    writeOld();
    TStatementFailingTransaction failing(FConnection.get(), failAt);
    QString message;
    // If nothing throws, message stays empty and the comparison below fails.
    try
    {
      run(failing);
    }
    catch (const Exception &e)
    {
      message = e.Message();
    }
    EXPECT_EQ(message, TStatementFailingTransaction::FailureMessage());
    EXPECT_EQ(contents(), QByteArray("oud\r\n"));
    // Only winners.csv is in the folder, so no partial or temporary file stays behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("winners.csv")});
  }
  // A last run without failure writes the same text as the first, so the failed runs left nothing
  // that changes a later export.
  TStatementFailingTransaction again(FConnection.get(), 0);
  run(again);
  EXPECT_EQ(contents(), whole);
}

// The rows of the other list kinds: an empty first field with the preference
// option, the inner-ten column empty, and the ten winner fields.
TEST_F(WinnersCsv, TheOtherListKindsWithEveryOption)
{
  TDisciplineTypeList tree;
  const auto person = [](auto &row)
  {
    // Only item kinds with a Prize member get it set; the interval row is marked by IntervalPrize
    // below.
    if constexpr (requires { row.Prize; })
      row.Prize = true;
    row.Rank = QStringLiteral("1");
    row.License = QStringLiteral("L");
    row.Name = QStringLiteral("N");
    row.ClubLicense = QStringLiteral("CL");
    row.ClubName = QStringLiteral("C");
  };
  TUnlimitedSerieItem &unlimited =
      *AddList<TUnlimitedSerieList>(tree, QStringLiteral("U"), QStringLiteral("D"), QString(), 3).Add();
  person(unlimited);
  for (int s = 1; s <= 5; ++s)
    unlimited.Series.at(static_cast<size_t>(s)) = QString::number(s);
  unlimited.Total = QStringLiteral("T");
  TChampionshipItem &championship =
      *AddList<TChampionshipList>(tree, QStringLiteral("K"), QStringLiteral("D"), QString(), 4).Add();
  person(championship);
  championship.Serie1 = QStringLiteral("S");
  championship.Total = QStringLiteral("T");
  TIntervalList &intervals =
      AddList<TIntervalList>(tree, QStringLiteral("I"), QStringLiteral("D"), QString(), 5);
  TIntervalItem &interval = *intervals.Add();
  person(interval);
  interval.IntervalPrize = true;
  interval.Series[1] = QStringLiteral("1");
  interval.Series[2] = QStringLiteral("2");
  interval.Total = QStringLiteral("T");
  // A second interval row without any prize, which must stay out of the file.
  intervals.Add()->Name = QStringLiteral("geen prijs");
  TDivisorItem &divisor =
      *AddList<TDivisorList>(tree, QStringLiteral("V"), QStringLiteral("D"), QString(), 6).Add();
  person(divisor);
  divisor.DivisorScore2 = QStringLiteral("2");
  divisor.DivisorScore3 = QStringLiteral("3");
  divisor.DivisorScore4 = QStringLiteral("4");
  divisor.DivisorScore5 = QStringLiteral("5");
  divisor.DivisorScore = QStringLiteral("B");

  TFwTransactionScope read(*FConnection, TFwTransactionScope::ReadOnly);
  TExportResultListsWinnersAsCsv writer(*read);
  writer.IncludingStartNumber = false;
  writer.IncludingInnerTens = true;
  writer.IncludingPersonalPricePreference = true;
  const QStringList lines = Lines(writer.BuildText(tree));
  ASSERT_EQ(lines.size(), 33);
  const QString none = QString::fromLatin1(KNoDetails);
  // The rows name no ParticipantID, so each ends in ten empty detail fields.
  EXPECT_EQ(lines.at(8), QStringLiteral(";1;L;N;CL;C;1;2;3;4;5;;;T;;") + none);
  EXPECT_EQ(lines.at(16), QStringLiteral(";1;L;N;CL;C;S;;;;;;;T;;") + none);
  EXPECT_EQ(lines.at(24), QStringLiteral(";1;L;N;CL;C;1;2;;;;;;T;;") + none);
  // The divisor row has DivisorScore2 to DivisorScore5 in the series places and DivisorScore "B"
  // where the other rows have the total.
  EXPECT_EQ(lines.at(32), QStringLiteral(";1;L;N;CL;C;2;3;4;5;;;;B;;") + none);
}

// Period winners: the round header once per file, no club columns for one
// club, and the winner fields after the average.
TEST_F(WinnersCsv, PeriodWinners)
{
  TDisciplineTypeList tree;
  TPersonalList &list = AddList<TPersonalList>(tree, QStringLiteral("P"), QStringLiteral("LG"), QString());
  for (const bool prize : {false, true})
  {
    // Both rows are the same participant, but only the one with the prize is written.
    TPersonalItem *row = AddPersonalRow(list, {.Rank = prize ? QStringLiteral("1") : QStringLiteral("2"),
                                               .Name = QStringLiteral("N"),
                                               .Club = QStringLiteral("C"),
                                               .Total = QStringLiteral("380"),
                                               .Prize = prize,
                                               .ParticipantID = FWinner});
    row->PeriodAverage = QStringLiteral("190,0");
    for (const char *round : {"1", "2"})
    {
      TRoundItem *item = row->Rounds.Add();
      item->Round = QString::fromLatin1(round);
      item->Total = QStringLiteral("190");
    }
  }
  list.Footer << QStringLiteral("geen voet");
  TFwTransactionScope read(*FConnection, TFwTransactionScope::ReadOnly);
  TExportResultListsWinnersAsCsv writer(*read);
  // With CompetitionKind 1, the writer produces the round header line and the row layout checked
  // below.
  writer.CompetitionKind = 1;
  writer.IncludingStartNumber = false;
  writer.IncludingLicense = false;
  const QStringList lines = Lines(writer.BuildText(tree));
  // Eight header lines, the round header and one winner; the footer and the row without a prize
  // are absent.
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines.at(8).toStdString(), ";;1;2;;");
  // With license and start number off, the row is rank, name, the two round totals, the total and
  // the average, then the winner's ten detail fields.
  EXPECT_EQ(lines.at(9).toStdString(), std::string("1;N;190;190;380;190,0;") + KWinnerDetails);
}

} // namespace winners_csv_test
