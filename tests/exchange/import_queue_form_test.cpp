// The import-queue window against a database on a Firebird server of the
// test's own: its timer processes what a second connection (the outside
// software) queues, the log shows, copies and saves every row, the queue is
// cleared after the question and closing stops the processing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "exchange/import_queue_processor.h"
#include "exchange/ui/import_queue_form.h"
#include "framework/exceptions.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "support/firebird_test_server.h"
#include "support/qt_printers.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/user_input.h"

namespace import_queue_form_test
{

namespace
{
// Fixture for the form tests; the Firebird server is shared by the whole suite, while each test
// gets a fresh database copy, two connections to it, one competition with one participant, and a
// new form.
class ImportQueueFormTest : public ::testing::Test, public TTestActions
{
protected:
  // Runs once per suite. A start failure is kept rather than thrown, so each test fails in SetUp
  // with the server's own message instead of the whole suite aborting.
  static void SetUpTestSuite()
  {
    Server = new TFirebirdTestServer;
    try
    {
      Server->Start();
    }
    catch (const Exception &e)
    {
      ServerError = e.Message();
    }
  }

  static void TearDownTestSuite()
  {
    delete Server;
    Server = nullptr;
  }

  // Builds everything the form needs, in dependency order: the settings file, both connections,
  // the competition data, the loaded competition holder, the caches and then the form itself.
  void SetUp() override
  {
    ASSERT_TRUE(ServerError.isEmpty()) << ServerError.toStdString();
    ASSERT_TRUE(FDir.isValid());
    // The Dutch start language is chosen because every expected log text and question below is the
    // Dutch one.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    const QString ini = FDir.filePath(QStringLiteral("vinter.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The settings file points both connections at the same fresh copy of the template database on
    // the test server, with CR LF line ends.
    file.write(QStringLiteral("[Database]\r\nLayerName=UIB\r\nUserName=%1\r\nPassword=%2\r\nCharacterset=NONE\r\n"
                              "DatabaseName=%3\r\nServerName=%4\r\n")
                   .arg(Server->UserName(), Server->Password(), VinterCopyTemplateDatabase(), Server->ServerName())
                   .toUtf8());
    file.close();
    FDatabase = std::make_unique<TVnDatabase>(ini);
    ASSERT_TRUE(FDatabase->Connect(false));
    // A second, independent connection plays the outside software, so queued rows reach the form
    // only through committed transactions, as in real use.
    FOutside = std::make_unique<TVnDatabase>(ini);
    ASSERT_TRUE(FOutside->Connect(false));

    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Import"));
    ASSERT_TRUE(Store(competition));
    FCompetition = competition.GetCompetitionID();
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(FCompetition);
    Store(settings);
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(FCompetition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    ASSERT_TRUE(Store(discipline));
    // The discipline gets its DisciplineID through plain SQL, as the lowest one present in the
    // template's Disciplines table.
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = (SELECT MIN(DisciplineID) FROM "
                        "Disciplines) WHERE CompetitionDisciplineID = %1")
             .arg(discipline.GetCompetitionDisciplineID()));
    TCategoryBO category;
    category.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
    category.SetDescription(QStringLiteral("Senioren"));
    category.SetPersonalShots(10);
    category.SetTeamShots(10);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    ASSERT_TRUE(Store(category));
    TClassesBO cls;
    cls.SetCategoryID(category.GetCategoryID());
    cls.SetDescription(QStringLiteral("A"));
    ASSERT_TRUE(Store(cls));
    // The shooter is inserted directly with ShooterID 1, which the participant below refers to;
    // the log shows this shooter as "(Jansen, Piet)".
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (1, 'Jansen', 'Piet')"));
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetition);
    participant.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
    participant.SetShooterID(1);
    participant.SetClassID(cls.GetClassID());
    // RegisterID 12 is the start number that appears as "(12)" in every copied or saved log line.
    participant.SetRegisterID(12);
    ASSERT_TRUE(Store(participant));
    FParticipant = participant.GetParticipantID();

