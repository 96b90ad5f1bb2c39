// The recalculation of derived rows on a competition of 1,000 participants
// with 60 shots each (teams of four, championship and record medal on), in
// an embedded database made by vinter-dbinit. In one run it measures:
//   (a) storing one participant's changed result with its recalculation and
//       its links, one transaction each, the median over 200 participants;
//   (b) recalculating the whole competition in one transaction;
//   (c) the writes of (b) done plainly: the same derived rows deleted and
//       inserted by prepared statements of the Firebird client wrapper;
//   (d) the reads of (b) done plainly: the competition's totals rows and
//       shots read by one statement.
// (c) + (d) is the floor of (b): no recalculation can do less than read its
// shots and write its rows. Prints (a) in milliseconds and (b)/(c+d) as the
// ratio; the last line is "store_ms: <a> ratio: <b/(c+d)>". The ratio to
// the writes alone, (b)/(c), is printed on the line before.
//
//   bench_recalc [participants] [rounds] [async] [recalc]
//
// (b) and (c) take the best of `rounds` runs each, in alternating order.
// "async" switches the database's forced writes off first, so the times
// show the work without the disk's synchronous writes at commit; "recalc"
// runs only (b), `rounds` times (for profiling).

#include "app/database.h"
#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/shot_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/calculate_all_participant_totals.h"
#include "scoring/calculate_links.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/shot_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace
{

// KShots is both the personal and the team shot count of the category, and the number of shots
// each participant is given. KTeamSize is how many participants are placed in each team row; the
// category itself counts three shooters in a team.
const int KShots = 60;
const int KTeamSize = 4;

void Check(bool ok, const char *what)
{
  if (!ok)
  {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
  }
}

// Converts the nanoseconds elapsed since the timer started to seconds.
double Seconds(const QElapsedTimer &timer)
{
  return timer.nsecsElapsed() / 1e9;
}

// One action: start, work, commit; roll back and raise again on failure.
void Action(TFwCustomSQLConnection &connection, const std::function<void(TFwCustomSQLTransaction &)> &work)
{
  const auto transaction = connection.CreateTransaction();
  transaction->Start();
  try
  {
    work(*transaction);
    transaction->Commit();
  }
  catch (...)
  {
    transaction->Rollback();
    throw;
  }
}

// The value of shot n of participant p: 7.0 .. 10.9, an inner ten now and
// then, a position near the centre.
double ShotValue(int p, int n)
{
  // (p * 31 + n * 17) % 40 lies between 0 and 39, so the values run from 7.0 to 10.9. For example,
  // p = 0 and n = 1 give 17, that is 8.7; p = 1 and n = 1 give 8, that is 7.8.
  return 7.0 + ((p * 31 + n * 17) % 40) / 10.0;
}

// The IDs the fixture created, in creation order. Participants are numbered 100000 + i, and teams
// follow the order in which they were stored.
struct TFixture
{
  int Competition = 0;
  std::vector<int> Participants;
  std::vector<int> Teams;
};

// Builds the whole competition in one transaction. The competition, discipline, category, four
// classes, settings and teams go through their business objects; shooters, participants, totals
// and shots go through pooled prepared inserts, one execution per row.
TFixture CreateCompetition(TFwCustomSQLConnection &connection, int participants)
{
  TFixture fixture;
  Action(connection,
         [&](TFwCustomSQLTransaction &t)
         {
           TCompetitionBO competition;
           competition.SetTitle(QStringLiteral("Bench"));
           competition.SetCompetitionType(ctOpenMatch);
           t.Store(competition);
           fixture.Competition = competition.GetCompetitionID();

           TCompetitionDisciplineBO discipline;
           discipline.SetCompetitionID(fixture.Competition);
           discipline.SetDescription(QStringLiteral("Luchtgeweer"));
           discipline.SetDescriptionDiscipline1(QString());
           discipline.SetDescriptionDiscipline2(QString());
           discipline.SetDescriptionDiscipline3(QString());
           discipline.SetForceTenth(false);
           discipline.SetTieBreakingMethod(tbmSeriesCounts);
           t.Store(discipline);
           TCategoryBO category;
           category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
           category.SetPersonalShots(KShots);
           category.SetTeamShots(KShots);
           category.SetSerieSize(10);
           category.SetShootersInTeam(3);
           category.SetPersonalTenth(true);
           t.Store(category);
           std::vector<int> classes;
           for (int c = 0; c < 4; ++c)
           {
             TClassesBO cls;
             cls.SetCategoryID(category.GetCategoryID());
             cls.SetDescription(QStringLiteral("Klasse %1").arg(c + 1));
             t.Store(cls);
             classes.push_back(cls.GetClassID());
           }

           TOpenMatchCompetitionSettings settings;
           settings.SetCompetitionID(fixture.Competition);
           settings.GetInputSettings().SetChampionShip(tssAlwaysOn);
           settings.GetInputSettings().SetRecMed(tssAlwaysOn);
           t.Store(settings);

           // Rounds up to whole teams: 1000 participants need 250 teams, and 1001 need 251, the
           // last with one member.
           for (int i = 0; i < (participants + KTeamSize - 1) / KTeamSize; ++i)
           {
             TTeamBO team;
             team.SetCompetitionID(fixture.Competition);
             team.SetTeamName(QStringLiteral("Team %1").arg(i + 1));
             // Teams and participants both take the classes in turn, i % 4.
             team.SetClassID(classes[static_cast<size_t>(i) % classes.size()]);
             t.Store(team);
             fixture.Teams.push_back(team.GetTeamID());
           }

           TPooledStatement shooter(
               t, QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (:ID, :N)"));
           TPooledStatement participant(
               t, QStringLiteral(
                      "INSERT INTO Participants (ParticipantID, CompetitionID, CompetitionDisciplineID, "
                      "ShooterID, ClassID, TeamID, RegisterID, RegisterCode, PersonalDivisorSeries, "
                      "ExtraDivisorSeries) VALUES (:P, :C, :D, :S, :K, :T, :R, :RC, 0, 0)"));
           TPooledStatement total(
               t, QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Completed, "
                                 "Printed, Remarks, TotalState) VALUES (:P, 0, 1, 0, '', 0)"));
           TPooledStatement shot(
               t, QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, "
                                 "XOffset, YOffset, InnerTen) VALUES (:P, 0, :N, :V, :X, :Y, :I)"));
           for (int i = 0; i < participants; ++i)
           {
             // The shooter and the participant share this ID, which keeps them apart from the IDs
             // the business objects generate.
             const int id = 100000 + i;
             shooter->SetParamAsInteger(QStringLiteral("ID"), id);
             shooter->SetParamAsString(QStringLiteral("N"), QStringLiteral("Schutter %1").arg(i + 1));
             shooter->Execute();
             participant->SetParamAsInteger(QStringLiteral("P"), id);
             participant->SetParamAsInteger(QStringLiteral("C"), fixture.Competition);
             participant->SetParamAsInteger(QStringLiteral("D"), discipline.GetCompetitionDisciplineID());
             participant->SetParamAsInteger(QStringLiteral("S"), id);
             participant->SetParamAsInteger(QStringLiteral("K"),
                                            classes[static_cast<size_t>(i) % classes.size()]);
             // i / KTeamSize puts participants 0 to 3 in the first team, 4 to 7 in the second, and
             // so on.
             participant->SetParamAsInteger(QStringLiteral("T"),
                                            fixture.Teams[static_cast<size_t>(i / KTeamSize)]);
             participant->SetParamAsInteger(QStringLiteral("R"), i + 1);
             participant->SetParamAsString(QStringLiteral("RC"), QString::number(i + 1));
             participant->Execute();
             // Each participant gets a single totals row, number 0, marked as completed. All of
             // its shots hang from it.
             total->SetParamAsInteger(QStringLiteral("P"), id);
             total->Execute();
             for (int n = 1; n <= KShots; ++n)
             {
               const double value = ShotValue(i, n);
               shot->SetParamAsInteger(QStringLiteral("P"), id);
               shot->SetParamAsInteger(QStringLiteral("N"), n);
               shot->SetParamAsFloat(QStringLiteral("V"), value);
               // The X offset grows as the value drops: 10.9 gives 0.08 and 7.0 gives 3.2. The Y
               // offset steps through -0.3 to 0.3.
               shot->SetParamAsFloat(QStringLiteral("X"), (11.0 - value) * 0.8);
               shot->SetParamAsFloat(QStringLiteral("Y"), ((i + n) % 7 - 3) * 0.1);
               shot->SetParamAsInteger(QStringLiteral("I"), value >= 10.5 ? 1 : 0);
               shot->Execute();
             }
             fixture.Participants.push_back(id);
           }
         });
  return fixture;
}

