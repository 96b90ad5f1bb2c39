// The result-list export dialog against a copy of the template database with
// an open match open: its remembered choices, its folder rule, the writers it
// runs and its state after a run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/database.h"
#include "app/folders.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/start_language.h"
#include "exchange/ui/ask_for_knsa_csv_info_form.h"
#include "exchange/ui/export_results_form.h"
#include "framework/windows_1252.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "model/participant_bo.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "scoring/sortkey_manager.h"
#include "support/event_handlers.h"
#include "support/painted_state.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace export_results_form_test
{

namespace
{
// Tests drive the result export dialog against a fresh copy of the template database. SetUp writes
// a program ini for that copy, reconnects, sets the nl-NL start language, clears the dialog's
// remembered registry key, and installs a box handler that records texts and answers OK.
// CreateCompetition builds a match with one discipline, category and class, loads it as the
// current competition, and ranks two shooters with sort keys built by TSortkeyManager; NewView
// adds result views over that class. Each test then loads the form and checks written files,
// remembered registry values, or which controls are enabled. AnswerDialog queues a zero-delay
// timer that waits, for up to 5000 retries, for a modal dialog of type T and passes it to the
// answer.
template <class T> void AnswerDialog(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 5000)
                           AnswerDialog<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

// The dialog keeps its remembered values in the frmExportResultsAsWeb subkey under this root.
const QString KFormsKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms");

class ExportResultsFormTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    // Both are freed before Connect, so the connection and the loaded competition start over on
    // the copy named by the new ini.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    // Removing the key means each test starts with no remembered choices.
    TRegistry(KFormsKey).DeleteKey(QStringLiteral("frmExportResultsAsWeb"));
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return mrOk;
        });
    ASSERT_TRUE(FFolder.isValid());
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // The TTestActions helpers Store, Value and Exec run on the application's own database
  // connection.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // An open match with one discipline of one class, its personal kind and
  // two ranked participants.
  int CreateCompetition(const QString &title, TCompetitionType type = ctOpenMatch)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetCompetitionType(type);
    EXPECT_TRUE(Store(competition));
    const int id = competition.GetCompetitionID();
    // Links to the lowest master discipline id that the template holds, whatever its value.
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
    cls->SetPersonalWinners(1);
    tree.SetCompetitionID(id);
    EXPECT_TRUE(Store(tree));
    // Discipline type 1 is added here as the personal kind; NewView uses the same id 1 for its
    // type row.
    Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                        "VALUES (%1, 1, 'Persoonlijk')")
             .arg(id));
    // Both ids are read after Store(tree), which is when they are set on the objects.
    FClassID = cls->GetClassID();
    FCompetitionDisciplineID = discipline->GetCompetitionDisciplineID();
    // The competition is loaded and the cache refreshed before shooters are ranked; Ranked writes
    // its rows directly with SQL.
    Open(id);
    Ranked(id, QStringLiteral("Aalders"), 95, 95);
    Ranked(id, QStringLiteral("Bakker"), 90, 91);
    return id;
  }

  void Open(int id)
  {
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(id));
    VnCompetitionCache().Refresh();
  }

  // Spreads each series total over 10 shots: 95 gives total/10 = 9 and total%10 = 5, so five 10s
  // and five 9s; 91 gives one 10 and nine 9s.
  static QString Key(int s1, int s2)
  {
    TSortkeyManager manager;
    manager.TieBreakingMethod = 0;
    manager.SerieSize = 10;
    for (int total : {s1, s2})
      for (int i = 0; i < 10; ++i)
        manager.AddShot(false, total / 10 + (i < total % 10 ? 1 : 0));
    return manager.BuildSortkey();
  }

  void Ranked(int competitionID, const QString &lastName, int s1, int s2)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(competitionID);
    participant.SetCompetitionDisciplineID(FCompetitionDisciplineID);
    // The shooter id is 1000 times the competition id plus a running count, so shooters of
    // different competitions in one test never clash.
    const int shooter = ++FShooters + 1000 * competitionID;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Jan')")
             .arg(shooter)
             .arg(lastName));
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1 WHERE ParticipantID = %2")
             .arg(FClassID)
             .arg(id));
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')").arg(id));
    // The total is the sum of both series, 190 for Aalders and 181 for Bakker, with a matching
    // sort key, so Aalders ranks first.
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
                        "%2, '%3')")
             .arg(id)
             .arg(s1 + s2)
             .arg(Key(s1, s2)));
  }

  // One type row and one class row, both with view number 1, so the view shows the personal kind
  // of the single class.
  int NewView(int competitionID, const QString &description)
  {
    TResultView view;
    view.SetCompetitionID(competitionID);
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

  template <class T> static T *Child(QWidget &form, const char *name)
  {
    T *child = form.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  QString Target(const QString &name = QStringLiteral("out")) const { return FFolder.filePath(name); }

  QStringList Messages;
  QTemporaryDir FFolder;
  int FClassID = 0;
  int FCompetitionDisciplineID = 0;

private:
  TMessageBoxHandler FPrevious;
  int FShooters = 0;
};
} // namespace

