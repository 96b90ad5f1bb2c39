// The link item dialogs, the participant chooser and the lane-link windows
// of both links, driven as the operator drives them.

#include "lane_links_fixture.h"
#include "support/event_handlers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/registry.h"
#include "app/registry_storage.h"
#include "entry/ui/choose_total_number_form.h"
#include "finals/ui/finals_form.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/intarso_settings.h"
#include "links/link_registry_storage.h"
#include "links/ui/ask_lane_for_move_form.h"
#include "links/ui/ask_lanes_to_set_form.h"
#include "links/ui/ask_start_lane_form.h"
#include "links/ui/haering_item_form.h"
#include "links/ui/intarso_item_form.h"
#include "links/ui/intarso_participant_lane_link_form.h"
#include "links/ui/lane_link_form.h"
#include "links/ui/link_item_form.h"
#include "links/ui/link_participants_form.h"
#include "links/ui/shooter_lane_link_form.h"
#include "model/participant_bo.h"
#include "setup/ui/programs_form.h"
#include "support/user_input.h"

namespace lane_link_forms_test
{

namespace
{
// Sends a single key press straight to the widget, so its key handling runs at once without an
// event loop; no key release follows.
void TypeKey(QWidget &widget, Qt::Key key, const QString &text)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &press);
}

// The two item dialogs, as the tests open them.
std::unique_ptr<TfrmLinkItem> ItemDialog(bool intarso)
{
  // True gives the Intarso dialog and false the Haering one, and the tests drive both through the
  // shared TfrmLinkItem interface.
  if (intarso)
    return std::make_unique<TfrmIntarsoItem>();
  return std::make_unique<TfrmHaeringItem>();
}

// Puts the grid's current row on the row of that participant and position.
bool GoToRow(TCvClientDataset &rows, int participant, int position)
{
  // Walks the dataset from the first row and stops on the match, leaving it as the current row;
  // with no match the cursor ends past the last row and false comes back.
  for (rows.First(); !rows.Eof(); rows.Next())
    if (rows.FieldByName(QStringLiteral("ParticipantID")).AsInteger() == participant &&
        rows.FieldByName(QStringLiteral("PositionNumber")).AsInteger() == position)
      return true;
  return false;
}
} // namespace

using LinkItemDialogs = LaneLinksTest;

