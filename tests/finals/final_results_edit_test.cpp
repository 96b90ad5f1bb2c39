// The final results entry driven as the scoring office uses it: keys typed
// into the grids, the popup menu's actions and the stores they make,
// checked in the database.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "app/client_dataset.h"
#include "app/ui/db_grid.h"
#include "finals/ui/final_participants_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals_fixture.h"
#include "model/final_edit.h"

namespace final_results_edit_test
{

namespace
{
QString Cell(QTableWidget *grid, int row, int column)
{
  const QTableWidgetItem *item = grid->item(row, column);
  return item ? item->text() : QString();
}

QString ShotText(double value)
{
  return FormatFloat(QStringLiteral("#0.0"), value, UserFormatSettings());
}
} // namespace

class FinalResultsEdit : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    for (int i = 1; i <= 10; ++i)
      Participant(9000 + i, QStringLiteral("Schutter%1").arg(i), i);
  }

  void TearDown() override
  {
    if (Form)
      delete Form.data();
    FinalsTest::TearDown();
  }

  // Participant 9000 + i with personal total 0 of 500 + i; team k holds
  // participants 2k - 1 and 2k.
  void Participant(int id, const QString &lastName, int i)
  {
    const int team = (i + 1) / 2;
    Exec(QStringLiteral(
             "UPDATE OR INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamName) VALUES (%1, %2, "
             "%3, 'Team %1') MATCHING (TeamID)")
             .arg(800 + team)
             .arg(Competition)
             .arg(ClassA));
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', 'Piet')")
             .arg(id)
             .arg(lastName));
    const int discipline = Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN "
                                                "Categories ca ON (ca.CategoryID = c.CategoryID) WHERE "
                                                "c.ClassID = %1")
                                     .arg(ClassA))
                               .toInt();
    Exec(QStringLiteral(
             "INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
             "CompetitionDisciplineID, ClubID, ClassID, RegisterID, TeamID) VALUES (%1, %2, %1, %3, "
             "701, %4, %5, %6)")
             .arg(id)
             .arg(Competition)
             .arg(discipline)
             .arg(ClassA)
             .arg(i)
             .arg(800 + team));
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                        "(%1, 0, %2, 'x')")
             .arg(id)
             .arg(500 + i));
  }

  // Finalist 9000 + p at position p for the positions given.
  void Finalists(int finalID, std::initializer_list<int> positions)
  {
    for (int p : positions)
      Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                          "VALUES (%1, %2, %3, 0, 0)")
               .arg(finalID)
               .arg(p)
               .arg(9000 + p));
  }

  void StoredShot(int finalID, int position, int shot, double value)
  {
    Exec(QStringLiteral(
             "INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot) VALUES (%1, %2, %3, %4)")
             .arg(finalID)
             .arg(position)
             .arg(shot)
             .arg(value));
  }

  TfrmFinalResultsEdit &Open(int finalID, bool autoSaving = true)
  {
    Form = new TfrmFinalResultsEdit;
    Form->cbAutoSaving()->setChecked(autoSaving);
    Form->cbEditDirection()->setCurrentIndex(0);
    Form->OpenFinal(finalID, [this](TfrmFinalResultsEdit *) { ++Closed; });
    return *Form;
  }

  void Type(QWidget *grid, const QString &keys)
  {
    for (const QChar ch : keys)
    {
      QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(grid, &event);
    }
  }

  void Key(QWidget *grid, int key)
  {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &event);
  }

  QVariant DbShot(int finalID, int position, int shot)
  {
    return Value(QStringLiteral("SELECT Shot FROM FinalShots WHERE FinalID = %1 AND FinalNumber = %2 AND "
                                "ShotNumber = %3")
                     .arg(finalID)
                     .arg(position)
                     .arg(shot));
  }

  int ShotRows(int finalID, int position)
  {
    return Count(
        QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND FinalNumber = %2").arg(finalID).arg(position));
  }

  QPointer<TfrmFinalResultsEdit> Form;
  int Closed = 0;
};

