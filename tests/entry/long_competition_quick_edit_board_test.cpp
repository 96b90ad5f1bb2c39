// The quick entry board of a period competition, driven as the scoring
// office does against a real database: rounds in period order, typed round
// totals stored with their totals rows and the period total, cleared cells,
// the full result form from a round cell and a failing store.

#include "result_entry_fixture.h"

#include "support/event_handlers.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "entry/period_quick_board.h"
#include "entry/ui/long_competition_quick_edit_board_form.h"
#include "entry/ui/result_edit_form.h"
#include "model/competition_rounds.h"
#include "model/long_competition_settings.h"

namespace long_competition_quick_edit_board_test
{

namespace
{

// Fixture for the quick entry board: it switches the fixture's competition to CompetitionType 1
// and reloads it, and its helpers find grid cells by round and participant rather than by position
// and read the stored rows back.
class QuickEditBoard : public ResultEntryTest
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    // A failed base SetUp leaves no competition to update, so the rest is skipped instead of
    // running SQL against it.
    if (HasFatalFailure())
      return;
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 1 WHERE CompetitionID = %1").arg(Competition));
    // The competition is loaded again after the UPDATE so that boards built later in the test see
    // the new type.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }

  // Stores one round per number, none of them mandatory, and then sets the start round in the long
  // competition settings. RefreshCaches runs last, after both stores, so the refresh covers the
  // rounds and the start round together.
  void DefineRounds(std::initializer_list<int> numbers, int startRound)
  {
    TCompetitionRounds rounds;
    rounds.SetCompetitionID(Competition);
    for (int n : numbers)
    {
      TCompetitionRoundBO *round = rounds.AddRound();
      round->SetTotalNumber(n);
      round->SetMandatory(false);
    }
    ASSERT_TRUE(Store(rounds));
    TLongCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    // The stored settings are loaded first, so the following Store changes only the start round.
    Load(settings);
    settings.SetStartRound(startRound);
    ASSERT_TRUE(Store(settings));
    RefreshCaches();
  }

  // Skips the participant columns before KFirstRoundColumn, so the list holds only round titles in
  // their on-screen order.
  static QStringList Titles(const QTableWidget &grid)
  {
    QStringList titles;
    for (int c = TfrmLongCompetitionQuickEditBoard::KFirstRoundColumn; c < grid.columnCount(); ++c)
      titles << grid.horizontalHeaderItem(c)->text();
    return titles;
  }

  // Matches on the board's column name (such as R12) and not on the header text, so the round is
  // found wherever the period order puts it. It returns -1 after a non-fatal failure, which lets
  // the test go on.
  int Column(const TfrmLongCompetitionQuickEditBoard &board, int round)
  {
    for (int c = 0; c < board.grdResults()->columnCount(); ++c)
      if (board.ColumnName(c) == QuickBoardColumnName(round))
        return c;
    ADD_FAILURE() << "no column for round " << round;
    return -1;
  }

  // The participant ID is read from the text of column 0, which the board hides.
  int Row(const TfrmLongCompetitionQuickEditBoard &board, int participant)
  {
    for (int r = 0; r < board.grdResults()->rowCount(); ++r)
      if (board.grdResults()->item(r, 0)->text().toInt() == participant)
        return r;
    ADD_FAILURE() << "no row for participant " << participant;
    return -1;
  }

  // Returns "-" when there is no row or the value is null. QString::number drops a zero fraction,
  // so 170.0 gives "170" and 185.5 gives "185.5".
  QString PeriodTotal(int participant)
  {
    const QVariant value =
        Value(QStringLiteral("SELECT PeriodTotal FROM PeriodTotals WHERE ParticipantID = %1").arg(participant));
    return VarIsNullOrEmpty(value) ? QStringLiteral("-") : QString::number(value.toDouble());
  }

