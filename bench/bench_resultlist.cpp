// Builds the full result view (personal, team, unlimited-serie,
// championship, interval and divisor lists over every class) of an open
// match with 2,000 participants, then runs the same queries as plain
// queries: every query the builder opened, in the same order and with the
// same parameters, each fetching the rows the builder fetched from it and
// reading every column of them as text. Prints both times, the rows each
// side fetched, and their ratio; the last line is "ratio: <x>".
//
//   bench_resultlist [participants] [rounds] [database]
//
// Without a database path a fresh one is made with vinter-dbinit (base
// schema, then the program's upgrade). The best time of each side over the
// rounds counts; the sides alternate their order per round.

#include "framework/query.h"
#include "framework/uib_connection.h"
#include "framework/uib_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/final_bo.h"
#include "model/final_shot_bo.h"
#include "model/final_total.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"
#include "scoring/sortkey_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Fill seeds one shared TBench with the whole match through Action's committed transactions, then
// reloads the competition settings. RunBuilder wraps every query the result builder creates in a
// TRecordingQuery, so the shared log ends up holding each opening's SQL, parameters and fetched
// row count. RunPlain replays that log in its own transaction and must run after a RunBuilder call
// has filled it. main makes or opens the database, fills it, runs one untimed pair, then keeps the
// best time of each side and fails when their row totals differ.
constexpr int KClassesPerCategory = 2;
constexpr int KCategories = 2;
constexpr int KTeamSize = 3;
constexpr int KClubs = 40;
constexpr int KSeries = 4;

// State shared by every step: Fill writes all of it, RunBuilder and RunPlain read it, and the
// connection serves every transaction.
struct TBench
{
  std::unique_ptr<TFwUIBConnection> Connection;
  TCompetitionBO Competition;
  TCompetitionDisciplinesBO Tree;
  TOpenMatchCompetitionSettings Settings;
  TLongCompetitionSettings LongSettings;
  // Class IDs in category-major order, so the class with index k in category c sits at position c
  // * KClassesPerCategory + k.
  QList<int> Classes;
  // Team IDs per class ID, in creation order; IDs count up across all classes.
  QHash<int, QList<int>> TeamsOfClass;
  QList<int> Finals;
};