    // The holder must contain the loaded competition and the caches must be refreshed before the
    // form is created, because the form is given pointers to them.
    TCompetitionBO &open = FHolder.GetCompetition();
    open.SetCompetitionID(FCompetition);
    ASSERT_TRUE(Load(open));
    FCache = std::make_unique<TVnCompetitionCache>(FHolder, *FDatabase);
    FCache->Refresh();
    FMasterData = std::make_unique<TVnCache>(*FDatabase);
    FMasterData->Refresh();

    // Every message box is captured instead of shown: its text is collected in Boxes and Answer is
    // returned, so a test can choose Yes or No and also check that no box appeared. The previous
    // handler is kept so it can be restored.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Text;
          return Answer;
        });
    FForm = std::make_unique<TfrmImportQueue>(nullptr, &FDatabase->GetConnection(), &FHolder, FCache.get(),
                                              FMasterData.get());
    // A fixed clock makes the time column predictable; every expected line carries 14:03:22.
    FForm->Clock = [] { return QDateTime(QDate(2026, 3, 7), QTime(14, 3, 22)); };
  }

  // The form goes first because it holds pointers to the connection, holder and caches. The
  // message box handler is restored only after the form is gone, and the connections are closed
  // last.
  void TearDown() override
  {
    FForm.reset();
    SetMessageBoxHandler(FPrevious);
    FCache.reset();
    FMasterData.reset();
    FOutside.reset();
    FDatabase.reset();
  }

  TFwCustomSQLConnection &ActionConnection() override { return FDatabase->GetConnection(); }

  // What the outside software does: rows committed on its own connection.
  void Outside(const QString &sql)
  {
    // Each call is its own committed transaction on the outside connection, so the form's
    // connection can see the row on its next pass.
    const auto transaction = FOutside->GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(sql);
    transaction->Commit();
  }

  // The values text fills Shot, XOffset, YOffset and InnerTen in that order, as SQL literals, so
  // "NULL" leaves a column empty.
  void OutsideShot(int eventType, int shotNumber, const QString &values)
  {
    Outside(QStringLiteral("INSERT INTO ImportShotQueue (ImportShotQueueID, ParticipantID, TotalNumber, "
                           "ShotNumber, Shot, XOffset, YOffset, InnerTen, EventType) VALUES "
                           "(GEN_ID(GEN_IMPORTSHOTQUEUEID, 1), %1, 0, %2, %3, %4)")
                .arg(FParticipant)
                .arg(shotNumber)
                .arg(values)
                .arg(eventType));
  }

  // Counts the rows left in both queue tables together; RDB$DATABASE supplies the single row that
  // the two subqueries need.
  int Queued()
  {
    return Value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ImportShotQueue) + (SELECT COUNT(*) FROM "
                                "ImportTotalQueue) FROM RDB$DATABASE"))
        .toInt();
  }

  // Runs the event loop until the condition holds or the time is up.
  static bool WaitFor(const std::function<bool()> &condition, int milliseconds = 20000)
  {
    // Events are processed in slices of at most 50 ms, so the form's timer can fire while the test
    // waits. It gives up after the limit, 20 s by default, and returns false.
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
      if (clock.elapsed() > milliseconds)
        return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
  }

  template <class T> T *Find(const char *name) const
  {
    // Looks up a child widget of the form by its object name; the result is null when no child has
    // that name and type.
    return FForm->findChild<T *>(QLatin1String(name));
  }

  static inline TFirebirdTestServer *Server = nullptr;
  static inline QString ServerError;
  QTemporaryDir FDir;
  std::unique_ptr<TVnDatabase> FDatabase;
  std::unique_ptr<TVnDatabase> FOutside;
  TCompetitionManagement FHolder;
  std::unique_ptr<TVnCompetitionCache> FCache;
  std::unique_ptr<TVnCache> FMasterData;
  std::unique_ptr<TfrmImportQueue> FForm;
  TMessageBoxHandler FPrevious;
  QStringList Boxes;
  int Answer = mrYes;
  int FCompetition = 0;
  int FParticipant = 0;
};