// ---- the floor: the derived rows as plain rows -----------------------------

struct TTable
{
  // Holds one derived table's rows for the competition, grouped by their owner, so that RunFloor
  // can insert them per participant and per team in the recalculation's order.
  QString Name;
  // The rows hang from a team (else from a participant).
  bool ByTeam = false;
  // Column order is shared by the SELECT that reads the rows and the INSERT that writes them back.
  QStringList Columns;
  // The key the rows hang from (ParticipantID or TeamID) -> rows.
  std::map<int, std::vector<QVariantList>> Rows;
};

// Every derived row of the competition, by table.
std::vector<TTable> ReadDerivedRows(TFbAttachment &attachment, int competition)
{
  // Columns must be separated by exactly ", " for the split below, and Owner must be one of the
  // Columns for indexOf to find it.
  struct TSource
  {
    const char *Table;
    const char *Columns;
    const char *Owner;
  };
  // The team-participant tables hang from the participant, not the team, so they are deleted and
  // written with each participant.
  const TSource sources[] = {
      {"PersonalTotals", "ParticipantID, TotalNumber, Total, SortKey", "ParticipantID"},
      {"PersonalSeries", "ParticipantID, SerieNumber, Serie", "ParticipantID"},
      {"TeamParticipantTotals", "TeamID, ParticipantID, Total, SortKey", "ParticipantID"},
      {"TeamParticipantSeries", "TeamID, ParticipantID, SerieNumber, Serie", "ParticipantID"},
      {"UnlimitedSerieTotals", "ParticipantID, Total, SortKey", "ParticipantID"},
      {"ChampionshipTotals", "ParticipantID, Total, SortKey", "ParticipantID"},
      {"HistoryTotals", "HistoryTotalID, ParticipantID, HistoryYear, HistoryDatetime, Total, Shots",
       "ParticipantID"},
      {"DivisorTotals",
       "ParticipantID, DivisorScore, DivisorScore2, DivisorScore3, DivisorScore4, DivisorScore5, "
       "SortKey",
       "ParticipantID"},
      {"TeamTotals", "TeamID, Total, SortKey, Remarks", "TeamID"},
      {"TeamSeries", "TeamID, SerieNumber, Serie", "TeamID"},
      {"TeamTotalParticipants", "TeamID, ParticipantID", "TeamID"},
  };
  std::vector<TTable> tables;
  // All tables are read in one transaction, so they form one consistent state.
  TFbTransaction transaction(attachment);
  transaction.Start();
  for (const TSource &source : sources)
  {
    TTable table;
    table.Name = QString::fromLatin1(source.Table);
    for (const QString &column : QString::fromLatin1(source.Columns).split(QStringLiteral(", ")))
      table.Columns.append(column);
    const QString owner = QString::fromLatin1(source.Owner);
    table.ByTeam = owner == QLatin1String("TeamID");
    // Each table is restricted to the competition through its owner: teams or participants whose
    // CompetitionID matches.
    const QString filter =
        owner == QLatin1String("TeamID")
            ? QStringLiteral("TeamID IN (SELECT TeamID FROM Teams WHERE CompetitionID = %1)")
            : QStringLiteral("ParticipantID IN (SELECT ParticipantID FROM Participants WHERE "
                             "CompetitionID = %1)");
    TFbStatement select(attachment);
    select.Prepare(transaction,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(QString::fromLatin1(source.Columns), table.Name, filter.arg(competition)),
                   TFbParamStyle::Positional);
    const int ownerIndex = static_cast<int>(table.Columns.indexOf(owner));
    for (select.Open(transaction); !select.Eof(); select.Next())
    {
      QVariantList row;
      for (int i = 0; i < table.Columns.size(); ++i)
        row.append(select.Value(i));
      // Rows are grouped by the value of their owner column, so each participant or team later
      // finds its own rows with one lookup.
      table.Rows[select.AsInteger(ownerIndex)].push_back(row);
    }
    select.Close();
    tables.push_back(std::move(table));
  }
  transaction.Commit();
  return tables;
}