// Runs work in a new transaction and commits it; on any exception it rolls back and rethrows, so
// no transaction stays open and main's handler reports the error.
void Action(TBench &bench, const std::function<void(TFwCustomSQLTransaction &)> &work)
{
  const auto transaction = bench.Connection->CreateTransaction();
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

// Adds shots random scores of 7 to 10 (bounded(4) yields 0 to 3) to a sort-key manager with series
// of ten, hands its Total back through total and returns its sort key.
QString Key(QRandomGenerator &random, int shots, double *total)
{
  TSortkeyManager manager;
  manager.TieBreakingMethod = 0;
  manager.SerieSize = 10;
  for (int i = 0; i < shots; ++i)
    manager.AddShot(false, 7 + static_cast<int>(random.bounded(4)));
  *total = manager.Total;
  return manager.BuildSortkey();
}

// Stores the competition first because its ID is written into the discipline tree, the raw rows
// and both settings objects.
void Fill(TBench &bench, int participants)
{
  bench.Competition.SetTitle(QStringLiteral("Open"));
  bench.Competition.SetCompetitionType(ctOpenMatch);
  Action(bench, [&](TFwCustomSQLTransaction &t) { t.Store(bench.Competition); });
  const int competition = bench.Competition.GetCompetitionID();
  TCompetitionDiscipline *discipline = bench.Tree.AddDiscipline();
  discipline->SetCompetitionID(competition);
  discipline->SetDescription(QStringLiteral("Luchtgeweer"));
  discipline->SetDisciplineCode(QStringLiteral("LG"));
  discipline->SetDescriptionDiscipline1(QString());
  discipline->SetDescriptionDiscipline2(QString());
  discipline->SetDescriptionDiscipline3(QString());
  discipline->SetForceTenth(false);
  discipline->SetTieBreakingMethod(tbmSeriesCounts);
  for (int c = 0; c < KCategories; ++c)
  {
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("C%1").arg(c));
    category->SetDescription(QStringLiteral("Categorie %1").arg(c));
    category->SetPersonalShots(KSeries * 10);
    category->SetSerieSize(10);
    category->SetPersonalTenth(false);
    for (int k = 0; k < KClassesPerCategory; ++k)
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(QStringLiteral("K%1").arg(k));
      cls->SetDescription(QStringLiteral("Klasse %1").arg(k));
      cls->SetPersonalWinners(3);
      cls->SetTeamWinners(3);
    }
  }
  bench.Tree.SetCompetitionID(competition);
  Action(bench, [&](TFwCustomSQLTransaction &t) { t.Store(bench.Tree); });
  // The class IDs are collected only after the tree has been stored.
  for (int c = 0; c < KCategories; ++c)
    for (int k = 0; k < KClassesPerCategory; ++k)
      bench.Classes << discipline->GetCategory(c)->GetClass(k)->GetClassID();
  const int competitionDiscipline = discipline->GetCompetitionDisciplineID();

  // A fixed seed gives every run with the same participant count the same scores and keys.
  QRandomGenerator random(20261212);
  Action(
      bench,
      [&](TFwCustomSQLTransaction &t)
      {
        // Six discipline types, 1 to 6, the same six RunBuilder puts in the view.
        for (int kind = 1; kind <= 6; ++kind)
          t.ExecSQL(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, "
                                   "DisciplineTypeID, Description) VALUES (%1, %2, 'Soort %2')")
                        .arg(competition)
                        .arg(kind));
        // Every third club (3, 6, 9, ...) gets a NULL city, so the data holds NULL columns, which
        // RunPlain skips through IsNullAt.
        for (int club = 1; club <= KClubs; ++club)
          t.ExecSQL(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, 'Vereniging "
                                   "%1', %2)")
                        .arg(club)
                        .arg(club % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'Stad %1'").arg(club)));
        int team = 0;
        for (int p = 1; p <= participants; ++p)
        {
          // Classes go round-robin on p modulo the class count: with four classes, participant 1
          // lands in Classes[1] and participant 4 in Classes[0], so 2,000 participants give 500
          // per class.
          const int classID = bench.Classes.at(p % bench.Classes.size());
          // Clubs also rotate: participant 1 goes to club 2, participant 39 to club 40 and
          // participant 40 to club 1.
          const int club = 1 + p % KClubs;
          t.ExecSQL(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, "
                                   "'Schutter %1', 'Jan')")
                        .arg(p));
          t.ExecSQL(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                                   "CompetitionDisciplineID, ClassID, ClubID, UsePersonal, UseInterval) "
                                   "VALUES (%1, %2, %1, %3, %4, %5, 1, 1)")
                        .arg(p)
                        .arg(competition)
                        .arg(competitionDiscipline)
                        .arg(classID)
                        .arg(club));
          double total = 0;
          // Forty shots, KSeries series of ten, matching the category's personal shot count.
          const QString key = Key(random, KSeries * 10, &total);
          t.ExecSQL(
              QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
                  .arg(p));
          t.ExecSQL(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) "
                                   "VALUES (%1, 0, %2, '%3')")
                        .arg(p)
                        .arg(total)
                        .arg(key));
          double serie = 0;
          // One ten-shot key serves both the unlimited-serie and the championship rows of this
          // participant.
          const QString serieKey = Key(random, 10, &serie);
          t.ExecSQL(QStringLiteral("INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES "
                                   "(%1, %2, '%3')")
                        .arg(p)
                        .arg(serie)
                        .arg(serieKey));
          t.ExecSQL(QStringLiteral("INSERT INTO ChampionshipTotals (ParticipantID, Total, SortKey) VALUES "
                                   "(%1, %2, '%3')")
                        .arg(p)
                        .arg(serie)
                        .arg(serieKey));
          // bounded(900) gives 0 to 899, so the divisor runs from 10.0 to 99.9 in steps of 0.1.
          const double divisor = 10.0 + random.bounded(900) / 10.0;
          t.ExecSQL(QStringLiteral("INSERT INTO DivisorTotals (ParticipantID, DivisorScore, DivisorScore2, "
                                   "SortKey) VALUES (%1, %2, %3, '%4')")
                        .arg(p)
                        .arg(divisor)
                        .arg(divisor + 5)
                        .arg(QStringLiteral("%1").arg(static_cast<int>(divisor * 10), 8, 10, QChar(u'0'))));
        }
        // Teams: per class, consecutive members.
        for (int classIndex = 0; classIndex < bench.Classes.size(); ++classIndex)
        {
          const int classID = bench.Classes.at(classIndex);
          QList<int> members;
          // Collects the class members in ascending participant order with the same modulo rule
          // used when they were inserted.
          for (int p = 1; p <= participants; ++p)
            if (bench.Classes.at(p % bench.Classes.size()) == classID)
              members << p;
          // Cuts members into groups of three and leaves the remainder without a team: 500 members
          // make 166 teams with two left over.
          for (int m = 0; m + KTeamSize <= members.size(); m += KTeamSize)
          {
            // The team counter is not reset per class, so team IDs are unique over the whole
            // match.
            ++team;
            bench.TeamsOfClass[classID] << team;
            double teamTotal = 0;
            // The team key covers 120 shots, three members of forty shots each.
            const QString teamKey = Key(random, KSeries * 10 * KTeamSize, &teamTotal);
            t.ExecSQL(QStringLiteral("INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber, "
                                     "TeamName) VALUES (%1, %2, %3, %4, 1, 'Team %1')")
                          .arg(team)
                          .arg(competition)
                          .arg(1 + team % KClubs)
                          .arg(classID));
            t.ExecSQL(
                QStringLiteral(
                    "INSERT INTO TeamTotals (TeamID, Total, SortKey, Remarks) VALUES (%1, %2, '%3', '')")
                    .arg(team)
                    .arg(teamTotal)
                    .arg(teamKey));
            for (int i = 0; i < KTeamSize; ++i)
            {
              const int member = members.at(m + i);
              double memberTotal = 0;
              // Each member's team total is drawn anew and is independent of that participant's
              // personal total.
              const QString memberKey = Key(random, KSeries * 10, &memberTotal);
              t.ExecSQL(QStringLiteral("UPDATE Participants SET TeamID = %1 WHERE ParticipantID = %2")
                            .arg(team)
                            .arg(member));
              t.ExecSQL(QStringLiteral("INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, "
                                       "SortKey) VALUES (%1, %2, %3, '%4')")
                            .arg(team)
                            .arg(member)
                            .arg(memberTotal)
                            .arg(memberKey));
              t.ExecSQL(QStringLiteral("INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES "
                                       "(%1, %2)")
                            .arg(team)
                            .arg(member));
            }
          }
        }
        // A final of eight with ten shots each in the first class.
        TFinalBO final;
        // The final belongs to the first class, so its finalists are the participants whose number
        // is a multiple of the class count.
        final.SetCompetitionID(competition);
        final.SetClassID(bench.Classes.at(0));
        final.SetDescription(QStringLiteral("Finale"));
        final.SetFinalType(ftNormal);
        final.SetShots(10);
        final.SetParticipants(8);
        t.Store(final);
        bench.Finals << final.GetFinalID();
        int number = 0;
        // Takes the first eight such participants, 4, 8, ... 32 with four classes; with fewer than
        // 32 participants the final gets fewer entries.
        for (int p = 1; p <= participants && number < 8; ++p)
        {
          if (bench.Classes.at(p % bench.Classes.size()) != bench.Classes.at(0))
            continue;
          TFinalTotal total;
          total.SetFinalID(final.GetFinalID());
          total.SetFinalNumber(++number);
          total.SetParticipantID(p);
          total.SetTotalNumber(0);
          double sum = 0;
          for (int s = 1; s <= 10; ++s)
          {
            TFinalShotBO *shot = total.AddShot();
            shot->SetShotNumber(s);
            // Each final shot lies between 9.0 and 10.8, since bounded(19) yields 0 to 18 tenths.
            const double value = 9.0 + random.bounded(19) / 10.0;
            shot->SetShot(value);
            sum += value;
          }
          total.SetTotal(sum);
          t.Store(total);
        }
      });
  // The settings are loaded only once the match data is committed, then reused by every RunBuilder
  // call.
  bench.Settings.SetCompetitionID(competition);
  Action(bench, [&](TFwCustomSQLTransaction &t) { t.Load(bench.Settings); });
  bench.LongSettings.SetCompetitionID(competition);
  Action(bench, [&](TFwCustomSQLTransaction &t) { t.Load(bench.LongSettings); });
}

