/*
 * Gives each report-form test its own copy of the template database with a stored and loaded open
 * match, and routes the program's side channels into the fixture. SetUp writes the ini, frees and
 * reconnects the shared database and competition objects, picks the start language, clears
 * remembered dialog settings, captures message boxes into Messages with Answer as the reply,
 * points prints at FFolder and then calls CreateCompetition. Ranked, NewView and NewFooter add
 * rows that read the IDs CreateCompetition left in FCompetition and FTree, so they only work after
 * SetUp. TakePrintedResults reads back the PDF jobs and empties the folder, and TearDown undoes
 * SetUp's redirections.
 */
#pragma once

// The program's database object on this test's own copy of the template
// database with an open match open: one discipline of two classes with
// ranked participants, a second discipline of one class and a third without
// any class. Every message box is recorded; prints go to PDF files in a
// folder of the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/start_language.h"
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
#include "reportengine/report_print.h"
#include "result_list_print_support.h"
#include "scoring/sortkey_manager.h"
#include "support/external_tools.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

// Runs answer on the modal dialog of type T once it is the active modal
// window.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  // The zero-delay timer runs the check from the event loop, so it fires after the code under test
  // has opened its modal dialog and entered that dialog's loop. Each miss schedules one more try,
  // up to 5001 checks in all, after which answer is never called.
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       // qobject_cast gives null both when no modal window is open and when the
                       // active one is of another type, so either case waits for the next try.
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 5000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       // The dialog is passed by reference, and answer runs once, on the first
                       // matching dialog found.
                       answer(*dialog);
                     });
}

// The lines of the text that hold any of the words, in order, simplified.
inline QStringList LinesWith(const QString &text, const QStringList &words)
{
  QStringList lines;
  // Splitting on line feeds leaves any carriage return on the line, and simplified removes it
  // along with runs of blanks. Example: the words {"x", "y"} over "a  x\nb\nc y x" give {"a x", "c
  // y x"}.
  for (const QString &line : text.split(u'\n'))
    for (const QString &word : words)
      if (line.contains(word))
      {
        lines << line.simplified();
        // A line that holds several of the words is still listed once.
        break;
      }
  return lines;
}

