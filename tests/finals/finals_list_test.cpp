// The finals list against the test's own database, driven as the user
// drives it: new finals, the results windows it keeps, the control panel,
// the generation of every final, the prints and the choice of a final.

#include "finals_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/ui/db_grid.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals/ui/finals_form.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"

namespace finals_list_test
{

namespace
{
// Collects the visible control panels among the top-level widgets. A panel has no parent in the
// list form, so scanning the top-level widgets is the only way to find it. A hidden panel that is
// still waiting for deletion is not counted.
QList<TfrmFinalControlPanel *> OpenPanels()
{
  QList<TfrmFinalControlPanel *> panels;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *panel = qobject_cast<TfrmFinalControlPanel *>(widget); panel && panel->isVisible())
      panels << panel;
  return panels;
}
} // namespace

class FinalsList : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    // Generated and printed words are in the output language.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    // Replaces the handler installed by the base SetUp without saving it. The base TearDown
    // restores the handler saved before that one, so nothing leaks between tests. Every box is
    // recorded and gets the reply in Answer, which lets a test choose Yes or No.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
    // Club 701 is the club that every participant inserted by Participant refers to.
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    // Four participants, 9001 to 9004, with totals 501 to 504, for FinalWithFinalists to place in
    // its finals.
    for (int i = 1; i <= 4; ++i)
      Participant(9000 + i, i);
  }

  void TearDown() override
  {
    // Panels a test left open are deleted, and deferred deletions are flushed, while the database
    // still exists. Only then does the base TearDown free it.
    for (TfrmFinalControlPanel *panel : OpenPanels())
      delete panel;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FinalsTest::TearDown();
    // Undone after the base TearDown, because SetUp switched the output language on top of the
    // base's start language.
    ResetProcessLanguages();
  }

  // The shooter and the participant share the same id, and RegisterID is the running number i. For
  // example, i = 2 gives shooter 9002, participant 9002, register 2, club 701 and a personal total
  // of 502.
  void Participant(int id, int i)
  {
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter%2', "
                        "'Piet')")
             .arg(id)
             .arg(i));
    // The participant row needs a discipline that matches its class, so the discipline of ClassA
    // is read through its category.
    const int discipline = Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN "
                                                "Categories ca ON (ca.CategoryID = c.CategoryID) WHERE "
                                                "c.ClassID = %1")
                                     .arg(ClassA))
                               .toInt();
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID, ClassID, RegisterID) VALUES (%1, %2, %1, %3, 701, "
                        "%4, %5)")
             .arg(id)
             .arg(Competition)
             .arg(discipline)
             .arg(ClassA)
             .arg(i));
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                        "(%1, 0, %2, 'x')")
             .arg(id)
             .arg(500 + i));
  }

  // A normal final with finalists 9001 to 9004 at positions 1 to 4.
  int FinalWithFinalists(const QString &description = QString())
  {
    // NewFinal sets the description "Finale type 0", so a given description overwrites it through
    // SQL. It is pasted into the statement as is, so it must not contain a single quote.
    const int final = NewFinal(0, 4, 10, ClassA);
    if (!description.isEmpty())
      Exec(QStringLiteral("UPDATE Finals SET Description = '%1' WHERE FinalID = %2")
               .arg(description)
               .arg(final));
    // FinalNumber p holds participant 9000 + p, with a zero total.
    for (int p = 1; p <= 4; ++p)
      Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                          "VALUES (%1, %2, %3, 0, 0)")
               .arg(final)
               .arg(p)
               .arg(9000 + p));
    return final;
  }

  // The refresh picks up finals written by SQL after the form was built. Locate then makes the
  // final the current row. A failed ASSERT leaves only this helper, not the test.
  static void Select(TfrmFinals &form, int finalID)
  {
    form.RefreshList();
    ASSERT_TRUE(form.cdsData().Locate(QStringLiteral("FinalID"), {finalID}));
  }

  // Types a shot into the first shot cell of position 1, not stored.
  static void TypeShot(TfrmFinalResultsEdit &window, const QString &keys)
  {
    // With auto-saving off, the typed shot stays unstored, which the closing test relies on.
    window.cbAutoSaving()->setChecked(false);
    // Row 0 is position 1.
    window.SelectCell(window.FirstShotColumn(), 0);
    for (const QChar ch : keys)
    {
      // Each character goes to the grid as a key press with text and no key code. "95" becomes two
      // presses.
      QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(window.sgFinal(), &event);
    }
  }

  // Only shots with a value count, so empty shot rows give 0.
  int StoredShots(int finalID)
  {
    return Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND Shot IS NOT NULL").arg(finalID));
  }

  // The reply to every message box in this fixture; mrOk unless a test sets another.
  int Answer = mrOk;
};

