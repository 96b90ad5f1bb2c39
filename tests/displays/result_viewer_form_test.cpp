// The result viewers' windows and launch dialogs on a copied template
// database with the competition open: the stored choice, a view that cannot
// be run, full screen and back, the keys and the cursor.

#include "scoring/recalculation_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "displays/result_viewer.h"
#include "displays/ui/result_viewer_form.h"
#include "displays/ui/result_viewer_long_competition_form.h"
#include "displays/ui/run_result_viewer_form.h"
#include "displays/ui/run_result_viewer_long_competition_form.h"
#include "displays/ui/scorebord_control.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "support/program_ini.h"

namespace result_viewer_form_test
{

namespace
{

// Fixture on the database copy with the competition loaded and Dutch texts. Each message box's
// text goes to Boxes and is answered OK, so no box waits for a click, and the tests end by
// checking that Boxes is empty.
class ResultViewerFormTest : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_FALSE(WriteEmbeddedProgramIni(FConnection->GetDatabaseName()).isEmpty());
    FreeVnDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
    VnCompetitionCache().Refresh();
    VnCache().Refresh();
    // The previous handler is kept and put back in TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Text;
          return mrOk;
        });
  }

  void TearDown() override
  {
    // Reverse of SetUp: the box handler comes back first, then the competition, caches and
    // database are released and the ini removed.
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    VnCompetitionCache().Refresh();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
    RecalculationTest::TearDown();
  }

  // Stores a view for the competition, with a type 1 row and a class row for FClass as asked, both
  // under result view number 1, and returns its ID. EXPECT is used because gtest's ASSERT macros
  // need a void function.
  int NewResultView(const QString &description, bool withType, bool withClass)
  {
    TResultView view;
    view.SetCompetitionID(FCompetition);
    view.SetDescription(description);
    if (withType)
    {
      TResultViewTypeBO *type = view.AddResultViewType();
      type->SetDisciplineTypeID(1);
      type->SetResultViewNumber(1);
    }
    if (withClass)
    {
      TResultViewClassBO *row = view.AddResultViewClass();
      row->SetClassID(FClass);
      row->SetResultViewNumber(1);
    }
    EXPECT_TRUE(Store(view));
    return view.GetResultViewID();
  }

  int NewDisplaySetting(const QString &description)
  {
    TDisplaySetting setting;
    setting.SetCompetitionID(FCompetition);
    // Defaults come first, then the description, so every other field has a value when stored.
    setting.SetDefaults();
    setting.SetDescription(description);
    EXPECT_TRUE(Store(setting));
    return setting.GetDisplaySettingID();
  }

  QStringList Boxes;
  TMessageBoxHandler FPrevious;
};