TEST_F(ExportResultsFormTest, WritesTheSiteAndRemembersExactlyTheListedValues)
{
  const int competition = CreateCompetition(QStringLiteral("Open Assen"));
  NewView(competition, QStringLiteral("Alles"));
  const int second = NewView(competition, QStringLiteral("Ook alles"));
  {
    TfrmExportResultsAsWeb form;
    form.Load();
    // By default the web kind is checked, and the delimiter is disabled for it.
    EXPECT_TRUE(Child<QRadioButton>(form, "rbExportAsWeb")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(form, "edDelimiter")->isEnabled());
    // The default folder is the documents folder plus Export and the competition title.
    EXPECT_EQ(Child<QLineEdit>(form, "deExportDirectory")->text(),
              GetDocumentsFolder() + QStringLiteral("Export/Open Assen"));
    // Index 1 is the second view created, the one the registry must later hold as ResultViewID.
    Child<QComboBox>(form, "cbResultView")->setCurrentIndex(1);
    Child<QLineEdit>(form, "deExportDirectory")->setText(Target());
    Child<QPlainTextEdit>(form, "memoHeaderText")->setPlainText(QStringLiteral("<i>Uitslag</i>\nregel 2"));
    QString busy;
    bool runEnabled = true;
    form.show();
    // The form has to be shown and exposed so the run's status and button changes are actually
    // painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    {
      TPaintedState painted({Child<QLabel>(form, "lblStatus"), Child<QPushButton>(form, "btnRun")});
      ClickAsEvent(*Child<QPushButton>(form, "btnRun"));
      // No event loop ran since the click: the last paints are the ones the
      // run made itself before its writers held the thread, what the user
      // saw while they worked.
      busy = painted.Text(Child<QLabel>(form, "lblStatus"));
      runEnabled = painted.Enabled(Child<QPushButton>(form, "btnRun"));
    }
    EXPECT_EQ(busy, QStringLiteral("Bezig met exporteren..."));
    EXPECT_FALSE(runEnabled);
    EXPECT_EQ(Child<QLabel>(form, "lblStatus")->text(), QStringLiteral("Klaar met exporteren"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The page is decoded from Windows-1252 before its text is checked.
    const QString page = FromWindows1252([&] {
      QFile file(Target() + QStringLiteral("/DT1D1C0.html"));
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      return file.readAll();
    }());
    EXPECT_TRUE(page.contains(QStringLiteral("Aalders"))) << page.toStdString();
    // The header text is written verbatim, markup included, with its line ends turned into CRLF.
    EXPECT_TRUE(page.contains(QStringLiteral("\r\n<i>Uitslag</i>\r\nregel 2\r\n")));
    EXPECT_TRUE(QFile::exists(Target() + QStringLiteral("/items.js")));

    // The SDF choice is not remembered.
    Child<QRadioButton>(form, "rbExportAsSDFOpenXML")->setChecked(true);
    // SDF is checked just before Store, so web is saved as unchecked and SDF itself is not saved,
    // which leaves no kind selected next time.
    form.Store();
  }
  TRegistry key(KFormsKey + QStringLiteral("\\frmExportResultsAsWeb"));
  const QStringList names = key.GetValueNames();
  for (const QString &name : TfrmExportResultsAsWeb::RememberedProperties() +
                                 QStringList{QStringLiteral("ResultViewID"), QStringLiteral("CompetitionID")})
    EXPECT_TRUE(names.contains(name)) << name.toStdString();
  EXPECT_FALSE(names.filter(QStringLiteral("SDF")).size()) << names.join(u',').toStdString();
  // RememberedProperties lists 14 names; ResultViewID and CompetitionID are stored besides them.
  EXPECT_EQ(TfrmExportResultsAsWeb::RememberedProperties().size(), 14);
  EXPECT_EQ(key.ReadInteger(QStringLiteral("ResultViewID"), 0), second);
  EXPECT_EQ(key.ReadInteger(QStringLiteral("CompetitionID"), 0), competition);

  // Next time: the same view and folder, and no kind selected, so Run writes nothing.
  TfrmExportResultsAsWeb form;
  form.Load();
  EXPECT_EQ(Child<QComboBox>(form, "cbResultView")->currentText(), QStringLiteral("Ook alles"));
  EXPECT_EQ(Child<QLineEdit>(form, "deExportDirectory")->text(), Target());
  for (const char *name : {"rbExportAsWeb", "rbExportAsCSV", "rbExportAsSDFOpenXML", "rbExportAsText"})
    EXPECT_FALSE(Child<QRadioButton>(form, name)->isChecked()) << name;
  Child<QLineEdit>(form, "deExportDirectory")->setText(Target(QStringLiteral("none")));
  Child<QPushButton>(form, "btnRun")->click();
  // With no kind chosen, Run does not even create the target folder, shows no message and does not
  // report success.
  EXPECT_FALSE(QDir(Target(QStringLiteral("none"))).exists());
  EXPECT_NE(Child<QLabel>(form, "lblStatus")->text(), QStringLiteral("Klaar met exporteren"));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(ExportResultsFormTest, FolderFollowsTheCompetitionAndStaysUnderExport)
{
  const int first = CreateCompetition(QStringLiteral("Open Assen"));
  NewView(first, QStringLiteral("Alles"));
  {
    TfrmExportResultsAsWeb form;
    form.Load();
    // A custom folder is stored while the first competition is current.
    Child<QLineEdit>(form, "deExportDirectory")->setText(Target());
    form.Store();
  }
  const QString exportRoot = QDir::cleanPath(GetDocumentsFolder() + QStringLiteral("Export"));
  // Titles with path characters such as "..", "/" and ":" still give a folder whose parent is
  // directly the Export root.
  for (const char *title : {"..", "2024/2025", "a:b"})
  {
    SCOPED_TRACE(title);
    CreateCompetition(QString::fromLatin1(title));
    TfrmExportResultsAsWeb form;
    form.Load();
    const QString folder = Child<QLineEdit>(form, "deExportDirectory")->text();
    EXPECT_EQ(QFileInfo(QDir::cleanPath(folder)).path(), exportRoot) << folder.toStdString();
  }
  // Loading the first competition again brings back its stored folder, because the stored
  // CompetitionID matches it again.
  Open(first);
  TfrmExportResultsAsWeb form;
  form.Load();
  EXPECT_EQ(Child<QLineEdit>(form, "deExportDirectory")->text(), Target());
}

TEST_F(ExportResultsFormTest, KnsaHeaderDialogIsPrefilledAndDecliningWritesNothing)
{
  const int competition = CreateCompetition(QStringLiteral("Open Assen"));
  NewView(competition, QStringLiteral("Alles"));
  // Stored check states "1" and "0" preselect the KNSA kind instead of web on Load.
  TRegistry(KFormsKey + QStringLiteral("\\frmExportResultsAsWeb"))
      .WriteString(QStringLiteral("rbExportAsCSVKNSA.Checked"), QStringLiteral("1"));
  TRegistry(KFormsKey + QStringLiteral("\\frmExportResultsAsWeb"))
      .WriteString(QStringLiteral("rbExportAsWeb.Checked"), QStringLiteral("0"));
  TfrmExportResultsAsWeb form;
  form.Load();
  EXPECT_TRUE(Child<QRadioButton>(form, "rbExportAsCSVKNSA")->isChecked());
  Child<QLineEdit>(form, "deExportDirectory")->setText(Target());

  QString comment;
  AnswerDialog<TfrmAskForKnsaCsvInfo>(
      [&](TfrmAskForKnsaCsvInfo &dialog)
      {
        // With an empty header text, the comment is prefilled with the competition title.
        comment = dialog.findChild<QPlainTextEdit *>(QStringLiteral("memoComment"))->toPlainText();
        // Declining the dialog stops the run before knsa.csv is written.
        dialog.reject();
      });
  Child<QPushButton>(form, "btnRun")->click();
  EXPECT_EQ(comment, QStringLiteral("Open Assen"));
  EXPECT_FALSE(QFile::exists(Target() + QStringLiteral("/knsa.csv")));

  Child<QPlainTextEdit>(form, "memoHeaderText")->setPlainText(QStringLiteral("Kop 1\nKop 2"));
  AnswerDialog<TfrmAskForKnsaCsvInfo>(
      [&](TfrmAskForKnsaCsvInfo &dialog)
      {
        comment = dialog.findChild<QPlainTextEdit *>(QStringLiteral("memoComment"))->toPlainText();
        dialog.accept();
      });
  Child<QPushButton>(form, "btnRun")->click();
  // With a header text, that text becomes the prefilled comment, and accepting writes the file.
  EXPECT_EQ(comment, QStringLiteral("Kop 1\nKop 2"));
  EXPECT_TRUE(QFile::exists(Target() + QStringLiteral("/knsa.csv")));
  EXPECT_EQ(Child<QLabel>(form, "lblStatus")->text(), QStringLiteral("Klaar met exporteren"));
}

TEST_F(ExportResultsFormTest, PeriodCompetitionDisablesTheViewAndFourKinds)
{
  const int competition = CreateCompetition(QStringLiteral("Periode"), ctPeriodCompetition);
  NewView(competition, QStringLiteral("Alles"));
  TfrmExportResultsAsWeb form;
  form.Load();
  for (const char *name : {"cbResultView", "rbExportAsCSVKNSA", "rbExportAsCSVUUF", "rbExportAsText",
                           "rbExportAsSDFOpenXML"})
    EXPECT_FALSE(Child<QWidget>(form, name)->isEnabled()) << name;
  for (const char *name : {"rbExportAsWeb", "rbExportAsCSV", "rbExportAsWinnersCSV", "btnRun"})
    EXPECT_TRUE(Child<QWidget>(form, name)->isEnabled()) << name;
  // UUF fixes its columns.
  Child<QRadioButton>(form, "rbExportAsCSVUUF")->setEnabled(true);
  Child<QRadioButton>(form, "rbExportAsCSVUUF")->setChecked(true);
  EXPECT_FALSE(Child<QCheckBox>(form, "cbIncludingLicense")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(form, "edDelimiter")->isEnabled());
}

TEST_F(ExportResultsFormTest, AFailedRunDoesNotSayItIsDone)
{
  const int competition = CreateCompetition(QStringLiteral("Open Assen"));
  NewView(competition, QStringLiteral("Alles"));
  // A plain file at the target path keeps the folder from being created there.
  QFile blocker(Target());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  TfrmExportResultsAsWeb form;
  form.Load();
  Child<QLineEdit>(form, "deExportDirectory")->setText(Target());
  // The run throws, yet the status stays empty, both buttons are enabled again and the override
  // cursor is gone.
  EXPECT_ANY_THROW(form.RunExport());
  EXPECT_TRUE(Child<QLabel>(form, "lblStatus")->text().isEmpty());
  EXPECT_TRUE(Child<QPushButton>(form, "btnRun")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(form, "btnClose")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace export_results_form_test
