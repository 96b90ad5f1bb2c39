// Lane controllers on the loopback address send shot frames through the
// Intarso link manager as the lane-control window wires it: every frame is
// written to the journal (the event log) as it is read, and every shot is
// stored by the lane shot store in a transaction of its own, on a database
// as vinter-dbinit makes it (forced writes on), by the store's workers.
// Prints the time and the rate end to end, the main thread's share of it,
// and then where the time of one shot's transaction goes on one attachment
// (the participant's query, the shot row with and without its trigger, the
// commit); the last line is "shots_per_s: <rate>".
//
//   bench_lane_store [lanes] [shots per lane] [sync|async] [workers]
//
// "async" leaves writing the pages to the system instead of forcing them to
// the disk at every commit, so the time shows the work alone. "workers" is
// the number of the store's attachments (0: every shot on the main thread's
// connection, one after the other).

#include "../tests/links/fake_lane_controller.h"
#include "app/database.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "links/haering_link_item.h"
#include "links/intarso_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_shot_rows.h"
#include "links/lane_shot_store.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/disciplines.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/pooled_statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Ends the whole run with exit status 1 and the failed step's label on stderr.
void Check(bool ok, const char *what)
{
  if (!ok)
  {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
  }
}

// Runs work in its own transaction: commit on return; rollback and the same exception rethrown on
// failure.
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

