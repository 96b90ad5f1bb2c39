// The live web export window against a copy of the template database and a
// real FTP server on the loopback address: the start and the cycles, what
// reaches the server, connect and upload failures and their retries, the
// FTP password, final mode, the settings that rewrite the lists, Reset, the
// log's limit, another competition and the instance numbering.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/start_language.h"
#include "exchange/ftp_certificate_trust.h"
#include "exchange/live_site_files.h"
#include "exchange/live_site_upload.h"
#include "exchange/ui/export_results_live_as_web_form.h"
#include "framework/transaction_scope.h"
#include "framework/uib_connection.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/sortkey_manager.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include "ftp_test_server.h"

namespace live_export_form_test
{

namespace
{
// Exercises the live web export window as a user and a second workstation would, then checks its
// log, its local site folder and what the loopback FTP server received. The fixture gives each
// test a private runtime folder and a fresh database copy, collects message box texts in Messages,
// and makes final pictures a fixed image. Tests call CreateCompetition before Window builds the
// form, click Start, and wait with Finish until the upload thread has reported back. Each cycle is
// run by calling tmrExportTimer directly rather than waiting for the timer. Log, LogCount and
// Starting slice the log so that each step checks only the lines it added.
const QString KFormsKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms");

// Ticks a check box as a person does: on its box or its text. The layout
// may make the box much wider than that, and a click in the empty rest of
// it does nothing.
bool UserTick(QCheckBox *box)
{
  // Returns false without clicking when the box is absent, hidden or disabled, so a caller's
  // EXPECT_TRUE shows that a user could not have ticked it.
  if (!box || !box->isVisible() || !box->isEnabled())
    return false;
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  // SE_CheckBoxClickRect covers the indicator and its text as the style draws them, so its centre
  // toggles the box; the widget's own centre may fall in the empty part that ignores clicks.
  const QRect hit = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, hit.center());
  return true;
}

// Gives final mode a fixed 80×60 dark green image, so no real rendering is needed to produce a
// picture.
class TStillPicture : public TLiveFinalPicture
{
public:
  QImage Picture() const override
  {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
  }
};

class LiveExportFormTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    // Every path below is built from this temporary folder, so nothing else can run if it was not
    // created.
    ASSERT_TRUE(FFolder.isValid());
    // Instance locks of this test only.
    QDir().mkpath(FFolder.filePath("runtime"));
    // QStandardPaths expects the runtime folder to be readable and writable by its owner only; the
    // instance numbering test builds its lock path from RuntimeLocation, which must resolve to
    // this folder.
    QFile::setPermissions(FFolder.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The previous value is kept so that TearDown can put it back for the tests that follow.
    FRuntimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", FFolder.filePath("runtime").toLocal8Bit());
    FDatabase = VinterCopyTemplateDatabase();
    // The returned path is empty when writing fails; TearDown removes the ini file again through
    // ProgramIniFileName.
    ASSERT_FALSE(WriteEmbeddedProgramIni(FDatabase).isEmpty());
    // The database and competition singletons are dropped first, so the Connect and the later
    // LoadCompetition work on this test's copy and not on state left by an earlier test.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The Dutch language makes the window's own texts match the asserted strings, such as "Bezig
    // met stoppen..." and "alleen onthouden".
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    // Removing the stored window settings lets each window start from its defaults, for instance
    // with cbUploadChanges ticked and edServerName empty, as the out-of-the-box test expects.
    TRegistry(KFormsKey).DeleteKey(QStringLiteral("frmExportResultsLiveAsWeb"));
    // Every message box is answered with OK and its text recorded; the previous handler is kept so
    // TearDown can restore it.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return mrOk;
        });
    // The rendered callback runs before the picture is returned, so anything waiting for the
    // render goes on at once.
    LiveFinalPictureFactory() = [](int, int, int, std::function<void()> rendered)
    {
      rendered();
      return std::make_unique<TStillPicture>();
    };
    // A small Redist live folder, so that Start copies index.html and live.css into the site; the
    // out-of-the-box test deletes it to reach the built-in pages.
    const QString redist = FFolder.filePath("data/Redist/html/live/");
    QDir().mkpath(redist);
    WriteFile(redist + "index.html", "<html>live</html>");
    WriteFile(redist + "live.css", "body{}");
  }

  void TearDown() override
  {
    // The second workstation's connection is closed before the database is freed and the ini file
    // removed.
    FOther.reset();
    LiveFinalPictureFactory() = nullptr;
    SetMessageBoxHandler(FPrevious);
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
    qputenv("XDG_RUNTIME_DIR", FRuntimeBefore);
  }

  // TTestActions runs its Store, Exec and Value calls on the application's own connection, so the
  // window sees the test data without another transaction.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  static void WriteFile(const QString &path, const QByteArray &bytes)
  {
    QFile file(path);
    // The assertion ends only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // An open match with one discipline of one class and two participants
  // with shots; opened.
  int CreateCompetition(const QString &title)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetCompetitionType(ctOpenMatch);
    EXPECT_TRUE(Store(competition));
    const int id = competition.GetCompetitionID();
    // The lowest DisciplineID of the template serves as the master discipline of the new
    // competition discipline.
    const int master = Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt();
    TCompetitionDisciplinesBO tree;
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetCompetitionID(id);
    discipline->SetDescription(QStringLiteral("Luchtgeweer"));
    discipline->SetDisciplineCode(QStringLiteral("LG"));
    discipline->SetDisciplineID(master);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(tbmSeriesCounts);
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("Sen"));
    category->SetDescription(QStringLiteral("Senioren"));
    category->SetPersonalShots(20);
    category->SetSerieSize(10);
    category->SetPersonalTenth(false);
    TCompetitionClass *cls = category->AddClass();
    cls->SetClassCode(QStringLiteral("A"));
    cls->SetDescription(QStringLiteral("A"));
    tree.SetCompetitionID(id);
    EXPECT_TRUE(Store(tree));
    // The IDs are kept for Participant and NewView, which attach their rows to this class,
    // discipline and competition.
    FClassID = cls->GetClassID();
    FCompetitionDisciplineID = discipline->GetCompetitionDisciplineID();
    FCompetitionID = id;
    // DisciplineTypeID 1 is the same type that NewView puts in its result view.
    Exec(QStringLiteral(
             "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
             "VALUES (%1, 1, 'Persoonlijk')")
             .arg(id));
    // Cleared so that a second competition's participants replace those of the first.
    Participants.clear();
    Participants << Participant("Aalders", 9.0) << Participant("Bakker", 8.0);
    // ProgramID is set to the competition ID, which keeps one program per competition without
    // asking a generator; lanes are numbered from 1 in participant order.
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (%1, %1, 1)")
             .arg(id));
    for (int lane = 0; lane < Participants.size(); ++lane)
      Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (%1, %2, %3)")
               .arg(id)
               .arg(lane + 1)
               .arg(Participants[lane]));
    // The competition is loaded and the competition cache refreshed before any window is built on
    // it.
    Open(id);
    return id;
  }

  int Participant(const QString &lastName, double shot)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetitionID);
    participant.SetCompetitionDisciplineID(FCompetitionDisciplineID);
    // Shooter IDs combine the competition ID and a counter that is never reset: in competition 5
    // the third shooter created so far gets 5003, so IDs of both competitions in one test stay
    // apart.
    const int shooter = ++FShooters + 1000 * FCompetitionID;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Jan')")
             .arg(shooter)
             .arg(lastName));
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    // Class and personal scoring are set by SQL after Store, since the business object only sets
    // competition, discipline and shooter.
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1 WHERE ParticipantID = %2")
             .arg(FClassID)
             .arg(id));
    // Each participant gets total 0 and a single shot number 1; shot 9.0 is written as "9.0" by
    // the 'f' format with one decimal.
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
             .arg(id));
    Exec(QStringLiteral(
             "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 0, 1, %2)")
             .arg(id)
             .arg(shot, 0, 'f', 1));
    // The sort key comes from the same single shot, so PersonalTotals holds the key scoring would
    // build: 9.0 is added as 9 and the total column also holds 9.
    TSortkeyManager manager;
    manager.TieBreakingMethod = 0;
    manager.SerieSize = 10;
    manager.AddShot(false, static_cast<int>(shot));
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, '%3')")
             .arg(id)
             .arg(static_cast<int>(shot))
             .arg(manager.BuildSortkey()));
    return id;
  }

  void Open(int id)
  {
    // An assertion failure here ends only Open; the calling test goes on.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
    VnCompetitionCache().Refresh();
  }

  int NewView(const QString &description)
  {
    // A result view over type 1 and this class; with it, the views combo is expected to hold two
    // entries.
    TResultView view;
    view.SetCompetitionID(FCompetitionID);
    view.SetDescription(description);
    view.SetDisplayTeamParticipants(true);
    TResultViewTypeBO *type = view.AddResultViewType();
    type->SetDisciplineTypeID(1);
    type->SetResultViewNumber(1);
    TResultViewClassBO *row = view.AddResultViewClass();
    row->SetClassID(FClassID);
    row->SetResultViewNumber(1);
    EXPECT_TRUE(Store(view));
    return view.GetResultViewID();
  }

  // Another workstation stores a shot.
  void OtherStoresShot(int participant, int number, double shot)
  {
    // The second connection is opened once per test and reused by later calls; TearDown closes it.
    if (!FOther)
    {
      FOther = std::make_unique<TFwUIBConnection>();
      FOther->SetUserName(QStringLiteral("SYSDBA"));
      FOther->SetCharacterSet(QStringLiteral("NONE"));
      FOther->SetDatabaseName(FDatabase);
      ASSERT_TRUE(FOther->Open());
    }
    // The commit makes the shot visible to the window's connection, so the next cycle's scan finds
    // a changed result.
    TFwTransactionScope scope(*FOther);
    scope->ExecSQL(
        QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, "
                       "0, %2, %3)")
            .arg(participant)
            .arg(number)
            .arg(shot, 0, 'f', 1));
    scope.Commit();
  }

  template <class T> static T *Child(QWidget &form, const char *name)
  {
    T *child = form.findChild<T *>(QLatin1String(name));
    // The widget name is added to the failure, so a renamed object is named in the output.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // The start or cycle under way runs to its end: its upload works on the
  // upload thread and reports back by events.
  static void Finish(TfrmExportResultsLiveAsWeb &form)
  {
    // Busy is polled while events run, because the upload thread reports its progress and end
    // through queued events.
    ASSERT_TRUE(WaitUntil([&form] { return !form.Busy(); }));
  }
  // Lets the events run until the condition holds (bounded).
  static bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
  {
    // Events are processed in slices of at most 50 ms; the condition is checked once more at the
    // end, so one that turns true just at the deadline still counts.
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
  }

  // A window on this test's folders with a clock that moves a second per
  // reading.
  std::unique_ptr<TfrmExportResultsLiveAsWeb> Window()
  {
    auto form = std::make_unique<TfrmExportResultsLiveAsWeb>();
    // Each reading of the clock adds one second to a fixed start; FTicks is shared, so two windows
    // in one test never read the same time.
    form->Clock = [this] { return QDateTime(QDate(2024, 5, 18), QTime(14, 0, 0)).addSecs(++FTicks); };
    // Both folders lie below the temporary folder, so the live site and the Redist pages of SetUp
    // are found there.
    form->Site().DocumentsFolder = FFolder.filePath("Documents/Vinter/");
    form->Site().DataFolder = FFolder.filePath("data/");
    form->ShowLiveExport();
    return form;
  }

  void UseServer(TfrmExportResultsLiveAsWeb &form, const QString &password = TFtpTestServer::KPassword)
  {
    // Ticking upload and filling host, user and password is what Start needs to reach the test
    // server; a different password tests the refused login.
    Child<QCheckBox>(form, "cbUploadChanges")->setChecked(true);
    Child<QLineEdit>(form, "edServerName")->setText(FServer.Host());
    Child<QLineEdit>(form, "edUserName")->setText(TFtpTestServer::KUser);
    Child<QLineEdit>(form, "edPassword")->setText(password);
  }

  static void Type(QWidget *widget, const QString &text)
  {
    // Each character becomes a key press with its text, so input handling, validators and change
    // signals run as for a user; "1a2-" typed into the program number leaves "12".
    for (const QChar c : text)
    {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
    }
  }

  // The log, oldest first, from the entry count given on.
  static QStringList Log(TfrmExportResultsLiveAsWeb &form, int from = 0)
  {
    auto *list = form.findChild<QTreeWidget *>("lvLogBook");
    QStringList lines;
    // Index 0 holds the newest entry, so reading backwards gives oldest first; with 5 entries and
    // from 2, i runs 2, 1, 0 and yields the three newest lines, skipping the two that were there
    // before.
    for (int i = list->topLevelItemCount() - 1 - from; i >= 0; --i)
      lines << list->topLevelItem(i)->text(1);
    return lines;
  }
  static int LogCount(TfrmExportResultsLiveAsWeb &form)
  {
    // Taken before a step and passed to Log, this count isolates the lines that step adds.
    return form.findChild<QTreeWidget *>("lvLogBook")->topLevelItemCount();
  }
  static QStringList Starting(const QStringList &lines, const QString &start)
  {
    QStringList found;
    for (const QString &line : lines)
      if (line.startsWith(start))
        found << line;
    return found;
  }

  // Every file below the folder, relative, with its bytes.
  static std::map<QString, QByteArray> Files(const QString &folder)
  {
    // Keyed by relative path, so the live folder and the server root compare equal only when both
    // hold the same files with the same bytes.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
      const QString path = it.next();
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
  }

  QTemporaryDir FFolder;
  QByteArray FRuntimeBefore;
  QString FDatabase;
  TFtpTestServer FServer;
  std::unique_ptr<TFwUIBConnection> FOther;
  QStringList Messages;
  TMessageBoxHandler FPrevious;
  // Participant IDs in lane order; index 0 is Aalders with 9.0 and index 1 Bakker with 8.0.
  QList<int> Participants;
  int FClassID = 0;
  int FCompetitionDisciplineID = 0;
  int FCompetitionID = 0;
  int FShooters = 0;
  // Seconds handed out by every window's clock so far.
  int FTicks = 0;
};