TEST_F(LinkItemDialogs, ControlsReadBackWithTheirFallbacks)
{
  // Runs both dialogs through the same steps and the same expectations, apart from the window
  // title.
  for (const bool intarso : {false, true})
  {
    SCOPED_TRACE(intarso ? "Intarso" : "Haering");
    std::unique_ptr<TfrmLinkItem> form = ItemDialog(intarso);
    EXPECT_EQ(form->windowTitle(),
              intarso ? QStringLiteral("Intarso link data") : QStringLiteral("Haering koppel gegevens"));
    THaeringLinkItem item;
    item.SetParticipantID(5);
    item.TotalNumber = 2;
    item.SetFinalID(7);
    item.Name = QStringLiteral("Jansen, Piet");
    item.License = QStringLiteral("L123");
    item.Shots = 40;
    item.StartShotNr = 11;
    form->SetItem(item);
    // A linked item shows the checkbox ticked and enabled; the participant label joins the
    // participant id and the total number as "5 - 2", and the final label shows the final id.
    EXPECT_TRUE(form->cbLinked()->isChecked());
    EXPECT_TRUE(form->cbLinked()->isEnabled());
    EXPECT_EQ(form->lblParticipantLinkInfo()->text(), QStringLiteral("5 - 2"));
    EXPECT_EQ(form->lblFinalLinkInfo()->text(), QStringLiteral("7"));

    // "-" puts a sign in front, a second one takes it away again.
    form->edStartAtShotNr()->setFocus();
    TypeKey(*form->edStartAtShotNr(), Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(form->edStartAtShotNr()->text(), QStringLiteral("-11"));
    TypeKey(*form->edStartAtShotNr(), Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(form->edStartAtShotNr()->text(), QStringLiteral("11"));
    // A letter is dropped, and the text stays "11".
    TypeKey(*form->edStartAtShotNr(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(form->edStartAtShotNr()->text(), QStringLiteral("11"));
    // Two digits at most, the sign apart.
    TypeKey(*form->edStartAtShotNr(), Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(form->edStartAtShotNr()->text(), QStringLiteral("11"));

    // Unticking the link and clearing three fields lets OK show the fallback for each of them.
    form->cbLinked()->setChecked(false);
    form->edShootingTime()->clear();
    form->edShots()->clear();
    form->edLane()->clear();
    ClickAsEvent(*form->btnOk());
    const THaeringLinkItem &result = form->Item();
    // Unlinking clears the participant id and the total number but keeps final id 7, the name and
    // the license.
    EXPECT_EQ(result.GetParticipantID(), 0);
    EXPECT_EQ(result.TotalNumber, 0);
    EXPECT_EQ(result.GetFinalID(), 7);
    EXPECT_EQ(result.Name, QStringLiteral("Jansen, Piet"));
    EXPECT_EQ(result.License, QStringLiteral("L123"));
    // The emptied time reads back as 120 and the emptied shots as the item's own 40, not the
    // new-link default of 60; an emptied lane becomes -1.
    EXPECT_EQ(result.ShootingTime, 120);
    EXPECT_EQ(result.Shots, 40);
    EXPECT_EQ(result.Lane, -1);
    EXPECT_EQ(result.StartShotNr, 11);
  }
}

TEST_F(LinkItemDialogs, OkOnADummyLeavesALinkWithoutParticipant)
{
  THaeringLinkItem dummy;
  dummy.SetParticipantID(-1);
  dummy.SetFinalID(-1);
  dummy.SetDummy(true);
  // The handler is set up before the Execute call that opens the dialog modally, and it answers
  // that dialog from inside.
  AnswerLinkModal<TfrmIntarsoItem>(
      [](TfrmIntarsoItem &form)
      {
        EXPECT_FALSE(form.cbLinked()->isChecked());
        EXPECT_FALSE(form.cbLinked()->isEnabled());
        EXPECT_EQ(form.lblParticipantLinkInfo()->text(), QString());
        EXPECT_EQ(form.lblFinalLinkInfo()->text(), QString());
        form.btnOk()->click();
      });
  // OK turns the dummy into a plain link without a participant: participant 0 and the dummy flag
  // cleared, while final -1 stays.
  ASSERT_TRUE(TfrmIntarsoItem::Execute(dummy));
  EXPECT_EQ(dummy.GetParticipantID(), 0);
  EXPECT_FALSE(dummy.GetDummy());
  EXPECT_EQ(dummy.GetFinalID(), -1);

  // Cancel leaves the caller's item as it was.
  THaeringLinkItem item;
  item.Name = QStringLiteral("Ongewijzigd");
  AnswerLinkModal<TfrmHaeringItem>(
      [](TfrmHaeringItem &form)
      {
        form.edName()->setText(QStringLiteral("Anders"));
        form.btnCancel()->click();
      });
  // Execute returns false on Cancel, and the text typed into the name field never reaches the
  // item.
  EXPECT_FALSE(TfrmHaeringItem::Execute(item));
  EXPECT_EQ(item.Name, QStringLiteral("Ongewijzigd"));
}

TEST_F(LinkItemDialogs, ChoosingTheSecondPositionFillsFromIt)
{
  // The chooser is answered while btnChooseParticipantClick has it open, and the lowercase
  // "bakker" still finds the participant.
  TfrmHaeringItem form;
  form.SetItem(THaeringLinkItem());
  AnswerLinkModal<TfrmLinkParticipants>(
      [this](TfrmLinkParticipants &chooser)
      {
        chooser.edParticipantName()->setText(QStringLiteral("bakker"));
        TCvClientDataset &rows = chooser.cdsParticipants();
        // Listed once per position of the three-position discipline.
        EXPECT_EQ(rows.RecordCount(), 3);
        // Position 2 of Bakker gives start shot 41 and code TRT12, the same values the participant
        // fill gives that position; the label shows total number 0.
        EXPECT_TRUE(GoToRow(rows, Bakker, 2));
        chooser.grdParticipantsDblClick();
      });
  form.btnChooseParticipantClick();
  EXPECT_EQ(form.Item().GetParticipantID(), Bakker);
  EXPECT_EQ(form.Item().PositionNumber, 2);
  EXPECT_EQ(form.edStartAtShotNr()->text(), QStringLiteral("41"));
  EXPECT_EQ(form.edDisciplineCode()->text(), QStringLiteral("TRT12"));
  EXPECT_EQ(form.edName()->text(), QStringLiteral("Bakker, Kees"));
  EXPECT_TRUE(form.cbLinked()->isChecked());
  EXPECT_EQ(form.lblParticipantLinkInfo()->text(), QStringLiteral("%1 - 0").arg(Bakker));
}

TEST_F(LinkItemDialogs, CancelledRoundInAPeriodCompetitionChangesNothingOnScreen)
{
  // With competition type 1, picking a participant asks for a round in a second dialog, which is
  // rejected here.
  SetCompetitionType(1);
  TfrmHaeringItem form;
  THaeringLinkItem item;
  item.Name = QStringLiteral("Handmatig");
  form.SetItem(item);
  AnswerLinkModal<TfrmLinkParticipants>(
      [this](TfrmLinkParticipants &chooser)
      {
        chooser.edParticipantName()->setText(QStringLiteral("jansen"));
        EXPECT_TRUE(GoToRow(chooser.cdsParticipants(), Jansen, 0));
        AnswerLinkModal<TfrmChooseTotalNumber>([](TfrmChooseTotalNumber &round) { round.reject(); });
        chooser.grdParticipantsDblClick();
      });
  form.btnChooseParticipantClick();
  // After the rejected round the item holds Jansen's id, while the name, the link checkbox and the
  // label on screen keep what they showed before.
  EXPECT_EQ(form.Item().GetParticipantID(), Jansen);
  EXPECT_EQ(form.edName()->text(), QStringLiteral("Handmatig"));
  EXPECT_FALSE(form.cbLinked()->isChecked());
  EXPECT_EQ(form.lblParticipantLinkInfo()->text(), QString());
}

using LinkParticipantsChooser = LaneLinksTest;

TEST_F(LinkParticipantsChooser, FiltersAreBoundAndCaseInsensitive)
{
  NewProgram();
  TfrmLinkParticipants chooser;
  // A search with both filters empty lists every row, six in all.
  chooser.btnSearchClick();
  TCvClientDataset &rows = chooser.cdsParticipants();
  // Jansen, De Vries and the quoted name once each, Bakker per position.
  EXPECT_EQ(rows.RecordCount(), 6);

  // Quotes, the semicolon and the apostrophe are matched as plain text, and "%" finds no one, so
  // it does not act as a wildcard.
  const struct
  {
    const char *Name;
    const char *Club;
    int Rows;
  } cases[] = {
      {"VRIES", "", 1},    {"", "roos", 2}, {"", "oost - zwolle", 4}, {"'t Hart", "", 1},
      {"O\"Neil;", "", 1}, {"%", "", 0},    {"jansen", "oost", 0},
  };
  // Each change of a filter field reruns the query at once, without pressing search; the name and
  // club filters combine, so Jansen is not found with club "oost".
  for (const auto &c : cases)
  {
    SCOPED_TRACE(std::string(c.Name) + " / " + c.Club);
    chooser.edParticipantName()->setText(QString::fromUtf8(c.Name));
    chooser.edClubName()->setText(QString::fromUtf8(c.Club));
    ASSERT_TRUE(rows.Active());
    EXPECT_EQ(rows.RecordCount(), c.Rows);
  }
  // An empty message list means none of these inputs made the query fail.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

  // With both filters empty again the dataset is closed instead of listing everyone.
  chooser.edParticipantName()->clear();
  chooser.edClubName()->clear();
  EXPECT_FALSE(rows.Active());
  EXPECT_EQ(rows.RecordCount(), 0);
  // Nothing to pick in an empty list.
  chooser.grdParticipantsDblClick();
  // A double-click with no current row leaves the dialog unaccepted.
  EXPECT_NE(chooser.result(), QDialog::Accepted);
}

TEST_F(LinkParticipantsChooser, ExecuteLoadsThePickedParticipant)
{
  NewProgram();
  AnswerLinkModal<TfrmLinkParticipants>(
      [this](TfrmLinkParticipants &chooser)
      {
        chooser.edParticipantName()->setText(QStringLiteral("jansen"));
        // In the new program Jansen is on lane 3, shown in the chooser's lane column.
        EXPECT_EQ(chooser.cdsParticipants().FieldByName(QStringLiteral("LaneNumber")).AsInteger(), 3);
        chooser.grdParticipantsDblClick();
      });
  TParticipantBO participant;
  int position = -1;
  // Execute fills the business object and the position; a one-position discipline gives position
  // 0.
  ASSERT_TRUE(TfrmLinkParticipants::Execute(participant, position));
  EXPECT_EQ(participant.GetParticipantID(), Jansen);
  EXPECT_EQ(participant.GetShooterID(), 9001);
  EXPECT_EQ(position, 0);
}

using LaneLinkWindows = LaneLinksTest;

TEST_F(LaneLinkWindows, NewLinkOpensWithTheDefaults)
{
  TfrmShooterLaneLink form;
  form.SetLinks(THaeringLinkList());
  // The item dialog of a new link is checked for its defaults, then accepted with lane 6.
  AnswerLinkModal<TfrmHaeringItem>(
      [](TfrmHaeringItem &item)
      {
        EXPECT_EQ(item.edLane()->text(), QStringLiteral("-1"));
        EXPECT_EQ(item.edRegisterID()->text(), QString());
        EXPECT_EQ(item.edShots()->text(), QStringLiteral("60"));
        EXPECT_EQ(item.edSubSerieShots()->text(), QStringLiteral("10"));
        EXPECT_EQ(item.edStartAtShotNr()->text(), QStringLiteral("1"));
        EXPECT_EQ(item.edShootingTime()->text(), QStringLiteral("120"));
        EXPECT_EQ(item.cbPositions()->currentText(), QStringLiteral("1"));
        EXPECT_FALSE(item.cbTenth()->isChecked());
        item.edLane()->setText(QStringLiteral("6"));
        item.btnOk()->click();
      });
  form.actNewExecute();
  ASSERT_EQ(form.Links().Count(), 1);
  EXPECT_EQ(form.Links().Items(0)->Lane, 6);
  EXPECT_EQ(form.lvParticipants()->topLevelItemCount(), 1);
  // Column 4 joins the discipline code and the shots; with no code it reads " (60)", to compare
  // with "DET60 (60)" after the program import below.
  EXPECT_EQ(form.lvParticipants()->topLevelItem(0)->text(4), QStringLiteral(" (60)"));
}

// A new link needs a lane it can be sent to; a lane that has a link
// already is a question, No keeping the dialog open; the dummy template of
// the window is not checked.
TEST_F(LaneLinkWindows, ANewLinkNeedsALaneAndAsksBeforeSharingOne)
{
  // Lane 4 already has a link to Jansen before the window opens.
  THaeringLinkList links;
  THaeringLinkItem *first = links.Add();
  first->Lane = 4;
  first->Name = QStringLiteral("Jansen, Piet");
  first->SetParticipantID(Jansen);
  TfrmShooterLaneLink form;
  form.SetLinks(links);
  // The window is shown and activated so that the Insert key and the user clicks reach visible
  // widgets.
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  QStringList seen;
  AnswerLinkModal<TfrmHaeringItem>(
      [this, &seen](TfrmHaeringItem &item)
      {
        EXPECT_EQ(item.edLane()->text(), QStringLiteral("-1"));
        // OK with lane -1 is refused with a message naming the lane number, and the dialog stays
        // open.
        EXPECT_TRUE(UserClick(item.btnOk()));
        seen << (item.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        EXPECT_TRUE(UserType(item.edLane(), QStringLiteral("4")));
        // The fixture's Answer is the reply to the next question: No to sharing lane 4 keeps the
        // dialog open, and Yes closes it and adds the link.
        Answer = mrNo;
        EXPECT_TRUE(UserClick(item.btnOk()));
        seen << (item.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        Answer = mrYes;
        EXPECT_TRUE(UserClick(item.btnOk()));
      });
  form.lvParticipants()->setFocus();
  // Insert in the list opens the new-link dialog answered above.
  QTest::keyClick(form.lvParticipants(), Qt::Key_Insert);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("open"), QStringLiteral("open")}));
  // Three messages: the lane error, then the sharing question once for No and once for Yes.
  ASSERT_EQ(Messages.size(), 3) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("baannummer"))) << Messages.at(0).toStdString();
  EXPECT_TRUE(Messages.at(1).startsWith(QStringLiteral("Baan 4 heeft al een koppeling (Jansen, Piet)")))
      << Messages.at(1).toStdString();
  ASSERT_EQ(form.Links().Count(), 2);
  EXPECT_EQ(form.Links().Items(1)->Lane, 4);
}

TEST_F(LaneLinkWindows, RowsWithoutParticipantAreLightRed)
{
  THaeringLinkList links;
  // The list holds lane 2 with a participant, lane 1 with none, and lane 3 as a dummy with
  // participant -1.
  THaeringLinkItem *linked = links.Add();
  linked->Lane = 2;
  linked->SetParticipantID(Jansen);
  links.Add()->Lane = 1;
  THaeringLinkItem *dummy = links.Add();
  dummy->Lane = 3;
  dummy->SetParticipantID(-1);
  TfrmIntarsoParticipantLaneLink form;
  form.SetLinks(links);
  QTreeWidget *list = form.lvParticipants();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // Rows come out in lane order, so row 0 is lane 1; both rows without a participant, whether 0 or
  // -1, get the 255,160,160 background, and the linked row gets none.
  EXPECT_EQ(list->topLevelItem(0)->background(0).color(), QColor(255, 160, 160));
  EXPECT_EQ(list->topLevelItem(1)->background(0).style(), Qt::NoBrush);
  EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2"));
  EXPECT_EQ(list->topLevelItem(2)->background(0).color(), QColor(255, 160, 160));

  // Edited to have a participant again, it is drawn normally.
  list->topLevelItem(0)->setSelected(true);
  // Editing the selected lane-1 row picks De Vries through the nested chooser, and
  // Links().Items(0) then holds him.
  AnswerLinkModal<TfrmIntarsoItem>(
      [this](TfrmIntarsoItem &item)
      {
        AnswerLinkModal<TfrmLinkParticipants>(
            [this](TfrmLinkParticipants &chooser)
            {
              chooser.edParticipantName()->setText(QStringLiteral("vries"));
              chooser.grdParticipantsDblClick();
            });
        item.btnChooseParticipantClick();
        item.btnOk()->click();
      });
  form.actEditExecute();
  EXPECT_EQ(list->topLevelItem(0)->background(0).style(), Qt::NoBrush);
  EXPECT_EQ(form.Links().Items(0)->GetParticipantID(), DeVries);
}

TEST_F(LaneLinkWindows, ImportsShownByCompetitionKind)
{
  const struct
  {
    int Kind;
    bool Program, Final, Liga;
  } cases[] = {
      {0, true, true, false}, {1, false, false, false}, {3, false, false, true}, {5, false, false, false}};
  // The window shows the same import actions for each kind as LaneLinkImportsForKind gives.
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Kind);
    SetCompetitionType(c.Kind);
    TfrmShooterLaneLink form;
    form.SetLinks(THaeringLinkList());
    EXPECT_EQ(form.Action("actImportCompetitionProgram")->isVisible(), c.Program);
    EXPECT_EQ(form.Action("actImportCompetitionFinal")->isVisible(), c.Final);
    EXPECT_EQ(form.Action("actImportCompetitionLiga")->isVisible(), c.Liga);
  }
}

