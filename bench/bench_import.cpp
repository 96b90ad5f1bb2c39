// The start-list import of 1,000, 10,000 and 100,000 rows from a CSV file,
// an Excel workbook and an XML start list into an empty open match: every
// row a new shooter (by licence) with a start number, ten shooters to a
// club, twenty lanes to a program. Times the whole import (reading, the
// lookups and the one store) and prints the rows per second and the peak
// memory; the last line is "import_rows_per_s_100000: <rate>", the slowest
// of the three formats at 100,000 rows.
//
//   bench_import [largest row count] [formats, e.g. "csv,xml"]

#include "app/database.h"
#include "app/x_data_interface.h"
#include "exchange/import_manager.h"
#include "exchange/import_startlist.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/vn_competition_cache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{
// Ends the whole run with exit status 1 and the step's label on stderr. std::exit does not run the
// destructors of main's locals, so after a failed check the temporary folder and its database stay
// on disk.
void Check(bool ok, const char *what)
{
  if (!ok)
  {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
  }
}

// Gives work a transaction of its own. It commits when work returns; when work throws, it rolls
// back and rethrows the same exception, so the caller sees the original error and none of work's
// writes remain.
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

// Counts the table's rows in a fresh transaction. The table name is pasted into the SQL unquoted,
// so it must be a plain table name from this code; an empty table gives 0.
int CountRows(TFwCustomSQLConnection &connection, const QString &table)
{
  int rows = 0;
  Action(connection,
         [&](TFwCustomSQLTransaction &t)
         {
           auto query = t.CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
           query->Open();
           rows = query->AsInteger(QStringLiteral("N"));
           query->Close();
         });
  return rows;
}

// ru_maxrss is the largest resident set the process has had so far (in kilobytes on Linux, so
// 524288 becomes 512). It never drops, so each printed peak also covers every earlier round and
// the file generation.
long PeakMegabytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The cells of row i: licence, last name, first name, birthday, gender,
// club licence, club name, club city, start number, discipline code,
// program number, lane number.
QStringList RowCells(int i)
{
  // For example, row 25 gives L25, Naam25, Voor, 15-03-1975 (50 + 25 % 50), M (odd row), C2 and
  // Club 2 (25 / 10), Stad, 25, 10.1, program 2 (1 + 25 / 20) and lane 6 (1 + 25 % 20). So birth
  // years run from 1950 to 1999, clubs change every ten rows, programs every twenty, and lanes
  // cycle through 1 to 20.
  return {QStringLiteral("L%1").arg(i),
          QStringLiteral("Naam%1").arg(i),
          QStringLiteral("Voor"),
          QStringLiteral("15-03-19%1").arg(50 + i % 50),
          i % 2 ? QStringLiteral("M") : QStringLiteral("V"),
          QStringLiteral("C%1").arg(i / 10),
          QStringLiteral("Club %1").arg(i / 10),
          QStringLiteral("Stad"),
          QString::number(i),
          QStringLiteral("10.1"),
          QString::number(1 + i / 20),
          QString::number(1 + i % 20)};
}

// Writes one semicolon-separated line per row, ending in CRLF and encoded as Latin-1, with no
// header line. The mappings in main therefore address the cells by their position 0 to 11. The
// whole file is built in memory and written at once, and the check also fails on a short write.
void WriteCsv(const QString &path, int rows)
{
  QByteArray data;
  for (int i = 1; i <= rows; ++i)
    data += RowCells(i).join(u';').toLatin1() + "\r\n";
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly) && file.write(data) == data.size(), "csv");
}

void WriteXlsx(const QString &path, int rows)
{
  TXLSDataInterface out;
  out.SetFileName(path);
  // Declares twelve columns, one per cell of RowCells, before OpenWrite. The names F0 to F11 only
  // label the columns; the import addresses them by position.
  for (int i = 0; i < 12; ++i)
    out.Fields().AddField()->SetName(QStringLiteral("F%1").arg(i));
  Check(out.OpenWrite(), "xlsx");
  for (int i = 1; i <= rows; ++i)
  {
    // Each row is appended first and then filled through Fields(), which now refers to the new
    // row.
    out.Append();
    const QStringList cells = RowCells(i);
    for (int c = 0; c < cells.size(); ++c)
      out.Fields().GetItem(c)->SetValue(c >= 8 && c != 9 ? QVariant(cells.at(c).toDouble())
                                                         : QVariant(cells.at(c)));
  }
  out.Close();
}