  // The table name goes straight into the SQL text, so one helper serves Totals, RoundTotals and
  // Shots.
  int Rows(const QString &table, int participant, int round)
  {
    return Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ParticipantID = %2 AND TotalNumber = %3")
                     .arg(table)
                     .arg(participant)
                     .arg(round))
        .toInt();
  }
};

// Each round number gives a column alias R<n>, a bind parameter TotalNumberR<n> and a RoundTotals
// join under alias rt<n>. An empty round list gives no join. QuickBoardColumnRound gives 0 for R0
// and for any name that is not R followed by digits.
TEST(QuickBoardSql, RoundColumnsAreBuiltFromTheirNumbers)
{
  EXPECT_EQ(QuickBoardColumnName(12), QStringLiteral("R12"));
  EXPECT_EQ(QuickBoardParamName(12), QStringLiteral("TotalNumberR12"));
  const QString sql = QuickBoardSelectSQL({12, 3});
  EXPECT_TRUE(sql.contains(QStringLiteral("rt12.Total AS R12, rt3.Total AS R3 FROM")));
  EXPECT_TRUE(sql.contains(
      QStringLiteral(" LEFT JOIN RoundTotals rt12 ON (rt12.ParticipantID = p.ParticipantID and "
                     "rt12.TotalNumber = :TotalNumberR12)")));
  EXPECT_FALSE(QuickBoardSelectSQL({}).contains(QStringLiteral("RoundTotals")));
  const struct
  {
    const char *Name;
    int Round;
  } columns[] = {{"R12", 12}, {"R0", 0}, {"ParticipantFullName", 0}, {"RegisterID", 0}, {"R", 0}, {"Rx", 0}};
  for (const auto &column : columns)
    EXPECT_EQ(QuickBoardColumnRound(QLatin1String(column.Name)), column.Round) << column.Name;
}

// Empty or blank text is accepted with no total, which the table marks with -1. Comma and dot both
// work as the decimal sign. 9999.9 passes, while 10000, negative values, letters and exponent
// notation are refused with a message.
TEST(QuickBoardSql, TypedTotalsAreCheckedAgainstTheColumnsRange)
{
  const struct
  {
    const char *Text;
    bool Accepted;
    double Total;
  } cases[] = {{"", true, -1},        {"  ", true, -1},      {"95", true, 95},  {"95,5", true, 95.5},
               {"95.5", true, 95.5},   {"9999.9", true, 9999.9}, {"10000", false, 0}, {"-1", false, 0},
               {"abc", false, 0},      {"1e9", false, 0}};
  for (const auto &c : cases)
  {
    std::optional<double> total;
    QString error;
    EXPECT_EQ(ParseQuickBoardTotal(QString::fromUtf8(c.Text), total, error), c.Accepted) << c.Text;
    // A Total of 0 or more means a value is expected. -1 means accepted but left empty.
    if (c.Accepted && c.Total >= 0)
      EXPECT_DOUBLE_EQ(total.value_or(-1), c.Total) << c.Text;
    else if (c.Accepted)
      EXPECT_FALSE(total.has_value()) << c.Text;
    else
      EXPECT_FALSE(error.isEmpty()) << c.Text;
  }
}