TEST_F(ResultViewerFormTest, TheLaunchKeepsTheChoiceAndRefusesAViewWithoutLists)
{
  // Three views, the last without classes, and two display settings, of which screen is the
  // second.
  const int first = NewResultView(QStringLiteral("Alles"), true, true);
  const int second = NewResultView(QStringLiteral("Finale"), true, true);
  const int noClasses = NewResultView(QStringLiteral("Zonder klassen"), true, false);
  NewDisplaySetting(QStringLiteral("Zaal"));
  const int screen = NewDisplaySetting(QStringLiteral("Kantine"));
  ASSERT_GT(first, 0);

  TResultView *ran = nullptr;
  bool ranFull = false;
  {
    TfrmRunResultViewer dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmRunResultViewer"));
    EXPECT_FALSE(dialog.windowTitle().startsWith(QLatin1Char('>')));
    EXPECT_EQ(dialog.rbViewMethodFull->text(), QStringLiteral("Volledig"));
    dialog.LoadLists();
    // With no choice stored, SelectStored picks the first view, the first setting and full screen.
    dialog.SelectStored();
    // Nothing stored: the first of each.
    EXPECT_EQ(dialog.cbResultView->currentText(), QStringLiteral("Alles"));
    EXPECT_EQ(dialog.cbDisplaySetting->currentText(), QStringLiteral("Zaal"));
    EXPECT_TRUE(dialog.rbViewMethodFull->isChecked());
    EXPECT_TRUE(dialog.btnRun->isEnabled());

    // A view without classes cannot be started, and the dialog says why.
    dialog.cbResultView->setCurrentIndex(dialog.cbResultView->findText(QStringLiteral("Zonder klassen")));
    EXPECT_FALSE(dialog.btnRun->isEnabled());
    EXPECT_FALSE(dialog.lblMessage->text().isEmpty());
    int runs = 0;
    dialog.RunViewer = [&](TResultView &view, TDisplaySetting &, bool full)
    {
      ++runs;
      ran = &view;
      ranFull = full;
    };
    // Calling btnRunClick directly, past the disabled button, still runs nothing.
    dialog.btnRunClick();
    EXPECT_EQ(runs, 0);

    dialog.cbResultView->setCurrentIndex(dialog.cbResultView->findText(QStringLiteral("Finale")));
    dialog.cbDisplaySetting->setCurrentIndex(1);
    dialog.rbViewMethodNormal->setChecked(true);
    EXPECT_TRUE(dialog.lblMessage->text().isEmpty());
    // Finale, the second setting and normal mode: the click runs the viewer once with view second
    // and full false.
    dialog.btnRun->click();
    EXPECT_EQ(runs, 1);
    ASSERT_NE(ran, nullptr);
    EXPECT_EQ(ran->GetResultViewID(), second);
    EXPECT_FALSE(ranFull);
    // The choice is stored, and the dialog is destroyed at the end of the block.
    dialog.StoreChoice();
  }
  // The period competition's dialog shares the stored choice.
  TfrmRunResultViewerLongCompetition dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("frmRunResultViewer"));
  dialog.LoadLists();
  dialog.SelectStored();
  // It has the same objectName and reads back Finale, Kantine and the normal method.
  EXPECT_EQ(dialog.SelectedView()->GetResultViewID(), second);
  EXPECT_EQ(dialog.SelectedSetting()->GetDisplaySettingID(), screen);
  EXPECT_TRUE(dialog.rbViewMethodNormal->isChecked());
  dialog.cbResultView->setCurrentIndex(dialog.cbResultView->findText(QStringLiteral("Zonder klassen")));
  EXPECT_FALSE(dialog.btnRun->isEnabled());
  (void)noClasses;
  // Refusals show in the dialog, not in a message box.
  EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ResultViewerFormTest, FullScreenKeysAndCursor)
{
  const int shooter = NewClassParticipant();
  Exec(QStringLiteral("UPDATE Shooters SET LastName = 'Jansen', FirstName = 'Piet' WHERE ShooterID = "
                      "(SELECT ShooterID FROM Participants WHERE ParticipantID = %1)")
           .arg(shooter));
  UpdateParticipant(shooter, QStringLiteral("UsePersonal = 1"));
  // Ten nines are entered and recalculated, so the builder finds a result for the shooter.
  EnterShots(shooter, Same(10, 9.0), true);
  Recalculate(shooter);
  // This discipline type row supplies the "Persoonlijk" at the start of the expected header.
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 1, 'Persoonlijk')")
           .arg(FCompetition));
  NewResultView(QStringLiteral("Alles"), true, true);
  NewDisplaySetting(QStringLiteral("Zaal"));

  TResultViews views;
  views.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(views));
  TDisplaySettings settings;
  settings.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(settings));

  TfrmResultViewer form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Resultaten kijker"));
  form.resize(700, 500);
  form.move(40, 50);
  const QRect bounds = form.geometry();
  quint32 now = 1000;
  TScorebord &board = form.Scorebord()->Scorebord();
  // The board takes its time from now, which the test sets. Its timer is stopped so only the
  // explicit TimerTick calls move it.
  board.TickSource = [&now] { return now; };
  form.Scorebord()->Timer()->stop();
  form.Prepare(*views.GetItem(0), *settings.Items(0), true);
  form.show();
  QCoreApplication::processEvents();
  // Stopped again after the events are processed, and the flags and state below confirm a
  // frameless, always-on-top, full-screen window from Prepare with full true.
  form.Scorebord()->Timer()->stop();
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(board.Active());
  // One tick at now = 1000 lays out the first page.
  board.TimerTick();
  // The first page shows the class's list as the builder makes it from
  // the database: the shooter's row under the header.
  QStringList rows;
  QString header;
  for (const auto &item : board.Items())
  {
    // Kind 0 is the header, and column 2 of kind 1 holds the names.
    if (item->Kind == 0)
      header = item->Text;
    if (item->Kind == 1 && item->Col == 2)
      rows << item->Text;
  }
  ASSERT_EQ(rows.size(), 1) << header.toStdString();
  EXPECT_TRUE(rows.first().contains(QStringLiteral("Jansen"))) << rows.first().toStdString();
  EXPECT_EQ(header, QStringLiteral("Persoonlijk - Luchtgeweer Senioren A"));

  // Space asks for the next page at once, before the page time is up.
  now = 2000;
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(&form, &space);
  // The due time before the tick at 2000; after the space key, that tick sets a new one.
  const quint32 due = board.DueTime();
  board.TimerTick();
  EXPECT_NE(board.DueTime(), due);

  // The cursor goes 5000 ms after the last movement over the window.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), form.mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // A mouse move sent to the scoreboard control starts the 5000 ms hide timer.
  QApplication::sendEvent(form.Scorebord(), &move);
  ASSERT_NE(form.tmrDisableCursor(), nullptr);
  EXPECT_TRUE(form.tmrDisableCursor()->isActive());
  EXPECT_EQ(form.tmrDisableCursor()->interval(), 5000);
  // With the cursor placed over the window, the timer slot is called directly, which stops the
  // timer and blanks the cursor.
  QCursor::setPos(form.mapToGlobal(QPoint(10, 10)));
  form.tmrDisableCursorTimer();
  EXPECT_FALSE(form.tmrDisableCursor()->isActive());
  EXPECT_EQ(form.cursor().shape(), Qt::BlankCursor);
  // Moved again: the cursor is back until the timer fires once more.
  QApplication::sendEvent(form.Scorebord(), &move);
  EXPECT_NE(form.cursor().shape(), Qt::BlankCursor);
  EXPECT_TRUE(form.tmrDisableCursor()->isActive());

  // Escape stops the board and closes with OK; back from full screen the
  // window has its bounds again.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &escape);
  EXPECT_FALSE(board.Active());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Finish drops the full-screen flags and state and gives back the saved bounds. Only sizes are
  // compared.
  form.Finish();
  EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(form.SavedBounds().size(), bounds.size());
  EXPECT_EQ(form.size(), bounds.size());

  // The period viewer never hides the cursor.
  TfrmResultViewerLongCompetition longForm;
  // The long competition form has no hide timer at all.
  EXPECT_EQ(longForm.tmrDisableCursor(), nullptr);
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
}