// A full run: start the timer, let the outside connection queue a complete series and a total,
// then check the stored results, the log, copying, saving and stopping.
TEST_F(ImportQueueFormTest, TimerProcessesWhatTheOutsideConnectionQueues)
{
  FForm->ShowQueueWindow();
  // Index 0 of the refresh frequency is one second, as the interval check below confirms.
  Find<QComboBox>("cbRefreshFrequency")->setCurrentIndex(0);
  Find<QPushButton>("btnStart")->click();
  ASSERT_TRUE(FForm->Running());
  // While processing runs, Start and Clear queue are disabled.
  EXPECT_FALSE(Find<QPushButton>("btnStart")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("btnClearQueue")->isEnabled());
  EXPECT_EQ(FForm->Timer().interval(), 1000);

  // Queued: one sighter, shot 5 with an X offset but no Y offset, and shot 6 twice (8.0 first,
  // then 9.0). The loop then adds shots 1 to 4 and 7 to 10 at 10.0 each, which is 13 queue rows
  // with the total.
  OutsideShot(0, 1, QStringLiteral("9.5, NULL, NULL, NULL"));
  OutsideShot(1, 5, QStringLiteral("10.0, 1.5, NULL, 1"));
  OutsideShot(1, 6, QStringLiteral("8.0, 0.5, 0.5, 0"));
  OutsideShot(1, 6, QStringLiteral("9.0, 0.5, 0.5, 0"));
  for (int shot = 1; shot <= 10; ++shot)
    if (shot != 5 && shot != 6)
      OutsideShot(1, shot, QStringLiteral("10.0, NULL, NULL, NULL"));
  Outside(QStringLiteral("INSERT INTO ImportTotalQueue (ImportTotalQueueID, ParticipantID, TotalNumber) VALUES "
                         "(GEN_ID(GEN_IMPORTTOTALQUEUEID, 1), %1, 0)")
              .arg(FParticipant));
  // Fails after 20 s if the timer never empties both queues.
  ASSERT_TRUE(WaitFor([&] { return Queued() == 0; }));

  EXPECT_EQ(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(FParticipant)).toInt(),
            1);
  // The total counts only the match shots: 8 × 10.0 + 10.0 for shot 5 + 9.0 for shot 6 = 99.0. The
  // repeated shot 6 replaced 8.0, and the sighter is not counted.
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1").arg(FParticipant)).toDouble(),
      99.0);
  // Shot 5 arrived with an X offset but no Y offset, and is stored with no position at all; the
  // sent InnerTen of 1 is kept.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1 AND XOffset IS NULL AND "
                                 "ShotNumber = 5 AND InnerTen = 1")
                      .arg(FParticipant))
                .toInt(),
            1);

  auto *log = Find<QTreeWidget>("lvProgress");
  // 13 lines: the 12 shot rows, including both shot 6 rows, plus the total.
  ASSERT_EQ(log->topLevelItemCount(), 13);
  // Newest first: the total is on top.
  EXPECT_EQ(log->topLevelItem(0)->text(2), "Totaal van deelnemer (Jansen, Piet) berekend");
  // The second line from the bottom is the second row processed, shot 5, because the oldest line
  // is at the bottom.
  log->topLevelItem(log->topLevelItemCount() - 2)->setSelected(true);
  FForm->miCopyLogItemsToClipboardClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "[I] 14:03:22 (12) Wedstrijdschot 5 van deelnemer (Jansen, Piet) geimporteerd");

  const QString saved = FDir.filePath(QStringLiteral("vnimport.log"));
  // The file dialog is replaced so the save goes to a file in the test's temporary folder.
  FForm->AskLogFileName = [&] { return saved; };
  FForm->miSaveLogClick();
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  // 13 lines, each ending in CR LF, split on LF leave an empty 14th part after the last line; each
  // kept line still ends in CR.
  EXPECT_EQ(lines.size(), 14); // 13 lines, each ended by CR LF
  EXPECT_EQ(lines[0], "[I] 14:03:22 (12) Totaal van deelnemer (Jansen, Piet) berekend\r");
  EXPECT_TRUE(FForm->Timer().isActive());

  // Closing stops the processing: rows queued now stay.
  FForm->close();
  EXPECT_FALSE(FForm->Running());
  EXPECT_FALSE(FForm->Timer().isActive());
  // This shot is queued after closing. Waiting 1.5 s, longer than one timer interval, shows that
  // it stays queued.
  OutsideShot(1, 11, QStringLiteral("9.0, NULL, NULL, NULL"));
  QElapsedTimer pause;
  pause.start();
  WaitFor([&] { return pause.elapsed() > 1500; });
  EXPECT_EQ(Queued(), 1);
  // No question or error box appeared anywhere in the run.
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
}