TEST_F(LaneLinkWindows, CancelAfterAnImportLeavesTheCallersList)
{
  // Kind 3 makes the league import available, and NewLigaLineUp supplies the four participants it
  // adds.
  SetCompetitionType(3);
  NewLigaLineUp();
  TIntarsoLinkList links;
  links.Add()->Lane = 1;
  AnswerLinkModal<TfrmIntarsoParticipantLaneLink>(
      [](TfrmIntarsoParticipantLaneLink &form)
      {
        AnswerLinkModal<TfrmAskStartLane>(
            [](TfrmAskStartLane &ask)
            {
              // The start-lane dialog proposes 1; from lane 5 the four imported links join the
              // existing one, five in all.
              EXPECT_EQ(ask.edLane()->text(), QStringLiteral("1"));
              ask.edLane()->setText(QStringLiteral("5"));
              ask.btnOk()->click();
            });
        form.actImportCompetitionLigaExecute();
        EXPECT_EQ(form.Links().Count(), 5);
        EXPECT_EQ(form.lvParticipants()->topLevelItemCount(), 5);
        form.btnCancel()->click();
      });
  // Cancel returns false and leaves the caller's list at its single lane-1 link, so the window
  // worked on its own copy.
  EXPECT_FALSE(TfrmIntarsoParticipantLaneLink::Execute(links));
  ASSERT_EQ(links.Count(), 1);
  EXPECT_EQ(links.Items(0)->Lane, 1);

  // OK writes the window's list back, so the lane changed to 7 inside the window reaches the
  // caller.
  AnswerLinkModal<TfrmShooterLaneLink>(
      [](TfrmShooterLaneLink &form)
      {
        form.Links().Items(0)->Lane = 7;
        form.btnOk()->click();
      });
  EXPECT_TRUE(TfrmShooterLaneLink::Execute(links));
  EXPECT_EQ(links.Items(0)->Lane, 7);
}