// Adds up the rows of every owner in every table.
size_t CountRows(const std::vector<TTable> &tables)
{
  size_t count = 0;
  for (const TTable &table : tables)
    for (const auto &entry : table.Rows)
      count += entry.second.size();
  return count;
}

// Deletes and inserts the derived rows of every participant and team with
// plain prepared statements, as the recalculation does: per participant the
// deletes of its derived rows (series go by cascade) and the inserts of the
// new ones; per team the same after all participants.
double RunFloor(const QString &path, const TFixture &fixture, const std::vector<TTable> &tables, int year)
{
  TFbAttachment attachment;
  // Uses a direct attachment rather than the framework's connection. The timer starts only after
  // Attach, so attaching is not measured.
  attachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  QElapsedTimer timer;
  timer.start();
  {
    TFbTransaction transaction(attachment);
    transaction.Start();
    const auto prepare = [&](const QString &sql)
    {
      auto statement = std::make_unique<TFbStatement>(attachment);
      statement->Prepare(transaction, sql, TFbParamStyle::Positional);
      return statement;
    };
    const QStringList participantDeletes{
        QStringLiteral("DELETE FROM DivisorSeries WHERE ParticipantID = ? and DerivedSerie = 1"),
        QStringLiteral("DELETE FROM UnlimitedSeries WHERE ParticipantID = ? and SerieNumber < 100"),
        QStringLiteral("DELETE FROM PersonalTotals WHERE ParticipantID = ?"),
        QStringLiteral("DELETE FROM TeamParticipantTotals WHERE ParticipantID = ?"),
        QStringLiteral("DELETE FROM UnlimitedSerieTotals WHERE ParticipantID = ?"),
        QStringLiteral("DELETE FROM ChampionshipTotals WHERE ParticipantID = ?"),
        QStringLiteral("DELETE FROM DivisorTotals WHERE ParticipantID = ?")};
    std::vector<std::unique_ptr<TFbStatement>> deletes;
    for (const QString &sql : participantDeletes)
      deletes.push_back(prepare(sql));
    // Deletes only the history rows of the year read back from HistoryTotals, the same year the
    // reinserted rows carry.
    auto historyDelete =
        prepare(QStringLiteral("DELETE FROM HistoryTotals WHERE ParticipantID = ? and HistoryYear = ?"));
    // For teams, only TeamTotals is deleted explicitly. Their series and participant rows are
    // inserted again afterwards from the saved tables.
    auto teamDelete = prepare(QStringLiteral("DELETE FROM TeamTotals WHERE TeamID = ?"));
    std::vector<std::unique_ptr<TFbStatement>> inserts;
    // One insert per table, with as many placeholders as columns. Its index matches the table's
    // index in tables, which insertRows relies on.
    for (const TTable &table : tables)
    {
      QStringList marks;
      for (int i = 0; i < table.Columns.size(); ++i)
        marks.append(QStringLiteral("?"));
      inserts.push_back(prepare(
          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table.Name, table.Columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))));
    }
    // An owner without rows in a table is skipped, so participants and teams that have no such row
    // cost nothing.
    const auto insertRows = [&](size_t tableIndex, int owner)
    {
      const TTable &table = tables[tableIndex];
      const auto found = table.Rows.find(owner);
      if (found == table.Rows.end())
        return;
      for (const QVariantList &row : found->second)
      {
        for (int i = 0; i < row.size(); ++i)
          inserts[tableIndex]->SetParam(i, row[i]);
        inserts[tableIndex]->Execute(transaction);
      }
    };
    // All participants come before any team, matching the order the function's comment gives for
    // the recalculation.
    for (int participant : fixture.Participants)
    {
      for (const auto &statement : deletes)
      {
        statement->SetParam(0, participant);
        statement->Execute(transaction);
      }
      historyDelete->SetParam(0, participant);
      historyDelete->SetParam(1, year);
      historyDelete->Execute(transaction);
      for (size_t t = 0; t < tables.size(); ++t)
        if (!tables[t].ByTeam)
          insertRows(t, participant);
    }
    for (int team : fixture.Teams)
    {
      teamDelete->SetParam(0, team);
      teamDelete->Execute(transaction);
      for (size_t t = 0; t < tables.size(); ++t)
        if (tables[t].ByTeam)
          insertRows(t, team);
    }
    // The prepared statements are released before the commit, so their release falls inside the
    // timed span.
    deletes.clear();
    inserts.clear();
    historyDelete.reset();
    teamDelete.reset();
    // Rewrites exactly the rows the recalculation produced, so the next round finds the same
    // state.
    transaction.Commit();
  }
  const double seconds = Seconds(timer);
  attachment.Detach();
  return seconds;
}