// A new final starts with the defaults of the competition's finals.
TEST_F(FinalsList, NewFinalGetsTheDefaults)
{
  TfrmFinals form;
  TFinalBO final;
  // Taken before InitNewObject, so Created must not be earlier than this moment.
  const TDateTime before = Now();
  form.InitNewObject(final);
  EXPECT_EQ(final.GetFinalType(), ftNormal);
  EXPECT_EQ(final.GetParticipants(), 8);
  EXPECT_EQ(final.GetShots(), 10);
  // 1.0 / 86400 is one second in days, the unit of TDateTime, allowing Created to be up to one
  // second before the moment taken.
  EXPECT_GE(final.GetCreated(), before - 1.0 / 86400);
  EXPECT_EQ(final.FieldByName(u"CompetitionID").GetAsInteger(), Competition);
  EXPECT_FALSE(final.FieldByName(u"Completed").GetAsBoolean());
  EXPECT_DOUBLE_EQ(final.FieldByName(u"Modified").GetAsDateTime(), final.GetCreated());
}

// Every title of the list shows whole, "Deelnemers" too.
TEST_F(FinalsList, ColumnTitlesAreNotCut)
{
  FinalWithFinalists(QStringLiteral("Eerste"));
  TfrmFinals form;
  // Shown so that the header is laid out and the column widths are real.
  form.show();
  form.RefreshList();
  TCvDBGrid &grid = *form.grdData();
  const QHeaderView &header = *grid.horizontalHeader();
  for (int column = 0; column < header.count(); ++column)
  {
    if (header.isSectionHidden(column))
      continue;
    const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
    // Each visible title needs its text width plus 8 pixels. Hidden columns were skipped above.
    EXPECT_GE(grid.columnWidth(column), header.fontMetrics().horizontalAdvance(title) + 8)
        << title.toStdString();
  }
}

