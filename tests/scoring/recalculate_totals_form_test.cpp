// The recalculate-totals dialog against a real database: a run stores the
// derived rows of every participant and fills the progress bar; a failing run
// stores nothing and its error reaches the error box; one dialog runs once.

#include <gtest/gtest.h>

#include "support/event_handlers.h"
#include "support/qt_printers.h"

#include "recalculation_fixture.h"

#include <QProgressBar>
#include <QPushButton>

#include "app/message_boxes.h"
#include "framework/exceptions.h"
#include "scoring/calculate_all_participant_totals.h"
#include "scoring/ui/recalculate_totals_form.h"

namespace recalculate_totals_form_test
{

namespace
{

class RecalculateTotalsForm : public RecalculationTest
{
protected:
  void SetUp() override
  {
    RecalculationTest::SetUp();
    FPreviousHandler = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          FMessages.append(request.Text);
          return mrOk;
        });
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPreviousHandler);
    RecalculationTest::TearDown();
  }

  std::unique_ptr<TfrmRecalculateTotals> NewForm()
  {
    FCache->Refresh();
    return std::make_unique<TfrmRecalculateTotals>(&FHolder, FCache.get(), &FDatabase->GetConnection());
  }

  int PersonalTotalRows()
  {
    return Value(QStringLiteral("SELECT COUNT(*) FROM PersonalTotals pt JOIN Participants p ON "
                                "p.ParticipantID = pt.ParticipantID WHERE p.CompetitionID = %1")
                     .arg(FCompetition))
        .toInt();
  }

  TMessageBoxHandler FPreviousHandler;
  QStringList FMessages;
};

TEST_F(RecalculateTotalsForm, StartStoresEveryParticipantAndFillsTheBar)
{
  const int first = NewClassParticipant();
  const int second = NewClassParticipant();
  EnterShots(first, Same(40, 9));
  EnterShots(second, Same(40, 10));
  ASSERT_EQ(PersonalTotalRows(), 0);

  const auto form = NewForm();
  EXPECT_EQ(form->objectName(), QStringLiteral("frmRecalculateTotals"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Opnieuw berekenen alle totalen"));
  ASSERT_TRUE(form->StartButton()->isEnabled());
  form->show();
  form->StartButton()->click();

  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(PersonalTotal(first).toDouble(), 360.0);
  EXPECT_EQ(PersonalTotal(second).toDouble(), 400.0);
  EXPECT_EQ(PersonalSeries(second).size(), 4);
  // Two totals rows and the closing step.
  EXPECT_EQ(form->ProgressBar()->maximum(), 3);
  EXPECT_EQ(form->ProgressBar()->value(), form->ProgressBar()->maximum());
  // One dialog runs the recalculation once; it can be closed.
  EXPECT_FALSE(form->StartButton()->isEnabled());
  EXPECT_TRUE(form->CloseButton()->isEnabled());
}

TEST_F(RecalculateTotalsForm, CompetitionWithoutParticipantsEndsWithAFullBar)
{
  const auto form = NewForm();
  form->StartButton()->click();
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(form->ProgressBar()->maximum(), 1);
  EXPECT_EQ(form->ProgressBar()->value(), 1);
  EXPECT_FALSE(form->StartButton()->isEnabled());
  EXPECT_TRUE(form->CloseButton()->isEnabled());
}

TEST_F(RecalculateTotalsForm, AFailingRunStoresNothingAndShowsItsError)
{
  const int first = NewClassParticipant();
  const int second = NewClassParticipant();
  EnterShots(first, Same(40, 9));
  EnterShots(second, Same(40, 10));

  const auto form = NewForm();
  // The first participant is stored in the run's transaction before the
  // second one fails.
  auto step = form->Calculator().OnProgress;
  int steps = 0;
  form->Calculator().OnProgress = [&](TCalculateAllParticipantTotals &sender)
  {
    step(sender);
    if (++steps == 2)
      throw Exception(QStringLiteral("Schijf vol"));
  };
  // The error reaches the box through the application, as from a real click.
  ClickAsEvent(*form->StartButton());

  EXPECT_EQ(FMessages, QStringList{QStringLiteral("Schijf vol")});
  EXPECT_EQ(PersonalTotalRows(), 0);
  EXPECT_FALSE(form->StartButton()->isEnabled());
  EXPECT_TRUE(form->CloseButton()->isEnabled());
  // The database takes the next run of a new dialog.
  NewForm()->StartButton()->click();
  EXPECT_EQ(PersonalTotalRows(), 2);
}

} // namespace

} // namespace recalculate_totals_form_test
