// The league match panel: the duel rule and the shoot-off keys on their
// own, and the panel against a real database, driven as the user drives it.

#include "two_team_panel_fixture.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "app/client_dataset.h"
#include "app/general_texts.h"
#include "app/language_list.h"
#include "app/main_window_services.h"
#include "entry/liga_match.h"
#include "entry/result_entry.h"
#include "entry/ui/liga_participants_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "framework/exceptions.h"
#include "masterdata/ui/clubs_form.h"
#include "model/colors.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"

namespace liga_participants_test
{

// ---- The rules -----------------------------------------------------------------------------

TEST(LigaDuel, PointsFollowTotalsThenShootOffs)
{
  // Builds one side of a duel. A negative shootOff, the default, means no shoot-off was shot, so
  // side(95) gets HasShootOff false while side(95, true, 9.8) gets HasShootOff true and ShootOff
  // 9.8.
  const auto side = [](int total, bool present = true, double shootOff = -1)
  {
    TLigaDuelSide result;
    result.Total = total;
    result.Present = present;
    result.HasShootOff = shootOff >= 0;
    // Without a shoot-off the stored value is 0 rather than the -1 used to mark it.
    result.ShootOff = shootOff >= 0 ? shootOff : 0;
    return result;
  };
  // Each case pairs two sides with the points a draw is worth and the points each side is expected
  // to get.
  const struct
  {
    const char *Name;
    TLigaDuelSide A;
    TLigaDuelSide B;
    // Points for a draw, passed to LigaDuelPoints between the win points 2 and the loss points 0.
    int Equal;
    int PointsA;
    int PointsB;
  } cases[] = {
      {"higher total wins", side(96), side(95), 1, 2, 0},
      {"lower total loses", side(90), side(95), 1, 0, 2},
      {"shoot-off of A only decides", side(95, true, 9.8), side(95), 1, 2, 0},
      {"higher shoot-off of B", side(95, true, 9.1), side(95, true, 10.2), 1, 0, 2},
      {"no shoot-offs draw", side(95), side(95), 1, 1, 1},
      {"equal shoot-offs draw", side(95, true, 9.5), side(95, true, 9.5), 1, 1, 1},
      {"no B wins for A", side(0), side(-1, false), 1, 2, 0},
      {"no A wins for B", side(-1, false), side(80), 1, 0, 2},
      {"nobody: no points", side(-1, false), side(-1, false), 1, 0, 0},
      {"draw worth nothing", side(95), side(95), 0, 0, 0},
  };
  // Each case runs with 2 for a win, its own Equal and 0 for a loss; the case name is streamed
  // into any failure so the broken rule can be seen.
  for (const auto &c : cases)
  {
    // In "no B wins for A" side A has a total of 0 and still gets 2 points, because only B is
    // absent; presence is weighed before the totals are compared.
    const TLigaDuelPoints points = LigaDuelPoints(c.A, c.B, 2, c.Equal, 0);
    EXPECT_EQ(points.PointsA, c.PointsA) << c.Name;
    EXPECT_EQ(points.PointsB, c.PointsB) << c.Name;
  }
}

// Feeds keys one at a time through the shoot-off key rule, the same way the panel passes each key,
// and checks both the text it builds and how that text is turned into a number.
TEST(LigaDuel, ShootOffKeysBuildTheText)
{
  // Starts from empty text and keeps the proposed text only when the rule answers NewText, so an
  // ignored key leaves the text as it was.
  const auto type = [](const QString &keys)
  {
    QString text;
    for (const QChar key : keys)
    {
      QString next;
      if (LigaShootOffKey(text, key, u',', next) == TLigaShootOffKeyResult::NewText)
        text = next;
    }
    return text;
  };
  // A second digit after a single digit gets the separator put in front of it: "9" then "7" gives
  // "9,7".
  EXPECT_EQ(type(QStringLiteral("97")), QStringLiteral("9,7"));
  // "-" on its own stands for a whole 10.
  EXPECT_EQ(type(QStringLiteral("-")), QStringLiteral("10"));
  EXPECT_EQ(type(QStringLiteral("11")), QStringLiteral("1,1"));
  // A complete value is replaced by the next one.
  EXPECT_EQ(type(QStringLiteral("978")), QStringLiteral("8"));
  // A typed "." comes out as the separator that was passed in, here ",".
  EXPECT_EQ(type(QStringLiteral("9.")), QStringLiteral("9,"));
  // A second separator is not added; "9,," stays "9,".
  EXPECT_EQ(type(QStringLiteral("9,,")), QStringLiteral("9,"));
  // Backspace removes the single digit, which leaves an empty string.
  EXPECT_EQ(type(QStringLiteral("9\b")), QString());
  QString text;
  // Enter and letters on a complete value give Ignored, and the text passed in is not touched.
  EXPECT_EQ(LigaShootOffKey(QStringLiteral("9,7"), u'\r', u',', text), TLigaShootOffKeyResult::Ignored);
  EXPECT_EQ(LigaShootOffKey(QStringLiteral("9,7"), u'a', u',', text), TLigaShootOffKeyResult::Ignored);
  // LigaShootOffValue parses text with the given separator; a lone separator has no digits and
  // fails.
  double value = 0;
  ASSERT_TRUE(LigaShootOffValue(QStringLiteral("10,9"), u',', value));
  EXPECT_NEAR(value, 10.9, 1e-9);
  // KLigaShootOffLimit lies between 10.9 and 910. "910" still parses, so keeping a value under the
  // limit is up to the caller, as the panel test shows with "1010".
  EXPECT_LT(value, KLigaShootOffLimit);
  ASSERT_TRUE(LigaShootOffValue(QStringLiteral("910"), u',', value));
  EXPECT_GT(value, KLigaShootOffLimit);
  EXPECT_FALSE(LigaShootOffValue(QStringLiteral(","), u',', value));
}

// ---- The panel -------------------------------------------------------------------------------

class LigaPanelTest : public TwoTeamPanelTest
{
protected:
  LigaPanelTest() : TwoTeamPanelTest(3) {}