// ActionConnection points the inherited test actions (Value, Exec, Store) at the database that
// SetUp connects. The public fields let tests read the captured messages, set the reply and reach
// the stored competition.
class ReportFormsTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ResetResultListPrintState();
    // The ini is written before the shared objects are freed and reconnected, so the new
    // connection is made after this test's ini exists. An empty ini file name stops SetUp.
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    // What the dialogs kept in an earlier test of this process.
    for (const char *form : {"frmPrintResultList", "frmReportFooterClasses", "frmReportFooterClass"})
      TRegistry(QStringLiteral("Software\\Corvane\\Vinter\\Forms")).DeleteKey(QLatin1String(form));
    // Every message box text is appended to Messages and answered with Answer, which starts as
    // mrYes and may be changed before the step that asks. The earlier handler is kept for
    // TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
    // The temporary folder must exist; prints are sent there, and it goes away with the fixture.
    ASSERT_TRUE(FFolder.isValid());
    SetReportPrintTargetFolder(FFolder.path());
    CreateCompetition();
  }

  void TearDown() override
  {
    // The print folder is cleared while FFolder still exists, and the handler saved in SetUp is
    // put back.
    SetReportPrintTargetFolder(QString());
    SetMessageBoxHandler(FPrevious);
    ResetResultListPrintState();
    FreeVnDatabase();
    // Each SetUp writes a new ini, so this one is removed.
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // fromWhere supplies the FROM and WHERE parts: Count("FROM Participants") runs SELECT COUNT(*)
  // FROM Participants and returns the value as an int.
  int Count(const QString &fromWhere)
  {
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  // An open match "Open Assen": Luchtgeweer (LG) with Senioren A and B,
  // Kruisboog (KB) with Jeugd C, and Leeg (LE) without classes. The
  // competition names the personal kind "Persoonlijk".
  void CreateCompetition()
  {
    FCompetition.SetTitle(QStringLiteral("Open Assen"));
    FCompetition.SetCompetitionType(ctOpenMatch);
    ASSERT_TRUE(Store(FCompetition));
    // Every competition discipline refers to the template's lowest DisciplineID, and the assert
    // requires the template to have one that is positive.
    const int master = Value(QStringLiteral("SELECT MIN(DisciplineID) FROM Disciplines")).toInt();
    ASSERT_GT(master, 0);
    struct TDisciplineRow
    {
      const char *Description;
      const char *Code;
      const char *Category;
      QStringList Classes;
    };
    for (const TDisciplineRow &row :
         {TDisciplineRow{"Luchtgeweer", " LG ", "Senioren", {"A", "B"}},
          TDisciplineRow{"Kruisboog", "KB", "Jeugd", {"C"}}, TDisciplineRow{"Leeg", "LE", nullptr, {}}})
    {
      // The discipline is added and filled before the category check, so Leeg exists in the tree
      // but, with a null category, gets no category or classes.
      TCompetitionDiscipline *discipline = FTree.AddDiscipline();
      discipline->SetCompetitionID(FCompetition.GetCompetitionID());
      discipline->SetDescription(QString::fromLatin1(row.Description));
      discipline->SetDisciplineCode(QString::fromLatin1(row.Code));
      discipline->SetDisciplineID(master);
      discipline->SetDescriptionDiscipline1(QString());
      discipline->SetDescriptionDiscipline2(QString());
      discipline->SetDescriptionDiscipline3(QString());
      discipline->SetForceTenth(false);
      discipline->SetTieBreakingMethod(tbmSeriesCounts);
      if (!row.Category)
        continue;
      TCompetitionCategory *category = discipline->AddCategory();
      // The category code is the first three letters: Senioren gives Sen, Jeugd gives Jeu.
      category->SetCategoryCode(QString::fromLatin1(row.Category).left(3));
      category->SetDescription(QString::fromLatin1(row.Category));
      // 20 personal shots in series of 10 make two series, which are the two totals that Key
      // spreads over shots.
      category->SetPersonalShots(20);
      category->SetSerieSize(10);
      category->SetPersonalTenth(false);
      for (const QString &code : row.Classes)
      {
        TCompetitionClass *cls = category->AddClass();
        cls->SetClassCode(code);
        cls->SetDescription(code);
        cls->SetPersonalWinners(1);
      }
    }
    // The whole tree is stored in one call after its competition ID is set. Only then are the
    // discipline, category and class IDs read by ClassID and Ranked.
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // Discipline type 1 is the personal kind that NewView's views use.
    Exec(QStringLiteral(
             "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
             "VALUES (%1, 1, 'Persoonlijk')")
             .arg(FCompetition.GetCompetitionID()));
    // The competition is loaded and the cache refreshed only after all of its rows exist.
    OpenCompetition();
  }

  void OpenCompetition()
  {
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition.GetCompetitionID()));
    VnCompetitionCache().Refresh();
  }

  int ClassID(int discipline, int cls) const
  {
    // This always reads category 0, so the discipline must have a category. ClassID(0, 1) is class
    // B of Luchtgeweer, and ClassID(1, 0) is class C of Kruisboog.
    return FTree.GetDiscipline(discipline)->GetCategory(0)->GetClass(cls)->GetClassID();
  }

  static QString Key(int s1, int s2)
  {
    // Each total is spread over ten shots: each shot gets total / 10, and the first total % 10
    // shots get one more. Key(95, 90) gives five 10s and five 9s for 95, then ten 9s for 90, in
    // two series of 10.
    TSortkeyManager manager;
    manager.TieBreakingMethod = 0;
    manager.SerieSize = 10;
    for (int total : {s1, s2})
      for (int i = 0; i < 10; ++i)
        manager.AddShot(false, total / 10 + (i < total % 10 ? 1 : 0));
    return manager.BuildSortkey();
  }

  // A ranked participant of the first discipline's class.
  int Ranked(int cls, const QString &lastName, int s1, int s2)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(FCompetition.GetCompetitionID());
    participant.SetCompetitionDisciplineID(FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    // Shooter IDs count up from 1 within each test, and each participant gets a new shooter.
    const int shooter = ++FShooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Jan')")
             .arg(shooter)
             .arg(lastName));
    participant.SetShooterID(shooter);
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    // The class and the personal flag are set by SQL once the participant is stored and its ID is
    // read back.
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, UsePersonal = 1 WHERE ParticipantID = %2")
             .arg(ClassID(0, cls))
             .arg(id));
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
             .arg(id));
    // The personal total is s1 + s2 with the matching sort key; Ranked(1, name, 95, 90) puts a
    // participant with 185 into class B of Luchtgeweer.
    Exec(QStringLiteral(
             "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
             "%2, '%3')")
             .arg(id)
             .arg(s1 + s2)
             .arg(Key(s1, s2)));
    return id;
  }

  // A stored view of the personal kind over the first discipline's classes.
  int NewView(const QString &description, const QList<int> &classes = {0, 1})
  {
    // The view is of discipline type 1 and lists the classes in the given order, numbered from 1.
    // The default {0, 1} means classes A and B of Luchtgeweer.
    TResultView view;
    view.SetCompetitionID(FCompetition.GetCompetitionID());
    view.SetDescription(description);
    view.SetDisplayTeamParticipants(true);
    TResultViewTypeBO *type = view.AddResultViewType();
    type->SetDisciplineTypeID(1);
    type->SetResultViewNumber(1);
    int number = 0;
    for (int cls : classes)
    {
      TResultViewClassBO *row = view.AddResultViewClass();
      row->SetClassID(ClassID(0, cls));
      row->SetResultViewNumber(++number);
    }
    EXPECT_TRUE(Store(view));
    return view.GetResultViewID();
  }

  int NewFooter(int kind, int classID, int sortKey, const QString &text)
  {
    // Footer IDs count up from 1 within each test, and kind is stored as the DisciplineTypeID.
    const int id = ++FFooters;
    Exec(QStringLiteral("INSERT INTO ReportFooterClasses (ReportFooterClassID, DisciplineTypeID, ClassID, "
                        "SortKeyID, Description) VALUES (%1, %2, %3, %4, '%5')")
             .arg(id)
             .arg(kind)
             .arg(classID)
             .arg(sortKey)
             .arg(text));
    return id;
  }

  // The texts of the PDF jobs "Results" printed so far, in order; the files
  // go.
  QStringList TakePrintedResults()
  {
    QStringList texts;
    // The first job is Results.pdf, and later ones are Results (2).pdf, Results (3).pdf and so on.
    // The first missing number ends the search.
    for (int n = 1;; ++n)
    {
      const QString file = FFolder.filePath(n == 1 ? QStringLiteral("Results.pdf")
                                                   : QStringLiteral("Results (%1).pdf").arg(n));
      if (!QFile::exists(file))
        break;
      texts << PdfText(file);
    }
    // Every file in the folder is then deleted, so the next call starts again at Results.pdf.
    for (const QString &name : QDir(FFolder.path()).entryList(QDir::Files))
      QFile::remove(FFolder.filePath(name));
    return texts;
  }

  // The texts of the message boxes shown since SetUp, in order.
  QStringList Messages;
  // The reply that each message box gets.
  int Answer = mrYes;
  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  QTemporaryDir FFolder;

private:
  // The handler active before SetUp, restored in TearDown.
  TMessageBoxHandler FPrevious;
  // The last shooter ID used by Ranked.
  int FShooters = 0;
  // The last footer ID used by NewFooter.
  int FFooters = 0;
};
