// The shot grid that the result editors share, typed into as the scoring
// office types: an inner ten shows pale green and a value of 10 or more dark
// blue, on the total's grid and on an extra series' row alike, and a
// cleared cell loses both.

#include "result_entry_fixture.h"

#include <QLabel>
#include <QTableWidget>

#include <memory>

#include "entry/extra_serie_entry.h"
#include "entry/result_entry.h"
#include "entry/ui/unlimited_serie_result_edit_form.h"
#include "entry/ui/result_edit_form.h"
#include "scoring/unlimited_serie_result.h"
#include "support/input_events.h"

namespace shot_grid_test
{

namespace
{
enum class TEditorKind
{
  Total,
  ExtraSerie,
};

class ShotGrid : public ResultEntryTest, public ::testing::WithParamInterface<TEditorKind>
{
protected:
  // The editor of the kind for a new participant, shown, whole-point entry.
  QTableWidget *OpenEditor()
  {
    const int participant = NewParticipant(false);
    if (GetParam() == TEditorKind::Total)
    {
      FResult = LoadResult(participant);
      FTotalForm = std::make_unique<TfrmResultEdit>();
      EXPECT_TRUE(FTotalForm->Prepare(*FResult, false));
      FTotalForm->Entry().DecimalEntry = false;
      FTotalForm->show();
      ActivateWindowOf(FTotalForm.get());
      return FTotalForm->Grid();
    }
    FSerie.SetParticipantID(participant);
    FSerieForm = std::make_unique<TfrmUnlimitedSerieResultEdit>();
    EXPECT_TRUE(FSerieForm->Prepare(FSerie));
    FSerieForm->Entry().DecimalEntry = false;
    FSerieForm->show();
    ActivateWindowOf(FSerieForm.get());
    return FSerieForm->Grid();
  }

  std::unique_ptr<TParticipantResult> FResult;
  std::unique_ptr<TfrmResultEdit> FTotalForm;
  TUnlimitedSerieResult FSerie;
  std::unique_ptr<TfrmUnlimitedSerieResultEdit> FSerieForm;
};
} // namespace

TEST_P(ShotGrid, InnerTensAndHighValuesAreColouredUntilCleared)
{
  QTableWidget *grid = OpenEditor();
  ASSERT_TRUE(grid);
  const QColor paleGreen(207, 255, 207);
  const QColor darkBlue(0, 0, 160);

  // "*" in an empty cell: the maximum as an inner ten; the cursor moves on.
  ClickCell(grid, 0, 0);
  QTableWidgetItem *first = grid->item(0, 0);
  ASSERT_TRUE(first);
  Type(grid, QStringLiteral("*"));
  EXPECT_EQ(first->text(), QStringLiteral("10"));
  EXPECT_EQ(first->background().color(), paleGreen);
  EXPECT_EQ(first->foreground().color(), darkBlue);

  // An ordinary shot has neither colour.
  ClickCell(grid, 0, 1);
  Type(grid, QStringLiteral("7"));
  QTableWidgetItem *second = grid->item(0, 1);
  EXPECT_EQ(second->text(), QStringLiteral("7"));
  EXPECT_EQ(second->background().style(), Qt::NoBrush);
  EXPECT_EQ(second->foreground().style(), Qt::NoBrush);

  // Delete empties the cell and its colours go with it.
  ClickCell(grid, 0, 0);
  Key(grid, Qt::Key_Delete);
  EXPECT_EQ(first->text(), QString());
  EXPECT_EQ(first->background().style(), Qt::NoBrush);
  EXPECT_EQ(first->foreground().style(), Qt::NoBrush);
}

// Around the grid both editors name the shooter in their info rows and ask
// whether the entry is done after the last shot: No keeps the editor open,
// and the next shot in the last cell asks again.
TEST_P(ShotGrid, InfoRowsNameTheShooterAndTheQuestionComesBackAfterNo)
{
  UpdateCategories(QStringLiteral("PersonalShots = 3"));
  QTableWidget *grid = OpenEditor();
  ASSERT_TRUE(grid);
  QWidget *window = grid->window();
  auto *caption = window->findChild<QLabel *>(QStringLiteral("lblShooter"));
  auto *name = window->findChild<QLabel *>(QStringLiteral("lblShooterName"));
  ASSERT_TRUE(caption);
  ASSERT_TRUE(name);
  EXPECT_EQ(caption->text(), QStringLiteral("Schutter"));
  EXPECT_TRUE(name->text().contains(QStringLiteral("Jansen"))) << name->text().toStdString();

  // The last cell: the third shot of the total, the end of the series' row.
  const int last = GetParam() == TEditorKind::Total ? 2 : grid->columnCount() - 1;
  const QString ready = QStringLiteral("Klaar met invoer en deelnemer gegevens opslaan?");
  Answer = mrNo;
  ClickCell(grid, 0, last);
  Type(grid, QStringLiteral("7"));
  EXPECT_EQ(Messages, QStringList{ready});
  EXPECT_TRUE(window->isVisible());
  ClickCell(grid, 0, last);
  Type(grid, QStringLiteral("8"));
  EXPECT_EQ(Messages, (QStringList{ready, ready}));
  EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothEditors, ShotGrid,
                         ::testing::Values(TEditorKind::Total, TEditorKind::ExtraSerie),
                         [](const ::testing::TestParamInfo<TEditorKind> &info)
                         { return info.param == TEditorKind::Total ? "Total" : "ExtraSerie"; });

} // namespace shot_grid_test