// The period viewer on the database: the latest round comes from the
// competition's round totals, the page shows the class's period list.
TEST_F(ResultViewerFormTest, ThePeriodViewerFindsTheLatestRound)
{
  // Period competition: type 1, rounds 1 to 3 defined, totals in rounds 1 and 2 only, and a period
  // total of 180 over 2 rounds at 90 each.
  SetCompetitionType(1);
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(FCompetition));
  VnCompetitionCache().Refresh();
  const int shooter = NewClassParticipant();
  UpdateParticipant(shooter, QStringLiteral("UsePersonal = 1"));
  for (int round = 1; round <= 3; ++round)
    Exec(QStringLiteral(
             "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, %2, 0)")
             .arg(FCompetition)
             .arg(round));
  Exec(
      QStringLiteral("INSERT INTO PeriodTotals (ParticipantID, PeriodTotal, PeriodAverage, PeriodRoundCount, "
                     "SortKey) VALUES (%1, 180, 90, 2, 'x')")
          .arg(shooter));
  for (int round = 1; round <= 2; ++round)
  {
    Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, %2, '')")
             .arg(shooter)
             .arg(round));
    Exec(
        QStringLiteral("INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, Sortkey, ForCalculation) "
                       "VALUES (%1, %2, 90, '', 1)")
            .arg(shooter)
            .arg(round));
  }
  // A period view with a class row but no discipline type row.
  NewResultView(QStringLiteral("Periode"), false, true);
  NewDisplaySetting(QStringLiteral("Zaal"));
  TResultViews views;
  views.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(views));
  TDisplaySettings settings;
  settings.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(settings));

  TfrmResultViewerLongCompetition form;
  TScorebord &board = form.Scorebord()->Scorebord();
  // Fixed clock at 1000 and a stopped timer. Prepare is not full screen, and the board is sized
  // and activated by hand before one tick.
  board.TickSource = [] { return quint32(1000); };
  form.Scorebord()->Timer()->stop();
  form.Prepare(*views.GetItem(0), *settings.Items(0), false);
  board.Resize(1000, 800);
  board.SetActive(true);
  board.TimerTick();
  // LatestRound is 2, the highest round with totals, although round 3 exists.
  EXPECT_EQ(form.LongViewer().LatestRound(), 2);
  QString header;
  QStringList names;
  for (const auto &item : board.Items())
  {
    if (item->Kind == 0)
      header = item->Text;
    if (item->Kind == 1 && item->Col == 2)
      names << item->Text;
  }
  EXPECT_EQ(header, form.LongViewer().Caption());
  // The title row, then the participant.
  ASSERT_EQ(names.size(), 2) << names.join('|').toStdString();
  EXPECT_EQ(names.first(), form.LongViewer().Titles.Name);
  // Rounds 1 to 3 exist, round 2 is the latest played: it ends the columns.
  const auto cell = [&board](int row, int col)
  {
    for (const auto &item : board.Items())
      if (item->Kind == 1 && item->Row == row && item->Col == col)
        return item->Text;
    return QStringLiteral("-");
  };
  // In the title row, columns 12 and 13 head rounds 1 and 2. In the participant's row, 90 stands
  // under round 2 and the period total 180 in column 15.
  EXPECT_EQ(cell(1, 13), QStringLiteral("2"));
  EXPECT_EQ(cell(1, 12), QStringLiteral("1"));
  EXPECT_EQ(cell(2, 13), QStringLiteral("90"));
  EXPECT_EQ(cell(2, 15), QStringLiteral("180"));
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
}

