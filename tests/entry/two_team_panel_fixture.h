#pragma once

// What the tests of the match panels with two teams side by side (league,
// team match) share: reading a grid cell, typing into the value column, and
// answering the participant editor and the result form.

#include "result_entry_fixture.h"

#include <QPushButton>
#include <QTableWidget>

#include "app/general_texts.h"
#include "app/main_window_services.h"
#include "entry/result_entry.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/two_team_slot_panel.h"

// The open competition of the panel's kind, the general words for the
// captions, and no print services before and after.
class TwoTeamPanelTest : public ResultEntryTest
{
protected:
  explicit TwoTeamPanelTest(int competitionType) : FCompetitionType(competitionType) {}

  void SetUp() override
  {
    ResultEntryTest::SetUp();
    RegisterGeneralWords(LanguageManager());
    ResultPrintServices() = TVnResultPrintServices();
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1").arg(FCompetitionType));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }

  void TearDown() override
  {
    ResultPrintServices() = TVnResultPrintServices();
    ResultEntryTest::TearDown();
  }

private:
  const int FCompetitionType;
};

// The text of a grid cell, "<none>" for a cell without an item.
inline QString Cell(TTwoTeamSlotPanel &form, int team, int position, int column)
{
  QTableWidgetItem *item = form.sgTeam(team)->item(position, column);
  return item ? item->text() : QStringLiteral("<none>");
}

// A key typed into the value column (shoot-off, handicap) of a slot.
inline void TypeInValueColumn(TTwoTeamSlotPanel &form, int team, int position, int key, const QString &text)
{
  QTableWidget *grid = form.sgTeam(team);
  grid->setCurrentCell(position, 3);
  form.SetCurrentCell(team, position);
  TypeKey(grid, key, text);
}

// The participant editor, once it shows, makes a participant of the shooter;
// editors counts how often it showed.
inline void AnswerEditorWithShooter(int shooterID, int &editors)
{
  AnswerModal<TfrmParticipantOpenMatch>(
      [shooterID, &editors](TfrmParticipantOpenMatch &editor)
      {
        ++editors;
        editor.tmrChooseShooter()->stop();
        editor.SetShooter(shooterID);
        editor.btnOkClick();
        if (editor.isVisible())
          editor.reject();
      });
}

// The result form, once it shows, tells whether it entered live and is
// cancelled.
inline void AnswerResultEditCancelled(bool &live)
{
  AnswerModal<TfrmResultEdit>(
      [&live](TfrmResultEdit &edit)
      {
        live = edit.Entry().Live;
        edit.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
      });
}