// Writes the same shooters, clubs and lanes as RowCells, but with one fixed birthday and gender
// for all rows. It carries no program number: every twenty rows share one start time instead.
void WriteXml(const QString &path, int rows)
{
  QByteArray data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Startlist>\n";
  for (int i = 1; i <= rows; ++i)
  {
    // program = i / 20 groups rows 20 to 39, 40 to 59 and so on, just as 1 + i / 20 does in the
    // CSV file.
    const int program = i / 20;
    // The slots are 15 minutes apart: four to an hour, 24 hours, 28 days, 12 months. For example,
    // i = 2000 gives program 100, that is month 1, day 1 + 100 / 96 = 2, hour 100 / 4 % 24 = 1 and
    // minute 0. Start times repeat only after 32256 programs (645120 rows).
    const QString start = QStringLiteral("2026-%1-%2 %3:%4")
                              .arg(1 + program / (28 * 24 * 4) % 12, 2, 10, QLatin1Char('0'))
                              .arg(1 + program / (24 * 4) % 28, 2, 10, QLatin1Char('0'))
                              .arg(program / 4 % 24, 2, 10, QLatin1Char('0'))
                              .arg(program % 4 * 15, 2, 10, QLatin1Char('0'));
    data +=
        QStringLiteral("<StarterRecord><StartID><StartNo>%1</StartNo></StartID><Shooter><SportPassID>L%1"
                       "</SportPassID><FamilyName>Naam%1</FamilyName><GivenName>Voor</GivenName><Birthday>"
                       "1980-03-15</Birthday><Gender>M</Gender></Shooter><Club><ID>C%2</ID><Name>Club %2"
                       "</Name></Club><Discipline><MajorGermanRule>10</MajorGermanRule><MinorGermanRule>1"
                       "</MinorGermanRule></Discipline><StartTime>%3</StartTime><LaneNo>%4</LaneNo>"
                       "</StarterRecord>\n")
            .arg(i)
            .arg(i / 10)
            .arg(start)
            .arg(1 + i % 20)
            .toUtf8();
  }
  data += "</Startlist>\n";
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly) && file.write(data) == data.size(), "xml");
}
} // namespace

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  // atoi returns 0 for text that is not a number. Then every size exceeds largest, nothing is
  // measured, and the last line reports 0.
  const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
  // The xlsx workbook is read by the same CSV start-list reader and column mappings as the CSV
  // file; only "xml" selects the XML reader.
  const QStringList formats = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(u',')
                                       : QStringList{QStringLiteral("csv"), QStringLiteral("xlsx"),
                                                     QStringLiteral("xml")};
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vinter-bench-XXXXXX"));
  // Unless the caller has already chosen a directory, Firebird's lock files go into the temporary
  // folder, which keeps this run's embedded engine apart from others.
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
  {
    QDir().mkpath(folder.path() + QStringLiteral("/lock"));
    qputenv("FIREBIRD_LOCK", (folder.path() + QStringLiteral("/lock")).toLocal8Bit());
  }
  const QString path = folder.path() + QStringLiteral("/import.fdb");
  // VINTER_DBINIT is defined at build time. A non-zero exit status of the tool stops the run
  // before anything is timed.
  Check(QProcess::execute(QStringLiteral(VINTER_DBINIT), {QStringLiteral("--upgrade"), path}) == 0,
        "vinter-dbinit");
  // The import is one transaction; forced writes would time the disk.
  Check(QProcess::execute(QStringLiteral("gfix"),
                          {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                           QStringLiteral("SYSDBA"), path}) == 0,
        "gfix -write async");
  // TVnDatabase takes the database file to attach from this ini file. The braces close the file
  // before the database reads it.
  const QString ini = folder.path() + QStringLiteral("/vinter.ini");
  {
    QFile file(ini);
    Check(file.open(QIODevice::WriteOnly), "ini");
    file.write("[Database]\r\nServerName=\r\nDatabaseName=" + path.toUtf8() + "\r\n");
  }
  // A value of 0 means no 100,000-row round has run yet; after that, it holds the lowest rate over
  // the formats.
  double slowestLargest = 0;
  try
  {
    TVnDatabase database(ini);
    Check(database.Connect(false), "connect");
    TFwCustomSQLConnection &connection = *database.GetSQLManager().GetConnection();
    int competitionID = 0;
    // Builds the empty open match in one committed transaction: one competition discipline whose
    // code 10.1 matches the imported rows, category SEN, class A, the open-match settings and the
    // licence type KNSA.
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
             discipline.SetDisciplineCode(QStringLiteral("10.1"));
             discipline.SetForceTenth(false);
             discipline.SetTieBreakingMethod(tbmSeriesCounts);
             t.Store(discipline);
             // Points the competition discipline at the lowest DisciplineID present in
             // Disciplines, so it refers to an existing discipline row.
             t.ExecSQL(
                 QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) "
                                "FROM Disciplines) WHERE CompetitionDisciplineID = %1")
                     .arg(discipline.GetCompetitionDisciplineID()));
             TCategoryBO category;
             category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
             category.SetCategoryCode(QStringLiteral("SEN"));
             category.SetPersonalShots(60);
             category.SetTeamShots(60);
             category.SetSerieSize(10);
             t.Store(category);
             TClassesBO cls;
             cls.SetCategoryID(category.GetCategoryID());
             cls.SetClassCode(QStringLiteral("A"));
             cls.SetDescription(QStringLiteral("A"));
             t.Store(cls);
             TOpenMatchCompetitionSettings settings;
             settings.SetCompetitionID(competitionID);
             t.Store(settings);
             t.ExecSQL(
                 QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES "
                                "(%1, 'KNSA')")
                     .arg(competitionID));
           });
    // Loaded only after the fixture has been committed, so that the holder and the cache see it.
    // The import manager in each round works through this cache.
    TCompetitionManagement holder(database);
    Check(holder.LoadCompetition(competitionID), "open competition");
    TVnCompetitionCache cache(holder, database);
    cache.Refresh();

    // The sizes run in ascending order and stop at the first one above largest. For example, a
    // largest of 20000 runs 1000 and 10000 only.
    for (const int rows : {1000, 10000, 100000})
    {
      if (rows > largest)
        break;
      for (const QString &format : formats)
      {
        // Empties the tables the import fills, in a committed transaction before the timer starts.
        // Each round then finds no shooters, clubs, programs, lanes or participants, so every row
        // is new and the participant check below equals this round's row count.
        Action(connection,
               [](TFwCustomSQLTransaction &t)
               {
                 for (const char *table : {"Lanes", "Programs", "Participants", "ShooterLicenses", "Shooters",
                                           "ClubLicenses", "Clubs"})
                   t.ExecSQL(QStringLiteral("DELETE FROM ") + QLatin1String(table));
               });
        // Each size and format gets its own file, for example start10000.csv. Writing it is not
        // part of the timing.
        const QString file = folder.path() + QStringLiteral("/start%1.%2").arg(rows).arg(format);
        if (format == QStringLiteral("csv"))
          WriteCsv(file, rows);
        else if (format == QStringLiteral("xlsx"))
          WriteXlsx(file, rows);
        else
          WriteXml(file, rows);

        QElapsedTimer timer;
        timer.start();
        // The whole import runs in this one transaction and is committed only after Store.
        // Reading, the manager's lookups and the store all share it.
        TFwTransactionScope scope(connection);
        TImportManager manager(*scope, cache);
        if (format == QStringLiteral("xml"))
        {
          TImportOpenXMLStartlist reader;
          reader.SetFileName(file);
          reader.Read(manager);
        }
        else
        {
          TImportCSVStartlist reader;
          reader.SetFileName(file);
          // Matches the birthdays RowCells writes, such as 15-03-1975.
          reader.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
          TImportCSVMappings &m = reader.Mappings();
          // The mappings are zero-based cell positions, in the order RowCells writes the cells.
          m.License = 0;
          m.LastName = 1;
          m.FirstName = 2;
          m.Birthday = 3;
          m.Gender = 4;
          m.ClubLicense = 5;
          m.ClubName = 6;
          m.ClubCity = 7;
          m.StartNumber = 8;
          m.DisciplineCode = 9;
          m.ProgramNumber = 10;
          m.LaneNumber = 11;
          reader.Read(manager);
        }
        // Covers reading the file and the manager's lookups. seconds then adds Store and the
        // commit.
        const double readSeconds = timer.nsecsElapsed() / 1e9;
        manager.Store();
        scope.Commit();
        const double seconds = timer.nsecsElapsed() / 1e9;
        // Counted in a new transaction after the commit, so only committed participants are
        // included.
        const int participants = CountRows(connection, QStringLiteral("Participants"));
        Check(participants == rows, "every row a participant");
        const double rate = rows / seconds;
        std::printf("%-4s %6d rows: %7.2f s (read and find %6.2f s), %9.0f rows/s, peak %ld MB\n",
                    qPrintable(format), rows, seconds, readSeconds, rate, PeakMegabytes());
        std::fflush(stdout);
        // Only the 100,000-row rounds feed the last line. For example, csv at 50000 rows/s and xml
        // at 30000 rows/s leave 30000.
        if (rows == 100000)
          slowestLargest = slowestLargest == 0 ? rate : std::min(slowestLargest, rate);
      }
    }
  }
  catch (const std::exception &error)
  {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // Prints 0 when no 100,000-row round ran, either because of the largest argument or because no
  // format was given.
  std::printf("import_rows_per_s_100000: %.0f\n", slowestLargest);
  return 0;
}
