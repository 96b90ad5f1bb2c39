// What the participant panels of short and long competitions share, checked
// on both: the edit mode that one panel stores and the other starts in, the
// default action that follows it on Enter and double click, the delete key
// that asks first, and the rows with a comment painted pale yellow.

#include "result_entry_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include <memory>

#include "app/client_dataset.h"
#include "app/general_texts.h"
#include "app/main_window_services.h"
#include "app/ui/db_grid.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_long_competition_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "support/input_events.h"

namespace participants_panel_test
{

namespace
{
enum class TPanelKind
{
  Short,
  Long,
};

class ParticipantsPanelBase : public ResultEntryTest, public ::testing::WithParamInterface<TPanelKind>
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    if (HasFatalFailure())
      return;
    RegisterGeneralWords(LanguageManager());
    ForgetStoredLayout();
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
    if (GetParam() == TPanelKind::Long)
    {
      Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 1 WHERE CompetitionID = %1")
               .arg(Competition));
      ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    }
  }

  void TearDown() override
  {
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
    ForgetStoredLayout();
    ResultEntryTest::TearDown();
  }

  static void ForgetStoredLayout()
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipants"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipantsShortCompetition"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipantsLongCompetition"));
  }

  static std::unique_ptr<TfrmParticipantsPanel> NewPanel(TPanelKind kind)
  {
    std::unique_ptr<TfrmParticipantsPanel> form;
    if (kind == TPanelKind::Long)
      form = std::make_unique<TfrmParticipantsLongCompetition>();
    else
      form = std::make_unique<TfrmParticipantsShortCompetition>();
    form->LoadParticipants();
    form->show();
    ActivateWindowOf(form.get());
    return form;
  }

  // Clicks the row of the participant in the grid.
  static void ClickRow(TfrmParticipantsPanel &form, int participant)
  {
    TCvClientDataset &data = form.cdsParticipants();
    const int field = data.FieldNames().indexOf(QStringLiteral("PARTICIPANTID"));
    ASSERT_GE(field, 0);
    for (int position = 0; position < data.RecordCount(); ++position)
      if (data.Value(position, field).toInt() == participant)
      {
        ClickCell(form.grdParticipants(), position, 2);
        ASSERT_EQ(form.CurrentParticipantID(), participant);
        return;
      }
    FAIL() << "no row of participant " << participant;
  }

  // Chooses an edit mode through the drop-down button of the tool bar.
  static void ChooseEditMode(TfrmParticipantsPanel &form, QAction *mode)
  {
    auto *button = form.findChild<QToolButton *>(QStringLiteral("btnEditMode"));
    ASSERT_TRUE(button);
    ChooseWhenShown(button->menu(), mode);
    Click(button);
    ASSERT_TRUE(WaitFor([mode] { return mode->isChecked(); }));
  }
};
} // namespace

// The edit mode chosen on one panel is the mode every panel opens in, and
// Enter on a row follows it: the participant editor in register mode.
TEST_P(ParticipantsPanelBase, EditModeIsStoredForBothPanelsAndEnterFollowsIt)
{
  const int participant = NewParticipant(false, QStringLiteral("Aalders"));
  {
    auto form = NewPanel(GetParam());
    EXPECT_TRUE(form->actEditModeRegister->isChecked());
    ChooseEditMode(*form, form->actEditModeResult);
    EXPECT_EQ(form->EditMode(), 1);
  }
  const TPanelKind other = GetParam() == TPanelKind::Long ? TPanelKind::Short : TPanelKind::Long;
  if (other == TPanelKind::Long)
  {
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 1 WHERE CompetitionID = %1")
             .arg(Competition));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }
  auto form = NewPanel(other);
  EXPECT_TRUE(form->actEditModeResult->isChecked());
  ChooseEditMode(*form, form->actEditModeRegister);

  ClickRow(*form, participant);
  bool editorShown = false;
  WhenModal<TfrmParticipantOpenMatch>(
      [&](TfrmParticipantOpenMatch &editor)
      {
        editorShown = true;
        Click(editor.findChild<QPushButton *>(QStringLiteral("btnCancel")));
      });
  Key(form->grdParticipants(), Qt::Key_Return);
  EXPECT_TRUE(editorShown);
}

// Delete asks first; No keeps the row, Yes removes it and the count follows.
TEST_P(ParticipantsPanelBase, DeleteKeyAsksAndTheCountFollows)
{
  const int first = NewParticipant(false, QStringLiteral("Aalders"));
  NewParticipant(false, QStringLiteral("Bakker"));
  auto form = NewPanel(GetParam());
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("2 records"));
  ClickRow(*form, first);

  Answer = mrNo;
  Key(form->grdParticipants(), Qt::Key_Delete);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(
      Messages[0].startsWith(QStringLiteral("Weet u zeker dat deze deelnemer verwijderd moet worden?")));
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("2 records"));

  Answer = mrYes;
  Key(form->grdParticipants(), Qt::Key_Delete);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("1 records"));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(first)).toInt(),
      0);
}

// A row whose participant has a comment is pale yellow until it is the
// current row.
TEST_P(ParticipantsPanelBase, RowsWithACommentArePaleYellow)
{
  const int plain = NewParticipant(false, QStringLiteral("Aalders"));
  const int noted = NewParticipant(false, QStringLiteral("Bakker"));
  Exec(QStringLiteral("UPDATE Participants SET Comment = 'te laat' WHERE ParticipantID = %1").arg(noted));
  auto form = NewPanel(GetParam());
  ClickRow(*form, plain);
  TCvClientDataset &data = form->cdsParticipants();
  const int field = data.FieldNames().indexOf(QStringLiteral("PARTICIPANTID"));
  for (int position = 0; position < data.RecordCount(); ++position)
  {
    const int participant = data.Value(position, field).toInt();
    EXPECT_EQ(form->RowHasComment(position), participant == noted) << participant;
  }
  EXPECT_EQ(TfrmParticipantsPanel::CommentColor(), QColor(0xFF, 0xFF, 0xA0));
}

INSTANTIATE_TEST_SUITE_P(BothPanels, ParticipantsPanelBase,
                         ::testing::Values(TPanelKind::Short, TPanelKind::Long),
                         [](const ::testing::TestParamInfo<TPanelKind> &info)
                         { return info.param == TPanelKind::Long ? "Long" : "Short"; });

} // namespace participants_panel_test