// With rounds 1, 2, 9, 10 and 12 and start round 9, the columns start at R9 and wrap around: R9
// R10 R12 R1 R2. Jansen's 95.5 in R12 and 90 in R1 add up to a period total of 185.5.
TEST_F(QuickEditBoard, RoundsRunInPeriodOrderAndTypedTotalsAreStoredOnOk)
{
  DefineRounds({1, 2, 9, 10, 12}, 9);
  const int jansen = NewParticipant(false);
  const int pietersen = NewParticipant(false, QStringLiteral("Pietersen"));

  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  QTableWidget &grid = *board.grdResults();
  EXPECT_EQ(Titles(grid).join(QLatin1Char(' ')), QStringLiteral("R9 R10 R12 R1 R2"));
  EXPECT_EQ(board.ColumnName(Column(board, 12)), QStringLiteral("R12"));
  ASSERT_EQ(grid.rowCount(), 2);
  // Column 0 holds the participant ID that Row reads; it stays hidden.
  EXPECT_TRUE(grid.isColumnHidden(0));
  // The participant columns are not editable and stay in the fixed view.
  for (int c = 1; c < TfrmLongCompetitionQuickEditBoard::KFirstRoundColumn; ++c)
  {
    EXPECT_FALSE(grid.item(0, c)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(board.FixedColumns()->isColumnHidden(c));
  }
  // The fixed view shows only the participant columns, so a round column such as R9 is hidden
  // there.
  EXPECT_TRUE(board.FixedColumns()->isColumnHidden(Column(board, 9)));

  const int row = Row(board, jansen);
  // The comma is taken as the decimal sign, so 95.5 is stored.
  ASSERT_TRUE(board.EnterCellText(row, Column(board, 12), QStringLiteral("95,5")));
  ASSERT_TRUE(board.EnterCellText(row, Column(board, 1), QStringLiteral("90")));
  // Nothing is stored before OK.
  EXPECT_EQ(Rows(QStringLiteral("Totals"), jansen, 12), 0);

  // ClickAsEvent goes through event delivery, so the OK handler runs as it does on a real click.
  ClickAsEvent(*board.btnOk());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(board.result(), QDialog::Accepted);
  EXPECT_EQ(Rows(QStringLiteral("Totals"), jansen, 12), 1);
  EXPECT_EQ(Rows(QStringLiteral("RoundTotals"), jansen, 12), 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT Completed + Printed FROM Totals WHERE ParticipantID = %1 AND "
                                 "TotalNumber = 12")
                      .arg(jansen))
                .toInt(),
            2);
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Total FROM RoundTotals WHERE ParticipantID = %1 AND "
                                        "TotalNumber = 12")
                             .arg(jansen))
                       .toDouble(),
                   95.5);
  // The stored round total gets a non-empty SortKey.
  EXPECT_FALSE(IsNull(QStringLiteral("SELECT SortKey FROM RoundTotals WHERE ParticipantID = %1 AND "
                                     "TotalNumber = 12 AND SortKey <> ''")
                          .arg(jansen)));
  EXPECT_EQ(PeriodTotal(jansen), QStringLiteral("185.5"));
  // Only changed cells are written: the other participant has nothing.
  EXPECT_EQ(TotalsRows(pietersen), 0);
}

// A first board stores 90 and 80 through StoreRoundTotals without OK and is closed by its scope. A
// second board then changes R1 to 91 and clears R2.
TEST_F(QuickEditBoard, AnExistingTotalKeepsItsCreatedAndClearingDeletesBothRows)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  {
    TfrmLongCompetitionQuickEditBoard board;
    board.LoadBoard();
    ASSERT_TRUE(board.EnterCellText(0, Column(board, 1), QStringLiteral("90")));
    ASSERT_TRUE(board.EnterCellText(0, Column(board, 2), QStringLiteral("80")));
    ASSERT_TRUE(board.StoreRoundTotals());
  }
  // Created is set back to 2020 so that an update can be told apart from a re-insert, which would
  // carry the current year.
  Exec(QStringLiteral("UPDATE Totals SET Created = '2020-01-01' WHERE ParticipantID = %1").arg(jansen));
  EXPECT_EQ(PeriodTotal(jansen), QStringLiteral("170"));

  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  EXPECT_EQ(board.grdResults()->item(0, Column(board, 1))->text(), QStringLiteral("90"));
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 1), QStringLiteral("91")));
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 2), QString()));
  ClickAsEvent(*board.btnOk());
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Value(QStringLiteral("SELECT EXTRACT(YEAR FROM Created) FROM Totals WHERE ParticipantID = %1 AND "
                                 "TotalNumber = 1")
                      .arg(jansen))
                .toInt(),
            2020);
  // Clearing a cell removes both the Totals row and the RoundTotals row of that round, and the
  // period total falls to 91.
  EXPECT_EQ(Rows(QStringLiteral("Totals"), jansen, 2), 0);
  EXPECT_EQ(Rows(QStringLiteral("RoundTotals"), jansen, 2), 0);
  EXPECT_EQ(PeriodTotal(jansen), QStringLiteral("91"));
}