TEST_F(LiveExportFormTest, StartUploadsTheSiteAndACycleOnlyWhatChanged)
{
  FServer.Start();
  CreateCompetition("Open 2024");
  auto form = Window();
  UseServer(*form);
  EXPECT_TRUE(Child<QLineEdit>(*form, "edFTPExportDirectory")->text().isEmpty());
  // The window answers while the start works and uploads.
  QStringList seenWhileBusy;
  // A zero interval timer fires on each pass of the event loop, so it samples the newest log line
  // while Start works; an "uploading file" line among the samples shows the window handled events
  // during the upload.
  QTimer busy;
  QObject::connect(&busy, &QTimer::timeout,
                   [&]
                   {
                     if (QTreeWidgetItem *top = form->findChild<QTreeWidget *>("lvLogBook")->topLevelItem(0))
                       seenWhileBusy << top->text(1);
                   });
  busy.start(0);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  busy.stop();
  EXPECT_FALSE(Starting(seenWhileBusy, "uploading file ").isEmpty());

  ASSERT_TRUE(form->Running()) << Log(*form).join('\n').toStdString();
  const QStringList log = Log(*form);
  const QString live = form->Site().GetLiveFolder();
  // The first and oldest line names the local live folder in native separators.
  EXPECT_EQ(log.first(), "Use export directory: " + QDir::toNativeSeparators(live));
  // An empty export directory is filled with "/" once Start has logged in.
  EXPECT_EQ(Child<QLineEdit>(*form, "edFTPExportDirectory")->text(), "/");
  EXPECT_EQ(Starting(log, "uploaded all changes in ").size(), 1) << log.join('\n').toStdString();
  EXPECT_EQ(Starting(log, "Total upload time: ").size(), 1);
  EXPECT_EQ(Starting(log, "Live export intitialized in ").size(), 1);
  EXPECT_TRUE(log.contains("uploading file \"index.html\""));
  EXPECT_TRUE(log.contains(QStringLiteral("uploading file \"p%1.js\"").arg(Participants[0])));
  EXPECT_TRUE(form->Site().UploadList().isEmpty());
  const auto files = Files(live);
  EXPECT_TRUE(files.count("live.css"));
  // The server root mirrors the local live folder file for file after the start.
  EXPECT_EQ(Files(FServer.Root()), files);
  // FTP settings and Reset stay disabled while the export runs.
  EXPECT_FALSE(Child<QWidget>(*form, "tsFTPSettings")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(*form, "btnReset")->isEnabled());
  EXPECT_EQ(form->Timer().interval(), TfrmExportResultsLiveAsWeb::KProgramInterval);

  // The first cycle adds the view switch.
  form->tmrExportTimer();
  Finish(*form);
  EXPECT_EQ(Files(FServer.Root()), Files(live));

  // Another workstation stores a shot: only that participant's file travels.
  OtherStoresShot(Participants[1], 2, 7.5);
  const int before = LogCount(*form);
  form->tmrExportTimer();
  Finish(*form);
  const QStringList cycle = Log(*form, before);
  // Only the changed participant's file appears among the uploads of this cycle.
  EXPECT_EQ(Starting(cycle, "uploading file "),
            QStringList{QStringLiteral("uploading file \"p%1.js\"").arg(Participants[1])})
      << cycle.join('\n').toStdString();
  EXPECT_TRUE(cycle.contains("1 results changed") || cycle.contains("2 results changed"));
  EXPECT_EQ(Files(FServer.Root()), Files(live));
  EXPECT_TRUE(form->Timer().isActive());

  // Stop, then the hidden window keeps its state for the next start.
  Child<QPushButton>(*form, "btnStop")->click();
  EXPECT_FALSE(form->Running());
  EXPECT_FALSE(form->Timer().isActive());
  EXPECT_TRUE(Child<QWidget>(*form, "tsFTPSettings")->isEnabled());
  // Close hides the window; ShowLiveExport shows the same object again with its state.
  Child<QPushButton>(*form, "btnClose")->click();
  EXPECT_FALSE(form->isVisible());
  form->ShowLiveExport();
  const int again = LogCount(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  const QStringList restart = Log(*form, again);
  // Nothing changed since the stop, so the restart uploads no file.
  EXPECT_TRUE(Starting(restart, "uploading file ").isEmpty()) << restart.join('\n').toStdString();
  const QStringList since = Starting(restart, "Get changed results since ");
  ASSERT_EQ(since.size(), 1);
  // The year follows the 26 characters of "Get changed results since "; a value of 2020 or more
  // means the scan continues from the kept time and does not start over.
  EXPECT_GE(since[0].mid(26, 4).toInt(), 2020) << since[0].toStdString();
}

TEST_F(LiveExportFormTest, RefusedConnectsAndAFailingFileAreRetriedThenReported)
{
  FServer.Start();
  CreateCompetition("Open 2024");
  auto form = Window();
  UseServer(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  ASSERT_TRUE(form->Running());
  form->tmrExportTimer();
  Finish(*form);
  ASSERT_TRUE(form->Site().UploadList().isEmpty());

  // A file the server cannot store (a folder of that name) and one behind it.
  const QString live = form->Site().GetLiveFolder();
  // Two queued files: the server cannot store the first because a folder of that name exists
  // there, and the second stands behind it in the list.
  WriteFile(live + "blocked.js", "b");
  WriteFile(live + "after.js", "a");
  ASSERT_TRUE(QDir().mkpath(FServer.Root() + "/blocked.js"));
  form->Site().UploadList() << "blocked.js"
                            << "after.js";
  // Runs 1 to 3 log one retried upload error and switch to the retry interval; run 4 reports the
  // error and returns to the program interval; in all four the two files stay queued and the
  // export keeps running.
  for (int run = 1; run <= 4; ++run)
  {
    SCOPED_TRACE(run);
    const int before = LogCount(*form);
    form->tmrExportTimer();
    Finish(*form);
    const QStringList cycle = Log(*form, before);
    EXPECT_EQ(Starting(cycle, "Error during upload (will retry): ").size(), run < 4 ? 1 : 0)
        << cycle.join('\n').toStdString();
    EXPECT_EQ(Starting(cycle, "Error with Message: ").size(), run < 4 ? 0 : 1);
    EXPECT_EQ(form->Timer().interval(), run < 4 ? TfrmExportResultsLiveAsWeb::KRetryInterval
                                                : TfrmExportResultsLiveAsWeb::KProgramInterval);
    EXPECT_EQ(form->Site().UploadList(), (QStringList{"blocked.js", "after.js"}));
    EXPECT_TRUE(form->Running());
  }

  // The server goes away: three connects in one run, two of them retried.
  FServer.Stop();
  QDir(FServer.Root() + "/blocked.js").removeRecursively();
  form->Upload().FreeClient();
  const int before = LogCount(*form);
  form->tmrExportTimer();
  Finish(*form);
  const QStringList cycle = Log(*form, before);
  // Three connect attempts in one cycle: two logged as retried, the third reported as an error,
  // and the queue kept.
  EXPECT_EQ(Starting(cycle, "Error during connect (will retry): ").size(), 2)
      << cycle.join('\n').toStdString();
  EXPECT_EQ(Starting(cycle, "Error with Message: ").size(), 1);
  EXPECT_EQ(form->Site().UploadList(), (QStringList{"blocked.js", "after.js"}));
  EXPECT_TRUE(form->Running());
}

TEST_F(LiveExportFormTest, AWrongPasswordIsReportedOnceAndNeverKept)
{
  FServer.Start();
  CreateCompetition("Open 2024");
  // A distinctive password, so any line or setting holding it is found by a plain substring
  // search.
  const QString wrong = QStringLiteral("Fout-Wachtwoord-17");
  {
    auto form = Window();
    UseServer(*form, wrong);
    Child<QPushButton>(*form, "btnStart")->click();
    Finish(*form);
    EXPECT_FALSE(form->Running());
    QStringList log = Log(*form);
    EXPECT_EQ(Starting(log, "Error with Message: ").size(), 1) << log.join('\n').toStdString();
    // A refused login is reported once and not retried as a connect error.
    EXPECT_TRUE(Starting(log, "Error during connect").isEmpty());

    // While running: once per cycle, never retried.
    Child<QCheckBox>(*form, "cbUploadChanges")->setChecked(false);
    Child<QPushButton>(*form, "btnStart")->click();
    Finish(*form);
    ASSERT_TRUE(form->Running());
    Child<QCheckBox>(*form, "cbUploadChanges")->setChecked(true);
    for (int cycle = 0; cycle < 2; ++cycle)
    {
      const int before = LogCount(*form);
      form->tmrExportTimer();
      Finish(*form);
      const QStringList lines = Log(*form, before);
      EXPECT_EQ(Starting(lines, "Error with Message: ").size(), 1) << lines.join('\n').toStdString();
      EXPECT_TRUE(Starting(lines, "Error during connect").isEmpty());
    }
    // The uploads never succeed, so the files stay queued.
    EXPECT_FALSE(form->Site().UploadList().isEmpty());
    log = Log(*form);
    for (const QString &line : log)
      EXPECT_FALSE(line.contains(wrong)) << line.toStdString();
    // Closing writes the window's settings, which are read from the registry below.
    form->close();
  }
  // Nothing of the window's settings holds the password; the process keeps
  // it for the next window.
  TRegistry forms(KFormsKey + "\\frmExportResultsLiveAsWeb");
  EXPECT_EQ(forms.ReadString("edServerName.Text"), FServer.Host());
  for (const QString &name : forms.GetValueNames())
    EXPECT_FALSE(forms.ReadString(name).contains(wrong)) << name.toStdString();
  auto again = Window();
  // A new window in the same process gets the password back without reading it from the settings.
  EXPECT_EQ(Child<QLineEdit>(*again, "edPassword")->text(), wrong);
}

// A server whose certificate nobody vouches for: Start shows it and goes
// on only when the user trusts it; the trust is kept for the host.
TEST_F(LiveExportFormTest, AnUntrustedCertificateIsShownAndTrustedAtStart)
{
  const QString pem = FFolder.filePath("server.pem");
  QProcess openssl;
  // A self-signed certificate and its key go into the same PEM file, which the test server is
  // started with.
  openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-subj",
                            "/CN=live-test", "-keyout", pem, "-out", pem});
  ASSERT_TRUE(openssl.waitForFinished(60000));
  ASSERT_EQ(openssl.exitCode(), 0);
  FServer.Start(pem);
  CreateCompetition("Open 2024");
  QStringList questions;
  // The first start is refused by answering No to the trust question; answers to other boxes stay
  // OK.
  int answer = mrNo;
  SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        // Plain messages are kept in Messages; only Yes/No questions count as trust questions.
        if (request.Buttons != TMessageBoxButtons::YesNo)
        {
          Messages << request.Text;
          return mrOk;
        }
        questions << request.Text;
        return answer;
      });
  auto form = Window();
  UseServer(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  EXPECT_FALSE(form->Running());
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions.first().contains(FServer.Host())) << questions.first().toStdString();
  EXPECT_TRUE(questions.first().contains("SHA-256"));
  EXPECT_EQ(Starting(Log(*form), "Error with Message: ").size(), 1);
  // Refusing leaves no key pin stored for the host.
  EXPECT_TRUE(TrustedFtpKeyPin(FServer.Host()).isEmpty());

  // Trusted: the start logs in over TLS with the pinned key and asks no
  // more. (The test server's TLS data connections do not work with this
  // libcurl, so the listing after the login and the upload are not checked
  // here: an error there may follow, but never about the certificate.)
  answer = mrYes;
  const int before = LogCount(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  const QStringList log = Log(*form, before);
  // The second start asks once more and, answered Yes, stores a pin for the host.
  EXPECT_EQ(questions.size(), 2);
  EXPECT_FALSE(TrustedFtpKeyPin(FServer.Host()).isEmpty());
  for (const QString &line : log)
    EXPECT_FALSE(line.contains("certificate", Qt::CaseInsensitive)) << line.toStdString();
  form->close();
}