// Holds one lane's state for the store. FindLane hands out pointers into these fields, so they
// must keep their addresses; the nodes of the std::map that holds them do not move when other
// lanes are inserted.
struct TBenchLane
{
  THaeringLinkItem LinkItem;
  quint8 Status = 0;
  bool Connected = false;
};
} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  // With the defaults, 20 lanes send 100 shots each, 2000 shots in all.
  const int lanes = argc > 1 ? std::atoi(argv[1]) : 20;
  const int shots = argc > 2 ? std::atoi(argv[2]) : 100;
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
  {
    QDir().mkpath(folder.path() + QStringLiteral("/lock"));
    qputenv("FIREBIRD_LOCK", (folder.path() + QStringLiteral("/lock")).toLocal8Bit());
  }
  const QString path = folder.path() + QStringLiteral("/lanes.fdb");
  Check(QProcess::execute(QStringLiteral(VINTER_DBINIT), {QStringLiteral("--upgrade"), path}) == 0,
        "vinter-dbinit");
  // Only the word "async" switches forced writes off. Any other fourth argument leaves the
  // database as vinter-dbinit makes it, so every commit waits for the disk.
  if (argc > 3 && QLatin1String(argv[3]) == QLatin1String("async"))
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
  try
  {
    TVnDatabase database(ini);
    Check(database.Connect(false), "connect");
    TFwCustomSQLConnection &connection = *database.GetSQLManager().GetConnection();

    int competitionID = 0;
    std::map<int, TBenchLane> lanesByNumber;
    // Commits one participant per lane before any shot arrives. Each participant has its own
    // shooter, whose ShooterID is the lane number.
    Action(connection,
           [&](TFwCustomSQLTransaction &t)
           {
             TCompetitionBO competition;
             competition.SetTitle(QStringLiteral("Bench"));
             competition.SetCompetitionType(ctOpenMatch);
             t.Store(competition);
             competitionID = competition.GetCompetitionID();
             TCompetitionDisciplineBO discipline;
             discipline.SetCompetitionID(competitionID);
             discipline.SetDescription(QStringLiteral("Luchtgeweer"));
             discipline.SetDescriptionDiscipline1(QString());
             discipline.SetDescriptionDiscipline2(QString());
             discipline.SetDescriptionDiscipline3(QString());
             discipline.SetForceTenth(false);
             discipline.SetTieBreakingMethod(tbmSeriesCounts);
             t.Store(discipline);
             t.ExecSQL(
                 QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) "
                                "FROM Disciplines) WHERE CompetitionDisciplineID = %1")
                     .arg(discipline.GetCompetitionDisciplineID()));
             TCategoryBO category;
             category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
             category.SetPersonalShots(60);
             category.SetTeamShots(60);
             category.SetSerieSize(10);
             t.Store(category);
             TClassesBO cls;
             cls.SetCategoryID(category.GetCategoryID());
             cls.SetDescription(QStringLiteral("A"));
             t.Store(cls);
             TOpenMatchCompetitionSettings settings;
             settings.SetCompetitionID(competitionID);
             t.Store(settings);
             for (int lane = 1; lane <= lanes; ++lane)
             {
               t.ExecSQL(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, "
                                        "'Schutter', 'Baan %1')")
                             .arg(lane));
               TParticipantBO participant;
               participant.SetCompetitionID(competitionID);
               participant.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
               participant.SetShooterID(lane);
               t.Store(participant);
               // ClassID is set by a plain UPDATE after the participant has been stored, placing
               // every participant in class A.
               t.ExecSQL(QStringLiteral("UPDATE Participants SET ClassID = %1 WHERE ParticipantID = %2")
                             .arg(cls.GetClassID())
                             .arg(participant.GetParticipantID()));
               // operator[] creates the lane's entry. TotalNumber 0 and StartShotNr 1 are the
               // total and the first shot number the store receives with the link item.
               TBenchLane &entry = lanesByNumber[lane];
               entry.LinkItem.Lane = lane;
               entry.LinkItem.SetParticipantID(participant.GetParticipantID());
               entry.LinkItem.TotalNumber = 0;
               entry.LinkItem.StartShotNr = 1;
             }
           });

    TCompetitionManagement holder(database);
    Check(holder.LoadCompetition(competitionID), "open competition");
    TVnCompetitionCache cache(holder, database);
    cache.Refresh();
    // The store runs on the main connection, writes its journal into the temporary folder, and
    // looks up the competition through the holder and the cache.
    TLaneShotStore store(TLaneWindowKind::Intarso, connection,
                         folder.path() + QStringLiteral("/HaeringData.log"), &holder, &cache);
    store.ActivateCompetition();
    // The fourth argument sets the number of the store's attachments. When it is absent, the
    // store's own default KStoreWorkers is used.
    const int workers = argc > 4 ? std::atoi(argv[4]) : TLaneShotStore::KStoreWorkers;
    store.SetStoreWorkers(workers);
    // stored and errors are only updated by the Progress callback. Together they end the wait loop
    // below.
    int stored = 0;
    int errors = 0;
    qint64 storeNanoseconds = 0;
    // An unknown lane number returns the record default-constructed, without a link item.
    store.Callbacks.FindLane = [&](int lane)
    {
      TLaneRecordRef record;
      auto found = lanesByNumber.find(lane);
      if (found != lanesByNumber.end())
      {
        record.Number = lane;
        record.LinkItem = &found->second.LinkItem;
        record.Status = &found->second.Status;
        record.Connected = &found->second.Connected;
      }
      return record;
    };
    // Only KSuccess counts as a stored shot. Every other kind counts as an error, and its text
    // goes to stderr.
    store.Callbacks.Progress = [&](int kind, int, int, const QString &text)
    {
      if (kind == TLaneShotStore::KSuccess)
        ++stored;
      else
      {
        ++errors;
        std::fprintf(stderr, "%s\n", qPrintable(text));
      }
    };

    TIntarsoCommunication link(folder.path() + QStringLiteral("/vinterComm.log"));
    // The link writes every frame it reads into the store's journal, which is how the lane-control
    // window wires the two together.
    link.SetJournal(store.Journal());
    // Times only the main thread's call into the store. With workers, the transaction continues on
    // them after the call returns, so storeNanoseconds is the main thread's share and not the cost
    // of storing.
    link.OnShot = [&](TIntarsoCommunication *, int lane, int shotNumber, double value, double x, double y,
                      int time, bool isMatch)
    {
      QElapsedTimer storeTimer;
      storeTimer.start();
      store.HandleShotEvent(lane, shotNumber, value, x, y, time, isMatch ? 1 : 0);
      storeNanoseconds += storeTimer.nsecsElapsed();
    };
    std::vector<std::unique_ptr<TFakeLaneController>> controllers;
    for (int lane = 1; lane <= lanes; ++lane)
    {
      // Each fake controller listens on its own port on the loopback address. The lane settings
      // point the link at that port, and Activate starts the connection.
      controllers.push_back(std::make_unique<TFakeLaneController>());
      TIntarsoLaneSettings settings;
      settings.Number = lane;
      settings.DepartmentNumber = 0;
      settings.IPAddress = QStringLiteral("127.0.0.1");
      settings.Port = controllers.back()->Port();
      link.AddOrUpdateLane(settings);
      link.Activate(lane);
    }
    QElapsedTimer wait;
    wait.start();
    auto allConnected = [&]
    {
      for (const auto &controller : controllers)
        if (!controller->Connected())
          return false;
      return true;
    };
    // Connections are made only while events are processed, so the loop pumps the event loop in 50
    // ms slices for at most 30 seconds until every controller reports a connection.
    while (!allConnected() && wait.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Check(allConnected(), "lanes connected");

    QElapsedTimer timer;
    timer.start();
    for (auto &controller : controllers)
    {
      // Each lane's shots go out as one concatenated buffer in a single Send. Each frame carries
      // the shot number twice in its payload.
      QByteArray frames;
      for (int shot = 1; shot <= shots; ++shot)
        frames += TFakeLaneController::Frame(255, "20;0;0;0;0;Match;0;" + QByteArray::number(shot) +
                                                      ";10.4;0;-250;125;0;0;0;" + QByteArray::number(shot) +
                                                      ";0;0;0;0");
      controller->Send(frames);
    }
    const int expected = lanes * shots;
    // Waits until every shot has been reported as stored or as an error, for at most an hour. If
    // reports go missing, the loop ends at the timeout, and the rows count below shows the
    // shortfall.
    while (stored + errors < expected && timer.elapsed() < 3600000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = timer.nsecsElapsed() / 1e9;
    int rows = 0;
    // Counts every row in Shots. The database is new and only this run's shots have been stored so
    // far.
    Action(connection,
           [&](TFwCustomSQLTransaction &t)
           {
             auto query = t.CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM Shots"));
             query->Open();
             rows = query->AsInteger(QStringLiteral("N"));
             query->Close();
           });
    std::printf("%d lanes x %d shots, %d store workers: %d rows stored, %d errors, in %.2f s\n", lanes, shots,
                workers, rows, errors, seconds);
    // std::max(rows, 1) keeps a run that stored nothing from dividing by zero. For example, 2000
    // rows in 4 s gives 2 ms per shot.
    const double perShot = seconds * 1000.0 / std::max(rows, 1);
    const double storePerShot = storeNanoseconds / 1e6 / std::max(rows, 1);
    std::printf("per shot: %.2f ms end to end, of which %.2f ms of the main thread in the store's handler "
                "(with workers the transaction runs on them meanwhile)\n",
                perShot, storePerShot);

    // Where one shot's transaction spends its time, on shots of the same
    // participants numbered after those above.
    TDisciplines disciplines;
    Action(connection, [&](TFwCustomSQLTransaction &t) { t.Load(disciplines); });
    // The lowest DisciplineID is the discipline the fixture's UPDATE attached to the competition
    // discipline. The sampled shots are stored under that same discipline.
    const int disciplineID = [&]
    {
      int id = 0;
      Action(connection,
             [&](TFwCustomSQLTransaction &t)
             {
               auto query = t.CreateQuery(QStringLiteral("SELECT MIN(DisciplineID) AS ID FROM Disciplines"));
               query->Open();
               id = query->AsInteger(QStringLiteral("ID"));
               query->Close();
             });
      return id;
    }();
    const TDisciplineBO *discipline = disciplines.FindByDisciplineID(disciplineID);
    Check(discipline != nullptr, "discipline");
    // Stores count shots one by one on the main connection, each in its own event transaction, and
    // adds up three phases separately in milliseconds: the participant query, the shot row, and
    // the commit. Lanes are taken in turn, so shot numbers firstShot + i never repeat for a
    // participant. Transaction start is not timed.
    const auto measure = [&](int firstShot, int count, double &select, double &row, double &commit)
    {
      QElapsedTimer step;
      for (int i = 0; i < count; ++i)
      {
        const TBenchLane &lane = lanesByNumber[1 + i % lanes];
        auto transaction = TLaneShotStore::EventTransaction(connection, true);
        transaction->Start();
        step.start();
        {
          // The pooled statement lives only inside this block, so it is closed and handed back
          // before the shot row is timed.
          TPooledStatement query(
              *transaction,
              QStringLiteral("SELECT p.CompetitionID, t.Completed FROM Participants p LEFT JOIN "
                             "Totals t ON (t.ParticipantID = p.ParticipantID AND "
                             "t.TotalNumber = 0) WHERE p.ParticipantID = :ParticipantID"));
          query->SetParamAsInteger(QStringLiteral("ParticipantID"), lane.LinkItem.GetParticipantID());
          query->Open();
          query->Close();
        }
        select += step.nsecsElapsed() / 1e6;
        step.start();
        TLaneShotValues shot;
        shot.ShotNumber = firstShot + i;
        shot.Value = 10.4;
        LaneShotRows::StoreShot(*transaction, discipline, lane.LinkItem.GetParticipantID(), 0, shot, false);
        row += step.nsecsElapsed() / 1e6;
        step.start();
        transaction->Commit();
        commit += step.nsecsElapsed() / 1e6;
      }
    };
    // The second batch starts right after the first batch's shot numbers, so neither batch
    // collides with the other or with the shots sent by the controllers.
    const int samples = 300;
    double select = 0, row = 0, commit = 0;
    measure(shots + 1, samples, select, row, commit);
    // Running the same batch with TR_SHOTS_INS inactive makes the gap in row time the trigger's
    // cost. For example, 450 ms against 300 ms over 300 samples gives 0.5 ms per shot.
    // std::max(0.0, ...) clamps the noise that can make the gap negative.
    Action(connection, [&](TFwCustomSQLTransaction &t)
           { t.ExecSQL(QStringLiteral("ALTER TRIGGER TR_SHOTS_INS INACTIVE")); });
    double select2 = 0, rowWithout = 0, commit2 = 0;
    measure(shots + 1 + samples, samples, select2, rowWithout, commit2);
    Action(connection, [&](TFwCustomSQLTransaction &t)
           { t.ExecSQL(QStringLiteral("ALTER TRIGGER TR_SHOTS_INS ACTIVE")); });
    std::printf("one shot's transaction: query %.2f ms, shot row %.2f ms (of which trigger on the totals row "
                "%.2f ms), commit %.2f ms\n",
                select / samples, row / samples, std::max(0.0, row - rowWithout) / samples, commit / samples);
    // The rate uses the rows actually stored, not the shots sent.
    std::printf("shots_per_s: %.1f\n", rows / seconds);
  }
  catch (const std::exception &error)
  {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
