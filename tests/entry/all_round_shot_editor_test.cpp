// The all-round shot editor against a real database: rounds and lists as
// loaded, moves, paste from the shot clipboard, storing with the
// participant's recalculation, and the export of a shot list.

#include "result_entry_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "entry/ui/all_round_shot_editor_form.h"
#include "entry/ui/shot_edit_form.h"
#include "entry/vn_clipboard.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

namespace all_round_shot_editor_test
{

namespace
{
// The Score column of every row.
QStringList Scores(QTreeWidget *list)
{
  // Rows are read top to bottom, so an editor with no rows gives an empty list.
  QStringList scores;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    scores << list->topLevelItem(i)->text(1);
  return scores;
}

void Select(QTreeWidget *list, std::initializer_list<int> rows, int current)
{
  // The current item is set before the selection is cleared, because setting it may also select
  // it. The current row may lie outside the given rows, as in Select(list, {1, 3}, 3).
  list->setCurrentItem(list->topLevelItem(current));
  list->clearSelection();
  for (int row : rows)
    list->topLevelItem(row)->setSelected(true);
}

std::vector<int> SelectedRows(QTreeWidget *list)
{
  // The indices come out in ascending order because rows are scanned top to bottom.
  std::vector<int> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected())
      rows.push_back(i);
  return rows;
}
} // namespace

// TList names the editor's two lists, lkQualification and lkSighters, for Add, MoveUp, Paste and
// the other list calls.
class AllRoundShotEditorTest : public ResultEntryTest
{
protected:
  using TList = TfrmAllRoundShotEditor::TListKind;
};

TEST_F(AllRoundShotEditorTest, ParticipantWithoutRoundsShowsNothingAndAddDoesNothing)
{
  const int participant = NewParticipant(false);
  TfrmAllRoundShotEditor form(participant);
  EXPECT_EQ(form.cbRounds()->count(), 0);
  EXPECT_EQ(form.lvSighters()->topLevelItemCount(), 0);
  EXPECT_EQ(form.lvQualification()->topLevelItemCount(), 0);
  // No shot dialog may show: none is answered, so one would hang the test.
  bool asked = false;
  // Any dialog that does show is rejected and flagged, so the check below fails the test instead
  // of blocking it.
  AnswerModal<TfrmShotEdit>(
      [&asked](TfrmShotEdit &dialog)
      {
        asked = true;
        dialog.reject();
      });
  form.Add(TList::lkQualification);
  form.Add(TList::lkSighters);
  // This lets a dialog that was queued for later show before asked is read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(asked);
  EXPECT_EQ(form.lvQualification()->topLevelItemCount(), 0);
}

TEST_F(AllRoundShotEditorTest, RoundsAndShotColumnsAsLoaded)
{
  const int participant = NewParticipant(false);
  StoreShots(participant, {9.5, 10.0});
  // Only shot 2 gets offsets and the inner-ten mark, so the column checks below read that row.
  Exec(
      QStringLiteral("UPDATE Shots SET XOffset = 0.25, YOffset = -1.5, InnerTen = 1 WHERE ParticipantID = %1 "
                     "AND ShotNumber = 2")
          .arg(participant));
  // This Totals row, with round number 2 and no shots, is enough to make round 2 appear in the
  // combo.
  Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Printed, Remarks) VALUES "
                      "(%1, 2, 0, 0, '')")
           .arg(participant));
  // This sighter shot belongs to round 0, so it shows only while round 0 is selected.
  Exec(QStringLiteral("INSERT INTO SighterShots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) "
                      "VALUES (%1, 0, 1, 8.0, 0)")
           .arg(participant));
  TfrmAllRoundShotEditor form(participant);
  ASSERT_EQ(form.cbRounds()->count(), 2);
  EXPECT_EQ(form.cbRounds()->itemText(0), QStringLiteral("0"));
  EXPECT_EQ(form.cbRounds()->itemText(1), QStringLiteral("2"));
  QTreeWidget *list = form.lvQualification();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  // Columns 0 to 4 are the number, the score, X, Y and the inner-ten mark.
  const QStringList second{list->topLevelItem(1)->text(0), list->topLevelItem(1)->text(1),
                           list->topLevelItem(1)->text(2), list->topLevelItem(1)->text(3),
                           list->topLevelItem(1)->text(4)};
  // Scores have one decimal, offsets three or four, and the inner ten shows as "Yes".
  EXPECT_EQ(second, (QStringList{"2", FormatFloat(QStringLiteral("#0.0"), 10.0),
                                 FormatFloat(QStringLiteral("#0.000#"), 0.25),
                                 FormatFloat(QStringLiteral("#0.000#"), -1.5), "Yes"}));
  EXPECT_EQ(form.lvSighters()->topLevelItemCount(), 1);

  form.cbRounds()->setCurrentIndex(1);
  // Round 2 has only its Totals row, so both lists empty when it is selected.
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(form.lvSighters()->topLevelItemCount(), 0);
}