// A server that takes its time over a file: Stop and Close are handled
// while the file travels, the upload ends without waiting for the file, and
// the next start sends it.
TEST_F(LiveExportFormTest, StopAndCloseAreHandledWhileAFileTravels)
{
  // At this speed the large page would travel for minutes (more than the
  // socket buffers hold, so that it is still being sent).
  FServer.SetUploadLimit(64 * 1024);
  FServer.Start();
  CreateCompetition("Open 2024");
  const QByteArray large(16 * 1024 * 1024, 'x');
  WriteFile(FFolder.filePath("data/Redist/html/live/large.bin"), large);
  auto form = Window();
  UseServer(*form);
  auto *status = Child<QLabel>(*form, "sbLiveExportPanel");

  // The same scenario runs with Stop and with Close while the large file is on its way.
  for (const char *button : {"btnStop", "btnClose"})
  {
    SCOPED_TRACE(button);
    const int before = LogCount(*form);
    ASSERT_TRUE(UserClick(*form, "btnStart"));
    ASSERT_TRUE(WaitUntil([&] { return Log(*form, before).contains("uploading file \"large.bin\""); }))
        << Log(*form, before).join('\n').toStdString();
    ASSERT_TRUE(form->Busy());
    ASSERT_TRUE(UserClick(*form, button));
    // Handled at once, while the upload is still at work.
    EXPECT_TRUE(form->Busy());
    EXPECT_EQ(status->text(), "Bezig met stoppen...");
    EXPECT_FALSE(Child<QPushButton>(*form, "btnStop")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*form, "btnStart")->isEnabled());
    // Stop leaves the window visible and Close hides it, both while the upload is still busy.
    EXPECT_EQ(form->isVisible(), button == std::string("btnStop"));
    Finish(*form);
    const QStringList log = Log(*form, before);
    EXPECT_TRUE(log.contains("Het verzenden via FTP is gestopt.")) << log.join('\n').toStdString();
    EXPECT_TRUE(Starting(log, "Error").isEmpty()) << log.join('\n').toStdString();
    EXPECT_EQ(status->text(), "Stopped");
    EXPECT_FALSE(form->Running());
    EXPECT_TRUE(form->Site().UploadList().contains("large.bin"));
    // The server holds at most part of the file, and the file stays queued for the next start.
    EXPECT_NE(FServer.Read("large.bin"), large);
    // Shown again so the next round, after Close, works on a visible window with Start enabled.
    form->ShowLiveExport();
    EXPECT_TRUE(Child<QPushButton>(*form, "btnStart")->isEnabled());
  }

  // A server at full speed: the next start sends the whole site.
  FServer.SetUploadLimit(0);
  FServer.Start();
  ASSERT_TRUE(UserClick(*form, "btnStart"));
  Finish(*form);
  ASSERT_TRUE(form->Running()) << Log(*form).join('\n').toStdString();
  EXPECT_TRUE(form->Site().UploadList().isEmpty());
  EXPECT_EQ(Files(FServer.Root()), Files(form->Site().GetLiveFolder()));

  // The program ends while the large page travels again (after Reset every
  // file goes): the window goes without waiting for the file.
  ASSERT_TRUE(UserClick(*form, "btnStop"));
  FServer.SetUploadLimit(64 * 1024);
  FServer.Start();
  ASSERT_TRUE(UserClick(*form, "btnReset"));
  const int before = LogCount(*form);
  ASSERT_TRUE(UserClick(*form, "btnStart"));
  ASSERT_TRUE(WaitUntil([&] { return Log(*form, before).contains("uploading file \"large.bin\""); }));
  ASSERT_TRUE(form->Busy());
  // Destroying the window while the file travels must return without waiting for the transfer.
  form.reset();
}