// One query the builder opened: its text, the parameters it was opened
// with, and how many rows the builder fetched from it.
struct TOpenedQuery
{
  // The text as the wrapped query reported it on Open; RunPlain uses it both to create the query
  // and to key its reuse.
  QString SQL;
  // The latest value per parameter name set on the wrapper up to this opening, including names set
  // before earlier openings.
  QMap<QString, QVariant> Params;
  // The parameters of Params that were set as dates.
  QSet<QString> DateParams;
  // Rows fetched: 1 when the opening is not at Eof, plus 1 for each Next that lands on a row.
  int Rows = 0;
};

// Hands every call on to the builder's query and notes the parameters of
// each opening and the rows fetched after it.
class TRecordingQuery : public TFwQuery
{
public:
  // Takes ownership of the wrapped query; the log is held by reference and must outlive the
  // wrapper.
  TRecordingQuery(std::unique_ptr<TFwQuery> query, std::vector<TOpenedQuery> &log)
      : FQuery(std::move(query)), FLog(log)
  {
  }

  const QString &GetSQL() const override { return FQuery->GetSQL(); }
  bool HasParam(const QString &name) override { return FQuery->HasParam(name); }
  void SetParamAsBoolean(const QString &name, bool value) override
  {
    Note(name, value);
    FQuery->SetParamAsBoolean(name, value);
  }
  // Flags the name as a date so RunPlain replays it through SetParamAsDateTime.
  void SetParamAsDateTime(const QString &name, TDateTime value) override
  {
    Note(name, value, true);
    FQuery->SetParamAsDateTime(name, value);
  }
  void SetParamAsInt64(const QString &name, qint64 value) override
  {
    Note(name, value);
    FQuery->SetParamAsInt64(name, value);
  }
  void SetParamAsInteger(const QString &name, int value) override
  {
    Note(name, value);
    FQuery->SetParamAsInteger(name, value);
  }
  void SetParamAsFloat(const QString &name, double value) override
  {
    Note(name, value);
    FQuery->SetParamAsFloat(name, value);
  }
  void SetParamAsString(const QString &name, const QString &value) override
  {
    Note(name, value);
    FQuery->SetParamAsString(name, value);
  }
  // Blob parameters pass straight through without being noted.
  void SetParamAsBlob(const QString &name, TFwStream &value) override { FQuery->SetParamAsBlob(name, value); }
  void SetParamAsBytes(const QString &name, const QByteArray &value) override
  {
    Note(name, value);
    FQuery->SetParamAsBytes(name, value);
  }
  void SetParamNull(const QString &name) override
  {
    Note(name, QVariant());
    FQuery->SetParamNull(name);
  }
  // Snapshots the parameters at this moment; they are not cleared afterwards, so the next opening
  // logs them again along with any new ones.
  void Open() override
  {
    FQuery->Open();
    FLog.push_back(TOpenedQuery{FQuery->GetSQL(), FParams, FDateParams, FQuery->Eof() ? 0 : 1});
    // An index, not a pointer, because a later push_back may reallocate the log.
    FOpened = static_cast<int>(FLog.size()) - 1;
  }
  void Close() override { FQuery->Close(); }
  bool IsOpen() const override { return FQuery->IsOpen(); }
  bool Eof() const override { return FQuery->Eof(); }
  // Counting only when Next does not reach Eof makes a three-row result log 3: Open gives 1, two
  // Next calls give 2 and 3, and the last Next hits Eof.
  void Next() override
  {
    FQuery->Next();
    if (FOpened >= 0 && !FQuery->Eof())
      ++FLog[static_cast<size_t>(FOpened)].Rows;
  }
  quint64 Execute() override { return FQuery->Execute(); }
  int GetFieldCount() override { return FQuery->GetFieldCount(); }
  QString GetFieldName(int index) override { return FQuery->GetFieldName(index); }
  int FieldIndex(const QString &name) override { return FQuery->FieldIndex(name); }
  bool IsNull(const QString &name) const override { return FQuery->IsNull(name); }
  bool AsBoolean(const QString &name) const override { return FQuery->AsBoolean(name); }
  TDateTime AsDateTime(const QString &name) const override { return FQuery->AsDateTime(name); }
  qint64 AsInt64(const QString &name) const override { return FQuery->AsInt64(name); }
  int AsInteger(const QString &name) const override { return FQuery->AsInteger(name); }
  double AsFloat(const QString &name) const override { return FQuery->AsFloat(name); }
  QString AsString(const QString &name) const override { return FQuery->AsString(name); }
  QVariant AsVariant(const QString &name) const override { return FQuery->AsVariant(name); }
  QByteArray AsBytes(const QString &name) const override { return FQuery->AsBytes(name); }
  void ReadBlob(const QString &name, TFwStream &stream) const override { FQuery->ReadBlob(name, stream); }
  bool IsNullAt(int index) const override { return FQuery->IsNullAt(index); }
  bool AsBooleanAt(int index) const override { return FQuery->AsBooleanAt(index); }
  TDateTime AsDateTimeAt(int index) const override { return FQuery->AsDateTimeAt(index); }
  qint64 AsInt64At(int index) const override { return FQuery->AsInt64At(index); }
  int AsIntegerAt(int index) const override { return FQuery->AsIntegerAt(index); }
  double AsFloatAt(int index) const override { return FQuery->AsFloatAt(index); }
  QString AsStringAt(int index) const override { return FQuery->AsStringAt(index); }
  QVariant AsVariantAt(int index) const override { return FQuery->AsVariantAt(index); }
  QByteArray AsBytesAt(int index) const override { return FQuery->AsBytesAt(index); }

private:
  // Keeps the last value per name; a later non-date set removes the date flag so the replay uses
  // the newer type.
  void Note(const QString &name, const QVariant &value, bool date = false)
  {
    FParams[name] = value;
    if (date)
      FDateParams.insert(name);
    else
      FDateParams.remove(name);
  }