TEST_F(LaneLinkWindows, StartAndMoveLanesBelowOneAreRefused)
{
  TfrmAskStartLane start;
  // Lane 0 and an empty field are both refused, each with a message, and the dialog is not
  // accepted; 1 is the lowest lane accepted.
  start.edLane()->setText(QStringLiteral("0"));
  start.btnOkClick();
  EXPECT_NE(start.result(), QDialog::Accepted);
  start.edLane()->clear();
  start.btnOkClick();
  EXPECT_NE(start.result(), QDialog::Accepted);
  ASSERT_EQ(Messages.size(), 2);
  EXPECT_EQ(Messages.at(0), QStringLiteral("Baannummer moet groter of gelijk aan 1 zijn"));
  start.edLane()->setText(QStringLiteral("1"));
  start.btnOkClick();
  EXPECT_EQ(start.result(), QDialog::Accepted);

  TfrmAskLaneForMove move;
  // The move dialog refuses lane 0 in the same way, adding a third message.
  move.edNewLane()->setText(QStringLiteral("0"));
  move.btnOkClick();
  EXPECT_NE(move.result(), QDialog::Accepted);
  EXPECT_EQ(Messages.size(), 3);
}

TEST_F(LaneLinkWindows, MoveAndDummiesThroughTheWindow)
{
  THaeringLinkList links;
  // Lane 3 holds De Vries and lane 4 Jansen, so row 1 of the list is lane 4.
  for (const int lane : {3, 4})
  {
    THaeringLinkItem *link = links.Add();
    link->Lane = lane;
    link->SetParticipantID(lane == 4 ? Jansen : DeVries);
  }
  TfrmShooterLaneLink form;
  form.SetLinks(links);
  form.lvParticipants()->topLevelItem(1)->setSelected(true);
  AnswerLinkModal<TfrmAskLaneForMove>(
      [](TfrmAskLaneForMove &ask)
      {
        // The move dialog shows the selected link's lane, 4, and the link is moved to lane 9 from
        // shot 21.
        EXPECT_EQ(ask.edCurrentLane()->text(), QStringLiteral("4"));
        ask.edNewLane()->setText(QStringLiteral("9"));
        ask.edStartAtShotNr()->setText(QStringLiteral("21"));
        ask.btnOk()->click();
      });
  form.actMoveToOtherLaneExecute();
  // The move appends a copy at the end, while the original keeps lane 4 and start shot 1.
  ASSERT_EQ(form.Links().Count(), 3);
  EXPECT_EQ(form.Links().Items(1)->Lane, 4);
  EXPECT_EQ(form.Links().Items(1)->StartShotNr, 1);
  EXPECT_EQ(form.Links().Items(2)->Lane, 9);
  EXPECT_EQ(form.Links().Items(2)->StartShotNr, 21);

  // Two selected rows: refused with a warning.
  form.actSelectAllExecute();
  // With all three rows selected the move is refused, and the only message is the warning.
  form.actMoveToOtherLaneExecute();
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Kan maximaal 1 deelnemer verplaatsen")});

  AnswerLinkModal<TfrmAskLanesToSet>(
      [](TfrmAskLanesToSet &ask)
      {
        // Only free lanes are filled by default; the template item dialog opens once the lane
        // range is confirmed and is accepted as it is.
        EXPECT_TRUE(ask.cbOnlyInsertNotUsedLanes()->isChecked());
        ask.edFromLane()->setText(QStringLiteral("1"));
        ask.edToLane()->setText(QStringLiteral("10"));
        AnswerLinkModal<TfrmHaeringItem>([](TfrmHaeringItem &item) { item.btnOk()->click(); });
        ask.btnOk()->click();
      });
  form.actAddDummiesExecute();
  // Lanes 3, 4 and 9 are taken.
  EXPECT_EQ(form.Links().Count(), 3 + 7);

  // With Answer Yes the delete-all question is confirmed, and both the list and the tree are
  // emptied.
  Answer = mrYes;
  form.actDeleteAllExecute();
  EXPECT_EQ(form.Links().Count(), 0);
  EXPECT_EQ(form.lvParticipants()->topLevelItemCount(), 0);
}