// The ordinary final: 14 columns, the qualification total as a whole
// number, entry top to bottom and left to right with automatic saving.
TEST_F(FinalResultsEdit, NormalFinalEntryMovesAndStores)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1, 2, 3, 4, 5, 6, 7, 8});
  TfrmFinalResultsEdit &form = Open(finalID);
  QTableWidget *grid = form.sgFinal();
  EXPECT_EQ(grid->columnCount(), 14);
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Schutter1, Piet"));
  EXPECT_EQ(Cell(grid, 0, 2), QStringLiteral("501"));
  // Opening selects the first empty shot cell.
  EXPECT_EQ(grid->currentColumn(), 3);
  EXPECT_EQ(grid->currentRow(), 0);

  Type(grid, QStringLiteral("98"));
  EXPECT_DOUBLE_EQ(DbShot(finalID, 1, 1).toDouble(), 9.8);
  EXPECT_EQ(Cell(grid, 0, 3), ShotText(9.8));
  EXPECT_EQ(grid->currentColumn(), 3);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(Cell(form.sgFinalTotal(), 0, 0), ShotText(9.8));
  EXPECT_EQ(Cell(form.sgFinalTotal(), 0, 1),
            FormatFloat(QStringLiteral("###0.0"), 510.8, UserFormatSettings()));

  // Left to right: from the last column on to the next row's first shot.
  form.cbEditDirection()->setCurrentIndex(1);
  form.SelectCell(13, 0);
  Type(grid, QStringLiteral("95"));
  EXPECT_EQ(grid->currentColumn(), 3);
  EXPECT_EQ(grid->currentRow(), 1);
  // The S-Off column holds shot 11, outside the final sum and the total.
  EXPECT_DOUBLE_EQ(DbShot(finalID, 1, 11).toDouble(), 9.5);
  EXPECT_DOUBLE_EQ(
      Value(
          QStringLiteral("SELECT Total FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 1").arg(finalID))
          .toDouble(),
      9.8);
  EXPECT_EQ(Cell(form.sgFinalTotal(), 0, 0), ShotText(9.8));
  // The last cell stays.
  form.SelectCell(13, 7);
  Type(grid, QStringLiteral("90"));
  EXPECT_EQ(grid->currentColumn(), 13);
  EXPECT_EQ(grid->currentRow(), 7);
  // Keys in the name column do nothing.
  form.SelectCell(1, 2);
  Type(grid, QStringLiteral("9"));
  EXPECT_EQ(ShotRows(finalID, 3), 0);
  EXPECT_TRUE(Messages.isEmpty());
}

// A shot for a position without finalist is refused with a message; the
// window keeps nothing of it.
TEST_F(FinalResultsEdit, ShotWithoutFinalistIsRefused)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1});
  TfrmFinalResultsEdit &form = Open(finalID);
  form.SelectCell(3, 1);
  Type(form.sgFinal(), QStringLiteral("9"));
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Cell(form.sgFinal(), 1, 3).isEmpty());
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1").arg(finalID)), 0);
  // Positions without finalist are not stored.
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 1);
}

// Delete in the middle keeps the later shots; "*" on an empty cell before a
// filled one stores an empty shot that shows empty; only trailing empty
// shots go.
TEST_F(FinalResultsEdit, DeletedAndEmptyShotsInTheMiddle)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1});
  for (int g = 1; g <= 3; ++g)
    StoredShot(finalID, 1, g, 9 + g / 10.0);
  TfrmFinalResultsEdit &form = Open(finalID);
  form.SelectCell(4, 0);
  Key(form.sgFinal(), Qt::Key_Delete);
  EXPECT_TRUE(DbShot(finalID, 1, 2).isNull());
  EXPECT_DOUBLE_EQ(DbShot(finalID, 1, 3).toDouble(), 9.3);
  EXPECT_EQ(ShotRows(finalID, 1), 2);
  EXPECT_EQ(Cell(form.sgFinalTotal(), 0, 0), ShotText(18.4));

  // Without automatic saving, so that the empty shot is not trailing when
  // stored.
  form.cbAutoSaving()->setChecked(false);
  form.SelectCell(7, 0); // shot 5
  Type(form.sgFinal(), QStringLiteral("*"));
  form.SelectCell(8, 0); // shot 6
  Type(form.sgFinal(), QStringLiteral("95"));
  form.Store();
  EXPECT_EQ(ShotRows(finalID, 1), 4);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1 AND ShotNumber = 5 AND Shot IS NULL")
                      .arg(finalID)),
            1);
  EXPECT_TRUE(Cell(form.sgFinal(), 0, 7).isEmpty());
  // Emptying the last shot drops it at the next store; the empty one before
  // it is trailing then and goes too.
  form.SelectCell(8, 0);
  Key(form.sgFinal(), Qt::Key_Delete);
  form.Store();
  EXPECT_EQ(ShotRows(finalID, 1), 2);
  EXPECT_TRUE(Messages.isEmpty());
}

