/*
 * Builds the two clubs' FKPA teams from the database and writes one of them out. TTeamsFKPA::Load
 * opens one transaction, reads the match's discipline, and lets each TTeamFKPA read its club's
 * participants and then their shots. After that transaction ends, CalculateTeam sums each
 * participant's first twenty shots, reorders the list with SortForTeam and adds up the leading
 * TeamSize. TExportFKPATeam then walks the chosen team's list in that order and writes one
 * delimited line per participant. ClubID must be set on both teams before Load, and Load must run
 * before CalculateTeam or Export.
 */
#include "exchange/teams_fkpa.h"

#include "framework/csv_text.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "scoring/participant_result.h"
#include "scoring/rank_order.h"
#include "scoring/shot_list.h"
#include "scoring/sortkey_manager.h"

#include <algorithm>
#include <utility>

namespace
{
// The competition discipline with the most personal totals names the match.
const QString KDisciplineSQL = QStringLiteral(
    "SELECT Count(*), cd.Description FROM Participants p JOIN PersonalTotals pt ON (pt.ParticipantID = "
    "p.ParticipantID + 0)  JOIN Totals t ON (t.ParticipantID = pt.ParticipantID + 0 and t.TotalNumber = "
    "pt.TotalNumber)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
    "p.CompetitionDisciplineID "
    "+ 0) WHERE p.CompetitionID = :CompetitionID and  p.UsePersonal = :UsePersonal GROUP BY cd.Description "
    "ORDER "
    "BY 1 DESC");

// One row for each of the club's participants with a personal total in the competition. Rows come
// in the order RankOrderBy gives for the sort key, with the participant id after it.
// CompetitionID, UsePersonal and ClubID are parameters that TTeamFKPA::Load sets.
const QString KTeamSQL =
    QStringLiteral(
        "SELECT pt.ParticipantID, pt.TotalNumber, pt.Total AS Total,  s.LastName, s.FirstName,  pt.SortKey, "
        "t.Remarks, p.RegisterID, cat.CategoryCode FROM Participants p JOIN PersonalTotals pt ON "
        "(pt.ParticipantID = "
        "p.ParticipantID + 0)  JOIN Totals t ON (t.ParticipantID = pt.ParticipantID + 0 and t.TotalNumber = "
        "pt.TotalNumber)  JOIN Shooters s ON (s.ShooterID = p.ShooterID + 0)  JOIN Classes cla ON "
        "(cla.ClassID = "
        "p.ClassID + 0) JOIN Categories cat ON (cat.CategoryID = cla.CategoryID + 0) WHERE p.CompetitionID = "
        ":CompetitionID and  p.UsePersonal = :UsePersonal and  p.ClubID = :ClubID ORDER BY ") +
    RankOrderBy(QStringLiteral("pt.SortKey"), QStringLiteral("p.ParticipantID"));
} // namespace

// Result is created here, so every participant has a result object from the start and later code
// dereferences it without a null check.
TTeamFKPAParticipant::TTeamFKPAParticipant() : Result(std::make_unique<TParticipantResult>())
{
}

// Defaulted here, where TParticipantResult is a complete type, because the unique_ptr member needs
// that type to delete it.
TTeamFKPAParticipant::~TTeamFKPAParticipant() = default;

// The list keeps ownership of the returned object. The pointer stays valid across sorting, because
// sorting moves the unique_ptrs and not the participants.
TTeamFKPAParticipant *TTeamFKPAParticipants::Add()
{
  FItems.push_back(std::make_unique<TTeamFKPAParticipant>());
  return FItems.back().get();
}

TTeamFKPAParticipant *TTeamFKPAParticipants::Items(int index) const
{
  // at() throws std::out_of_range for an index below zero or at or past Count().
  return FItems.at(static_cast<size_t>(index)).get();
}

void TTeamFKPAParticipants::SortByCategory()
{
  // Stable, so participants with equal codes keep their current order; "jun" and "JUN" compare
  // equal.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto &a, const auto &b)
                   { return a->CategoryCode.compare(b->CategoryCode, Qt::CaseInsensitive) < 0; });
}

QString FKPATieBreakKey(const QString &sortKey)
{
  TSortkeyManager manager;
  manager.LoadSortkey(sortKey);
  // Only the inner tens and the series are dropped; the rest of the key stays in the rebuilt text.
  manager.ClearInnerTens();
  manager.ClearSeries();
  return manager.BuildSortkey();
}

void TTeamFKPAParticipants::SortForTeam()
{
  // The rebuilt keys once per participant, not once per comparison.
  std::vector<std::pair<QString, std::unique_ptr<TTeamFKPAParticipant>>> keyed;
  keyed.reserve(FItems.size());
  // After this loop every FItems slot is empty; the write-back at the end fills each slot again in
  // sorted order.
  for (auto &item : FItems)
  {
    QString key = FKPATieBreakKey(item->SortKey);
    keyed.emplace_back(std::move(key), std::move(item));
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto &a, const auto &b)
                   {
                     const TTeamFKPAParticipant &x = *a.second;
                     const TTeamFKPAParticipant &y = *b.second;
                     // Participants already marked as counting come before all others. On the
                     // first CalculateTeam every Counts is still false, so Total20 decides.
                     if (x.Counts != y.Counts)
                       return x.Counts;
                     if (x.Total20 != y.Total20)
                       return x.Total20 > y.Total20;
                     // Example: two participants with a Total20 of 185 each put the one whose key
                     // compares greater, ignoring case, first. Equal keys keep the load order
                     // because the sort is stable.
                     return a.first.compare(b.first, Qt::CaseInsensitive) > 0;
                   });
  for (size_t i = 0; i < keyed.size(); ++i)
    FItems[i] = std::move(keyed[i].second);
}