  // Writes a slot straight into the table. shootOff is pasted into the SQL as it is, so the
  // default "NULL" stores SQL NULL and "9.8" is a number with a dot, whatever the user's decimal
  // separator.
  void AddSlot(int team, int position, int participant, const QString &shootOff = QStringLiteral("NULL"))
  {
    Exec(QStringLiteral(
             "INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, TeamPosition, "
             "ParticipantID, ShootOff) VALUES (GEN_ID(GEN_LIGAPARTICIPANTID, 1), %1, %2, %3, %4, %5)")
             .arg(Competition)
             .arg(team)
             .arg(position)
             .arg(participant)
             .arg(shootOff));
  }

  // 95 in whole rings: the tenths of the shots never count.
  void Shoot95(int participant) { StoreShots(participant, {10.9, 10.1, 10, 10, 10, 10, 10, 10, 10, 5.9}); }

  // The panel acts when an edit is left, so each text is followed by editingFinished; the arrays
  // keep the win, draw, loss order.
  void SetPoints(TfrmLigaParticipants &form, int win, int equal, int lose)
  {
    QLineEdit *edits[3] = {form.edPointsByWin(), form.edPointsByEqual(), form.edPointsByLose()};
    const int values[3] = {win, equal, lose};
    for (int i = 0; i < 3; ++i)
    {
      edits[i]->setText(QString::number(values[i]));
      emit edits[i]->editingFinished();
    }
  }

  // Returns the text 'NULL' for a missing shoot-off so it can be told apart from a number. Callers
  // compare only the first characters with left(), because the cast may add more digits.
  QString StoredShootOff(int participant)
  {
    return Value(
               QStringLiteral("SELECT COALESCE(CAST(ShootOff AS VARCHAR(20)), 'NULL') FROM LigaParticipants "
                              "WHERE ParticipantID = %1")
                   .arg(participant))
        .toString();
  }

  // The number of Liga setting rows, used to show that loading the panel writes nothing.
  int LigaRows()
  {
    return Value(QStringLiteral("SELECT COUNT(*) FROM CompetitionSettings WHERE SettingGroup = 'Liga'"))
        .toInt();
  }