TEST_F(LaneLinkWindows, ProgramAndFinalImportsThroughTheirChoosers)
{
  const int program = NewProgram();
  const int final = NewFinal(4);
  TfrmShooterLaneLink form;
  form.SetLinks(THaeringLinkList());
  // The programs list is answered by locating the new program and running its default action,
  // which picks it for the import.
  AnswerLinkModal<TfrmPrograms>(
      [program](TfrmPrograms &list)
      {
        ASSERT_TRUE(list.cdsData().Locate(QStringLiteral("ProgramID"), {program}));
        list.DefaultAction();
      });
  TriggerAsEvent(*form.Action("actImportCompetitionProgram"));
  ASSERT_EQ(form.Links().Count(), 2);
  // The imported rows are in lane order: Jansen on lane 3 first, then De Vries with code DET60 and
  // 60 shots.
  EXPECT_EQ(form.lvParticipants()->topLevelItem(0)->text(0), QStringLiteral("3"));
  EXPECT_EQ(form.lvParticipants()->topLevelItem(1)->text(4), QStringLiteral("DET60 (60)"));

  AnswerLinkModal<TfrmFinals>(
      [final](TfrmFinals &list)
      {
        // The final is picked by accepting its list; a start-lane dialog follows, and lane 11 puts
        // the two finalists on lanes 11 and 12 after the two program links.
        list.cdsData().Locate(QStringLiteral("FinalID"), {final});
        AnswerLinkModal<TfrmAskStartLane>(
            [](TfrmAskStartLane &ask)
            {
              ask.edLane()->setText(QStringLiteral("11"));
              ask.btnOk()->click();
            });
        list.accept();
      });
  TriggerAsEvent(*form.Action("actImportCompetitionFinal"));
  ASSERT_EQ(form.Links().Count(), 4);
  EXPECT_EQ(form.Links().Items(2)->Lane, 11);
  EXPECT_EQ(form.Links().Items(2)->GetFinalID(), final);
  EXPECT_EQ(form.Links().Items(3)->Lane, 12);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

  // Deleting the selected rows asks first.
  form.lvParticipants()->topLevelItem(0)->setSelected(true);
  // Only row 0 is selected; No keeps all four links, Yes removes that one, and the question text
  // is the last message.
  Answer = mrNo;
  form.actDeleteExecute();
  EXPECT_EQ(form.Links().Count(), 4);
  Answer = mrYes;
  form.actDeleteExecute();
  EXPECT_EQ(form.Links().Count(), 3);
  EXPECT_EQ(Messages.last(), QStringLiteral("Wilt u de geselecteerde onderdelen verwijderen?"));
}