// Where no keyring service runs (no desktop session at all, or a session
// bus without one) the window says that the password is kept for this
// session only.
TEST_F(LiveExportFormTest, WithoutAKeyringTheWindowSaysThePasswordIsKeptForTheSession)
{
  CreateCompetition("Open 2024");
  // Both value and presence are kept, so the guard can restore an unset variable as unset rather
  // than empty.
  const QByteArray busBefore = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  const bool hadBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
  const auto restore = qScopeGuard(
      [&]
      {
        if (hadBus)
          qputenv("DBUS_SESSION_BUS_ADDRESS", busBefore);
        else
          qunsetenv("DBUS_SESSION_BUS_ADDRESS");
      });
  // With no session bus address the notice is expected at once.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  {
    auto form = Window();
    QLabel *notice = Child<QLabel>(*form, "lblKeyringNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("alleen onthouden"))) << notice->text().toStdString();
    form->close();
  }

  // A session bus of this test, on which no keyring service runs.
  QTemporaryDir busFolder;
  const QString config = busFolder.filePath(QStringLiteral("bus.conf"));
  {
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A session bus listening on a socket in the temporary folder, accepting EXTERNAL
    // authentication and allowing every name and message, with no keyring service on it.
    file.write(
        QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                       "<allow own=\"*\"/></policy></busconfig>")
            .arg(busFolder.path())
            .toUtf8());
  }
  QProcess bus;
  // --print-address=1 makes the daemon write its address to standard output, read below.
  bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                            QStringLiteral("--config-file=") + config});
  ASSERT_TRUE(bus.waitForStarted(10000)) << "dbus-daemon is needed";
  const auto stopBus = qScopeGuard(
      [&bus]
      {
        bus.kill();
        bus.waitForFinished(10000);
      });
  QByteArray address;
  // Output is read until the first newline, which ends the address line.
  while (!address.contains('\n') && bus.waitForReadyRead(10000))
    address += bus.readAllStandardOutput();
  ASSERT_TRUE(address.startsWith("unix:")) << address.toStdString();
  qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
  {
    auto form = Window();
    QLabel *notice = Child<QLabel>(*form, "lblKeyringNotice");
    // The library may wait for its D-Bus call to time out (about 25 s).
    const QDeadlineTimer deadline(90000);
    while (notice->isHidden() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(notice->isHidden());
    form->close();
  }
}