  // Reads a setting as text, from ValueInt when it is set and otherwise from ValueChar, so numeric
  // and text settings are compared the same way.
  QString LigaSetting(const QString &name)
  {
    return Value(QStringLiteral("SELECT COALESCE(CAST(ValueInt AS VARCHAR(20)), ValueChar) FROM "
                                "CompetitionSettings WHERE SettingGroup = 'Liga' AND SettingName = '%1'")
                     .arg(name))
        .toString();
  }
};

TEST_F(LigaPanelTest, DuelPointsFollowTotalsShootOffsAndThePointEdits)
{
  const int a1 = NewParticipant(false, QStringLiteral("Aalders"));
  const int b1 = NewParticipant(false, QStringLiteral("Bakker"));
  const int a2 = NewParticipant(false, QStringLiteral("Claassen"));
  const int b2 = NewParticipant(false, QStringLiteral("Dekker"));
  const int a3 = NewParticipant(false, QStringLiteral("Evers"));
  // a3 gets no shots and has no opponent on position 3.
  for (const int participant : {a1, b1, a2, b2})
    Shoot95(participant);
  AddSlot(1, 1, a1, QStringLiteral("9.8"));
  AddSlot(2, 1, b1);
  AddSlot(1, 2, a2);
  AddSlot(2, 2, b2);
  AddSlot(1, 3, a3);

  TfrmLigaParticipants form;
  form.LoadParticipants();
  // Row 0 holds the column titles, so 6 rows show five positions; choosing three positions later
  // gives 4 rows.
  EXPECT_EQ(form.sgTeam(1)->rowCount(), 6);
  EXPECT_EQ(form.sgTeam(2)->rowCount(), 6);
  EXPECT_EQ(Cell(form, 1, 1, 1), QStringLiteral("Aalders, Piet"));
  EXPECT_EQ(Cell(form, 1, 1, 2), QStringLiteral("95"));
  EXPECT_EQ(Cell(form, 1, 1, 0), QStringLiteral("1"));
  EXPECT_EQ(Cell(form, 2, 1, 0), QStringLiteral("2"));
  // The shoot-off is stored as "9.8" but shown with the user's decimal separator.
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("9") + UserDecimalSeparator() + QStringLiteral("8"));
  EXPECT_EQ(Cell(form, 1, 0, 3), QStringLiteral("S-Off"));

  // Win 2, draw 1, loss 0, as in the rule test.
  SetPoints(form, 2, 1, 0);
  form.SetCurrentCell(1, 2);
  // Shoot-off of A only: A wins.
  EXPECT_EQ(Cell(form, 1, 1, 4), QStringLiteral("2"));
  // The losing side's 0 points show as an empty cell, not as "0".
  EXPECT_EQ(Cell(form, 2, 1, 4), QString());
  // No shoot-offs: a draw.
  EXPECT_EQ(Cell(form, 1, 2, 4), QStringLiteral("1"));
  EXPECT_EQ(Cell(form, 2, 2, 4), QStringLiteral("1"));
  // No B on position 3: A wins without a shot.
  EXPECT_EQ(Cell(form, 1, 3, 4), QStringLiteral("2"));
  // Position 3 has no B at all, so its points cell stays empty as well.
  EXPECT_EQ(Cell(form, 2, 3, 4), QString());

  // A draw worth nothing leaves both cells empty, at once on leaving the edit.
  form.edPointsByEqual()->setText(QStringLiteral("0"));
  // The new draw value takes effect and is stored as soon as the edit is left. PointsByWin keeps
  // the 2 from SetPoints, which shows that the point settings are stored one by one.
  emit form.edPointsByEqual()->editingFinished();
  EXPECT_EQ(Cell(form, 1, 2, 4), QString());
  EXPECT_EQ(Cell(form, 2, 2, 4), QString());
  EXPECT_EQ(LigaSetting(QStringLiteral("PointsByEqual")), QStringLiteral("0"));
  EXPECT_EQ(LigaSetting(QStringLiteral("PointsByWin")), QStringLiteral("2"));
}

