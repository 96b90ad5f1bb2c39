// What the three result editors (a participant's total, a multi-discipline
// total, an extra series) do alike around the grid being entered, typed and
// clicked as the scoring office does: the arrows across the row ends, "*"
// and Delete, the edit-on-tenth box, Enter, the closing question at the
// last shot and the shot picture.

#include "result_entry_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

#include "entry/result_entry.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "entry/ui/shot_viewer_form.h"
#include "entry/ui/unlimited_serie_result_edit_form.h"
#include "scoring/shot_item.h"
#include "scoring/unlimited_serie_result.h"
#include "support/input_events.h"

namespace shot_entry_dialog_test
{

namespace
{
enum class TEditor
{
  Total,
  MultiDiscipline,
  ExtraSerie,
};

const char *Name(TEditor editor)
{
  switch (editor)
  {
  case TEditor::Total:
    return "Total";
  case TEditor::MultiDiscipline:
    return "MultiDiscipline";
  case TEditor::ExtraSerie:
    return "ExtraSerie";
  }
  return "";
}

const QColor KPaleGreen(207, 255, 207);

// The total has 40 shots in rows of 10, the multi-discipline total two
// parts of 20 in rows of 10, the extra series one row of 10.
class ShotEntryDialogTest : public ResultEntryTest, public ::testing::WithParamInterface<TEditor>
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    if (GetParam() == TEditor::MultiDiscipline)
    {
      Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = 1, DescriptionDiscipline1 = "
                          "'Staand', DescriptionDiscipline2 = 'Knielend' WHERE CompetitionDisciplineID = %1")
               .arg(Discipline));
      UpdateCategories(QStringLiteral("PersonalShots = 20"));
    }
  }

  // The editor for a new participant, shown and active, its box set to the
  // entry asked for by a click where needed; the first grid.
  QTableWidget *Open(bool decimal)
  {
    Participant = NewParticipant(false);
    if (GetParam() == TEditor::ExtraSerie)
    {
      FSerie.SetParticipantID(Participant);
      auto form = std::make_unique<TfrmUnlimitedSerieResultEdit>();
      EXPECT_TRUE(form->Prepare(FSerie));
      FDialog = std::move(form);
    }
    else if (GetParam() == TEditor::MultiDiscipline)
    {
      FResult = LoadResult(Participant);
      auto form = std::make_unique<TfrmResultEditMultiDiscipline>();
      EXPECT_TRUE(form->Prepare(*FResult));
      FDialog = std::move(form);
    }
    else
    {
      FResult = LoadResult(Participant);
      auto form = std::make_unique<TfrmResultEdit>();
      EXPECT_TRUE(form->Prepare(*FResult, false));
      FDialog = std::move(form);
    }
    FDialog->show();
    ActivateWindowOf(FDialog.get());
    QTableWidget *grid = FDialog->findChild<QTableWidget *>(
        GetParam() == TEditor::MultiDiscipline ? QStringLiteral("sgShots1") : QStringLiteral("sgShots"));
    if (FDialog->cbEditOnTenth()->isChecked() != decimal)
      Click(FDialog->cbEditOnTenth());
    return grid;
  }

  // The grid that holds the editor's last shot.
  QTableWidget *LastGrid() const
  {
    return FDialog->findChild<QTableWidget *>(
        GetParam() == TEditor::MultiDiscipline ? QStringLiteral("sgShots2") : QStringLiteral("sgShots"));
  }

  QPushButton *Button(const char *name) const
  {
    return FDialog->findChild<QPushButton *>(QLatin1String(name));
  }

  int StoredRows()
  {
    if (GetParam() == TEditor::ExtraSerie)
      return Value(QStringLiteral("SELECT COUNT(*) FROM UnlimitedSeries WHERE ParticipantID = %1 AND "
                                  "DerivedSerie = 0")
                       .arg(Participant))
          .toInt();
    return Value(QStringLiteral("SELECT COUNT(*) FROM Totals WHERE ParticipantID = %1").arg(Participant)).toInt();
  }

  int Participant = 0;
  std::unique_ptr<TShotEntryDialog> FDialog;
  std::unique_ptr<TParticipantResult> FResult;
  TUnlimitedSerieResult FSerie;
};
} // namespace

// Right at a row's end goes on to the next row where there is one, Left at
// a row's start goes back; "*" enters an inner ten and moves on, "*" again
// only takes the mark away; Delete empties the shot and moves on.
TEST_P(ShotEntryDialogTest, ArrowsInnerTenAndDeleteMoveOverTheGrid)
{
  QTableWidget *grid = Open(false);
  ASSERT_TRUE(grid);
  const bool moreRows = GetParam() != TEditor::ExtraSerie;

  ClickCell(grid, 0, grid->columnCount() - 1);
  EXPECT_EQ(FDialog->CurrentShotNumber(), 10);
  Key(grid, Qt::Key_Right);
  EXPECT_EQ(FDialog->CurrentShotNumber(), moreRows ? 11 : 10);
  Key(grid, Qt::Key_Left);
  EXPECT_EQ(FDialog->CurrentShotNumber(), moreRows ? 10 : 9);
  ClickCell(grid, 0, 0);
  Key(grid, Qt::Key_Left);
  EXPECT_EQ(FDialog->CurrentShotNumber(), 1);

  QTableWidgetItem *first = grid->item(0, 0);
  ASSERT_TRUE(first);
  Type(grid, QStringLiteral("*"));
  EXPECT_EQ(first->text(), QStringLiteral("10"));
  EXPECT_EQ(first->background().color(), KPaleGreen);
  EXPECT_EQ(FDialog->CurrentShotNumber(), 2);

  ClickCell(grid, 0, 0);
  Type(grid, QStringLiteral("*"));
  EXPECT_EQ(first->text(), QStringLiteral("10"));
  EXPECT_EQ(first->background().style(), Qt::NoBrush);
  EXPECT_EQ(FDialog->CurrentShotNumber(), 1);

  Key(grid, Qt::Key_Delete);
  EXPECT_EQ(first->text(), QString());
  EXPECT_EQ(FDialog->CurrentShotNumber(), 2);
  EXPECT_TRUE(Messages.isEmpty());
}