  std::unique_ptr<TFwQuery> FQuery;
  std::vector<TOpenedQuery> &FLog;
  QMap<QString, QVariant> FParams;
  QSet<QString> FDateParams;
  int FOpened = -1;
};

// The builder's side: one full result view; every query it opened goes to
// the log with the rows it fetched, which add up to rows.
qint64 RunBuilder(TBench &bench, std::vector<TOpenedQuery> &log, int *rows)
{
  // A view of all six discipline types and every class, so the builder produces each list for each
  // class.
  TResultView view;
  for (int kind = 1; kind <= 6; ++kind)
    view.AddResultViewType()->SetDisciplineTypeID(kind);
  for (int classID : bench.Classes)
    view.AddResultViewClass()->SetClassID(classID);
  // Clearing keeps only this run's openings, which the next RunPlain replays.
  log.clear();
  log.reserve(4096);
  QElapsedTimer timer;
  // The timer covers building the result list, its settings load and the view calculation, but not
  // summing the rows afterwards.
  timer.start();
  TCompetitionResultList builder(*bench.Connection, bench.Competition);
  // Every query the builder creates passes through this wrapper, which is how the log sees each
  // opening.
  builder.SetQueryWrapper([&log](std::unique_ptr<TFwQuery> query) -> std::unique_ptr<TFwQuery>
                          { return std::make_unique<TRecordingQuery>(std::move(query), log); });
  builder.LoadCompetitionSettings(bench.Tree, bench.Settings, bench.LongSettings);
  TDisciplineTypeList tree;
  builder.CalculateResultView(tree, view);
  const qint64 elapsed = timer.nsecsElapsed();
  *rows = 0;
  for (const TOpenedQuery &opened : log)
    *rows += opened.Rows;
  return elapsed;
}