TEST_F(LigaPanelTest, ShootOffKeysStoreTheValueAndControlKeysLeaveIt)
{
  const int a1 = NewParticipant(false, QStringLiteral("Aalders"));
  AddSlot(1, 1, a1);
  TfrmLigaParticipants form;
  form.LoadParticipants();
  // The display uses the user's separator, while the stored value always has a dot.
  const QString separator = QString(UserDecimalSeparator());

  TypeInValueColumn(form, 1, 1, Qt::Key_9, QStringLiteral("9"));
  TypeInValueColumn(form, 1, 1, Qt::Key_7, QStringLiteral("7"));
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("9") + separator + QStringLiteral("7"));
  // Two digits typed into the shoot-off column are stored at once, with no confirming key needed.
  EXPECT_EQ(StoredShootOff(a1).left(3), QStringLiteral("9.7"));

  // "-" after a complete value replaces it with 10.
  TypeInValueColumn(form, 1, 1, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("10"));
  EXPECT_EQ(StoredShootOff(a1).left(2), QStringLiteral("10"));
  // "-" after a whole number would make 1010: beyond the limit, nothing changes.
  TypeInValueColumn(form, 1, 1, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("10"));

  // Delete empties the cell first, so the two 1s build "1,1" instead of being added to 10.
  TypeInValueColumn(form, 1, 1, Qt::Key_Delete, QString());
  TypeInValueColumn(form, 1, 1, Qt::Key_1, QStringLiteral("1"));
  TypeInValueColumn(form, 1, 1, Qt::Key_1, QStringLiteral("1"));
  EXPECT_EQ(StoredShootOff(a1).left(3), QStringLiteral("1.1"));

  // Enter, Escape and letters keep the stored value.
  TypeInValueColumn(form, 1, 1, Qt::Key_Return, QStringLiteral("\r"));
  // Enter, Escape and the letter get Ignored from the key rule, so nothing is written.
  TypeInValueColumn(form, 1, 1, Qt::Key_Escape, QStringLiteral("\x1b"));
  TypeInValueColumn(form, 1, 1, Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(StoredShootOff(a1).left(3), QStringLiteral("1.1"));

  // Delete clears the shoot-off and its hit position.
  Exec(QStringLiteral("UPDATE LigaParticipants SET ShootOffXOffset = 1, ShootOffYOffset = 2"));
  // Reloads so the panel sees the hit offsets that were just written.
  form.LoadParticipants();
  TypeInValueColumn(form, 1, 1, Qt::Key_Delete, QString());
  EXPECT_EQ(Cell(form, 1, 1, 3), QString());
  EXPECT_EQ(StoredShootOff(a1), QStringLiteral("NULL"));
  // There is only one slot, so a count of 1 means both of its offsets were cleared.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LigaParticipants WHERE ShootOffXOffset IS NULL AND "
                                 "ShootOffYOffset IS NULL"))
                .toInt(),
            1);
}

TEST_F(LigaPanelTest, SettingsAreStoredOnLeavingAControlOnly)
{
  const int a4 = NewParticipant(false, QStringLiteral("Aalders"));
  AddSlot(1, 4, a4);
  // Settings stored before the panel opens, which it must show without writing them back.
  TLigaSettings stored;
  stored.SetCompetitionID(Competition);
  stored.SetPointsByWinSerie(3);
  stored.SetTeamDescription1(QStringLiteral("Thuis"));
  ASSERT_TRUE(Store(stored));
  const int rows = LigaRows();
  {
    TfrmLigaParticipants form;
    form.LoadParticipants();
    // Loading twice must neither add rows nor overwrite the stored 3.
    form.LoadParticipants();
    // Loading stores nothing.
    EXPECT_EQ(LigaRows(), rows);
    EXPECT_EQ(LigaSetting(QStringLiteral("PointsByWinSerie")), QStringLiteral("3"));
    EXPECT_EQ(form.edTeamName(1)->text(), QStringLiteral("Thuis"));
    EXPECT_EQ(form.sgTeam(1)->rowCount(), 6);

    form.cbParticipantsPerTeam()->setCurrentText(QStringLiteral("3"));
    // Three positions plus the title row give 4 rows.
    EXPECT_EQ(form.sgTeam(1)->rowCount(), 4);
    EXPECT_EQ(form.sgTeam(2)->rowCount(), 4);
    EXPECT_EQ(LigaSetting(QStringLiteral("ParticipantNumber")), QStringLiteral("3"));
    // After the combo change PointsByWinSerie reads 0, not the 3 stored before the panel opened.
    EXPECT_EQ(LigaSetting(QStringLiteral("PointsByWinSerie")), QStringLiteral("0"));
    // The slot beyond the shown positions stays stored.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LigaParticipants WHERE TeamPosition = 4")).toInt(),
              1);

    form.edTeamName(2)->setText(QStringLiteral("De Gasten"));
    // Typing alone stores nothing; the description is written when the edit is left.
    emit form.edTeamName(2)->editingFinished();
    EXPECT_EQ(LigaSetting(QStringLiteral("TeamDescription2")), QStringLiteral("De Gasten"));
    // A radio button stores its display type on the click itself.
    form.rbDisplayType(4)->click();
    EXPECT_EQ(LigaSetting(QStringLiteral("DisplayType")), QStringLiteral("4"));
  }
}