// One results window per final: chosen again it comes to the front; closed
// by hand it is forgotten and opens anew; the list closes what is left.
TEST_F(FinalsList, OneResultsWindowPerFinal)
{
  const int first = FinalWithFinalists(QStringLiteral("Eerste"));
  const int second = FinalWithFinalists(QStringLiteral("Tweede"));
  // Declared outside the form's scope to check that destroying the form also removes the windows
  // it keeps.
  QPointer<TfrmFinalResultsEdit> kept;
  {
    TfrmFinals form;
    Select(form, first);
    form.actFinalResultsEdit()->trigger();
    QPointer<TfrmFinalResultsEdit> window = form.ResultsWindow(first);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // Triggered again for the same final, it must bring the same window forward, not open a second
    // one.
    form.actFinalResultsEdit()->trigger();
    EXPECT_EQ(form.ResultsWindowCount(), 1);
    EXPECT_EQ(form.ResultsWindow(first), window.data());

    window->close();
    // Closing only schedules deletion. The flush clears the QPointer and lets the form forget the
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(form.ResultsWindowCount(), 0);
    form.actFinalResultsEdit()->trigger();
    EXPECT_EQ(form.ResultsWindowCount(), 1);
    kept = form.ResultsWindow(first);
    ASSERT_TRUE(kept);

    // Another final opens beside it.
    Select(form, second);
    form.actFinalResultsEdit()->trigger();
    EXPECT_EQ(form.ResultsWindowCount(), 2);
    EXPECT_NE(form.ResultsWindow(second), kept.data());
  }
  // The destroyed form's windows are deleted once deferred deletions run, which clears kept.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

// Closing the list never drops typed shots: Yes stores them, No discards
// them, and a store that fails keeps the list and the window open.
TEST_F(FinalsList, ClosingAsksToStoreTypedShots)
{
  // The reply to the store question and the number of stored shots expected after it.
  struct TCase
  {
    int Answer;
    int Stored;
  };
  // Yes stores the one typed shot and No stores nothing. Both cases must close every results
  // window.
  for (const TCase &c : {TCase{mrYes, 1}, TCase{mrNo, 0}})
  {
    SCOPED_TRACE(c.Answer);
    const int final = FinalWithFinalists();
    TfrmFinals form;
    Select(form, final);
    form.actFinalResultsEdit()->trigger();
    QPointer<TfrmFinalResultsEdit> window = form.ResultsWindow(final);
    ASSERT_TRUE(window);
    EXPECT_FALSE(TfrmFinals::HasUnstoredChanges(*window));
    TypeShot(*window, QStringLiteral("95"));
    ASSERT_TRUE(TfrmFinals::HasUnstoredChanges(*window));
    Messages.clear();
    Answer = c.Answer;
    // done(Rejected) closes the list the way the user does. The single recorded message is the
    // store question.
    form.done(QDialog::Rejected);
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(StoredShots(final), c.Stored);
    EXPECT_EQ(form.ResultsWindowCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
  }

  // The final went on another workstation: the store fails.
  const int final = FinalWithFinalists();
  {
    TfrmFinals form;
    Select(form, final);
    form.actFinalResultsEdit()->trigger();
    QPointer<TfrmFinalResultsEdit> window = form.ResultsWindow(final);
    ASSERT_TRUE(window);
    TypeShot(*window, QStringLiteral("95"));
    // With the final row gone, storing the typed shot fails.
    Exec(QStringLiteral("DELETE FROM Finals WHERE FinalID = %1").arg(final));
    Answer = mrYes;
    form.show();
    // The failure escapes done as an exception. The list stays visible and keeps its window.
    EXPECT_ANY_THROW(form.done(QDialog::Rejected));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(window);
    EXPECT_EQ(form.ResultsWindowCount(), 1);
    // Discarded, the list closes.
    Answer = mrNo;
    // Answered No, the shot is discarded and the close completes.
    form.done(QDialog::Rejected);
    EXPECT_EQ(form.ResultsWindowCount(), 0);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The control panel opens through the display chooser: directly on the
// only display row, after a choice with two.
TEST_F(FinalsList, ControlPanelThroughTheDisplayChooser)
{
  const int final = FinalWithFinalists();
  const int display = NewDisplay();
  {
    TfrmFinals form;
    Select(form, final);
    // With a single display row, the panel opens at once and no chooser is shown.
    form.actFinalControlPanel()->trigger();
    const QList<TfrmFinalControlPanel *> panels = OpenPanels();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first()->Display().GetFinalDisplayID(), display);
    EXPECT_EQ(panels.first()->Final().GetFinalID(), final);
    delete panels.first();
  }
  const int other = NewDisplay(QStringLiteral("Scherm 2"));
  {
    TfrmFinals form;
    Select(form, final);
    bool shown = false;
    // Queued before the trigger, because the chooser runs modally and the trigger returns only
    // after it closes.
    AnswerModal<TfrmFinalDisplays>(
        [&](TfrmFinalDisplays &list)
        {
          shown = true;
          list.cdsData().Locate(QStringLiteral("FinalDisplayID"), {other});
          list.accept();
        });
    form.actFinalControlPanel()->trigger();
    EXPECT_TRUE(shown);
    const QList<TfrmFinalControlPanel *> panels = OpenPanels();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first()->Display().GetFinalDisplayID(), other);
  }
}

// Generate all makes a type-5 final of 8 finalists and 24 shots for every
// class, described by the word, discipline, category and class.
TEST_F(FinalsList, GenerateAllMakesAFinalPerClass)
{
  // Luchtgeweer gets two categories of three classes each.
  {
    // After this, Senioren of Luchtgeweer holds A, B and C, and Junioren holds the blank class, D
    // and E: six classes.
    TCompetitionDisciplinesBO tree;
    tree.SetCompetitionID(Competition);
    ASSERT_TRUE(Load(tree));
    for (int d = 0; d < tree.GetCount(); ++d)
    {
      TCompetitionDiscipline *discipline = tree.GetDiscipline(d);
      if (discipline->GetDescription() != QStringLiteral("Luchtgeweer"))
        continue;
      for (int c = 0; c < discipline->GetCategoryCount(); ++c)
      {
        TCompetitionCategory *category = discipline->GetCategory(c);
        const bool seniors = category->GetDescription() == QStringLiteral("Senioren");
        const QStringList names = seniors ? QStringList{"C"} : QStringList{"D", "E"};
        for (const QString &name : names)
          category->AddClass()->SetDescription(name);
      }
    }
    ASSERT_TRUE(Store(tree));
    VnCompetitionCache().Refresh();
  }
  TfrmFinals form;
  form.RefreshList();
  form.actGenerateAll()->trigger();
  const auto query = [&](const QString &where)
  {
    return Count(
        QStringLiteral("FROM Finals f JOIN Classes c ON (c.ClassID = f.ClassID) JOIN Categories ca ON "
                       "(ca.CategoryID = c.CategoryID) JOIN CompetitionDisciplines cd ON "
                       "(cd.CompetitionDisciplineID = ca.CompetitionDisciplineID) WHERE f.CompetitionID = "
                       "%1 AND cd.Description = 'Luchtgeweer' ")
            .arg(Competition) +
        where);
  };
  // One final per Luchtgeweer class gives 6. With Luchtpistool's class C, the list holds 7.
  EXPECT_EQ(query(QString()), 6);
  // All descriptions, for the failure message below.
  const QString made = Value(QStringLiteral("SELECT LIST(Description, '|') FROM Finals")).toString();
  EXPECT_EQ(query(QStringLiteral("AND f.FinalType = 5 AND f.Participants = 8 AND f.Shots = 24 AND "
                                 "f.Completed = 0 AND f.Printed = 0")),
            6);
  // TRIM covers the class with an empty description. Its expected text would end in a space, while
  // the stored one is "Finale Luchtgeweer Junioren".
  EXPECT_EQ(query(QStringLiteral("AND f.Description = TRIM('Finale Luchtgeweer ' || ca.Description || ' ' || "
                                 "c.Description)")),
            6)
      << made.toStdString();
  EXPECT_EQ(Count(QStringLiteral("FROM Finals WHERE Description = 'Finale Luchtgeweer Junioren'")), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM Finals WHERE Description = 'Finale Luchtpistool Senioren C'")), 1);
  EXPECT_EQ(form.cdsData().RecordCount(), 7);

  // The parts join to 45 characters, above the limit. They are cut to 37 and "..." is added,
  // giving 40.
  const QString long45 =
      TfrmFinals::GeneratedDescription(QStringLiteral("Finale"), QStringLiteral("Luchtgeweer Opgelegd"),
                                       QStringLiteral("Veteranen"), QStringLiteral("Klasse1"));
  EXPECT_EQ(QStringLiteral("Finale Luchtgeweer Opgelegd Veteranen Klasse1").size(), 45);
  EXPECT_EQ(long45,
            QStringLiteral("Finale Luchtgeweer Opgelegd Veteranen Klasse1").left(37) + QStringLiteral("..."));
  EXPECT_EQ(long45.size(), 40);
  // An empty category adds no second space: "Finale LG A".
  EXPECT_EQ(TfrmFinals::GeneratedDescription(QStringLiteral("Finale"), QStringLiteral("LG"), QString(),
                                             QStringLiteral("A")),
            QStringLiteral("Finale LG A"));
}

// Normal and Graphical print the selected final; nothing without a row.
TEST_F(FinalsList, PrintsTheSelectedFinal)
{
  // The prints go as PDFs into this folder, where they can be counted.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  SetReportPrintTargetFolder(folder.path());
  SetReportFormatSettings(FixedFormatSettings());
  {
    TfrmFinals form;
    form.RefreshList();
    // With no current row, printing writes no file.
    form.miPrintNormal()->trigger();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Final results.pdf"))));
    const int final = FinalWithFinalists();
    Select(form, final);
    EXPECT_TRUE(form.actPrint()->isVisible());
    // Three prints of the same report get the names "Final results", "(2)" and "(3)".
    form.miPrintNormal()->trigger();
    form.miPrintGraphical()->trigger();
    form.actPrint()->trigger();
  }
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Final results.pdf"))));
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Final results (2).pdf"))));
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Final results (3).pdf"))));
  // The target folder and format settings are global, so they are reset before the next test.
  SetReportPrintTargetFolder(QString());
  ResetReportFormatSettings();
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

// Choosing a final hides the entry, panel and print actions and loads the
// chosen final; cancelled, nothing is chosen.
TEST_F(FinalsList, ChooseFinalLoadsTheChosenFinal)
{
  FinalWithFinalists(QStringLiteral("Eerste"));
  const int second = FinalWithFinalists(QStringLiteral("Tweede"));
  bool hidden = false;
  // ChooseFinal shows the list modally, so the answer is queued first. It records whether the
  // entry, panel and print actions are hidden and browse mode is off, then accepts on the second
  // final.
  AnswerModal<TfrmFinals>(
      [&](TfrmFinals &form)
      {
        hidden = !form.actFinalResultsEdit()->isVisible() && !form.actFinalControlPanel()->isVisible() &&
                 !form.actPrint()->isVisible() && !form.BrowseMode();
        form.cdsData().Locate(QStringLiteral("FinalID"), {second});
        form.accept();
      });
  TFinalBO final;
  EXPECT_TRUE(TfrmFinals::ChooseFinal(final));
  EXPECT_TRUE(hidden);
  EXPECT_EQ(final.GetFinalID(), second);
  EXPECT_EQ(final.GetDescription(), QStringLiteral("Tweede"));

  // Cancelled, ChooseFinal returns false.
  AnswerModal<TfrmFinals>([](TfrmFinals &form) { form.reject(); });
  TFinalBO none;
  EXPECT_FALSE(TfrmFinals::ChooseFinal(none));
}

} // namespace finals_list_test