void TTeamFKPA::Load(TFwCustomSQLTransaction &transaction, int competitionID)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(KTeamSQL);
  transaction.SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
  transaction.SetParamAsInteger(*query, QStringLiteral("UsePersonal"), 1);
  transaction.SetParamAsInteger(*query, QStringLiteral("ClubID"), ClubID);
  query->Open();
  // Number is the 1-based position in the query's rank order; later sorting does not change it.
  int number = 0;
  for (; !query->Eof(); query->Next())
  {
    TTeamFKPAParticipant *participant = Participants.Add();
    participant->Number = ++number;
    participant->Result->SetParticipantID(query->AsInteger(QStringLiteral("ParticipantID")));
    participant->Result->SetTotalNumber(query->AsInteger(QStringLiteral("TotalNumber")));
    participant->Name = query->AsString(QStringLiteral("LastName")) + QStringLiteral(", ") +
                        query->AsString(QStringLiteral("FirstName"));
    // Trimmed, so padded database text compares and prints without trailing spaces.
    participant->CategoryCode = query->AsString(QStringLiteral("CategoryCode")).trimmed();
    participant->SortKey = query->AsString(QStringLiteral("SortKey")).trimmed();
  }
  query->Close();
  // The shots after the query, so that no two statements are open at once.
  for (int i = 0; i < Participants.Count(); ++i)
  {
    TParticipantResult &result = *Participants.Items(i)->Result;
    // Shots are read only for results that transaction.Load reports as found; the others are left
    // without shots loaded.
    if (transaction.Load(result))
      result.LoadShots();
  }
}

void TTeamFKPA::CalculateTeam(int teamSize)
{
  // Reset so that a repeated calculation does not add onto the previous sum.
  Total = 0;
  for (int i = 0; i < Participants.Count(); ++i)
  {
    TTeamFKPAParticipant *participant = Participants.Items(i);
    // The integer sum over shot numbers 1 to KFKPAShotCount, not the stored total.
    participant->Total20 = participant->Result->Shots.GetIntegerSum(1, KFKPAShotCount);
  }
  Participants.SortForTeam();
  // Example: TeamSize 5 with only 3 participants makes all 3 count. With 8 participants the last 3
  // after sorting stay uncounted.
  const int counting = std::min(teamSize, Participants.Count());
  for (int i = 0; i < counting; ++i)
  {
    TTeamFKPAParticipant *participant = Participants.Items(i);
    participant->Counts = true;
    Total += participant->Total20;
  }
}

TTeamsFKPA::TTeamsFKPA(TFwCustomSQLConnection &connection, int competitionID)
    : FConnection(&connection), FCompetitionID(competitionID), FHomeTeam(std::make_unique<TTeamFKPA>()),
      FOutTeam(std::make_unique<TTeamFKPA>())
{
}

TTeamsFKPA::~TTeamsFKPA() = default;

void TTeamsFKPA::Load()
{
  {
    // The discipline and both teams are read in this one scope, committed at the end of the block.
    // The calculations after the block use only the data already read.
    TFwTransactionScope scope(*FConnection);
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(KDisciplineSQL);
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), FCompetitionID);
    scope->SetParamAsInteger(*query, QStringLiteral("UsePersonal"), 1);
    query->Open();
    // With no matching rows the description is empty; otherwise it comes from the first row, the
    // description with the highest count.
    DisciplineDescription = query->Eof() ? QString() : query->AsString(QStringLiteral("Description"));
    query->Close();
    // Home before out; each team reads the same competition with its own ClubID.
    FHomeTeam->Load(*scope, FCompetitionID);
    FOutTeam->Load(*scope, FCompetitionID);
    scope.Commit();
  }
  FHomeTeam->CalculateTeam(TeamSize);
  FOutTeam->CalculateTeam(TeamSize);
}

void TTeamsFKPA::Swap()
{
  // Only the owned pointers are swapped, so references taken earlier from HomeTeam or OutTeam now
  // refer to the other side.
  std::swap(FHomeTeam, FOutTeam);
}

QString TExportFKPATeam::QuotedValue(const QString &value) const
{
  // CsvQuoted decides from the separator and the quote character how the value is written.
  return CsvQuoted(value, Separator, Quote);
}

void TExportFKPATeam::AddField(QString &line, const QString &value) const
{
  line += QuotedValue(value);
  // The separator follows every field, the last one included, so each line ends with it before the
  // CRLF.
  line += Separator;
}

void TExportFKPATeam::Export(const TTeamsFKPA &teams, bool home)
{
  FTeams = &teams;
  FTeam = home ? &teams.HomeTeam() : &teams.OutTeam();
  // Cleared so that each Export holds the lines of one team only.
  Content.clear();
  for (int i = 0; i < FTeam->Participants.Count(); ++i)
  {
    const TTeamFKPAParticipant &participant = *FTeam->Participants.Items(i);
    QString line;
    AddField(line, participant.Name);
    AddField(line, participant.CategoryCode);
    for (int shot = 1; shot <= KFKPAShotCount; ++shot)
      AddField(line, QString::number(participant.Result->Shots.GetIntegerValue(shot)));
    AddField(line, QString::number(participant.Total20));
    Content += line + QStringLiteral("\r\n");
  }
  SetExportDirectory(Folder);
  // Folder is replaced by what the base class reports after it has been set.
  Folder = GetExportDirectory();
  ForceExportDirectory(FileName);
  WriteTextFile(FileName, Content);
}