TEST_F(LigaPanelTest, ColourDialogOffersTheMatchColours)
{
  TfrmLigaParticipants form;
  form.LoadParticipants();
  // Queues an answer for the colour dialog, which picks pure blue and accepts.
  AnswerModal<QColorDialog>(
      [](QColorDialog &dialog)
      {
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.accept();
      });
  form.EditColor(2);
  // The defaults, blue in the high byte: yellow team A, grey average, white highlight.
  EXPECT_EQ(QColorDialog::customColor(1), QColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(QColorDialog::customColor(3), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(QColorDialog::customColor(4), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(QColorDialog::customColor(5), ColorToQColor(0x0080FF));
  // The pure blue QColor(0, 0, 255) is stored as 0xFF0000, because blue sits in the high byte.
  EXPECT_EQ(LigaSetting(QStringLiteral("ColorTeam2")), QString::number(0xFF0000));
}

TEST_F(LigaPanelTest, SlotActionsWorkOnTheCurrentCell)
{
  const int a1 = NewParticipant(false, QStringLiteral("Aalders"));
  AddSlot(1, 1, a1);
  // Stubbed so that printing from the panel does nothing during the test.
  ResultPrintServices().PrintIndividualResult = [](int, bool, int) {};
  TfrmLigaParticipants form;
  form.LoadParticipants();
  EXPECT_TRUE(form.actPrintParticipantResultGraphic->isVisible());
  EXPECT_FALSE(form.actPrintLigaResults->isVisible());

  // Result entry opens the result form in live mode.
  form.SetCurrentCell(1, 1);
  bool live = false;
  // Answers the result form by cancelling it and reports through live whether it opened in live
  // mode.
  AnswerResultEditCancelled(live);
  form.actScoreEdit->trigger();
  EXPECT_TRUE(live);

  // Delete frees the slot; the participant stays in the competition.
  form.actDelete->trigger();
  // Only the slot row goes; the Participants row below is still there.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LigaParticipants")).toInt(), 0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(a1)).toInt(), 1);
  EXPECT_EQ(Cell(form, 1, 1, 1), QString());

  // New on team B position 2: the editor's new participant takes the slot.
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID) VALUES (690, 'Zwart', "
      "'Anna', 701)"));
  // The shooter was inserted behind the application's back, so the caches are refreshed before the
  // editor looks it up.
  RefreshCaches();
  form.SetCurrentCell(2, 2);
  int editors = 0;
  // Answers the participant editor with shooter 690 and counts how many editors opened.
  AnswerEditorWithShooter(690, editors);
  form.actNew->trigger();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(Value(QStringLiteral(
                      "SELECT p.ShooterID FROM LigaParticipants lp JOIN Participants p ON "
                      "p.ParticipantID = lp.ParticipantID WHERE lp.TeamNumber = 2 AND lp.TeamPosition = 2"))
                .toInt(),
            690);
  EXPECT_EQ(Cell(form, 2, 2, 1), QStringLiteral("Zwart, Anna"));

  // A cancelled editor adds nothing.
  form.SetCurrentCell(1, 3);
  // The count below stays 1, the slot just filled on team B, position 2.
  AnswerModal<TfrmParticipantOpenMatch>([](TfrmParticipantOpenMatch &editor) { editor.reject(); });
  form.actNew->trigger();
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LigaParticipants")).toInt(), 1);
}

TEST_F(LigaPanelTest, AssignExistingFillsTheCurrentSlotInOneTransaction)
{
  const int chosen = NewParticipant(false, QStringLiteral("Bakker"));
  TfrmLigaParticipants form;
  form.LoadParticipants();
  // Queues one answer for the chooser, which selects the chosen participant and accepts; it is
  // called again before each time the chooser opens.
  const auto choose = [chosen]
  {
    AnswerModal<TfrmParticipantsShortCompetition>(
        [chosen](TfrmParticipantsShortCompetition &chooser)
        {
          chooser.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {chosen});
          chooser.accept();
        });
  };
  form.SetCurrentCell(2, 2);
  choose();
  form.actAssignExistingParticipant->trigger();
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM LigaParticipants WHERE TeamNumber = 2 AND "
                                 "TeamPosition = 2"))
                .toInt(),
            chosen);
  EXPECT_EQ(Cell(form, 2, 2, 1), QStringLiteral("Bakker, Piet"));

  // A slot the database refuses: the settings changed with it stay unstored too.
  Exec(QStringLiteral(
      "ALTER TABLE LigaParticipants ADD CONSTRAINT CHK_TEST_POSITION CHECK (TeamPosition < 3)"));
  // ReadControls takes the new team name from the edit, but it is still unstored when the
  // assignment fails.
  form.edTeamName(1)->setText(QStringLiteral("Thuis"));
  form.ReadControls();
  form.SetCurrentCell(1, 3);
  choose();
  // The CHECK constraint refuses position 3. The unchanged slot count and the empty
  // TeamDescription1 show that the slot and the settings are written together and rolled back
  // together.
  EXPECT_THROW(form.AssignExistingParticipant(), Exception);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LigaParticipants")).toInt(), 1);
  EXPECT_EQ(LigaSetting(QStringLiteral("TeamDescription1")), QString());
}