// An elimination final labels its positions with letters, greys the
// eliminated cells, skips them when moving on, and shows the shoot-off
// shots of the selected shot's column.
TEST_F(FinalResultsEdit, EliminationFinalGreysSkipsAndShowsStageShootOffs)
{
  const int finalID = NewFinal(5, 8, 24);
  Finalists(finalID, {1, 2, 3, 4, 5, 6, 7, 8});
  for (int p = 1; p <= 8; ++p)
    for (int g = 1; g <= 12; ++g)
      StoredShot(finalID, p, g, p == 8 && g == 12 ? 9.0 : 10.0);
  Exec(
      QStringLiteral(
          "INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, InnerTen) "
          "VALUES (%1, 1, 12, 1, 10.4, 0)")
          .arg(finalID));
  TfrmFinalResultsEdit &form = Open(finalID);
  QTableWidget *grid = form.sgFinal();
  EXPECT_EQ(grid->columnCount(), 26);
  EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("A"));
  EXPECT_EQ(Cell(grid, 7, 0), QStringLiteral("H"));
  EXPECT_EQ(form.sgFinalTotal()->columnCount(), 1);
  // The lowest after shot 12 is out from shot 13 on.
  EXPECT_TRUE(form.IsEliminatedCell(14, 7));
  EXPECT_FALSE(form.IsEliminatedCell(13, 7));
  EXPECT_FALSE(form.IsEliminatedCell(14, 6));
  EXPECT_EQ(grid->currentColumn(), 14);
  EXPECT_EQ(grid->currentRow(), 0);

  form.SelectCell(13, 0); // shot 12
  EXPECT_EQ(Cell(form.sgShootOff(), 0, 0), ShotText(10.4));
  form.SelectCell(12, 0); // shot 11
  EXPECT_TRUE(Cell(form.sgShootOff(), 0, 0).isEmpty());

  form.SelectCell(14, 6);
  Type(grid, QStringLiteral("95"));
  EXPECT_EQ(grid->currentColumn(), 15);
  EXPECT_EQ(grid->currentRow(), 0);
}

// Choosing a finalist: an open final keeps no qualification card and shows
// no Q; an ordinary final shows the personal total as a whole number.
TEST_F(FinalResultsEdit, ChosenFinalistShowsTheQualificationOfItsType)
{
  const struct
  {
    int Type;
    QString Q;
    bool TotalNumberNull;
  } cases[] = {{2, QString(), true}, {0, QStringLiteral("503"), false}};
  for (const auto &c : cases)
  {
    const int finalID = NewFinal(c.Type, 8, 10);
    TfrmFinalResultsEdit &form = Open(finalID, false);
    AnswerModal<TfrmFinalParticipants>(
        [](TfrmFinalParticipants &chooser)
        {
          ASSERT_TRUE(chooser.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {9003}));
          emit chooser.grdParticipants()->DblClick();
        });
    form.ChooseParticipant(2);
    EXPECT_EQ(Cell(form.sgFinal(), 1, 1), QStringLiteral("Schutter3, Piet")) << c.Type;
    EXPECT_EQ(Cell(form.sgFinal(), 1, 2), c.Q) << c.Type;
    EXPECT_EQ(form.Final().FindByFinalNumber(2)->IsTotalNumberNull(), c.TotalNumberNull);
    form.Store();
    EXPECT_EQ(
        Value(QStringLiteral("SELECT ParticipantID FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 2")
                  .arg(finalID))
            .toInt(),
        9003);
    delete Form.data();
  }
}

// Clearing finalists whose positions hold shots asks first: No keeps them.
TEST_F(FinalResultsEdit, ClearingFinalistsWithShotsAsksFirst)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1, 2});
  StoredShot(finalID, 1, 1, 9.9);
  TfrmFinalResultsEdit &form = Open(finalID, false);
  int answer = mrNo;
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        Messages << request.Text;
        return answer;
      });
  form.ClearParticipant(1);
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_FALSE(form.Final().FindByFinalNumber(1)->IsParticipantIDNull());
  // A position without shots goes without a question.
  form.ClearParticipant(2);
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form.Final().FindByFinalNumber(2)->IsParticipantIDNull());
  form.ClearAllParticipants();
  EXPECT_EQ(Messages.size(), 2);
  EXPECT_FALSE(form.Final().FindByFinalNumber(1)->IsParticipantIDNull());
  answer = mrYes;
  form.ClearAllParticipants();
  EXPECT_TRUE(form.Final().FindByFinalNumber(1)->IsParticipantIDNull());
  form.Store();
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShots WHERE FinalID = %1").arg(finalID)), 0);
  SetMessageBoxHandler(previous);
}