TEST_F(LiveExportFormTest, ModeSettingsResetAndTheLog)
{
  CreateCompetition("Open 2024");
  NewView("Uitslag");
  // A final display for this competition, so cbFinalDisplay lists it and final mode can be chosen.
  Exec(QStringLiteral(
           "INSERT INTO FinalDisplays (FinalDisplayID, CompetitionID, FinalID, Description, DisplayType, "
           "ZoomType, ZoomNumber, ShotColorMax, ShotColorBeforeMax, ShotColorNormal, ShotNumber, "
           "ShowCounter, CountdownDuration, CounterStartTime) VALUES (77, %1, NULL, 'Finale scherm', 0, "
           "0, 0, 0, 0, 0, 0, 0, 0, '2024-05-18 14:00:00')")
           .arg(FCompetitionID));
  auto form = Window();
  auto *views = Child<QComboBox>(*form, "cbResultView");
  ASSERT_EQ(views->count(), 2);
  EXPECT_EQ(views->currentIndex(), 0);
  views->setCurrentIndex(1);
  EXPECT_EQ(Child<QComboBox>(*form, "cbFinalDisplay")->currentText(), "Finale scherm");
  EXPECT_TRUE(Child<QRadioButton>(*form, "rbExportFinal")->isEnabled());
  // Unticked so this test runs without an FTP server.
  Child<QCheckBox>(*form, "cbUploadChanges")->setChecked(false);

  // Digits only in the program number.
  auto *number = Child<QLineEdit>(*form, "edProgramNumber");
  Type(number, "1a2-");
  EXPECT_EQ(number->text(), "12");
  EXPECT_TRUE(form->SettingsChanged());
  // Cleared again so Start uses the default program number.
  number->clear();

  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  ASSERT_TRUE(form->Running()) << Log(*form).join('\n').toStdString();
  EXPECT_FALSE(form->SettingsChanged());
  const QString live = form->Site().GetLiveFolder();
  // Later scans find nothing changed: the lists are written only when a
  // setting asks.
  form->Site().SetServerClock([] { return Now() + 1; });
  // The first cycle after the start may still write lists; only the second one is checked for
  // nothing changed.
  form->tmrExportTimer();
  Finish(*form);
  int before = LogCount(*form);
  form->tmrExportTimer();
  Finish(*form);
  QStringList cycle = Log(*form, before);
  EXPECT_TRUE(cycle.contains("0 results changed")) << cycle.join('\n').toStdString();
  EXPECT_TRUE(Starting(cycle, "create resultlist").isEmpty()) << cycle.join('\n').toStdString();

  // The header rewrites the lists at the next cycle without a changed total.
  Type(Child<QLineEdit>(*form, "edHeaderText"), "!");
  // The typed "!" lands after the default header text, where the cursor stands.
  EXPECT_EQ(Child<QLineEdit>(*form, "edHeaderText")->text(), "[D] [C]!");
  EXPECT_TRUE(form->SettingsChanged());
  before = LogCount(*form);
  form->tmrExportTimer();
  Finish(*form);
  cycle = Log(*form, before);
  EXPECT_TRUE(cycle.contains("0 results changed")) << cycle.join('\n').toStdString();
  EXPECT_FALSE(Starting(cycle, "create resultlist").isEmpty()) << cycle.join('\n').toStdString();
  EXPECT_FALSE(form->SettingsChanged());
  form->Site().SetServerClock(nullptr);

  // Final mode runs a cycle at once.
  QFile::remove(live + "viewcontrol.js");
  Child<QRadioButton>(*form, "rbExportFinal")->click();
  Finish(*form);
  EXPECT_TRUE(QFile::exists(live + "viewcontrol.js"));
  EXPECT_EQ(form->Site().GetViewModeWritten(), TLiveSiteFiles::emFinal);
  EXPECT_EQ(form->Timer().interval(), TfrmExportResultsLiveAsWeb::KFinalInterval);
  Child<QRadioButton>(*form, "rbExportProgramma")->click();
  Finish(*form);
  EXPECT_EQ(form->Site().GetViewModeWritten(), TLiveSiteFiles::emProgram);
  EXPECT_EQ(form->Timer().interval(), TfrmExportResultsLiveAsWeb::KProgramInterval);

  // The log is cut back only while running.
  while (LogCount(*form) < TfrmExportResultsLiveAsWeb::KLogLinesLimit - 1)
    form->AddLog("regel", TLiveSiteUpload::lkInformation);
  form->AddLog("de tweeduizendste", TLiveSiteUpload::lkInformation);
  EXPECT_EQ(LogCount(*form), TfrmExportResultsLiveAsWeb::KLogLinesKept);
  EXPECT_EQ(Log(*form).last(), "de tweeduizendste");

  // Reset only while stopped.
  EXPECT_FALSE(Child<QPushButton>(*form, "btnReset")->isEnabled());
  Child<QPushButton>(*form, "btnStop")->click();
  // While stopped the 300 extra lines are all kept, so the count is KLogLinesKept plus 300.
  for (int i = 0; i < 300; ++i)
    form->AddLog("regel", TLiveSiteUpload::lkInformation);
  EXPECT_EQ(LogCount(*form), TfrmExportResultsLiveAsWeb::KLogLinesKept + 300);
  Child<QPushButton>(*form, "btnReset")->click();
  // Reset queues every file and moves the last scan far back, so the next start asks for results
  // since a year before 2000.
  EXPECT_TRUE(form->Site().GetUploadAll());
  EXPECT_LT(form->Site().GetLastScan(), Now() - 10499);
  before = LogCount(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  const QStringList since = Starting(Log(*form, before), "Get changed results since ");
  ASSERT_EQ(since.size(), 1);
  EXPECT_LT(since[0].mid(26, 4).toInt(), 2000) << since[0].toStdString();
  EXPECT_TRUE(Starting(Log(*form, before), "Error").isEmpty()) << Log(*form, before).join('\n').toStdString();
}

TEST_F(LiveExportFormTest, AnotherCompetitionIsBuiltFromScratch)
{
  FServer.Start();
  CreateCompetition("Eerste");
  auto form = Window();
  UseServer(*form);
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  ASSERT_TRUE(form->Running());
  Child<QPushButton>(*form, "btnStop")->click();
  // Kept to check that the second competition gets its own live folder.
  const QString first = form->Site().GetLiveFolder();

  // The second competition replaces Participants and is opened in place of the first.
  CreateCompetition("Tweede");
  const int before = LogCount(*form);
  // Relative to the login folder, with a trailing separator.
  Child<QLineEdit>(*form, "edFTPExportDirectory")->setText("tweede/");
  ASSERT_TRUE(QDir().mkpath(FServer.Root() + "/tweede"));
  Child<QPushButton>(*form, "btnStart")->click();
  Finish(*form);
  ASSERT_TRUE(form->Running());
  const QStringList log = Log(*form, before);
  const QString second = form->Site().GetLiveFolder();
  EXPECT_NE(first, second);
  const QStringList since = Starting(log, "Get changed results since ");
  ASSERT_EQ(since.size(), 1);
  // A year before 2000 shows that the new competition is scanned from scratch.
  EXPECT_LT(since[0].mid(26, 4).toInt(), 2000) << since[0].toStdString();
  EXPECT_TRUE(QFile::exists(second + QStringLiteral("p%1.js").arg(Participants[0])));
  // Every file of the new site travels, also the copies that did not change.
  EXPECT_TRUE(log.contains("uploading file \"index.html\"")) << log.join('\n').toStdString();
  // The files land in the relative folder on the server and match the new live folder exactly.
  EXPECT_EQ(Files(FServer.Root() + "/tweede"), Files(second));

  // The next runs find the same folder.
  OtherStoresShot(Participants[1], 2, 7.5);
  form->tmrExportTimer();
  Finish(*form);
  form->tmrExportTimer();
  Finish(*form);
  EXPECT_TRUE(Starting(Log(*form, before), "Error").isEmpty()) << Log(*form, before).join('\n').toStdString();
  EXPECT_TRUE(form->Site().UploadList().isEmpty());
  EXPECT_EQ(Files(FServer.Root() + "/tweede"), Files(second));
  // No nested folder of the same name appears, so later cycles do not apply the relative directory
  // twice.
  EXPECT_FALSE(QFileInfo::exists(FServer.Root() + "/tweede/tweede"));
}

TEST_F(LiveExportFormTest, ASecondInstanceExportsIntoItsOwnFolder)
{
  CreateCompetition("Open 2024");
  QString caption;
  {
    auto first = Window();
    EXPECT_EQ(first->InstanceNumber(), 1);
    caption = first->windowTitle();
    // Instance 1 uses the live folder itself; later instances get an "i<n>/" subfolder and a
    // numbered caption.
    EXPECT_TRUE(first->Site().InstanceFolder.isEmpty());
    auto second = Window();
    EXPECT_EQ(second->InstanceNumber(), 2);
    EXPECT_EQ(second->windowTitle(), caption + " 2");
    EXPECT_EQ(second->Site().InstanceFolder, "i2/");
    EXPECT_TRUE(second->Site().GetLiveFolder().endsWith("/html/live/i2/"));
  }
  // A lock of another process counts the same way; a freed number is used again.
  QLockFile other(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                  "/vinter-live-export-1.lock");
  ASSERT_TRUE(other.tryLock(0));
  auto third = Window();
  // Number 1 is taken by that lock, so the next free number is 2.
  EXPECT_EQ(third->InstanceNumber(), 2);
  other.unlock();
  auto fourth = Window();
  // After unlock, number 1 is free again and its window carries the plain caption.
  EXPECT_EQ(fourth->InstanceNumber(), 1);
  EXPECT_EQ(fourth->windowTitle(), caption);
}

// Out of the box: Start with FTP ticked and no server says what to fill in
// and stays stopped; without FTP the site is written with its pages (the
// built-in copy when no Redist folder is installed), and the log says
// which page to open in a browser.
TEST_F(LiveExportFormTest, OutOfTheBoxStartNamesTheMissingServerAndWritesAPageToOpen)
{
  CreateCompetition("Open 2024");
  // Without the Redist folder the site must come from the built-in pages.
  ASSERT_TRUE(QDir(FFolder.filePath("data/Redist")).removeRecursively());
  auto form = Window();
  // Pending events run once before the defaults are checked.
  QApplication::processEvents();
  auto *upload = Child<QCheckBox>(*form, "cbUploadChanges");
  ASSERT_TRUE(upload->isChecked());
  EXPECT_TRUE(Child<QLineEdit>(*form, "edServerName")->text().isEmpty());
  EXPECT_TRUE(UserClick(*form, "btnStart"));
  Finish(*form);
  // Start with upload ticked and no server gives exactly one message, writes no log and switches
  // to the FTP settings tab.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("geen FTP server"))) << Messages.first().toStdString();
  EXPECT_FALSE(form->Running());
  EXPECT_EQ(Log(*form), QStringList());
  EXPECT_EQ(Child<QTabWidget>(*form, "pcLiveExport")->currentWidget()->objectName(), "tsFTPSettings");

  // Ticking as a user unticks upload, which lets the next start run without a server.
  EXPECT_TRUE(UserTick(upload));
  EXPECT_FALSE(upload->isChecked());
  EXPECT_TRUE(UserClick(*form, "btnStart"));
  Finish(*form);
  ASSERT_TRUE(form->Running()) << Log(*form).join('\n').toStdString();
  EXPECT_EQ(Messages.size(), 1);
  const QString live = form->Site().GetLiveFolder();
  const auto files = Files(live);
  for (const char *page : {"index.html", "resultmonitor.html", "finalmonitor.html", "live.js", "live.css"})
    EXPECT_TRUE(files.count(QString::fromLatin1(page))) << page;
  // The built-in index page starts with a DOCTYPE declaration.
  EXPECT_TRUE(files.at("index.html").startsWith("<!DOCTYPE html>"));
  const QStringList open = Starting(Log(*form), "Open de site in een browser: ");
  ASSERT_EQ(open.size(), 1);
  // The log names the local index page as a file URL to open in a browser.
  EXPECT_TRUE(open.first().endsWith(QUrl::fromLocalFile(live + "index.html").toString()))
      << open.first().toStdString();
  form->close();
}

} // namespace

} // namespace live_export_form_test