TEST_F(LigaPanelTest, ClubChooserNamesTheTeamAndKeepsItsClub)
{
  TfrmLigaParticipants form;
  form.LoadParticipants();
  AnswerModal<TfrmClubs>(
      [](TfrmClubs &clubs)
      {
        clubs.edClubName()->setText(QStringLiteral("Roos"));
        // Runs the chooser's default action for the typed name; if the dialog is still open after
        // that, it is rejected so the test cannot hang.
        clubs.DefaultAction();
        if (clubs.isVisible())
          clubs.reject();
      });
  form.ChooseTeamClub(2);
  EXPECT_EQ(form.edTeamName(2)->text(), QStringLiteral("De Roos - Ede"));
  EXPECT_EQ(LigaSetting(QStringLiteral("TeamDescription2")), QStringLiteral("De Roos - Ede"));
  // The chosen club's ID is stored next to the team name.
  EXPECT_EQ(LigaSetting(QStringLiteral("TeamClubID2")), QStringLiteral("701"));
}

TEST_F(LigaPanelTest, LanguageChangeReCaptionsAndTheListenerGoesWithThePanel)
{
  TLanguageManager &manager = LanguageManager();
  auto form = std::make_unique<TfrmLigaParticipants>();
  form->LoadParticipants();
  EXPECT_EQ(form->actAssignExistingParticipant->text(), QStringLiteral("Toekennen bestaande deelnemer"));
  // The key is looked up exactly as spelled in the language list.
  TLanguageItem *item =
      manager.GetLanguageList()->FindItem(QStringLiteral("forms.LigaParticipants.sgTeam2.Colum4.Title"));
  ASSERT_NE(item, nullptr);
  item->SetText(QStringLiteral("Barrage"));
  manager.NotifyListeners();
  EXPECT_EQ(Cell(*form, 2, 0, 3), QStringLiteral("Barrage"));
  // Only the changed item is used again, so team A's column title keeps "S-Off".
  EXPECT_EQ(Cell(*form, 1, 0, 3), QStringLiteral("S-Off"));
  form.reset();
  // A freed panel is not called any more.
  manager.NotifyListeners();
  // Restores the caption so later tests see "S-Off" again.
  item->SetText(QStringLiteral("S-Off"));
}

} // namespace liga_participants_test