// The plain side: the builder's queries in the same order, each opened with
// the parameters the builder gave it, fetching as many rows as the builder
// did and reading every column of them as text.
qint64 RunPlain(TBench &bench, const std::vector<TOpenedQuery> &log, int *rows)
{
  QElapsedTimer timer;
  timer.start();
  *rows = 0;
  Action(bench,
         [&](TFwCustomSQLTransaction &t)
         {
           // Queries are cached by SQL text, so an opening repeated with other parameters reuses
           // the query created the first time.
           QHash<QString, std::shared_ptr<TFwQuery>> prepared;
           for (const TOpenedQuery &opened : log)
           {
             auto &query = prepared[opened.SQL];
             if (!query)
               query = t.CreateQuery(opened.SQL);
             // Dispatches on the type noted by the recorder: null, then date, then the stored
             // QVariant type; any type not listed goes in as a string.
             for (auto param = opened.Params.cbegin(); param != opened.Params.cend(); ++param)
             {
               const QVariant &value = param.value();
               if (value.isNull())
                 query->SetParamNull(param.key());
               else if (opened.DateParams.contains(param.key()))
                 query->SetParamAsDateTime(param.key(), value.toDouble());
               else if (value.typeId() == QMetaType::Int)
                 query->SetParamAsInteger(param.key(), value.toInt());
               else if (value.typeId() == QMetaType::LongLong)
                 query->SetParamAsInt64(param.key(), value.toLongLong());
               else if (value.typeId() == QMetaType::Double)
                 query->SetParamAsFloat(param.key(), value.toDouble());
               else if (value.typeId() == QMetaType::Bool)
                 query->SetParamAsBoolean(param.key(), value.toBool());
               else if (value.typeId() == QMetaType::QByteArray)
                 query->SetParamAsBytes(param.key(), value.toByteArray());
               else
                 query->SetParamAsString(param.key(), value.toString());
             }
             query->Open();
             const int fields = query->GetFieldCount();
             // Calls Next only between rows, so it never fetches past the builder's count: Rows =
             // 3 reads three rows with two Next calls, and Rows = 0 opens and closes without
             // reading.
             for (int n = 0; n < opened.Rows && !query->Eof(); ++n)
             {
               ++*rows;
               for (int f = 0; f < fields; ++f)
                 if (!query->IsNullAt(f))
                   (void)query->AsStringAt(f);
               if (n + 1 < opened.Rows)
                 query->Next();
             }
             // Closing lets the cached query be opened again by a later entry with the same SQL.
             query->Close();
           }
         });
  return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  // std::atoi yields 0 for a non-numeric argument; zero rounds skips the timed loop, so both best
  // times stay at the qint64 maximum when printed.
  const int participants = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  // A QTemporaryDir removes itself on destruction, taking the created database and lock folder
  // with it.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  // Points Firebird's lock directory into the temporary folder unless the environment already sets
  // one.
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
  {
    QDir().mkpath(folder.path() + QStringLiteral("/lock"));
    qputenv("FIREBIRD_LOCK", (folder.path() + QStringLiteral("/lock")).toLocal8Bit());
  }
  QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  if (path.isEmpty())
  {
    path = folder.path() + QStringLiteral("/resultlist.fdb");
    // QProcess::execute waits for the tool and returns its exit code, or -2 when it cannot start
    // and -1 when it crashes; any nonzero value ends the program.
    const int code = QProcess::execute(QStringLiteral(VINTER_DBINIT),
                                       {QStringLiteral("--replace"), QStringLiteral("--upgrade"),
                                        QStringLiteral("--schema"), QStringLiteral(VINTER_SCHEMA_DIR), path});
    if (code != 0)
    {
      std::fprintf(stderr, "vinter-dbinit failed (%d)\n", code);
      return 1;
    }
  }
  try
  {
    TBench bench;
    bench.Connection = std::make_unique<TFwUIBConnection>();
    bench.Connection->SetUserName(QStringLiteral("SYSDBA"));
    bench.Connection->SetCharacterSet(QStringLiteral("NONE"));
    bench.Connection->SetDatabaseName(path);
    if (!bench.Connection->Open())
    {
      std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
      return 1;
    }
    QElapsedTimer fill;
    fill.start();
    Fill(bench, participants);
    std::printf("filled %d participants in %.1f s\n", participants, fill.nsecsElapsed() / 1e9);

    qint64 bestBuilder = std::numeric_limits<qint64>::max();
    qint64 bestPlain = std::numeric_limits<qint64>::max();
    std::vector<TOpenedQuery> log;
    int builderRows = 0;
    int plainRows = 0;
    // A first unmeasured pass warms the page cache and the statement texts.
    RunBuilder(bench, log, &builderRows);
    RunPlain(bench, log, &plainRows);
    // Even rounds run the builder first and odd rounds the plain side first, so neither always
    // runs second on a warmer cache.
    for (int round = 0; round < rounds; ++round)
    {
      if (round % 2 == 0)
      {
        bestBuilder = std::min(bestBuilder, RunBuilder(bench, log, &builderRows));
        bestPlain = std::min(bestPlain, RunPlain(bench, log, &plainRows));
      }
      else
      {
        bestPlain = std::min(bestPlain, RunPlain(bench, log, &plainRows));
        bestBuilder = std::min(bestBuilder, RunBuilder(bench, log, &builderRows));
      }
    }
    std::printf("queries: %lld opened, builder rows %d, plain rows %d\n", static_cast<long long>(log.size()),
                builderRows, plainRows);
    // Compares only the row totals of the last run of each side.
    if (builderRows != plainRows)
    {
      std::fprintf(stderr, "the sides fetched different rows\n");
      return 1;
    }
    std::printf("builder: %.1f ms\nplain:   %.1f ms\n", bestBuilder / 1e6, bestPlain / 1e6);
    // A ratio above 1 means the builder took longer than the plain replay of its own queries.
    std::printf("ratio: %.2f\n", static_cast<double>(bestBuilder) / static_cast<double>(bestPlain));
  }
  catch (const std::exception &e)
  {
    std::fprintf(stderr, "failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