// Reads every totals row 0 of the competition with its shots by one plain
// statement, as the recalculation's input.
double RunShotRead(const QString &path, int competition, size_t &rows)
{
  TFbAttachment attachment;
  attachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  QElapsedTimer timer;
  timer.start();
  {
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement select(attachment);
    // The left join keeps a totals row that has no shots as one row. With shots, rows comes to
    // about participants × 60.
    select.Prepare(transaction,
                   QStringLiteral("SELECT t.ParticipantID, t.Completed, t.TotalState, t.ShootOff, "
                                  "s.ShotNumber, s.Shot, s.InnerTen, s.XOffset, s.YOffset, s.Duration FROM "
                                  "Participants p JOIN Totals t ON (t.ParticipantID = p.ParticipantID AND "
                                  "t.TotalNumber = 0) LEFT JOIN Shots s ON (s.ParticipantID = t.ParticipantID "
                                  "AND s.TotalNumber = t.TotalNumber) WHERE p.CompetitionID = ?"),
                   TFbParamStyle::Positional);
    select.SetParam(0, competition);
    rows = 0;
    for (select.Open(transaction); !select.Eof(); select.Next())
    {
      // Every column is fetched and thrown away, so the time includes reading the values, not only
      // stepping through the rows.
      for (int i = 0; i < 10; ++i)
        select.Value(i);
      ++rows;
    }
    select.Close();
    transaction.Commit();
  }
  const double seconds = Seconds(timer);
  attachment.Detach();
  return seconds;
}