// A shot is inserted directly, so the stored round now has shots. Answering No to the question
// leaves the board open with its edit and keeps the shot. Answering Yes accepts and deletes both
// the shot and the total.
TEST_F(QuickEditBoard, ClearingARoundWithShotsAsksFirstAndNoKeepsTheBoard)
{
  DefineRounds({1}, 1);
  const int jansen = NewParticipant(false);
  {
    TfrmLongCompetitionQuickEditBoard board;
    board.LoadBoard();
    ASSERT_TRUE(board.EnterCellText(0, Column(board, 1), QStringLiteral("90")));
    ASSERT_TRUE(board.StoreRoundTotals());
  }
  Exec(QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 1, 1, 9)")
           .arg(jansen));

  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 1), QString()));
  Answer = mrNo;
  ClickAsEvent(*board.btnOk());
  // The single question names the participant and the round column.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Jansen, Piet"))) << Messages[0].toStdString();
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("R1"))) << Messages[0].toStdString();
  EXPECT_NE(board.result(), QDialog::Accepted);
  EXPECT_TRUE(board.HasPendingEdits());
  EXPECT_EQ(Rows(QStringLiteral("Shots"), jansen, 1), 1);

  Answer = mrYes;
  ClickAsEvent(*board.btnOk());
  EXPECT_EQ(board.result(), QDialog::Accepted);
  EXPECT_EQ(Rows(QStringLiteral("Shots"), jansen, 1), 0);
  EXPECT_EQ(Rows(QStringLiteral("Totals"), jansen, 1), 0);
}

// Each bad text is refused inside EnterCellText with one message naming the column. The cell stays
// empty and no edit is pending. The trigger then refuses any RoundTotals insert for round 2 only.
TEST_F(QuickEditBoard, BadInputIsRefusedInTheCellAndAFailingStoreKeepsTheEdits)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  for (const char *text : {"abc", "10000", "-5"})
  {
    Messages.clear();
    EXPECT_FALSE(board.EnterCellText(0, Column(board, 1), QLatin1String(text)));
    ASSERT_EQ(Messages.size(), 1) << text;
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("R1"))) << Messages[0].toStdString();
  }
  EXPECT_TRUE(board.grdResults()->item(0, Column(board, 1))->text().isEmpty());
  EXPECT_FALSE(board.HasPendingEdits());

  // Round 2 is refused by the database: nothing of the run stays.
  Exec(QStringLiteral("CREATE EXCEPTION ERoundRefused 'Ronde geweigerd'"));
  Exec(QStringLiteral("CREATE TRIGGER RoundTotalsRefuseTwo FOR RoundTotals BEFORE INSERT AS BEGIN "
                      "IF (NEW.TotalNumber = 2) THEN EXCEPTION ERoundRefused; END"));
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 1), QStringLiteral("90")));
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 2), QStringLiteral("80")));
  Messages.clear();
  ClickAsEvent(*board.btnOk());
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Ronde geweigerd"))) << Messages[0].toStdString();
  EXPECT_NE(board.result(), QDialog::Accepted);
  // Round 1, which the trigger allows, is not left behind either, so a failing store keeps nothing
  // from the run.
  EXPECT_EQ(TotalsRows(jansen), 0);
  EXPECT_TRUE(board.HasPendingEdits());
  EXPECT_EQ(board.grdResults()->item(0, Column(board, 2))->text(), QStringLiteral("80"));
}