// By hand under Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...): the viewer on a
// real screen, grabbed into $VINTER_SCREENSHOT_DIR. Skipped offscreen.
TEST_F(ResultViewerFormTest, ScreenshotUnderXvfb)
{
  // Grabbing needs a real X screen, so other platforms skip.
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display";
  // Three shooters with ten nines each, recalculated, so the page has several rows.
  for (const char *name : {"Jansen", "De Vries", "Bakker"})
  {
    const int shooter = NewClassParticipant();
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = 'Piet' WHERE ShooterID = "
                        "(SELECT ShooterID FROM Participants WHERE ParticipantID = %2)")
             .arg(QLatin1String(name))
             .arg(shooter));
    UpdateParticipant(shooter, QStringLiteral("UsePersonal = 1"));
    EnterShots(shooter, Same(10, 9.0), true);
    Recalculate(shooter);
  }
  Exec(QStringLiteral("INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) "
                      "VALUES (%1, 1, 'Persoonlijk')")
           .arg(FCompetition));
  NewResultView(QStringLiteral("Alles"), true, true);
  NewDisplaySetting(QStringLiteral("Zaal"));
  TResultViews views;
  views.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(views));
  TDisplaySettings settings;
  settings.SetCompetitionID(FCompetition);
  ASSERT_TRUE(Load(settings));
  TfrmResultViewer form;
  form.Prepare(*views.GetItem(0), *settings.Items(0), false);
  form.resize(1024, 768);
  form.show();
  // Twenty passes of the event loop before and after the tick let the window show and repaint
  // before the grab.
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  form.Scorebord()->Scorebord().TimerTick();
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  // The window is grabbed from its screen and saved as result_viewer.png in VINTER_SCREENSHOT_DIR,
  // or in the temp folder when that is unset.
  const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
  const QString folder = qEnvironmentVariable("VINTER_SCREENSHOT_DIR", QDir::tempPath());
  EXPECT_TRUE(shown.save(QDir(folder).filePath(QStringLiteral("result_viewer.png"))));
  form.Finish();
}

} // namespace

} // namespace result_viewer_form_test