// The edit-on-tenth box writes every cell again with or without its tenth,
// and the keys go on into the grid.
TEST_P(ShotEntryDialogTest, EditOnTenthBoxRewritesTheCellsAndLeavesTheKeysToTheGrid)
{
  QTableWidget *grid = Open(true);
  ASSERT_TRUE(grid);
  ClickCell(grid, 0, 0);
  Type(grid, QStringLiteral("97"));
  EXPECT_EQ(grid->item(0, 0)->text(), ShotCellText(9.7, true));
  EXPECT_EQ(FDialog->CurrentShotNumber(), 2);

  Click(FDialog->cbEditOnTenth());
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("9"));
  EXPECT_TRUE(HasKeyFocus(grid));
  Type(grid, QStringLiteral("8"));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("8"));
  EXPECT_EQ(FDialog->CurrentShotNumber(), 3);

  Click(FDialog->cbEditOnTenth());
  EXPECT_EQ(grid->item(0, 0)->text(), ShotCellText(9.7, true));
  EXPECT_EQ(grid->item(0, 1)->text(), ShotCellText(8.0, true));
}

// Enter stores a total at once; an extra series is stored only by OK or
// the closing question, so Enter leaves it open with nothing stored.
TEST_P(ShotEntryDialogTest, EnterStoresATotalButNotAnExtraSerie)
{
  QTableWidget *grid = Open(false);
  ASSERT_TRUE(grid);
  ClickCell(grid, 0, 0);
  Type(grid, QStringLiteral("9"));
  Key(grid, Qt::Key_Return);
  if (GetParam() == TEditor::ExtraSerie)
  {
    EXPECT_TRUE(FDialog->isVisible());
    EXPECT_EQ(StoredRows(), 0);
    Click(Button("btnOk"));
  }
  EXPECT_EQ(FDialog->result(), QDialog::Accepted);
  EXPECT_EQ(StoredRows(), 1);
  EXPECT_TRUE(Messages.isEmpty());
}

// The last shot asks whether the entry is done: No leaves the editor open
// and stores nothing, the next entry there asks again and Yes stores.
TEST_P(ShotEntryDialogTest, LastShotAsksAndYesStores)
{
  QTableWidget *grid = Open(false);
  ASSERT_TRUE(grid);
  QTableWidget *last = LastGrid();
  const QString ready = QStringLiteral("Klaar met invoer en deelnemer gegevens opslaan?");
  Answer = mrNo;
  ClickCell(last, last->rowCount() - 1, last->columnCount() - 1);
  Type(last, QStringLiteral("7"));
  EXPECT_EQ(Messages, QStringList{ready});
  EXPECT_TRUE(FDialog->isVisible());
  EXPECT_FALSE(FDialog->Asking());
  EXPECT_EQ(StoredRows(), 0);

  Answer = mrYes;
  Type(last, QStringLiteral("8"));
  EXPECT_EQ(Messages, (QStringList{ready, ready}));
  EXPECT_EQ(FDialog->result(), QDialog::Accepted);
  EXPECT_EQ(StoredRows(), 1);
}

// The shot-picture button shows the picture of the shooter's shots, which
// follows the cursor, and hides it again.
TEST_P(ShotEntryDialogTest, ShotPictureButtonShowsThePictureThatFollowsTheCursor)
{
  QTableWidget *grid = Open(false);
  ASSERT_TRUE(grid);
  ClickCell(grid, 0, 0);
  Type(grid, QStringLiteral("9"));
  TfrmShotViewer &viewer = FDialog->ShotViewer();
  if (viewer.isVisible())
    Click(Button("btnShotView"));
  ASSERT_FALSE(viewer.isVisible());

  Click(Button("btnShotView"));
  ASSERT_TRUE(viewer.isVisible());
  EXPECT_TRUE(viewer.windowTitle().contains(QStringLiteral("Jansen"))) << viewer.windowTitle().toStdString();
  EXPECT_EQ(viewer.CurrentShot, 2);
  ASSERT_GT(viewer.Shots().GetCount(), 1);
  EXPECT_DOUBLE_EQ(viewer.Shots().GetShot(1).Value, 9.0);
  ClickCell(grid, 0, 4);
  EXPECT_EQ(viewer.CurrentShot, 5);

  Click(Button("btnShotView"));
  EXPECT_FALSE(viewer.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, ShotEntryDialogTest,
                         ::testing::Values(TEditor::Total, TEditor::MultiDiscipline, TEditor::ExtraSerie),
                         [](const ::testing::TestParamInfo<TEditor> &info) { return Name(info.param); });

} // namespace shot_entry_dialog_test