// Typing goes through real key events. The first key opens the editor, the rest go into it, and
// Return commits. "8x" is refused, and "88,5" is accepted and shown in the 0.0 format.
TEST_F(QuickEditBoard, TypingIntoACellGoesThroughTheSameCheck)
{
  DefineRounds({1}, 1);
  NewParticipant(false);
  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  // The board is shown and the grid focused so that the key events reach the grid and its editor.
  board.show();
  QTableWidget &grid = *board.grdResults();
  grid.setFocus();
  grid.setCurrentCell(0, Column(board, 1));
  const auto type = [&](const QString &text)
  {
    // The first key opens the cell's editor, the rest go into it.
    TypeText(&grid, text.left(1));
    QLineEdit *editor = nullptr;
    // A closed editor lingers until deleted later: the open one is shown.
    for (QLineEdit *edit : grid.viewport()->findChildren<QLineEdit *>())
      if (edit->isVisible())
        editor = edit;
    ASSERT_NE(editor, nullptr);
    TypeText(editor, text.mid(1));
    TypeKey(editor, Qt::Key_Return);
    // The editor hands its text over in a queued call.
    QCoreApplication::processEvents();
  };
  type(QStringLiteral("8x"));
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_FALSE(board.HasPendingEdits());
  type(QStringLiteral("88,5"));
  // The count is still 1, so the valid text added no message.
  EXPECT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(board.HasPendingEdits());
  EXPECT_EQ(grid.item(0, Column(board, 1))->text(), FormatFloat(QStringLiteral("0.0"), 88.5));
}

// With no rounds defined, the column count equals KFirstRoundColumn, so only participant columns
// exist. OK still accepts and writes no Totals rows.
TEST_F(QuickEditBoard, WithoutRoundsOnlyTheParticipantsShowAndOkStoresNothing)
{
  NewParticipant(false);
  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  EXPECT_EQ(board.grdResults()->columnCount(), TfrmLongCompetitionQuickEditBoard::KFirstRoundColumn);
  EXPECT_EQ(board.grdResults()->rowCount(), 1);
  ClickAsEvent(*board.btnOk());
  EXPECT_EQ(board.result(), QDialog::Accepted);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Totals")).toInt(), 0);
}

// A double click on columns 1 to 3 opens nothing and stores nothing. A double click on the R1 cell
// first stores the pending R2 edit, then opens the result form, then reloads the board.
TEST_F(QuickEditBoard, ADoubleClickOpensTheResultFormOnlyOnARoundCellThenStoresAndReloads)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  TfrmLongCompetitionQuickEditBoard board;
  board.LoadBoard();
  ASSERT_TRUE(board.EnterCellText(0, Column(board, 2), QStringLiteral("80")));

  int opened = 0;
  // The name and start-number columns open nothing.
  for (int column : {1, 2, 3})
    board.CellDoubleClicked(0, column);
  EXPECT_EQ(TotalsRows(jansen), 0);

  // The handler is registered before the double click that opens the form. It counts the opening
  // and rejects the form, so nothing is stored from the form itself.
  AnswerModal<TfrmResultEdit>(
      [&opened](TfrmResultEdit &form)
      {
        ++opened;
        static_cast<QDialog &>(form).reject();
      });
  board.CellDoubleClicked(0, Column(board, 1));
  EXPECT_EQ(opened, 1);
  // The other pending edit was stored and the board reloaded from the database.
  EXPECT_EQ(Rows(QStringLiteral("RoundTotals"), jansen, 2), 1);
  EXPECT_FALSE(board.HasPendingEdits());
  EXPECT_EQ(board.grdResults()->item(0, Column(board, 2))->text(), QStringLiteral("80"));
  // After the reload the cursor is back on the R1 column that was double-clicked.
  EXPECT_EQ(board.grdResults()->currentColumn(), Column(board, 1));
}

} // namespace

} // namespace long_competition_quick_edit_board_test