// ---- the recalculation ---------------------------------------------------------

double RunRecalculation(TFwCustomSQLConnection &connection, TCompetitionManagement &holder,
                        TVnCompetitionCache &cache)
{
  QElapsedTimer timer;
  timer.start();
  int steps = 0;
  Action(connection,
         [&](TFwCustomSQLTransaction &t)
         {
           // Recalculates every participant of the loaded competition in the single transaction
           // Action provides, so the timing includes the commit.
           TCalculateAllParticipantTotals all(&holder, &cache);
           all.OnProgress = [&](TCalculateAllParticipantTotals &) { ++steps; };
           all.Execute(t);
         });
  // If the progress callback fired at most once, no real recalculation took place, and the run
  // stops.
  Check(steps > 1, "progress");
  return Seconds(timer);
}

// A participant's result changed and stored as the result-entry form does:
// load it with its shots, change two shots, write them back, store, and
// recalculate the participant and its links, all in one transaction.
struct TStoreTimes
{
  double Action = 0; // the whole action, commit included
  double Work = 0;   // up to the commit
};

// Work is taken inside the transaction, just before Action commits; Action is taken after the
// commit. Their difference is the commit alone.
TStoreTimes StoreOneResult(TFwCustomSQLConnection &connection, TCompetitionManagement &holder,
                           TVnCompetitionCache &cache, int participant, int round)
{
  TStoreTimes times;
  QElapsedTimer timer;
  timer.start();
  Action(connection,
         [&](TFwCustomSQLTransaction &t)
         {
           TParticipantResult result;
           result.SetParticipantID(participant);
           result.SetTotalNumber(0);
           Check(t.Load(result), "load result");
           result.LoadShots();
           // Picks two distinct shots that move with round: 7 to 19 and 31 to 47. For example,
           // round 20 changes shots 14 and 34.
           for (int n : {7 + round % 13, 31 + round % 17})
           {
             TShotItem &shot = result.Shots.GetShot(n);
             // The new value always differs from the old: 8.7 becomes 9.7, and 10.2 becomes 9.4.
             shot.SetValue(shot.Value >= 10.0 ? 9.4 : shot.Value + 1.0);
           }
           // Writes the changed shot items back into the result before it is stored.
           result.SaveShots();
           t.Store(result);
           // The participant's totals are recalculated before its links, in the same transaction
           // as the changed shots.
           TParticipantCalculateTotals calculation(&holder, &cache);
           calculation.Execute(t, participant, 0);
           TCalculateLinks links(&holder, &cache);
           links.Execute(t, participant, 0);
           times.Work = Seconds(timer);
         });
  times.Action = Seconds(timer);
  return times;
}

