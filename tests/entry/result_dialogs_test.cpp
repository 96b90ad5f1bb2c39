#include "result_entry_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/ui/db_grid.h"
#include "app/ui/key_filters.h"
#include "entry/result_entry.h"
#include "entry/ui/participant_copy_results_form.h"
#include "entry/ui/result_edit_options_form.h"
#include "entry/ui/shot_edit_form.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "model/totals_bo.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "support/failing_transaction.h"
#include "support/program_database.h"

namespace result_dialogs_test
{

namespace
{
QLineEdit *Edit(QWidget &form, const char *name)
{
  return form.findChild<QLineEdit *>(QLatin1String(name));
}

void Click(QWidget &form, const char *button)
{
  form.findChild<QPushButton *>(QLatin1String(button))->click();
}

void ReleaseMouse(QTableWidget *grid, int row, int column, Qt::MouseButton button)
{
  const QPointF point = grid->visualRect(grid->model()->index(row, column)).center();
  QMouseEvent release(QEvent::MouseButtonRelease, point, grid->viewport()->mapToGlobal(point), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &release);
}
} // namespace

// The shoot-off field: empty stores NULL, a number with the user's
// separator its value; the flags and remarks go with it.
TEST_F(ResultEntryTest, OptionsWriteFlagsAndShootOff)
{
  const QChar s = UserDecimalSeparator();
  const struct
  {
    QString Text;
    bool Null;
    double Value;
  } cases[] = {{QString(), true, 0.0}, {QStringLiteral("9") + s + QStringLiteral("5"), false, 9.5}};
  for (const auto &c : cases)
  {
    TTotalsBO total;
    total.SetShootOff(3.0);
    TfrmResultEditOptions form(total);
    EXPECT_EQ(Edit(form, "edShootOff")->text(), QStringLiteral("3"));
    Edit(form, "edShootOff")->setText(c.Text);
    form.findChild<QCheckBox *>(QStringLiteral("cbDisqualified"))->setChecked(true);
    form.findChild<QCheckBox *>(QStringLiteral("cbCompleted"))->setChecked(true);
    Edit(form, "edRemarks")->setText(QStringLiteral("te laat"));
    Click(form, "btnOk");
    EXPECT_EQ(total.IsShootOffNull(), c.Null);
    if (!c.Null)
    {
      EXPECT_DOUBLE_EQ(total.GetShootOff(), c.Value);
    }
    EXPECT_EQ(total.GetTotalState(), tstDisqualified);
    EXPECT_TRUE(total.GetCompleted());
    EXPECT_EQ(total.GetRemarks(), QStringLiteral("te laat"));
  }
}

// Decimal fields take the separator once; with a sign "-" toggles a
// leading minus without being typed.
TEST_F(ResultEntryTest, DecimalKeyFilterTakesSeparatorOnceAndTogglesSign)
{
  const QChar s = UserDecimalSeparator();
  QLineEdit edit;
  edit.setMaxLength(8);
  SetDecimalOnly(&edit, true);
  TypeText(&edit, QStringLiteral("1,2.3a-"));
  EXPECT_EQ(edit.text(), QStringLiteral("-1") + s + QStringLiteral("23"));
  TypeText(&edit, QStringLiteral("-"));
  EXPECT_EQ(edit.text(), QStringLiteral("1") + s + QStringLiteral("23"));
  QLineEdit unsigned_;
  SetDecimalOnly(&unsigned_);
  TypeText(&unsigned_, QStringLiteral("-7"));
  EXPECT_EQ(unsigned_.text(), QStringLiteral("7"));
}

// The shot dialog keeps a shot without position without one, takes valid
// fields together, and changes nothing while a field is not a number.
TEST_F(ResultEntryTest, ShotEditTakesAllFieldsOrNone)
{
  const QChar s = UserDecimalSeparator();
  TShotItem shot;
  shot.SetValue(9.0);
  {
    TfrmShotEdit form(4, shot);
    EXPECT_TRUE(Edit(form, "edXOffset")->text().isEmpty());
    Edit(form, "edScore")->setText(QStringLiteral("10") + s + QStringLiteral("2"));
    Click(form, "btnOk");
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_DOUBLE_EQ(shot.Value, 10.2);
  EXPECT_TRUE(shot.NoPosition);
  {
    TfrmShotEdit form(4, shot);
    Edit(form, "edScore")->setText(QStringLiteral("8"));
    Edit(form, "edXOffset")->setText(QStringLiteral("1") + s + QStringLiteral("5"));
    Edit(form, "edYOffset")->setText(QStringLiteral("-"));
    Click(form, "btnOk");
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_DOUBLE_EQ(shot.Value, 10.2);
  EXPECT_TRUE(shot.NoPosition);
  {
    TfrmShotEdit form(4, shot);
    Edit(form, "edXOffset")->setText(QStringLiteral("1") + s + QStringLiteral("5"));
    Edit(form, "edYOffset")->setText(QStringLiteral("-2"));
    form.findChild<QCheckBox *>(QStringLiteral("cbInnerTen"))->setChecked(true);
    Click(form, "btnOk");
  }
  EXPECT_FALSE(shot.NoPosition);
  EXPECT_DOUBLE_EQ(shot.XOffset, 1.5);
  EXPECT_DOUBLE_EQ(shot.YOffset, -2.0);
  EXPECT_TRUE(shot.InnerTen);
}

// Another participant's 60 shots, the range 11 to 20 chosen with the mouse:
// ten shots numbered 1 to 10.
TEST_F(ResultEntryTest, CopyResultsHandsBackTheChosenRange)
{
  const int source = NewParticipant(false, QStringLiteral("Bakker"));
  std::vector<double> values;
  for (int i = 1; i <= 60; ++i)
    values.push_back(i % 11);
  StoreShots(source, values);
  const int other = NewParticipant(false, QStringLiteral("Visser"));
  StoreShots(other, {1, 2});

  TShotList shots;
  TfrmParticipantCopyResults form(nullptr, shots);
  Edit(form, "edParticipantName")->setText(QStringLiteral("Bakker"));
  form.RefreshList();
  EXPECT_EQ(form.Grid()->DataSet()->RecordCount(), 1);
  ASSERT_EQ(form.ShownTotal().Shots.GetCount(), 61);
  auto *grid = form.findChild<QTableWidget *>(QStringLiteral("sgShots"));
  EXPECT_EQ(grid->rowCount(), 6);
  ReleaseMouse(grid, 1, 0, Qt::LeftButton);
  ReleaseMouse(grid, 1, 9, Qt::RightButton);
  EXPECT_EQ(form.FromShot, 11);
  EXPECT_EQ(form.ToShot, 20);
  Click(form, "btnOk");
  ASSERT_EQ(shots.GetCount(), 11);
  for (int n = 1; n <= 10; ++n)
    EXPECT_DOUBLE_EQ(shots.GetShot(n).Value, values[n + 9]);
}

// The copy dialog opened for a participant lists the totals of its
// shooter only, without typing.
TEST_F(ResultEntryTest, CopyResultsStartsWithTheParticipantsShooter)
{
  const int participant = NewParticipant(false);
  StoreShots(participant, {9});
  StoreShots(NewParticipant(false, QStringLiteral("Visser")), {8});
  TParticipantBO row;
  row.SetParticipantID(participant);
  ASSERT_TRUE(Load(row));
  TShotList shots;
  TfrmParticipantCopyResults form(&row, shots);
  form.RefreshList();
  EXPECT_EQ(form.Grid()->DataSet()->RecordCount(), 1);
}

// Copied shots land from the given shot number on and stop at the last
// shot of the layout.
TEST_F(ResultEntryTest, CopiedShotsArePlacedFromTheCurrentShot)
{
  const int participant = NewParticipant(false);
  TParticipantResult result;
  result.SetParticipantID(participant);
  result.SetTotalNumber(0);
  TResultEntry entry;
  entry.Open(ActionConnection(), result, false);
  TShotList source;
  for (int n = 1; n <= 10; ++n)
    source.SetShot(n, n, false);
  EXPECT_EQ(entry.CopyShots(source, 35), 40);
  EXPECT_DOUBLE_EQ(entry.Shots().GetShot(35).Value, 1.0);
  EXPECT_DOUBLE_EQ(entry.Shots().GetShot(40).Value, 6.0);
  EXPECT_EQ(entry.Shots().GetCount(), 41);
}

// The database goes away at the first, a middle or the last statement of a
// store (the total with its shots, then the recalculation of the
// participant and its team): the caller gets the database's error and the
// participant's rows stay as they were; once the database answers again
// the same entry stores its shots.
TEST_F(ResultEntryTest, ADatabaseFailingMidStoreStoresNothing)
{
  UpdateCategories(QStringLiteral("PersonalShots = 3, TeamShots = 3"));
  const int participant = NewParticipant(true);
  StoreShots(participant, {9, 9, 9});
  const std::unique_ptr<TParticipantResult> result = LoadResult(participant);
  TResultEntry entry;
  entry.Open(ActionConnection(), *result, false);
  entry.StoreResult(ActionConnection());
  const auto rows = [participant]
  {
    QStringList all;
    for (const char *sql :
         {"SELECT TotalNumber || '|' || Completed || '|' || Modified FROM Totals WHERE ParticipantID = %1",
          "SELECT ShotNumber || ':' || Shot FROM Shots WHERE ParticipantID = %1 ORDER BY ShotNumber",
          "SELECT Total || '|' || SortKey FROM PersonalTotals WHERE ParticipantID = %1",
          "SELECT TeamID || '|' || Total || '|' || SortKey FROM TeamParticipantTotals WHERE ParticipantID = "
          "%1"})
      all += program_database::Rows(QString::fromLatin1(sql).arg(participant));
    return all;
  };
  const QStringList before = rows();
  ASSERT_EQ(before.size(), 6) << before.join(u' ').toStdString();

  TShotList source;
  for (int n = 1; n <= 3; ++n)
    source.SetShot(n, 10, false);
  entry.CopyShots(source, 1);
  const auto store = [&](TFwCustomSQLTransaction &transaction) { entry.StoreResult(transaction); };
  const int calls = StatementsOf(&ActionConnection(), store);
  ASSERT_GT(calls, 4);
  ASSERT_EQ(rows(), before);

  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    TStatementFailingTransaction failing(&ActionConnection(), failAt);
    const QString message = ErrorOfUnitOfWork(failing, store);
    // The error may name the statement and row before the database's own
    // message.
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    EXPECT_EQ(rows(), before);
  }

  entry.StoreResult(ActionConnection());
  EXPECT_EQ(StoredShots(participant), (QStringList{"1:10", "2:10", "3:10"}));
  EXPECT_NE(rows(), before);
}

} // namespace result_dialogs_test