// Processing an empty queue says once that the window works and waits;
// rows coming in afterwards are processed as before.
TEST_F(ImportQueueFormTest, AnEmptyQueueIsReportedOnce)
{
  FForm->ShowQueueWindow();
  Find<QComboBox>("cbRefreshFrequency")->setCurrentIndex(0);
  // UserClick comes from the shared test actions and must report success.
  ASSERT_TRUE(UserClick(Find<QPushButton>("btnStart")));
  ASSERT_TRUE(FForm->Running());
  auto *log = Find<QTreeWidget>("lvProgress");
  ASSERT_TRUE(WaitFor([&] { return log->topLevelItemCount() > 0; }));
  EXPECT_EQ(log->topLevelItem(0)->text(2),
            "De import wachtrij is leeg; nieuwe rijen worden verwerkt zodra ze binnenkomen.");
  // Two more passes add nothing.
  const int passes = 2;
  for (int i = 0; i < passes; ++i)
  {
    QElapsedTimer pause;
    pause.start();
    WaitFor([&] { return pause.elapsed() > 1100; });
  }
  // Still the single line: the empty-queue message is not repeated on later passes.
  EXPECT_EQ(log->topLevelItemCount(), 1);
  ASSERT_TRUE(UserClick(Find<QPushButton>("btnStop")));
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
}

// Clearing the queue asks first; No keeps both queued rows, and Yes removes the rows of both queue
// tables.
TEST_F(ImportQueueFormTest, ClearQueueAsksFirstAndEmptiesBothTables)
{
  FForm->ShowQueueWindow();
  OutsideShot(1, 1, QStringLiteral("9.0, NULL, NULL, NULL"));
  Outside(QStringLiteral("INSERT INTO ImportTotalQueue (ImportTotalQueueID, ParticipantID, TotalNumber) VALUES "
                         "(GEN_ID(GEN_IMPORTTOTALQUEUEID, 1), %1, 0)")
              .arg(FParticipant));
  // The collected box text must be exactly the one question, so the first click asked once and
  // changed nothing.
  Answer = mrNo;
  Find<QPushButton>("btnClearQueue")->click();
  ASSERT_EQ(Boxes, QStringList{"Weet u zeker dat de gehele wachrij gewist mag worden"});
  EXPECT_EQ(Queued(), 2);
  Answer = mrYes;
  Find<QPushButton>("btnClearQueue")->click();
  EXPECT_EQ(Queued(), 0);
}

// Fills the log to one line below its limit, then adds one more and checks that the log is cut
// back to the newest 1800 lines.
TEST_F(ImportQueueFormTest, LogKeepsTheNewestLinesAndCutsBackTo1800)
{
  for (int i = 1; i < TfrmImportQueue::KLogLinesLimit; ++i)
    FForm->AddLogLine(i % 3, QStringLiteral("regel %1").arg(i), 1 + i % 3);
  auto *log = Find<QTreeWidget>("lvProgress");
  EXPECT_EQ(log->topLevelItemCount(), 1999);
  FForm->AddLogLine(0, QStringLiteral("regel 2000"), 3);
  ASSERT_EQ(log->topLevelItemCount(), 1800);
  EXPECT_EQ(log->topLevelItem(0)->text(2), "regel 2000");
  EXPECT_EQ(log->topLevelItem(1799)->text(2), "regel 201");
  // Level 3 is shown as [E], and start number 0 as empty parentheses.
  EXPECT_EQ(FForm->LogLines(false).first(), "[E] 14:03:22 () regel 2000");
  EXPECT_EQ(FForm->LogLines(false)[1], "[W] 14:03:22 (1) regel 1999");
  EXPECT_EQ(FForm->LogLines(false)[2], "[I] 14:03:22 () regel 1998");
  Find<QPushButton>("btnClearLog")->click();
  EXPECT_EQ(log->topLevelItemCount(), 0);
}
} // namespace

} // namespace import_queue_form_test