// Takes its values by copy, so sorting leaves the caller's order alone. For an even count it takes
// the upper middle value: with 200 values, the one at index 100.
double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  // Defaults: 1000 participants and 3 rounds.
  const int participants = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  bool async = false;
  bool onlyRecalculation = false;
  // "async" and "recalc" may come in any order after the first two arguments.
  for (int i = 3; i < argc; ++i)
  {
    async = async || QLatin1String(argv[i]) == QLatin1String("async");
    onlyRecalculation = onlyRecalculation || QLatin1String(argv[i]) == QLatin1String("recalc");
  }
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
  {
    QDir().mkpath(folder.path() + QStringLiteral("/lock"));
    qputenv("FIREBIRD_LOCK", (folder.path() + QStringLiteral("/lock")).toLocal8Bit());
  }
  const QString path = folder.path() + QStringLiteral("/recalc.fdb");
  const int init = QProcess::execute(QStringLiteral(VINTER_DBINIT), {QStringLiteral("--upgrade"), path});
  Check(init == 0, "vinter-dbinit");
  // The database as vinter-dbinit makes it writes every page through to
  // the disk at commit (forced writes); "async" leaves that to the system,
  // so the times show the work alone.
  if (async)
    Check(QProcess::execute(QStringLiteral("gfix"),
                            {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                             QStringLiteral("SYSDBA"), path}) == 0,
          "gfix -write async");

  const QString ini = folder.path() + QStringLiteral("/vinter.ini");
  {
    QFile file(ini);
    Check(file.open(QIODevice::WriteOnly), "ini");
    file.write("[Database]\r\nServerName=\r\nDatabaseName=" + path.toUtf8() + "\r\n");
  }

  double storeMs = 0;
  // Starting from the largest double lets the first round's times replace these values through
  // std::min.
  double recalculation = std::numeric_limits<double>::max();
  double floor = std::numeric_limits<double>::max();
  double shotRead = std::numeric_limits<double>::max();
  size_t shotRows = 0;
  size_t derived = 0;
  try
  {
    TVnDatabase database(ini);
    Check(database.Connect(false), "connect");
    TFwCustomSQLConnection &connection = *database.GetSQLManager().GetConnection();
    QElapsedTimer setup;
    setup.start();
    // Creating the fixture is timed and printed only as information; it enters none of the
    // results.
    const TFixture fixture = CreateCompetition(connection, participants);
    std::printf("%d participants with %d shots each entered in %.2f s\n", participants, KShots,
                Seconds(setup));

    TCompetitionManagement holder(database);
    Check(holder.LoadCompetition(fixture.Competition), "open competition");
    TVnCompetitionCache cache(holder, database);
    cache.Refresh();

    // Every derived row exists once before anything is measured, as in a
    // running competition.
    std::printf("first whole recalculation %.3f s\n", RunRecalculation(connection, holder, cache));

    // Profiling mode: it returns before (a), (c), (d) and the final line.
    if (onlyRecalculation)
    {
      for (int round = 0; round < rounds; ++round)
        std::printf("(b) whole recalculation %.3f s\n", RunRecalculation(connection, holder, cache));
      return 0;
    }
    // (a) one participant's result stored with its recalculation.
    std::vector<double> actions;
    std::vector<double> works;
    // Spreads up to 200 stores evenly over the participants. With 1000 participants, index i ×
    // 1000 / 200 takes every fifth one.
    const int stored = std::min(200, participants);
    for (int i = 0; i < stored; ++i)
    {
      const int participant =
          fixture.Participants[static_cast<size_t>(i) * fixture.Participants.size() / stored];
      // Passing i as round makes each store change different shots.
      const TStoreTimes times = StoreOneResult(connection, holder, cache, participant, i);
      actions.push_back(times.Action);
      works.push_back(times.Work);
    }
    // The median of the whole action, commit included, is the figure on the final line.
    storeMs = Median(actions) * 1000.0;
    std::printf("(a) store one result with its recalculation: median %.2f ms (min %.2f, max %.2f) over %d; "
                "before the commit %.2f ms\n",
                storeMs, *std::min_element(actions.begin(), actions.end()) * 1000.0,
                *std::max_element(actions.begin(), actions.end()) * 1000.0, stored, Median(works) * 1000.0);

    // The rows the floor writes: those of a whole recalculation.
    RunRecalculation(connection, holder, cache);
    std::vector<TTable> tables;
    {
      // Read through a direct attachment after the recalculation has committed, so every derived
      // row of the competition is present.
      TFbAttachment attachment;
      attachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
      tables = ReadDerivedRows(attachment, fixture.Competition);
      attachment.Detach();
    }
    derived = CountRows(tables);
    int year = 0;
    for (const TTable &table : tables)
      if (table.Name == QLatin1String("HistoryTotals") && !table.Rows.empty())
        year = table.Rows.begin()->second.front()[2].toInt();

    for (int round = 0; round < rounds; ++round)
    {
      double b = 0;
      double c = 0;
      // Even rounds run (b) first and odd rounds run (c) first, so that neither side always runs
      // second.
      if (round % 2 == 0)
      {
        b = RunRecalculation(connection, holder, cache);
        c = RunFloor(path, fixture, tables, year);
      }
      else
      {
        c = RunFloor(path, fixture, tables, year);
        b = RunRecalculation(connection, holder, cache);
      }
      std::printf("round %d: (b) whole recalculation %.3f s, (c) plain deletes and inserts %.3f s\n",
                  round + 1, b, c);
      recalculation = std::min(recalculation, b);
      floor = std::min(floor, c);
      // The plain read runs once per round, and only its best time is kept, like (b) and (c).
      shotRead = std::min(shotRead, RunShotRead(path, fixture.Competition, shotRows));
    }
  }
  catch (const std::exception &e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%zu derived rows; best of %d rounds: (b) %.3f s, (c) %.3f s\n", derived, rounds, recalculation,
              floor);
  std::printf("(d) plain read of %zu shot rows %.3f s; writes alone (b)/(c) %.2f\n", shotRows, shotRead,
              recalculation / floor);
  // For example, (b) 2.0 s, (c) 1.2 s and (d) 0.3 s give a ratio of 2.0 / 1.5 = 1.33.
  std::printf("store_ms: %.2f ratio: %.2f\n", storeMs, recalculation / (floor + shotRead));
  return 0;
}