TEST_F(LaneLinkWindows, BothTwinsKeepTheirPlacementUnderTheHaeringKey)
{
  // Both lane-link windows are checked through the TfrmLaneLink base.
  std::unique_ptr<TfrmLaneLink> forms[] = {std::make_unique<TfrmShooterLaneLink>(),
                                           std::make_unique<TfrmIntarsoParticipantLaneLink>()};
  for (const std::unique_ptr<TfrmLaneLink> &form : forms)
  {
    // The placement path is "Forms\" plus the object name, and the Haering storage maps it to a
    // key ending in Haering/Forms/ plus the object name, for the Intarso window too.
    const QString path = QStringLiteral("Forms\\") + form->objectName() + QStringLiteral("\\");
    form->SetLinks(THaeringLinkList());
    form->show();
    // After showing, resizing to 640 by 410 and hiding the window, the stored width reads 640, so
    // the size is written by the time the window hides.
    form->resize(640, 410);
    form->hide();
    // Stored where the platform layer puts the Haering key.
    EXPECT_EQ(TRegistry(HaeringRegistryStorage().KeyOf(path)).Path(),
              QStringLiteral("Vinter/Haering/Forms/") + form->objectName());
    EXPECT_EQ(HaeringRegistryStorage().ReadInteger(path, QStringLiteral("Width"), 0), 640);
  }
}

} // namespace lane_link_forms_test