TEST_F(AllRoundShotEditorTest, MovesStopAtTheEndsAndCarryTheSelection)
{
  const int participant = NewParticipant(false);
  StoreShots(participant, {1, 2, 3, 4});
  TfrmAllRoundShotEditor form(participant);
  QTreeWidget *list = form.lvQualification();
  const QString one = FormatFloat(QStringLiteral("#0.0"), 1), two = FormatFloat(QStringLiteral("#0.0"), 2),
                three = FormatFloat(QStringLiteral("#0.0"), 3), four = FormatFloat(QStringLiteral("#0.0"), 4);
  ASSERT_EQ(Scores(list), (QStringList{one, two, three, four}));

  // The selection includes the top row, which cannot rise, so the whole move is refused and row 2
  // stays put too. Row 3 being last blocks the MoveDown below in the same way.
  Select(list, {0, 2}, 0);
  form.MoveUp(TList::lkQualification);
  EXPECT_EQ(Scores(list), (QStringList{one, two, three, four}));
  Select(list, {1, 3}, 3);
  form.MoveDown(TList::lkQualification);
  EXPECT_EQ(Scores(list), (QStringList{one, two, three, four}));

  Select(list, {1, 2}, 2);
  form.MoveUp(TList::lkQualification);
  // Rows 1 and 2 (two, three) move above one. The selection follows them to rows 0 and 1, and the
  // current row goes from 2 to 1.
  EXPECT_EQ(Scores(list), (QStringList{two, three, one, four}));
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 1);

  form.MoveDown(TList::lkQualification);
  form.MoveDown(TList::lkQualification);
  // The first MoveDown restores one, two, three, four with rows 1 and 2 selected. The second gives
  // one, four, two, three with rows 2 and 3 selected.
  EXPECT_EQ(Scores(list), (QStringList{one, four, two, three}));
  EXPECT_EQ(SelectedRows(list), (std::vector<int>{2, 3}));
}

TEST_F(AllRoundShotEditorTest, PasteOverwritesFromTheFocusedRowWithoutAddingRows)
{
  const int participant = NewParticipant(false);
  StoreShots(participant, {1, 2, 3, 4});
  TVnClipboardShots shots;
  for (int i = 1; i <= 5; ++i)
  {
    // The clipboard holds five shots, 9.1 to 9.5.
    TVnClipboardShot *shot = shots.Add();
    shot->SetShotNumber(i);
    shot->SetShot(9.0 + i / 10.0);
  }
  VnClipboard().SetShots(shots);

  TfrmAllRoundShotEditor form(participant);
  QTreeWidget *list = form.lvQualification();
  Select(list, {2}, 2);
  // From row 2 of four rows only two fit: 9.1 and 9.2 overwrite rows 2 and 3 and the other three
  // are dropped.
  form.Paste(TList::lkQualification);
  EXPECT_EQ(
      Scores(list),
      (QStringList{FormatFloat(QStringLiteral("#0.0"), 1), FormatFloat(QStringLiteral("#0.0"), 2),
                   FormatFloat(QStringLiteral("#0.0"), 9.1), FormatFloat(QStringLiteral("#0.0"), 9.2)}));

  // Copy and paste within the editor: rows 1 and 2 onto row 4 (only one
  // row left there).
  Select(list, {0, 1}, 0);
  // Copy puts rows 0 and 1 (scores 1 and 2) on the shot clipboard.
  form.Copy(TList::lkQualification);
  Select(list, {3}, 3);
  form.Paste(TList::lkQualification);
  // Only score 1 fits on the last row; score 2 is dropped and no row is added.
  EXPECT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(list->topLevelItem(3)->text(1), FormatFloat(QStringLiteral("#0.0"), 1));
}

TEST_F(AllRoundShotEditorTest, OkStoresDeletedShotsAndRecalculatesCancelKeepsThem)
{
  const int participant = NewParticipant(false);
  // Completed by hand, so that the totals count the shots there are.
  StoreShots(participant, {10, 9, 8, 7}, true);
  {
    TfrmAllRoundShotEditor form(participant);
    // Deleting empties the score cells of rows 1 and 3 but keeps the rows.
    Select(form.lvQualification(), {1, 3}, 1);
    form.Delete(TList::lkQualification);
    EXPECT_EQ(form.lvQualification()->topLevelItem(1)->text(1), QString());
    // Rejecting stores nothing, so all four shots are still in the database.
    form.reject();
  }
  EXPECT_EQ(StoredShots(participant), (QStringList{"1:10", "2:9", "3:8", "4:7"}));

  TfrmAllRoundShotEditor form(participant);
  Select(form.lvQualification(), {2, 3}, 2);
  form.Delete(TList::lkQualification);
  form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Stored shots read as "number:value". Deleting rows 2 and 3 leaves shots 1 and 2, whose sum 10
  // + 9 gives the total of 19 below.
  EXPECT_EQ(StoredShots(participant), (QStringList{"1:10", "2:9"}));
  // The totals follow the stored shots in the same store.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toDouble(),
      19.0);
}

TEST_F(AllRoundShotEditorTest, ExportWritesNumberValueXAndTurnedY)
{
  TShotList shots;
  shots.SetShot(1, 10.5, true).SetXOffset(0.5);
  shots.GetShot(1).SetYOffset(1.5);
  // Shot 2 exists but is empty, so the export skips it.
  shots.EnsureShot(2);
  shots.SetShot(3, 9, false);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("shots.csv"));
  ExportShotList(shots, file);
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // Lines end in CRLF and fields are split by ";". Y is written with its sign turned (1.5 becomes
  // -1.5), and shot 3 has no offsets, so its X and Y fields are empty.
  EXPECT_EQ(QString::fromLatin1(in.readAll()), QStringLiteral("1;10.5;0.5;-1.5\r\n3;9;;\r\n"));
}

} // namespace all_round_shot_editor_test