// A pair swap exchanges the positions; the next store writes the finalist
// rows anew with their shots. A failing store rolls back, keeps the swap
// pending and the window's changes.
TEST_F(FinalResultsEdit, PairSwapRewritesTheFinalistsInOneTransaction)
{
  const int finalID = NewFinal(6, 10, 24);
  Finalists(finalID, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  StoredShot(finalID, 1, 1, 10.1);
  StoredShot(finalID, 2, 1, 9.2);
  Exec(
      QStringLiteral(
          "INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, Shot, InnerTen) "
          "VALUES (%1, 2, 24, 1, 10.4, 0)")
          .arg(finalID));
  TfrmFinalResultsEdit &form = Open(finalID, false);
  form.SwapPair(1);
  EXPECT_TRUE(form.Swapped());
  EXPECT_EQ(Cell(form.sgFinal(), 0, 1), QStringLiteral("Schutter2, Piet"));
  EXPECT_EQ(Cell(form.sgFinal(), 0, 2), ShotText(9.2));

  // A value the column cannot hold makes the store fail.
  form.Final().FindByFinalNumber(3)->AddShot()->SetShotNumber(1);
  form.Final().FindByFinalNumber(3)->FindShot(1)->SetShot(5000);
  EXPECT_ANY_THROW(form.Store());
  EXPECT_TRUE(form.Swapped());
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ParticipantID FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = 1")
                .arg(finalID))
          .toInt(),
      9001);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 10);

  form.Final().FindByFinalNumber(3)->FindShot(1)->SetShot(9.7);
  form.Store();
  EXPECT_FALSE(form.Swapped());
  const auto participantAt = [&](int position)
  {
    return Value(
               QStringLiteral("SELECT ParticipantID FROM FinalTotals WHERE FinalID = %1 AND FinalNumber = %2")
                   .arg(finalID)
                   .arg(position))
        .toInt();
  };
  EXPECT_EQ(participantAt(1), 9002);
  EXPECT_EQ(participantAt(2), 9001);
  EXPECT_EQ(participantAt(3), 9003);
  EXPECT_DOUBLE_EQ(DbShot(finalID, 1, 1).toDouble(), 9.2);
  EXPECT_DOUBLE_EQ(DbShot(finalID, 2, 1).toDouble(), 10.1);
  EXPECT_DOUBLE_EQ(DbShot(finalID, 3, 1).toDouble(), 9.7);
  EXPECT_EQ(
      Count(QStringLiteral("FROM FinalShootOffShots WHERE FinalID = %1 AND FinalNumber = 1").arg(finalID)),
      1);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 10);
}

// OK stores and closes; the opener hears of the close.
TEST_F(FinalResultsEdit, OkStoresAndCloses)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1});
  TfrmFinalResultsEdit &form = Open(finalID, false);
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isModal());
  Type(form.sgFinal(), QStringLiteral("87"));
  EXPECT_TRUE(DbShot(finalID, 1, 1).isNull());
  form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
  EXPECT_EQ(Closed, 1);
  EXPECT_DOUBLE_EQ(DbShot(finalID, 1, 1).toDouble(), 8.7);
}

// A finalist row removed on another workstation: the automatic store fails
// with the conflict's message, and the window keeps what was typed.
TEST_F(FinalResultsEdit, ConflictWithAnotherWorkstationKeepsTheChanges)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1});
  StoredShot(finalID, 1, 1, 9.0);
  TfrmFinalResultsEdit &form = Open(finalID);
  Exec(QStringLiteral("DELETE FROM FinalTotals WHERE FinalID = %1").arg(finalID));
  form.SelectCell(4, 0);
  Type(form.sgFinal(), QStringLiteral("96"));
  ASSERT_FALSE(Messages.isEmpty());
  EXPECT_EQ(Cell(form.sgFinal(), 0, 4), ShotText(9.6));
  EXPECT_DOUBLE_EQ(form.Final().FindByFinalNumber(1)->FindShot(2)->GetShot(), 9.6);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalTotals WHERE FinalID = %1").arg(finalID)), 0);
}

// Escape closes without storing; the opener hears of it.
TEST_F(FinalResultsEdit, EscapeClosesWithoutStoring)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1});
  TfrmFinalResultsEdit &form = Open(finalID, false);
  Type(form.sgFinal(), QStringLiteral("87"));
  Key(form.sgFinal(), Qt::Key_Escape);
  EXPECT_EQ(Closed, 1);
  EXPECT_FALSE(Form && Form->isVisible());
  EXPECT_EQ(ShotRows(finalID, 1), 0);
}

// Shoot-off shots are typed for the stage shot (the last shot of an
// ordinary final) and move down the column.
TEST_F(FinalResultsEdit, ShootOffEntryStoresAtTheStageShot)
{
  const int finalID = NewFinal(0, 8, 10);
  Finalists(finalID, {1, 2});
  TfrmFinalResultsEdit &form = Open(finalID);
  QTableWidget *grid = form.sgShootOff();
  grid->setCurrentCell(0, 0);
  Type(grid, QStringLiteral("-3"));
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 0);
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT Shot FROM FinalShootOffShots WHERE FinalID = %1 AND FinalNumber = 1 "
                           "AND ShotNumber = 10 AND ShootOffNumber = 1")
                .arg(finalID))
          .toDouble(),
      10.3);
  Key(grid, Qt::Key_Up);
  grid->setCurrentCell(0, 0);
  Key(grid, Qt::Key_Delete);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalShootOffShots WHERE FinalID = %1").arg(finalID)), 0);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QStringLiteral(" | ")).toStdString();
}

} // namespace final_results_edit_test
